#pragma once
// TAnalogMeter, the analog dial, as a program outside this project includes it.
#include "controls/analog_meter/AnalogMeter.h"
