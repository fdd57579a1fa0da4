#pragma once
// The start of both window programs: the command line with the options that choose how the sensor
// is reached and where the readings go, the application, the main form, its outputs and the
// message loop.
//
//   int main(int argc, char* argv[]) { return program::Run(argc, argv, Program, display::Form1); }
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/vcl/Application.h"
#include "sensor/PortAccess.h"
#include "sensor/Record.h"
#include "sensor/SensorModels.h"

namespace program {

struct TProgramInfo {
  std::string_view Name;     // "lecture_tavrin"
  std::string_view Purpose;  // a sentence or two for --help and the manual page
};

// The port the command line named (--port, --device), which the main form adds to its menu.
using TChosenPort = std::optional<max186::TPortChoice>;

// What the command line adds to the main form.
struct TFormChoices {
  TChosenPort Port;
  std::optional<int32_t> ChartSpan;  // --chart: seconds of a strip chart under the controls
  std::optional<max186::TSensorModel> Model;  // --model: the model the window starts on
};

// Runs the program whose main form CreateForms creates (adding the command line's port and chart),
// returning the road of the form's readings for the outputs to join; returns the exit status.
int Run(
    int Argc, const char* const* Argv, const TProgramInfo& Info,
    const std::function<max186::TReadings&(vcl::TApplication&, const TFormChoices&)>& CreateForms);

template <class TForm>
int Run(int Argc, const char* const* Argv, const TProgramInfo& Info, TForm*& Form) {
  return Run(
      Argc, Argv, Info,
      [&Form](vcl::TApplication& Application, const TFormChoices& Choices) -> max186::TReadings& {
        Application.CreateForm(Form);
        if (Choices.Port) Form->AddPort(*Choices.Port);
        if (Choices.ChartSpan) Form->AddChart(*Choices.ChartSpan);
        if (Choices.Model) Form->StartOn(*Choices.Model);
        return Form->Readings;
      });
}

}  // namespace program
