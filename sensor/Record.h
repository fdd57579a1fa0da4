#pragma once
// A reading: what one measurement cycle yields, made here and nowhere else. The windows draw it,
// the command-line reader prints it, and the outputs (log files, MQTT) take it as it is.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sensor/Clock.h"

namespace max186 {

enum class TSignal : uint8_t {
  Ok,         // channel 1 read above 0: the angle is this cycle's own
  NoSignal,   // channel 1 read 0: nothing to measure against
  PortError,  // the port could not be used
};

// "ok", "no-signal", "port-error": the status as the outputs write it.
std::string_view SignalName(TSignal Signal);

struct TReading {
  std::chrono::system_clock::time_point Time;  // when the cycle began
  int32_t Travel;                              // the sensor model's travel, tenths of a degree
  uint16_t S1;                                 // channel 1: the full travel
  uint16_t S2;                                 // channel 2: the wiper
  TSignal Status;
  // Travel x S2 / S1 in degrees; there whenever S1 > 0, which is when the windows show it. The
  // outputs give it only with the status Ok, so that a failing port never shows a number.
  std::optional<long double> Angle;
};

// Travel x S2 as the windows' 32-bit signed product: formed wide, then narrowed to 32 bits (the
// travels of the sensor models stay far below where that matters).
int32_t TravelTimesSample(int32_t Travel, uint16_t S2);

// Travel x S2 / S1 in degrees, as the windows compute it: the 32-bit product of the travel in
// tenths and S2 over S1 x 10, divided in extended precision. S1 must not be 0.
long double AngleOf(int32_t Travel, uint16_t S1, uint16_t S2);

// The record of two samples taken at Time.
TReading MakeReading(std::chrono::system_clock::time_point Time, int32_t Travel, uint16_t S1,
                     uint16_t S2, bool PortFailed);

// What takes records: a window's title, a log file, a broker. Take is called on the measuring
// thread for every cycle and must return at once.
class TReadingSink {
 public:
  virtual ~TReadingSink() = default;
  virtual void Take(const TReading& Reading) = 0;
};

class TStation;

// The road every reading of a station takes: one cycle reads channel 1, then channel 2
// (ReadSamples), makes the record with the time the cycle began, and hands it to each connected
// sink in the order they were connected.
class TReadings {
 public:
  explicit TReadings(TStation& Station, TClock& Clock = SystemClock());

  TStation& Station() const { return *FStation; }

  TReading Take(int32_t Travel);

  void SetClock(TClock& Clock) { FClock = &Clock; }
  TClock& Clock() const { return *FClock; }
  // A sink stays connected until it is disconnected; it must outlive its connection.
  void Connect(TReadingSink& Sink);
  void Disconnect(TReadingSink& Sink);

 private:
  TStation* FStation;
  TClock* FClock;
  std::vector<TReadingSink*> FSinks;
};

}  // namespace max186
