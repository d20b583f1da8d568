// The statement dispatcher, its word table and the short statements it translates itself (see
// Statement_dispatcher.h): LET, the bank statements, CONST, RETFIE, RETURN and REM, the reading of
// the operands of the signed words and the address-of-label words before their members are
// called, and the words of modules not part of this build yet.
#include "backend8/translator/Statement_dispatcher.h"

#include <array>
#include <string>
#include <unordered_map>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/translator/Operand_readers.h"
#include "backend8/translator/Signed_compares.h"
#include "platform/Text.h"

namespace b8 {

namespace {

using Group = Statement_group;
using enum Statement_group;

struct Word_entry {
  Group group;
  Statement_handler handler;  // empty: not part of this build yet
  int code = -1;              // the keyword code, -1 for none
};

using Table = std::unordered_map<std::string, Word_entry>;

Table& Mutable_words();

// The translation of a word that is no statement word: an assignment to it.
Statement_handler& Assignment_handler() {
  static Statement_handler handler;
  return handler;
}

void Assign_to_statement_word() {
  if (Assignment_handler()) {
    Assignment_handler()(0);
  } else {
    Report_no_translation(State.Statement_word);
  }
}

// --- Statements translated here ---

void Let_statement(int) {
  Skip_blanks();
  std::string word;
  while (State.Statement_position < State.Statement_length) {
    char c = State.Statement_text[static_cast<size_t>(State.Statement_position)];
    if (!Is_word_character(c) && c != '.' && c != '#') break;
    word += c;
    ++State.Statement_position;
  }
  State.Statement_word = word;
  Assign_to_statement_word();
}

void Sb_pr_statement(int) {
  std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return;
  }
  Evaluate_operand(0, word);
  Emit_line("; SETTING BANK FOR \"" + State.Current_operand.Name + "\"");
}

void Rb_pr_statement(int) {
  Emit_line("; RESETTING BANK (IF NEEDED)");
}

void Const_statement(int) {
  State.In_constant_block = true;
  State.Constants_present = true;
}

void Endconst_statement(int) {
  State.In_constant_block = false;
}

void Access_framesize_statement(int) {
  std::string name;
  if (!Read_evaluated_operand(name)) return;
  Read_constant(name);
}

bool Fast_option() {
  std::string w = Peek_word();
  return w == "FAST" || w == "1";
}

void Retfie_statement(int) {
  if (Fast_option()) {
    State.W_unknown = true;
    Emit_line("    Retfie 1");
  } else {
    Emit_RETFIE();
  }
}

void Return_statement(int) {
  Emit_RETURN();
}

void Reset_bank_statement(int) {
  Emit_MOVLB("0");
  State.Current_bank = 0;
}

void Set_bank_statement(int) {
  std::string word = Peek_word();
  if (!word.empty() && Find_variable(0, word)) {
    Read_word_dot();
    Force_select_bank(State.Current_operand.Name);
    return;
  }
  // Anything else is an assembler symbol, as written.
  const std::string symbol = Read_rest();
  if (symbol.empty()) {
    Report_error_code(15);
    return;
  }
  Emit_line("    BANKSEL " + symbol);
}

void Rem_statement(int) {
  State.Statement_position = State.Statement_length;
}

// ADDROF#LABEL_R32 and ADDROF#LABEL_R16: a label's code address into a dword or a word.
void Label_address_statement(int) {
  const bool dword = State.Statement_word == "ADDROF#LABEL_R32";
  if (!Read_two_operands()) return;
  if (dword) {
    Move_expression_to_dword(State.First_operand_text, State.Current_operand.Name);
  } else {
    Move_expression_to_word(State.First_operand_text, State.Current_operand.Name);
  }
}

// --- The word table ---

void Add(Table& t, Group group, Statement_handler h, std::initializer_list<Entered_word> words) {
  for (const Entered_word& w : words) t.emplace(std::string(w.text), Word_entry{group, h, w.code});
}

void Nothing(int) {}

// SIGNEDTOREAL_nn and REALTOSIGNED_nn: (source, destination).
void Signed_conversion_statement(int) {
  if (!Read_two_operands()) return;
  if (!Call_signed_member(State.Statement_word, State.First_operand_text, State.Current_operand.Name, {}))
    Report_no_translation(State.Statement_word);
}

// The words of the dispatcher's own statements; every other module enters its words itself
// (Register_statement).
Table& Mutable_words() {
  static Table table = [] {
    Table t;
    Add(t, Let, Let_statement, {{"LET", 42}});
    Add(t, Data_blocks, Nothing, {"EDF", "EADF", {"DIM", 21}});
    Add(t, Own_short, Sb_pr_statement, {"SB#PR"});
    Add(t, Own_short, Rb_pr_statement, {"RB#PR"});
    Add(t, Own_short, Const_statement, {"CONST"});
    Add(t, Own_short, Endconst_statement, {"ENDCONST"});
    Add(t, Moves, Access_framesize_statement, {"ACCESS#FRAMESIZE"});
    Add(t, Moves, Signed_conversion_statement,
        {"SIGNEDTOREAL_08", "SIGNEDTOREAL_16", "SIGNEDTOREAL_32", "REALTOSIGNED_08", "REALTOSIGNED_16",
         "REALTOSIGNED_32"});
    Add(t, Label_address, Label_address_statement, {"ADDROF#LABEL_R32", "ADDROF#LABEL_R16"});
    Add(t, Config, Nothing, {"CONFIG_REQ", "ENDCONFIG"});
    Add(t, Short_statements, Retfie_statement, {"RETFIE"});
    Add(t, Short_statements, Return_statement, {{"RETURN", 31}});
    Add(t, Short_statements, Rem_statement, {{"REM", 66}});
    Add(t, Short_statements, Reset_bank_statement, {{"RESET_BANK", 323}});
    Add(t, Short_statements, Set_bank_statement, {{"SET_BANK", 322}});
    return t;
  }();
  return table;
}

const Table& Words() {
  return Mutable_words();
}

// --- The signed families (behind their prefixes) ---

struct Family {
  std::string_view prefix;  // "ADD#"
  std::string_view head;    // "ADD#SIGNED_"
  bool constant_first;      // also the pairs CV08, CV16, CV32
  bool result_width;        // the word ends in _08, _16 or _32
};

constexpr std::array<Family, 9> kFamilies = {{{"ADD#", "ADD#SIGNED_", false, true},
                                              {"MULT#", "MULT#SIGNED_", false, true},
                                              {"SUB#", "SUB#SIGNED_", true, true},
                                              {"DIV#", "DIV#SIGNED_", true, true},
                                              {"MOD#", "MOD#SIGNED_", true, true},
                                              {"LESS#", "LESS#SIGNED_", true, false},
                                              {"LESSE#", "LESSE#SIGNED_", true, false},
                                              {"GTR#", "GTR#SIGNED_", true, false},
                                              {"GTRE#", "GTRE#SIGNED_", true, false}}};

bool Is_family_member(const Family& f, std::string_view word) {
  if (word.substr(0, f.head.size()) != f.head) return false;
  std::string_view rest = word.substr(f.head.size());
  std::string_view pair = rest.substr(0, 4);
  static constexpr std::array<std::string_view, 9> pairs = {"0808", "08CV", "CV08", "1616", "16CV",
                                                            "CV16", "3232", "32CV", "CV32"};
  bool pair_ok = false;
  for (std::string_view p : pairs) {
    if (p == pair && (f.constant_first || p.substr(0, 2) != "CV")) pair_ok = true;
  }
  if (!pair_ok) return false;
  std::string_view width = rest.substr(4);
  if (!f.result_width) return width.empty();
  return width == "_08" || width == "_16" || width == "_32";
}

// The member of a signed word, called with (`First_operand_text`, `Second_operand_text`, the
// third operand's name: the result, or the target label of a comparison).
bool Signed_member(std::string_view word) {
  return Call_signed_member(word, State.First_operand_text, State.Second_operand_text,
                            State.Current_operand.Name);
}

void Run(const Word_entry& entry, const std::string& word, int line_argument) {
  if (!entry.handler) {
    Report_no_translation(word);
  } else {
    entry.handler(line_argument);
  }
}

// The signed family whose prefix the word has, or nullptr.
const Family* Family_of(std::string_view word) {
  for (const Family& f : kFamilies) {
    if (word.substr(0, f.prefix.size()) == f.prefix) return &f;
  }
  return nullptr;
}

}  // namespace

bool Is_valid_device_name(std::string_view name) {
  if (name.empty() || name.size() > 20) return false;
  for (char c : name) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!ok) return false;
  }
  return true;
}

void Register_statement(Statement_group group, Statement_handler handler,
                        std::initializer_list<Entered_word> words) {
  Add(Mutable_words(), group, std::move(handler), words);
}

void Register_assignment(Statement_handler handler) {
  Assignment_handler() = std::move(handler);
}

void Report_no_translation(std::string_view what) {
  Report_error(1, std::string(what) + " has no translation");
}

int Statement_word_code(std::string_view word) {
  const Table& table = Words();
  if (auto it = table.find(std::string(word)); it != table.end()) return it->second.code;
  // The keywords that no module enters as a statement word.
  static const std::unordered_map<std::string_view, int> keywords = {
      {"ENDASM", 2}, {"CALL", 7},    {"THEN", 36},   {"BOOTLOADER", 134}, {"BYTE", 230},  {"WORD", 231},
      {"BIT", 232},  {"FLOAT", 234}, {"DWORD", 241}, {"FILE_REF", 253},   {"VARPTR", 285}};
  auto it = keywords.find(word);
  return it == keywords.end() ? -1 : it->second;
}

bool Is_statement_word(std::string_view word) {
  return Words().count(std::string(word)) != 0 || Family_of(word) != nullptr;
}

void Dispatch_statement(int line_argument) {
  const std::string word = State.Statement_word;
  // 1. A statement that does not begin with a word.
  if (word.empty()) {
    if (!Read_rest().empty()) Report_error(2, "");
    return;
  }
  const Table& table = Words();
  auto it = table.find(word);
  const Word_entry* entry = it == table.end() ? nullptr : &it->second;
  // 2. The words that act in every pass; 3. in pass 1 nothing else does.
  if (entry != nullptr && entry->group == Every_pass) {
    entry->handler(line_argument);
    return;
  }
  if (State.Pass_number == 1) return;
  // 4 to 12: the words before the signed prefixes.
  if (entry != nullptr && entry->group < Label_address) {
    Run(*entry, word, line_argument);
    if (entry->group == Asm_blocks) State.Statement_word.clear();
    return;
  }
  // 13. The signed families: a word with one of their prefixes is one of them or nothing at all.
  // A signed word of a family that has no member for its operand pair, or whose member is not
  // there, is an error: left out silently, the statement's code was simply missing from the
  // program (a signed compare of a byte with a word, a product with its constant first).
  if (const Family* f = Family_of(word)) {
    if (Is_family_member(*f, word)) {
      if (Read_three_operands() && !Signed_member(word)) Report_no_translation(word);
    } else if (word.compare(0, f->head.size(), f->head) == 0) {
      Report_no_translation(word);
    }
    return;
  }
  // 14 to 17.
  if (entry != nullptr) {
    Run(*entry, word, line_argument);
    return;
  }
  // 18. Any other word is the destination of an assignment.
  Assign_to_statement_word();
}

}  // namespace b8
