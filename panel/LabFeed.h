#pragma once
// The panel's link to the broker: a subscription to the records' filter and to their status
// topics, served by libmosquitto's network thread. Messages are gathered into a batch that the
// window takes whole, once a frame: the network thread tells it only when a batch starts, so that
// a thousand messages a second cost the window one wake-up a frame, not one event each.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "outputs/MqttClient.h"
#include "outputs/Report.h"

struct mosquitto;
struct mosquitto_message;

namespace panel {

struct TMessage {
  std::string Topic;
  std::string Payload;  // cut after MaxPayload + 1 bytes: too long to be read either way
  bool Retained = false;  // kept by the broker from before the subscription
};

// The messages a batch holds at most while the window does not take them; more are lost, and
// counted.
constexpr size_t MaxBatch = 100'000;

class TLabFeed {
 public:
  // Started connects to Target's broker and subscribes to its filter; Ready is called, from the
  // network thread, when a batch starts; Report, from there too, tells of the broker's coming
  // and going and of a refused login (after which nothing more is tried).
  TLabFeed(outputs::TMqttTarget Target, outputs::TMqttLogin Login, std::string ClientId,
           std::function<void()> Ready, outputs::TReport Report);
  ~TLabFeed();
  TLabFeed(const TLabFeed&) = delete;
  TLabFeed& operator=(const TLabFeed&) = delete;

  // The batch gathered since the last call, in arrival order, and the messages lost meanwhile.
  std::vector<TMessage> Take(uint64_t& Lost);

 private:
  static void OnConnect(mosquitto* Client, void* Self, int Code);
  static void OnDisconnect(mosquitto* Client, void* Self, int Code);
  static void OnMessage(mosquitto* Client, void* Self, const mosquitto_message* Message);
  static void OnLog(mosquitto* Client, void* Self, int Level, const char* Text);
  void Tell(const std::string& Message) const;

  const outputs::TMqttTarget FTarget;
  const std::function<void()> FReady;
  const outputs::TReport FReport;
  mosquitto* FClient = nullptr;

  std::mutex FMutex;  // guards the batch and the count of lost messages
  std::vector<TMessage> FBatch;
  uint64_t FLost = 0;

  // The network thread's own.
  bool FAway = false;      // the broker was said to be unreachable
  bool FTlsSaid = false;   // the TLS fault of the attempts was said
};

}  // namespace panel
