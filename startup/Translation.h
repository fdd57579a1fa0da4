#pragma once
// The programs' own messages in the language of the program that shows them. A program whose
// windows speak French installs the French catalogue before its windows (program::Run) and hands
// Translate to its stations and outputs; a program without windows keeps the English of the
// command line. Every message belongs to the context "tavrin" (sensor/Messages.h).
#include <string>

namespace startup {

// Source in the installed catalogue's language, as it is when the catalogue has no translation.
std::string Translate(const char* Source);

}  // namespace startup
