// The panel with real stations: tavrin_read programs publishing to a mosquitto broker that the
// test starts. Three stations make three tiles in name order; a station killed goes "hors ligne"
// through the broker's last will, one ended by SIGTERM at once; malformed payloads leave the
// panel running and are counted; the grid follows the window's width.
#include <gtest/gtest.h>
#include <mosquitto.h>
#include <signal.h>

#include <QEventLoop>
#include <QTimer>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "panel/PanelWindow.h"
#include "tests/ProgramRun.h"
#include "tests/outputs/Broker.h"

namespace {

using namespace std::chrono_literals;
using broker_testing::TBroker;

// Runs the panel's event loop until Done, looked at after each of its 20 ms checks, for at most
// Bound (then a failure).
bool Until(const std::function<bool()>& Done, std::chrono::milliseconds Bound = 30s) {
  if (Done()) return true;
  QEventLoop Loop;
  QTimer Check;
  QObject::connect(&Check, &QTimer::timeout, [&] {
    if (Done()) Loop.quit();
  });
  Check.start(20);
  QTimer::singleShot(Bound, &Loop, &QEventLoop::quit);
  Loop.exec();
  return Done();
}

// Publishes each (topic, payload) at QoS 1, retained, so that a subscriber that comes later gets
// them too, and returns once the broker has taken them all.
void Publish(uint16_t Port, const std::vector<std::pair<std::string, std::string>>& Messages) {
  mosquitto* Client = mosquitto_new(nullptr, true, nullptr);
  ASSERT_EQ(mosquitto_connect(Client, "127.0.0.1", Port, 30), MOSQ_ERR_SUCCESS);
  int Acknowledged = 0;
  mosquitto_user_data_set(Client, &Acknowledged);
  mosquitto_publish_callback_set(Client, [](mosquitto*, void* Count, int) {
    ++*static_cast<int*>(Count);
  });
  for (const auto& [Topic, Payload] : Messages) {
    EXPECT_EQ(mosquitto_publish(Client, nullptr, Topic.c_str(), static_cast<int>(Payload.size()),
                                Payload.data(), 1, true),
              MOSQ_ERR_SUCCESS);
  }
  QElapsedTimer Waited;
  Waited.start();
  while (Acknowledged < static_cast<int>(Messages.size()) &&
         Waited.elapsed() < std::chrono::milliseconds(broker_testing::Patience).count())
    mosquitto_loop(Client, 100, 1);
  EXPECT_EQ(Acknowledged, static_cast<int>(Messages.size()));
  mosquitto_disconnect(Client);
  mosquitto_destroy(Client);
}

class Panel : public program_testing::TPrograms {
 protected:
  ~Panel() override {
    for (const pid_t Pid : Stations) {
      kill(Pid, SIGTERM);
      Finish(Pid);
    }
  }
  pid_t Station(const std::string& Name) {
    const pid_t Pid =
        Start(TAVRIN_READ, {"--simulate", "--station=" + Name, "--discovery",
                            "--publish=" + Broker.Url("lab/" + Name + "/angle")});
    Stations.push_back(Pid);
    return Pid;
  }
  void Watch() {
    Window.show();
    Window.Watch(*outputs::ParseMqttFilterUrl(Broker.Url("lab/+/angle")), {}, "panel-test");
  }
  std::string StateOf(size_t Tile) const {
    return Window.Tiles().at(Tile)->StateLabel().text().toStdString();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> Result;
    for (const panel::TStationTile* Tile : Window.Tiles())
      Result.push_back(Tile->NameLabel().text().toStdString());
    return Result;
  }

  TBroker Broker;
  panel::TPanelWindow Window;
  std::vector<pid_t> Stations;
};

TEST_F(Panel, ThreeStationsMakeThreeTilesAndTheirEndsAreShown) {
  Station("bench-3");
  const pid_t Killed = Station("bench-1");
  const pid_t Ended = Station("bench-2");
  Watch();
  ASSERT_TRUE(Until([&] { return Window.Tiles().size() == 3; }));
  EXPECT_EQ(Names(), (std::vector<std::string>{"bench-1", "bench-2", "bench-3"}));
  ASSERT_TRUE(Until([&] { return StateOf(0).starts_with("ok"); })) << StateOf(0);

  // SIGTERM: "offline" before the end, status 0.
  kill(Ended, SIGTERM);
  EXPECT_EQ(Finish(Ended).Status, 0);
  std::erase(Stations, Ended);
  EXPECT_TRUE(Until([&] { return StateOf(1).starts_with("hors ligne"); }, 5s)) << StateOf(1);

  // SIGKILL: the broker gives its last will within the keepalive's 10 s.
  kill(Killed, SIGKILL);
  int Status = 0;
  EXPECT_TRUE(test_waiting::Ended(Killed, Status));
  std::erase(Stations, Killed);
  EXPECT_TRUE(Until([&] { return StateOf(0).starts_with("hors ligne"); }, 12s)) << StateOf(0);
  EXPECT_EQ(Window.Tiles().size(), 3u) << "tiles stay";
  EXPECT_TRUE(StateOf(2).starts_with("ok")) << StateOf(2);
  EXPECT_EQ(Window.Lab().Unreadable(), 0u);
}

TEST_F(Panel, MalformedPayloadsAreCountedAndNeverShown) {
  const std::vector<std::pair<std::string, std::string>> Payloads = {
      {"lab/evil-1/angle", "{"},
      {"lab/evil-2/angle", "[]"},
      {"lab/evil-3/angle", R"({"time":"x","travel":345,"s1":1,"s2":1,"angle":1,"status":"ok"})"},
      {"lab/evil-4/angle", std::string(100'000, '{')},
      {"lab/evil-5/angle", R"({"time":"2025-03-01T09:30:00.125Z","travel":345,"s1":1,"s2":1,)"
                         R"("angle":1,"status":"ok","station":"../../etc"})"},
      {"lab/evil/angle/status", "dead"}};
  Publish(Broker.Port(), Payloads);
  Watch();
  EXPECT_TRUE(Until([&] { return Window.Lab().Unreadable() == Payloads.size(); }))
      << Window.Lab().Unreadable();
  EXPECT_TRUE(Window.Tiles().empty());
  EXPECT_EQ(Window.Summary().text().toStdString(), "0 stations · 6 messages illisibles");

  // A good record after them still makes its tile.
  Station("bench-9");
  EXPECT_TRUE(Until([&] { return Window.Tiles().size() == 1; }));
}

TEST_F(Panel, TheGridFollowsTheWindowsWidth) {
  for (const char* Name : {"a", "b", "c", "d"}) Station(Name);
  Watch();
  ASSERT_TRUE(Until([&] { return Window.Tiles().size() == 4; }));
  // The width a tile asks for, which the grid counts with: a tile just made may not have it yet.
  const int TileWidth = Window.Tiles().front()->sizeHint().width();
  Window.resize(TileWidth * 4 + 100, 600);
  EXPECT_TRUE(Until([&] { return Window.Columns() == 4; })) << Window.Columns();
  Window.resize(TileWidth + 60, 600);
  EXPECT_TRUE(Until([&] { return Window.Columns() == 1; })) << Window.Columns();
}

}  // namespace
