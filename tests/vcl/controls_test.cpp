// The control base, the paint box and the label: surfaces, paint requests, font properties from
// forms, and the label's sizes.
#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <climits>
#include <cmath>
#include <string>

#include "platform/gdi/Graphics.h"
#include "platform/vcl/Controls.h"
#include "tests/Requirements.h"

namespace vcl {
namespace {


// Counts what a paint request and a direct Paint() do. Paint() composes a checkerboard of red and
// blue pixels off-screen (so that scaling can be seen) and copies it to the canvas in one block.
class TCountingControl : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  int Paints = 0;
  int PaintMessages = 0;
  int Shows = 0;

  void Paint() override {
    ++Paints;
    gdi::TBitmap Picture;
    Picture.SetSize(Width(), Height());
    for (int32_t Y = 0; Y < Height(); ++Y)
      for (int32_t X = 0; X < Width(); ++X)
        Picture.ScanLine(Y)[X] = gdi::RGBToDib((X + Y) % 2 ? gdi::clBlue : gdi::clRed);
    gdi::BitBlt(Canvas(), 0, 0, Width(), Height(), Picture.Canvas(), 0, 0, gdi::SRCCOPY);
  }

 protected:
  void HandlePaintMessage() override {
    ++PaintMessages;
    TGraphicControl::HandlePaintMessage();
  }
  void paintEvent(QPaintEvent* Event) override {
    ++Shows;
    TGraphicControl::paintEvent(Event);
  }
};

void ProcessEvents() {
  for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
}

// A size below 0 is stored as 0, as a window system does; every 32-bit size and position is taken
// without overflow, and a control larger than a bitmap holds keeps its size and draws nothing.
TEST(GraphicControl, SizesBelowZeroAreZeroAndAnySizeIsTaken) {
  for (const bool Shown : {false, true}) {
    TGraphicControl Control;
    if (Shown) Control.show();
    Control.SetHeight(-5);
    EXPECT_EQ(Control.Height(), 0);
    Control.SetWidth(INT_MIN);
    EXPECT_EQ(Control.Width(), 0);
    Control.SetBounds(INT_MIN, INT_MAX, INT_MAX, INT_MIN);
    EXPECT_EQ(Control.Height(), 0);
    Control.SetLeft(INT_MAX);
    Control.SetTop(INT_MIN);
    Control.SetHeight(INT_MAX);
    EXPECT_GT(Control.Width(), gdi::MaxBitmapSide);
    EXPECT_EQ(Control.Canvas().Bitmap().Width(), 0);  // too large to draw: nothing allocated
    Control.SetWidth(20);
    Control.SetHeight(10);
    EXPECT_EQ(Control.Canvas().Bitmap().Width(), 20);
  }
}

TEST(GraphicControl, DirectPaintUpdatesTheSurfaceOfAHiddenControl) {
  TCountingControl Control;
  Control.SetBounds(0, 0, 6, 4);
  ASSERT_FALSE(Control.isVisible());
  Control.Paint();
  const gdi::TBitmap& Surface = Control.Surface();
  ASSERT_EQ(Surface.Width(), 6);
  ASSERT_EQ(Surface.Height(), 4);
  EXPECT_EQ(Surface.Canvas().Pixels(0, 0), gdi::clRed);
  EXPECT_EQ(Surface.Canvas().Pixels(1, 0), gdi::clBlue);
  EXPECT_EQ(Surface.Canvas().Pixels(5, 3), gdi::clRed);
  EXPECT_EQ(Control.PaintMessages, 0);
}

TEST(GraphicControl, PaintRequestRunsThePaintHandlingOnce) {
  TCountingControl Control;
  Control.SetBounds(0, 0, 8, 8);
  Control.show();
  ProcessEvents();
  const int Before = Control.PaintMessages;
  EXPECT_GE(Before, 1);  // the first exposure

  Control.Invalidate();
  EXPECT_EQ(Control.PaintMessages, Before);  // requested, not yet run
  ProcessEvents();
  EXPECT_EQ(Control.PaintMessages, Before + 1);
  EXPECT_EQ(Control.Paints, Control.PaintMessages);
}

TEST(GraphicControl, DirectPaintOnAShownControlReachesTheScreenAtOnceWithoutRecursion) {
  TCountingControl Control;
  Control.SetBounds(0, 0, 8, 8);
  Control.show();
  ProcessEvents();
  const int Messages = Control.PaintMessages;
  const int Shows = Control.Shows;

  Control.Paint();
  EXPECT_EQ(Control.Paints, Messages + 1);      // drawn once
  EXPECT_EQ(Control.PaintMessages, Messages);   // the paint handling did not run again
  EXPECT_EQ(Control.Shows, Shows + 1);          // and the surface was shown before Paint returned
  ProcessEvents();
  EXPECT_EQ(Control.PaintMessages, Messages);   // nothing left pending
}

TEST(GraphicControl, PaintRequestPendingDuringADirectPaintStillRuns) {
  TCountingControl Control;
  Control.SetBounds(0, 0, 8, 8);
  Control.show();
  ProcessEvents();
  const int Messages = Control.PaintMessages;
  Control.Invalidate();
  Control.Paint();
  ProcessEvents();
  EXPECT_EQ(Control.PaintMessages, Messages + 1);
}

TEST(GraphicControl, SurfaceIsShownCrisplyOnHighDensityScreens) {
  TCountingControl Control;
  Control.SetBounds(0, 0, 5, 3);
  QImage Screen(10, 6, QImage::Format_RGB32);
  Screen.setDevicePixelRatio(2.0);
  Screen.fill(Qt::white);
  Control.render(&Screen);
  // Every surface pixel becomes a 2 x 2 block of exactly its colour: nothing blended.
  for (int Y = 0; Y < 6; ++Y)
    for (int X = 0; X < 10; ++X) {
      const QRgb Expected = ((X / 2 + Y / 2) % 2) ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
      EXPECT_EQ(Screen.pixel(X, Y), Expected) << X << ", " << Y;
    }
}

// A control of one colour, for seeing where controls meet.
class TSolidControl : public TGraphicControl {
 public:
  TSolidControl(QWidget* Owner, gdi::TColor Colour) : TGraphicControl(Owner), FColour(Colour) {}
  void Paint() override {
    Canvas().Brush().SetColor(FColour);
    Canvas().FillRect(gdi::Rect(0, 0, Width(), Height()));
  }

 private:
  gdi::TColor FColour;
};

// Side by side at odd positions, so that their edges fall between device pixels: each device pixel
// of the row is wholly one control's or the form's, and they meet where Qt rounds their edge to.
TEST(GraphicControl, NeighboursMeetWithoutGapOrOverlapBetweenDevicePixels) {
  QWidget Form;
  Form.resize(9, 5);
  Form.setAutoFillBackground(true);
  QPalette White;
  White.setColor(QPalette::Window, Qt::white);
  Form.setPalette(White);
  (new TSolidControl(&Form, gdi::clRed))->SetBounds(1, 1, 3, 3);
  (new TSolidControl(&Form, gdi::clBlue))->SetBounds(4, 1, 3, 3);
  for (const double Ratio : {1.25, 1.5, 1.75}) {
    SCOPED_TRACE(Ratio);
    QImage Screen(static_cast<int>(9 * Ratio), static_cast<int>(5 * Ratio), QImage::Format_RGB32);
    Screen.setDevicePixelRatio(Ratio);
    Form.render(&Screen);
    const auto Edge = [&](int Logical) {
      return static_cast<int>(std::floor(Logical * Ratio + 0.5));
    };
    const int Y = Edge(2);
    for (int X = 0; X < Screen.width(); ++X) {
      const QRgb Expected = X < Edge(1)   ? qRgb(255, 255, 255)
                            : X < Edge(4) ? qRgb(255, 0, 0)
                            : X < Edge(7) ? qRgb(0, 0, 255)
                                          : qRgb(255, 255, 255);
      EXPECT_EQ(Screen.pixel(X, Y), Expected) << X;
    }
  }
}

// Only the exposed part is computed; it is what a whole paint shows there.
TEST(GraphicControl, APartlyExposedPaintShowsWhatTheWholePaintShowsThere) {
  TCountingControl Control;
  Control.SetBounds(0, 0, 7, 5);
  const auto Render = [&](const QRegion& Exposed) {
    QImage Screen(11, 8, QImage::Format_RGB32);  // 7 x 5 at 1.5, rounded up
    Screen.setDevicePixelRatio(1.5);
    Screen.fill(Qt::white);
    Control.render(&Screen, Exposed.boundingRect().topLeft(), Exposed);  // in place
    return Screen;
  };
  const QImage Whole = Render(QRegion(0, 0, 7, 5));
  const QImage Part = Render(QRegion(1, 1, 4, 2));  // device 1.5 to 7.5 across, 1.5 to 4.5 down
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 11; ++X) {
      if (X >= 2 && X < 7 && Y >= 2 && Y < 4) {
        EXPECT_EQ(Part.pixel(X, Y), Whole.pixel(X, Y)) << X << ", " << Y;
      } else if (X < 1 || X > 8 || Y < 1 || Y > 5) {
        EXPECT_EQ(Part.pixel(X, Y), qRgb(255, 255, 255)) << X << ", " << Y;
      }
    }
}

// A control in a rotated view (a graphics scene) still shows its whole picture, turned.
TEST(GraphicControl, ARotatedPainterStillShowsThePicture) {
  TCountingControl Control;
  Control.SetBounds(0, 0, 5, 3);
  QImage Screen(8, 8, QImage::Format_RGB32);
  Screen.fill(Qt::white);
  QPainter Painter(&Screen);
  Painter.translate(4, 0);
  Painter.rotate(90);
  Control.render(&Painter);
  Painter.end();
  int Red = 0, Blue = 0;
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) {
      Red += Screen.pixel(X, Y) == qRgb(255, 0, 0);
      Blue += Screen.pixel(X, Y) == qRgb(0, 0, 255);
    }
  EXPECT_EQ(Red, 8);  // the checkerboard's 8 red and 7 blue pixels, 3 across and 5 down
  EXPECT_EQ(Blue, 7);
}

TEST(GraphicControl, ColourFollowsTheParentUntilSet) {
  TGraphicControl Control;
  EXPECT_TRUE(Control.ParentColor());
  EXPECT_EQ(Control.Color(), gdi::clBtnFace);
  Control.SetColor(gdi::clYellow);
  EXPECT_FALSE(Control.ParentColor());
  EXPECT_EQ(Control.Color(), gdi::clYellow);
  Control.SetParentColor(true);
  EXPECT_EQ(Control.Color(), gdi::clBtnFace);
}

// A control on any window, not only the programs' forms, draws with the colours Qt paints that
// window with, active or inactive, and is repainted as the activation changes.
TEST(GraphicControl, FaceFollowsTheWindowsActivation) {
  QWidget Window;
  QPalette Palette = Window.palette();
  Palette.setColor(QPalette::Active, QPalette::Window, QColor(0x10, 0x20, 0x30));
  Palette.setColor(QPalette::Inactive, QPalette::Window, QColor(0x40, 0x50, 0x60));
  Window.setPalette(Palette);
  TSolidControl Control(&Window, gdi::clBtnFace);
  Control.SetBounds(0, 0, 4, 4);
  const auto Face = [&] {
    QCoreApplication::processEvents();  // the repaint the activation asked for
    EXPECT_EQ(gdi::ColorToRGB(gdi::clBtnFace, Control.SystemColors()),
              Control.Surface().Canvas().Pixels(1, 1));
    return Control.Surface().Canvas().Pixels(1, 1);
  };
  Window.show();
  QCoreApplication::processEvents();
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(Face(), 0x605040u) << "not active";
  QApplication::setActiveWindow(&Window);
  EXPECT_EQ(Face(), 0x302010u) << "activated";
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(Face(), 0x605040u) << "deactivated";
}

// Nothing a control does changes what another window's controls draw with, nor the colours a
// canvas of no control resolves.
TEST(GraphicControl, ColoursStayWithTheControl) {
  QWidget First, Second;
  QPalette Palette = First.palette();
  Palette.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
  First.setPalette(Palette);
  Palette.setColor(QPalette::Window, QColor(0x40, 0x50, 0x60));
  Second.setPalette(Palette);
  TSolidControl A(&First, gdi::clBtnFace), B(&Second, gdi::clBtnFace);
  A.SetBounds(0, 0, 4, 4);
  B.SetBounds(0, 0, 4, 4);
  First.show();
  Second.show();
  QCoreApplication::processEvents();
  A.repaint();
  EXPECT_EQ(A.Surface().Canvas().Pixels(1, 1), 0x302010u);
  EXPECT_EQ(B.Surface().Canvas().Pixels(1, 1), 0x605040u);
  gdi::TBitmap Plain;
  Plain.SetSize(1, 1);
  Plain.Canvas().Brush().SetColor(gdi::clBtnFace);
  Plain.Canvas().FillRect(gdi::Rect(0, 0, 1, 1));
  EXPECT_EQ(Plain.Canvas().Pixels(0, 0), gdi::DefaultSystemColors()[gdi::clBtnFace & 0xFF]);
}

// --- Properties set by form loading ---------------------------------------------------------------

// A paint box that counts its paints.
class TCountingPaintBox : public TPaintBox {
 public:
  using TPaintBox::TPaintBox;
  int Paints = 0;
  void Paint() override {
    ++Paints;
    TPaintBox::Paint();
  }
};

TEST(FormLoading, FontSubPropertiesOfAPaintBoxChangeOnlyTheFont) {
  TCountingPaintBox Box;
  Box.setProperty("Font.Name", QString("DejaVu Sans"));
  Box.setProperty("Font.Height", -16);
  Box.setProperty("Font.Color", QString("clRed"));
  Box.setProperty("Font.Style", QString("[fsBold,fsItalic]"));
  EXPECT_EQ(Box.Font().Name(), "DejaVu Sans");
  EXPECT_EQ(Box.Font().Height(), -16);
  EXPECT_EQ(Box.Font().Color(), gdi::clRed);
  EXPECT_EQ(Box.Font().Style(), gdi::fsBold | gdi::fsItalic);
  EXPECT_EQ(Box.Paints, 0);
  // Colours as numbers: a system colour's 32 bits, however the form writes them.
  Box.setProperty("Font.Color", static_cast<int>(0x80000008u));
  EXPECT_EQ(Box.Font().Color(), gdi::clWindowText);
  Box.setProperty("Font.Color", QString("$0000FF00"));
  EXPECT_EQ(Box.Font().Color(), gdi::clLime);
  Box.setProperty("Font.Style", 0);
  EXPECT_EQ(Box.Font().Style(), 0);
}

TEST(FormLoading, PaintBoxPaintHandsItsFontAndColourToTheCanvas) {
  TPaintBox Box;
  Box.SetBounds(0, 0, 10, 10);
  Box.Font().SetHeight(-16);
  Box.SetColor(gdi::clAqua);
  int Raised = 0;
  QObject::connect(&Box, &TPaintBox::OnPaint, [&](QObject* Sender) {
    ++Raised;
    EXPECT_EQ(Sender, &Box);
    EXPECT_EQ(Box.Canvas().Font().Height(), -16);
    EXPECT_EQ(Box.Canvas().Brush().Color(), gdi::clAqua);
    EXPECT_EQ(Box.Canvas().Brush().Style(), gdi::bsSolid);
  });
  Box.Paint();
  EXPECT_EQ(Raised, 1);
}

// --- TLabel -------------------------------------------------------------------------------------

#define REQUIRE_STAND_IN() ASSERT_TRUE(test_requirements::StandInFontInstalled())

QRect Bounds(const TLabel& Label) { return Label.geometry(); }

// The labels of the reading window as its form places them.
TEST(Label, SizesOfTheReadingWindowsLabels) {
  REQUIRE_STAND_IN();
  struct Case {
    int32_t Height;
    const char* Caption;
    int32_t Width;
    int32_t LabelHeight;
  };
  const Case Cases[] = {
      {-11, "Course :", 39, 13},
      {-11, "Angle :", 33, 13},
      {-16, "0", 9, 20},
      {-19, "0", 10, 24},
  };
  for (const Case& C : Cases) {
    TLabel Label;
    Label.Font().SetHeight(C.Height);
    Label.SetCaption(C.Caption);
    EXPECT_EQ(Label.Width(), C.Width) << C.Caption;
    EXPECT_EQ(Label.Height(), C.LabelHeight) << C.Caption;
  }
}

TEST(Label, RightJustifiedKeepsItsRightEdgeAsTheTextChanges) {
  REQUIRE_STAND_IN();
  QWidget Form;
  TLabel Label(&Form);
  Label.SetBounds(88, 40, 10, 24);
  Label.setProperty("Alignment", static_cast<int>(taRightJustify));
  Label.setProperty("Font.Height", -19);
  Label.setProperty("Caption", QString("0"));
  EXPECT_EQ(Bounds(Label), QRect(88, 40, 10, 24));
  for (const char* Caption : {"345.0\xB0", "  0.0\xB0", "1234.5\xB0", "0"}) {
    Label.SetCaption(Caption);
    EXPECT_EQ(Label.Left() + Label.Width(), 98) << Caption;
    EXPECT_EQ(Label.Width(), Label.Canvas().TextWidth(Caption)) << Caption;
  }
}

TEST(Label, LeftJustifiedKeepsItsLeftEdgeAndCentredItsCentre) {
  REQUIRE_STAND_IN();
  TLabel Left;
  Left.SetBounds(8, 20, 65, 17);
  Left.SetCaption("Course :");
  EXPECT_EQ(Bounds(Left), QRect(8, 20, 39, 13));

  TLabel Centred;
  Centred.SetAlignment(taCenter);
  Centred.SetBounds(10, 0, 40, 13);
  Centred.SetCaption("0");  // 6 wide: the centre stays at 30
  EXPECT_EQ(Bounds(Centred), QRect(27, 0, 6, 13));
}

TEST(Label, WithoutAutoSizeKeepsItsBoundsAndAlignsTheTextInside) {
  REQUIRE_STAND_IN();
  TLabel Label;
  Label.SetAutoSize(false);
  Label.SetAlignment(taRightJustify);
  Label.SetBounds(0, 0, 30, 15);
  Label.SetCaption("0");
  EXPECT_EQ(Bounds(Label), QRect(0, 0, 30, 15));
  Label.Paint();
  const gdi::TCanvas& Surface = Label.Surface().Canvas();
  const gdi::TColor Ink = gdi::ColorToRGB(gdi::clWindowText, Label.SystemColors());
  const gdi::TColor Face = gdi::ColorToRGB(gdi::clBtnFace, Label.SystemColors());
  int InkLeft = 30;
  int InkCount = 0;
  for (int32_t Y = 0; Y < 15; ++Y)
    for (int32_t X = 0; X < 30; ++X) {
      const gdi::TColor Pixel = Surface.Pixels(X, Y);
      ASSERT_TRUE(Pixel == Ink || Pixel == Face) << X << ", " << Y;
      if (Pixel == Ink) {
        InkLeft = std::min(InkLeft, X);
        ++InkCount;
      }
    }
  EXPECT_GT(InkCount, 0);
  EXPECT_GE(InkLeft, 24);  // the "0" (6 wide) sits at the right end
}

TEST(Label, EmptyCaptionKeepsTheHeightOfALine) {
  REQUIRE_STAND_IN();
  TLabel Label;
  Label.SetCaption("x");
  Label.SetCaption("");
  EXPECT_EQ(Label.Height(), 13);
  EXPECT_GT(Label.Width(), 0);
}

}  // namespace
}  // namespace vcl
