#pragma once
// The panel's window: one tile per station of the lab, in name order, in as many columns as the
// window's width holds. Messages reach it in batches (TLabFeed); it takes a batch once a display
// frame and draws each station whose records changed once, whatever the message rate. Four times a
// second it brings the states and ages up to date: a station silent for more than a second has no
// signal, one whose status says offline is marked so, and its tile stays.
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "panel/Lab.h"
#include "panel/LabFeed.h"
#include "panel/StationTile.h"
#include "sensor/Clock.h"

class QGridLayout;

namespace panel {

class TPanelWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Clock: where the states' ages are measured.
  explicit TPanelWindow(max186::TClock& Clock = max186::SystemClock());
  ~TPanelWindow() override;

  // Follows the stations publishing to Target's filter.
  void Watch(const outputs::TMqttTarget& Target, const outputs::TMqttLogin& Login,
             const std::string& ClientId);

  // Reads messages as if they had come from the broker now, and draws what they changed.
  void Take(const std::vector<TMessage>& Messages, uint64_t Lost = 0);
  // The states and ages at the clock's time.
  void DrawStates();

  const TLab& Lab() const { return FLab; }
  // The tiles in name order.
  std::vector<const TStationTile*> Tiles() const;
  int Columns() const { return FColumns; }
  const QLabel& Summary() const { return *FSummary; }

 signals:
  // A tile has been drawn with a record of Station taken at RecordTime (ms since the epoch).
  void tileDrawn(const QString& Station, qint64 RecordTime);
  // Something the feed said of the broker.
  void brokerSaid(const QString& Message);

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void ScheduleFrame();
  void Frame();
  void Draw();
  void PlaceTiles();
  void ShowSummary();

  max186::TClock& FClock;
  TLab FLab{""};
  std::map<std::string, TStationTile*> FTiles;  // owned by the grid
  QScrollArea* FScroll;
  QWidget* FGrid;
  QGridLayout* FLayout;
  QLabel* FSummary;
  QLabel* FBroker;
  QTimer FFrame;   // single shot: the next frame, while a batch waits
  QTimer FStates;  // the states and ages
  QElapsedTimer FLastFrame;
  int FFrameInterval;  // ms: one display frame
  int FColumns = 0;
  // Last, so that its network thread ends before anything it calls into.
  std::unique_ptr<TLabFeed> FFeed;
};

}  // namespace panel
