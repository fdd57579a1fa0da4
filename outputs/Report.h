#pragma once
// How an output tells of a problem: one line, from whichever thread met it.
#include <functional>
#include <string>

namespace outputs {

using TReport = std::function<void(const std::string& Message)>;

}  // namespace outputs
