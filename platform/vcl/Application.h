#pragma once
// Program start shared by both programs: the Qt application with the desktop's colours, the user's
// number format and the programs' icon, the main form, and the message loop. The command line is
// read first (cli::Parse); the options below are the window programs' own.
//
//   vcl::TWindowOptions Window;
//   const cli::TGroup Groups[] = {vcl::WindowOptionGroup(Window), vcl::QtOptionGroup(Window)};
//   if (const std::optional<int> Status = cli::Parse(Program, Groups, argc, argv)) return *Status;
//   vcl::TApplication Application(Program.Name, std::move(Window));
//   if (const std::optional<int> Status = Application.Initialize()) return *Status;
//   Application.CreateForm(Form1);
//   return Application.Run();
#include <QApplication>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/Options.h"

namespace vcl {

// What the command line asks of the window system.
struct TWindowOptions {
  std::string Screenshot;                // --screenshot=FILE: the name's bytes as given
  std::string ScreenshotFormat;          // the image format FILE's suffix names ("png", "jpeg")
  std::vector<std::string> QtArguments;  // Qt's own options, passed on to Qt
};

// --screenshot.
cli::TGroup WindowOptionGroup(TWindowOptions& Options);
// Qt's own options (-platform, -display, -style, ...), kept for Qt in their order.
cli::TGroup QtOptionGroup(TWindowOptions& Options);

// The lines of "Exit status:" in the window programs' --help.
extern const std::string_view WindowExitStatus;

class TApplication {
 public:
  TApplication(std::string_view Name, TWindowOptions Options);
  ~TApplication();

  // Starts Qt and opens the screenshot's file. Returns the exit status when the program cannot go
  // on: 2, with one line on standard error, when no window system starts or the file cannot be
  // opened for writing.
  std::optional<int> Initialize();

  // Creates a form, the first one being the main form, shown by Run and owned by the application.
  template <class TForm>
  void CreateForm(TForm*& Form) {
    Form = new TForm();
    AddForm(Form);
  }

  // Shows the main form and runs the message loop until it closes; with --screenshot, for two
  // seconds, then saves the main form's picture and ends. Returns the exit status: 1 when the
  // picture cannot be written.
  int Run();

 private:
  void AddForm(QWidget* Form);
  void StartQt();
  int SaveScreenshot();
  std::string ScreenshotFailure() const;
  void Complain(const std::string& Message) const;

  std::string FName;
  TWindowOptions FOptions;
  // What Qt reads as its command line: the program's name and Qt's own options.
  std::vector<std::string> FQtArguments;
  std::vector<char*> FQtArgv;
  int FQtArgc = 0;
  int FScreenshotFile = -1;  // open from Initialize to the save
  std::unique_ptr<QApplication> FQt;
  std::vector<std::unique_ptr<QWidget>> FForms;
};

}  // namespace vcl
