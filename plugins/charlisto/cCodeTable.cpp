// The constant code table. The three number columns follow from the code; the symbols of the
// control codes and the descriptions are written out.
#include "plugins/charlisto/cCodeTable.h"

#include <cstdio>
#include <cstdlib>

namespace plg {

namespace {

constexpr const char* kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                           "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                           "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                           "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

struct TDescription {
  int code;
  const char* text;
};

constexpr TDescription kDescriptions[] = {
    {0, "Null character"},
    {1, "Start of Header"},
    {2, "Start of Text"},
    {3, "End of Text"},
    {4, "End of Transmission"},
    {5, "Enquiry"},
    {6, "Acknowledgment"},
    {7, "Bell"},
    {8, "Backspace"},
    {9, "Horizontal Tab"},
    {10, "Line Feed"},
    {11, "Vertical Tab"},
    {12, "Form Feed"},
    {13, "Carriage Return"},
    {14, "Shift Out"},
    {15, "Shift In"},
    {16, "Data Link Escape"},
    {17, "Device Control 1"},
    {18, "Device Control 2"},
    {19, "Device Control 3"},
    {20, "Device Control 4"},
    {21, "Negative Acknowledgement"},
    {22, "Synchronous Idle"},
    {23, "End of Transmission Block"},
    {24, "Cancel"},
    {25, "End of Medium"},
    {26, "Substitute"},
    {27, "Escape"},
    {28, "File Separator"},
    {29, "Group Separator"},
    {30, "Request to Send, Record Separator"},
    {31, "Unit Separator"},
    {32, "Space"},
    {33, "Exclamation Mark"},
    {34, "Double Quote"},
    {35, "Number Sign"},
    {36, "Dollar Sign"},
    {37, "Percent"},
    {38, "Ampersand"},
    {39, "Single Quote"},
    {40, "Left Opening Parenthesis"},
    {41, "right Closing Parenthesis"},
    {42, "Asterisk"},
    {43, "Plus"},
    {44, "Comma"},
    {45, "Minus or Dash"},
    {46, "Dot"},
    {47, "Forward Slash"},
    {58, "Colon"},
    {59, "Semi-Colon"},
    {60, "Less Than"},
    {61, "Equal"},
    {62, "Greater Than"},
    {63, "Question Mark"},
    {64, "AT Symbol"},
    {91, "Left Opening Bracket"},
    {92, "Back Slash"},
    {93, "Right Closing Bracket"},
    {94, "Caret"},
    {95, "Underscore"},
    {123, "Left Opening Brace"},
    {124, "Vertical Bar"},
    {125, "Right Closing Brace"},
    {126, "Tilde"},
    {127, "Delete"},
};

std::array<TCodeRow, kCodeCount> BuildTable() {
  std::array<TCodeRow, kCodeCount> rows;
  for (int code = 0; code < kCodeCount; ++code) {
    TCodeRow& row = rows[code];
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", code);
    row.Decimal = buffer;
    std::snprintf(buffer, sizeof buffer, "%03X", code);
    row.Hexadecimal = buffer;
    for (int bit = 7; bit >= 0; --bit) row.Binary += ((code >> bit) & 1) ? '1' : '0';
    if (code < 32) {
      row.Symbol = kControlNames[code];
    } else if (code == 32) {
      row.Symbol = "SP";
    } else if (code == 127) {
      row.Symbol = "DEL";
    } else {
      row.Symbol = std::string(1, static_cast<char>(code));
    }
  }
  for (const TDescription& d : kDescriptions) rows[d.code].Description = d.text;
  return rows;
}

}  // namespace

const std::array<TCodeRow, kCodeCount>& CodeTable() {
  static const std::array<TCodeRow, kCodeCount> table = BuildTable();
  return table;
}

bool IsControlRow(const TCodeRow& row) {
  const int code = std::atoi(row.Decimal.c_str());
  return code < 32 || code == 127;
}

}  // namespace plg
