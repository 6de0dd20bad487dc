// Steers a random run now and then: from the main menu and the selection
// menu into the screens behind them, and out of a screen that has held
// the keys for long, so that the run reaches deep screens instead of
// spending itself in one prompt.
#pragma once

#include <vector>

#include "monkey/monkey_keyboard.h"
#include "monkey/screen_coverage.h"

// Keys to type next, or none to leave the choice to chance.
std::vector<Key> GuideKeys(const ScreenCoverage& coverage, MonkeyRandom& random);
