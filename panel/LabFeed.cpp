#include "panel/LabFeed.h"


#include <utility>

#include "outputs/Mosquitto.h"
#include "panel/StationRecord.h"

namespace panel {

using outputs::Mosquitto;

namespace {

constexpr int KeepAlive = 30;  // seconds
// A lost record is replaced by the next one a tenth of a second later: no acknowledgements for
// them. A station's availability changes seldom and must not be lost.
constexpr int RecordQos = 0;
constexpr int StatusQos = 1;

}  // namespace

TLabFeed::TLabFeed(outputs::TMqttTarget Target, outputs::TMqttLogin Login, std::string ClientId,
                   std::function<void()> Ready, outputs::TReport Report)
    : FTarget(std::move(Target)), FReady(std::move(Ready)), FReport(std::move(Report)) {
  std::string Error;
  FClient = outputs::NewMqttClient(FTarget, Login, ClientId, this, Error);
  if (!FClient) {
    Tell("cannot reach the MQTT broker at " + FTarget.Where() + ": " + Error);
    return;
  }
  Mosquitto().ConnectCallbackSet(FClient, OnConnect);
  Mosquitto().DisconnectCallbackSet(FClient, OnDisconnect);
  Mosquitto().MessageCallbackSet(FClient, OnMessage);
  Mosquitto().LogCallbackSet(FClient, OnLog);
  Mosquitto().ReconnectDelaySet(FClient, 1, 30, true);
  // A broker not there yet is tried again by the network thread, as a lost one is.
  if (const int Code = Mosquitto().ConnectAsync(FClient, FTarget.Host.c_str(), FTarget.Port,
                                                KeepAlive);
      Code != MOSQ_ERR_SUCCESS) {
    FAway = true;
    Tell("MQTT broker at " + FTarget.Where() + " not reachable (" + outputs::MqttError(Code) +
         "); trying again");
  }
  Mosquitto().LoopStart(FClient);
}

TLabFeed::~TLabFeed() {
  if (!FClient) return;
  Mosquitto().Disconnect(FClient);
  Mosquitto().LoopStop(FClient, false);
  Mosquitto().Destroy(FClient);
}

std::vector<TMessage> TLabFeed::Take(uint64_t& Lost) {
  std::vector<TMessage> Batch;
  const std::lock_guard<std::mutex> Lock(FMutex);
  Batch.swap(FBatch);
  Lost = std::exchange(FLost, 0);
  return Batch;
}

void TLabFeed::Tell(const std::string& Message) const {
  if (FReport) FReport(Message);
}

void TLabFeed::OnConnect(mosquitto* Client, void* Self, int Code) {
  auto& Feed = *static_cast<TLabFeed*>(Self);
  if (const char* Refusal = outputs::LoginRefusal(Code)) {
    // Waiting does not mend a refused login: the network thread ends.
    Mosquitto().Disconnect(Client);
    Feed.Tell("the MQTT broker at " + Feed.FTarget.Where() + " refused the login: " + Refusal);
    return;
  }
  if (Code != 0) return;
  // Every connection subscribes afresh: the broker keeps no session for the panel, and sends
  // the retained last record and availability of every station again.
  const std::string& Filter = Feed.FTarget.Topic;
  Mosquitto().Subscribe(Client, nullptr, Filter.c_str(), RecordQos);
  if (!Filter.ends_with("#")) {
    const std::string Status = Filter + "/status";
    Mosquitto().Subscribe(Client, nullptr, Status.c_str(), StatusQos);
  }
  if (std::exchange(Feed.FAway, false)) Feed.Tell("MQTT broker at " + Feed.FTarget.Where() +
                                                   " reached");
}

void TLabFeed::OnDisconnect(mosquitto*, void* Self, int Code) {
  auto& Feed = *static_cast<TLabFeed*>(Self);
  if (Code != 0 && !std::exchange(Feed.FAway, true))
    Feed.Tell("MQTT broker at " + Feed.FTarget.Where() + " lost; trying again");
}

void TLabFeed::OnMessage(mosquitto*, void* Self, const mosquitto_message* Message) {
  auto& Feed = *static_cast<TLabFeed*>(Self);
  const size_t Length = std::min(static_cast<size_t>(std::max(Message->payloadlen, 0)),
                                 MaxPayload + 1);
  bool Started = false;
  {
    const std::lock_guard<std::mutex> Lock(Feed.FMutex);
    if (Feed.FBatch.size() >= MaxBatch) {
      ++Feed.FLost;
      return;
    }
    Started = Feed.FBatch.empty();
    const auto* Payload = static_cast<const char*>(Message->payload);
    Feed.FBatch.push_back({Message->topic, Length ? std::string(Payload, Length) : std::string(),
                           Message->retain});
  }
  if (Started && Feed.FReady) Feed.FReady();
}

void TLabFeed::OnLog(mosquitto* Client, void* Self, int Level, const char* Text) {
  auto& Feed = *static_cast<TLabFeed*>(Self);
  if (Level != MOSQ_LOG_ERR || Feed.FTlsSaid) return;
  if (const std::optional<std::string> Cause = outputs::TlsCause(Client, Text)) {
    Feed.FTlsSaid = true;
    Feed.Tell("MQTT broker at " + Feed.FTarget.Where() + " not reachable (" + *Cause + ")");
  }
}

}  // namespace panel
