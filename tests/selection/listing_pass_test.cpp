// The listing pass: every record of the selection in order, the step
// between records that may end it, the summary with its totals, and an
// empty selection that returns at once.
#include <gtest/gtest.h>

#include "archive/archive.h"
#include "platform/text.h"
#include "selection/listing_pass.h"
#include "selection/selection_file.h"
#include "support/food_archive.h"
#include "support/session.h"

namespace {

const std::vector<Food> kFoods = {{.name = "PANE", .kcal = 275, .iron = 1.25},
                                  {.name = "MELA", .kcal = 50, .iron = 0.5},
                                  {.name = "PASTA", .kcal = 350, .iron = 2}};

struct Trace {
  std::string events;
  int stopAfter = 0;  // records after which the step between records ends the pass; 0 never
};

ListingOperation TracingOperation(Trace& trace) {
  return {
      .perRecord =
          [&trace](Program& p, int32_t n) {
            UnpackRecord(p);
            trace.events += "r" + std::to_string(n) + TrimmedRight(p.archive.fieldValues[1]) + " ";
            for (const int field : {4, 8}) p.workspace.fieldTotal[field] += std::stod(p.archive.fieldValues[field]);
          },
      .betweenRecords =
          [&trace](Program&) {
            trace.events += "| ";
            return trace.stopAfter == 0 || --trace.stopAfter > 0;
          },
      .closing = [&trace](Program&) { trace.events += "closing "; },
      .closeOutput = [&trace](Program&) { trace.events += "closed"; },
  };
}

TEST(RunListingPass, RunsEachRecordInOrderThenTheSummaryAndWaitsForAKey) {
  Session s;
  Trace trace;
  EXPECT_TRUE(RunWithFoods(s, kFoods, "x", [&trace](Program& p) {
    WriteSelection(p, kCurrentSelection, {3, 1, 3});
    p.workspace.selectionSize = 3;
    p.workspace.fieldTotal[2] = 99;  // left from an earlier pass
    p.io.screen.Locate(10, 1);
    RunListingPass(p, TracingOperation(trace));
  }));
  EXPECT_EQ(trace.events, "r3PASTA | r1PANE | r3PASTA closing closed");
  EXPECT_EQ(TrimmedRight(s.Row(11)), "Records visualizzati n. 3");
  EXPECT_EQ(s.Fg(11, 1), 1);
  // Every field formatted to its width and decimals, text fields too:
  // widths 17 3 5 5 6 6 6 6 5, decimals 0 0 0 0 1 1 1 2 0.
  EXPECT_EQ(TrimmedRight(s.Row(12)), "Totali: " + std::string(16, ' ') + "0  0    0  975   0.0   0.0   0.0  5.25    0");
  EXPECT_EQ(s.program.workspace.fieldTotal[2], 0);
}

TEST(RunListingPass, TheStepBetweenRecordsMayEndThePassAtOnceWithoutSummaryOrKey) {
  Session s;
  Trace trace;
  trace.stopAfter = 1;
  EXPECT_TRUE(RunWithFoods(s, kFoods, "", [&trace](Program& p) {
    WriteSelection(p, kCurrentSelection, {1, 2, 3});
    p.workspace.selectionSize = 3;
    p.io.screen.Locate(10, 1);
    RunListingPass(p, TracingOperation(trace));
  }));
  EXPECT_EQ(trace.events, "r1PANE | closed");
  EXPECT_EQ(TrimmedRight(s.Row(11)), "");
}

TEST(RunListingPass, AMissingOrEmptySelectionOnlyClosesTheOutput) {
  for (const bool fileExists : {false, true}) {
    Session s;
    Trace trace;
    EXPECT_TRUE(RunWithFoods(s, kFoods, "", [&](Program& p) {
      if (fileExists) s.WriteFile("SEL#A.QPK", "\r\n\x1a");
      RunListingPass(p, TracingOperation(trace));
    }));
    EXPECT_EQ(trace.events, "closed");
  }
}

}  // namespace
