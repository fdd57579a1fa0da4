#pragma once
// The one narrow interface between a measurement and the ways of converting a channel: the MAX186
// on a parallel port, whose serial exchange ReadMAX186 drives line by line, or on a SPI bus, whose
// controller clocks the same exchange in one transfer. Each station has its converter
// (sensor/Station.h), the parallel port's until the program chooses another.
#include <cstdint>

namespace max186 {

class TStation;

class TConverter {
 public:
  virtual ~TConverter() = default;

  // One conversion of input (Channel AND 7): the 12-bit result in bits 11 to 0.
  virtual uint16_t Convert(uint8_t Channel) = 0;

  // Whether the last conversion failed: the way to the converter could not be used, or what came
  // back is no result.
  virtual bool Failed() const = 0;
};

// The converter on a station's parallel port: ReadMAX186 through its back end at its base address.
class TParallelConverter final : public TConverter {
 public:
  explicit TParallelConverter(TStation& Station) : FStation(Station) {}

  uint16_t Convert(uint8_t Channel) override;
  // Whether the port failed at its last access.
  bool Failed() const override;

 private:
  TStation& FStation;
};

}  // namespace max186
