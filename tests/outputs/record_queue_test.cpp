// The broker's queue: ten minutes of records kept in order, the older dropped and counted, the
// unacknowledged sent again after a lost connection; the pause before each reconnection; the URLs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outputs/MqttPublisher.h"
#include "outputs/RecordQueue.h"

namespace {

using namespace std::chrono;
using outputs::TRecordQueue;

// Sends everything it may, numbering the packets from First; returns the messages sent.
std::vector<std::string> SendAll(TRecordQueue& Queue, int First) {
  std::vector<std::string> Sent;
  while (const std::string* Message = Queue.NextToSend()) {
    Sent.push_back(*Message);
    Queue.Sent(First++);
  }
  return Sent;
}

TRecordQueue::TSteadyTime At(milliseconds Time) { return TRecordQueue::TSteadyTime(Time); }

TEST(RecordQueue, KeepsTenMinutesOfRecords) {
  TRecordQueue Queue;
  // A broker away for fifteen minutes, at ten records a second.
  for (int N = 0; N <= 9000; ++N) Queue.Push(std::to_string(N), At(N * 100ms));
  EXPECT_EQ(Queue.Size(), 6001u) << "the newest and the ten minutes before it";
  EXPECT_EQ(Queue.Dropped(), 3000u);
  const std::vector<std::string> Sent = SendAll(Queue, 1);
  EXPECT_EQ(Sent.front(), "3000");
  EXPECT_EQ(Sent.back(), "9000");
}

TEST(RecordQueue, SendsAgainWhatWasNotAcknowledged) {
  TRecordQueue Queue;
  for (const char* Message : {"a", "b", "c", "d"}) Queue.Push(Message, At(0ms));
  EXPECT_EQ(SendAll(Queue, 1), std::vector<std::string>({"a", "b", "c", "d"}));
  Queue.Acknowledged(1);
  Queue.Acknowledged(3);  // ahead of b: c stays until b is through
  EXPECT_EQ(Queue.Size(), 3u);
  EXPECT_EQ(Queue.InFlight(), 3u);

  Queue.Resend();  // the connection is lost
  Queue.Acknowledged(2);  // from the old connection: no longer known
  Queue.Push("e", At(0ms));
  EXPECT_EQ(SendAll(Queue, 1), std::vector<std::string>({"b", "d", "e"}));
  for (int Id : {1, 2, 3}) Queue.Acknowledged(Id);
  EXPECT_EQ(Queue.Size(), 0u);
  EXPECT_EQ(Queue.NextToSend(), nullptr);
}

TEST(RecordQueue, DropsOldRecordsEvenInFlight) {
  TRecordQueue Queue;
  Queue.Push("old", At(0ms));
  SendAll(Queue, 7);
  Queue.Push("new", At(11min));
  EXPECT_EQ(Queue.Dropped(), 1u);
  EXPECT_EQ(Queue.InFlight(), 0u);
  Queue.Acknowledged(7);  // the dropped one: ignored
  EXPECT_EQ(SendAll(Queue, 8), std::vector<std::string>({"new"}));
}

TEST(ReconnectDelay, DoublesUpToHalfAMinute) {
  const std::vector<milliseconds> Expected = {500ms, 1s, 2s, 4s, 8s, 16s, 30s, 30s};
  for (unsigned Failures = 0; Failures < Expected.size(); ++Failures)
    EXPECT_EQ(outputs::ReconnectDelay(Failures), Expected[Failures]) << Failures;
  EXPECT_EQ(outputs::ReconnectDelay(1000), 30s);
}

struct TUrlCase {
  const char* Url;
  bool Valid;
  bool Tls = false;
  const char* Host = "";
  uint16_t Port = 0;
  const char* Topic = "";
};

constexpr TUrlCase Urls[] = {
    {"mqtt://broker.lab/tavrin/angle", true, false, "broker.lab", 1883, "tavrin/angle"},
    {"mqtts://broker.lab/a", true, true, "broker.lab", 8883, "a"},
    {"mqtt://10.0.0.5:1884/bench/3", true, false, "10.0.0.5", 1884, "bench/3"},
    {"mqtt://[::1]:1884/t", true, false, "::1", 1884, "t"},
    {"mqtt://[::1]/t", true, false, "::1", 1883, "t"},
    {"http://broker/t", false},
    {"mqtt://broker", false},         // no topic
    {"mqtt://broker/", false},        // an empty topic
    {"mqtt://broker/a/+/c", false},   // wildcards name no single topic
    {"mqtt://broker/a/#", false},     //
    {"mqtt://:1883/t", false},        // no host
    {"mqtt://broker:0/t", false},     // no such port
    {"mqtt://broker:65536/t", false},  //
    {"mqtt://broker:/t", false},      //
    {"mqtt://user@broker/t", false},  // credentials have options of their own
    {"mqtt://[::1/t", false},         //
};

TEST(MqttUrl, Parts) {
  for (const TUrlCase& Case : Urls) {
    const std::optional<outputs::TMqttTarget> Target = outputs::ParseMqttUrl(Case.Url);
    ASSERT_EQ(Target.has_value(), Case.Valid) << Case.Url;
    if (!Target) continue;
    EXPECT_EQ(Target->Tls, Case.Tls) << Case.Url;
    EXPECT_EQ(Target->Host, Case.Host) << Case.Url;
    EXPECT_EQ(Target->Port, Case.Port) << Case.Url;
    EXPECT_EQ(Target->Topic, Case.Topic) << Case.Url;
  }
}

}  // namespace
