#pragma once
// A record of the converter's wires as a Value Change Dump, the format that GTKWave and
// sigrok/PulseView open: one-bit signals only (sigrok refuses vectors), SCLK, DIN, DOUT and CS at
// the converter's pins and, on the parallel port, the data register's lines D0 to D7. One time
// step per port access (on the SPI bus, per clock edge), stamped in nanoseconds of real time since
// the trace began. The file stops growing at its size limit, and the trace says so once.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "sensor/PortAccess.h"
#include "sensor/Station.h"

namespace max186 {

// The steady clock in nanoseconds: the time base of traces and of the simulated SPI bus.
int64_t SteadyNanoseconds();
// Half a period of an SPI clock of SpeedHz, in whole nanoseconds (at least 1).
int64_t SpiHalfPeriod(uint32_t SpeedHz);

// The levels of the lines, one bit each.
struct TWireLevels {
  bool Sclk = false;
  bool Din = false;
  bool Dout = false;
  bool Cs = true;
  uint8_t Data = 0xFF;  // D0 to D7; the parallel port only
  bool operator==(const TWireLevels&) const = default;
};

class TWireTrace {
 public:
  enum TBus : uint8_t { Parallel, Spi };
  // Nanoseconds on a clock that never goes back.
  using TClock = std::function<int64_t()>;

  static constexpr uint64_t DefaultLimit = 100'000'000;  // bytes
  static constexpr uint64_t MinimumLimit = 4096;         // room for the declarations

  // Writes the declarations into File (the trace owns it from now on), then a time step for every
  // call of Step. Name: the file's name, for messages; Problems: where the trace says it stops.
  // Without a clock, the steady clock.
  TWireTrace(std::FILE* File, std::string Name, TBus Bus, uint64_t Limit,
             const TProblems& Problems, TClock Clock = {});
  // Closes the file if Close has not: what it cannot write then is lost without a word.
  ~TWireTrace();
  TWireTrace(const TWireTrace&) = delete;
  TWireTrace& operator=(const TWireTrace&) = delete;

  // A trace in a new file at Path; null with Error set when the file cannot be made.
  static std::unique_ptr<TWireTrace> Create(const std::string& Path, TBus Bus, uint64_t Limit,
                                            const TProblems& Problems, std::string& Error);

  // The time on the trace's clock, for steps stamped by the caller.
  int64_t Now() const;
  // One time step: the lines stand at Levels from now on (Time: when, on the trace's clock). The
  // steps' times go strictly up, a step that would not is put a nanosecond after the last.
  void Step(const TWireLevels& Levels) { StepAt(Now(), Levels); }
  void StepAt(int64_t Time, const TWireLevels& Levels);

  // The clock edges of one SPI transfer in mode 0 that began at Start: chip select low, each bit of
  // Sent on DIN and of Received on DOUT for a whole clock period, taken on its rising edge, then
  // chip select high. Half a period of SpeedHz apart, and no earlier than half a period after the
  // last step.
  void Transfer(int64_t Start, const uint8_t* Sent, const uint8_t* Received, size_t Length,
                uint32_t SpeedHz);

  // Writes out what the trace holds and closes its file; no step is recorded after. False when
  // some of the trace could not be written (reported, as during the run).
  bool Close();

  // Whether the trace has stopped at its limit (or on a write error).
  bool Stopped() const { return FStopped; }
  // Whether some of the trace could not be written.
  bool Failed() const { return FFailed; }
  uint64_t Size() const { return FSize; }

 private:
  void Write(const char* Text, size_t Length);
  void Stop(const std::string& Why);
  void StopFailed(int Error);

  std::FILE* FFile;  // null once closed
  std::string FName;
  TBus FBus;
  uint64_t FLimit;
  const TProblems& FProblems;
  TClock FClock;
  int64_t FStart;

  uint64_t FSize = 0;
  bool FStopped = false;
  bool FFailed = false;
  bool FStarted = false;  // a first step, with every signal, has been written
  int64_t FLastTime = 0;
  TWireLevels FLast;
};

// The parallel port of a station seen through a trace: each access goes to Inner, then the trace
// gets one time step with the lines as the access left them (the registers by their offset from
// the station's base address at that access).
class TTracingPort final : public TPortAccess {
 public:
  TTracingPort(const TStation& Station, std::unique_ptr<TPortAccess> Inner,
               std::unique_ptr<TWireTrace> Trace);

  void Write(uint16_t Address, uint8_t Data) override;
  uint8_t Read(uint16_t Address) override;
  void Pause(uint32_t Microseconds) override;
  bool Failed() const override;

 private:
  void Step();

  const TStation& FStation;
  std::unique_ptr<TPortAccess> FInner;
  std::unique_ptr<TWireTrace> FTrace;
  // The registers as last written or read: data lines high and the converter not selected, SCLK
  // low, DOUT pulled high until the exchange shows otherwise.
  uint8_t FData = 0xFF;
  uint8_t FControl = 0x01;
  bool FDout = true;
};

}  // namespace max186
