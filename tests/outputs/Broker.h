#pragma once
// A real mosquitto broker on 127.0.0.1 at a free port, started and stopped by the test; it keeps
// its sessions on disk, so that a subscriber's persistent session outlives a restart; with users,
// it lets in only them. And a subscriber that collects what arrives on a topic.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <mosquitto.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/FreePort.h"
#include "tests/Requirements.h"
#include "tests/Waiting.h"

namespace broker_testing {

using test_waiting::Patience;

using test_ports::FreePort;

inline bool Listening(uint16_t Port) {
  const int Socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Address{};
  Address.sin_family = AF_INET;
  Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Address.sin_port = htons(Port);
  const bool Connected = connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0;
  close(Socket);
  return Connected;
}

// A user name and a password.
using TLogin = std::pair<std::string, std::string>;

class TBroker {
 public:
  static constexpr const char* Program = "/usr/sbin/mosquitto";

  // Extra lines for the broker's configuration (of its listener: a certificate, ...); Users: the
  // only logins it accepts, anonymous ones too when there are none.
  explicit TBroker(std::string Extra = "", const std::vector<TLogin>& Users = {})
      : FPort(FreePort()) {
    char Template[] = "/tmp/tavrin-broker-XXXXXX";
    FDirectory = mkdtemp(Template);
    const std::string Passwords = FDirectory + "/passwords";
    std::ofstream{Passwords};
    std::filesystem::permissions(Passwords, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_write);
    if (!Users.empty()) {
      EXPECT_TRUE(test_requirements::ToolInstalled("mosquitto_passwd", "mosquitto"));
    }
    for (const auto& [User, Password] : Users) {
      const std::string Command =
          "mosquitto_passwd -b " + Passwords + " '" + User + "' '" + Password + "'";
      EXPECT_EQ(std::system(Command.c_str()), 0) << Command;
    }
    std::ofstream(FDirectory + "/mosquitto.conf")
        << "listener " << FPort << " 127.0.0.1\n"
        << "allow_anonymous " << (Users.empty() ? "true" : "false") << "\n"
        << (Users.empty() ? "" : "password_file " + Passwords + "\n")
        << "persistence true\npersistence_location " << FDirectory << "/\n"
        << "log_type error\n"
        // Run as root, the broker would become the user mosquitto, who cannot write here.
        << "user " << getpwuid(geteuid())->pw_name << "\n"
        << Extra;
    Start();
  }
  ~TBroker() {
    Stop();
    std::filesystem::remove_all(FDirectory);
  }

  void Start() {
    ASSERT_TRUE(test_requirements::ToolInstalled(Program, "mosquitto"));
    FPid = fork();
    if (FPid == 0) {
      const std::string Config = FDirectory + "/mosquitto.conf";
      execl(Program, "mosquitto", "-c", Config.c_str(), nullptr);
      _exit(127);
    }
    const auto Until = std::chrono::steady_clock::now() + Patience;
    while (!Listening(FPort)) {
      int Status = 0;
      if (waitpid(FPid, &Status, WNOHANG) == FPid) {
        FPid = -1;
        FAIL() << "mosquitto ended at start (status " << Status << ")";
      }
      if (std::chrono::steady_clock::now() > Until) FAIL() << "mosquitto does not listen";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // SIGTERM: the broker saves its sessions and ends; one that does not within the patience is a
  // failure, and is killed.
  void Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    int Status = 0;
    EXPECT_TRUE(test_waiting::Ended(FPid, Status)) << "mosquitto does not end on SIGTERM";
    FPid = -1;
  }

  uint16_t Port() const { return FPort; }
  const std::string& Directory() const { return FDirectory; }
  std::string Url(const std::string& Topic) const {
    return "mqtt://127.0.0.1:" + std::to_string(FPort) + "/" + Topic;
  }

 private:
  uint16_t FPort;
  std::string FDirectory;
  pid_t FPid = -1;
};

struct TMessage {
  std::string Payload;
  bool Retained;
};

// A subscriber with a session the broker keeps while it is away (or a fresh one), reconnecting
// by itself, collecting the messages of one topic at QoS 1.
class TSubscriber {
 public:
  TSubscriber(uint16_t Port, std::string Topic, const char* Id = "tavrin-test-subscriber")
      : FTopic(std::move(Topic)) {
    mosquitto_lib_init();
    FClient = mosquitto_new(Id, Id == nullptr ? true : false, this);
    mosquitto_reconnect_delay_set(FClient, 1, 1, false);
    mosquitto_connect_callback_set(FClient, [](mosquitto* Client, void* Self, int Code) {
      if (Code == 0)
        mosquitto_subscribe(Client, nullptr, static_cast<TSubscriber*>(Self)->FTopic.c_str(), 1);
    });
    mosquitto_subscribe_callback_set(FClient, [](mosquitto*, void* Self, int, int, const int*) {
      auto& Subscriber = *static_cast<TSubscriber*>(Self);
      const std::lock_guard<std::mutex> Lock(Subscriber.FMutex);
      Subscriber.FSubscribed = true;
      Subscriber.FArrived.notify_all();
    });
    mosquitto_message_callback_set(
        FClient, [](mosquitto*, void* Self, const mosquitto_message* Message) {
          auto& Subscriber = *static_cast<TSubscriber*>(Self);
          const std::lock_guard<std::mutex> Lock(Subscriber.FMutex);
          Subscriber.FMessages.push_back(
              {std::string(static_cast<const char*>(Message->payload),
                           static_cast<size_t>(Message->payloadlen)),
               Message->retain});
          Subscriber.FArrived.notify_all();
        });
    mosquitto_connect_async(FClient, "127.0.0.1", Port, 30);
    mosquitto_loop_start(FClient);
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FArrived.wait_for(Lock, Patience, [this] { return FSubscribed; }))
      ADD_FAILURE() << "no subscription";
  }
  ~TSubscriber() {
    mosquitto_disconnect(FClient);
    mosquitto_loop_stop(FClient, false);
    mosquitto_destroy(FClient);
  }

  // The messages so far once Done says they are enough (or Bound is out: a failure).
  template <class TDone>
  std::vector<TMessage> WaitUntil(TDone Done, std::chrono::seconds Bound = Patience) {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FArrived.wait_for(Lock, Bound, [&] { return Done(FMessages); }))
      ADD_FAILURE() << "waited in vain; " << FMessages.size() << " messages came";
    return FMessages;
  }
  std::vector<TMessage> WaitFor(size_t Count) {
    return WaitUntil([Count](const std::vector<TMessage>& M) { return M.size() >= Count; });
  }
  // The messages so far once the latest is Payload.
  std::vector<TMessage> WaitForPayload(const std::string& Payload,
                                       std::chrono::seconds Bound = Patience) {
    return WaitUntil(
        [&Payload](const std::vector<TMessage>& Messages) {
          return !Messages.empty() && Messages.back().Payload == Payload;
        },
        Bound);
  }

 private:
  std::string FTopic;
  mosquitto* FClient;
  std::mutex FMutex;
  std::condition_variable FArrived;
  bool FSubscribed = false;
  std::vector<TMessage> FMessages;
};

}  // namespace broker_testing
