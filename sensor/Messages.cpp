#include "sensor/Messages.h"

namespace max186 {

// In one pass, so that a %1 inside an argument (a file name) is left as it is.
std::string Translated(const TTranslator& Translator, const char* Source,
                       std::initializer_list<std::string_view> Args) {
  const std::string Text = Translator ? Translator(Source) : std::string(Source);
  std::string Result;
  Result.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); ++I) {
    const size_t Number =
        I + 1 < Text.size() ? static_cast<size_t>(Text[I + 1] - '1') : Args.size();
    if (Text[I] == '%' && Number < Args.size()) {
      Result += Args.begin()[Number];
      ++I;
    } else {
      Result += Text[I];
    }
  }
  return Result;
}

}  // namespace max186
