/*
 * Reads the sensor-access options one argument at a time and installs the back end they chose.
 * Parse fills the options from --simulate, --port-access and --conversion-wait. It leaves a
 * one-line message in Error for a bad value, or for simulation combined with a port-access method.
 * UseAccessOptions reads the finished options, so every argument must be parsed first.
 */
#include "sensor/AccessOptions.h"

#include <cmath>
#include <memory>

#include "sensor/DirectIo.h"
#include "sensor/OptionText.h"
#include "sensor/Ppdev.h"
#include "sensor/SimulatedPort.h"
#include "sensor/SystemCalls.h"
#include "sensor/max186.h"

namespace max186 {

namespace {

using options::BadValue;
using options::Match;
using options::Number;
using options::TMatch;

constexpr std::string_view Conflict = "--simulate and --port-access exclude each other";

}  // namespace

const std::string_view AccessOptionsHelp =
    "  --simulate[=POSITION]      read the built-in simulated sensor, not the parallel port;\n"
    "                             its wiper stands at POSITION percent of the travel\n"
    "                             (0 to 100), or sweeps over it and back every ten seconds\n"
    "  --port-access=METHOD       how to reach the parallel port: ppdev (the default:\n"
    "                             /dev/parportN, group lp) or direct (port instructions,\n"
    "                             needs root)\n"
    "  --conversion-wait=MICROSECONDS\n"
    "                             pause between the command byte and the first result bit,\n"
    "                             for ports faster than the converter (0 to 10000; default 0)\n";

bool TAccessOptions::Parse(std::string_view Argument, std::string& Error) {
  // Match needs the argument to end after the name or go on with '=', so "--simulated" is not
  // taken; a bare --simulate leaves Position empty, the sweeping wiper.
  if (const TMatch Simulate = Match(Argument, "--simulate"); Simulate.Matches) {
    std::optional<double> Position;
    if (Simulate.Value) {
      Position = Number<double>(*Simulate.Value);
      // from_chars accepts "inf" and "nan", hence the isfinite test; "50" gives 50, while "101" or
      // "-1" gives the error.
      if (!Position || !std::isfinite(*Position) || *Position < 0 || *Position > 100) {
        Error = BadValue(*Simulate.Value, "--simulate",
                         "a position from 0 to 100 (percent of the travel)");
        return true;
      }
    }
    // The clash is flagged whichever of the two options comes first, and the later option still
    // takes effect.
    if (MethodChosen) Error = Conflict;
    Method = TAccessMethod::Simulation;
    SimulatedPosition = Position;
    return true;
  }
  if (const TMatch Access = Match(Argument, "--port-access"); Access.Matches) {
    // A missing value is nullopt, which equals neither name, so a bare "--port-access" is reported
    // as a bad empty value.
    if (Access.Value != "ppdev" && Access.Value != "direct") {
      Error = BadValue(Access.Value.value_or(""), "--port-access", "ppdev or direct");
      return true;
    }
    if (Method == TAccessMethod::Simulation) Error = Conflict;
    Method = Access.Value == "ppdev" ? TAccessMethod::Ppdev : TAccessMethod::Direct;
    MethodChosen = true;
    return true;
  }
  if (const TMatch Wait = Match(Argument, "--conversion-wait"); Wait.Matches) {
    // An empty or missing value, a sign or trailing text makes Number fail, so only whole decimals
    // up to MaxConversionWait pass.
    const std::optional<uint32_t> Microseconds = Number<uint32_t>(Wait.Value.value_or(""));
    if (!Microseconds || *Microseconds > MaxConversionWait) {
      Error =
          BadValue(Wait.Value.value_or(""), "--conversion-wait", "microseconds from 0 to 10000");
      return true;
    }
    ConversionWait = *Microseconds;
    return true;
  }
  // False tells the caller the argument is none of these options; Error is left untouched.
  return false;
}

void UseAccessOptions(const TAccessOptions& Options) {
  SetConversionWait(Options.ConversionWait);
  switch (Options.Method) {
    case TAccessMethod::Ppdev:
      SetPortAccess(std::make_unique<TPpdevPort>(RealSystemCalls()));
      break;
    case TAccessMethod::Direct:
      SetPortAccess(std::make_unique<TDirectPort>(RealSystemCalls()));
      break;
    case TAccessMethod::Simulation:
      SetPortAccess(
          std::make_unique<TSimulatedPort>(PotentiometerInputs(Options.SimulatedPosition)));
      break;
  }
}

}  // namespace max186
