/*
 * Implements the station's parts: problem reports, translation through the stored translator, and
 * the port back end and converter that can be swapped. A null back end or converter is never kept;
 * it is replaced by the unconnected port or by the parallel-port converter bound to this station.
 * Each Set call hands back the old object, so the caller decides its lifetime. The default station
 * is built on the first call to DefaultStation and keeps its base in BaseAddress.
 */
#include "sensor/Station.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "sensor/SystemCalls.h"
#include "sensor/max186.h"

namespace max186 {

namespace {

// No port at all: what a station reaches until a back end is installed.
class TUnconnected final : public TPortAccess {
 public:
  void Write(uint16_t /*Address*/, uint8_t /*Data*/) override {}
  uint8_t Read(uint16_t /*Address*/) override { return 0xFF; }
};

}  // namespace

void TProblems::Report(const std::string& Message) const {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Message.c_str());
  // The hook runs after the standard-error line, and only when one is set.
  if (FHook) FHook(Message);
}

std::string TProblems::Translated(const char* Source,
                                  std::initializer_list<std::string_view> Args) const {
  return max186::Translated(FTranslator, Source, Args);
}

std::string TProblems::ErrorText(int Error) const { return max186::ErrorText(Error, FTranslator); }

TProblems::THook TProblems::SetHook(THook Hook) { return std::exchange(FHook, std::move(Hook)); }

TTranslator TProblems::SetTranslator(TTranslator Translator) {
  return std::exchange(FTranslator, std::move(Translator));
}

TStation::TStation(uint16_t Base)
    : FOwnBase(Base),
      FAccess(std::make_unique<TUnconnected>()),
      FConverter(std::make_unique<TParallelConverter>(*this)) {}

// Delegating first builds the unconnected port and the converter. Afterwards Base and SetBase use
// the caller's variable, and FOwnBase is no longer read.
TStation::TStation(TFront, uint16_t& Base) : TStation() { FBase = &Base; }

TStation::~TStation() = default;

std::unique_ptr<TPortAccess> TStation::SetAccess(std::unique_ptr<TPortAccess> Access) {
  if (!Access) Access = std::make_unique<TUnconnected>();
  return std::exchange(FAccess, std::move(Access));
}

std::unique_ptr<TConverter> TStation::SetConverter(std::unique_ptr<TConverter> Converter) {
  if (!Converter) Converter = std::make_unique<TParallelConverter>(*this);
  return std::exchange(FConverter, std::move(Converter));
}

TStation& DefaultStation() {
  // A function-local static: the language makes its construction happen once, on first call.
  static TStation Station(TStation::TFront{}, BaseAddress);
  return Station;
}

}  // namespace max186
