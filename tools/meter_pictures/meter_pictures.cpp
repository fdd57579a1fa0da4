// meter_pictures: draws the dials a person should look at — the demonstration's dial, a new meter at
// values 0, 50 and 95, and a full-circle dial — and saves each enlarged as a PNG.
//
//   meter_pictures [folder] [scale]        defaults: the current folder, 6
#include <QApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/analog_meter/AnalogMeter.h"
#include "controls/analog_meter/AnalogMeter_p.h"
#include "platform/gdi/Color.h"

namespace {

using AnalogMeter::TAnalogMeter;

// Paints the meter as the window system would and saves what it put on screen.
bool Save(TAnalogMeter& Meter, const std::string& Folder, int Scale, const std::string& Name) {
  Meter.show();
  QCoreApplication::processEvents();
  Meter.repaint();
  const gdi::TBitmap& Picture = Surface(Meter);
  const QImage Image(reinterpret_cast<const uchar*>(Picture.Bits().data()), Picture.Width(),
                     Picture.Height(), Picture.Width() * 4, QImage::Format_RGB32);
  const std::string Path = Folder + "/" + Name + ".png";
  const bool Saved = Image.scaled(Image.size() * Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .save(QString::fromStdString(Path));
  std::printf("%s %s\n", Saved ? "wrote" : "could not write", Path.c_str());
  return Saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  const std::string Folder = argc > 1 ? argv[1] : ".";
  const int Scale = argc > 2 ? std::atoi(argv[2]) : 6;
  if (Scale < 1 || Scale > 40) {
    std::fprintf(stderr, "meter_pictures: the scale must be 1 to 40\n");
    return 2;
  }
  bool Saved = true;
  {
    TAnalogMeter Demo;  // as the demonstration window shows it for KRW 40-345
    Demo.resize(130, Demo.height());
    Demo.resize(Demo.width(), 130);
    Demo.SetAngularRange(345);
    Demo.SetMax(3450);
    Demo.SetLowZone(0);
    Demo.SetHighZone(100);
    Demo.SetValue(1724);
    Demo.SetCaption("345\xB0");
    Demo.SetShowValue(false);
    Demo.SetShowFrame(false);
    Saved &= Save(Demo, Folder, Scale, "meter_demonstration");
  }
  for (const int32_t Value : {0, 50, 95}) {
    TAnalogMeter Meter;
    Meter.SetValue(Value);
    Saved &= Save(Meter, Folder, Scale, "meter_new_" + std::to_string(Value));
  }
  TAnalogMeter Full;
  Full.SetAngularRange(360);
  Full.SetValue(30);
  Saved &= Save(Full, Folder, Scale, "meter_full_circle");
  return Saved ? 0 : 1;
}
