// The line printer: text lines with a settable width after which a line goes
// on on the next printer line, and the control characters 12, 15 and 18.
#pragma once

#include <string>
#include <string_view>

class Printer {
 public:
  virtual ~Printer() = default;
  // Columns after which a line is continued on the next printer line; 80 at start.
  virtual void SetWidth(int columns) = 0;
  // One line of code page 437 text; the printer adds the line end.
  virtual void PrintLine(std::string_view text) = 0;
  // 12 form feed, 15 condensed print, 18 normal print.
  virtual void Control(int code) = 0;
  // Hands the lines printed since the last job to the printer. False when
  // the printer failed; message then holds a short Italian explanation.
  virtual bool EndJob(std::string& message) = 0;
};
