#include "reading/simple_display.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "sensor/max186.h"

namespace simple_display {

namespace {

// The form's outer size with the classic frame, caption and menu bar, and its place on the screen.
constexpr int32_t FormLeft = 312;
constexpr int32_t FormTop = 223;
constexpr int32_t FormWidth = 150;
constexpr int32_t FormHeight = 126;

constexpr int TimerInterval = 100;  // ms between measurements

}  // namespace

TForm1::TForm1(QWidget* Parent) : QMainWindow(Parent) {
  setupUi(this);
  N1->setSeparator(true);
  vcl::SetFormSize(*this, FormWidth, FormHeight);
  move(FormLeft, FormTop);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(TimerInterval);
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
  // Both fit 32 bits: at most 3600 x 4095 and 4095 x 10.
  const int32_t Numerator = int32_t{FTravel} * S2;
  const int32_t Denominator = int32_t{S1} * 10;
  const long double Angle = static_cast<long double>(Numerator) / Denominator;
  ValueLabel->SetCaption(vcl::Format("%5.1f", Angle) + '\xB0');
}

void TForm1::Quitter1Click(QObject* /*Sender*/) { close(); }

void TForm1::NKRW90Click(QObject* /*Sender*/) { SelectModel(900, "90\xB0"); }
void TForm1::NKRW180Click(QObject* /*Sender*/) { SelectModel(1800, "180\xB0"); }
void TForm1::NKRW270Click(QObject* /*Sender*/) { SelectModel(2700, "270\xB0"); }
void TForm1::NKRW345Click(QObject* /*Sender*/) { SelectModel(3450, "345\xB0"); }
void TForm1::NKRW360Click(QObject* /*Sender*/) { SelectModel(3600, "360\xB0"); }

// The travel first, then its text; no port is read and no menu changes.
void TForm1::SelectModel(uint16_t Travel, const char* TravelText) {
  FTravel = Travel;
  AngleLabel->SetCaption(TravelText);
}

void TForm1::Port378Click(QObject* /*Sender*/) {
  max186::SetBaseAddress(0x378);
  Port378->setChecked(true);
  Port278->setChecked(false);
}

void TForm1::Port278Click(QObject* /*Sender*/) {
  max186::SetBaseAddress(0x278);
  Port278->setChecked(true);
  Port378->setChecked(false);
}

}  // namespace simple_display
