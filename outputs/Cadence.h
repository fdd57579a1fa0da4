#pragma once
// Measurement cycles on absolute deadlines: the n-th cycle is due n intervals after the first,
// whatever the cycles before it cost, so that hours of readings do not drift. A cycle that overruns
// the next deadline makes the cycles it overran be skipped, not run late one after the other.
#include <chrono>
#include <cstdint>
#include <optional>

#include "sensor/Record.h"

namespace outputs {

using TSteadyTime = std::chrono::steady_clock::time_point;

// The deadline after Previous for a cycle that ended at Now: Previous + Interval, or the first
// deadline of the cadence not yet past when Now is beyond that.
TSteadyTime NextDeadline(TSteadyTime Previous, std::chrono::nanoseconds Interval, TSteadyTime Now);

// Runs cycles of Readings for a sensor of the given travel (tenths of a degree), the first at once:
// Count of them or, without Count, until the clock's sleep is cut short by a stop. Returns the
// number of cycles run.
uint64_t RunCycles(max186::TReadings& Readings, int32_t Travel, std::chrono::nanoseconds Interval,
                   std::optional<uint64_t> Count);

}  // namespace outputs
