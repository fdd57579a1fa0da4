// The publisher against a real broker: records in order, the last one retained, nothing lost when
// the broker goes away in the middle of a run, every dropped record counted, a refused login
// told once and not taken for an outage, TLS refusals named, the station's availability and its
// Home Assistant discovery documents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "outputs/MqttPublisher.h"
#include "tests/Requirements.h"
#include "tests/outputs/Broker.h"
#include "tests/outputs/JsonTesting.h"

namespace {

using broker_testing::TBroker;
using broker_testing::TMessage;
using broker_testing::TSubscriber;
using testing::HasSubstr;

constexpr char Topic[] = "lab/bench-3/angle";

// The record numbered N carries N as its S2.
max186::TReading Record(uint16_t N) {
  return max186::MakeReading(std::chrono::system_clock::time_point(std::chrono::seconds(N)), 3450,
                             4000, N, false);
}

int Number(const TMessage& Message) {
  const size_t At = Message.Payload.find("\"s2\":");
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
  return Seen.size() == static_cast<size_t>(Last) && *Seen.begin() == 1 && *Seen.rbegin() == Last;
}

// The times a number comes after a greater one: each resend after a reconnect starts one run.
int StepsBack(const std::vector<int>& Numbers) {
  int Steps = 0;
  for (size_t I = 1; I < Numbers.size(); ++I) Steps += Numbers[I] < Numbers[I - 1];
  return Steps;
}

// A clock that the test moves; the publisher's thread reads it too.
class TSharedClock final : public max186::TClock {
 public:
  TWallTime Wall() override { return TWallTime(Steady().time_since_epoch()); }
  TSteadyTime Steady() override { return TSteadyTime(std::chrono::nanoseconds(FNow.load())); }
  bool SleepUntil(TSteadyTime) override { return true; }
  void Advance(std::chrono::nanoseconds Step) { FNow += Step.count(); }

 private:
  std::atomic<std::chrono::nanoseconds::rep> FNow = 0;
};

class Publishing : public testing::Test {
 protected:
  outputs::TMqttOptions Options(const std::string& Url, std::string User = "",
                                 std::string Password = "") {
    outputs::TMqttOptions Options;
    Options.Target = *outputs::ParseMqttUrl(Url);
    Options.User = std::move(User);
    Options.Password = std::move(Password);
    return Options;
  }
  outputs::TReport Report = [this](const std::string& Message) { Tell(Reports, Message); };
  outputs::TReport Refused = [this](const std::string& Message) { Tell(Refusals, Message); };
  std::vector<std::string> Reported() {
    const std::lock_guard<std::mutex> Lock(FMutex);
    return Reports;
  }
  // The reports once one of them holds Words (or the patience is out: a failure).
  std::vector<std::string> WaitForReport(const std::string& Words) {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FSaid.wait_for(Lock, broker_testing::Patience, [&] { return Said(Reports, Words); }))
      ADD_FAILURE() << "nothing said of " << Words;
    return Reports;
  }
  std::vector<std::string> WaitForRefusal() {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FSaid.wait_for(Lock, broker_testing::Patience, [&] { return !Refusals.empty(); }))
      ADD_FAILURE() << "no refusal";
    return Refusals;
  }
  std::vector<std::string> Reports;
  std::vector<std::string> Refusals;

 private:
  static bool Said(const std::vector<std::string>& Messages, const std::string& Words) {
    for (const std::string& Message : Messages)
      if (Message.find(Words) != std::string::npos) return true;
    return false;
  }
  void Tell(std::vector<std::string>& To, const std::string& Message) {
    const std::lock_guard<std::mutex> Lock(FMutex);
    To.push_back(Message);
    FSaid.notify_all();
  }
  std::mutex FMutex;
  std::condition_variable FSaid;
};

TEST_F(Publishing, EveryRecordInOrderAndTheLastOneRetained) {
  TBroker Broker;
  TSubscriber Subscriber(Broker.Port(), Topic);
  {
    outputs::TMqttPublisher Publisher(Options(Broker.Url(Topic)), Report, Report);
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

  TSubscriber Newcomer(Broker.Port(), Topic, nullptr);
  const std::vector<TMessage> Retained = Newcomer.WaitFor(1);
  ASSERT_EQ(Retained.size(), 1u);
  EXPECT_TRUE(Retained[0].Retained);
  EXPECT_EQ(Number(Retained[0]), 50);
  EXPECT_TRUE(Reported().empty()) << Reported().front();
}

TEST_F(Publishing, ABrokerRestartedInTheMiddleLosesNothing) {
  TBroker Broker;
  TSubscriber Subscriber(Broker.Port(), Topic);
  outputs::TMqttPublisher Publisher(Options(Broker.Url(Topic)), Report, Report);
  for (uint16_t N = 1; N <= 20; ++N) Publisher.Take(Record(N));
  Subscriber.WaitFor(20);

  Broker.Stop();
  for (uint16_t N = 21; N <= 40; ++N) Publisher.Take(Record(N));
  EXPECT_FALSE(Publisher.Flush(std::chrono::milliseconds(0))) << "nobody to acknowledge them";
  Broker.Start();
  for (uint16_t N = 41; N <= 60; ++N) Publisher.Take(Record(N));

  EXPECT_TRUE(Publisher.Flush(broker_testing::Patience));
  const std::vector<TMessage> Messages =
      Subscriber.WaitUntil([](const std::vector<TMessage>& M) { return AllOf(M, 60); });
  EXPECT_LE(StepsBack(Numbers(Messages)), 1) << "in order, but for a resend after the restart";
  EXPECT_EQ(Publisher.Dropped(), 0u);
  const std::vector<std::string> Said = Reported();
  ASSERT_EQ(Said.size(), 2u);
  EXPECT_THAT(Said[0], HasSubstr("not reachable"));
  EXPECT_THAT(Said[1], HasSubstr("reached again"));
}

TEST_F(Publishing, WithoutABrokerTheRecordsWait) {
  const uint16_t Port = broker_testing::FreePort();
  outputs::TMqttPublisher Publisher(
      Options("mqtt://127.0.0.1:" + std::to_string(Port) + "/" + Topic), Report, Report);
  for (uint16_t N = 1; N <= 5; ++N) Publisher.Take(Record(N));
  EXPECT_FALSE(Publisher.Flush(std::chrono::milliseconds(0)));
  EXPECT_EQ(Publisher.Waiting(), 5u);
  // At the end of the run they are lost, and the publisher says how many.
  EXPECT_EQ(Publisher.Finish(std::chrono::seconds(0)),
            "the MQTT broker at 127.0.0.1:" + std::to_string(Port) + "/" + Topic +
                " has not taken 5 readings after 0 s; they are lost");
}

// Ten minutes of records wait; those older are dropped, and the end of the run counts them with
// those still waiting, though the broker never came back to hear of them.
TEST_F(Publishing, TheEndCountsEveryRecordDroppedWhileTheBrokerNeverCame) {
  const std::string Url =
      "mqtt://127.0.0.1:" + std::to_string(broker_testing::FreePort()) + "/" + Topic;
  TSharedClock Clock;
  outputs::TMqttPublisher Publisher(Options(Url), Report, Refused, Clock);
  // 700 records a second apart: the first 99 are more than ten minutes older than the last.
  for (uint16_t N = 1; N <= 700; ++N) {
    Publisher.Take(Record(N));
    Clock.Advance(std::chrono::seconds(1));
  }
  EXPECT_EQ(Publisher.Dropped(), 99u);
  EXPECT_EQ(Publisher.Finish(std::chrono::seconds(0)),
            "the MQTT broker at " + Url.substr(7) +
                " has not taken 700 readings: 601 still waiting after 0 s, 99 dropped after ten "
                "minutes of waiting; they are lost");
}

// A refused login is said once, through its own report, and not taken for a broker away: nothing
// is kept for it and nothing is lost at the end. The right login gets through to the same broker.
TEST_F(Publishing, ARefusedLoginIsSaidOnceAndEndsThePublishing) {
  broker_testing::TBroker Broker("", {{"alice", "secret"}});
  const std::string Where = "127.0.0.1:" + std::to_string(Broker.Port()) + "/" + Topic;
  struct TCase {
    std::string User, Password;
    std::string Said;  // empty: the login is accepted
  };
  const TCase Cases[] = {
      {"", "", "the broker refused an anonymous login: not authorised; nothing is published to " +
                   Where},
      {"alice", "wrong", "the broker refused the login of alice: not authorised; nothing is "
                         "published to " + Where},
      {"alice", "", "the broker refused the login of alice: not authorised; nothing is "
                    "published to " + Where},
      {"alice", "secret", ""},
  };
  for (const TCase& Case : Cases) {
    Refusals.clear();
    Reports.clear();
    {
      outputs::TMqttPublisher Publisher(Options(Broker.Url(Topic), Case.User, Case.Password),
                                         Report, Refused);
      Publisher.Take(Record(1));
      if (Case.Said.empty()) {
        EXPECT_TRUE(Publisher.Flush(broker_testing::Patience));
        EXPECT_FALSE(Publisher.Refused());
        continue;
      }
      EXPECT_EQ(WaitForRefusal(), std::vector<std::string>{Case.Said});
      EXPECT_TRUE(Publisher.Refused());
      Publisher.Take(Record(2));
      EXPECT_EQ(Publisher.Waiting(), 0u) << "nothing kept for a broker that refuses";
      EXPECT_EQ(Publisher.Finish(std::chrono::seconds(0)), "");
    }
    EXPECT_EQ(Refusals.size(), 1u) << Case.User;
    EXPECT_TRUE(Reported().empty()) << Reported().front();
  }
}

// Certificates made for the test in a folder of its own: a CA, and broker certificates that it
// signs for an address, a name or a day already past.
class TCertificates {
 public:
  TCertificates() {
    EXPECT_TRUE(test_requirements::ToolInstalled("openssl", "openssl"));
    char Template[] = "/tmp/tavrin-tls-XXXXXX";
    FFolder = std::string(mkdtemp(Template)) + "/";
    Run("openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 2 "
        "-subj /CN=tavrin-test-ca");
  }
  ~TCertificates() { std::filesystem::remove_all(FFolder); }

  // Name.crt and Name.key, for the subject alternative name AltName ("IP:127.0.0.1").
  void Make(const std::string& Name, const std::string& AltName, int Days = 2) {
    Run("openssl req -newkey rsa:2048 -nodes -keyout " + Name + ".key -out " + Name +
        ".csr -subj /CN=" + Name);
    Run("echo subjectAltName=" + AltName + " > " + Name + ".ext");
    Run("openssl x509 -req -in " + Name + ".csr -CA ca.crt -CAkey ca.key -CAcreateserial -out " +
        Name + ".crt -days " + std::to_string(Days) + " -extfile " + Name + ".ext");
  }
  // The broker's listener with the certificate Name.
  std::string Listener(const std::string& Name) const {
    return "certfile " + FFolder + Name + ".crt\nkeyfile " + FFolder + Name + ".key\n";
  }
  std::string Authority() const { return FFolder + "ca.crt"; }

 private:
  void Run(const std::string& Command) {
    const std::string InFolder = "cd " + FFolder + " && " + Command + " 2>/dev/null";
    ASSERT_EQ(std::system(InFolder.c_str()), 0) << Command;
  }
  std::string FFolder;
};

// OpenSSL's store of trusted certificates for the time of a test: the system's, or one file.
class TTrust {
 public:
  explicit TTrust(const std::string& File) {
    if (!File.empty()) setenv("SSL_CERT_FILE", File.c_str(), 1);
  }
  ~TTrust() { unsetenv("SSL_CERT_FILE"); }
};

TEST_F(Publishing, ATlsRefusalNamesItsCause) {
  TCertificates Certificates;
  Certificates.Make("address", "IP:127.0.0.1");
  Certificates.Make("elsewhere", "DNS:elsewhere.example");
  Certificates.Make("expired", "IP:127.0.0.1", -1);
  struct TCase {
    const char* Certificate;
    bool TrustTheTestCa;
    std::string Cause;  // empty: the broker is reached
  };
  const TCase Cases[] = {
      {"address", false, "(TLS: certificate not trusted: unable to get local issuer certificate)"},
      {"elsewhere", true, "(TLS: certificate name mismatch: host name verification failed)"},
      {"expired", true, "(TLS: certificate expired: certificate has expired)"},
      {"address", true, ""},
  };
  for (const TCase& Case : Cases) {
    broker_testing::TBroker Broker(Certificates.Listener(Case.Certificate));
    Reports.clear();
    const TTrust Trust(Case.TrustTheTestCa ? Certificates.Authority() : "");
    const std::string Url = "mqtts://127.0.0.1:" + std::to_string(Broker.Port()) + "/" + Topic;
    outputs::TMqttPublisher Publisher(Options(Url), Report, Refused);
    Publisher.Take(Record(1));
    if (Case.Cause.empty()) {
      EXPECT_TRUE(Publisher.Flush(broker_testing::Patience)) << Case.Certificate;
      EXPECT_TRUE(Reported().empty()) << Reported().front();
    } else {
      EXPECT_THAT(WaitForReport("not reachable").front(), HasSubstr(Case.Cause));
    }
  }
}

// A station says it is online, announces its angle and status to Home Assistant (again when its
// sensor model changes), names itself in its records, and leaves "offline" retained on a clean
// end: what Home Assistant and any newcomer find.
TEST_F(Publishing, AStationIsOnlineAnnouncedAndOfflineAfterACleanEnd) {
  TBroker Broker;
  const std::string Status = std::string(Topic) + "/status";
  TSubscriber Availability(Broker.Port(), Status, nullptr);
  TSubscriber Records(Broker.Port(), Topic, nullptr);
  {
    outputs::TMqttOptions Station = Options(Broker.Url(Topic));
    Station.ClientId = "bench-3-test";
    Station.Station = "bench-3";
    Station.Discovery = outputs::TDiscovery{"lab/ha", "1.2.3"};
    outputs::TMqttPublisher Publisher(Station, Report, Refused);
    Publisher.Take(Record(1));
    EXPECT_TRUE(Publisher.Flush(broker_testing::Patience));
    Availability.WaitForPayload("online");
    Publisher.Take(max186::MakeReading({}, 900, 4000, 2, false));
    EXPECT_TRUE(Publisher.Flush(broker_testing::Patience));
  }
  EXPECT_THAT(Records.WaitFor(2).front().Payload, testing::EndsWith(R"(,"station":"bench-3"})"));
  std::vector<std::string> Said;
  for (const TMessage& Message : Availability.WaitForPayload("offline"))
    Said.push_back(Message.Payload);
  EXPECT_EQ(Said, (std::vector<std::string>{"online", "offline"}));

  TSubscriber Newcomer(Broker.Port(), Status, nullptr);
  const std::vector<TMessage> Left = Newcomer.WaitFor(1);
  EXPECT_EQ(Left.front().Payload, "offline");
  EXPECT_TRUE(Left.front().Retained);

  TSubscriber HomeAssistant(Broker.Port(), "lab/ha/sensor/bench-3/+/config", nullptr);
  QJsonObject Angle, State;
  for (const TMessage& Message : HomeAssistant.WaitFor(2)) {
    EXPECT_TRUE(Message.Retained);
    const QJsonObject Document = json_testing::Parsed(Message.Payload);
    (Document["unique_id"] == "tavrin_bench-3_angle" ? Angle : State) = Document;
  }
  const QJsonObject Device{{"identifiers", QJsonArray{"tavrin_bench-3"}},
                           {"name", "bench-3"},
                           {"model", "KRW 40-90"},  // the model of the last record
                           {"sw_version", "1.2.3"}};
  for (const QJsonObject& Entity : {Angle, State}) {
    EXPECT_EQ(Entity["state_topic"], Topic);
    EXPECT_EQ(Entity["availability_topic"], QString::fromStdString(Status));
    EXPECT_EQ(Entity["payload_available"], "online");
    EXPECT_EQ(Entity["payload_not_available"], "offline");
    EXPECT_EQ(Entity["device"], Device);
  }
  EXPECT_EQ(Angle["name"], "Angle");
  EXPECT_EQ(Angle["value_template"],
            "{{ value_json.angle if value_json.status == 'ok' else None }}");
  EXPECT_EQ(Angle["unit_of_measurement"], "\u00B0");
  EXPECT_EQ(Angle["state_class"], "measurement");
  EXPECT_EQ(State["unique_id"], "tavrin_bench-3_status");
  EXPECT_EQ(State["value_template"], "{{ value_json.status }}");
  EXPECT_EQ(State["options"], (QJsonArray{"ok", "no-signal", "port-error"}));
  EXPECT_TRUE(Reported().empty()) << Reported().front();
}

}  // namespace
