// "Stampa".
#include "selection/print_selection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/number_format.h"
#include "archive/number_value.h"
#include "core/program.h"
#include "kit/print_job.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "selection/answers.h"
#include "selection/engine_screen.h"
#include "selection/field_list.h"
#include "selection/listing_pass.h"
#include "selection/listing_screen.h"
#include "selection/selection_file.h"

namespace {

// The ASCII codes SI, DC2 and FF: the first two switch condensed type on and off, the last ejects
// the page.
constexpr int kCondensedControl = 15, kNormalControl = 18, kFormFeed = 12;
// The line widths belong to the type in use: PrintTable sets 225 together with condensed type, and
// 132 goes with the return to normal type.
constexpr int kCondensedWidth = 225, kWideWidth = 132;
constexpr std::size_t kShownLabelLength = 79;

// The question in red, at the column of a new line; true for "S".
bool Confirmed(Program& program, int column) {
  TextScreen& screen = program.io.screen;
  // The red is still set when this returns; both callers set the normal colour once the answer is
  // yes.
  screen.Color(4, 7);
  screen.NewLine();
  PrintAtColumn(screen, column, "Confermi ? ");
  return AnsweredYes(program);
}

// The table's heading: "Prog. " and the picked fields' names, each followed by three blanks.
std::string TableHeading(const Program& program) {
  std::string heading = program.workspace.pick[0] == 1 ? "Prog. " : "";
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    if (program.workspace.pick[i] == 1) heading += program.descriptor.fields[i].name + "   ";
  }
  return heading;
}

std::string TableLine(const Program& program, int32_t n) {
  // Five columns for the number and a blank make six characters, the length of "Prog. " in the
  // heading. fieldValues must hold record n, unpacked.
  std::string line = program.workspace.pick[0] == 1 ? RightAligned(std::to_string(n), 5) + " " : "";
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    if (program.workspace.pick[i] == 1) line += program.archive.fieldValues[i] + "   ";
  }
  return line;
}

// "Tot." and, under each picked field, its total or blanks, right edges
// under the columns' right edges.
std::string TotalsLine(Program& program) {
  // A field takes its width and three blanks in TableLine, and here a total of width + 2 and one
  // blank, so the steps from column to column are equal. With the record number printed and a
  // first field of width 8, the value ends at column 6 + 8 = 14 and the total at 4 + 10 = 14. A
  // second field of width 5 ends at 22 in both lines.
  std::string line = "Tot.";
  for (int i = 1; i <= program.descriptor.fieldCount; ++i) {
    if (program.workspace.pick[i] != 1) continue;
    const FieldSpec& field = program.descriptor.fields[i];
    if (field.inTotals == 0) {
      // A field that is not summed still takes its full share of blanks, or the totals after it
      // would move left. A negative length is held at 0 before the conversion to an unsigned size.
      line += std::string(static_cast<std::size_t>(std::max(field.width + 2, 0)), ' ');
    } else {
      // FormatNumber takes its width and decimals from program.entry, so they are set anew for
      // each summed field.
      program.entry.entryWidth = static_cast<int16_t>(field.width + 2);
      program.entry.entryDecimals = field.decimals;
      line += FormatNumber(program.entry, program.workspace.fieldTotal[i]);
    }
    line += " ";
  }
  return line;
}

void AskTablePicks(Program& program) {
  TextScreen& screen = program.io.screen;
  // Starts at 0, the record number, which the table can print as its first column.
  for (int i = 0; i <= program.descriptor.fieldCount; ++i) {
    screen.Color(1, 7);
    PrintAtColumn(screen, 5, program.descriptor.fields[i].name);
    screen.Color(0, 7);
    PrintAtColumn(screen, 35, " stampo ? ");
    program.workspace.pick[i] = AnsweredYes(program) ? 1 : 0;
  }
}

void PrintTable(Program& program) {
  TextScreen& screen = program.io.screen;
  Printer& printer = program.io.printer;
  screen.NewLine();
  PrintAtColumn(screen, 5, "Devo usare il carattere compresso ? ");
  if (AnsweredYes(program)) {
    printer.Control(kCondensedControl);
    printer.SetWidth(kCondensedWidth);
  }
  screen.NewLine();
  PrintAtColumn(screen, 5, "Specifica quali campi vuoi stampare:");
  screen.NewLine();
  AskTablePicks(program);
  program.io.tone.Beep();
  if (!Confirmed(program, 32)) return;

  screen.Color(0, 7);
  printer.PrintLine("");
  printer.PrintLine("");
  printer.PrintLine(TableHeading(program));
  printer.PrintLine("");
  screen.Cls();
  // Set only by the closing step, which an empty selection never reaches. It tells closeOutput
  // whether the pass will wait for a key by itself.
  bool summaryShown = false;
  RunListingPass(program, {
                              .perRecord =
                                  [](Program& p, int32_t n) {
                                    // Must come before the printed line: it unpacks the record
                                    // that TableLine reads, and adds the summed fields to the
                                    // totals that TotalsLine prints at the end.
                                    ListRecordOnScreen(p, n);
                                    p.io.printer.PrintLine(TableLine(p, n));
                                  },
                              .closing =
                                  [&summaryShown](Program& p) {
                                    summaryShown = true;
                                    p.io.printer.PrintLine("");
                                    p.io.printer.PrintLine(TotalsLine(p));
                                    // The page is ejected and normal type restored only after the
                                    // totals, so that they are printed in the same type as the
                                    // columns above them.
                                    p.io.printer.Control(kFormFeed);
                                    p.io.printer.Control(kNormalControl);
                                    p.io.printer.PrintLine("");
                                    p.io.printer.SetWidth(kWideWidth);
                                  },
                              // The pass waits for a key after the summary; without one the
                              // printer's message waits for its own.
                              .closeOutput =
                                  [&summaryShown](Program& p) {
                                    if (!HandOverPrintJob(p) && !summaryShown) p.io.keyboard.WaitForKey();
                                  },
                          });
}

// A layout value asked with its current value; an empty entry keeps it.
void AskLayoutValue(Program& program, std::string_view question, int width, int16_t& value) {
  TextScreen& screen = program.io.screen;
  screen.Print(std::string(question) + NumberText(value) + " ");
  AskEntry(program, width, 1);
  // The text is tested and not the value, because a typed 0 is an answer while an empty entry is
  // not. The new value goes straight into the caller's layout.
  if (!program.entry.entryText.empty()) value = RoundToInt16(program.entry.entryValue);
  screen.NewLine();
}

void AskLabelFields(Program& program, LabelLayout& layout) {
  TextScreen& screen = program.io.screen;
  for (int line = 1; line <= 4; ++line) {
    screen.Color(15, 3);
    screen.NewLine();
    screen.Print(" Riga numero" + NumberText(line) + " " + ": ");
    screen.NewLine();
    screen.Color(0, 7);
    // Pointers to the two members let one body ask for both fields of the line; the comparison
    // below only chooses the wording.
    for (float LabelLayout::LineFields::*field : {&LabelLayout::LineFields::first, &LabelLayout::LineFields::second}) {
      PrintAtColumn(screen, 5, field == &LabelLayout::LineFields::first ? "Uso il campo numero " : " ed il campo numero ");
      AskEntry(program, 2, 1);
      // An empty entry is stored as -1 and not as 0, since 0 is a valid choice that prints the
      // record number.
      layout.lineFields[line].*field =
          program.entry.entryText.empty() ? -1.0f : static_cast<float>(program.entry.entryValue);
      screen.NewLine();
    }
  }
}

// A field's text on a label: field 0 is three blanks and the record number.
std::string LabelField(const Program& program, int32_t n, float number) {
  // LabelLine passes only numbers from 0 up, -1 being filtered out there. A number past the last
  // field gives an empty text: with 10 fields, 12 prints nothing.
  const int32_t f = RoundToInt32(number);
  if (f == 0) return "   " + NumberText(n);
  if (f > program.descriptor.fieldCount) return "";
  return program.archive.fieldValues[f];
}

// Builds one printed line across all the labels of a row. Only one record is unpacked at a time,
// while the line needs text from each record of the row, so the records are read again for each of
// the four lines.
std::string LabelLine(Program& program, const LabelLayout& layout, const std::vector<int32_t>& row, int lineNumber) {
  const LabelLayout::LineFields& fields = layout.lineFields[lineNumber];
  std::string line = "   ";
  // The right edge of the current label, counted from the start of the line, so it grows by one
  // label's width at each turn. The three blanks at the start count as part of the first label.
  int limit = layout.charsPerLabel;
  for (const int32_t n : row) {
    ReadRecord(program, n);
    UnpackRecord(program);
    line += fields.first >= 0 ? LabelField(program, n, fields.first) : "     ";
    if (fields.second >= 0) line += " " + LabelField(program, n, fields.second);
    line += std::string(80, ' ');
    // The blanks added above are cut back to the label's edge, and text that is too long is cut
    // too. At 45 characters per label, 3 blanks and 20 of text grow to 103 and are cut to 45; the
    // next label's 20 make 145, cut to 90. std::min keeps resize from lengthening the line, which
    // would add null characters.
    line.resize(std::min(line.size(), static_cast<std::size_t>(std::max(limit, 0))));
    limit += layout.charsPerLabel;
  }
  return line;
}

void PrintLabelRow(Program& program, const LabelLayout& layout, const std::vector<int32_t>& row) {
  TextScreen& screen = program.io.screen;
  for (int lineNumber = 1; lineNumber <= 4; ++lineNumber) {
    const std::string line = LabelLine(program, layout, row, lineNumber);
    // Only the screen's copy is shortened; the printer gets the whole line.
    screen.Print(line.substr(0, kShownLabelLength));
    screen.NewLine();
    program.io.printer.PrintLine(line);
  }
  for (int k = 4; k <= layout.linesPerLabel; ++k) {
    screen.NewLine();
    program.io.printer.PrintLine("");
  }
}

void PrintLabels(Program& program) {
  TextScreen& screen = program.io.screen;
  // Labels start in normal type at its width, whatever an earlier table print had set.
  program.io.printer.Control(kNormalControl);
  program.io.printer.SetWidth(kWideWidth);
  screen.NewLine();
  screen.NewLine();
  // A new layout for each print, so the questions offer 2, 8 and 45 again and no field choice is
  // carried over.
  LabelLayout layout;
  AskLayoutValue(program, " Numero etichette x riga   ", 1, layout.labelsPerRow);
  AskLayoutValue(program, " Numero righe  x etichetta ", 2, layout.linesPerLabel);
  AskLayoutValue(program, " Numero carat. x etichetta ", 2, layout.charsPerLabel);
  // A row must take at least one label, or the print would never end.
  layout.labelsPerRow = std::max<int16_t>(layout.labelsPerRow, 1);

  ShowOperationHeading(program, "STAMPA ETICHETTE", 32);
  screen.PrintAt(5, 5, "Sono utilizzabili per le etichette" + NumberText(program.descriptor.fieldCount) + " campi:");
  screen.NewLine();
  // The heading on row 5 and the new line put the cursor on row 6. The value passed must be that
  // same row, or the two columns of the list would not line up.
  ShowFieldList(program, 6);
  screen.NewLine();
  PrintAtColumn(screen, 5, "Puoi mettere quattro righe per etichetta, ogni riga può contenere"_cp);
  screen.NewLine();
  PrintAtColumn(screen, 5, "due campi");
  AskLabelFields(program, layout);
  if (!Confirmed(program, 35)) return;

  screen.Color(0, 7);
  screen.Cls();
  screen.NewLine();
  PrintAtColumn(screen, 18, "Posiziona la carta sulla stampante,  fatto ? ");
  // The last way out before any label is sent to the printer.
  if (!AnsweredYes(program)) return;
  screen.NewLine();
  screen.NewLine();

  // The selection is walked here and not through RunListingPass, which hands over one record at a
  // time, while a row of labels needs several together.
  const std::vector<int32_t> selection = ReadSelection(program, kCurrentSelection);
  for (std::size_t start = 0; start < selection.size(); start += static_cast<std::size_t>(layout.labelsPerRow)) {
    // The last row may be short: five records at two per row give the ranges 0-2, 2-4 and 4-5, the
    // end not included.
    const auto end = std::min(selection.size(), start + static_cast<std::size_t>(layout.labelsPerRow));
    PrintLabelRow(program, layout, std::vector<int32_t>(selection.begin() + static_cast<std::ptrdiff_t>(start),
                                                        selection.begin() + static_cast<std::ptrdiff_t>(end)));
  }
  // Without this wait the Cls below would wipe the labels off the screen at once.
  if (!HandOverPrintJob(program)) program.io.keyboard.WaitForKey();
  screen.Cls();
}

}  // namespace

void PrintSelection(Program& program) {
  TextScreen& screen = program.io.screen;
  ShowOperationHeading(program, "Stampa Selezionato", 31);
  screen.NewLine();
  screen.NewLine();
  PrintAtColumn(screen, 5, "Vuoi la stampa formato etichetta ? ");
  // Any answer but yes leads to the table, so the way to leave without printing is a "no" at the
  // confirmations further on.
  if (AnsweredYes(program)) {
    PrintLabels(program);
  } else {
    PrintTable(program);
  }
}
