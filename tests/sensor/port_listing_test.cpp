// What --list-ports says about the ports of a scripted kernel.
#include "sensor/PortListing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "ScriptedSystem.h"

namespace {

using max186::TScriptedSystem;
using testing::HasSubstr;

// The lines of Text.
std::vector<std::string> Lines(const std::string& Text) {
  // Each line is taken without its newline; a newline that ends the text gives no empty last line,
  // since Start then equals the size.
  std::vector<std::string> Result;
  for (size_t Start = 0; Start < Text.size();) {
    const size_t End = Text.find('\n', Start);
    Result.push_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  return Result;
}

// The script starts with parport0 and parport1. This adds parport2 at $D010 without a device node,
// drops parport1's /proc entry so it has no address, denies access to parport1 and spidev0.1, and
// adds two SPI devices.
TEST(PortListing, EachPortAndDeviceInOneLineWithWhetherItCanBeUsed) {
  TScriptedSystem System;
  System.AddPort(2, 0xD010);
  System.Remove("/dev/parport2");  // ppdev not loaded
  System.Remove("/proc/sys/dev/parport/parport1");
  System.AccessErrors["/dev/parport1"] = EACCES;
  System.Files["/sys/class/spidev/spidev0.0/uevent"] = "";
  System.Files["/sys/class/spidev/spidev0.1/uevent"] = "";
  System.Files["/dev/spidev0.0"] = "";
  System.Files["/dev/spidev0.1"] = "";
  System.AccessErrors["/dev/spidev0.1"] = EACCES;
  System.Groups["/dev/spidev0.1"] = "spi";

  // One line per device, parallel ports before SPI, in padded columns; each unusable line names
  // the cause and a remedy, with the group taken from Groups.
  EXPECT_THAT(
      Lines(max186::PortListing(System)),
      testing::ElementsAre(
          "/dev/parport0   parallel port at $378     usable",
          "/dev/parport1   parallel port (no address) not usable: permission denied; it belongs "
          "to group lp (sudo adduser $USER lp, then log in again)",
          "/dev/parport2   parallel port at $D010    not usable: /dev/parport2 is missing; load "
          "the ppdev module (sudo modprobe ppdev)",
          "/dev/spidev0.0  SPI bus 0, chip select 0  usable",
          "/dev/spidev0.1  SPI bus 0, chip select 1  not usable: permission denied; it belongs to "
          "group spi (sudo adduser $USER spi, then log in again)"));
}

TEST(PortListing, NothingFoundSaysSoAndHowToLoadTheDrivers) {
  TScriptedSystem System;
  // With every file gone there is nothing in /sys or /dev, so only the driver advice remains, and
  // it must still end with a newline.
  System.Files.clear();
  const std::string Text = max186::PortListing(System);
  EXPECT_THAT(Text, HasSubstr("No parallel port and no SPI device found."));
  EXPECT_THAT(Text, HasSubstr("modprobe parport_pc ppdev"));
  EXPECT_THAT(Text, HasSubstr("dtparam=spi=on"));
  EXPECT_EQ(Text.back(), '\n');
}

}  // namespace
