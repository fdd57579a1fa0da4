#include "sensor/Measurement.h"

#include "sensor/max186.h"

namespace max186 {

TSamples ReadSamples() {
  TSamples Samples;
  ReadMAX186(1, Samples.S1);
  ReadMAX186(2, Samples.S2);
  return Samples;
}

}  // namespace max186
