#include "startup/ModelOptions.h"

namespace startup {

namespace {

// The model whose travel Value gives, or the line that refuses it; InWindows refuses the model
// whose menu entry the windows disable.
std::string TakeModel(TModelOptions& Options, std::optional<std::string_view> Value,
                      TModelChoice Choice) {
  const std::string_view Text = Value.value_or("");
  const std::optional<int32_t> Degrees = cli::Number<int32_t>(Text);
  const std::optional<max186::TSensorModel> Chosen =
      Degrees ? max186::ModelWithTravel(*Degrees) : std::nullopt;
  if (Choice == TModelChoice::Every) {
    if (!Chosen) return cli::BadValue(Text, "--model", "90, 180, 270, 345 or 360");
  } else if (Chosen && Chosen->Travel == max186::KRW360.Travel) {
    return "--model=360: the KRW 40-360 cannot be chosen in these windows; expected 90, 180, 270 "
           "or 345";
  } else if (!Chosen) {
    return cli::BadValue(Text, "--model", "90, 180, 270 or 345");
  }
  Options.Model = Chosen;
  return {};
}

std::string TakeAnyModel(TModelOptions& Options, std::optional<std::string_view> Value) {
  return TakeModel(Options, Value, TModelChoice::Every);
}

std::string TakeWindowModel(TModelOptions& Options, std::optional<std::string_view> Value) {
  return TakeModel(Options, Value, TModelChoice::InWindows);
}

constexpr cli::TOption<TModelOptions> EveryModel[] = {
    // Every model, the one the windows disable too.
    {{.Name = "model",
      .ValueName = "TRAVEL",
      .Value = cli::TValue::Required,
      .Help = "the KRW 40 model by its travel in degrees: 90, 180, 270, 345 or 360 (default 345)"},
     TakeAnyModel},
};

constexpr cli::TOption<TModelOptions> WindowModels[] = {
    // The models of the "&Rotatif" menu that can be chosen there.
    {{.Name = "model",
      .ValueName = "TRAVEL",
      .Value = cli::TValue::Required,
      .Help = "start on the KRW 40 model of this travel in degrees, checked in the Rotatif menu: "
              "90, 180, 270 or 345 (default 345)"},
     TakeWindowModel},
};

}  // namespace

cli::TGroup ModelOptionGroup(TModelOptions& Options, TModelChoice Choice) {
  if (Choice == TModelChoice::Every) return cli::TGroup("Sensor model", EveryModel, Options);
  return cli::TGroup("Sensor model", WindowModels, Options);
}

}  // namespace startup
