/*
 * Builds a listing of the parallel ports the kernel lists and the spidev devices in sysfs. Each
 * gets one column-aligned line saying whether its node can be opened for reading and writing, and
 * if not, why and what to do. Usability turns the access test's negative error number into a
 * remedy, and Line pads the columns. An empty result is replaced by setup advice.
 */
#include "sensor/PortListing.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "sensor/PortAccess.h"
#include "sensor/Ppdev.h"

namespace max186 {

namespace {

constexpr const char* SpiClass = "/sys/class/spidev";
constexpr std::string_view SpiPrefix = "spidev";
constexpr size_t DeviceWidth = 16;
constexpr size_t WhatWidth = 26;

// "usable", or why not and the remedy. ModuleMissing: the remedy when the device node is missing.
std::string Usability(TSystemCalls& System, const std::string& Device,
                      const std::string& ModuleMissing) {
  // Access returns 0 or a negated error number, hence the switch on -Result.
  const int Result = System.Access(Device, R_OK | W_OK);
  if (Result == 0) return "usable";
  switch (-Result) {
    case ENOENT:
      return "not usable: " + Device + " is missing; " + ModuleMissing;
    case EACCES:
    case EPERM: {
      const std::string Group = System.GroupOf(Device);
      // No group, or root, leaves no group worth joining, so a udev rule is suggested instead.
      if (Group.empty() || Group == "root")
        return "not usable: permission denied; give the device to a group of yours (udev rule)";
      return "not usable: permission denied; it belongs to group " + Group +
             " (sudo adduser $USER " + Group + ", then log in again)";
    }
    default:
      return "not usable: " + ErrorText(-Result);
  }
}

std::string Line(const std::string& Device, const std::string& What, const std::string& State) {
  std::string Text = Device;
  // Pads the device to 16 columns, keeping one space after a longer name: "/dev/parport0" gets
  // three.
  Text.resize(std::max(DeviceWidth, Device.size() + 1), ' ');
  Text += What;
  Text.resize(Text.size() + (What.size() < WhatWidth ? WhatWidth - What.size() : 1), ' ');
  return Text + State + "\n";
}

// The spidev devices by bus and chip select: "spidev0.1" is bus 0, chip select 1.
std::vector<std::string> SpiDevices(TSystemCalls& System) {
  std::vector<std::string> Names;
  for (const std::string& Name : System.ListDirectory(SpiClass)) {
    if (Name.starts_with(SpiPrefix)) Names.push_back(Name);
  }
  // Sorted as strings, so spidev0.0 comes before spidev0.1 and spidev1.0.
  std::sort(Names.begin(), Names.end());
  return Names;
}

}  // namespace

std::string PortListing(TSystemCalls& System) {
  std::string Text;
  for (const TListedPort& Port : ListedPorts(System)) {
    Text += Line(Port.Device,
                 "parallel port " + (Port.Base ? "at " + HexAddress(*Port.Base) : "(no address)"),
                 Usability(System, Port.Device, "load the ppdev module (sudo modprobe ppdev)"));
  }
  for (const std::string& Name : SpiDevices(System)) {
    // For "spidev0.1" Numbers is "0.1", giving bus 0, chip select 1; a name without a dot stays a
    // plain SPI device.
    const std::string Numbers = Name.substr(SpiPrefix.size());
    const size_t Dot = Numbers.find('.');
    const std::string What =
        Dot == std::string::npos
            ? "SPI device"
            : "SPI bus " + Numbers.substr(0, Dot) + ", chip select " + Numbers.substr(Dot + 1);
    Text += Line("/dev/" + Name, What,
                 Usability(System, "/dev/" + Name, "check the udev rules of spidev"));
  }
  // Empty only when neither kind of device was found.
  if (Text.empty()) {
    Text =
        "No parallel port and no SPI device found.\n"
        "Parallel ports (on the board or on a PCI/PCIe card): sudo modprobe parport_pc ppdev\n"
        "SPI on a Raspberry Pi: add dtparam=spi=on to config.txt and reboot; elsewhere: sudo "
        "modprobe spidev\n";
  }
  return Text;
}

}  // namespace max186
