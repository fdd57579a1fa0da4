#include "demo/display.h"

#include <array>
#include <cmath>

#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "sensor/max186.h"

namespace display {

struct TDialModel {
  int32_t AngularRange;  // degrees of scale: the model's travel
  int32_t Max;           // the travel in tenths of a degree
  const char* Caption;   // the travel, Windows-1252 (0xB0 is the degree sign)
  bool Flat;             // scale of 180 degrees or less: a dial two thirds as high as wide
};

namespace {

// The five models of the "&Rotatif" menu, in its order.
constexpr std::array<TDialModel, 5> kDialModels = {{
    {90, 900, "90\xB0", true},      // KRW 40-90
    {180, 1800, "180\xB0", true},   // KRW 40-180
    {270, 2700, "270\xB0", false},  // KRW 40-270
    {345, 3450, "345\xB0", false},  // KRW 40-345
    {360, 3600, "360\xB0", false},  // KRW 40-360
}};

// The form's outer size with the classic frame, caption and menu bar, and its place on the screen.
constexpr int32_t kFormLeft = 312;
constexpr int32_t kFormTop = 223;
constexpr int32_t kFormWidth = 154;
constexpr int32_t kFormHeight = 235;

constexpr int kTimerInterval = 100;  // ms between measurements

constexpr uint16_t kPort378 = 0x378;
constexpr uint16_t kPort278 = 0x278;

// Max x S2 as the measurement's 32-bit signed product: formed wide, then narrowed to 32 bits.
int32_t TravelTimesSample(int32_t Max, uint16_t Sample) {
  return static_cast<int32_t>(static_cast<int64_t>(Max) * Sample);
}

}  // namespace

TForm1::TForm1(QWidget* Parent) : QMainWindow(Parent) {
  setupUi(this);
  N1->setSeparator(true);
  vcl::SetFormSize(*this, kFormWidth, kFormHeight);
  move(kFormLeft, kFormTop);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });

  connect(Quitter1, &QAction::triggered, this, [this] { Quitter1Click(Quitter1); });
  connect(NKRW90, &QAction::triggered, this, [this] { NKRW90Click(NKRW90); });
  connect(NKRW180, &QAction::triggered, this, [this] { NKRW180Click(NKRW180); });
  connect(NKRW270, &QAction::triggered, this, [this] { NKRW270Click(NKRW270); });
  connect(NKRW345, &QAction::triggered, this, [this] { NKRW345Click(NKRW345); });
  connect(NKRW360, &QAction::triggered, this, [this] { NKRW360Click(NKRW360); });
  connect(Port378, &QAction::triggered, this, [this] { Port378Click(Port378); });
  connect(Port278, &QAction::triggered, this, [this] { Port278Click(Port278); });

  // The timer runs from the start; its first tick comes once the event loop runs.
  Timer1->start();
  FormCreate(this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(QObject* Sender) {
  NKRW360->setEnabled(false);
  NKRW345Click(Sender);
}

void TForm1::Timer1Timer(QObject* /*Sender*/) { TavrinTest(); }

void TForm1::TavrinTest() {
  uint16_t S1 = 0;
  uint16_t S2 = 0;
  max186::ReadMAX186(1, S1);
  max186::ReadMAX186(2, S2);
  // Channel 1 carries the full travel: without it there is nothing to measure against.
  if (S1 == 0) return;
  // The single thread cannot change Max between these lines, so one product serves both results.
  const int32_t P = TravelTimesSample(AnalogMeter1->Max(), S2);
  // The needle in tenths of a degree, truncated; the dial holds it within its scale.
  AnalogMeter1->SetValue(static_cast<int32_t>(std::trunc(static_cast<long double>(P) / S1)));
  // The display in degrees, rounded by the format and not limited.
  const long double Q = static_cast<long double>(P) / static_cast<int32_t>(S1 * 10);
  LCDLabel1->SetCaption(vcl::Format("%5.1f", Q));
}

void TForm1::Quitter1Click(QObject* /*Sender*/) { close(); }

void TForm1::NKRW90Click(QObject* /*Sender*/) { SelectModel(kDialModels[0]); }
void TForm1::NKRW180Click(QObject* /*Sender*/) { SelectModel(kDialModels[1]); }
void TForm1::NKRW270Click(QObject* /*Sender*/) { SelectModel(kDialModels[2]); }
void TForm1::NKRW345Click(QObject* /*Sender*/) { SelectModel(kDialModels[3]); }
void TForm1::NKRW360Click(QObject* /*Sender*/) { SelectModel(kDialModels[4]); }

// Range, maximum and caption in this order, then the height from the dial's present width.
void TForm1::SelectModel(const TDialModel& Model) {
  AnalogMeter1->SetAngularRange(Model.AngularRange);
  AnalogMeter1->SetMax(Model.Max);
  AnalogMeter1->SetCaption(Model.Caption);
  const int32_t Width = AnalogMeter1->Width();
  AnalogMeter1->SetHeight(Model.Flat ? FlatDialHeight(Width) : Width);
}

void TForm1::Port378Click(QObject* /*Sender*/) {
  max186::SetBaseAddress(kPort378);
  Port378->setChecked(true);
  Port278->setChecked(false);
}

void TForm1::Port278Click(QObject* /*Sender*/) {
  max186::SetBaseAddress(kPort278);
  Port278->setChecked(true);
  Port378->setChecked(false);
}

}  // namespace display
