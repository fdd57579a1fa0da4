#pragma once
// Records published to an MQTT broker, one JSON message each (QoS 1, retained, so that the broker
// keeps the last one for newcomers), on the topic given and nothing else. The measuring thread only
// queues: a thread of the publisher's own talks to the broker. When the broker goes away the
// records wait, up to ten minutes of them, and go out in order once it is back; the publisher
// reconnects with a growing pause, and drops and counts the records beyond those ten minutes.
// A broker that refuses the login is not away: the publisher says so once and publishes nothing
// more.
//
// TOPIC/status tells whether the station is there, retained: "online" after every connection,
// "offline" on a clean end, delivered before the publisher disconnects, and "offline" from the
// broker itself (the last will left with every connection) within 10 s of a station that dies.
// With discovery, Home Assistant's MQTT discovery documents for the station's angle and status
// are published, retained, on every connection and whenever the sensor model changes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "outputs/MqttClient.h"
#include "outputs/RecordQueue.h"
#include "outputs/Report.h"
#include "sensor/Clock.h"
#include "sensor/Messages.h"
#include "sensor/Record.h"

namespace outputs {

// What Home Assistant is told of the station.
struct TDiscovery {
  std::string Prefix;   // of the discovery topics: "homeassistant"
  std::string Version;  // of the program, as the device's software
};

struct TMqttOptions {
  TMqttTarget Target;
  std::string User;      // empty: none
  std::string Password;  // sent only with a user
  std::string ClientId;  // unique to the process; empty: one the library makes up
  std::string Station;   // named in every record and in discovery; empty: none
  std::optional<TDiscovery> Discovery;  // with a station
  // The language of the refusal it reports; none: English.
  max186::TTranslator Translator;
};

// The topic of a station's availability: "TOPIC/status".
std::string StatusTopic(const TMqttTarget& Target);

// A discovery document and where it goes.
struct TAnnouncement {
  std::string Topic;
  std::string Document;
};
// The Home Assistant discovery documents of a station publishing to Target with a sensor of
// TravelTenths: its angle and its status.
std::vector<TAnnouncement> DiscoveryDocuments(const TMqttTarget& Target, const std::string& Station,
                                              const TDiscovery& Discovery, int32_t TravelTenths);

class TMqttPublisher final : public max186::TReadingSink {
 public:
  // Report tells of the broker's coming and going and of records dropped; Refused, once, from the
  // publisher's thread, that the broker refused the login.
  TMqttPublisher(TMqttOptions Options, TReport Report, TReport Refused,
                 max186::TClock& Clock = max186::SystemClock());
  ~TMqttPublisher() override;

  void Take(const max186::TReading& Reading) override;

  // Waits until the broker has acknowledged every record taken, for at most Timeout; returns
  // whether it has.
  bool Flush(std::chrono::milliseconds Timeout);
  // Flush at the end of a run: empty when the broker took every record in time (or refused the
  // login, which was said), else the line that says how many readings are lost: those it has not
  // taken and those dropped from the queue during the run.
  std::string Finish(std::chrono::seconds Timeout);
  // Records not yet acknowledged, and records dropped since the start.
  size_t Waiting();
  uint64_t Dropped();
  // The broker refused the login: nothing is published.
  bool Refused() const { return FRefused; }

 private:
  void Run();
  void Connect();
  void PublishWaiting();
  // "online" and the discovery documents, once a connection and after each change of the model.
  void Announce();
  // A retained message of QoS 1 outside the queue; its packet id, or none when it failed (and
  // the connection is lost).
  std::optional<int> PublishRetained(const std::string& Topic, const std::string& Payload);
  // "offline", delivered, before a clean end.
  void SayOffline();
  // Why is a copy: it may be one of the members that losing the connection resets.
  void Lose(std::string Why);
  void Refuse(int Code);
  void Service(short Events);
  void ReportDropped();
  std::string Failure(int Code) const;

  static void OnConnect(mosquitto*, void* Self, int Code);
  static void OnDisconnect(mosquitto*, void* Self, int Code);
  static void OnPublish(mosquitto*, void* Self, int Id);
  static void OnLog(mosquitto* Client, void* Self, int Level, const char* Text);

  const TMqttOptions FOptions;
  const TReport FReport;
  const TReport FRefusedReport;
  max186::TClock& FClock;
  const int FWakeFd;  // an eventfd: Take and the destructor wake the thread through it

  std::mutex FMutex;  // guards the queue and the counts
  std::condition_variable FDelivered;
  TRecordQueue FQueue;

  // The thread's own.
  mosquitto* FClient = nullptr;
  bool FConnected = false;       // the broker accepted the connection
  std::optional<std::string> FLost;  // the connection ended inside a callback, for this reason
  std::optional<int> FRefusal;       // the broker's answer to the login, when it refused it
  std::optional<std::string> FTlsCause;  // why the TLS handshake of this attempt failed
  unsigned FFailures = 0;        // attempts failed since the last connection
  bool FAway = false;            // the broker was reported unreachable
  uint64_t FReportedDropped = 0;  // drops already told of
  bool FOnlineSaid = false;         // on this connection
  int32_t FAnnouncedTravel = 0;      // the model of the discovery documents of this connection
  std::optional<int> FOfflineId;     // the packet of the last "offline", until acknowledged
  max186::TClock::TSteadyTime FNextAttempt;
  max186::TClock::TSteadyTime FAttemptStarted;

  std::atomic<int32_t> FTravel = 0;  // of the last record taken; 0 before the first
  std::atomic<bool> FStopping = false;
  std::atomic<bool> FRefused = false;
  std::thread FThread;
};

}  // namespace outputs
