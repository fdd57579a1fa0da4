// lecture_tavrin: the reading program. Shows the travel of the chosen Tavrin sensor model and the
// angle measured every 100 ms through a MAX186 converter on the parallel port.
#include <optional>
#include <string>

#include "platform/vcl/Application.h"
#include "reading/simple_display.h"
#include "sensor/AccessOptions.h"
#include "sensor/PortAccess.h"

int main(int argc, char* argv[]) {
  max186::TAccessOptions Access;
  vcl::TApplication Application(
      argc, argv,
      {"lecture_tavrin",
       "Shows the travel and the angle of a Tavrin rotary sensor read through a MAX186\n"
       "converter on the parallel port.",
       max186::AccessOptionsHelp, [&Access](std::string_view Argument, std::string& Error) {
         return Access.Parse(Argument, Error);
       }});
  if (const std::optional<int> Status = Application.Initialize()) return *Status;

  max186::UseAccessOptions(Access);
  max186::SetProblemHook(vcl::ShowErrorLater);
  Application.CreateForm(simple_display::Form1);
  return Application.Run();
}
