// The wire trace, read back as a Value Change Dump reader reads it.
#include "sensor/WireTrace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PortFixture.h"
#include "sensor/SimulatedPort.h"
#include "sensor/SimulatedSpi.h"
#include "sensor/Spidev.h"

namespace {

using max186::TWireTrace;
using testing::ElementsAre;
using testing::HasSubstr;

// A trace file as a reader sees it: the declared one-bit signals, and after each time step the
// level of every signal by name.
struct TDump {
  std::vector<std::string> Signals;  // in the order declared
  std::string Timescale;
  struct TStep {
    int64_t Time;
    std::map<std::string, bool> Levels;
  };
  std::vector<TStep> Steps;
  // Anything a strict reader would refuse; each test expects this to be empty.
  std::vector<std::string> Faults;  // whatever a strict reader would refuse
};

// Declarations come first, each on one line ending in $end; after $enddefinitions come time steps
// (#time) and value changes (0id, 1id).
TDump ReadDump(const std::string& Text) {
  TDump Dump;
  std::map<std::string, std::string> Names;  // identifier: signal
  std::map<std::string, bool> Levels;
  std::istringstream Lines(Text);
  std::string Line;
  bool Body = false;
  while (std::getline(Lines, Line)) {
    // Blank or indented lines count as faults.
    if (Line.empty() || Line[0] == ' ' || Line[0] == '\t')
      Dump.Faults.push_back("indented: " + Line);
    std::istringstream Words(Line);
    std::string First;
    Words >> First;
    if (!Body) {
      if (First == "$var") {
        std::string Kind, Width, Id, Name, End;
        Words >> Kind >> Width >> Id >> Name >> End;
        // Only one-bit wires are accepted, declared as "$var wire 1 id name $end".
        if (Kind != "wire" || Width != "1" || End != "$end") Dump.Faults.push_back(Line);
        Names[Id] = Name;
        Dump.Signals.push_back(Name);
      } else if (First == "$timescale") {
        std::string Number, Unit;
        Words >> Number >> Unit;
        Dump.Timescale = Number + " " + Unit;
      } else if (First == "$enddefinitions") {
        Body = true;
      } else if (Line.find("$end") == std::string::npos) {
        Dump.Faults.push_back("declaration without $end: " + Line);
      }
      continue;
    }
    if (First[0] == '#') {
      const int64_t Time = std::stoll(First.substr(1));
      // Times must rise strictly; an equal time is a fault too.
      if (!Dump.Steps.empty() && Time <= Dump.Steps.back().Time)
        Dump.Faults.push_back("time going back: " + Line);
      // The new step starts from the levels so far, so a signal that does not change keeps its
      // last level in every later step.
      Dump.Steps.push_back({Time, Levels});
    } else if ((First[0] == '0' || First[0] == '1') && Names.contains(First.substr(1)) &&
               !Dump.Steps.empty()) {
      Levels[Names[First.substr(1)]] = First[0] == '1';
      // The last step's copy is refreshed after each change, so each step holds the levels after
      // all its changes.
      Dump.Steps.back().Levels = Levels;
    } else {
      Dump.Faults.push_back("not a value change: " + Line);
    }
  }
  // The file must end with a newline; a line cut short by a size limit would show here.
  if (!Text.empty() && Text.back() != '\n') Dump.Faults.push_back("cut line at the end");
  return Dump;
}

std::string Contents(const std::string& Path) {
  std::ifstream File(Path);
  std::ostringstream Text;
  Text << File.rdbuf();
  return Text.str();
}

// The bits a receiver takes from Signal on SCLK's rising edges while CS is low.
std::vector<bool> BitsOnRisingEdges(const TDump& Dump, const std::string& Signal) {
  std::vector<bool> Bits;
  bool Sclk = false;
  for (const TDump::TStep& Step : Dump.Steps) {
    const bool Now = Step.Levels.at("SCLK");
    // A rising edge is SCLK high now and low at the step before; CS is active low, and .at() needs
    // every signal present at every step.
    if (Now && !Sclk && !Step.Levels.at("CS")) Bits.push_back(Step.Levels.at(Signal));
    Sclk = Now;
  }
  return Bits;
}

unsigned Number(const std::vector<bool>& Bits, size_t First, size_t Count) {
  unsigned Value = 0;
  // Most significant bit first: bits 1100 1110 give 0xCE.
  for (size_t Bit = First; Bit < First + Count; ++Bit) Value = (Value << 1) | Bits[Bit];
  return Value;
}

// A file of the test's own, and a clock that moves 100 ns at each reading.
class WireTraceTest : public PortFixture {
 protected:
  ~WireTraceTest() override {
    // The port is restored before the file is removed, so the trace has closed its file first.
    RestorePort();
    std::filesystem::remove(Path);
  }

  std::unique_ptr<TWireTrace> Trace(TWireTrace::TBus Bus, uint64_t Limit = 1'000'000) {
    return std::make_unique<TWireTrace>(std::fopen(Path.c_str(), "w"), Path, Bus, Limit,
                                        Station.Problems(), [this] { return Clock += 100; });
  }

  // The process id in the name keeps test processes run side by side from sharing one file.
  const std::string Path = testing::TempDir() + "trace_" + std::to_string(::getpid()) + ".vcd";
  int64_t Clock = 5'000;
};

TEST_F(WireTraceTest, OneChannelReadOnTheParallelPortIsOneStepPerAccess) {
  Install<max186::TTracingPort>(Station,
                                std::make_unique<max186::TSimulatedPort>([](int Channel, int64_t) {
                                  // Half a step (500) above 4000 steps; it reads 4000.
                                  return Channel == 1 ? 4'000'000 + 500 : 0;
                                }),
                                Trace(TWireTrace::Parallel));
  EXPECT_EQ(Read(1), 4000);
  RestorePort();  // closes the trace

  const TDump Dump = ReadDump(Contents(Path));
  EXPECT_THAT(Dump.Faults, ElementsAre());
  EXPECT_THAT(Dump.Signals, ElementsAre("SCLK", "DIN", "DOUT", "CS", "D0", "D1", "D2", "D3", "D4",
                                        "D5", "D6", "D7"));
  EXPECT_EQ(Dump.Timescale, "1 ns");
  // One step per port access, 100 ns apart: 68 steps end at 6800.
  ASSERT_EQ(Dump.Steps.size(), 68u);
  EXPECT_EQ(Dump.Steps.front().Time, 100) << "time since the trace began";
  EXPECT_EQ(Dump.Steps.back().Time, 6'800);
  EXPECT_EQ(Dump.Steps.front().Levels.size(), 12u) << "every signal at the first step";

  // As a logic analyser decodes it: 8 command bits, one clock, 12 result bits.
  const std::vector<bool> Din = BitsOnRisingEdges(Dump, "DIN");
  const std::vector<bool> Dout = BitsOnRisingEdges(Dump, "DOUT");
  // 8 command bits, one clock that carries nothing used, 12 result bits: 21 rising edges; the
  // result is bits 9 to 20.
  ASSERT_EQ(Din.size(), 21u);
  EXPECT_EQ(Number(Din, 0, 8), 0xCEu);
  EXPECT_EQ(Number(Dout, 9, 12), 4000u);
  // The lines of the data register: D2 is DIN; CS follows D0, D1 and D3; D4 to D7 stay high.
  for (const TDump::TStep& Step : Dump.Steps) {
    EXPECT_EQ(Step.Levels.at("D2"), Step.Levels.at("DIN"));
    EXPECT_EQ(Step.Levels.at("D3"), Step.Levels.at("CS"));
    EXPECT_TRUE(Step.Levels.at("D7"));
  }
  // After the reading the chip is deselected and the clock rests low.
  EXPECT_TRUE(Dump.Steps.back().Levels.at("CS"));
  EXPECT_FALSE(Dump.Steps.back().Levels.at("SCLK")) << "SCLK rests low";
}

TEST_F(WireTraceTest, DrawsThePortOfItsOwnStation) {
  // A second station at $278 while the default one stays at $378.
  max186::TStation Second(0x278);
  // The trace follows Second's own simulated port at 0x278, not the default station's.
  Second.SetAccess(std::make_unique<max186::TTracingPort>(
      Second,
      std::make_unique<max186::TSimulatedPort>(
          [](int Channel, int64_t) { return Channel == 2 ? 1'234'000 + 500 : 0; }, 0, 0x278),
      Trace(TWireTrace::Parallel)));
  uint16_t Sample = 0;
  max186::ReadMAX186(Second, 2, Sample);
  EXPECT_EQ(Sample, 1234);
  // Dropping the access destroys the tracing port and with it the trace, closing the file before
  // it is read.
  Second.SetAccess(nullptr);  // closes the trace

  const TDump Dump = ReadDump(Contents(Path));
  EXPECT_THAT(Dump.Faults, ElementsAre());
  const std::vector<bool> Din = BitsOnRisingEdges(Dump, "DIN");
  ASSERT_EQ(Din.size(), 21u);
  // 0x9E is the command for channel 2 through the parallel port.
  EXPECT_EQ(Number(Din, 0, 8), 0x9Eu);
  EXPECT_EQ(Number(BitsOnRisingEdges(Dump, "DOUT"), 9, 12), 1234u);
}

TEST_F(WireTraceTest, OneConversionOnTheSpiBusIsOneStepPerClockEdge) {
  {
    // The converter owns the trace, so the closing brace closes the file.
    max186::TSpidevConverter Converter(
        std::make_unique<max186::TSimulatedSpidev>(
            "/dev/spidev0.0", [](int Channel, int64_t) { return Channel == 2 ? 2'000'500 : 0; }),
        "/dev/spidev0.0", 500'000, Station.Problems(), Trace(TWireTrace::Spi));
    EXPECT_EQ(Converter.Convert(2), 2000);
    EXPECT_EQ(Converter.Convert(2), 2000);
  }  // closes the trace
  const TDump Dump = ReadDump(Contents(Path));
  EXPECT_THAT(Dump.Faults, ElementsAre());
  EXPECT_THAT(Dump.Signals, ElementsAre("SCLK", "DIN", "DOUT", "CS"));
  // The lines at rest, then per transfer chip select, 48 edges and chip select again.
  ASSERT_EQ(Dump.Steps.size(), 1 + 2 * 50u);
  const int64_t Start = Dump.Steps[1].Time;
  // 500 kHz is a 2000 ns period; each edge is half of it.
  EXPECT_EQ(Dump.Steps[2].Time - Start, 1'000) << "half a period of 500 kHz";
  // Step 50 is 49 steps after step 1, at 1000 ns each.
  EXPECT_EQ(Dump.Steps[50].Time - Start, 49'000);
  // The clock gave the second transfer no time to pass: it follows the first at the bus's pace.
  for (size_t Step = 2; Step < Dump.Steps.size(); ++Step)
    EXPECT_EQ(Dump.Steps[Step].Time - Dump.Steps[Step - 1].Time, 1'000) << Step;

  const std::vector<bool> Din = BitsOnRisingEdges(Dump, "DIN");
  const std::vector<bool> Dout = BitsOnRisingEdges(Dump, "DOUT");
  ASSERT_EQ(Din.size(), 48u);
  for (size_t Transfer : {0, 24}) {
    // Each transfer sends the command 0x9F and then two zero bytes, 24 bits in all.
    EXPECT_EQ(Number(Din, Transfer, 24), 0x9F0000u);
    // The 16 bits after the command hold the result with three zero bits below it, hence the shift
    // by 3.
    EXPECT_EQ(Number(Dout, Transfer + 8, 16) >> 3, 2000u);
  }
}

TEST_F(WireTraceTest, StopsAtItsLimitOnAWholeStepAndSaysSoOnce) {
  constexpr uint64_t Limit = 4096;
  Install<max186::TTracingPort>(
      Station, std::make_unique<max186::TSimulatedPort>([](int, int64_t) { return 1'000'000; }),
      Trace(TWireTrace::Parallel, Limit));
  testing::internal::CaptureStderr();
  // Twenty readings at 68 steps each write far more than 4096 bytes.
  for (int Reading = 0; Reading < 20; ++Reading) EXPECT_EQ(Read(1), 1000);
  testing::internal::GetCapturedStderr();
  RestorePort();

  const std::string Text = Contents(Path);
  EXPECT_LE(Text.size(), Limit);
  // Within 64 bytes of the limit, yet still a dump without faults: writing stops between whole
  // steps.
  EXPECT_GT(Text.size(), Limit - 64) << "filled up to the limit";
  EXPECT_THAT(ReadDump(Text).Faults, ElementsAre());
  // The limit is reported once, however many readings come after it.
  ASSERT_EQ(Problems.size(), 1u);
  EXPECT_THAT(Problems[0], HasSubstr(Path + " stops here: it has reached its limit of 4096 bytes"));
}

TEST_F(WireTraceTest, TimeAlwaysMovesOnEvenWhenTheClockStandsStill) {
  // A clock that always returns 7.
  auto Still = std::make_unique<TWireTrace>(std::fopen(Path.c_str(), "w"), Path, TWireTrace::Spi,
                                            1'000'000, Station.Problems(), [] { return 7; });
  Still->Step({});
  Still->Step({.Sclk = true});
  Still->StepAt(0, {});
  Still.reset();
  const TDump Dump = ReadDump(Contents(Path));
  EXPECT_THAT(Dump.Faults, ElementsAre());
  ASSERT_EQ(Dump.Steps.size(), 3u);
  // The clock does not move and StepAt asks for 0, yet the three steps' times rise strictly and
  // end at 2, one nanosecond per step.
  EXPECT_EQ(Dump.Steps[2].Time, 2);
}

}  // namespace
