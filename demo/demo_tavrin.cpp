// demo_tavrin: the demonstration program. Shows the angle of the chosen Tavrin sensor model,
// measured every 100 ms through a MAX186 converter on the parallel port, on an analog dial and on a
// dot-matrix display.
#include <optional>
#include <string>

#include "demo/display.h"
#include "platform/vcl/Application.h"
#include "sensor/AccessOptions.h"
#include "sensor/PortAccess.h"

int main(int argc, char* argv[]) {
  max186::TAccessOptions Access;
  vcl::TApplication Application(
      argc, argv,
      {"demo_tavrin",
       "Shows the angle of a Tavrin rotary sensor, read through a MAX186 converter on the\n"
       "parallel port, on an analog dial and on a dot-matrix display.",
       max186::AccessOptionsHelp, [&Access](std::string_view Argument, std::string& Error) {
         return Access.Parse(Argument, Error);
       }});
  if (const std::optional<int> Status = Application.Initialize()) return *Status;

  max186::UseAccessOptions(Access);
  max186::SetProblemHook(vcl::ShowErrorLater);
  Application.CreateForm(display::Form1);
  return Application.Run();
}
