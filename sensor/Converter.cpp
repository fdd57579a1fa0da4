#include "sensor/Converter.h"

#include <utility>

#include "sensor/PortAccess.h"
#include "sensor/max186.h"

namespace max186 {

namespace {

std::unique_ptr<TConverter> Current = std::make_unique<TParallelConverter>();

}  // namespace

uint16_t TParallelConverter::Convert(uint8_t Channel) {
  uint16_t Sample = 0;
  ReadMAX186(Channel, Sample);
  return Sample;
}

bool TParallelConverter::Failed() const { return PortAccess().Failed(); }

TConverter& Converter() { return *Current; }

std::unique_ptr<TConverter> SetConverter(std::unique_ptr<TConverter> Converter) {
  return std::exchange(Current, std::move(Converter));
}

}  // namespace max186
