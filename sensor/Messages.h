#pragma once
// The sensor's messages in the language of the program that shows them. Each source text is
// English and marked for the catalogue; a program whose windows speak another language hands its
// stations a translator (TProblems), and one without a translator keeps the English.
//
//   Problems.Report(Problems.Translated(
//       QT_TRANSLATE_NOOP("tavrin", "The trace %1 stops here: %2."), {Name, Why}));
//
// lupdate, which keeps the catalogue, knows the marker by this name; every message belongs to the
// context "tavrin".
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Spelt as the toolkit spells it, so that either definition may come first.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace max186 {

// A source text in the language of the program (UTF-8).
using TTranslator = std::function<std::string(const char* Source)>;

// Source as Translator gives it (as it is without one), with %1, %2... replaced by Args in order.
std::string Translated(const TTranslator& Translator, const char* Source,
                       std::initializer_list<std::string_view> Args = {});

}  // namespace max186
