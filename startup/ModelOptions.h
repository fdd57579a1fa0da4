#pragma once
// --model: the sensor model a program starts on, by its travel in degrees. The windows offer the
// models of their "&Rotatif" menu whose entries can be chosen; tavrin_read offers every model.
#include <optional>

#include "platform/cli/Options.h"
#include "sensor/SensorModels.h"

namespace startup {

struct TModelOptions {
  // The model given; none: the program's own (KRW 40-345).
  std::optional<max186::TSensorModel> Model;
  // The travel of the model to read with, in tenths of a degree.
  int32_t TravelTenths() const { return (Model ? *Model : max186::KRW345).TravelTenths; }
};

// Which models a program lets --model choose.
enum class TModelChoice : uint8_t {
  Every,     // tavrin_read
  InWindows  // the windows: not KRW 40-360, whose menu entry is disabled
};

cli::TGroup ModelOptionGroup(TModelOptions& Options, TModelChoice Choice);

}  // namespace startup
