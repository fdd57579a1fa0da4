#pragma once
// The programs' own messages in the language of the program that shows them. Each source text is
// English; a program whose windows speak French installs the French catalogue before its windows
// (program::Run), and a program without windows keeps the English of the command line.
//
//   ReportProblem(Translated(QT_TRANSLATE_NOOP("tavrin", "The trace %1 stops here: %2."),
//                            {Name, Why}));
//
// QT_TRANSLATE_NOOP marks the text for lupdate, which keeps the catalogue; every message belongs to
// the context "tavrin".
#include <QtGlobal>
#include <initializer_list>
#include <string>
#include <string_view>

namespace max186 {

// Source in the installed catalogue's language, with %1, %2... replaced by Args in order (UTF-8).
std::string Translated(const char* Source, std::initializer_list<std::string_view> Args = {});

}  // namespace max186
