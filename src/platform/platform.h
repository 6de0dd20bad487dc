// Everything the program touches outside itself, gathered in one place.
#pragma once

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/tone.h"

struct Platform {
  TextScreen& screen;
  Keyboard& keyboard;
  Clock& clock;
  Printer& printer;
  Tone& tone;
};
