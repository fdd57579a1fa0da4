#pragma once
// Whether a sensor is heard: lost once channel 1 has read 0, or the port has failed, for more than
// one second without a good reading between; heard again at the next good reading. A single bad
// cycle, or a few, says nothing yet.
#include <chrono>
#include <optional>

#include "sensor/Record.h"

namespace outputs {

class TSignalWatch {
 public:
  using TSteadyTime = std::chrono::steady_clock::time_point;

  static constexpr std::chrono::seconds Patience{1};

  // The status of one record, taken at Now; returns whether Lost() changed.
  bool Take(max186::TSignal Status, TSteadyTime Now);
  bool Lost() const { return FLost; }

 private:
  std::optional<TSteadyTime> FBadSince;  // the first bad record since the last good one
  bool FLost = false;
};

}  // namespace outputs
