#pragma once
// TLCDLabel, the dot-matrix display, as a program outside this project includes it.
#include "controls/lcd/LCD_Lab.h"
