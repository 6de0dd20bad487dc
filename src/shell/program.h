// The program-wide records that every operation works on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>

#include "archive/archive.h"
#include "archive/number_entry.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "selection/workspace.h"
#include "shell/diet_state.h"
#include "shell/menu.h"

struct Program {
  Program(Platform& platform, std::filesystem::path directory, Settings programSettings = {})
      : io(platform), dataDir(std::move(directory)), settings(std::move(programSettings)) {}

  Platform& io;
  std::filesystem::path dataDir;  // every file of the program lives here
  Settings settings;
  DietState diet;
  int16_t menuChoice = 0;
  MenuList menu;
  EntrySettings entry;
  ArchiveDescriptor descriptor;
  ArchiveFile archive;
  SelectionWorkspace workspace;
};
