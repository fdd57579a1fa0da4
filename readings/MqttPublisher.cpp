/*
 * Sends each reading as one JSON message to an MQTT broker, from a thread of its own. Take, on the
 * caller's thread, queues the message under FMutex and wakes that thread through an eventfd. Run
 * connects when due, publishes what waits, polls the eventfd and the client's socket, and drives
 * libmosquitto's read, write and misc steps by hand. The library's callbacks run inside those
 * steps, on the same thread, and leave the connection's state in FConnected and FLost. Lose drops
 * the client, puts unacknowledged messages back and schedules the next attempt, and Flush waits on
 * FDelivered until OnPublish has emptied the queue.
 */
#include "readings/MqttPublisher.h"

#include <mosquitto.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <utility>

#include "platform/cli/Options.h"
#include "readings/Formats.h"
#include "sensor/SystemCalls.h"

namespace readings {

namespace {

using namespace std::chrono_literals;

// The usual MQTT ports, used when the URL names none: 1883 plain, 8883 for mqtts.
constexpr uint16_t PlainPort = 1883;
constexpr uint16_t TlsPort = 8883;
constexpr const char* CaDirectory = "/etc/ssl/certs";  // the system's CA store
constexpr int KeepAlive = 30;                         // seconds
constexpr int Qos = 1;
constexpr auto ConnectTimeout = 10s;  // for the broker's answer to a connection
constexpr auto ServiceInterval = 1s;  // keep-alive and time-out checks while connected
// Caps the messages sent and not yet acknowledged, so a slow broker holds the rest in the queue
// rather than in the library.
constexpr size_t MaxInFlight = 64;    // records sent and not yet acknowledged

// MOSQ_ERR_ERRNO means the cause is in errno, so its text is taken from there.
std::string ErrorOf(int Code) {
  return Code == MOSQ_ERR_ERRNO ? max186::ErrorText(errno) : mosquitto_strerror(Code);
}

// Port 0 cannot be connected to, so it is refused like text that is not a number.
std::optional<uint16_t> PortNumber(std::string_view Text) {
  const std::optional<uint16_t> Port = cli::Number<uint16_t>(Text);
  return Port && *Port != 0 ? Port : std::nullopt;
}

}  // namespace

// An IPv6 host gets its brackets back: host ::1, port 1883, topic a/b gives [::1]:1883/a/b.
std::string TMqttTarget::Where() const {
  const bool V6 = Host.find(':') != std::string::npos;
  return (V6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port) + "/" + Topic;
}

std::optional<TMqttTarget> ParseMqttUrl(std::string_view Url) {
  TMqttTarget Target;
  if (Url.starts_with("mqtt://")) {
    Url.remove_prefix(7);
  } else if (Url.starts_with("mqtts://")) {
    Url.remove_prefix(8);
    Target.Tls = true;
  } else {
    return std::nullopt;
  }
  const size_t Slash = Url.find('/');
  if (Slash == std::string_view::npos) return std::nullopt;
  std::string_view Authority = Url.substr(0, Slash);
  // The topic is everything after the first slash, further slashes included. The check below uses
  // a three-character view so that the NUL is among the characters looked for, which a plain
  // literal would cut off.
  Target.Topic = Url.substr(Slash + 1);
  // A topic to publish on names one topic: no wildcards, nothing empty, no NUL.
  if (Target.Topic.empty() || Target.Topic.find_first_of(std::string_view("+#\0", 3)) !=
                                  std::string::npos)
    return std::nullopt;

  std::string_view PortText;
  // [::1]:1884 gives host ::1 and port 1884, and [::1] alone takes the default port. [::1]x and
  // [::1]: are refused.
  if (Authority.starts_with('[')) {
    const size_t Close = Authority.find(']');
    if (Close == std::string_view::npos) return std::nullopt;
    Target.Host = Authority.substr(1, Close - 1);
    const std::string_view Rest = Authority.substr(Close + 1);
    if (!Rest.empty() && !Rest.starts_with(':')) return std::nullopt;
    if (!Rest.empty()) PortText = Rest.substr(1);
    if (Rest == ":") return std::nullopt;
  } else {
    // The first colon splits host from port, so an unbracketed ::1 leaves an empty host and is
    // refused below.
    const size_t Colon = Authority.find(':');
    Target.Host = Authority.substr(0, Colon);
    if (Colon != std::string_view::npos) {
      PortText = Authority.substr(Colon + 1);
      if (PortText.empty()) return std::nullopt;
    }
  }
  // A user part such as user@host is refused; the login comes only from the options.
  if (Target.Host.empty() || Target.Host.find_first_of("@/") != std::string::npos)
    return std::nullopt;
  if (PortText.empty()) {
    Target.Port = Target.Tls ? TlsPort : PlainPort;
  } else if (const std::optional<uint16_t> Port = PortNumber(PortText)) {
    Target.Port = *Port;
  } else {
    return std::nullopt;
  }
  return Target;
}

// The eventfd is non-blocking, so neither Take's write nor Run's read can hang. FNextAttempt is
// set to now, so the first connection is tried at once. The thread is started last.
TMqttPublisher::TMqttPublisher(TMqttOptions Options, TReport Report, max186::TClock& Clock)
    : FOptions(std::move(Options)),
      FReport(std::move(Report)),
      FClock(Clock),
      FWakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  // The library is set up once for the whole process, whichever publisher's constructor runs
  // first.
  static std::once_flag Initialised;
  std::call_once(Initialised, [] { mosquitto_lib_init(); });
  FNextAttempt = FClock.Steady();
  FThread = std::thread([this] { Run(); });
}

// Waking the poll through the eventfd lets Run see FStopping at once instead of after up to a
// second. The client is torn down only after the join, when nothing else touches it. Readings
// still queued are not waited for here; Finish does that.
TMqttPublisher::~TMqttPublisher() {
  FStopping = true;
  const uint64_t One = 1;
  [[maybe_unused]] const ssize_t Written = write(FWakeFd, &One, sizeof One);
  FThread.join();
  if (FClient) {
    mosquitto_disconnect(FClient);
    mosquitto_destroy(FClient);
  }
  close(FWakeFd);
}

// Only the queue is touched here; the write to the eventfd cannot block.
void TMqttPublisher::Take(const max186::TReading& Reading) {
  // The MQTT payload is one message, so the JSON line loses its line end.
  std::string Message = Line(TFormat::JsonLines, Reading);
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
  // Returns at once when the queue is already empty. The predicate is checked under FMutex, and
  // OnPublish wakes it when the last message is acknowledged.
  return FDelivered.wait_for(Lock, Timeout, [this] { return FQueue.Size() == 0; });
}

std::string TMqttPublisher::Finish(std::chrono::seconds Timeout) {
  if (Flush(Timeout)) return {};
  return "the MQTT broker at " + FOptions.Target.Where() + " has not taken " +
         std::to_string(Waiting()) + " readings after " + std::to_string(Timeout.count()) +
         " s; they are lost";
}

// Locks FMutex again; Flush has released it by the time Finish calls this.
size_t TMqttPublisher::Waiting() {
  const std::lock_guard<std::mutex> Lock(FMutex);
  return FQueue.Size();
}

uint64_t TMqttPublisher::Dropped() {
  const std::lock_guard<std::mutex> Lock(FMutex);
  return FQueue.Dropped();
}

void TMqttPublisher::Run() {
  while (!FStopping) {
    if (!FClient && FClock.Steady() >= FNextAttempt) Connect();
    PublishWaiting();

    // A descriptor of -1 is skipped by poll, so without a client only the eventfd is watched.
    pollfd Fds[2] = {{FWakeFd, POLLIN, 0}, {-1, 0, 0}};
    std::chrono::milliseconds Timeout = ServiceInterval;
    if (FClient) {
      Fds[1].fd = mosquitto_socket(FClient);
      // POLLOUT is asked for only while the library has bytes to write; asking for it always would
      // make poll return at once and the loop spin.
      Fds[1].events = static_cast<short>(POLLIN | (mosquitto_want_write(FClient) ? POLLOUT : 0));
    } else {
      // Without a client the wait lasts until the next attempt, rounded up so it does not wake a
      // moment early and spin. A deadline 50 ms past gives -50, which the max below makes 0.
      Timeout = std::chrono::ceil<std::chrono::milliseconds>(FNextAttempt - FClock.Steady());
    }
    poll(Fds, 2, static_cast<int>(std::max(Timeout, 0ms).count()));
    // Reading the eventfd resets its counter, so several Takes between two polls cost one wake.
    if (Fds[0].revents & POLLIN) {
      uint64_t Count = 0;
      [[maybe_unused]] const ssize_t Read = read(FWakeFd, &Count, sizeof Count);
    }
    if (FClient) Service(Fds[1].revents);
  }
}

// A fresh client for every connection, so that nothing of the last one is sent again behind the
// queue's back: the queue alone decides what goes out, and in which order.
void TMqttPublisher::Connect() {
  FAttemptStarted = FClock.Steady();
  FLost.reset();
  // A null id makes the library choose one, which it allows only with a clean session, hence true.
  FClient = mosquitto_new(nullptr, true, this);
  if (!FClient) return Lose(max186::ErrorText(errno));
  mosquitto_int_option(FClient, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  mosquitto_connect_callback_set(FClient, OnConnect);
  mosquitto_disconnect_callback_set(FClient, OnDisconnect);
  mosquitto_publish_callback_set(FClient, OnPublish);
  if (!FOptions.User.empty()) {
    mosquitto_username_pw_set(FClient, FOptions.User.c_str(),
                              FOptions.Password.empty() ? nullptr : FOptions.Password.c_str());
  }
  if (FOptions.Target.Tls) {
    const int Code = mosquitto_tls_set(FClient, nullptr, CaDirectory, nullptr, nullptr, nullptr);
    if (Code != MOSQ_ERR_SUCCESS) return Lose(ErrorOf(Code));
  }
  // Returns before the broker answers; OnConnect sets FConnected later, and Service gives up after
  // ConnectTimeout.
  const int Code = mosquitto_connect_async(FClient, FOptions.Target.Host.c_str(),
                                           FOptions.Target.Port, KeepAlive);
  if (Code != MOSQ_ERR_SUCCESS) Lose(ErrorOf(Code));
}

void TMqttPublisher::PublishWaiting() {
  if (!FConnected) return;
  std::optional<std::string> Failure;
  {
    // No callback of ours runs inside mosquitto_publish, so the lock may be held across it.
    const std::lock_guard<std::mutex> Lock(FMutex);
    // NextToSend gives the oldest message not yet sent, and Sent ties the library's message id to
    // it so OnPublish can acknowledge it.
    while (FQueue.InFlight() < MaxInFlight) {
      const std::string* Message = FQueue.NextToSend();
      if (!Message) break;
      int Id = 0;
      // QoS 1 with retain set: the broker keeps the newest reading for subscribers that join
      // later.
      const int Code = mosquitto_publish(FClient, &Id, FOptions.Target.Topic.c_str(),
                                         static_cast<int>(Message->size()), Message->data(), Qos,
                                         true);
      if (Code != MOSQ_ERR_SUCCESS) {
        Failure = ErrorOf(Code);
        break;
      }
      FQueue.Sent(Id);
    }
  }
  // Lose takes FMutex itself, so it is called only once the lock above is released.
  if (Failure) Lose(*Failure);
}

// An error or hang-up on the socket is handled through the read step, whose failure code then
// reaches Lose. A cause recorded by a callback in FLost stops the later steps and wins over the
// return code. An attempt with no CONNACK after more than ten seconds is given up.
void TMqttPublisher::Service(short Events) {
  int Code = MOSQ_ERR_SUCCESS;
  if (Events & (POLLIN | POLLERR | POLLHUP)) Code = mosquitto_loop_read(FClient, 1);
  if (Code == MOSQ_ERR_SUCCESS && !FLost && (Events & POLLOUT))
    Code = mosquitto_loop_write(FClient, 1);
  if (Code == MOSQ_ERR_SUCCESS && !FLost) Code = mosquitto_loop_misc(FClient);
  if (FLost) return Lose(*FLost);
  if (Code != MOSQ_ERR_SUCCESS) return Lose(ErrorOf(Code));
  if (!FConnected && FClock.Steady() - FAttemptStarted > ConnectTimeout)
    Lose("no answer from the broker");
}

void TMqttPublisher::Lose(const std::string& Why) {
  if (FClient) mosquitto_destroy(FClient);
  FClient = nullptr;
  // A loss after a good connection starts the count again from zero, while repeated failures to
  // connect lengthen the delay through ReconnectDelay.
  FFailures = FConnected ? 0 : FFailures + 1;
  FConnected = false;
  FLost.reset();
  {
    const std::lock_guard<std::mutex> Lock(FMutex);
    // Messages sent but not acknowledged go back to be sent again on the next client.
    FQueue.Resend();
  }
  FNextAttempt = FClock.Steady() + ReconnectDelay(FFailures);
  // Reported once per absence; OnConnect clears FAway, so the next loss is reported again.
  if (!std::exchange(FAway, true) && FReport) {
    FReport("MQTT broker at " + FOptions.Target.Where() + " not reachable (" + Why +
            "); the records wait for it, up to ten minutes of them");
  }
}

void TMqttPublisher::ReportDropped() {
  // Qualified because the local named Dropped is already in scope in its own initialiser. With 130
  // dropped and 100 reported, the text names 30.
  const uint64_t Dropped = TMqttPublisher::Dropped();
  if (Dropped == FReportedDropped || !FReport) return;
  FReport(std::to_string(Dropped - FReportedDropped) +
          " records older than ten minutes were dropped while the MQTT broker was away");
  FReportedDropped = Dropped;
}

void TMqttPublisher::OnConnect(mosquitto*, void* Self, int Code) {
  auto& Publisher = *static_cast<TMqttPublisher*>(Self);
  // A non-zero code is the broker's refusal; Service turns it into Lose with the CONNACK text.
  if (Code != 0) {
    Publisher.FLost = mosquitto_connack_string(Code);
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
  // A cause recorded earlier, such as a refusal, is kept.
  if (!Publisher.FLost) Publisher.FLost = "connection lost";
}

void TMqttPublisher::OnPublish(mosquitto*, void* Self, int Id) {
  auto& Publisher = *static_cast<TMqttPublisher*>(Self);
  const std::lock_guard<std::mutex> Lock(Publisher.FMutex);
  // With QoS 1 this runs when the broker's acknowledgement arrives, on Run's thread and outside
  // any lock of ours, so taking FMutex here cannot deadlock.
  Publisher.FQueue.Acknowledged(Id);
  if (Publisher.FQueue.Size() == 0) Publisher.FDelivered.notify_all();
}

}  // namespace readings
