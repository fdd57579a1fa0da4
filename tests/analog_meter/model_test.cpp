// The meter's state, clamping, range changes and zone events.
#include <QMetaClassInfo>
#include <QMetaProperty>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <random>

#include "tests/analog_meter/MeterTesting.h"

namespace {

using namespace meter_testing;
using Log = std::vector<std::string>;

using ModelTest = MeterTest;

// A fresh meter's defaults are read back. The three floats are compared as raw bit patterns, so
// only the exact stored values pass.
TEST_F(ModelTest, ANewMeterStartsWithItsInitialState) {
  TAnalogMeter Meter;
  EXPECT_EQ(Meter.width(), 121);
  EXPECT_EQ(Meter.height(), 117);
  EXPECT_EQ(Meter.Caption(), "mV");
  EXPECT_EQ(Meter.Min(), 0);
  EXPECT_EQ(Meter.Max(), 100);
  EXPECT_EQ(Meter.Value(), 0);
  EXPECT_EQ(Meter.AngularRange(), 270);
  EXPECT_EQ(Meter.TickCount(), 11);
  EXPECT_EQ(Meter.LowZone(), 10);
  EXPECT_EQ(Meter.HighZone(), 90);
  EXPECT_EQ(std::bit_cast<uint32_t>(Meter.LowThreshold()), 0x41200000u);
  EXPECT_EQ(std::bit_cast<uint32_t>(Meter.HighThreshold()), 0x42B40000u);
  EXPECT_EQ(std::bit_cast<uint32_t>(Private(Meter).StartAngle()), 0x42340000u);
  EXPECT_EQ(Private(Meter).TextHeight(), 8);
  EXPECT_TRUE(Meter.ShowValue());
  EXPECT_TRUE(Meter.ShowTicks());
  EXPECT_TRUE(Meter.ShowFrame());
  EXPECT_TRUE(Meter.EnableZoneEvents());
  EXPECT_EQ(Meter.HighZoneColor(), gdi::clRed);
  EXPECT_EQ(Meter.LowZoneColor(), gdi::clYellow);
  EXPECT_EQ(Meter.OKZoneColor(), gdi::cl3DLight);
  EXPECT_EQ(Meter.TickColor(), gdi::clBlack);
  // The layout waits for the first paint message, the image for its size.
  EXPECT_EQ(Private(Meter).CenterX(), 0);
  EXPECT_EQ(Private(Meter).CenterY(), 0);
  EXPECT_EQ(Private(Meter).Margin(), 0);
  EXPECT_EQ(Private(Meter).OuterRadii(), gdi::Point(0, 0));
  EXPECT_EQ(Private(Meter).InnerRadii(), gdi::Point(0, 0));
  EXPECT_EQ(Private(Meter).DialBitmap().Width(), 0);
  EXPECT_EQ(Private(Meter).DialBitmap().Height(), 0);
}

// The loop starts at propertyOffset, so only properties declared on TAnalogMeter are listed, and
// they come in declaration order.
TEST_F(ModelTest, PropertiesArePublishedInOrderWithTheirDeclaredDefaults) {
  const QMetaObject& Meta = TAnalogMeter::staticMetaObject;
  QStringList Names;
  for (int I = Meta.propertyOffset(); I < Meta.propertyCount(); ++I) Names << Meta.property(I).name();
  EXPECT_EQ(Names, QStringList({"Caption", "Min", "Max", "Value", "AngularRange", "TickCount",
                                "LowZone", "HighZone", "ShowValue", "HighZoneColor",
                                "LowZoneColor", "OKZoneColor", "TickColor", "ShowTicks",
                                "ShowFrame", "EnableZoneEvents"}));

  // A new meter equals every declared default except TickCount (11 against 7).
  TAnalogMeter Meter;
  // Each class-info entry named default:<property> holds that property's declared default as text.
  for (int I = Meta.classInfoOffset(); I < Meta.classInfoCount(); ++I) {
    const QString Key = Meta.classInfo(I).name();
    if (!Key.startsWith("default:")) continue;
    const QString Name = Key.mid(8);
    QVariant Default(QString(Meta.classInfo(I).value()));
    const QVariant Actual = Meter.property(Name.toLatin1());
    ASSERT_TRUE(Actual.isValid()) << Name.toStdString();
    // The text is converted to the live value's type so that the comparison is typed. A default
    // that cannot be converted stops the test.
    ASSERT_TRUE(Default.convert(Actual.metaType())) << Name.toStdString();
    // The values are equal for every property except TickCount, where the comparison must fail.
    EXPECT_EQ(Default == Actual, Name != "TickCount") << Name.toStdString();
  }
  EXPECT_STREQ(Meta.classInfo(Meta.indexOfClassInfo("default:TickCount")).value(), "7");
}

TEST_F(ModelTest, AFormSetsPropertiesThroughTheirSetters) {
  TAnalogMeter Meter;
  // setProperty goes through the setter, so the surrounding spaces are trimmed. Caption() holds
  // the degree sign as the byte 0xB0, and the property reads it back as U+00B0.
  EXPECT_TRUE(Meter.setProperty("Caption", QString::fromUtf16(u" 345\u00B0 ")));
  EXPECT_EQ(Meter.Caption(), "345\xB0");
  EXPECT_EQ(Meter.property("Caption").toString(), QString::fromUtf16(u"345\u00B0"));
  EXPECT_TRUE(Meter.setProperty("Max", 3450));
  EXPECT_TRUE(Meter.setProperty("AngularRange", 345));
  EXPECT_TRUE(Meter.setProperty("LowZone", 0));
  EXPECT_TRUE(Meter.setProperty("HighZone", 100));
  EXPECT_TRUE(Meter.setProperty("ShowFrame", false));
  EXPECT_EQ(Meter.Max(), 3450);
  EXPECT_EQ(Meter.AngularRange(), 345);
  EXPECT_EQ(Meter.LowThreshold(), 0.0f);
  EXPECT_EQ(Meter.HighThreshold(), 3450.0f);
  EXPECT_FALSE(Meter.ShowFrame());

  // A form's font settings reach the dial image's font, without measuring or redrawing.
  Recorder Events(Meter);
  Meter.setProperty("Font.Name", QString("MS Sans Serif"));
  Meter.setProperty("Font.Height", -13);
  EXPECT_EQ(Private(Meter).DialBitmap().Canvas().Font().Height(), -13);
  EXPECT_EQ(Private(Meter).TextHeight(), 8);
  EXPECT_EQ(Events.Log, Log{});
}

// Set applies one change to a fresh meter. Get folds what it reads into an int64, so a bool, or
// two zones packed as Low * 1000 + High, fit the same Expected column.
struct ClampCase {
  const char* What;
  std::function<void(TAnalogMeter&)> Set;
  std::function<int64_t(const TAnalogMeter&)> Get;
  int64_t Expected;
};

TEST_F(ModelTest, SettersClampSilently) {
  const auto ValueOf = [](const TAnalogMeter& M) -> int64_t { return M.Value(); };
  const auto RangeOf = [](const TAnalogMeter& M) -> int64_t { return M.AngularRange(); };
  const auto TicksOf = [](const TAnalogMeter& M) -> int64_t { return M.TickCount(); };
  // Out-of-range input is clamped without error. Value is kept within Min..Max, AngularRange
  // within 10..360 and TickCount within 0..Max - Min. A zone above 100 acts as 100, and the low
  // zone drags HighZone up with it.
  const ClampCase Cases[] = {
      {"Value below Min", [](auto& M) { M.SetValue(-5); }, ValueOf, 0},
      {"Value above Max", [](auto& M) { M.SetValue(150); }, ValueOf, 100},
      {"Min above Max", [](auto& M) { M.SetMin(200); }, [](auto& M) -> int64_t { return M.Min(); },
       100},
      {"Max below Min", [](auto& M) { M.SetMax(-5); }, [](auto& M) -> int64_t { return M.Max(); },
       0},
      {"AngularRange 5", [](auto& M) { M.SetAngularRange(5); }, RangeOf, 10},
      {"AngularRange 400", [](auto& M) { M.SetAngularRange(400); }, RangeOf, 360},
      {"start angle of 330 degrees", [](auto& M) { M.SetAngularRange(330); },
       [](auto& M) -> int64_t { return Private(M).StartAngle() == 15.0f; }, 1},
      {"TickCount 500 on 0..100", [](auto& M) { M.SetTickCount(500); }, TicksOf, 100},
      {"TickCount negative", [](auto& M) { M.SetTickCount(-3); }, TicksOf, 0},
      {"TickCount on an empty range",
       [](auto& M) {
         // Max 0 equals Min, so the allowed tick count is 0 and 5 is cut to it.
         M.SetMax(0);
         M.SetTickCount(5);
       },
       TicksOf, 0},
      {"TickCount kept when the range shrinks",
       [](auto& M) {
         M.SetTickCount(80);
         // The count is clamped only when it is set, so shrinking the span to 10 leaves it at 80.
         M.SetMax(10);
       },
       TicksOf, 80},
      {"LowZone 150 acts as 100", [](auto& M) { M.SetLowZone(150); },
       [](auto& M) -> int64_t { return M.LowZone() * 1000 + M.HighZone(); }, 100100},
      {"HighZone 200 acts as 100", [](auto& M) { M.SetHighZone(200); },
       [](auto& M) -> int64_t { return M.HighZone(); }, 100},
      {"zones of an empty range read 0",
       [](auto& M) {
         M.SetMax(50);
         // With Min equal to Max no percentage can be formed, so both zones read 0.
         M.SetMin(50);
       },
       [](auto& M) -> int64_t { return M.LowZone() * 1000 + M.HighZone(); }, 0},
  };
  for (const ClampCase& Case : Cases) {
    TAnalogMeter Meter;
    Case.Set(Meter);
    EXPECT_EQ(Case.Get(Meter), Case.Expected) << Case.What;
  }
}

// Each call below passes the current value, or one that clamps or trims to it, and none of them
// may redraw or signal.
TEST_F(ModelTest, ASetThatChangesNothingHasNoEffect) {
  TAnalogMeter Meter;
  Meter.SetValue(100);
  Recorder Events(Meter);
  Meter.SetValue(100);
  Meter.SetValue(250);  // clamped to the value it has
  Meter.SetMax(100);
  Meter.SetMin(-0);
  Meter.SetAngularRange(270);
  Meter.SetTickCount(11);
  Meter.SetLowZone(10);
  Meter.SetHighZone(90);
  Meter.SetShowValue(true);
  Meter.SetHighZoneColor(gdi::clRed);
  Meter.SetTickColor(gdi::clBlack);
  Meter.SetShowTicks(true);
  Meter.SetShowFrame(true);
  Meter.SetCaption("\t mV \r\n");
  EXPECT_EQ(Events.Log, Log{});
}

// Each change moves one visual property away from what the shared meter holds. A fresh recorder
// per change shows exactly one redraw and no onChange.
TEST_F(ModelTest, EachChangeRedrawsOnce) {
  TAnalogMeter Meter;
  const std::function<void(TAnalogMeter&)> Changes[] = {
      [](auto& M) { M.SetAngularRange(300); },  [](auto& M) { M.SetTickCount(5); },
      [](auto& M) { M.SetShowValue(false); },   [](auto& M) { M.SetHighZoneColor(gdi::clBlue); },
      [](auto& M) { M.SetLowZoneColor(1); },    [](auto& M) { M.SetOKZoneColor(2); },
      [](auto& M) { M.SetTickColor(3); },       [](auto& M) { M.SetShowTicks(false); },
      [](auto& M) { M.SetShowFrame(false); },   [](auto& M) { M.SetCaption("V"); },
  };
  for (const auto& Change : Changes) {
    Recorder Events(Meter);
    Change(Meter);
    EXPECT_EQ(Events.Log, Log{"redraw"});
  }
}

TEST_F(ModelTest, CaptionIsStoredTrimmed) {
  TAnalogMeter Meter;
  Meter.SetCaption("  345\xB0\t ");
  EXPECT_EQ(Meter.Caption(), "345\xB0");  // the degree sign is above the trimmed codes
  Recorder Events(Meter);
  // Control code 1 is trimmed like a space, so this caption equals the stored one and nothing is
  // logged.
  Meter.SetCaption("\x01 345\xB0");
  EXPECT_EQ(Events.Log, Log{});
  Meter.SetCaption("   ");
  EXPECT_EQ(Meter.Caption(), "");
  EXPECT_EQ(Events.Log, Log{"redraw"});
}

// From is set before the recorder exists, so only the move to To is logged. Connected is the
// bitmask of handlers the recorder connects.
struct ValueCase {
  int32_t From;
  int32_t To;
  unsigned Connected;
  Log Expected;
};

// Thresholds 10.0 and 90.0 on 0..100.
TEST_F(ModelTest, ValueChangesRaiseTheirCrossings) {
  constexpr unsigned NoRiseAboveHigh = Recorder::All & ~Recorder::OnRiseAboveHigh;
  constexpr unsigned NoFallBelowLow = Recorder::All & ~Recorder::OnFallBelowLow;
  // Reaching a threshold counts as crossing it upward (9 -> 10), and leaving it downward counts as
  // crossing it downward (10 -> 9). Moving within a zone (10 -> 11) raises no zone event. The
  // order is onChange, then redraw, then the zone event.
  const ValueCase Cases[] = {
      {9, 10, Recorder::All, {"onChange", "redraw", "onRiseAboveLow"}},
      {10, 9, Recorder::All, {"onChange", "redraw", "onFallBelowLow"}},
      {89, 90, Recorder::All, {"onChange", "redraw", "onRiseAboveHigh"}},
      {90, 89, Recorder::All, {"onChange", "redraw", "onFallBelowHigh"}},
      {50, 60, Recorder::All, {"onChange", "redraw"}},
      {10, 11, Recorder::All, {"onChange", "redraw"}},
      // Across both thresholds only the outer event is raised, the inner one when the outer has
      // no handler.
      {5, 95, Recorder::All, {"onChange", "redraw", "onRiseAboveHigh"}},
      {5, 95, NoRiseAboveHigh, {"onChange", "redraw", "onRiseAboveLow"}},
      {95, 5, Recorder::All, {"onChange", "redraw", "onFallBelowLow"}},
      {95, 5, NoFallBelowLow, {"onChange", "redraw", "onFallBelowHigh"}},
      // Without onChange the redraw still comes first.
      {9, 10, Recorder::OnRiseAboveLow, {"redraw", "onRiseAboveLow"}},
      {50, 50, Recorder::All, {}},
  };
  for (const ValueCase& Case : Cases) {
    TAnalogMeter Meter;
    Meter.SetValue(Case.From);
    Recorder Events(Meter, Case.Connected);
    Meter.SetValue(Case.To);
    EXPECT_EQ(Events.Log, Case.Expected) << Case.From << " -> " << Case.To;
  }
}

// With zone events off, neither the value crossing both thresholds nor the low threshold passing
// over the value raises a zone event. Only onChange and the redraws remain.
TEST_F(ModelTest, ZoneEventsCanBeSwitchedOff) {
  TAnalogMeter Meter;
  Meter.SetValue(50);
  Meter.SetEnableZoneEvents(false);
  Recorder Events(Meter);
  Meter.SetValue(95);
  Meter.SetLowZone(60);
  EXPECT_EQ(Events.Log, Log({"onChange", "redraw", "redraw"}));
}

// The first paint gives the surface a picture. onChange still sees the old picture, while the zone
// event sees the new one already on screen.
TEST_F(ModelTest, TheChangedPictureIsOnScreenWhenZoneEventsRun) {
  TAnalogMeter Meter;
  PaintMessage(Meter);
  Meter.SetValue(5);
  const std::vector<gdi::TDibPixel> Before = Surface(Meter).Bits();
  std::vector<gdi::TDibPixel> AtChange, AtZoneEvent;
  QObject::connect(&Meter, &TAnalogMeter::onChange,
                   [&](QObject*) { AtChange = Surface(Meter).Bits(); });
  QObject::connect(&Meter, &TAnalogMeter::onRiseAboveLow,
                   [&](QObject*) { AtZoneEvent = Surface(Meter).Bits(); });
  Meter.SetValue(50);
  EXPECT_EQ(AtChange, Before);
  EXPECT_NE(AtZoneEvent, Before);
  EXPECT_EQ(AtZoneEvent, Surface(Meter).Bits());
}

// The handler sets the value again while the first SetValue is still running. The nested call's
// events follow the outer call's, and the nested value is the one kept.
TEST_F(ModelTest, AHandlerMaySetTheMeterAgain) {
  TAnalogMeter Meter;
  Recorder Events(Meter);
  QObject::connect(&Meter, &TAnalogMeter::onRiseAboveHigh, [&](QObject*) { Meter.SetValue(50); });
  Meter.SetValue(95);
  EXPECT_EQ(Events.Log, Log({"onChange", "redraw", "onRiseAboveHigh", "onChange", "redraw",
                             "onFallBelowHigh"}));
  EXPECT_EQ(Meter.Value(), 50);
}

// The value stays at 50 while thresholds move over it, so each crossing raises its zone event
// after the redraw, with no onChange.
TEST_F(ModelTest, MovingAThresholdOverTheValueCountsAsACrossing) {
  TAnalogMeter Meter;
  Meter.SetValue(50);
  Recorder Events(Meter);
  Meter.SetLowZone(60);
  EXPECT_EQ(Events.Log, Log({"redraw", "onFallBelowLow"}));
  Events.Log.clear();
  Meter.SetLowZone(10);
  EXPECT_EQ(Events.Log, Log({"redraw", "onRiseAboveLow"}));
  Events.Log.clear();
  Meter.SetHighZone(40);
  EXPECT_EQ(Events.Log, Log({"redraw", "onRiseAboveHigh"}));
  Events.Log.clear();
  Meter.SetHighZone(90);
  EXPECT_EQ(Events.Log, Log({"redraw", "onFallBelowHigh"}));
  Events.Log.clear();
  Meter.SetHighZone(95);  // not over the value
  EXPECT_EQ(Events.Log, Log({"redraw"}));
}

// Low zone 95 is above the high threshold 90. The high threshold is pushed to 95 first, which
// drops value 92 below it, and only then does the low threshold move.
TEST_F(ModelTest, AZonePushesTheOtherOneFirst) {
  TAnalogMeter Meter;
  Meter.SetValue(92);
  Recorder Events(Meter);
  Meter.SetLowZone(95);
  EXPECT_EQ(Events.Log, Log({"redraw", "onFallBelowHigh", "redraw", "onFallBelowLow"}));
  EXPECT_EQ(Meter.LowThreshold(), 95.0f);
  EXPECT_EQ(Meter.HighThreshold(), 95.0f);

  TAnalogMeter Other;
  Other.SetValue(7);
  Recorder OtherEvents(Other);
  // Mirror case: high zone 5 is below the low threshold 10, so the low threshold is pulled down
  // first.
  Other.SetHighZone(5);
  EXPECT_EQ(OtherEvents.Log, Log({"redraw", "onRiseAboveLow", "redraw", "onRiseAboveHigh"}));
  EXPECT_EQ(Other.LowThreshold(), 5.0f);
  EXPECT_EQ(Other.HighThreshold(), 5.0f);
}

// The zone and range setters' steps on the thresholds alone, written out plainly: Ended is false
// when the zone setters would call each other for ever.
struct TZoneSteps {
  int32_t Min = 0, Max = 100;
  float Low = 10.0f, High = 90.0f;
  // Cleared once the nesting depth passes 4. After that, every setter call returns at once.
  bool Ended = true;
  // Number of setter calls currently nested. Each setter that gets past Deeper lowers it again on
  // return.
  int Depth = 0;

  // Takes the percent of the span, rounds it to nearest with rint, then narrows it through int64
  // to a byte, keeping the low 8 bits. Example: 90.0 on 0..5 is 1800 %, which reads 8.
  uint8_t Reading(float Threshold) const {
    if (Min == Max) return 0;
    const long double Percent =
        (static_cast<long double>(Threshold) - Min) * 100 / (static_cast<long double>(Max) - Min);
    return static_cast<uint8_t>(static_cast<int64_t>(std::rint(Percent)));
  }
  // Span and product are computed in 64 bits and narrowed to int32, which wraps them like 32-bit
  // products. Min + product / 100 is then rounded to float. Example: on 0..4095, 10 % gives 40950
  // * 0.01 = 409.5.
  float Threshold(uint8_t Percent) const {
    const auto Span = static_cast<int32_t>(int64_t{Max} - Min);
    const auto Product = static_cast<int32_t>(int64_t{Span} * Percent);
    return static_cast<float>(Min + static_cast<long double>(Product) * 0.01L);
  }
  // A percentage equal to the current reading changes nothing. Otherwise, a low zone above the
  // high one pushes the high zone up to it before the low threshold moves.
  void SetLowZone(uint8_t P) {
    P = std::min<uint8_t>(P, 100);
    if (P == Reading(Low) || !Deeper()) return;
    if (P > Reading(High)) SetHighZone(P);
    Low = Threshold(P);
    --Depth;
  }
  // Mirror of SetLowZone: a high zone below the low one pulls the low zone down first.
  void SetHighZone(uint8_t P) {
    P = std::min<uint8_t>(P, 100);
    if (P == Reading(High) || !Deeper()) return;
    if (P < Reading(Low)) SetLowZone(P);
    High = Threshold(P);
    --Depth;
  }
  // Both readings are taken under the old range, then reapplied under the new one, low first and
  // high second. This keeps the percentages.
  void SetRange(int32_t NewMin, int32_t NewMax) {
    const uint8_t L = Reading(Low), H = Reading(High);
    Min = NewMin;
    Max = NewMax;
    SetLowZone(L);
    SetHighZone(H);
  }
  bool Deeper() {
    if (++Depth > 4) Ended = false;  // two calls in would already repeat the first
    return Ended;
  }
};

// Readings kept to their low 8 bits can make each zone setter push the other one back for ever
// (a new meter given Max 5 reads LowZone 200 and HighZone 8). Wherever the steps end the meter
// follows them; where they would not, both zones end at their percentages of the range.
TEST_F(ModelTest, ZoneSettersThatWouldCallEachOtherForEverStop) {
  // Where the steps end, the meter must match them exactly. Where they loop, the meter must settle
  // on 10 % and 90 % of the new range.
  for (int32_t Max = 1; Max <= 1000; ++Max) {
    TAnalogMeter Meter;
    Meter.SetMax(Max);
    TZoneSteps Steps;
    Steps.SetRange(0, Max);
    if (Steps.Ended) {
      EXPECT_EQ(Meter.LowThreshold(), Steps.Low) << "Max " << Max;
      EXPECT_EQ(Meter.HighThreshold(), Steps.High) << "Max " << Max;
    } else {
      EXPECT_EQ(Meter.LowThreshold(), Steps.Threshold(10)) << "Max " << Max;
      EXPECT_EQ(Meter.HighThreshold(), Steps.Threshold(90)) << "Max " << Max;
    }
  }
  // These ranges make the steps loop, so the loop branch above is really taken.
  for (const int32_t Max : {5, 7, 34, 35}) {
    TZoneSteps Steps;
    Steps.SetRange(0, Max);
    EXPECT_FALSE(Steps.Ended) << "Max " << Max;
  }

  // Random ranges and zones: the meter always returns, and matches the steps wherever they end.
  std::mt19937 Random(20240611);
  // Random walks of up to 8 steps, repeatable because the seed is fixed. Kind 0 changes Max, kind
  // 1 the low zone and kind 2 the high zone.
  for (int Run = 0; Run < 300; ++Run) {
    TAnalogMeter Meter;
    TZoneSteps Steps;
    for (int Step = 0; Step < 8; ++Step) {
      const uint32_t Kind = Random() % 3;
      if (Kind == 0) {
        const auto Max = static_cast<int32_t>(Random() % 2000);
        Meter.SetMax(Max);
        // The steps re-range only when Max really changes and stays at or above Min, because the
        // meter's setter does nothing for an unchanged value.
        if (Max != Steps.Max && Max >= Steps.Min) Steps.SetRange(Steps.Min, Max);
      } else {
        const auto Percent = static_cast<uint8_t>(Random() % 256);
        if (Kind == 1) {
          Meter.SetLowZone(Percent);
          Steps.SetLowZone(Percent);
        } else {
          Meter.SetHighZone(Percent);
          Steps.SetHighZone(Percent);
        }
      }
      // Once the steps would loop they no longer predict the meter, so the run ends there.
      if (!Steps.Ended) break;
      ASSERT_EQ(Meter.LowThreshold(), Steps.Low) << "run " << Run << ", step " << Step;
      ASSERT_EQ(Meter.HighThreshold(), Steps.High) << "run " << Run << ", step " << Step;
    }
  }
}

TEST_F(ModelTest, ARangeChangeKeepsTheZonePercentages) {
  TAnalogMeter Meter;
  Recorder Events(Meter);
  std::vector<std::pair<float, float>> Thresholds;
  // Sampling both thresholds at each redraw shows the intermediate states of the range change.
  Events.OnRedraw = [&] { Thresholds.emplace_back(Meter.LowThreshold(), Meter.HighThreshold()); };
  // On the new range 10 % is 409.5 and 90 % is 3685.5. The first redraw comes from the pushed high
  // threshold, while the low one is still 10.0.
  Meter.SetMax(4095);
  // Under the new range the old high threshold reads 2 %: the low zone's setter lifts it first.
  EXPECT_EQ(Thresholds, (std::vector<std::pair<float, float>>{
                            {10.0f, 409.5f}, {409.5f, 409.5f}, {409.5f, 3685.5f}}));
  EXPECT_EQ(Meter.LowZone(), 10);
  EXPECT_EQ(Meter.HighZone(), 90);

  // Readings beyond a byte keep their low 8 bits: 90.0 on 0..10 reads 900 %, that is 132.
  TAnalogMeter Narrow;
  Recorder NarrowEvents(Narrow);
  std::vector<int> Readings;
  NarrowEvents.OnRedraw = [&] { Readings.push_back(Narrow.HighZone()); };
  // The low zone, reading 100 %, moves first, to 1.0, while the high one still reads 132. Then the
  // high zone becomes 90 % of 10.
  Narrow.SetMax(10);
  EXPECT_EQ(Readings, (std::vector<int>{132, 90}));
  EXPECT_EQ(Narrow.LowThreshold(), 1.0f);
  EXPECT_EQ(Narrow.HighThreshold(), 9.0f);
}

// Beyond about 21 million the products wrap as 32-bit machine products do, without undefined
// behaviour (the sanitizer build checks the paint too).
TEST_F(ModelTest, WideRangesWrapTheir32BitProducts) {
  TAnalogMeter Meter;
  Meter.SetMax(100000000);
  Meter.SetLowZone(50);  // 5'000'000'000 wraps to 705'032'704
  EXPECT_EQ(Meter.LowThreshold(), 7050327.0f);
  Meter.SetMax(1000000000);  // ticks at 1e9 x index wrap from the fourth on
  PaintMessage(Meter);
  EXPECT_EQ(Meter.TickCount(), 11);
}

TEST_F(ModelTest, ARangeChangeMovesTheValueInsideFirst) {
  TAnalogMeter Meter;
  Meter.SetValue(5);
  Recorder Events(Meter);
  Meter.SetMin(20);
  EXPECT_EQ(Meter.Value(), 20);
  // Value 5 -> 20 crosses the low threshold still at 10; then the low zone moves to 28, over it.
  EXPECT_EQ(Events.Log, Log({"onChange", "redraw", "onRiseAboveLow", "redraw", "onFallBelowLow",
                             "redraw"}));
  // On 20..100, zones of 10 % and 90 % give 20 + 8 = 28 and 20 + 72 = 92.
  EXPECT_EQ(Meter.LowThreshold(), 28.0f);
  EXPECT_EQ(Meter.HighThreshold(), 92.0f);

  TAnalogMeter Other;
  Other.SetValue(95);
  Recorder OtherEvents(Other);
  // Value 95 is first cut to 50, which drops it below high 90. Then low becomes 5 and high becomes
  // 45, now under the value, which raises onRiseAboveHigh.
  Other.SetMax(50);
  EXPECT_EQ(Other.Value(), 50);
  EXPECT_EQ(OtherEvents.Log, Log({"onChange", "redraw", "onFallBelowHigh", "redraw", "redraw",
                                  "onRiseAboveHigh"}));
  EXPECT_EQ(Other.LowThreshold(), 5.0f);
  EXPECT_EQ(Other.HighThreshold(), 45.0f);
}

// Zones at 0 read 0 under any range, so the zone setters return early. With the value inside the
// range, SetMax itself redraws nothing.
TEST_F(ModelTest, ARangeChangeWithBothZonesAtZeroRedrawsNothing) {
  TAnalogMeter Meter;
  Meter.SetLowZone(0);
  Meter.SetHighZone(0);
  Meter.SetValue(50);
  Recorder Events(Meter);
  Meter.SetMax(200);
  EXPECT_EQ(Events.Log, Log{});
  EXPECT_EQ(Meter.Max(), 200);
}

TEST_F(ModelTest, FontIsTheDialImagesFont) {
  TAnalogMeter Meter;
  // Font is the dial image canvas's own font object, not a copy.
  EXPECT_EQ(&Private(Meter).Font(), &Private(Meter).DialBitmap().Canvas().Font());

  // Writing a sub-property changes the drawing font only.
  Recorder Events(Meter);
  Private(Meter).Font().SetHeight(-13);
  EXPECT_EQ(Private(Meter).TextHeight(), 8);
  EXPECT_EQ(Events.Log, Log{});

  // Setting the font copies it and measures "S" in it.
  gdi::TFont Font;
  Font.SetName("MS Sans Serif");
  Font.SetHeight(-11);
  Font.SetColor(gdi::clNavy);
  Private(Meter).SetFont(Font);
  EXPECT_EQ(Private(Meter).Font().Height(), -11);
  EXPECT_EQ(Private(Meter).Font().Color(), gdi::clNavy);
  EXPECT_EQ(Private(Meter).TextHeight(), 13);  // the 13-pixel cell of the 11-pixel characters
  EXPECT_EQ(Events.Log, Log{"redraw"});

  // Setting it to itself does nothing; with no text to draw nothing is redrawn.
  Private(Meter).SetFont(Private(Meter).Font());
  Meter.SetShowValue(false);
  Meter.SetCaption("");
  // Drops the redraws from the two setters above, so only the next SetFont is checked.
  Events.Log.clear();
  Font.SetHeight(-13);
  Private(Meter).SetFont(Font);
  EXPECT_EQ(Events.Log, Log{});
  // The new height is still measured, even though nothing is redrawn while no value or caption is
  // shown.
  EXPECT_EQ(Private(Meter).TextHeight(), 16);
}

}  // namespace
