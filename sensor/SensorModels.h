#pragma once
// The Tavrin rotary sensor models that the programs know, each fixed by its angular travel. The
// programs offer them in this order ("&Rotatif" menu) and start on KRW 40-345.
#include <array>
#include <cstdint>
#include <optional>

namespace max186 {

struct TSensorModel {
  const char* MenuEntry;   // the model's entry in the "&Rotatif" menu
  int32_t Travel;          // degrees
  uint16_t TravelTenths;   // the travel in tenths of a degree, as the measurement uses it
  const char* TravelText;  // Windows-1252: 0xB0 is the degree sign
};

inline constexpr std::array<TSensorModel, 5> SensorModels = {{
    {"KRW 40-90", 90, 900, "90\xB0"},      // the first entry
    {"KRW 40-180", 180, 1800, "180\xB0"},  //
    {"KRW 40-270", 270, 2700, "270\xB0"},  //
    {"KRW 40-345", 345, 3450, "345\xB0"},  // chosen at start
    {"KRW 40-360", 360, 3600, "360\xB0"},  // offered, but its entry is disabled at start
}};

inline constexpr const TSensorModel& KRW90 = SensorModels[0];
inline constexpr const TSensorModel& KRW180 = SensorModels[1];
inline constexpr const TSensorModel& KRW270 = SensorModels[2];
inline constexpr const TSensorModel& KRW345 = SensorModels[3];
inline constexpr const TSensorModel& KRW360 = SensorModels[4];

// The model whose travel is Degrees, if there is one.
constexpr std::optional<TSensorModel> ModelWithTravel(int32_t Degrees) {
  for (const TSensorModel& Model : SensorModels) {
    if (Model.Travel == Degrees) return Model;
  }
  return std::nullopt;
}

}  // namespace max186
