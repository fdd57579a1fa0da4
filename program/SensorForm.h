#pragma once
// What both programs' main windows share: the measurement timer, the menus and the handlers whose
// work is the same in both. A window derives from TSensorForm with the class that uic made of its
// form file, and supplies its own measurement (TavrinTest) and its own reaction to a sensor model
// (SelectModel).
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <optional>

#include "controls/strip_chart/StripChart.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "program/ChartFeed.h"
#include "program/SignalTitle.h"
#include "sensor/Record.h"
#include "sensor/PortAccess.h"
#include "sensor/SensorModels.h"
#include "sensor/Station.h"
#include "sensor/max186.h"

namespace program {

// A form's place on the screen and its outer size with the classic frame, caption and menu bar.
struct TFormBounds {
  int32_t Left;
  int32_t Top;
  int32_t Width;
  int32_t Height;
};

// TUi: the form class uic generates, with the components both forms have (MainMenu1, FileItem,
// Port378, Port278, N1, Quitter1, TavrinItem, NKRW90 ... NKRW360).
template <class TUi>
class TSensorForm : public QMainWindow, public TUi {
 public:
  QTimer* Timer1;
  // The entry of the port named on the command line, after "Port $278"; null without one.
  QAction* PortOption = nullptr;

  // The road of the window's readings from the default station (the one Port and BaseAddress
  // front): each cycle's record goes through it to the title and to the outputs the program
  // connects.
  max186::TReadings Readings{max186::DefaultStation()};

  // One measurement: channels 1 and 2, then what the window shows of them.
  virtual void TavrinTest() = 0;

  // Disables "KRW 40-360" and selects KRW 40-345. The derived window calls it once its own
  // members exist, as the last step of its construction.
  void FormCreate(QObject* Sender) {
    this->NKRW360->setEnabled(false);
    NKRW345Click(Sender);
  }
  void Timer1Timer(QObject* /*Sender*/) { TavrinTest(); }

  // Ctrl+C: the reading shown, with its unit and the decimal separator it is shown with, to the
  // clipboard.
  void CopyReading() {
    QGuiApplication::clipboard()->setText(vcl::ToQString(vcl::Trim(ShownReading())));
  }
  // The angle as the window shows it, with its unit (Windows-1252).
  virtual std::string ShownReading() const = 0;
  void Quitter1Click(QObject* /*Sender*/) { close(); }
  void NKRW90Click(QObject* /*Sender*/) { ChooseModel(*this->NKRW90, max186::KRW90); }
  void NKRW180Click(QObject* /*Sender*/) { ChooseModel(*this->NKRW180, max186::KRW180); }
  void NKRW360Click(QObject* /*Sender*/) { ChooseModel(*this->NKRW360, max186::KRW360); }
  void NKRW270Click(QObject* /*Sender*/) { ChooseModel(*this->NKRW270, max186::KRW270); }
  void NKRW345Click(QObject* /*Sender*/) { ChooseModel(*this->NKRW345, max186::KRW345); }

  // Starts on Model (--model) in place of KRW 40-345: its entry is chosen and checked, and from
  // then on "&Rotatif" checks the chosen model as "&Fichier" checks the port.
  void StartOn(const max186::TSensorModel& Model) {
    FCheckModel = true;
    for (const TModelEntry& Entry : ModelEntries()) {
      if (Entry.Model->Travel == Model.Travel) ChooseModel(*Entry.Action, *Entry.Model);
    }
  }
  void Port378Click(QObject* /*Sender*/) { ChoosePort(*this->Port378, 0x378); }
  void Port278Click(QObject* /*Sender*/) { ChoosePort(*this->Port278, 0x278); }

  // Adds the port named on the command line to "&Fichier" as a third entry after "Port $278",
  // captioned like the others ("Port $D010", "Port /dev/parport1"), and chooses it. On a SPI device
  // the parallel ports' entries are greyed out: this run reads no parallel port.
  void AddPort(const max186::TPortChoice& Port) {
    FOptionPort = Port;
    PortOption = new QAction(QString::fromStdString("Port " + Port.Name()), this);
    PortOption->setObjectName("PortOption");
    this->FileItem->insertAction(this->N1, PortOption);
    Wire(PortOption, &TSensorForm::PortOptionClick);
    if (Port.Kind == max186::TPortChoice::SpiDevice) {
      this->Port378->setEnabled(false);
      this->Port278->setEnabled(false);
    }
    PortOptionClick(PortOption);
  }
  // Adds a strip chart of Span seconds under the window's controls, as wide as the client area:
  // the window grows by its height and nothing on it moves. Each cycle's record reaches it.
  void AddChart(int32_t Span) {
    QWidget* Client = this->centralWidget();
    const QSize Controls = Client->size();
    Chart = new StripChart::TStripChart(Client);
    Chart->setObjectName("StripChart1");
    Chart->SetSpan(Span);
    Chart->setGeometry(0, Controls.height(), Controls.width(), ChartHeight);
    Client->setFixedSize(Controls.width(), Controls.height() + ChartHeight);
    FChartFeed.emplace(*Chart);
    Readings.Connect(*FChartFeed);
  }
  // The chart's height in the window.
  static constexpr int32_t ChartHeight = 100;
  // The chart added by AddChart; null without one.
  StripChart::TStripChart* Chart = nullptr;

  // As the two entries before it; a SPI device has no base address.
  void PortOptionClick(QObject* /*Sender*/) {
    ChoosePort(*PortOption, FOptionPort->Kind != max186::TPortChoice::SpiDevice
                                ? std::optional<uint16_t>(FOptionPort->Base)
                                : std::nullopt);
  }

 protected:
  TSensorForm(QWidget* Parent, const TFormBounds& Bounds) : QMainWindow(Parent) {
    this->setupUi(this);
    this->N1->setSeparator(true);
    vcl::SetFormSize(*this, Bounds.Width, Bounds.Height);
    move(Bounds.Left, Bounds.Top);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    // Invisible: the menus stay as the form has them.
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            [this] { CopyReading(); });

    Wire(this->Quitter1, &TSensorForm::Quitter1Click);
    Wire(this->NKRW90, &TSensorForm::NKRW90Click);
    Wire(this->NKRW180, &TSensorForm::NKRW180Click);
    Wire(this->NKRW270, &TSensorForm::NKRW270Click);
    Wire(this->NKRW345, &TSensorForm::NKRW345Click);
    Wire(this->NKRW360, &TSensorForm::NKRW360Click);
    Wire(this->Port378, &TSensorForm::Port378Click);
    Wire(this->Port278, &TSensorForm::Port278Click);
    Readings.Connect(FSignalTitle);

    // The timer runs from the start; its first tick comes once the event loop runs.
    Timer1->start();
  }

  // What choosing Model in the "&Rotatif" menu does to the window.
  virtual void SelectModel(const max186::TSensorModel& Model) = 0;
  // Draws the values shown in their stale ink (StaleInk.h) while Stale, in their live ink after.
  virtual void MarkStale(bool Stale) = 0;

 private:
  static constexpr int TimerInterval = 100;  // ms between measurements

  TSignalTitle FSignalTitle{*this, Readings, [this](bool Lost) { MarkStale(Lost); }};

  // A menu entry calls its handler with itself as the sender.
  void Wire(QAction* Entry, void (TSensorForm::*Handler)(QObject*)) {
    connect(Entry, &QAction::triggered, this, [this, Entry, Handler] { (this->*Handler)(Entry); });
  }

  struct TModelEntry {
    QAction* Action;
    const max186::TSensorModel* Model;
  };
  // The entries of "&Rotatif", in menu order.
  std::array<TModelEntry, max186::SensorModels.size()> ModelEntries() const {
    return {{{this->NKRW90, &max186::KRW90},
             {this->NKRW180, &max186::KRW180},
             {this->NKRW270, &max186::KRW270},
             {this->NKRW345, &max186::KRW345},
             {this->NKRW360, &max186::KRW360}}};
  }

  // What a model entry does; with a model chosen on the command line it also checks the entry and
  // unchecks the others.
  void ChooseModel(QAction& Chosen, const max186::TSensorModel& Model) {
    SelectModel(Model);
    if (!FCheckModel) return;
    for (const TModelEntry& Entry : ModelEntries()) {
      vcl::SetChecked(*Entry.Action, Entry.Action == &Chosen);
    }
  }

  // A port entry sets the base address (of a parallel port) first, then checks itself, then
  // unchecks the other entries in menu order.
  void ChoosePort(QAction& Chosen, std::optional<uint16_t> Address) {
    if (Address) max186::SetBaseAddress(*Address);
    vcl::SetChecked(Chosen, true);
    for (QAction* Entry : {this->Port378, this->Port278, PortOption}) {
      if (Entry && Entry != &Chosen) vcl::SetChecked(*Entry, false);
    }
  }

  std::optional<max186::TPortChoice> FOptionPort;
  std::optional<TChartFeed> FChartFeed;
  bool FCheckModel = false;  // a model was chosen on the command line: its entry shows a check
};

}  // namespace program
