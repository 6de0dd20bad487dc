// Everything the program touches outside itself, gathered in one place.
#pragma once

#include "platform/clock.h"
#include "platform/terminal/keyboard.h"
#include "platform/printer/printer.h"
#include "platform/terminal/screen.h"
#include "platform/sound/tone.h"

struct Platform {
  TextScreen& screen;
  Keyboard& keyboard;
  Clock& clock;
  Printer& printer;
  Tone& tone;
};
