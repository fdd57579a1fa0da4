// The three programs end to end, as a user or a script starts them: tavrin_read's records and exit
// statuses, its end on a signal or a closed pipe, and the windows' --log and --publish, their end
// on a signal, on the simulated sensor and a real broker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "outputs/OutputOptions.h"
#include "tests/ProgramRun.h"
#include "tests/Waiting.h"
#include "tests/outputs/Broker.h"
#include "tests/outputs/JsonTesting.h"

namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) Result.push_back(Line);
  return Result;
}

using program_testing::Contents;
using program_testing::TRun;
using Programs = program_testing::TPrograms;

// Waits, within the patience, until Done says what it waits for has happened.
template <class TDone>
bool Eventually(TDone Done) {
  const auto Until = std::chrono::steady_clock::now() + broker_testing::Patience;
  while (!Done()) {
    if (std::chrono::steady_clock::now() > Until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The wait status of a program that must end by itself; one that does not is killed.
int Ended(pid_t Pid) {
  int Status = 0;
  if (!test_waiting::Ended(Pid, Status)) ADD_FAILURE() << "the program runs on";
  return Status;
}

std::string NoBrokerUrl() {
  return "mqtt://127.0.0.1:" + std::to_string(broker_testing::FreePort()) + "/lab/angle";
}

TEST_F(Programs, ReadsCsvToStandardOutput) {
  const TRun Run = this->Run(TAVRIN_READ, {"--simulate=50", "--count=3", "--interval=1",
                                           "--format=csv"});
  EXPECT_EQ(Run.Status, 0);
  EXPECT_EQ(Run.Err, "");
  const std::vector<std::string> Out = Lines(Run.Out);
  ASSERT_EQ(Out.size(), 4u);
  EXPECT_EQ(Out[0], "time,travel,s1,s2,angle,status");
  for (size_t I = 1; I < Out.size(); ++I)
    EXPECT_THAT(Out[I], AllOf(StartsWith("20"), EndsWith("Z,345,4000,2000,172.5,ok")));
}

TEST_F(Programs, AppendsJsonLinesToAFile) {
  const std::string File = Path("bench.jsonl");
  for (int Round = 0; Round < 2; ++Round) {
    const TRun Run = this->Run(TAVRIN_READ, {"--simulate=50", "--model=90", "--count=2",
                                             "--interval=1", "--format=jsonl", "--output=" + File});
    EXPECT_EQ(Run.Status, 0);
    EXPECT_EQ(Run.Out, "");
  }
  const std::vector<std::string> Records = Lines(Contents(File));
  ASSERT_EQ(Records.size(), 4u);
  for (const std::string& Record : Records)
    EXPECT_THAT(Record, EndsWith(R"(","travel":90,"s1":4000,"s2":2000,"angle":45,"status":"ok"})"));
}

TEST_F(Programs, BadUsageEndsWithStatusTwoAndOneLine) {
  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{"--simulate", "--format=xml"},
        {"--simulate", "--output=" + Path("no/such/folder/day.csv")},
        {"--simulate", "--station=bench 1"}}) {
    const TRun Run = this->Run(TAVRIN_READ, Arguments);
    EXPECT_EQ(Run.Status, 2) << Arguments[1];
    EXPECT_EQ(Run.Out, "") << Arguments[1];
    EXPECT_EQ(Lines(Run.Err).size(), 1u) << Run.Err;
  }
  EXPECT_THAT(Run(TAVRIN_READ, {"--format=xml"}).Err, HasSubstr("--format"));
}

// A port device that no machine has, so that the run is the same with or without real ports.
TEST_F(Programs, APortThatCannotBeOpenedEndsWithStatusOneAndNoRecord) {
  const std::string Device = Path("parport9");
  const TRun Run = this->Run(TAVRIN_READ, {"--port=" + Device, "--format=csv", "--count=1"});
  EXPECT_EQ(Run.Status, 1);
  EXPECT_EQ(Run.Out, "");
  ASSERT_EQ(Lines(Run.Err).size(), 1u) << Run.Err;
  EXPECT_THAT(Run.Err, AllOf(HasSubstr(Device), HasSubstr("--simulate")));
}

// The port options of the command line: another port's address, a device, the SPI bus, and the
// trace; an address or device that no machine here has ends the run with status 1.
TEST_F(Programs, TheSensorOnAnyPortOrTheSpiBus) {
  struct TCase {
    std::vector<std::string> Arguments;
    int Status;
    std::string Said;  // on standard output (status 0) or standard error
  };
  const TCase Cases[] = {
      {{"--simulate=50", "--port=0xE000"}, 0, "Z,345,4000,2000,172.5,ok"},
      {{"--simulate=50", "--port-access=spidev"}, 0, "Z,345,4000,2000,172.5,ok"},
      {{"--port=$FFF0"}, 1, "parallel port at $FFF0: the kernel lists no parallel port"},
      {{"--port=/dev/parport99"}, 1, "parallel port /dev/parport99: No such file or directory"},
      {{"--port-access=spidev", "--device=/dev/spidev99.0"}, 1, "dtparam=spi=on"},
      {{"--simulate", "--trace=" + Path("no/such/folder/run.vcd")}, 2, "cannot write the trace"},
      {{"--port-access=spidev", "--port=0xD010"}, 2, "--port names a parallel port"},
  };
  for (const TCase& Case : Cases) {
    std::vector<std::string> Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"--count=1", "--format=csv"});
    const TRun Run = this->Run(TAVRIN_READ, Arguments);
    EXPECT_EQ(Run.Status, Case.Status) << Case.Arguments[0] << Run.Err;
    if (Case.Status == 0) {
      EXPECT_THAT(Run.Out, HasSubstr(Case.Said));
    } else {
      EXPECT_EQ(Run.Out, "");
      EXPECT_EQ(Lines(Run.Err).size(), 1u) << Run.Err;
      EXPECT_THAT(Run.Err, HasSubstr(Case.Said));
    }
  }
}

// Records or a trace that did not reach their file end the run with status 1, and say so.
TEST_F(Programs, WhatCouldNotBeWrittenEndsWithStatusOne) {
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Said;
  };
  const TCase Cases[] = {
      {{"--count=3", "--output=/dev/full"},
       "tavrin_read: 3 readings could not be written to '/dev/full'.\n"},
      {{"--count=1", "--trace=/dev/full"},
       "tavrin_read: The trace /dev/full stops here: it cannot be written: No space left on "
       "device.\n"},
  };
  for (const TCase& Case : Cases) {
    std::vector<std::string> Arguments = Case.Arguments;
    Arguments.insert(Arguments.end(), {"--simulate=50", "--interval=1", "--format=csv"});
    const TRun Run = this->Run(TAVRIN_READ, Arguments);
    EXPECT_EQ(Run.Status, 1) << Case.Arguments[1];
    EXPECT_THAT(Run.Err, EndsWith(Case.Said));
  }
}

TEST_F(Programs, ListPortsListsAndEndsWithStatusZero) {
  for (const char* Program : {TAVRIN_READ, LECTURE_TAVRIN}) {
    // No display is needed: the windows list before Qt starts.
    const TRun Run = this->Run(Program, {"--list-ports"});
    EXPECT_EQ(Run.Status, 0) << Program;
    EXPECT_NE(Run.Out, "") << Program;
    EXPECT_EQ(Run.Err, "") << Program;
  }
}

TEST_F(Programs, ASignalEndsTheRunWithEverythingWritten) {
  for (const int Signal : {SIGINT, SIGTERM}) {
    int Out = -1;
    const pid_t Pid = Start(TAVRIN_READ, {"--simulate=50", "--interval=1000"}, &Out);
    std::string Text;
    bool TimedOut = false;
    // The first record shows the program at work; the signal then comes while it waits.
    while (Text.find('\n') == std::string::npos && test_waiting::ReadSome(Out, Text, TimedOut)) {
    }
    EXPECT_FALSE(TimedOut) << "no record came";
    kill(Pid, Signal);
    while (test_waiting::ReadSome(Out, Text, TimedOut)) {
    }
    EXPECT_FALSE(TimedOut) << "the output does not end after " << strsignal(Signal);
    close(Out);
    const TRun Run = Finish(Pid, Text);
    EXPECT_EQ(Run.Status, 0) << strsignal(Signal);
    EXPECT_EQ(Run.Err, "");
    EXPECT_THAT(Run.Out, EndsWith("\u00B0  (S1 4000, S2 2000)\n")) << "nothing cut short";
  }
}

TEST_F(Programs, PublishesEveryRecordBeforeItEnds) {
  broker_testing::TBroker Broker;
  broker_testing::TSubscriber Subscriber(Broker.Port(), "lab/angle");
  const TRun Run = this->Run(TAVRIN_READ, {"--simulate=50", "--count=5", "--interval=1",
                                           "--publish=" + Broker.Url("lab/angle")});
  EXPECT_EQ(Run.Status, 0);
  EXPECT_EQ(Lines(Run.Out).size(), 5u);
  for (const broker_testing::TMessage& Message : Subscriber.WaitFor(5))
    EXPECT_THAT(Message.Payload, EndsWith(R"("s1":4000,"s2":2000,"angle":172.5,"status":"ok"})"));
}

// A station that dies goes offline through the broker, with the last will it left: at once when
// its connection closes with it (SIGKILL), within 10 s of its last word when the connection stays
// open (SIGSTOP: a frozen machine, a cable pulled). Before that it was online and announced.
TEST_F(Programs, AStationThatDiesGoesOfflineThroughTheBroker) {
  broker_testing::TBroker Broker;
  const std::string Topic = "lab/bench-1/angle";
  for (const int Signal : {SIGKILL, SIGSTOP}) {
    broker_testing::TSubscriber Status(Broker.Port(), Topic + "/status", nullptr);
    const pid_t Pid = Start(TAVRIN_READ, {"--simulate=50", "--interval=100", "--format=jsonl",
                                          "--station=bench-1", "--discovery",
                                          "--publish=" + Broker.Url(Topic)});
    Status.WaitForPayload("online");
    broker_testing::TSubscriber HomeAssistant(
        Broker.Port(), "homeassistant/sensor/bench-1/angle/config", nullptr);
    const QJsonObject Angle = json_testing::Parsed(HomeAssistant.WaitFor(1).front().Payload);
    EXPECT_EQ(Angle["state_topic"], QString::fromStdString(Topic));
    EXPECT_EQ(Angle["device"].toObject()["model"], "KRW 40-345");

    kill(Pid, Signal);
    // The broker's own timer (one and a half keep-alives, 9 s), bounded generously for a loaded
    // machine: not a measure, a wait that must end.
    Status.WaitForPayload("offline", std::chrono::seconds(30));
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
    EXPECT_THAT(Lines(Contents(Path("stdout"))).front(), EndsWith(R"(,"station":"bench-1"})"));
  }
}

// SIGTERM ends a station cleanly: status 0, and "offline" delivered before it ends, left retained
// for whoever comes next. --discovery alone names the station after the host in the records.
TEST_F(Programs, SigtermEndsAStationWithOfflineAtOnce) {
  broker_testing::TBroker Broker;
  broker_testing::TSubscriber Status(Broker.Port(), "lab/angle/status", nullptr);
  const pid_t Pid = Start(TAVRIN_READ, {"--simulate=50", "--interval=100", "--format=jsonl",
                                        "--discovery", "--publish=" + Broker.Url("lab/angle")});
  Status.WaitForPayload("online");
  kill(Pid, SIGTERM);
  const TRun Run = Finish(Pid);
  EXPECT_EQ(Run.Status, 0);
  EXPECT_EQ(Run.Err, "");
  broker_testing::TSubscriber Newcomer(Broker.Port(), "lab/angle/status", nullptr);
  const broker_testing::TMessage Left = Newcomer.WaitFor(1).front();
  EXPECT_EQ(Left.Payload, "offline");
  EXPECT_TRUE(Left.Retained);
  char Host[256] = {};
  gethostname(Host, sizeof Host - 1);
  EXPECT_THAT(Lines(Run.Out).front(),
              EndsWith(",\"station\":\"" + outputs::StationFromHost(Host) + "\"}"));
}

// A broker that refuses the login ends tavrin_read at once with status 1, with or without a user;
// what was read before stays written.
TEST_F(Programs, ARefusedLoginEndsTheReaderAtOnce) {
  broker_testing::TBroker Broker("", {{"alice", "secret"}});
  const std::string Where = "127.0.0.1:" + std::to_string(Broker.Port()) + "/lab/angle";
  struct TCase {
    std::vector<std::string> Login;
    std::string Said;
  };
  const TCase Cases[] = {
      {{}, "the broker refused an anonymous login: not authorised"},
      {{"--publish-user=alice", "TAVRIN_MQTT_PASSWORD=wrong"},
       "the broker refused the login of alice: not authorised"},
  };
  for (const TCase& Case : Cases) {
    std::vector<std::string> Arguments{"--simulate=50", "--interval=100",
                                       "--publish=" + Broker.Url("lab/angle")};
    std::vector<std::string> Environment;
    for (const std::string& Item : Case.Login)
      (Item.starts_with("--") ? Arguments : Environment).push_back(Item);
    const pid_t Pid = Start(TAVRIN_READ, Arguments, nullptr, &Environment);
    const int Status = Ended(Pid);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 1) << Status;
    EXPECT_EQ(Contents(Path("stderr")),
              "tavrin_read: " + Case.Said + "; nothing is published to " + Where + "\n");
    for (const std::string& Record : Lines(Contents(Path("stdout"))))
      EXPECT_THAT(Record, EndsWith("(S1 4000, S2 2000)"));
  }
}

// A closed standard output ends tavrin_read by SIGPIPE, as it does without a broker.
TEST_F(Programs, AClosedPipeEndsTheReaderWhilePublishing) {
  int Out = -1;
  const pid_t Pid =
      Start(TAVRIN_READ, {"--simulate=50", "--interval=1", "--publish=" + NoBrokerUrl()}, &Out);
  // The publisher is at work once it has found no broker.
  EXPECT_TRUE(Eventually([&] { return Contents(Path("stderr")).find("not reachable") !=
                                      std::string::npos; }));
  char Buffer[64];
  EXPECT_GT(read(Out, Buffer, sizeof Buffer), 0);
  close(Out);
  const int Status = Ended(Pid);
  EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGPIPE) << Status;
}

// Two seconds of each window, off-screen, logging and publishing.
TEST_F(Programs, WindowsLogAndPublish) {
  broker_testing::TBroker Broker;
  for (const char* Window : {LECTURE_TAVRIN, DEMO_TAVRIN}) {
    broker_testing::TSubscriber Subscriber(Broker.Port(), Window, nullptr);
    broker_testing::TSubscriber Status(Broker.Port(), std::string(Window) + "/status", nullptr);
    const std::string Log = Path("window.csv");
    std::filesystem::remove(Log);
    const TRun Run =
        this->Run(Window, {"-platform", "offscreen", "--simulate=50", "--log=" + Log,
                           "--publish=" + Broker.Url(Window), "--screenshot=" + Path("w.png")});
    EXPECT_EQ(Run.Status, 0) << Window << ": " << Run.Err;
    const std::vector<std::string> Records = Lines(Contents(Log));
    ASSERT_GE(Records.size(), 2u) << Window;
    EXPECT_EQ(Records[0], "time,travel,s1,s2,angle,status");
    for (size_t I = 1; I < Records.size(); ++I)
      EXPECT_THAT(Records[I], EndsWith("Z,345,4000,2000,172.5,ok")) << Window;
    EXPECT_THAT(Subscriber.WaitFor(1).front().Payload, HasSubstr(R"("angle":172.5)"));
    const std::vector<broker_testing::TMessage> Said = Status.WaitForPayload("offline");
    ASSERT_EQ(Said.size(), 2u) << Window;
    EXPECT_EQ(Said.front().Payload, "online") << Window;
  }
}

// A window whose login the broker refuses says so once, in its language, and goes on reading,
// without publishing.
TEST_F(Programs, AWindowTellsOfARefusedLoginOnceAndGoesOn) {
  broker_testing::TBroker Broker("", {{"alice", "secret"}});
  for (const char* Window : {LECTURE_TAVRIN, DEMO_TAVRIN}) {
    const std::string Log = Path("window.csv");
    std::filesystem::remove(Log);
    const TRun Run =
        this->Run(Window, {"-platform", "offscreen", "--simulate=50", "--log=" + Log,
                           "--publish=" + Broker.Url("lab/angle"), "--screenshot=" + Path("w.png")});
    EXPECT_EQ(Run.Status, 0) << Window << ": " << Run.Err;
    const std::vector<std::string> Said = Lines(Run.Err);
    EXPECT_EQ(std::count_if(Said.begin(), Said.end(),
                            [](const std::string& Line) {
                              return Line.find("a refusé une connexion anonyme") != std::string::npos;
                            }),
              1)
        << Run.Err;
    EXPECT_THAT(Run.Err, testing::Not(HasSubstr("not reachable")));
    EXPECT_GE(Lines(Contents(Log)).size(), 2u) << "the readings go on";
  }
}

// SIGINT or SIGTERM ends a window as closing it does: the readings the broker has not taken are
// counted.
TEST_F(Programs, ASignalEndsAWindowWithTheLostReadingsCounted) {
  for (const auto& [Window, Signal] : {std::pair(LECTURE_TAVRIN, SIGINT),
                                       std::pair(DEMO_TAVRIN, SIGTERM)}) {
    const std::string Log = Path("window.csv");
    std::filesystem::remove(Log);
    const pid_t Pid = Start(Window, {"-platform", "offscreen", "--simulate=50", "--log=" + Log,
                                     "--publish=" + NoBrokerUrl()});
    // Once a reading is logged, the publisher holds it too.
    EXPECT_TRUE(Eventually([&] { return Lines(Contents(Log)).size() >= 2; })) << Window;
    kill(Pid, Signal);
    const TRun Run = Finish(Pid);
    EXPECT_EQ(Run.Status, 0) << Window;
    EXPECT_THAT(Run.Err, testing::ContainsRegex("has not taken [1-9][0-9]* readings after 2 s; "
                                                "they are lost"))
        << Window;
  }
}

TEST_F(Programs, AWindowsLogThatCannotBeOpenedStopsItAtStart) {
  const std::string Log = Path("no/such/folder/day.csv");
  const TRun Run =
      this->Run(LECTURE_TAVRIN, {"-platform", "offscreen", "--simulate", "--log=" + Log});
  EXPECT_EQ(Run.Status, 2);
  ASSERT_FALSE(Lines(Run.Err).empty());
  EXPECT_EQ(Lines(Run.Err).back(),  // after whatever Qt says of the environment
            "lecture_tavrin: cannot open '" + Log + "': No such file or directory");
}

}  // namespace
