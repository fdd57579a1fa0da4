#pragma once
// A TCP port on 127.0.0.1 that nothing listens on now: the kernel's pick for a socket bound to
// port 0, freed again for a broker that the test or benchmark starts itself.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace test_ports {

inline uint16_t FreePort() {
  const int Socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t Size = sizeof Address;
  bind(Socket, reinterpret_cast<sockaddr*>(&Address), Size);
  getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Size);
  close(Socket);
  return ntohs(Address.sin_port);
}

}  // namespace test_ports
