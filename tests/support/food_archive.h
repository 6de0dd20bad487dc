// A small food archive written straight to a data directory, for tests that
// need known foods: nine fields in the roles the diet screens rely on (name,
// unit, reference quantity, kcal, protein, fat, carbohydrate, iron, calcium),
// baseRecord 100, counters right-aligned.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Session;
struct Program;

struct Food {
  std::string name;  // at most 17 characters
  std::string unit = "gr.";
  double quantity = 100;
  double kcal = 0, protein = 0, fat = 0, carbohydrate = 0, iron = 0, calcium = 0;
};

// Writes "Descrive.QPK" and "CIBI.QPK" with the foods as records 1 to n and
// updatedCount 0.
void WriteFoodArchive(const std::filesystem::path& dir, const std::vector<Food>& foods);

// Writes the foods' archive into the session's directory, then runs the
// operation with the archive loaded and open; returns as Session::Run.
bool RunWithFoods(Session& s, const std::vector<Food>& foods, const std::string& keys,
                  const std::function<void(Program&)>& operation);

// The record of one food as the archive holds it (CR LF included).
std::string FoodRecord(const Food& food);

inline constexpr int kFoodRecordLength = 61;
inline constexpr int kFoodBaseRecord = 100;
