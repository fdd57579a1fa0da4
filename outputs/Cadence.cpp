/*
 * Cycles at a fixed cadence: RunCycles sleeps to each deadline, takes one reading, then asks
 * NextDeadline for the next one.
 */
#include "outputs/Cadence.h"

namespace outputs {

TSteadyTime NextDeadline(TSteadyTime Previous, std::chrono::nanoseconds Interval, TSteadyTime Now) {
  const TSteadyTime Next = Previous + Interval;
  if (Now <= Next) return Next;
  // Now lies past Next: the first deadline at or after Now, counted from Previous.
  const auto Late = Now - Previous;
  // Rounds Late up to whole intervals: Previous 0, Interval 100 ms and Now 250 ms give 300 ms, and
  // Now exactly 300 ms also gives 300.
  return Previous + ((Late + Interval - std::chrono::nanoseconds(1)) / Interval) * Interval;
}

uint64_t RunCycles(max186::TReadings& Readings, int32_t Travel, std::chrono::nanoseconds Interval,
                   std::optional<uint64_t> Count) {
  max186::TClock& Clock = Readings.Clock();
  TSteadyTime Deadline = Clock.Steady();
  uint64_t Cycles = 0;
  // A Count of zero runs no cycle, and a false SleepUntil ends the loop before the reading.
  while ((!Count || Cycles < *Count) && Clock.SleepUntil(Deadline)) {
    Readings.Take(Travel);
    ++Cycles;
    Deadline = NextDeadline(Deadline, Interval, Clock.Steady());
  }
  return Cycles;
}

}  // namespace outputs
