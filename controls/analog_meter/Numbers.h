#pragma once
// The dial's arithmetic rules, shared by its model, geometry and drawing: 32-bit integers that wrap
// as a 32-bit machine's do, extended-precision angles, rounding halves to even, and exact
// comparisons of integers with single-precision thresholds.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace AnalogMeter::numbers {

// The 32-bit signed product of A and B, wrapping as a 32-bit machine multiply does.
inline int32_t Mul32(int32_t A, int32_t B) {
  return static_cast<int32_t>(static_cast<int64_t>(A) * static_cast<int64_t>(B));
}

// Max - Min as a 32-bit signed difference; it wraps only for ranges wider than the control handles.
inline int32_t Span32(int32_t Min, int32_t Max) {
  return static_cast<int32_t>(static_cast<int64_t>(Max) - static_cast<int64_t>(Min));
}

inline long double Radians(float Degrees) {
  return static_cast<long double>(Degrees) * std::numbers::pi_v<long double> / 180.0L;
}

// Nearest integer, halves to the even neighbour, kept to its low 32 bits. A value that is not a
// number or lies beyond 64 bits (only reachable through wrapped products) gives 0. rint rounds as
// nearbyint does in the default rounding mode, without saving and restoring the floating-point
// environment at every call.
inline int32_t Round(long double X) {
  const long double R = std::rint(X);
  if (!(std::fabs(R) < 0x1p63L)) return 0;
  return static_cast<int32_t>(static_cast<int64_t>(R));
}

// An integer and a single-precision threshold compared exactly.
inline bool Less(int32_t Value, float Threshold) {
  return static_cast<double>(Value) < static_cast<double>(Threshold);
}
inline bool Less(float Threshold, int32_t Value) {
  return static_cast<double>(Threshold) < static_cast<double>(Value);
}

}  // namespace AnalogMeter::numbers
