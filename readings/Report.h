#pragma once
// How an output tells of a problem: one line, from whichever thread met it.
#include <functional>
#include <string>

namespace readings {

using TReport = std::function<void(const std::string& Message)>;

}  // namespace readings
