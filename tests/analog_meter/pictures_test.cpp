// Saves the dials a person should look at, enlarged 6 times, as PNG files:
//   analog_meter_tests --gtest_also_run_disabled_tests --gtest_filter='Pictures.*'
// writes them to $METER_PICTURES (default: the current folder).
#include <QImage>
#include <cstdlib>

#include "tests/analog_meter/MeterTesting.h"

namespace {

using namespace meter_testing;

// Calls PaintMessage first so the surface holds a freshly composed dial, then copies it pixel by
// pixel into an RGB32 image, ORing in 0xFF000000 to make each pixel fully opaque.
void Save(TAnalogMeter& Meter, const std::string& Name) {
  PaintMessage(Meter);
  const gdi::TBitmap& Picture = Meter.Surface();
  QImage Image(Picture.Width(), Picture.Height(), QImage::Format_RGB32);
  for (int32_t Y = 0; Y < Picture.Height(); ++Y)
    for (int32_t X = 0; X < Picture.Width(); ++X)
      Image.setPixel(X, Y, 0xFF000000u | Picture.ScanLine(Y)[X]);
  const char* Folder = std::getenv("METER_PICTURES");
  // An unset METER_PICTURES falls back to "." and the file is named after Name, such as
  // ./meter_new_50.png.
  const std::string Path = std::string(Folder ? Folder : ".") + "/" + Name + ".png";
  // FastTransformation repeats pixels instead of smoothing them, so each surface pixel becomes a
  // sharp 6 by 6 block.
  const QImage Large = Image.scaled(Image.size() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // A failed ASSERT in this void helper ends only Save; the test goes on, and the message names
  // the path that could not be written.
  ASSERT_TRUE(Large.save(QString::fromStdString(Path))) << Path;
}

TEST(Pictures, DISABLED_SaveDemonstrationDialAndNewMeter) {
  // Fixes the system colours before any meter is built or painted.
  gdi::SetSystemColors(gdi::DefaultSystemColors());
  {
    TAnalogMeter Demo;
    Demo.SetWidth(130);
    Demo.SetHeight(130);
    Demo.SetAngularRange(345);
    Demo.SetMax(3450);
    Demo.SetLowZone(0);
    Demo.SetHighZone(100);
    Demo.SetValue(1724);
    Demo.SetCaption("345\xB0");
    Demo.SetShowValue(false);
    Demo.SetShowFrame(false);
    Save(Demo, "meter_demonstration");
  }
  // Each fresh meter gets only a value, and its file name carries that value.
  for (const int32_t Value : {0, 50, 95}) {
    TAnalogMeter Meter;
    Meter.SetValue(Value);
    Save(Meter, "meter_new_" + std::to_string(Value));
  }
  TAnalogMeter Full;
  Full.SetAngularRange(360);
  Full.SetValue(30);
  Save(Full, "meter_full_circle");
}

}  // namespace
