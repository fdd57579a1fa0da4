#pragma once
// What the tests need from the machine beyond the build: programs, font files, a locale. Each is
// installed by scripts/install-deps.sh --tests; when one is missing the test fails, naming the
// Debian package that brings it, so that a machine set up by hand cannot pass by leaving tests out.
// Use it as ASSERT_TRUE(ToolInstalled("sigrok-cli", "sigrok-cli")). tests/require.sh says the
// same to the shell scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace test_requirements {

// How to get what is missing.
inline testing::AssertionResult Missing(std::string_view What, std::string_view Package) {
  return testing::AssertionFailure() << What << " is missing: install the Debian package "
                                     << Package << " (scripts/install-deps.sh --tests)";
}

// Command: a program's name, looked up in PATH and in the administrator's folders, where Debian
// puts daemons such as mosquitto; or a path.
inline testing::AssertionResult ToolInstalled(std::string_view Command, std::string_view Package) {
  const auto Runnable = [](const std::filesystem::path& File) {
    return std::filesystem::is_regular_file(File) && access(File.c_str(), X_OK) == 0;
  };
  if (Command.find('/') != std::string_view::npos) {
    if (Runnable(std::filesystem::path(Command))) return testing::AssertionSuccess();
    return Missing(Command, Package);
  }
  const char* Path = std::getenv("PATH");
  std::string Folders = std::string(Path ? Path : "") + ":/usr/sbin:/sbin";
  for (size_t Start = 0; Start <= Folders.size();) {
    const size_t End = std::min(Folders.find(':', Start), Folders.size());
    const std::string Folder = Folders.substr(Start, End - Start);
    if (!Folder.empty() && Runnable(std::filesystem::path(Folder) / Command))
      return testing::AssertionSuccess();
    Start = End + 1;
  }
  return Missing(Command, Package);
}

inline testing::AssertionResult FileInstalled(const std::filesystem::path& File,
                                              std::string_view Package) {
  if (std::filesystem::exists(File)) return testing::AssertionSuccess();
  return Missing(File.string(), Package);
}

// The stand-in for "MS Sans Serif" that the raster's text is measured against.
inline testing::AssertionResult StandInFontInstalled() {
  return FileInstalled("/usr/share/wine/fonts/ms_sans_serif.ttf", "fonts-wine");
}

// Whether the C library knows the locale Name; the process's locale is left as it was.
inline testing::AssertionResult LocaleInstalled(const char* Name) {
  const std::string Saved = std::setlocale(LC_ALL, nullptr);
  const bool Known = std::setlocale(LC_ALL, Name) != nullptr;
  std::setlocale(LC_ALL, Saved.c_str());
  if (Known) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "the locale " << Name << " is missing: scripts/install-deps.sh --tests generates it"
         << " (Debian package locales)";
}

}  // namespace test_requirements
