#include "sensor/WireTrace.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <string_view>
#include <utility>

#include "sensor/SystemCalls.h"
#include "sensor/max186.h"

namespace max186 {

namespace {

// The signals in the order of their declarations, each with its one-character identifier: the
// four converter pins first, then the data lines (parallel port only).
struct TSignal {
  std::string_view Name;
  char Id;
};
constexpr std::array<TSignal, 12> Signals = {{
    {"SCLK", 'A'},  // the serial clock at the converter
    {"DIN", 'B'},   // serial data into the converter
    {"DOUT", 'C'},  // serial data out of the converter
    {"CS", 'D'},    // chip select, active low
    {"D0", 'E'},    // data register bit 0 ...
    {"D1", 'F'},    //
    {"D2", 'G'},    // ... which carries DIN
    {"D3", 'H'},    //
    {"D4", 'I'},    //
    {"D5", 'J'},    //
    {"D6", 'K'},    //
    {"D7", 'L'},    // ... bit 7
}};
constexpr size_t PinCount = 4;

constexpr size_t SignalCount(TWireTrace::TBus Bus) {
  return Bus == TWireTrace::Parallel ? Signals.size() : PinCount;
}

bool Level(const TWireLevels& Levels, size_t Signal) {
  switch (Signal) {
    case 0:
      return Levels.Sclk;
    case 1:
      return Levels.Din;
    case 2:
      return Levels.Dout;
    case 3:
      return Levels.Cs;
    default:
      return (Levels.Data >> (Signal - PinCount)) & 1;
  }
}

// "2026-12-15 10:11:22 UTC"
std::string UtcDate() {
  const std::time_t Now = std::time(nullptr);
  std::tm Utc{};
  gmtime_r(&Now, &Utc);
  char Text[32];
  std::strftime(Text, sizeof Text, "%Y-%m-%d %H:%M:%S UTC", &Utc);
  return Text;
}

// The longest time step: "#" and 19 digits, then every signal changed.
constexpr size_t MaxStep = 24 + 3 * Signals.size();

}  // namespace

int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t SpiHalfPeriod(uint32_t SpeedHz) {
  const int64_t Hz = std::max<uint32_t>(SpeedHz, 1);
  return std::max<int64_t>(1, (500'000'000 + Hz / 2) / Hz);
}

TWireTrace::TWireTrace(std::FILE* File, std::string Name, TBus Bus, uint64_t Limit,
                       const TProblems& Problems, TClock Clock)
    : FFile(File),
      FName(std::move(Name)),
      FBus(Bus),
      FLimit(Limit),
      FProblems(Problems),
      FClock(Clock ? std::move(Clock) : TClock(SteadyNanoseconds)),
      FStart(FClock()) {
  std::string Header = "$date " + UtcDate() + " $end\n" +
                       "$version Tavrin wire trace $end\n"
                       "$comment MAX186 on the " +
                       (Bus == Parallel ? "parallel port" : "SPI bus") + "; one time step per " +
                       (Bus == Parallel ? "port access" : "clock edge") +
                       " $end\n"
                       "$timescale 1 ns $end\n"
                       "$scope module max186 $end\n";
  for (size_t Signal = 0; Signal < SignalCount(Bus); ++Signal) {
    Header += "$var wire 1 " + std::string(1, Signals[Signal].Id) + " " +
              std::string(Signals[Signal].Name) + " $end\n";
  }
  Header += "$upscope $end\n$enddefinitions $end\n";
  Write(Header.data(), Header.size());
}

TWireTrace::~TWireTrace() {
  if (FFile) std::fclose(FFile);
}

bool TWireTrace::Close() {
  if (!FFile) return !FFailed;
  // The buffer's last block reaches the system only now: a full disk may show here first.
  const bool Flushed = std::fflush(FFile) == 0;
  const int Error = errno;
  const bool Closed = std::fclose(FFile) == 0;
  FFile = nullptr;
  if (!FFailed && !(Flushed && Closed)) StopFailed(Flushed ? errno : Error);
  FStopped = true;
  return !FFailed;
}

std::unique_ptr<TWireTrace> TWireTrace::Create(const std::string& Path, TBus Bus, uint64_t Limit,
                                               const TProblems& Problems, std::string& Error) {
  std::FILE* File = std::fopen(Path.c_str(), "we");
  if (!File) {
    Error = "cannot write the trace " + Path + ": " + Problems.ErrorText(errno);
    return nullptr;
  }
  // Whole blocks to the system: a time step costs a few bytes of copying.
  std::setvbuf(File, nullptr, _IOFBF, 1 << 16);
  return std::make_unique<TWireTrace>(File, Path, Bus, Limit, Problems);
}

int64_t TWireTrace::Now() const { return FClock() - FStart; }

void TWireTrace::StepAt(int64_t Time, const TWireLevels& Levels) {
  if (FStopped) return;
  if (FStarted && Time <= FLastTime) Time = FLastTime + 1;
  char Text[MaxStep];
  Text[0] = '#';
  char* End = std::to_chars(Text + 1, Text + MaxStep, Time).ptr;
  *End++ = '\n';
  int Length = static_cast<int>(End - Text);
  for (size_t Signal = 0; Signal < SignalCount(FBus); ++Signal) {
    const bool Now = Level(Levels, Signal);
    if (FStarted && Now == Level(FLast, Signal)) continue;
    Text[Length++] = Now ? '1' : '0';
    Text[Length++] = Signals[Signal].Id;
    Text[Length++] = '\n';
  }
  if (FSize + static_cast<uint64_t>(Length) > FLimit) {
    Stop(FProblems.Translated(
        QT_TRANSLATE_NOOP("tavrin",
                          "it has reached its limit of %1 bytes (--trace-limit); the "
                          "rest of the run is not recorded"),
        {std::to_string(FLimit)}));
    return;
  }
  Write(Text, static_cast<size_t>(Length));
  FStarted = true;
  FLastTime = Time;
  FLast = Levels;
}

void TWireTrace::Transfer(int64_t Start, const uint8_t* Sent, const uint8_t* Received,
                          size_t Length, uint32_t SpeedHz) {
  const int64_t HalfPeriod = SpiHalfPeriod(SpeedHz);
  const size_t Bits = Length * 8;
  const auto BitOf = [](const uint8_t* Bytes, size_t Bit) {
    return ((Bytes[Bit / 8] >> (7 - Bit % 8)) & 1) != 0;
  };
  // Each bit stands on both lines from the falling edge before its rising edge (for the first,
  // from chip select) to the falling edge after it.
  TWireLevels Levels = FStarted ? FLast : TWireLevels{};
  if (!FStarted) StepAt(std::max<int64_t>(Start - HalfPeriod, 0), Levels);  // the lines at rest
  // A transfer that a simulated bus made at once begins where the last one ended on the bus.
  if (FStarted) Start = std::max(Start, FLastTime + HalfPeriod);
  Levels.Cs = false;
  Levels.Sclk = false;
  int64_t Time = Start;
  for (size_t Bit = 0; Bit < Bits; ++Bit) {
    Levels.Din = BitOf(Sent, Bit);
    Levels.Dout = BitOf(Received, Bit);
    StepAt(Time, Levels);
    Levels.Sclk = true;
    StepAt(Time += HalfPeriod, Levels);
    Levels.Sclk = false;
    Time += HalfPeriod;
  }
  StepAt(Time, Levels);
  // Chip select high: the converter lets DOUT go, and the pulled-up line reads high.
  Levels.Cs = true;
  Levels.Dout = true;
  StepAt(Time + HalfPeriod, Levels);
}

void TWireTrace::Write(const char* Text, size_t Length) {
  if (std::fwrite(Text, 1, Length, FFile) != Length) {
    StopFailed(errno);
    return;
  }
  FSize += Length;
}

void TWireTrace::StopFailed(int Error) {
  FFailed = true;
  Stop(FProblems.Translated(QT_TRANSLATE_NOOP("tavrin", "it cannot be written: %1"),
                            {FProblems.ErrorText(Error)}));
}

void TWireTrace::Stop(const std::string& Why) {
  FStopped = true;
  if (FFile) std::fflush(FFile);
  FProblems.Report(FProblems.Translated(
      QT_TRANSLATE_NOOP("tavrin", "The trace %1 stops here: %2."), {FName, Why}));
}

TTracingPort::TTracingPort(const TStation& Station, std::unique_ptr<TPortAccess> Inner,
                           std::unique_ptr<TWireTrace> Trace)
    : FStation(Station), FInner(std::move(Inner)), FTrace(std::move(Trace)) {}

void TTracingPort::Write(uint16_t Address, uint8_t Data) {
  FInner->Write(Address, Data);
  switch (static_cast<uint16_t>(Address - FStation.Base())) {
    case 0:
      FData = Data;
      break;
    case ControlOffset:
      FControl = Data;
      break;
    default:
      break;
  }
  Step();
}

uint8_t TTracingPort::Read(uint16_t Address) {
  const uint8_t Value = FInner->Read(Address);
  switch (static_cast<uint16_t>(Address - FStation.Base())) {
    case 0:
      FData = Value;
      break;
    case StatusOffset:
      FDout = (Value & DoutMask) == 0;  // the busy line is inverted
      break;
    case ControlOffset:
      FControl = Value;
      break;
    default:
      break;
  }
  Step();
  return Value;
}

void TTracingPort::Pause(uint32_t Microseconds) { FInner->Pause(Microseconds); }

bool TTracingPort::Failed() const { return FInner->Failed(); }

void TTracingPort::Step() {
  const TCableInputs Inputs = CableInputs(FData, FControl);
  FTrace->Step(
      {.Sclk = Inputs.Sclk, .Din = Inputs.Din, .Dout = FDout, .Cs = Inputs.Cs, .Data = FData});
}

}  // namespace max186
