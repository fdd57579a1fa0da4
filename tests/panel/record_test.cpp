// What the panel reads of a payload: the records the stations write, compact or indented, and
// nothing else; the station a topic names; the lab's stations, their states and what is counted;
// a tile's last reading marked while its station is not ok.
#include <gtest/gtest.h>

#include <string>

#include "panel/Lab.h"
#include "panel/StationRecord.h"
#include "panel/StationTile.h"

namespace {

using namespace std::chrono_literals;
using panel::ReadRecord;

constexpr char Good[] =
    R"({"time":"2025-03-01T09:30:00.125Z","travel":345,"s1":4000,"s2":2000,)"
    R"("angle":172.5,"status":"ok","station":"bench-1"})";

std::string Record(const std::string& Fields) {
  return R"({"time":"2025-03-01T09:30:00.125Z","travel":90,"s1":4000,"s2":0,)" + Fields + "}";
}

TEST(Record, ReadsWhatTheStationsWriteCompactOrIndented) {
  const std::optional<panel::TStationRecord> Compact = ReadRecord(Good);
  ASSERT_TRUE(Compact);
  EXPECT_EQ(Compact->Station, "bench-1");
  EXPECT_EQ(Compact->Travel, 345);
  EXPECT_EQ(Compact->S2, 2000);
  EXPECT_EQ(Compact->Angle, 172.5);
  EXPECT_EQ(Compact->Status, max186::TSignal::Ok);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(Compact->Time.time_since_epoch())
                .count(),
            1740821400125);

  const std::optional<panel::TStationRecord> Indented = ReadRecord(
      "{\n  \"time\": \"2025-03-01T09:30:00.125Z\",\n  \"travel\": 90,\n  \"s1\": 0,\n"
      "  \"s2\": 0,\n  \"angle\": null,\n  \"status\": \"no-signal\"\n}\n");
  ASSERT_TRUE(Indented);
  EXPECT_EQ(Indented->Station, "");
  EXPECT_EQ(Indented->Angle, std::nullopt);
  EXPECT_EQ(Indented->Status, max186::TSignal::NoSignal);
}

TEST(Record, AnythingElseIsNotRead) {
  const std::string Long(panel::MaxPayload - std::string(Good).size() + 1, ' ');
  for (const std::string& Payload : {
           std::string(""), std::string("not json"), std::string("[1,2]"),
           std::string(Good).substr(0, 40),  // cut short
           std::string(Good) + Long,         // longer than any record
       }) {
    EXPECT_FALSE(ReadRecord(Payload)) << Payload;
  }
  for (const std::string& Fields : {
           std::string(R"("status":"ok")"),                           // no angle
           std::string(R"("angle":"45","status":"ok")"),              // a string for a number
           std::string(R"("angle":-1,"status":"ok")"),                // below the travel's range
           std::string(R"("angle":1e308,"status":"ok")"),             // far beyond it
           std::string(R"("angle":45,"status":"no-signal")"),         // an angle the status disowns
           std::string(R"("angle":null,"status":"fine")"),            // no such status
           std::string(R"("angle":null,"status":0)"),                 //
           std::string(R"("angle":0,"status":"ok","station":"")"),    // not a station's name
           std::string(R"("angle":0,"status":"ok","station":"a b")"), //
           std::string(R"("angle":0,"status":"ok","station":7)"),     //
           R"("angle":0,"status":"ok","station":")" + std::string(65, 'a') + "\"",  // too long
       }) {
    EXPECT_FALSE(ReadRecord(Record(Fields))) << Fields;
  }
  // The fixed fields, each spoilt in turn.
  for (const auto& [From, To] : std::initializer_list<std::pair<std::string, std::string>>{
           {R"("travel":90)", R"("travel":91)"},      // no such sensor model
           {R"("travel":90)", R"("travel":"90")"},    //
           {R"("travel":90)", R"("travel":90.5)"},    //
           {R"("s1":4000)", R"("s1":4096)"},          // more than 12 bits
           {R"("s1":4000)", R"("s1":-1)"},            //
           {R"("s1":4000)", R"("s1":40.5)"},          //
           {R"("s1":4000,)", ""},                     // missing
           {R"("2025-03-01T09:30:00.125Z")", R"("yesterday")"},
           {R"("2025-03-01T09:30:00.125Z")", "1740821400"},
       }) {
    std::string Payload = Record(R"("angle":0,"status":"ok")");
    Payload.replace(Payload.find(From), From.size(), To);
    EXPECT_FALSE(ReadRecord(Payload)) << Payload;
  }
}

TEST(Record, TheLevelAWildcardMatchedNamesTheStation) {
  struct TCase {
    const char* Filter;
    const char* Topic;
    std::optional<std::string> Level;
    bool Matches;
  };
  const TCase Cases[] = {
      {"lab/+/angle", "lab/bench-2/angle", "bench-2", true},
      {"lab/+/angle", "lab/bench-2/angle/status", std::nullopt, false},
      {"lab/+/angle", "lab/bench-2/other", std::nullopt, false},
      {"lab/#", "lab/bench-2/angle", "bench-2", true},
      {"+/+/angle", "lab/bench-2/angle", "lab", true},  // the first wildcard's
      {"lab/bench-2/angle", "lab/bench-2/angle", std::nullopt, true},
  };
  for (const TCase& Case : Cases) {
    EXPECT_EQ(panel::MatchedLevel(Case.Filter, Case.Topic), Case.Level) << Case.Topic;
    EXPECT_EQ(panel::Matches(Case.Filter, Case.Topic), Case.Matches) << Case.Topic;
  }
}

// The lab at moments the test chooses.
class Lab : public testing::Test {
 protected:
  void Take(const std::string& Topic, const std::string& Payload, bool Retained = false) {
    Stations.Take(Topic, Payload, Retained, Now, Wall);
  }
  panel::TLab Stations{"lab/+/angle"};
  panel::TSteadyTime Now = panel::TSteadyTime(1h);
  std::chrono::system_clock::time_point Wall =
      std::chrono::system_clock::time_point(1740821400125ms);
};

TEST_F(Lab, StationsByTheirNameOrTheirTopicWithWhatCannotBeReadCounted) {
  Take("lab/b/angle", Record(R"("angle":0,"status":"ok")"));          // named by its topic
  Take("lab/x/angle", Record(R"("angle":0,"status":"ok","station":"a")"));  // by itself
  Take("lab/c/angle", "{\"angle\":");                                  // unreadable
  Take("lab/c/angle/status", "maybe");                                 // unreadable
  Take("lab/bad name/angle", Record(R"("angle":0,"status":"ok")"));    // not a station's name
  Take("lab/b/angle", Record(R"("angle":12.5,"status":"ok")"));
  std::vector<std::string> Names;
  for (const auto& [Name, Station] : Stations.Stations()) Names.push_back(Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Stations.Unreadable(), 3u);
  const panel::TStation& B = Stations.Stations().at("b");
  EXPECT_EQ(B.Last.Angle, 12.5);
  EXPECT_EQ(B.Undrawn.size(), 2u) << "the chart takes every record";
}

TEST_F(Lab, StatesFollowTheStatusTopicTheRecordsAndTheSilence) {
  // What a newcomer gets of a dead station: its retained "offline", then its retained record,
  // ten seconds old by its own time.
  Take("lab/dead/angle/status", "offline", true);
  Take("lab/dead/angle", Record(R"("angle":0,"status":"ok")"), true);
  Wall += 10s;
  Take("lab/live/angle", Record(R"("angle":0,"status":"ok")"), true);
  const panel::TStation& Dead = Stations.Stations().at("dead");
  const panel::TStation& Live = Stations.Stations().at("live");
  EXPECT_EQ(panel::StateOf(Dead, Now), panel::TState::Offline);
  EXPECT_EQ(Now - Live.Arrival, 10s) << "a retained record is as old as it says";
  EXPECT_EQ(panel::StateOf(Live, Now), panel::TState::NoSignal);

  Take("lab/live/angle", Record(R"("angle":0,"status":"ok")"));
  EXPECT_EQ(panel::StateOf(Live, Now + 1s), panel::TState::Ok) << "one second is not more";
  EXPECT_EQ(panel::StateOf(Live, Now + 1001ms), panel::TState::NoSignal);
  Take("lab/live/angle", Record(R"("angle":null,"status":"port-error")"));
  EXPECT_EQ(panel::StateOf(Live, Now), panel::TState::NoSignal);
  Take("lab/live/angle/status", "offline");
  EXPECT_EQ(panel::StateOf(Live, Now), panel::TState::Offline);
  Take("lab/live/angle/status", "online");
  Take("lab/live/angle", Record(R"("angle":3,"status":"ok")"));
  EXPECT_EQ(panel::StateOf(Live, Now), panel::TState::Ok);
}

// While its station is not ok a tile shows the last reading in the stale ink, and live again with
// the next good one.
TEST_F(Lab, ATileMarksItsLastReadingWhileTheStationIsNotOk) {
  Take("lab/b/angle", Record(R"("angle":45,"status":"ok")"));
  panel::TStation& B = Stations.Stations().at("b");
  panel::TStationTile Tile(QStringLiteral("b"));
  Tile.Draw(B, Now);
  const uint32_t LiveDots = Tile.Display().PixelOn();
  const uint32_t LiveNeedle = Tile.Dial().TickColor();
  Tile.DrawState(B, Now + 2s);  // silent for more than a second
  EXPECT_NE(Tile.Display().PixelOn(), LiveDots);
  EXPECT_NE(Tile.Dial().TickColor(), LiveNeedle);
  EXPECT_EQ(Tile.Dial().Value(), 450) << "the last reading stays where it was";
  Now += 2s;
  Take("lab/b/angle", Record(R"("angle":50,"status":"ok")"));
  Tile.Draw(B, Now);
  EXPECT_EQ(Tile.Display().PixelOn(), LiveDots);
  EXPECT_EQ(Tile.Dial().TickColor(), LiveNeedle);
}

}  // namespace
