#pragma once
// The one narrow interface between a measurement and the ways of converting a channel: the MAX186
// on a parallel port, whose serial exchange ReadMAX186 drives line by line, or on a SPI bus, whose
// controller clocks the same exchange in one transfer. The converter is chosen once at program
// start; until then it is the parallel port's.
#include <cstdint>
#include <memory>

namespace max186 {

class TConverter {
 public:
  virtual ~TConverter() = default;

  // One conversion of input (Channel AND 7): the 12-bit result in bits 11 to 0.
  virtual uint16_t Convert(uint8_t Channel) = 0;

  // Whether the last conversion failed: the way to the converter could not be used, or what came
  // back is no result.
  virtual bool Failed() const = 0;
};

// The converter on the parallel port: ReadMAX186 through Port at BaseAddress.
class TParallelConverter final : public TConverter {
 public:
  uint16_t Convert(uint8_t Channel) override;
  // Whether the port failed at its last access.
  bool Failed() const override;
};

// The converter the measurements read.
TConverter& Converter();
// Installs Converter (not null; the unit then owns it) and returns the one it replaces.
std::unique_ptr<TConverter> SetConverter(std::unique_ptr<TConverter> Converter);

}  // namespace max186
