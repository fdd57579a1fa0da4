/*
 * Converts channel 1, then 2, on the converter the station holds when the call starts.
 */
#include "sensor/Measurement.h"

#include "sensor/Station.h"

namespace max186 {

TSamples ReadSamples(TStation& Station) {
  TConverter& Chosen = Station.Converter();
  TSamples Samples;
  Samples.S1 = Chosen.Convert(1);
  Samples.S2 = Chosen.Convert(2);
  return Samples;
}

}  // namespace max186
