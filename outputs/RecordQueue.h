#pragma once
// The records waiting for a broker, oldest first: those not yet sent, and those sent on the present
// connection and not yet acknowledged. The queue keeps a span of time's worth of records: when a
// record comes in, those taken more than the span before it are dropped and counted. When the
// connection goes, everything not acknowledged is sent again, in order, on the next one.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace outputs {

class TRecordQueue {
 public:
  using TSteadyTime = std::chrono::steady_clock::time_point;

  static constexpr std::chrono::minutes DefaultSpan{10};

  explicit TRecordQueue(std::chrono::nanoseconds Span = DefaultSpan) : FSpan(Span) {}

  // Adds a message taken at Time, after dropping those taken more than the span before it.
  void Push(std::string Message, TSteadyTime Time);

  // The oldest message not sent on the present connection, if any; Sent records that it went out
  // as the packet Id.
  const std::string* NextToSend() const;
  void Sent(int Id);
  // The packet Id was acknowledged: its message is delivered. Unknown ids are ignored (a message
  // dropped while in flight).
  void Acknowledged(int Id);
  // The connection is gone: every message not acknowledged is to be sent again.
  void Resend();

  size_t Size() const { return FEntries.size(); }
  size_t InFlight() const { return FSent; }
  // The messages dropped so far.
  uint64_t Dropped() const { return FDropped; }

 private:
  struct TEntry {
    std::string Message;
    TSteadyTime Time;
    int Id = 0;  // the packet it went out as, while sent
    bool Acknowledged = false;
  };

  void RemoveDelivered();

  std::chrono::nanoseconds FSpan;
  std::deque<TEntry> FEntries;
  size_t FSent = 0;  // the first FSent entries were sent on the present connection
  uint64_t FDropped = 0;
};

// How long to wait before the next attempt to reach the broker when Failures attempts have failed
// since the last connection: half a second after a connection is lost, doubling with each failed
// attempt up to half a minute.
std::chrono::milliseconds ReconnectDelay(unsigned Failures);

}  // namespace outputs
