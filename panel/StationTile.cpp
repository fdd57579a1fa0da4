/*
 * Builds one station's tile and redraws it from the TStation that the lab keeps. Draw feeds the
 * chart every undrawn record and sets the dial and the display from the last one. It then clears
 * the station's undrawn list and Changed flag and calls DrawState. DrawState alone runs on the
 * window's timer and touches the labels and the stale ink only when their text or the state
 * changes. The dial's scale follows the sensor model of the last record.
 */
#include "panel/StationTile.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/vcl/SysUtils.h"
#include "sensor/SensorModels.h"

namespace panel {

namespace {

constexpr int DialSize = 150;
constexpr int FlatDialHeight = 100;  // a dial of 180° or less is half a dial
constexpr int ChartWidth = 200;
constexpr int ChartHeight = 80;
constexpr int ChartSpan = 60;  // seconds

// The state's word and its colour.
struct TStateLook {
  TState State;
  const char* Words;
  QColor Colour;
};
constexpr TStateLook StateLooks[] = {
    {TState::Ok, "ok", QColor(0x00, 0x70, 0x20)},                     // dark green
    {TState::NoSignal, "pas de signal", QColor(0xB0, 0x60, 0x00)},    // amber
    {TState::Offline, "hors ligne", QColor(0xC0, 0x00, 0x00)},       // red
};

const TStateLook& LookOf(TState State) {
  return *std::find_if(std::begin(StateLooks), std::end(StateLooks),
                       [State](const TStateLook& Look) { return Look.State == State; });
}

qint64 Milliseconds(std::chrono::system_clock::time_point Time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Time.time_since_epoch()).count();
}

}  // namespace

QString StateText(TState State, std::chrono::steady_clock::duration Age) {
  using namespace std::chrono;
  // Negative ages count as 0, and whole units are rounded down: 59 s shows "59 s", 125 s shows "2
  // min" and 3700 s shows "1 h".
  const auto Seconds = std::max<int64_t>(duration_cast<seconds>(Age).count(), 0);
  const QString Ago = Seconds < 60     ? QStringLiteral("%1 s").arg(Seconds)
                      : Seconds < 3600 ? QStringLiteral("%1 min").arg(Seconds / 60)
                                       : QStringLiteral("%1 h").arg(Seconds / 3600);
  return QStringLiteral("%1 · il y a %2").arg(QString::fromUtf8(LookOf(State).Words), Ago);
}

TStationTile::TStationTile(const QString& Name, QWidget* Parent)
    : QFrame(Parent),
      FName(new QLabel(Name)),
      FDial(new AnalogMeter::TAnalogMeter),
      FDisplay(new LCD_Lab::TLCDLabel),
      FChart(new StripChart::TStripChart),
      FState(new QLabel) {
  setFrameShape(QFrame::StyledPanel);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(Name);
  QFont Bold = FName->font();
  Bold.setBold(true);
  FName->setFont(Bold);
  FName->setAccessibleDescription(QStringLiteral("station"));
  FState->setAccessibleDescription(QStringLiteral("état"));

  FDisplay->SetNoOfChars(5);
  FDisplay->SetPixelOn(gdi::clYellow);
  FDisplay->SetBackGround(0x202020);
  FDisplay->SetPixelOff(0x383838);
  FDial->SetShowValue(false);  // the display writes it
  FDisplay->SetCaption("  ---");
  FChart->setFixedSize(ChartWidth, ChartHeight);
  FChart->SetSpan(ChartSpan);
  FChart->SetShowExtremes(false);

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(FName, 0, Qt::AlignHCenter);
  Layout->addWidget(FDial, 0, Qt::AlignHCenter);
  Layout->addWidget(FDisplay, 0, Qt::AlignHCenter);
  Layout->addWidget(FChart, 0, Qt::AlignHCenter);
  Layout->addWidget(FState, 0, Qt::AlignHCenter);
  // Scales the dial to this model until a record names another.
  ShowModel(max186::KRW345.Travel);
}

void TStationTile::ShowModel(int32_t Travel) {
  const std::optional<max186::TSensorModel> Model = max186::ModelWithTravel(Travel);
  // A travel that matches no known model leaves the dial as it was, and an unchanged travel costs
  // nothing.
  if (!Model || Travel == FTravel) return;
  FTravel = Travel;
  FDial->SetAngularRange(Model->Travel);
  // The dial counts in tenths of a degree, matching the value that Draw sets.
  FDial->SetMax(Model->TravelTenths);
  FDial->SetCaption(Model->TravelText);
  // Models of 180° or less get the flat, half-height dial: 150 × 100 instead of 150 × 150.
  FDial->setFixedSize(DialSize, Model->Travel <= 180 ? FlatDialHeight : DialSize);
  FChart->SetMax(Model->Travel);
}

void TStationTile::Draw(TStation& Station, TSteadyTime Now) {
  ShowModel(Station.Last.Travel);
  for (const TStationRecord& Record : Station.Undrawn) {
    if (Record.Angle)
      FChart->Append(Milliseconds(Record.Time), *Record.Angle);
    else
      FChart->AppendGap(Milliseconds(Record.Time));
  }
  // Cleared together with Changed below, so the next Draw appends only the records taken after
  // this one.
  Station.Undrawn.clear();
  if (const std::optional<double> Angle = Station.Last.Angle) {
    // In tenths, rounded and clamped to the dial's range: 12.34° gives 123.
    FDial->SetValue(std::clamp(static_cast<int32_t>(std::lround(*Angle * 10)), 0, FDial->Max()));
    // Five characters, as many as the display holds: 12.34 shows " 12.3".
    FDisplay->SetCaption(vcl::Format("%5.1f", *Angle));
  } else {
    FDisplay->SetCaption("  ---");
  }
  Station.Changed = false;
  DrawState(Station, Now);
}

void TStationTile::DrawState(const TStation& Station, TSteadyTime Now) {
  const TState State = StateOf(Station, Now);
  const QString Text = StateText(State, Now - Station.Arrival);
  // The window calls this every 250 ms, so most calls find the same text and leave the label
  // alone.
  if (FState->text() != Text) FState->setText(Text);
  // FShownState is empty until the first call, so the first state always sets the colour and the
  // stale ink.
  if (FShownState == State) return;
  FShownState = State;
  FStale.Mark(State != TState::Ok);
  QPalette Palette = FState->palette();
  Palette.setColor(QPalette::WindowText, LookOf(State).Colour);
  FState->setPalette(Palette);
}

}  // namespace panel
