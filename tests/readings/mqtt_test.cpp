// The publisher against a real broker: records in order, the last one retained, nothing lost when
// the broker goes away in the middle of a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "readings/MqttPublisher.h"
#include "tests/readings/Broker.h"

namespace {

using broker_testing::TBroker;
using broker_testing::TMessage;
using broker_testing::TSubscriber;
using testing::HasSubstr;

// The broker URL and both subscribers use the same topic.
constexpr char Topic[] = "lab/bench-3/angle";

// The record numbered N carries N as its S2.
max186::TReading Record(uint16_t N) {
  // Travel 3450 appears as 345 in the payload, and with false the status is "ok"; the angle is 345
  // × N / 4000, so record 1 gives 0.08625.
  return max186::MakeReading(std::chrono::system_clock::time_point(std::chrono::seconds(N)), 3450,
                             4000, N, false);
}

int Number(const TMessage& Message) {
  const size_t At = Message.Payload.find("\"s2\":");
  // Skips the 5 characters of "s2": and lets stoi stop at the following comma; a payload without
  // that key gives -1.
  return At == std::string::npos ? -1 : std::stoi(Message.Payload.substr(At + 5));
}

std::vector<int> Numbers(const std::vector<TMessage>& Messages) {
  std::vector<int> Result;
  for (const TMessage& Message : Messages) Result.push_back(Number(Message));
  return Result;
}

bool AllOf(const std::vector<TMessage>& Messages, int Last) {
  std::set<int> Seen;
  for (const TMessage& Message : Messages) Seen.insert(Number(Message));
  // True when each of 1..Last arrived at least once, duplicates from resends included; the size
  // test comes first, so an empty set is never dereferenced.
  return Seen.size() == static_cast<size_t>(Last) && *Seen.begin() == 1 && *Seen.rbegin() == Last;
}

// The times a number comes after a greater one: each resend after a reconnect starts one run.
int StepsBack(const std::vector<int>& Numbers) {
  int Steps = 0;
  // Example: 1 2 3 2 3 4 steps back once.
  for (size_t I = 1; I < Numbers.size(); ++I) Steps += Numbers[I] < Numbers[I - 1];
  return Steps;
}

class Publishing : public testing::Test {
 protected:
  readings::TMqttOptions Options(const std::string& Url) {
    // The URL must parse, since its result is dereferenced without a check.
    return {*readings::ParseMqttUrl(Url), "", ""};
  }
  // Report and Reported share a mutex, so messages can be added from another thread while the test
  // reads them.
  readings::TReport Report = [this](const std::string& Message) {
    const std::lock_guard<std::mutex> Lock(FReportsMutex);
    Reports.push_back(Message);
  };
  std::vector<std::string> Reported() {
    const std::lock_guard<std::mutex> Lock(FReportsMutex);
    return Reports;
  }
  std::vector<std::string> Reports;

 private:
  std::mutex FReportsMutex;
};

TEST_F(Publishing, EveryRecordInOrderAndTheLastOneRetained) {
  TBroker Broker;
  TSubscriber Subscriber(Broker.Port(), Topic);
  {
    // Destroyed at the end of the block, before the subscriber's messages are checked.
    readings::TMqttPublisher Publisher(Options(Broker.Url(Topic)), Report);
    for (uint16_t N = 1; N <= 50; ++N) Publisher.Take(Record(N));
    EXPECT_TRUE(Publisher.Flush(std::chrono::seconds(60)));
    EXPECT_EQ(Publisher.Waiting(), 0u);
  }
  const std::vector<TMessage> Messages = Subscriber.WaitFor(50);
  std::vector<int> Expected(50);
  for (int N = 1; N <= 50; ++N) Expected[N - 1] = N;
  EXPECT_EQ(Numbers(Messages), Expected);
  EXPECT_EQ(Messages.front().Payload,
            R"({"time":"1970-01-01T00:00:01.000Z","travel":345,"s1":4000,"s2":1,)"
            R"("angle":0.08625,"status":"ok"})");

  // Subscribing after the publisher is gone, the newcomer can receive only the retained message.
  TSubscriber Newcomer(Broker.Port(), Topic, nullptr);
  const std::vector<TMessage> Retained = Newcomer.WaitFor(1);
  ASSERT_EQ(Retained.size(), 1u);
  EXPECT_TRUE(Retained[0].Retained);
  EXPECT_EQ(Number(Retained[0]), 50);
  // gtest evaluates the streamed text only when the check fails, that is when a report exists, so
  // front() is never called on an empty list.
  EXPECT_TRUE(Reported().empty()) << Reported().front();
}

TEST_F(Publishing, ABrokerRestartedInTheMiddleLosesNothing) {
  TBroker Broker;
  TSubscriber Subscriber(Broker.Port(), Topic);
  readings::TMqttPublisher Publisher(Options(Broker.Url(Topic)), Report);
  for (uint16_t N = 1; N <= 20; ++N) Publisher.Take(Record(N));
  // The first 20 are delivered before the broker stops.
  Subscriber.WaitFor(20);

  Broker.Stop();
  for (uint16_t N = 21; N <= 40; ++N) Publisher.Take(Record(N));
  // A zero wait returns false while records still await acknowledgement.
  EXPECT_FALSE(Publisher.Flush(std::chrono::milliseconds(0))) << "nobody to acknowledge them";
  Broker.Start();
  for (uint16_t N = 41; N <= 60; ++N) Publisher.Take(Record(N));

  EXPECT_TRUE(Publisher.Flush(broker_testing::Patience));
  const std::vector<TMessage> Messages =
      Subscriber.WaitUntil([](const std::vector<TMessage>& M) { return AllOf(M, 60); });
  // A resend after the restart may repeat numbers, giving at most one step back.
  EXPECT_LE(StepsBack(Numbers(Messages)), 1) << "in order, but for a resend after the restart";
  EXPECT_EQ(Publisher.Dropped(), 0u);
  const std::vector<std::string> Said = Reported();
  // Exactly two reports: the loss of the broker and its return.
  ASSERT_EQ(Said.size(), 2u);
  EXPECT_THAT(Said[0], HasSubstr("not reachable"));
  EXPECT_THAT(Said[1], HasSubstr("reached again"));
}

TEST_F(Publishing, WithoutABrokerTheRecordsWait) {
  // Nothing listens on this port, so every record stays waiting.
  const uint16_t Port = broker_testing::FreePort();
  readings::TMqttPublisher Publisher(
      Options("mqtt://127.0.0.1:" + std::to_string(Port) + "/" + Topic), Report);
  for (uint16_t N = 1; N <= 5; ++N) Publisher.Take(Record(N));
  EXPECT_FALSE(Publisher.Flush(std::chrono::milliseconds(0)));
  EXPECT_EQ(Publisher.Waiting(), 5u);
  // At the end of the run they are lost, and the publisher says how many.
  EXPECT_EQ(Publisher.Finish(std::chrono::seconds(0)),
            "the MQTT broker at 127.0.0.1:" + std::to_string(Port) + "/" + Topic +
                " has not taken 5 readings after 0 s; they are lost");
}

}  // namespace
