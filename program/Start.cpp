#include "program/Start.h"

#include <optional>
#include <string>

#include "sensor/AccessOptions.h"
#include "sensor/PortAccess.h"

namespace program {

int Run(int& Argc, char** Argv, const TProgramInfo& Info,
        const std::function<void(vcl::TApplication&)>& CreateForms) {
  max186::TAccessOptions Access;
  vcl::TApplication Application(
      Argc, Argv,
      {Info.Name, Info.Purpose, max186::AccessOptionsHelp,
       [&Access](std::string_view Argument, std::string& Error) {
         return Access.Parse(Argument, Error);
       }});
  if (const std::optional<int> Status = Application.Initialize()) return *Status;

  max186::UseAccessOptions(Access);
  max186::SetProblemHook(vcl::ShowErrorLater);
  CreateForms(Application);
  return Application.Run();
}

}  // namespace program
