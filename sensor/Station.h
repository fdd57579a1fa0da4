#pragma once
// A station: one sensor as a program reaches it. The back end of its port, the port's base
// address, the converter its measurements read, the pause its exchange makes, and where its
// problems go, all in one object that the reading road is handed. Two stations read two sensors
// independently; the windows' Port, BaseAddress and ReadMAX186 (sensor/max186.h) are the front over
// the default one.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "sensor/Converter.h"
#include "sensor/Messages.h"
#include "sensor/PortAccess.h"

namespace max186 {

// Where a station's problems go: a port that cannot be used, a trace that stops. The message goes
// to standard error, then to the hook (the windows show it in a message box), in the language of
// the translator.
class TProblems {
 public:
  using THook = std::function<void(const std::string& Message)>;

  void Report(const std::string& Message) const;
  // Source in the translator's language, with %1, %2... replaced by Args (sensor/Messages.h).
  std::string Translated(const char* Source,
                         std::initializer_list<std::string_view> Args = {}) const;
  // The words for an error number, in the translator's language (ErrorText).
  std::string ErrorText(int Error) const;

  // Both return the one they replace.
  THook SetHook(THook Hook);
  TTranslator SetTranslator(TTranslator Translator);

 private:
  THook FHook;
  TTranslator FTranslator;
};

class TStation {
 public:
  // The port a station starts on, and the only one the windows offer besides $278.
  static constexpr uint16_t DefaultBase = 0x378;

  // A station with nothing connected, on the parallel port at Base through its own exchange, with
  // no pause.
  explicit TStation(uint16_t Base = DefaultBase);
  ~TStation();
  // The back ends may hold on to the station (its base, its problems): it stays where it is made.
  TStation(const TStation&) = delete;
  TStation& operator=(const TStation&) = delete;

  // The back end the port goes through. Until one is installed nothing is connected: writes go
  // nowhere and reads give $FF, as a floating bus does.
  TPortAccess& Access() { return *FAccess; }
  // Installs Access (null: nothing connected) and returns the one it replaces.
  std::unique_ptr<TPortAccess> SetAccess(std::unique_ptr<TPortAccess> Access);

  // The converter the measurements read: the MAX186 on the parallel port until another is
  // installed.
  TConverter& Converter() { return *FConverter; }
  // Installs Converter (null: the parallel port's) and returns the one it replaces.
  std::unique_ptr<TConverter> SetConverter(std::unique_ptr<TConverter> Converter);

  // The I/O address of the port's data register, read afresh for every access.
  uint16_t Base() const { return *FBase; }
  void SetBase(uint16_t Base) { *FBase = Base; }

  // An optional pause between the command byte and the first result clock, for a port so fast
  // that the converter's internal conversion (up to 10 us) would not be over by then; 0 is the
  // plain exchange.
  uint32_t ConversionWait() const { return FConversionWait; }
  void SetConversionWait(uint32_t Microseconds) { FConversionWait = Microseconds; }

  TProblems& Problems() { return FProblems; }
  const TProblems& Problems() const { return FProblems; }

 private:
  friend TStation& DefaultStation();
  // The default station, whose base address is the variable Base.
  struct TFront {};
  TStation(TFront, uint16_t& Base);

  uint16_t FOwnBase = DefaultBase;
  uint16_t* FBase = &FOwnBase;
  uint32_t FConversionWait = 0;
  TProblems FProblems;
  std::unique_ptr<TPortAccess> FAccess;
  std::unique_ptr<TConverter> FConverter;
};

// The station the windows read: Port goes through its back end and BaseAddress is its base
// address. Made on first use.
TStation& DefaultStation();

}  // namespace max186
