// demo_tavrin: the demonstration program. Shows the angle of the chosen Tavrin sensor model,
// measured every 100 ms through a MAX186 converter on the parallel port, on an analog dial and on a
// dot-matrix display.
#include "demo/display.h"
#include "program/Start.h"

namespace {

constexpr program::TProgramInfo Demonstration = {
    "demo_tavrin",
    "Shows the angle of a Tavrin rotary sensor, read through a MAX186 converter on the "
    "parallel port, on an analog dial and on a dot-matrix display."};

}  // namespace

int main(int argc, char* argv[]) { return program::Run(argc, argv, Demonstration, display::Form1); }
