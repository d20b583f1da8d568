// Variable-table rows, name lookup and the bank comparison of two operands (see Variable_tables.h).
#include "backend8/driver/Variable_tables.h"

#include "backend8/driver/Backend_state.h"
#include "platform/Text.h"

namespace b8 {

void Clear_variable_table() {
  State.Variable_name.clear();
  State.Variable_operand_text.clear();
  State.Variable_address.clear();
  State.Variable_type_code.clear();
  State.Variable_bit_or_size.clear();
  State.Variable_kind.clear();
  State.Variable_index.clear();
  State.Variable_count = 0;
}

bool Append_variable_row(std::string_view name, std::string_view operand_text, int32_t address,
                         uint8_t type_code, uint16_t bit_or_size, uint8_t kind) {
  if (State.Variable_count >= Variable_table_size) return false;
  if (name.empty() || name.size() > 32 || operand_text.size() > 32) return false;
  int32_t row = State.Variable_count++;
  State.Variable_name.emplace_back(name);
  State.Variable_operand_text.emplace_back(operand_text);
  State.Variable_address.push_back(address);
  State.Variable_type_code.push_back(type_code);
  State.Variable_bit_or_size.push_back(bit_or_size);
  State.Variable_kind.push_back(kind);
  State.Variable_index.try_emplace(plat::LowerAscii(name), row);  // the first row wins
  return true;
}

int32_t Find_variable_row(std::string_view name) {
  auto it = State.Variable_index.find(plat::LowerAscii(name));
  return it == State.Variable_index.end() ? -1 : it->second;
}

uint32_t Find_variable_address(std::string_view name) {
  int32_t row = Find_variable_row(name);
  if (row < 0) return State.Current_operand.Address;
  return static_cast<uint32_t>(State.Variable_address[static_cast<size_t>(row)]);
}

namespace {
// Bank of an address by the device's bank ranges, first match; -1 when it lies in none.
int Bank_of(uint32_t a) {
  for (size_t i = 0; i < State.Bank_ranges.size(); ++i) {
    const Bank_range& r = State.Bank_ranges[i];
    if (a >= r.First && a <= r.Last) return static_cast<int>(i);
  }
  return -1;
}
}  // namespace

bool Same_bank(std::string_view first, std::string_view second) {
  uint32_t a = Find_variable_address(first);
  uint32_t b = Find_variable_address(second);
  const uint32_t top = State.Access_RAM_top;
  const uint32_t sfr = State.Access_SFR_start;
  if (a <= top && b <= top) return true;
  bool a_access = a <= top || a >= sfr;
  bool b_access = b <= top || b >= sfr;
  if (a_access && b_access) return true;
  int ba = Bank_of(a);
  int bb = Bank_of(b);
  return ba >= 0 && ba == bb;
}

}  // namespace b8
