// Variable-table rows, lookups, labels, the bank comparison and the variable arranger (see
// Variable_tables.h).
#include "backend8/driver/Variable_tables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Output_gates.h"

namespace b8 {

void Clear_variable_table() {
  State.Variable_name.clear();
  State.Variable_operand_text.clear();
  State.Variable_address.clear();
  State.Variable_type_code.clear();
  State.Variable_bit_or_size.clear();
  State.Variable_kind.clear();
  State.Variable_index.Clear();
  State.Variable_count = 0;
}

bool Append_variable_row(std::string_view name, std::string_view operand_text, int32_t address,
                         uint8_t type_code, uint16_t bit_or_size, uint8_t kind) {
  if (State.Variable_count >= Variable_table_size) return false;
  if (name.empty() || name.size() > Name_length_limit || operand_text.size() > Name_length_limit)
    return false;
  int32_t row = State.Variable_count++;
  State.Variable_name.emplace_back(name);
  State.Variable_operand_text.emplace_back(operand_text);
  State.Variable_address.push_back(address);
  State.Variable_type_code.push_back(type_code);
  State.Variable_bit_or_size.push_back(bit_or_size);
  State.Variable_kind.push_back(kind);
  State.Variable_index.Add(name, row);
  return true;
}

int32_t Find_variable_row(std::string_view name) {
  return State.Variable_index.Find(name);
}

bool Find_variable(int mode, std::string_view name) {
  // The token text is kept across the look-up; only the error report can change it, so only
  // that path saves it (the translators look variables up tens of thousands of times).
  Operand& op = State.Current_operand;
  op.Second_name.clear();
  int32_t row = Find_variable_row(name);
  bool found = row >= 0;
  if (found) {
    size_t r = static_cast<size_t>(row);
    op.Type_code = State.Variable_type_code[r];
    op.Bit_or_size = State.Variable_bit_or_size[r];
    op.Value = State.Variable_address[r];
    op.Address = static_cast<uint32_t>(State.Variable_address[r]);
    op.Kind = State.Variable_kind[r];
    op.Name = State.Variable_operand_text[r];
    op.Second_name = State.Variable_name[r];
  } else if (mode == 1) {
    const std::string saved_token = State.Token_text;
    // "_X" is shown as "X": the compiler's names for its own temporaries.
    std::string shown(name);
    if (shown.size() == 2 && shown[0] == '_') shown = shown.substr(1);
    Report_error(1, "' " + shown + " ' not found");
    State.Token_text = saved_token;
  }
  return found;
}

uint32_t Find_variable_address(std::string_view name) {
  Operand& op = State.Current_operand;
  const uint8_t type = op.Type_code;
  const uint16_t bit = op.Bit_or_size;
  const std::string saved_name = op.Name;
  const uint32_t address = op.Address;
  const std::string argument(name);  // the name may point into the current operand
  Evaluate_operand(0, argument);
  uint32_t result = op.Address;
  op.Name = saved_name;
  op.Address = address;
  op.Type_code = type;
  op.Bit_or_size = bit;
  return result;
}

int32_t Find_label(std::string_view name) {
  if (name.empty() || State.Pass_number == 1) return -1;
  return State.Label_set.find(name) != State.Label_set.end() ? 1 : -1;
}

void Add_label(std::string_view name) {
  if (State.Pass_number != 1 || name.empty() || name.size() > Name_length_limit) return;
  if (State.Label_table.size() >= static_cast<size_t>(Label_table_size)) return;
  State.Label_table.emplace_back(name);
  State.Label_set.emplace(name);
}

void Clear_label_table() {
  State.Label_table.clear();
  State.Label_set.clear();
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

namespace {
struct Row {
  std::string name, operand_text;
  int32_t address;
  uint8_t type;
  uint16_t bit;
  uint8_t kind;
};

Row Row_at(int32_t i) {
  size_t r = static_cast<size_t>(i);
  return Row{State.Variable_name[r],      State.Variable_operand_text[r], State.Variable_address[r],
             State.Variable_type_code[r], State.Variable_bit_or_size[r],  State.Variable_kind[r]};
}
}  // namespace

bool Arrange_variables() {
  State.All_variables_in_bank_0 = true;
  State.Next_free_address = 0;
  State.Arranged_row_count = 0;
  State.System_variable_count = 0;
  std::vector<Row> rows;
  std::vector<Row> system;
  for (int32_t i = 0; i < State.Variable_count; ++i) {
    if (State.Variable_kind[static_cast<size_t>(i)] == Kind_register) rows.push_back(Row_at(i));
    if (State.Variable_kind[static_cast<size_t>(i)] == Kind_system_variable) system.push_back(Row_at(i));
  }
  std::stable_sort(system.begin(), system.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
  for (Row& r : system) {
    Skip_reserved_RAM();
    r.address = static_cast<int32_t>(State.Next_free_address++);
    ++State.System_variable_count;
    ++State.Arranged_row_count;
    rows.push_back(std::move(r));
  }
  for (int32_t i = 0; i < State.Variable_count; ++i) {
    if (State.Variable_kind[static_cast<size_t>(i)] != Kind_df_variable) continue;
    Row r = Row_at(i);
    if (r.address > 255) State.All_variables_in_bank_0 = false;
    ++State.Arranged_row_count;
    rows.push_back(std::move(r));
  }
  for (int32_t i = 0; i < State.Variable_count; ++i) {
    if (State.Variable_kind[static_cast<size_t>(i)] == Kind_adf_variable) rows.push_back(Row_at(i));
  }
  Clear_variable_table();
  for (const Row& r : rows) Append_variable_row(r.name, r.operand_text, r.address, r.type, r.bit, r.kind);
  State.Next_free_address = 0;
  return true;
}

void Skip_reserved_RAM() {
  for (size_t i = 0; i < 3; ++i) {
    const Bank_range& here = State.Bank_ranges[i];
    const Bank_range& next = State.Bank_ranges[i + 1];
    for (uint32_t* counter : {&State.Next_free_address, &State.Next_eeprom_address}) {
      if (*counter > here.Last && *counter < next.First) *counter = next.First;
    }
  }
}

bool Add_variable(int memory, std::string_view name, uint8_t kind) {
  if (Is_system_variable(name)) kind = Kind_system_variable;
  if (kind != 5 && kind != 6 && kind != 19 && kind != 21 && kind != 29) Skip_reserved_RAM();
  const Operand& op = State.Current_operand;
  uint32_t address = memory == 1 ? State.Next_free_address : State.Next_eeprom_address;
  if (!Append_variable_row(name, op.Name, static_cast<int32_t>(address), op.Type_code, op.Bit_or_size,
                           kind)) {
    return false;
  }
  if (memory == 1) ++State.Declared_variable_count;
  return true;
}

bool Add_register(std::string_view name, uint8_t kind) {
  const Operand& op = State.Current_operand;
  return Append_variable_row(name, name, static_cast<int32_t>(State.Next_free_address), op.Type_code,
                             op.Bit_or_size, kind);
}

const std::vector<std::string>& System_variable_names() {
  static const std::vector<std::string> names = {"QB_SV0",  "QB_SV0H", "QB_SV0HH", "QB_SV0HHH", "QB_SV1",
                                                 "QB_SV1H", "QB_SV2",  "QB_SV2H",  "QB_SV2HH",  "QB_SV2HHH",
                                                 "QB_SV3",  "QB_SV3H", "QB_SV3HH", "QB_SV3HHH", "QB_SV4",
                                                 "QB_SV4H", "QB_SV5",  "QB_SV5H",  "QB_SV5HH",  "QB_SV5HHH",
                                                 "QB_SV6",  "QB_SV6H", "QB_SV6HH", "QB_SV6HHH", "QB_SV7"};
  return names;
}

bool Is_system_variable(std::string_view name) {
  for (const std::string& n : System_variable_names()) {
    if (name == n) return true;
  }
  return false;
}

void Declare_system_variable(std::string_view name) {
  const Operand saved = State.Current_operand;
  State.Current_operand.Type_code = Type_byte;
  if (Find_variable_row(name) < 0) {
    State.Current_operand.Name = std::string(name);
    Add_variable(1, name, Kind_system_variable);
    ++State.Next_free_address;
  }
  State.Current_operand = saved;
}

}  // namespace b8
