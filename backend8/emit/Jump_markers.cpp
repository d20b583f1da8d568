// Jump and call markers and their resolution (see Jump_markers.h).
#include "backend8/emit/Jump_markers.h"

#include <string>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "platform/Text.h"

namespace b8 {

namespace {

void Marker(std::string_view head, std::string_view target) {
  if (State.Pass_number != 4) return;
  std::string s(head);
  s += target;
  Emit_line(s);
  State.W_unknown = true;
}

int64_t Magnitude(int64_t d) {
  return d < 0 ? -d : d;
}

// Short when both addresses are known and at most `limit` bytes apart.
bool Within(int64_t a, int64_t t, int64_t limit) {
  return a >= 0 && t >= 0 && Magnitude(t - a) <= limit;
}

// "    BTFSC R,b" or "    BTFSS R,b", with ",0" for a register in the access bank.
std::string Skip_line(bool skip_if_set, std::string_view reg, int bit) {
  std::string s = skip_if_set ? "    BTFSS " : "    BTFSC ";
  s += reg;
  s += ",";
  s += std::to_string(bit);
  if (Is_access_address(reg)) s += ",0";
  return s;
}

// The conditional branch on a STATUS bit for a sense, or nothing for a bit without one.
const char* Status_branch(int bit, int sense) {
  switch (bit) {
    case 0:
      return sense != 0 ? "    BC " : "    BNC ";
    case 2:
      return sense != 0 ? "    BZ " : "    BNZ ";
    case 3:
      return sense != 0 ? "    BOV " : "    BNOV ";
    case 4:
      return sense != 0 ? "    BN " : "    BNN ";
    default:
      return nullptr;
  }
}

// A listing line with object code in its word columns (an instruction or data, not a label,
// comment or directive line).
bool Has_object_code(std::string_view line) {
  if (Parse_listing_columns(line) < 0 || line.size() < 11) return false;
  for (size_t i = 7; i < 11; ++i) {
    char c = line[i];
    bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
  }
  return true;
}

// The first word of a text and the rest after it and its blanks.
void Split_first_word(std::string_view text, std::string& word, std::string& rest) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  while (i < text.size() && text[i] != ' ' && text[i] != ',') ++i;
  word.assign(text.substr(start, i - start));
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  rest.assign(text.substr(i));
}

}  // namespace

// --- Writing side ---

void Emit_pseudo_RCALL(std::string_view target) {
  Marker("NOP;[RCALL#] ", target);
}
void Emit_pseudo_CALL(std::string_view target) {
  Marker("NOP;[CALL#] ", target);
}
void Emit_pseudo_GOTO(std::string_view target) {
  Marker("NOP;[GOTO#] ", target);
}
void Emit_pseudo_BRA(std::string_view target) {
  Marker("NOP;[BRA#] ", target);
}
void Emit_pseudo_BZ(std::string_view target) {
  Marker("NOP;[BZ#] ", target);
}
void Emit_pseudo_BNZ(std::string_view target) {
  Marker("NOP;[BNZ#] ", target);
}
void Emit_pseudo_BOV(std::string_view target) {
  Marker("NOP;[BOV#] ", target);
}
void Emit_pseudo_BNOV(std::string_view target) {
  Marker("NOP;[BNOV#] ", target);
}
void Emit_pseudo_BN(std::string_view target) {
  Marker("NOP;[BN#] ", target);
}
void Emit_pseudo_BNN(std::string_view target) {
  Marker("NOP;[BNN#] ", target);
}
void Emit_pseudo_BC(std::string_view target) {
  Marker("NOP;[BC#] ", target);
}
void Emit_pseudo_BNC(std::string_view target) {
  Marker("NOP;[BNC#] ", target);
}

void Emit_required_GOTO(std::string_view label) {
  Marker("NOP;#REQ#_GOTO ", label);
}

void Emit_required_CALL(std::string_view label) {
  Marker("NOP;#REQ#_CALL ", label);
}

void Jump_long(std::string_view label) {
  Emit_pseudo_GOTO(label);
}

void Jump(std::string_view label) {
  Emit_required_GOTO(label);
}

void Jump_after_bank_reset(std::string_view label) {
  Reset_bank();
  Emit_required_GOTO(label);
}

void Call_routine(std::string_view name) {
  if (State.Pass_number != 4) return;
  State.W_unknown = true;
  if (State.Call_form >= 2) {
    Emit_required_CALL(name);
  } else {
    Emit_pseudo_CALL(name);
  }
}

void Call_after_bank_reset(std::string_view label) {
  Reset_bank();
  Emit_required_CALL(label);
}

void Decrement_and_branch_if_not_zero(std::string_view counter, std::string_view label, int destination) {
  Emit_DECF(counter, destination);
  Emit_pseudo_BNZ(label);
}

void Jump_on_bit(int sense, std::string_view reg, int bit, std::string_view label) {
  if (State.Pass_number != 4) return;
  uint32_t address = Find_variable_address(reg);
  if (address > State.Access_RAM_top && address < State.Access_SFR_start) {
    // Tested in the register's bank; OV carries the result back to bank 0.
    Emit_BCF("STATUS", 3);
    Select_bank(reg);
    if (sense == 1) {
      Emit_BTFSC(reg, bit);
    } else {
      Emit_BTFSS(reg, bit);
    }
    Emit_BSF("STATUS", 3);
    Reset_bank();
    Marker("NOP;#REQ#_BJUMP 1,STATUS,3,", label);
    return;
  }
  Reset_bank();
  std::string fields = std::to_string(sense) + "," + std::string(reg) + "," + std::to_string(bit) + ",";
  Marker("NOP;#REQ#_BJUMP " + fields, label);
}

void Jump_to_statement_label() {
  Skip_blanks();
  std::string label;
  while (State.Statement_position < State.Statement_length &&
         static_cast<size_t>(State.Statement_position) < State.Statement_text.size()) {
    char c = State.Statement_text[static_cast<size_t>(State.Statement_position)];
    if (Is_statement_terminator(c)) break;
    label += c;
    ++State.Statement_position;
  }
  label = plat::TrimRight(label);  // blanks before a comment belong to no label
  if (label.empty()) {
    Report_error(2, "");
    return;
  }
  Jump_long(label);
}

// --- Resolution side ---

void Write_call_for_distance(std::vector<std::string>& out, int64_t a, int64_t t, std::string_view label) {
  out.push_back((Within(a, t, Short_call_limit) ? "    RCALL " : "    CALL ") + std::string(label));
}

void Write_goto_for_distance(std::vector<std::string>& out, int64_t a, int64_t t, std::string_view label) {
  out.push_back((Within(a, t, Short_call_limit) ? "    BRA " : "    GOTO ") + std::string(label));
}

void Write_bit_jump(std::vector<std::string>& out, int64_t a, int64_t t, int sense, std::string_view reg,
                    int bit, std::string_view label, bool next_line_flag) {
  const bool known = a >= 0 && t >= 0;
  const std::string target(label);
  if (known && !next_line_flag && t - a == 4) {
    // The label is the instruction after the next one: skip that one when the jump is taken.
    out.push_back(Skip_line(sense != 0, reg, bit));
    return;
  }
  if (!Within(a, t, Near_bit_jump_limit)) {
    out.push_back(Skip_line(sense == 0, reg, bit));
    out.push_back((Within(a, t, Far_bit_jump_bra_limit) ? "    BRA " : "    GOTO ") + target);
    return;
  }
  if (reg == "STATUS") {
    if (const char* branch = Status_branch(bit, sense)) {
      out.push_back(branch + target);
      return;
    }
    if (bit == 1) {
      // DC has no branch instruction of its own.
      std::string skip = sense != 0 ? "    BTFSC " : "    BTFSS ";
      skip +=
          State.Named_operands == 0 ? std::to_string(Find_variable_address("STATUS")) : std::string("STATUS");
      skip += "," + std::to_string(bit) + ",0";
      out.push_back(skip);
      out.push_back("    BRA " + target);
      return;
    }
  }
  out.push_back(Skip_line(sense == 0, reg, bit));
  out.push_back("    BRA " + target);
}

bool Parse_bit_jump_fields(std::string_view text, Bit_jump_fields& fields) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) return false;
    parts.push_back(plat::Trim(text.substr(start, comma - start)));
    start = comma + 1;
  }
  parts.push_back(plat::Trim(text.substr(start)));
  const std::string& s = parts[0];
  const std::string& b = parts[2];
  if (s.size() != 1 || (s[0] != '0' && s[0] != '1')) return false;
  if (b.size() != 1 || b[0] < '0' || b[0] > '7') return false;
  if (parts[1].empty() || parts[3].empty()) return false;
  fields.sense = s[0] - '0';
  fields.reg = parts[1];
  fields.bit = b[0] - '0';
  fields.label = parts[3];
  return true;
}

bool Next_line_is_near_bit_jump() {
  const auto& lines = State.Listing_lines;
  for (size_t i = State.Listing_line_index + 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::string source = Listing_source_text(line);
    // Inside an inline assembler block nothing is rewritten, so nothing grows.
    if (Find_word_in_line(";[QB#START_OF_ASM]", source) > 0) return false;
    if (!Has_object_code(line)) continue;  // a label, mark line or directive: no instruction
    std::string word, rest;
    Split_first_word(source, word, rest);
    if (word != "NOP;#REQ#_BJUMP") return false;
    Bit_jump_fields f;
    if (!Parse_bit_jump_fields(rest, f)) return true;  // unknown: keep the safe form
    std::vector<std::string> replacement;
    Write_bit_jump(replacement, Parse_listing_columns(line), Find_label_address(f.label), f.sense, f.reg,
                   f.bit, f.label, true);
    return replacement.size() > 1;
  }
  return false;
}

}  // namespace b8
