// The LCD label's state: new control, stored defaults, property checks and their messages, repaint
// requests, cell geometry, the two size computations and the caption.
#include <gtest/gtest.h>


#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPaintEvent>
#include <QRegion>
#include <QVariant>
#include <functional>
#include <string>

#include "tests/lcd/lcd_testing.h"

namespace {

using namespace LCD_Lab;
using lcd_testing::TCountingLabel;

TEST(LcdModel, NewControlHasItsStartValuesAndIs138By32) {
  TLCDLabel Label;
  EXPECT_EQ(Label.Caption(), "");
  EXPECT_EQ(Label.DotMatrix(), mat5x7);
  EXPECT_EQ(Label.PixelSize(), pix2x2);
  EXPECT_EQ(Label.PixelSpacing(), 1);
  EXPECT_EQ(Label.PixelShape(), Square);
  EXPECT_EQ(Label.CharSpacing(), 2);
  EXPECT_EQ(Label.LineSpacing(), 2);
  EXPECT_EQ(Label.BorderSpace(), 5);
  EXPECT_EQ(Label.TextLines(), 1);
  EXPECT_EQ(Label.NoOfChars(), 8);
  EXPECT_EQ(Label.BackGround(), 0xC0C0C0u);
  EXPECT_EQ(Label.BorderStyle(), Lowered);
  EXPECT_EQ(Label.BorderColor(), 0x000000u);
  EXPECT_EQ(Label.PixelOn(), 0x000000u);
  EXPECT_EQ(Label.PixelOff(), 0xAAAAAAu);
  EXPECT_EQ(Label.width(), 138);
  EXPECT_EQ(Label.height(), 32);
  // The constructor recorded its size: a paint keeps it instead of fitting the counts to it.
  Label.Paint();
  EXPECT_EQ(Label.width(), 138);
  EXPECT_EQ(Label.height(), 32);
  EXPECT_EQ(Label.NoOfChars(), 8);
  EXPECT_EQ(Surface(Label).Width(), 138);
  EXPECT_EQ(Surface(Label).Height(), 32);
}

// Published properties in declaration order, as a form stores them, with their declared defaults.
TEST(LcdModel, PublishedPropertiesAndDeclaredDefaults) {
  const QMetaObject& Meta = TLCDLabel::staticMetaObject;
  const std::vector<std::string> Order = {
      "Caption",     "DotMatrix",  "PixelSize",  "PixelSpacing", "PixelShape",
      "CharSpacing", "LineSpacing", "BorderSpace", "TextLines",   "NoOfChars",
      "BackGround",  "BorderStyle", "BorderColor", "PixelOn",     "PixelOff"};
  ASSERT_EQ(Meta.propertyCount() - Meta.propertyOffset(), static_cast<int>(Order.size()));
  for (size_t I = 0; I < Order.size(); ++I)
    EXPECT_EQ(Meta.property(Meta.propertyOffset() + static_cast<int>(I)).name(), Order[I]);

  // Every declared default is the value a new control holds (PixelOff included), so a stored form
  // that omits a property at its default loads it back unchanged.
  TLCDLabel Label;
  const std::vector<std::pair<std::string, std::string>> Expected = {
      {"DotMatrix", "mat5x7"},        {"PixelSize", "pix2x2"}, {"PixelShape", "Square"},
      {"BackGround", "12632256"},     {"BorderStyle", "Lowered"}, {"BorderColor", "0"},
      {"PixelOn", "0"},               {"PixelOff", "11184810"}};
  int Defaults = 0;
  for (int I = Meta.classInfoOffset(); I < Meta.classInfoCount(); ++I) {
    const std::string Name = Meta.classInfo(I).name();
    if (Name.rfind("default:", 0) == 0) ++Defaults;
  }
  EXPECT_EQ(Defaults, static_cast<int>(Expected.size()));
  for (const auto& [Name, Text] : Expected) {
    SCOPED_TRACE(Name);
    const int Info = Meta.indexOfClassInfo(("default:" + Name).c_str());
    ASSERT_GE(Info, 0);
    EXPECT_EQ(Meta.classInfo(Info).value(), Text);
    const QMetaProperty Property = Meta.property(Meta.indexOfProperty(Name.c_str()));
    QVariant Default(QString::fromStdString(Text));
    // A colour property is a variant that holds the colour number.
    const bool Colour = Property.metaType() == QMetaType::fromType<QVariant>();
    ASSERT_TRUE(Default.convert(Colour ? QMetaType::fromType<uint>() : Property.metaType()));
    EXPECT_EQ(Default, Property.read(&Label));
  }
}

// A form resource restores the properties through setProperty, enumerations by name, colours as
// numbers and the caption as Unicode text.
TEST(LcdModel, FormLoadingWritesThroughTheSetters) {
  TLCDLabel Label;
  EXPECT_TRUE(Label.setProperty("DotMatrix", QString("mat9x12")));
  EXPECT_TRUE(Label.setProperty("PixelShape", QString("Round")));
  EXPECT_TRUE(Label.setProperty("PixelSpacing", 0));
  EXPECT_TRUE(Label.setProperty("NoOfChars", 5));
  EXPECT_TRUE(Label.setProperty("PixelOn", 65535));
  EXPECT_TRUE(Label.setProperty("Caption", QString::fromUtf8("12.5\u00B0")));
  EXPECT_EQ(Label.DotMatrix(), mat9x12);
  EXPECT_EQ(Label.PixelShape(), Round);
  EXPECT_EQ(Label.PixelSpacing(), 0);
  EXPECT_EQ(Label.NoOfChars(), 5);
  EXPECT_EQ(Label.PixelOn(), gdi::clYellow);
  EXPECT_EQ(Label.Caption(), "12.5\xB0");
  EXPECT_EQ(Label.property("Caption").toString(), QString::fromUtf8("12.5\u00B0"));
}

// Qt writes any number into an enumerated property; one outside the enumeration is not stored.
TEST(LcdModel, FormNumbersOutsideAnEnumerationAreNotStored) {
  auto Display = lcd_testing::DemoDisplay<TCountingLabel>();
  Display->show();
  lcd_testing::ProcessEvents();
  Display->Paints = 0;
  for (const char* Name : {"DotMatrix", "PixelSize", "PixelShape", "BorderStyle"}) {
    const QVariant Before = Display->property(Name);
    Display->setProperty(Name, 17);
    EXPECT_EQ(Display->property(Name), Before) << Name;
  }
  lcd_testing::ProcessEvents();
  EXPECT_EQ(Display->Paints, 0);
  Display->setProperty("DotMatrix", 5);
  EXPECT_EQ(Display->DotMatrix(), Hitachi2);
  lcd_testing::ProcessEvents();
  EXPECT_EQ(Display->height(), 41);
}

TEST(LcdModel, CellSizePerMatrix) {
  struct TCase {
    TDotMatrix DotMatrix;
    TPixelSize PixelSize;
    int32_t PixelSpacing;
    int32_t Width, Height;
  };
  const TCase Cases[] = {
      {mat5x7, pix2x2, 1, 14, 20},     {mat5x8, pix2x2, 1, 14, 23},
      {mat7x9, pix2x2, 1, 20, 26},     {mat9x12, pix2x2, 1, 26, 35},
      {Hitachi, pix2x2, 1, 14, 20},    {Hitachi2, pix2x2, 1, 14, 29},
      {mat5x7, pix12x12, 0, 60, 84},   {mat5x8, pix12x12, 0, 60, 96},
      {mat7x9, pix12x12, 0, 84, 108},  {mat9x12, pix12x12, 0, 108, 144},
      {Hitachi, pix12x12, 0, 60, 84},  {Hitachi2, pix12x12, 0, 60, 120},
      {mat5x7, pix5x5, 3, 5 * 5 + 4 * 3, 7 * 5 + 6 * 3},
  };
  for (const TCase& Case : Cases) {
    const TCellSize Cell = CellSize(Case.DotMatrix, Case.PixelSize, Case.PixelSpacing);
    EXPECT_EQ(Cell.DotSize, static_cast<int>(Case.PixelSize) + 2);
    EXPECT_EQ(Cell.CharWidth, Case.Width) << int(Case.DotMatrix) << " " << int(Case.PixelSize);
    EXPECT_EQ(Cell.CharHeight, Case.Height) << int(Case.DotMatrix) << " " << int(Case.PixelSize);
  }
}

TEST(LcdModel, PixelShadeHalvesRedGreenAndBlueAndKeepsTheHighByte) {
  EXPECT_EQ(PixelShade(gdi::clYellow), 0x007F7Fu);
  EXPECT_EQ(PixelShade(gdi::clBlack), 0x000000u);
  EXPECT_EQ(PixelShade(gdi::clBtnFace), 0x80000007u);  // the system colour is not resolved
  EXPECT_EQ(PixelShade(0x01030507), 0x01010203u);      // odd bytes drop their remainder
  EXPECT_EQ(PixelShade(0xFFFFFFFF), 0xFF7F7F7Fu);
}

// A shown label whose pending paints have been delivered; Paints counts from here.
std::unique_ptr<TCountingLabel> ShownDisplay() {
  auto Display = lcd_testing::DemoDisplay<TCountingLabel>();
  Display->show();
  lcd_testing::ProcessEvents();
  Display->Paints = 0;
  return Display;
}

// The properties with a lower limit, and the message that refuses a value below it.
struct TCheckedProperty {
  const char* Name;
  int32_t (TLCDLabel::*Read)() const;
  void (TLCDLabel::*Write)(int32_t);
  int32_t Minimum;
  std::string Message;
};
const TCheckedProperty CheckedProperties[] = {
    {"PixelSpacing", &TLCDLabel::PixelSpacing, &TLCDLabel::SetPixelSpacing, 0,
     "Pixel spacing can't be less than zero!"},
    {"CharSpacing", &TLCDLabel::CharSpacing, &TLCDLabel::SetCharSpacing, 0,
     "Character spacing can't be less than zero!"},
    {"LineSpacing", &TLCDLabel::LineSpacing, &TLCDLabel::SetLineSpacing, 0,
     "Line spacing can't be less than zero!"},
    {"BorderSpace", &TLCDLabel::BorderSpace, &TLCDLabel::SetBorderSpace, 0,
     "Border spacing can't be less than zero!"},
    {"TextLines", &TLCDLabel::TextLines, &TLCDLabel::SetTextLines, 1,
     "Display needs at least on line!"},
    {"NoOfChars", &TLCDLabel::NoOfChars, &TLCDLabel::SetNoOfChars, 1,
     "Display needs at least one character!"},
};

TEST(LcdModel, RefusedWritesShowTheirMessageKeepTheValueAndRequestNoRepaint) {
  for (const TCheckedProperty& Property : CheckedProperties) {
    for (const int32_t Value : {Property.Minimum - 1, Property.Minimum - 4, INT32_MIN}) {
      SCOPED_TRACE(std::string(Property.Name) + " := " + std::to_string(Value));
      auto Display = ShownDisplay();
      const int32_t Old = (Display.get()->*Property.Read)();
      lcd_testing::TMessageRecorder Messages;
      (Display.get()->*Property.Write)(Value);
      ASSERT_EQ(Messages.Calls.size(), 1u);
      EXPECT_EQ(Messages.Calls[0].Msg, Property.Message);
      EXPECT_EQ(Messages.Calls[0].Type, vcl::mtError);
      EXPECT_EQ(Messages.Calls[0].Buttons, vcl::Buttons({vcl::mbOK}));
      EXPECT_EQ(Messages.Calls[0].HelpCtx, 0);
      EXPECT_EQ((Display.get()->*Property.Read)(), Old);
      lcd_testing::ProcessEvents();
      EXPECT_EQ(Display->Paints, 0);
      EXPECT_EQ(Display->width(), 90);
    }
  }
}

TEST(LcdModel, AcceptedWritesRequestARepaintAndEqualWritesDoNothing) {
  // The lowest accepted value (or the next one where the display already holds it).
  for (const TCheckedProperty& Property : CheckedProperties) {
    SCOPED_TRACE(Property.Name);
    auto Display = ShownDisplay();
    lcd_testing::TMessageRecorder Messages;
    const int32_t Value = (Display.get()->*Property.Read)() == Property.Minimum
                              ? Property.Minimum + 1
                              : Property.Minimum;
    (Display.get()->*Property.Write)(Value);
    EXPECT_TRUE(Messages.Calls.empty());
    EXPECT_EQ((Display.get()->*Property.Read)(), Value);
    EXPECT_EQ(Display->Paints, 0) << "a property write only requests the repaint";
    lcd_testing::ProcessEvents();
    EXPECT_GE(Display->Paints, 1);
  }

  // Writing the value a property already holds: no repaint, no message.
  auto Display = ShownDisplay();
  lcd_testing::TMessageRecorder Messages;
  for (const TCheckedProperty& Property : CheckedProperties)
    (Display.get()->*Property.Write)((Display.get()->*Property.Read)());
  Display->SetDotMatrix(Display->DotMatrix());
  Display->SetPixelSize(Display->PixelSize());
  Display->SetPixelShape(Display->PixelShape());
  Display->SetBackGround(Display->BackGround());
  Display->SetBorderStyle(Display->BorderStyle());
  Display->SetBorderColor(Display->BorderColor());
  Display->SetPixelOn(gdi::clYellow);
  Display->SetPixelOff(Display->PixelOff());
  lcd_testing::ProcessEvents();
  EXPECT_EQ(Display->Paints, 0);
  EXPECT_TRUE(Messages.Calls.empty());
}

TEST(LcdModel, UncheckedPropertiesStoreAnyValueAndRequestARepaint) {
  const std::vector<std::pair<std::string, std::function<void(TLCDLabel&)>>> Writes = {
      {"DotMatrix", [](TLCDLabel& L) { L.SetDotMatrix(Hitachi2); }},
      {"PixelSize", [](TLCDLabel& L) { L.SetPixelSize(pix12x12); }},
      {"PixelShape", [](TLCDLabel& L) { L.SetPixelShape(Shaped); }},
      {"BackGround", [](TLCDLabel& L) { L.SetBackGround(gdi::clBtnFace); }},
      {"BorderStyle", [](TLCDLabel& L) { L.SetBorderStyle(None); }},
      {"BorderColor", [](TLCDLabel& L) { L.SetBorderColor(gdi::clRed); }},
      {"PixelOn", [](TLCDLabel& L) { L.SetPixelOn(gdi::clLime); }},
      {"PixelOff", [](TLCDLabel& L) { L.SetPixelOff(gdi::clGray); }},
  };
  for (const auto& [Name, Write] : Writes) {
    SCOPED_TRACE(Name);
    auto Display = ShownDisplay();
    const QVariant Before = Display->property(Name.c_str());
    lcd_testing::TMessageRecorder Messages;
    Write(*Display);
    EXPECT_NE(Display->property(Name.c_str()), Before);
    EXPECT_TRUE(Messages.Calls.empty());
    EXPECT_EQ(Display->Paints, 0);
    lcd_testing::ProcessEvents();
    EXPECT_GE(Display->Paints, 1);
  }
}

// ---- Size rules ----

TEST(LcdModel, DemonstrationSettingsGiveA90By32Display) {
  auto Display = lcd_testing::DemoDisplay();
  EXPECT_EQ(Display->width(), 90);
  EXPECT_EQ(Display->height(), 32);
}

TEST(LcdModel, ThePaintFitsTheCountsToANewSizeOrTheSizeToTheCounts) {
  struct TCase {
    const char* What;
    std::function<void(TLCDLabel&)> Change;
    int32_t Width, Height, Chars, Lines;
  };
  const TCase Cases[] = {
      {"nothing changed", [](TLCDLabel&) {}, 90, 32, 5, 1},
      {"width 88", [](TLCDLabel& L) { L.resize(88, L.height()); }, 90, 32, 5, 1},
      {"width 103", [](TLCDLabel& L) { L.resize(103, L.height()); }, 90, 32, 5, 1},
      {"width 104", [](TLCDLabel& L) { L.resize(104, L.height()); }, 106, 32, 6, 1},
      {"width 87", [](TLCDLabel& L) { L.resize(87, L.height()); }, 74, 32, 4, 1},
      {"width 72", [](TLCDLabel& L) { L.resize(72, L.height()); }, 74, 32, 4, 1},
      {"width 71", [](TLCDLabel& L) { L.resize(71, L.height()); }, 58, 32, 3, 1},
      {"width 39", [](TLCDLabel& L) { L.resize(39, L.height()); }, 26, 32, 1, 1},
      {"width 0", [](TLCDLabel& L) { L.resize(0, L.height()); }, 26, 32, 1, 1},
      {"20 x 10", [](TLCDLabel& L) { L.setGeometry(0, 0, 20, 10); }, 26, 32, 1, 1},
      {"height 51", [](TLCDLabel& L) { L.resize(L.width(), 51); }, 90, 32, 5, 1},
      {"height 52", [](TLCDLabel& L) { L.resize(L.width(), 52); }, 90, 54, 5, 2},
      {"height 73", [](TLCDLabel& L) { L.resize(L.width(), 73); }, 90, 54, 5, 2},
      {"height 74", [](TLCDLabel& L) { L.resize(L.width(), 74); }, 90, 76, 5, 3},
      {"120 x 60", [](TLCDLabel& L) { L.setGeometry(0, 0, 120, 60); }, 122, 54, 7, 2},
      {"NoOfChars 6", [](TLCDLabel& L) { L.SetNoOfChars(6); }, 106, 32, 6, 1},
      {"NoOfChars 6, then width 60: the size wins",
       [](TLCDLabel& L) {
         L.SetNoOfChars(6);
         L.resize(60, L.height());
       },
       58, 32, 3, 1},
      {"TextLines 3", [](TLCDLabel& L) { L.SetTextLines(3); }, 90, 76, 5, 3},
      {"mat9x12", [](TLCDLabel& L) { L.SetDotMatrix(mat9x12); }, 150, 47, 5, 1},
      {"Hitachi2", [](TLCDLabel& L) { L.SetDotMatrix(Hitachi2); }, 90, 41, 5, 1},
      {"pix3x3, spacing 0",
       [](TLCDLabel& L) {
         L.SetPixelSize(pix3x3);
         L.SetPixelSpacing(0);
       },
       5 * 15 + 4 * 2 + 12, 21 + 12, 5, 1},
      {"BorderSpace 0, CharSpacing 0", [](TLCDLabel& L) {
         L.SetBorderSpace(0);
         L.SetCharSpacing(0);
       }, 5 * 14 + 2, 22, 5, 1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    auto Display = lcd_testing::DemoDisplay();
    lcd_testing::TMessageRecorder Messages;
    Case.Change(*Display);
    Display->Paint();
    EXPECT_EQ(Display->width(), Case.Width);
    EXPECT_EQ(Display->height(), Case.Height);
    EXPECT_EQ(Display->NoOfChars(), Case.Chars);
    EXPECT_EQ(Display->TextLines(), Case.Lines);
    EXPECT_EQ(Surface(*Display).Width(), Case.Width);
    EXPECT_EQ(Surface(*Display).Height(), Case.Height);
    EXPECT_TRUE(Messages.Calls.empty()) << "counts from the size are written without a check";
    // The next paint keeps the settled size.
    Display->Paint();
    EXPECT_EQ(Display->width(), Case.Width);
    EXPECT_EQ(Display->height(), Case.Height);
    EXPECT_EQ(Display->NoOfChars(), Case.Chars);
  }
}

TEST(LcdModel, SizeArithmeticStaysDefinedForHugeSettings) {
  // 32-bit results wrap as 32-bit integers do; nothing divides by zero.
  EXPECT_EQ(DisplayLength(5, 14, 2, 5), 90);
  EXPECT_EQ(CellsInLength(88, 14, 2, 5), 5);
  EXPECT_EQ(CellsInLength(INT32_MAX, 14, INT32_MAX, INT32_MAX), 1);
  EXPECT_EQ(CellsInLength(INT32_MAX, 10, 0, 0), INT32_MAX / 10);
  EXPECT_EQ(DisplayLength(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX),
            static_cast<int32_t>(2 * int64_t{INT32_MAX} + int64_t{INT32_MAX - 1} * INT32_MAX +
                                 int64_t{INT32_MAX} * INT32_MAX + 2));
  const TCellSize Cell = CellSize(mat9x12, pix12x12, INT32_MAX);
  EXPECT_EQ(Cell.CharWidth, static_cast<int32_t>(9 * 12 + 8 * int64_t{INT32_MAX}));
}

// ---- Caption ----

// The picture a display that paints everything afresh shows for Text.
std::vector<gdi::TDibPixel> FreshPicture(const std::string& Text) {
  auto Fresh = lcd_testing::DemoDisplay();
  Fresh->SetCaption(Text);
  Fresh->Paint();
  return LCD_Lab::Surface(*Fresh).Bits();
}

// A write of a different caption redraws at once, within the write, what a whole paint would show;
// an equal one does nothing. With nothing else changed only the cells whose character changed
// are redrawn, without a paint of the whole display.
TEST(LcdModel, CaptionWriteRedrawsAtOnceAndOnlyWhenTheTextChanges) {
  auto Display = lcd_testing::DemoDisplay<TCountingLabel>();
  Display->Paints = 0;
  for (const char* Text : {"  0.0", "  0.1", "abc", "ABC", "", "-12.5", "1000.5"}) {
    SCOPED_TRACE(Text);
    Display->SetCaption(Text);
    EXPECT_EQ(Display->Caption(), Text);
    EXPECT_EQ(LCD_Lab::Surface(*Display).Bits(), FreshPicture(Text));
    const std::vector<gdi::TDibPixel> Shown = LCD_Lab::Surface(*Display).Bits();
    Display->SetCaption(Text);  // comparison is case-sensitive and byte by byte
    EXPECT_EQ(LCD_Lab::Surface(*Display).Bits(), Shown);
  }
  EXPECT_EQ(Display->Paints, 0);
  // After another property's change the write paints the whole display.
  Display->SetPixelOff(0x808080);
  Display->SetCaption("7");
  EXPECT_EQ(Display->Paints, 1);
}

TEST(LcdModel, ACaptionLongerThan255CharactersIsCut) {
  auto Display = lcd_testing::DemoDisplay();
  Display->SetTextLines(52);  // 260 cells: the last five stay blank
  std::string Long;
  for (int I = 0; I < 300; ++I) Long += static_cast<char>('0' + I % 10);
  Display->SetCaption(Long);
  EXPECT_EQ(Display->Caption(), Long.substr(0, 255));
  Display->SetCaption(Long);  // never equal to the stored 255 characters; shows the same
  EXPECT_EQ(Display->Caption(), Long.substr(0, 255));
  // Exactly 255 characters are kept whole.
  Display->SetCaption(Long.substr(1, 255));
  EXPECT_EQ(Display->Caption(), Long.substr(1, 255));
  auto Fresh = lcd_testing::DemoDisplay();
  Fresh->SetTextLines(52);
  Fresh->SetCaption(Long.substr(1, 255));
  Fresh->Paint();
  EXPECT_EQ(LCD_Lab::Surface(*Display).Bits(), LCD_Lab::Surface(*Fresh).Bits());
}

// A shown display asks Qt to repaint the cells whose character changed and nothing else, and the
// screen then shows what a whole paint would.
TEST(LcdModel, ACaptionWriteRepaintsOnlyTheChangedCells) {
  QWidget Window;
  auto Display = lcd_testing::DemoDisplay<TCountingLabel>();
  Display->setParent(&Window);
  Display->SetCaption(" 12.5");
  Window.show();
  lcd_testing::ProcessEvents();
  struct TRepaints : QObject {
    QRegion Region;
    bool eventFilter(QObject*, QEvent* Event) override {
      if (Event->type() == QEvent::Paint) Region += static_cast<QPaintEvent*>(Event)->region();
      return false;
    }
  } Repaints;
  Display->installEventFilter(&Repaints);
  Display->Paints = 0;
  Display->SetCaption(" 13.7");  // the third and fifth cells
  lcd_testing::ProcessEvents();
  EXPECT_EQ(Repaints.Region, QRegion(38, 6, 14, 20) + QRegion(70, 6, 14, 20));
  EXPECT_EQ(Display->Paints, 0);
  const QImage Screen = Display->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const std::vector<gdi::TDibPixel> Expected = FreshPicture(" 13.7");
  for (int Y = 0; Y < Screen.height(); ++Y)
    for (int X = 0; X < Screen.width(); ++X)
      ASSERT_EQ(Screen.pixel(X, Y) & 0xFFFFFFu, Expected[Y * Screen.width() + X]) << X << "," << Y;
}

// The steps of a run of cells that lie strictly inside a window, for pitches either way and far
// beyond 32 bits: the label visits only those cells.
TEST(StepsBetween, FindsTheStepsInsideWhicheverWayThePitchRuns) {
  struct TCase {
    int64_t Start, Pitch, Count, Low, High, First, Last;
  };
  for (const TCase& C : {
           TCase{6, 10, 100, -4, 50, 0, 4},           // 6 .. 46
           TCase{6, 10, 3, -4, 50, 0, 2},             // cut by the count
           TCase{100, -10, 100, -4, 50, 6, 10},       // 40 .. 0, downwards
           TCase{6, 0, 5, -4, 50, 0, 4},              // all on one place inside
           TCase{60, 0, 5, -4, 50, 0, -1},            // all on one place outside
           TCase{-3000000000, 1000000000, 10, -4, 50, 3, 3},
           TCase{6, 4294967296, 1 << 30, -4, 50, 0, 0},
       }) {
    const LCD_Lab::TStepRange R = LCD_Lab::StepsBetween(C.Start, C.Pitch, C.Count, C.Low, C.High);
    EXPECT_EQ(R.First, C.First) << C.Start << " + k * " << C.Pitch;
    EXPECT_EQ(R.Last, C.Last) << C.Start << " + k * " << C.Pitch;
  }
}

}  // namespace
