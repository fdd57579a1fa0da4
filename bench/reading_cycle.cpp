// One whole measurement cycle of the reading window on the simulated sensor: two channel reads
// through the converter model, the division, the text, and the angle label's update. The wiper
// alternates between two positions, so that every cycle changes the text.
#include <memory>

#include "bench/BenchMain.h"
#include "platform/vcl/SysUtils.h"
#include "reading/simple_display.h"
#include "sensor/PortAccess.h"
#include "sensor/SimulatedPort.h"
#include "sensor/Station.h"

namespace {

// Channel 1 at full travel (4000 steps), the wiper at 1000 and 2000 steps in turn.
max186::TMax186Chip::TInputs AlternatingWiper() {
  return [Turn = false](int Channel, int64_t) mutable -> int32_t {
    if (Channel == 1) return 4'000'500;
    if (Channel != 2) return 0;
    Turn = !Turn;
    return Turn ? 1'000'500 : 2'000'500;
  };
}

class TReadingWindow {
 public:
  TReadingWindow()
      : FPrevious(max186::DefaultStation().SetAccess(
            std::make_unique<max186::TSimulatedPort>(AlternatingWiper()))) {
    Form.Timer1->stop();  // cycles run here only
    Form.show();
    QApplication::processEvents();
  }
  ~TReadingWindow() { max186::DefaultStation().SetAccess(std::move(FPrevious)); }

  simple_display::TForm1 Form;

 private:
  std::unique_ptr<max186::TPortAccess> FPrevious;
};

// The cycle itself: the new text is set and the label resized; its repaint is requested.
void TavrinTestCycle(benchmark::State& State) {
  TReadingWindow Window;
  for (auto _ : State) {
    Window.Form.TavrinTest();
    benchmark::DoNotOptimize(Window.Form.ValueLabel->Caption().data());
  }
}
BENCHMARK(TavrinTestCycle);

// The cycle and the repaint the message loop then does, as each timer tick of the program.
void TavrinTestCycleAndRepaint(benchmark::State& State) {
  TReadingWindow Window;
  for (auto _ : State) {
    Window.Form.TavrinTest();
    QApplication::processEvents();
  }
}
BENCHMARK(TavrinTestCycleAndRepaint);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
