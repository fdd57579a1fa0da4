#pragma once
// Program start shared by both programs: the command line, then the Qt application with the
// desktop's colours, the user's number format and the programs' icon, the main form, and the
// message loop.
//
//   vcl::TApplication Application(argc, argv, Program);
//   if (const std::optional<int> Status = Application.Initialize()) return *Status;
//   Application.CreateForm(Form1);
//   return Application.Run();
#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// File and product version of both programs.
inline constexpr std::string_view Version = "1.0.0.0";

// What a program adds to the common command line.
struct TProgram {
  std::string_view Name;         // "lecture_tavrin"
  std::string_view Purpose;      // one line for --help
  std::string_view OptionsHelp;  // --help lines of the program's own options
  // Whether Argument is one of the program's own options; a bad value fills Error (one line).
  std::function<bool(std::string_view Argument, std::string& Error)> ParseOption;
  // Once every argument is read: a one-line error when the program's options contradict each
  // other, else empty.
  std::function<std::string()> CheckOptions;
  // Runs once the command line is read, before Qt starts: a status ends the program there, for
  // options that only report (--list-ports).
  std::function<std::optional<int>()> BeforeStart;
};

// The command line as Initialize reads it. Qt's own options (-platform, -display, -style, ... with
// one dash or two) pass through to Qt; anything else unknown is an error.
struct TCommandLine {
  enum TAction : uint8_t { Start, ShowHelp, ShowVersion, Refuse };
  TAction Action = Start;
  std::string Error;                // Refuse: one line naming the argument
  std::string Screenshot;           // --screenshot=FILE
  std::vector<size_t> QtArguments;  // indices into the arguments of those that are Qt's
};
TCommandLine ReadCommandLine(const std::vector<std::string_view>& Arguments,
                             const TProgram& Program);

// The text --help prints.
std::string HelpText(const TProgram& Program);

class TApplication {
 public:
  // Argc and Argv must outlive the application, as Qt requires.
  TApplication(int& Argc, char** Argv, TProgram Program);
  ~TApplication();

  // Reads the command line and starts Qt. Returns the exit status when the command line ends the
  // program at once: 0 after --help or --version, 2 after a bad option (reported on standard
  // error).
  std::optional<int> Initialize();

  // Creates a form, the first one being the main form, shown by Run and owned by the application.
  template <class TForm>
  void CreateForm(TForm*& Form) {
    Form = new TForm();
    AddForm(Form);
  }

  // Shows the main form and runs the message loop until it closes; with --screenshot, for two
  // seconds, then saves the main form's picture and ends. Returns the exit status.
  int Run();

 private:
  void AddForm(QWidget* Form);
  int SaveScreenshot();

  int& FArgc;
  char** FArgv;
  TProgram FProgram;
  std::string FScreenshot;
  std::unique_ptr<QApplication> FQt;
  std::vector<std::unique_ptr<QWidget>> FForms;
};

// Shows Message in an error box (MessageDlg) once the message loop gets to it, so that a problem
// met in the middle of some work is shown after that work.
void ShowErrorLater(const std::string& Message);

}  // namespace vcl
