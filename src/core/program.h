// The program-wide records that every operation works on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>

#include "core/archive_records.h"
#include "core/diet_state.h"
#include "core/entry_settings.h"
#include "core/menu_list.h"
#include "core/selection_workspace.h"
#include "platform/platform.h"
#include "platform/settings.h"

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
