/*
 * Turns the two samples of one measurement cycle into a reading and hands it on. TReadings::Take
 * stamps the wall-clock time, reads both channels through ReadSamples and lets MakeReading compute
 * the angle and pick the status. It then passes that reading to every connected sink, in the order
 * they were connected.
 */
#include "sensor/Record.h"

#include <algorithm>

#include "sensor/Measurement.h"
#include "sensor/Station.h"

namespace max186 {

std::string_view SignalName(TSignal Signal) {
  switch (Signal) {
    case TSignal::Ok:
      return "ok";
    case TSignal::NoSignal:
      return "no-signal";
    case TSignal::PortError:
      return "port-error";
  }
  // Reached only for a value outside the three enumerators, which is reported as a port error.
  return "port-error";
}

int32_t TravelTimesSample(int32_t Travel, uint16_t S2) {
  // Traced: Travel 3450 times S2 4000 gives 13,800,000, far inside the 32-bit range.
  return static_cast<int32_t>(int64_t{Travel} * S2);
}

long double AngleOf(int32_t Travel, uint16_t S1, uint16_t S2) {
  // Traced: S1 4000 gives 40,000, so Travel 3450 and S2 2000 give 6,900,000 / 40,000 = 172.5
  // degrees.
  const int32_t Denominator = int32_t{S1} * 10;
  return static_cast<long double>(TravelTimesSample(Travel, S2)) / Denominator;
}

TReading MakeReading(std::chrono::system_clock::time_point Time, int32_t Travel, uint16_t S1,
                     uint16_t S2, bool PortFailed) {
  TReading Reading{Time, Travel, S1, S2, TSignal::Ok, std::nullopt};
  if (S1 > 0) Reading.Angle = AngleOf(Travel, S1, S2);
  // A port failure outranks a zero channel 1. The angle set above is kept even when the status is
  // not Ok.
  if (PortFailed) {
    Reading.Status = TSignal::PortError;
  } else if (S1 == 0) {
    Reading.Status = TSignal::NoSignal;
  }
  return Reading;
}

TReadings::TReadings(TStation& Station, TClock& Clock) : FStation(&Station), FClock(&Clock) {}

TReading TReadings::Take(int32_t Travel) {
  const std::chrono::system_clock::time_point Time = FClock->Wall();
  const auto [S1, S2] = ReadSamples(*FStation);
  const TReading Reading = MakeReading(Time, Travel, S1, S2, FStation->Converter().Failed());
  for (TReadingSink* Sink : FSinks) Sink->Take(Reading);
  return Reading;
}

void TReadings::Connect(TReadingSink& Sink) { FSinks.push_back(&Sink); }

void TReadings::Disconnect(TReadingSink& Sink) { std::erase(FSinks, &Sink); }

}  // namespace max186
