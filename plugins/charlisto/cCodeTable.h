#pragma once
// The character table's rows: the 128 codes 0 to 127, each with its decimal, hexadecimal and
// binary forms, its symbol (the ASCII control mnemonic, "SP", or the character) and a description.
#include <array>
#include <string>

namespace plg {

struct TCodeRow {
  std::string Decimal;      // "000" to "127"
  std::string Hexadecimal;  // "000" to "07F"
  std::string Binary;       // "00000000" to "01111111"
  std::string Symbol;
  std::string Description;  // empty for digits, letters and "`"
};

inline constexpr int kCodeCount = 128;

const std::array<TCodeRow, kCodeCount>& CodeTable();

// A row's symbol is shown in the grey-text colour: the control codes below 32 and 127.
bool IsControlRow(const TCodeRow& row);

}  // namespace plg
