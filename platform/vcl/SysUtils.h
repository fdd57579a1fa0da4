#pragma once
// Text helpers of the run-time library. Text is Windows-1252 bytes in std::string.
#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi/Color.h"

namespace vcl {

// The decimal separator of the user's locale, read once by ReadFormatSettings() at program start
// ('.' until then); tests set it directly.
char DecimalSeparator();
void SetDecimalSeparator(char Separator);
void ReadFormatSettings();

// Formats one floating value with a pattern holding one "%[-][width][.precision]f" (or %d for the
// integer part) and literal text; ties in the last digit round away from zero, the separator is
// DecimalSeparator(). Format("%5.1f", 43.25) is " 43.3".
std::string Format(std::string_view Pattern, long double Value);
std::string IntToStr(int64_t Value);
// Removes every character of code 32 or below from both ends.
std::string Trim(const std::string& Text);

// Windows-1252 <-> Unicode at the Qt boundary; a character without a Windows-1252 code becomes '?',
// with a warning (qWarning) naming it.
QString ToQString(const std::string& Text);
std::string FromQString(const QString& Text);

// TColor <-> QColor at the Qt boundary: a system colour becomes the colour Scheme gives it; a QColor
// becomes a plain colour, its alpha ignored.
QColor ToQColor(gdi::TColor Color, const gdi::TSystemColors& Scheme = gdi::DefaultSystemColors());
gdi::TColor FromQColor(const QColor& Color);

}  // namespace vcl
