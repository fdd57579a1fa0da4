/*
 * Keeps messages in a deque whose first FSent entries are the ones sent on the present connection.
 * Push trims old entries from the front, Sent and Acknowledged mark entries, RemoveDelivered pops
 * the acknowledged ones from the front, and Resend turns every unacknowledged entry back into
 * unsent. ReconnectDelay is separate: it computes the pause between connection attempts.
 */
#include "outputs/RecordQueue.h"

#include <algorithm>
#include <utility>

namespace outputs {

namespace {

constexpr std::chrono::milliseconds FirstDelay(500);
constexpr std::chrono::milliseconds LongestDelay(30'000);

}  // namespace

void TRecordQueue::Push(std::string Message, TSteadyTime Time) {
  // Dropping a front entry that was already sent also lowers FSent, so that FSent still counts the
  // sent entries at the front.
  while (!FEntries.empty() && Time - FEntries.front().Time > FSpan) {
    FEntries.pop_front();
    if (FSent > 0) --FSent;
    ++FDropped;
  }
  FEntries.push_back({std::move(Message), Time});
}

const std::string* TRecordQueue::NextToSend() const {
  return FSent < FEntries.size() ? &FEntries[FSent].Message : nullptr;
}

// NextToSend must have returned a message just before this call, or FSent would index past the
// end.
void TRecordQueue::Sent(int Id) {
  FEntries[FSent].Id = Id;
  ++FSent;
}

void TRecordQueue::Acknowledged(int Id) {
  const auto Sent = FEntries.begin() + static_cast<std::ptrdiff_t>(FSent);
  // Only sent entries that are not yet acknowledged are searched, so a repeated acknowledgement
  // does nothing.
  const auto Entry = std::find_if(FEntries.begin(), Sent, [Id](const TEntry& E) {
    return E.Id == Id && !E.Acknowledged;
  });
  if (Entry == Sent) return;
  Entry->Acknowledged = true;
  RemoveDelivered();
}

void TRecordQueue::Resend() {
  std::erase_if(FEntries, [](const TEntry& E) { return E.Acknowledged; });
  FSent = 0;
}

// Delivered messages leave from the front; one acknowledged ahead of an older one waits for it.
void TRecordQueue::RemoveDelivered() {
  while (FSent > 0 && FEntries.front().Acknowledged) {
    FEntries.pop_front();
    --FSent;
  }
}

std::chrono::milliseconds ReconnectDelay(unsigned Failures) {
  std::chrono::milliseconds Delay = FirstDelay;
  // With 0 failures the delay is 500 ms, with 3 it is 4000 ms, and with 6 it is 32000 ms, which is
  // cut to 30000. The loop stops at the cap, so a huge count cannot overflow.
  for (unsigned I = 0; I < Failures && Delay < LongestDelay; ++I) Delay *= 2;
  return std::min(Delay, LongestDelay);
}

}  // namespace outputs
