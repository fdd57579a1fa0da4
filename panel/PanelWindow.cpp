/*
 * Draws the lab's stations as a grid of tiles, fed by a TLabFeed whose network thread only asks,
 * through a queued call, for a frame to be scheduled. ScheduleFrame arms a single-shot timer so
 * that frames stay one display frame apart. Frame then takes the whole batch, hands each message
 * to the TLab and redraws only the stations marked changed, re-placing the grid when new names
 * appear. A separate 250 ms timer redraws every tile's state and age, so ages keep advancing while
 * no message arrives.
 */
#include "panel/PanelWindow.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

namespace panel {

namespace {

constexpr int StateInterval = 250;  // ms between updates of the states and ages
constexpr int TileSpacing = 6;

// One frame of the primary screen in ms, rounded down: 60 Hz gives 16 and 144 Hz gives 6. With no
// screen, or a rate under 1 Hz, it falls back to 16, and the result is never below 1.
int FrameIntervalOfScreen() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  const double Rate = Screen ? Screen->refreshRate() : 0;
  return Rate >= 1 ? std::max(1, static_cast<int>(std::floor(1000 / Rate))) : 16;
}

qint64 Milliseconds(std::chrono::system_clock::time_point Time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Time.time_since_epoch()).count();
}

}  // namespace

TPanelWindow::TPanelWindow(max186::TClock& Clock)
    : FClock(Clock),
      FScroll(new QScrollArea),
      FGrid(new QWidget),
      FLayout(new QGridLayout(FGrid)),
      FSummary(new QLabel),
      FBroker(new QLabel),
      FFrameInterval(FrameIntervalOfScreen()) {
  setWindowTitle(QStringLiteral("Stations Tavrin"));
  FLayout->setSpacing(TileSpacing);
  FLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FScroll->setWidget(FGrid);
  FScroll->setWidgetResizable(true);
  FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setCentralWidget(FScroll);
  statusBar()->addWidget(FSummary);
  statusBar()->addPermanentWidget(FBroker);
  FSummary->setText(QStringLiteral("En attente des stations"));
  resize(3 * 240, 2 * 380);

  // Single shot, so that one batch costs one frame however many wake-ups arrive before it fires.
  // FLastFrame runs from now so that the first ScheduleFrame has an elapsed time to measure.
  FFrame.setSingleShot(true);
  connect(&FFrame, &QTimer::timeout, this, &TPanelWindow::Frame);
  connect(&FStates, &QTimer::timeout, this, &TPanelWindow::DrawStates);
  FStates.start(StateInterval);
  FLastFrame.start();
  // brokerSaid is emitted on the feed's network thread; since the label lives in the window's
  // thread, Qt queues this connection.
  connect(this, &TPanelWindow::brokerSaid, FBroker, &QLabel::setText);
}

TPanelWindow::~TPanelWindow() = default;

void TPanelWindow::Watch(const outputs::TMqttTarget& Target, const outputs::TMqttLogin& Login,
                         const std::string& ClientId) {
  // The old feed is destroyed first, which ends its network thread, before the lab it fed is
  // replaced.
  FFeed.reset();
  FLab = TLab(Target.Topic);
  FBroker->setText(QString::fromStdString(Target.Where()));
  // From the network thread: a queued call, once a batch.
  FFeed = std::make_unique<TLabFeed>(
      Target, Login, ClientId,
      [this] { QMetaObject::invokeMethod(this, &TPanelWindow::ScheduleFrame, Qt::QueuedConnection); },
      [this](const std::string& Message) {
        emit brokerSaid(QString::fromStdString(Message));
      });
}

void TPanelWindow::ScheduleFrame() {
  // A frame that is already armed will take whatever has arrived meanwhile. Otherwise the delay
  // keeps frames one interval apart: with 16 ms and 10 ms since the last frame it waits 6 ms, and
  // after a longer pause it fires at once.
  if (FFrame.isActive()) return;
  FFrame.start(std::max<qint64>(0, FFrameInterval - FLastFrame.elapsed()));
}

void TPanelWindow::Frame() {
  FLastFrame.restart();
  uint64_t Lost = 0;
  if (FFeed) Take(FFeed->Take(Lost), Lost);
}

void TPanelWindow::Take(const std::vector<TMessage>& Messages, uint64_t Lost) {
  // One steady time and one wall time serve the whole batch: every message of a frame is taken as
  // arriving together.
  const TSteadyTime Now = FClock.Steady();
  const max186::TClock::TWallTime Wall = FClock.Wall();
  for (const TMessage& Message : Messages)
    FLab.Take(Message.Topic, Message.Payload, Message.Retained, Now, Wall);
  FLab.CountLost(Lost);
  Draw();
}

void TPanelWindow::Draw() {
  const TSteadyTime Now = FClock.Steady();
  bool Added = false;
  for (auto& [Name, Station] : FLab.Stations()) {
    // TStationTile::Draw clears Changed, so a station is redrawn only after new messages.
    if (!Station.Changed) continue;
    auto Tile = FTiles.find(Name);
    if (Tile == FTiles.end()) {
      Tile = FTiles.emplace(Name, new TStationTile(QString::fromStdString(Name), FGrid)).first;
      Added = true;
    }
    const qint64 RecordTime = Milliseconds(Station.Last.Time);
    Tile->second->Draw(Station, Now);
    emit tileDrawn(QString::fromStdString(Name), RecordTime);
  }
  if (Added) PlaceTiles();
  ShowSummary();
}

void TPanelWindow::DrawStates() {
  const TSteadyTime Now = FClock.Steady();
  for (const auto& [Name, Tile] : FTiles) Tile->DrawState(FLab.Stations().at(Name), Now);
}

void TPanelWindow::ShowSummary() {
  const QString Text = QStringLiteral("%1 stations · %2 messages illisibles")
                           .arg(FTiles.size())
                           .arg(FLab.Unreadable());
  if (FSummary->text() != Text) FSummary->setText(Text);
}

std::vector<const TStationTile*> TPanelWindow::Tiles() const {
  std::vector<const TStationTile*> Result;
  for (const auto& [Name, Tile] : FTiles) Result.push_back(Tile);
  return Result;
}

// As many columns as the visible width holds, one at least; the tiles in name order, row by row.
void TPanelWindow::PlaceTiles() {
  if (FTiles.empty()) return;
  const int TileWidth = FTiles.begin()->second->sizeHint().width();
  // The vertical scroll bar's room is always kept, so that its coming does not change the count.
  const QMargins Margins = FLayout->contentsMargins();
  const int Width = FScroll->width() - 2 * FScroll->frameWidth() -
                    FScroll->verticalScrollBar()->sizeHint().width() - Margins.left() -
                    Margins.right();
  // The columns must fit n tiles and n-1 gaps: with tiles 220 wide, spacing 6 and 700 px free,
  // (700 + 6) / 226 gives 3.
  const int Columns = std::max(1, (Width + TileSpacing) / (TileWidth + TileSpacing));
  FColumns = Columns;
  int Index = 0;
  for (const auto& [Name, Tile] : FTiles) {
    // Each tile is removed and added again, so its cell follows the map's name order.
    FLayout->removeWidget(Tile);
    FLayout->addWidget(Tile, Index / Columns, Index % Columns);
    ++Index;
  }
}

void TPanelWindow::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  PlaceTiles();
}

}  // namespace panel
