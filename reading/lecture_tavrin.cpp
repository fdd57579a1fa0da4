// lecture_tavrin: the reading program. Shows the travel of the chosen Tavrin sensor model and the
// angle measured every 100 ms through a MAX186 converter on the parallel port.
#include "program/Start.h"
#include "reading/simple_display.h"

namespace {

constexpr program::TProgramInfo Reading = {
    "lecture_tavrin",
    "Shows the travel and the angle of a Tavrin rotary sensor read through a MAX186 "
    "converter on the parallel port."};

}  // namespace

int main(int argc, char* argv[]) { return program::Run(argc, argv, Reading, simple_display::Form1); }
