// --model: the model a program starts on, as the windows and the reader offer it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/cli/CommandLine.h"
#include "startup/ModelOptions.h"

namespace {

using startup::TModelChoice;
using testing::HasSubstr;

// What one --model argument leaves behind: the parse error, and the travel of the model when one
// was set.
struct TRead {
  std::string Error;
  std::optional<int32_t> Travel;  // degrees of the model taken
};

// Each call uses fresh options, so nothing carries over between reads. Choice decides which models
// the group accepts.
TRead ReadModel(TModelChoice Choice, std::string_view Argument) {
  startup::TModelOptions Options;
  const cli::TGroup Groups[] = {startup::ModelOptionGroup(Options, Choice)};
  const std::vector<std::string_view> Arguments = {Argument};
  TRead Read{cli::Read(Groups, Arguments).Error, std::nullopt};
  // Travel stays empty when no model was set, which is how a refused argument shows up.
  if (Options.Model) Read.Travel = Options.Model->Travel;
  return Read;
}

TEST(ModelOptions, WithoutTheOptionTheModelIsKrw345) {
  // Unset, the travel is 3450 tenths, that is, the 345 of the default model.
  EXPECT_EQ(startup::TModelOptions().TravelTenths(), 3450);
}

TEST(ModelOptions, TheWindowsOfferTheirMenusModelsAndTheReaderEveryOne) {
  struct TCase {
    const char* Argument;
    std::optional<int32_t> InWindows;  // none: refused
    std::optional<int32_t> Every;
  };
  // 360 is the case that separates the two choices: Every takes it, InWindows refuses it. 100 is
  // no model at all, and '90.0' is refused because only whole numbers are read.
  const TCase Cases[] = {
      {"--model=90", 90, 90},     // the first entry
      {"--model=180", 180, 180},  //
      {"--model=270", 270, 270},  //
      {"--model=345", 345, 345},  // the default, given
      {"--model=360", {}, 360},   // disabled in the windows' menu
      {"--model=100", {}, {}},    // no such model
      {"--model=", {}, {}},       // empty
      {"--model=90.0", {}, {}},   // not a whole number
  };
  for (const TCase& Case : Cases) {
    const TRead Windows = ReadModel(TModelChoice::InWindows, Case.Argument);
    EXPECT_EQ(Windows.Travel, Case.InWindows) << Case.Argument;
    // There is an error exactly when no model was taken, under either choice.
    EXPECT_EQ(Windows.Error.empty(), Case.InWindows.has_value()) << Case.Argument;
    const TRead Reader = ReadModel(TModelChoice::Every, Case.Argument);
    EXPECT_EQ(Reader.Travel, Case.Every) << Case.Argument;
    EXPECT_EQ(Reader.Error.empty(), Case.Every.has_value()) << Case.Argument;
  }
}

TEST(ModelOptions, TheWindowsRefuseKrw360InOneLineThatSaysWhy) {
  const std::string Error = ReadModel(TModelChoice::InWindows, "--model=360").Error;
  EXPECT_THAT(Error, HasSubstr("cannot be chosen in these windows"));
  EXPECT_EQ(Error.find('\n'), std::string::npos);
  // For an unknown model, the windows list the four models they offer, leaving 360 out.
  EXPECT_THAT(ReadModel(TModelChoice::InWindows, "--model=100").Error,
              HasSubstr("expected 90, 180, 270 or 345"));
}

}  // namespace
