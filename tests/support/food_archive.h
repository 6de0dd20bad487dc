// A small food archive written straight to a data directory, for tests that
// need known foods: nine fields in the roles the diet screens rely on (name,
// unit, reference quantity, kcal, protein, fat, carbohydrate, iron, calcium),
// baseRecord 100, counters right-aligned.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Food {
  std::string name;  // at most 17 characters
  std::string unit = "gr.";
  double quantity = 100;
  double kcal = 0, protein = 0, fat = 0, carbohydrate = 0, iron = 0, calcium = 0;
};

// Writes "Descrive.QPK" and "CIBI.QPK" with the foods as records 1 to n and
// updatedCount 0.
void WriteFoodArchive(const std::filesystem::path& dir, const std::vector<Food>& foods);

// The record of one food as the archive holds it (CR LF included).
std::string FoodRecord(const Food& food);

inline constexpr int kFoodRecordLength = 61;
inline constexpr int kFoodBaseRecord = 100;
