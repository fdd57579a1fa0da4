#pragma once
// The start of both window programs: the command line with the options that choose how the sensor
// is reached, the application, the main form and the message loop.
//
//   int main(int argc, char* argv[]) { return program::Run(argc, argv, Program, display::Form1); }
#include <functional>
#include <string_view>

#include "platform/vcl/Application.h"

namespace program {

struct TProgramInfo {
  std::string_view Name;     // "lecture_tavrin"
  std::string_view Purpose;  // one line for --help
};

// Runs the program whose main form CreateForms creates; returns the exit status.
int Run(int& Argc, char** Argv, const TProgramInfo& Info,
        const std::function<void(vcl::TApplication&)>& CreateForms);

template <class TForm>
int Run(int& Argc, char** Argv, const TProgramInfo& Info, TForm*& Form) {
  return Run(Argc, Argv, Info, [&Form](vcl::TApplication& Application) {
    Application.CreateForm(Form);
  });
}

}  // namespace program
