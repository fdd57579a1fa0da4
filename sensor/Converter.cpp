/*
 * Runs ReadMAX186 on the station's port for one channel and reports failure from that port's last
 * access.
 */
#include "sensor/Converter.h"

#include "sensor/Station.h"
#include "sensor/max186.h"

namespace max186 {

uint16_t TParallelConverter::Convert(uint8_t Channel) {
  uint16_t Sample = 0;
  ReadMAX186(FStation, Channel, Sample);
  return Sample;
}

bool TParallelConverter::Failed() const { return FStation.Access().Failed(); }

}  // namespace max186
