/*
 * Times a run of bad statuses from its first record. Lost is set once the run exceeds Patience,
 * and a good status clears it.
 */
#include "outputs/SignalWatch.h"

namespace outputs {

bool TSignalWatch::Take(max186::TSignal Status, TSteadyTime Now) {
  const bool WasLost = FLost;
  if (Status == max186::TSignal::Ok) {
    FBadSince.reset();
    FLost = false;
  } else {
    if (!FBadSince) FBadSince = Now;
    FLost = Now - *FBadSince > Patience;
  }
  return FLost != WasLost;
}

}  // namespace outputs
