#pragma once
// What --list-ports prints: every parallel port the kernel lists and every spidev device, one line
// each, with whether this user may open it and, if not, why and what to do.
#include <string>

#include "sensor/SystemCalls.h"

namespace max186 {

// The listing, ending in a newline; when nothing is found it says so and how to load the drivers.
std::string PortListing(TSystemCalls& System);

}  // namespace max186
