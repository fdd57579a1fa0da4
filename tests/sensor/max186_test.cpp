// The exchange of one channel read, access by access, on a recording port.
#include "sensor/max186.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PortFixture.h"
#include "tests/sensor/RecordingPort.h"

namespace {

using max186::TPortEvent;
using max186::TRecordingPort;

TPortEvent W(uint16_t Address, uint8_t Value) { return {TPortEvent::Write, Address, Value}; }
TPortEvent R(uint16_t Address, uint8_t Value) { return {TPortEvent::Read, Address, Value}; }

// The accesses of one exchange sending Command at Base, as the converter's wiring asks for them:
// the control register reads Control, every status read gives Status.
std::vector<TPortEvent> Exchange(uint16_t Base, uint8_t Command, uint8_t Control, uint8_t Status) {
  const uint16_t Data = Base, Stat = Base + 1, Ctrl = Base + 2;
  const uint8_t Low = Control | 0x01, High = Control & 0xFE;  // SCLK low / high (strobe inverted)
  std::vector<TPortEvent> Events = {W(Data, 0xFF), R(Ctrl, Control), W(Ctrl, Low), W(Data, 0xF0)};
  for (int Bit = 7; Bit >= 0; --Bit) {
    Events.insert(Events.end(),
                  {W(Data, (Command >> Bit) & 1 ? 0xF4 : 0xF0), W(Ctrl, High), W(Ctrl, Low)});
  }
  Events.insert(Events.end(), {W(Data, 0xF0), W(Ctrl, High)});
  for (int Bit = 0; Bit < 12; ++Bit) {
    Events.insert(Events.end(), {W(Ctrl, Low), R(Stat, Status), W(Ctrl, High)});
  }
  Events.insert(Events.end(), {W(Data, 0xFF), W(Ctrl, Low)});
  return Events;
}

// A port whose control register reads Control and whose status reads give DOUT levels in turn.
TRecordingPort::TAnswer Answer(uint8_t Control, std::vector<bool> Dout = {}) {
  return [Control, Dout, Next = size_t{0}](uint16_t Address) mutable -> uint8_t {
    if (Address == max186::BaseAddress + max186::ControlOffset) return Control;
    const bool High = Next < Dout.size() && Dout[Next++];
    return High ? 0x7F : 0xFF;  // busy is inverted: DOUT high reads as bit 7 clear
  };
}

class ReadMAX186Test : public PortFixture {};

TEST_F(ReadMAX186Test, EachChannelIsOneExactExchangeOf68Accesses) {
  struct TCase {
    uint8_t Channel;
    uint8_t Command;
  };
  // Channel 9 is channel 1: only the low three bits count.
  for (const TCase Case : {TCase{1, 0xCE}, TCase{2, 0x9E}, TCase{9, 0xCE}, TCase{0, 0x8E}}) {
    SCOPED_TRACE(Case.Channel);
    auto& Port = Install<TRecordingPort>(Answer(0x04));
    Read(Case.Channel);
    EXPECT_EQ(Port.Events, Exchange(0x378, Case.Command, 0x04, 0xFF));
    EXPECT_EQ(std::count_if(Port.Events.begin(), Port.Events.end(),
                            [](const TPortEvent& E) { return E.Kind == TPortEvent::Write; }),
              55);
  }
}

TEST_F(ReadMAX186Test, CommandBitsStandOnDinAtTheRisingEdges) {
  // Read off the lines: DIN is data bit 2 at each write that clears the clock bit (SCLK rising).
  const std::vector<int> Channel1 = {1, 1, 0, 0, 1, 1, 1, 0}, Channel2 = {1, 0, 0, 1, 1, 1, 1, 0};
  for (const auto& [Channel, Pattern] : {std::pair{1, Channel1}, std::pair{2, Channel2}}) {
    auto& Port = Install<TRecordingPort>(Answer(0x00));
    Read(static_cast<uint8_t>(Channel));
    std::vector<int> Din;
    uint8_t Data = 0xFF;
    for (const TPortEvent& E : Port.Events) {
      if (E.Kind != TPortEvent::Write) continue;
      if (E.Address == 0x378) Data = E.Value;
      if (E.Address == 0x37A && (E.Value & 1) == 0 && Din.size() < 8)
        Din.push_back((Data >> 2) & 1);
    }
    EXPECT_EQ(Din, Pattern) << "channel " << Channel;
  }
}

TEST_F(ReadMAX186Test, SampleBitsAreTheDoutLevelsMostSignificantFirst) {
  struct TCase {
    std::vector<bool> Dout;
    uint16_t Sample;
  };
  const std::vector<TCase> Cases = {
      {std::vector<bool>(12, true), 4095},
      {std::vector<bool>(12, false), 0},
      {{true}, 2048},
      {{false, false, false, false, false, false, false, false, false, false, false, true}, 1},
      {{true, false, true, false, true, false, true, false, true, false, true, false}, 0xAAA},
  };
  for (const TCase& Case : Cases) {
    Install<TRecordingPort>(Answer(0x00, Case.Dout));
    EXPECT_EQ(Read(1), Case.Sample);
  }
}

TEST_F(ReadMAX186Test, ControlLinesKeepTheStateFoundAndTheClockIsLeftSet) {
  // Other software may have set any control bit, the clock bit included.
  for (const uint8_t Found : {uint8_t{0xC4}, uint8_t{0x0D}, uint8_t{0xFF}}) {
    auto& Port = Install<TRecordingPort>(Answer(Found));
    Read(2);
    EXPECT_EQ(Port.Events, Exchange(0x378, 0x9E, Found, 0xFF));
    const TPortEvent& LastData = Port.Events[Port.Events.size() - 2];
    const TPortEvent& LastControl = Port.Events.back();
    EXPECT_EQ(LastData, W(0x378, 0xFF));
    EXPECT_EQ(LastControl, W(0x37A, Found | 0x01));
  }
}

TEST_F(ReadMAX186Test, AccessesFollowTheBaseAddress) {
  auto& Port = Install<TRecordingPort>(Answer(0x00));
  Read(1);
  EXPECT_EQ(Port.Events, Exchange(0x378, 0xCE, 0x00, 0xFF));

  Port.Events.clear();
  max186::SetBaseAddress(0x278);
  EXPECT_TRUE(Port.Events.empty()) << "SetBaseAddress alone touches no port";
  Read(1);
  EXPECT_EQ(Port.Events, Exchange(0x278, 0xCE, 0x00, 0xFF));

  Port.Events.clear();
  max186::SetBaseAddress(0x378);
  Read(1);
  EXPECT_EQ(Port.Events, Exchange(0x378, 0xCE, 0x00, 0xFF));
}

TEST_F(ReadMAX186Test, BaseAddressIsReadAfreshForEveryAccess) {
  // A change in the middle of an exchange (never made by the programs) applies from the next
  // access.
  auto& Port = Install<TRecordingPort>([](uint16_t Address) -> uint8_t {
    if (Address == 0x37A) max186::SetBaseAddress(0x278);
    return 0x00;
  });
  Read(1);
  std::vector<TPortEvent> Expected = Exchange(0x278, 0xCE, 0x00, 0x00);
  Expected[0] = W(0x378, 0xFF);
  Expected[1] = R(0x37A, 0x00);
  EXPECT_EQ(Port.Events, Expected);
}

TEST_F(ReadMAX186Test, ConversionWaitPausesWithTheClockLowBeforeTheFirstResultEdge) {
  auto& Port = Install<TRecordingPort>(Answer(0x00));
  Station.SetConversionWait(25);
  Read(1);
  std::vector<TPortEvent> Expected = Exchange(0x378, 0xCE, 0x00, 0xFF);
  // After the data write that follows the command byte, before the clock rises again.
  const size_t AfterCommand = 4 + 8 * 3 + 1;
  ASSERT_EQ(Expected[AfterCommand - 1], W(0x378, 0xF0));
  Expected.insert(Expected.begin() + AfterCommand, TPortEvent{TPortEvent::Pause, 0, 0, 25});
  EXPECT_EQ(Port.Events, Expected);
}

}  // namespace
