#include "outputs/MqttPublisher.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "outputs/Formats.h"
#include "outputs/Mosquitto.h"
#include "sensor/SensorModels.h"

namespace outputs {

namespace {

using namespace std::chrono_literals;

// Seconds: the broker gives a silent station up after one and a half times this, 9 s, and
// publishes its last will.
constexpr int KeepAlive = 6;
constexpr int Qos = 1;
constexpr auto ConnectTimeout = 10s;  // for the broker's answer to a connection
constexpr auto ServiceInterval = 1s;  // keep-alive and time-out checks while connected
constexpr size_t MaxInFlight = 64;    // records sent and not yet acknowledged
constexpr auto OfflineTimeout = 2s;   // for the broker to take "offline" at the end
constexpr std::string_view Online = "online";
constexpr std::string_view Offline = "offline";

}  // namespace

std::string StatusTopic(const TMqttTarget& Target) { return Target.Topic + "/status"; }

std::vector<TAnnouncement> DiscoveryDocuments(const TMqttTarget& Target, const std::string& Station,
                                              const TDiscovery& Discovery, int32_t TravelTenths) {
  using max186::TSignal;
  const std::optional<max186::TSensorModel> Model = max186::ModelWithTravel(TravelTenths / 10);
  const std::string Device = "tavrin_" + Station;
  TJsonObject DeviceInfo;
  DeviceInfo.Strings("identifiers", {Device})
      .String("name", Station)
      .String("model", Model ? Model->MenuEntry : "KRW 40")
      .String("sw_version", Discovery.Version);
  // What both entities share: the records' topic, the station's availability, the device.
  const auto Entity = [&](std::string_view Key, std::string_view Name) {
    TJsonObject Document;
    Document.String("name", Name)
        .String("unique_id", Device + "_" + std::string(Key))
        .String("state_topic", Target.Topic)
        .String("availability_topic", StatusTopic(Target))
        .String("payload_available", Online)
        .String("payload_not_available", Offline)
        .Object("device", DeviceInfo);
    return Document;
  };
  // A record without an angle (its status not ok) leaves the state unknown, not 0.
  TJsonObject Angle = Entity("angle", "Angle");
  Angle.String("value_template", "{{ value_json.angle if value_json.status == 'ok' else None }}")
      .String("unit_of_measurement", "\u00B0")
      .String("state_class", "measurement");
  TJsonObject Status = Entity("status", "Status");
  Status.String("value_template", "{{ value_json.status }}")
      .String("device_class", "enum")
      .Strings("options", {SignalName(TSignal::Ok), SignalName(TSignal::NoSignal),
                           SignalName(TSignal::PortError)});
  const std::string Base = Discovery.Prefix + "/sensor/" + Station + "/";
  return {{Base + "angle/config", Angle.Text()}, {Base + "status/config", Status.Text()}};
}

TMqttPublisher::TMqttPublisher(TMqttOptions Options, TReport Report, TReport Refused,
                               max186::TClock& Clock)
    : FOptions(std::move(Options)),
      FReport(std::move(Report)),
      FRefusedReport(std::move(Refused)),
      FClock(Clock),
      FWakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  FNextAttempt = FClock.Steady();
  FThread = std::thread([this] { Run(); });
}

TMqttPublisher::~TMqttPublisher() {
  FStopping = true;
  const uint64_t One = 1;
  [[maybe_unused]] const ssize_t Written = write(FWakeFd, &One, sizeof One);
  FThread.join();
  close(FWakeFd);
}

// Only the queue is touched here; the write to the eventfd cannot block.
void TMqttPublisher::Take(const max186::TReading& Reading) {
  if (FRefused) return;
  FTravel = Reading.Travel;
  std::string Message = Line(TFormat::JsonLines, Reading, FOptions.Station);
  Message.pop_back();  // the line end
  {
    const std::lock_guard<std::mutex> Lock(FMutex);
    FQueue.Push(std::move(Message), FClock.Steady());
  }
  const uint64_t One = 1;
  [[maybe_unused]] const ssize_t Written = write(FWakeFd, &One, sizeof One);
}

bool TMqttPublisher::Flush(std::chrono::milliseconds Timeout) {
  std::unique_lock<std::mutex> Lock(FMutex);
  return FDelivered.wait_for(Lock, Timeout, [this] { return FQueue.Size() == 0; });
}

std::string TMqttPublisher::Finish(std::chrono::seconds Timeout) {
  const bool Delivered = Flush(Timeout);
  const size_t Left = Waiting();
  const uint64_t Gone = Dropped();
  if (FRefused || (Delivered && Gone == 0)) return {};
  const std::string After = " after " + std::to_string(Timeout.count()) + " s";
  std::string Lost = "the MQTT broker at " + FOptions.Target.Where() + " has not taken " +
                     std::to_string(Left + Gone) + " readings";
  if (Gone == 0) {
    Lost += After;
  } else if (Left == 0) {
    Lost += ", dropped after ten minutes of waiting";
  } else {
    Lost += ": " + std::to_string(Left) + " still waiting" + After + ", " + std::to_string(Gone) +
            " dropped after ten minutes of waiting";
  }
  return Lost + "; they are lost";
}

size_t TMqttPublisher::Waiting() {
  const std::lock_guard<std::mutex> Lock(FMutex);
  return FQueue.Size();
}

uint64_t TMqttPublisher::Dropped() {
  const std::lock_guard<std::mutex> Lock(FMutex);
  return FQueue.Dropped();
}

void TMqttPublisher::Run() {
  // A broker gone away must not end the program through a write to its socket: SIGPIPE waits,
  // blocked, in this thread, where libmosquitto does all its writing, and its write fails.
  sigset_t Pipe;
  sigemptyset(&Pipe);
  sigaddset(&Pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &Pipe, nullptr);

  while (!FStopping) {
    if (!FClient && !FRefused && FClock.Steady() >= FNextAttempt) Connect();
    Announce();
    PublishWaiting();

    pollfd Fds[2] = {{FWakeFd, POLLIN, 0}, {-1, 0, 0}};
    std::chrono::milliseconds Timeout = ServiceInterval;
    if (FClient) {
      Fds[1].fd = Mosquitto().Socket(FClient);
      Fds[1].events = static_cast<short>(POLLIN | (Mosquitto().WantWrite(FClient) ? POLLOUT : 0));
    } else {
      Timeout = std::chrono::ceil<std::chrono::milliseconds>(FNextAttempt - FClock.Steady());
    }
    poll(Fds, 2, static_cast<int>(std::max(Timeout, 0ms).count()));
    if (Fds[0].revents & POLLIN) {
      uint64_t Count = 0;
      [[maybe_unused]] const ssize_t Read = read(FWakeFd, &Count, sizeof Count);
    }
    if (FClient) Service(Fds[1].revents);
  }
  SayOffline();
  if (FClient) {
    Mosquitto().Disconnect(FClient);
    Mosquitto().Destroy(FClient);
  }
}

// A fresh client for every connection, so that nothing of the last one is sent again behind the
// queue's back: the queue alone decides what goes out, and in which order.
void TMqttPublisher::Connect() {
  FAttemptStarted = FClock.Steady();
  FLost.reset();
  FTlsCause.reset();
  FOnlineSaid = false;
  FAnnouncedTravel = 0;
  std::string Error;
  FClient = NewMqttClient(FOptions.Target, {FOptions.User, FOptions.Password}, FOptions.ClientId,
                          this, Error);
  if (!FClient) return Lose(Error);
  Mosquitto().ConnectCallbackSet(FClient, OnConnect);
  Mosquitto().DisconnectCallbackSet(FClient, OnDisconnect);
  Mosquitto().PublishCallbackSet(FClient, OnPublish);
  Mosquitto().LogCallbackSet(FClient, OnLog);
  // Left with the broker before connecting: its word when the station dies.
  const std::string Status = StatusTopic(FOptions.Target);
  if (const int Code = Mosquitto().WillSet(FClient, Status.c_str(), static_cast<int>(Offline.size()),
                                          Offline.data(), Qos, true);
      Code != MOSQ_ERR_SUCCESS)
    return Lose(MqttError(Code));
  const int Code = Mosquitto().ConnectAsync(FClient, FOptions.Target.Host.c_str(),
                                           FOptions.Target.Port, KeepAlive);
  if (Code != MOSQ_ERR_SUCCESS) Lose(Failure(Code));
}

std::string TMqttPublisher::Failure(int Code) const {
  return Code == MOSQ_ERR_TLS && FTlsCause ? *FTlsCause : MqttError(Code);
}

std::optional<int> TMqttPublisher::PublishRetained(const std::string& Topic,
                                                   const std::string& Payload) {
  int Id = 0;
  const int Code = Mosquitto().Publish(FClient, &Id, Topic.c_str(), static_cast<int>(Payload.size()),
                                     Payload.data(), Qos, true);
  if (Code == MOSQ_ERR_SUCCESS) return Id;
  Lose(MqttError(Code));
  return std::nullopt;
}

void TMqttPublisher::Announce() {
  if (!FConnected) return;
  if (!FOnlineSaid) {
    if (!PublishRetained(StatusTopic(FOptions.Target), std::string(Online))) return;
    FOnlineSaid = true;
  }
  // The documents name the sensor model, known from the records.
  const int32_t Travel = FTravel;
  if (!FOptions.Discovery || Travel == 0 || Travel == FAnnouncedTravel) return;
  for (const TAnnouncement& Announcement :
       DiscoveryDocuments(FOptions.Target, FOptions.Station, *FOptions.Discovery, Travel)) {
    if (!PublishRetained(Announcement.Topic, Announcement.Document)) return;
  }
  FAnnouncedTravel = Travel;
}

// The broker drops the last will on a clean disconnection, so the station says it first.
void TMqttPublisher::SayOffline() {
  if (!FConnected) return;
  FOfflineId = PublishRetained(StatusTopic(FOptions.Target), std::string(Offline));
  const max186::TClock::TSteadyTime Until = FClock.Steady() + OfflineTimeout;
  while (FClient && FOfflineId && FClock.Steady() < Until) {
    pollfd Fd = {Mosquitto().Socket(FClient),
                 static_cast<short>(POLLIN | (Mosquitto().WantWrite(FClient) ? POLLOUT : 0)), 0};
    poll(&Fd, 1, static_cast<int>(std::chrono::milliseconds(100).count()));
    Service(Fd.revents);
  }
}

void TMqttPublisher::PublishWaiting() {
  if (!FConnected) return;
  std::optional<std::string> Failure;
  {
    // No callback of ours runs inside mosquitto_publish, so the lock may be held across it.
    const std::lock_guard<std::mutex> Lock(FMutex);
    while (FQueue.InFlight() < MaxInFlight) {
      const std::string* Message = FQueue.NextToSend();
      if (!Message) break;
      int Id = 0;
      const int Code = Mosquitto().Publish(FClient, &Id, FOptions.Target.Topic.c_str(),
                                         static_cast<int>(Message->size()), Message->data(), Qos,
                                         true);
      if (Code != MOSQ_ERR_SUCCESS) {
        Failure = MqttError(Code);
        break;
      }
      FQueue.Sent(Id);
    }
  }
  if (Failure) Lose(std::move(*Failure));
}

void TMqttPublisher::Service(short Events) {
  int Code = MOSQ_ERR_SUCCESS;
  if (Events & (POLLIN | POLLERR | POLLHUP)) Code = Mosquitto().LoopRead(FClient, 1);
  if (Code == MOSQ_ERR_SUCCESS && !FLost && (Events & POLLOUT))
    Code = Mosquitto().LoopWrite(FClient, 1);
  if (Code == MOSQ_ERR_SUCCESS && !FLost) Code = Mosquitto().LoopMisc(FClient);
  if (FRefusal) return Refuse(*FRefusal);
  if (FLost) return Lose(*FLost);
  if (Code != MOSQ_ERR_SUCCESS) return Lose(Failure(Code));
  if (!FConnected && FClock.Steady() - FAttemptStarted > ConnectTimeout)
    Lose("no answer from the broker");
}

void TMqttPublisher::Lose(std::string Why) {
  if (FClient) Mosquitto().Destroy(FClient);
  FClient = nullptr;
  FFailures = FConnected ? 0 : FFailures + 1;
  FConnected = false;
  FLost.reset();
  {
    const std::lock_guard<std::mutex> Lock(FMutex);
    FQueue.Resend();
  }
  FNextAttempt = FClock.Steady() + ReconnectDelay(FFailures);
  // Lost at the very end, while saying "offline", nothing is left to wait.
  if (!std::exchange(FAway, true) && FReport && !FStopping) {
    FReport("MQTT broker at " + FOptions.Target.Where() + " not reachable (" + Why +
            "); the records wait for it, up to ten minutes of them");
  }
}

// The login is refused: nothing more is sent, nor kept for the broker.
void TMqttPublisher::Refuse(int Code) {
  Mosquitto().Destroy(FClient);
  FClient = nullptr;
  FConnected = false;
  FRefusal.reset();
  FRefused = true;
  {
    const std::lock_guard<std::mutex> Lock(FMutex);
    FQueue = TRecordQueue();
    FDelivered.notify_all();
  }
  const std::string Why = max186::Translated(FOptions.Translator, LoginRefusal(Code));
  const std::string Where = FOptions.Target.Where();
  const std::string Said =
      FOptions.User.empty()
          ? max186::Translated(FOptions.Translator,
                               QT_TRANSLATE_NOOP("tavrin",
                                                 "the broker refused an anonymous login: %1; "
                                                 "nothing is published to %2"),
                               {Why, Where})
          : max186::Translated(FOptions.Translator,
                               QT_TRANSLATE_NOOP("tavrin",
                                                 "the broker refused the login of %1: %2; "
                                                 "nothing is published to %3"),
                               {FOptions.User, Why, Where});
  if (FRefusedReport) FRefusedReport(Said);
}

void TMqttPublisher::ReportDropped() {
  const uint64_t Dropped = TMqttPublisher::Dropped();
  if (Dropped == FReportedDropped || !FReport) return;
  FReport(std::to_string(Dropped - FReportedDropped) +
          " records older than ten minutes were dropped while the MQTT broker was away");
  FReportedDropped = Dropped;
}

void TMqttPublisher::OnConnect(mosquitto*, void* Self, int Code) {
  auto& Publisher = *static_cast<TMqttPublisher*>(Self);
  if (LoginRefusal(Code)) {
    Publisher.FRefusal = Code;
    return;
  }
  if (Code != 0) {
    Publisher.FLost = Mosquitto().ConnackString(Code);
    return;
  }
  Publisher.FConnected = true;
  Publisher.FFailures = 0;
  if (std::exchange(Publisher.FAway, false) && Publisher.FReport) {
    Publisher.FReport("MQTT broker at " + Publisher.FOptions.Target.Where() + " reached again");
  }
  Publisher.ReportDropped();
}

void TMqttPublisher::OnDisconnect(mosquitto*, void* Self, int /*Code*/) {
  auto& Publisher = *static_cast<TMqttPublisher*>(Self);
  if (!Publisher.FLost) Publisher.FLost = "connection lost";
}

// The first error of an attempt that the library logs while its TLS session still exists, so
// that the verification's result can be read from it.
void TMqttPublisher::OnLog(mosquitto* Client, void* Self, int Level, const char* Text) {
  auto& Publisher = *static_cast<TMqttPublisher*>(Self);
  if (Level != MOSQ_LOG_ERR || Publisher.FTlsCause) return;
  Publisher.FTlsCause = TlsCause(Client, Text);
}

void TMqttPublisher::OnPublish(mosquitto*, void* Self, int Id) {
  auto& Publisher = *static_cast<TMqttPublisher*>(Self);
  if (Publisher.FOfflineId == Id) Publisher.FOfflineId.reset();
  const std::lock_guard<std::mutex> Lock(Publisher.FMutex);
  Publisher.FQueue.Acknowledged(Id);
  if (Publisher.FQueue.Size() == 0) Publisher.FDelivered.notify_all();
}

}  // namespace outputs
