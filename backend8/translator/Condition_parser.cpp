// The condition parser and the dispatch of a condition code to its compare emitter (see
// Condition_parser.h). The parser is a small recursive-descent reader with one character of
// lookahead over `Statement_text`; its state lives in this module and is set afresh by every
// statement, except the kind letters, which keep their value when an operand has a type without
// a letter (such a code is then refused by the dispatch table).
#include "backend8/translator/Condition_parser.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/translator/Compares.h"
#include "backend8/translator/Statement_dispatcher.h"
#include "backend8/translator/String_statements.h"

namespace b8 {

namespace {

// Operand names, labels and codes are held in buffers of 40 characters.
constexpr size_t Buffer_length = 39;

struct Parser_state {
  char lookahead = 0;
  std::string token;
  int32_t mark = 0;
  char sign = ' ';
  std::string operand[2] = {" ", " "};
  std::string kind[2];
  uint8_t type[2] = {0, 0};         // the type codes the evaluator gave the operands
  bool quoted[2] = {false, false};  // a string constant: its characters are in the operand slot
  int index = 0;                    // 0 or 1: the slot of the next operand
  std::string label;
  int line_number = 0;
};

Parser_state P;

char Char_at(int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= State.Statement_text.size()) return 0;
  return State.Statement_text[static_cast<size_t>(position)];
}

void Get_char() {
  P.lookahead = Char_at(State.Statement_position);
  ++State.Statement_position;
}

void Skip_white() {
  while (P.lookahead == ' ' || P.lookahead == '\t') Get_char();
}

bool Is_digit(char c) {
  return c >= '0' && c <= '9';
}

void Scan() {
  Skip_white();
  char c = P.lookahead;
  if (c == '"') {
    // A string constant: its text up to the closing quote (an escaped quote stays inside).
    P.token.clear();
    Get_char();
    while (P.lookahead != 0 && P.lookahead != '"') {
      if (P.lookahead == '\\') {
        P.token += P.lookahead;
        Get_char();
        if (P.lookahead == 0) break;
      }
      P.token += P.lookahead;
      Get_char();
    }
    Get_char();
    return;
  }
  if (Is_letter(c)) {
    P.token.clear();
    while (Is_letter(P.lookahead) || Is_digit(P.lookahead) || P.lookahead == '"' || P.lookahead == '$' ||
           P.lookahead == '%' || P.lookahead == '.' || P.lookahead == '#') {
      P.token += P.lookahead;
      Get_char();
    }
    Evaluate_operand(0, P.token);
    return;
  }
  if (Is_number_start(c) || c == '-' || c == '.') {
    P.token.clear();
    while (Is_letter(P.lookahead) || Is_digit(P.lookahead) || P.lookahead == '"' || P.lookahead == '$' ||
           P.lookahead == '%' || P.lookahead == '-' || P.lookahead == '.') {
      P.token += P.lookahead;
      Get_char();
    }
    P.sign = !P.token.empty() && P.token[0] == '-' ? '-' : ' ';
    return;
  }
  P.token = std::string(1, c);
  Get_char();
}

// The kind letter of the operand the evaluator resolved last; 0 for a type without a letter.
char Kind_letter(uint8_t type_code) {
  switch (type_code) {
    case Type_byte:
      return 'B';
    case Type_word:
      return 'W';
    case Type_dword:
      return 'D';
    case Type_bit:
      return 'T';
    case Type_constant:
    case Type_real:
      return 'C';
    case Type_float:
      return 'F';
    case Type_string:
      return 'Z';
    default:
      return 0;
  }
}

// The characters of a quoted string as the word reader gives them back: a character's code in
// decimal for one character, "0" for the empty string, the characters themselves otherwise.
std::string Quoted_characters(const std::string& token, int length) {
  if (length != 1) return token;
  if (token == "0") return {};
  return std::string(1, static_cast<char>(std::stoi(token)));
}

void Parse_operand() {
  State.Statement_position = P.mark;
  char before = Char_at(P.mark - 2);
  if (before == '=' || before == '<' || before == '>') --State.Statement_position;
  const int slot = P.index < 2 ? P.index : 1;
  std::string word;
  if (Skip_blanks() == '"') {
    // A string constant: its characters go to the slot as they are; nothing to evaluate.
    const int length = Read_quoted_string();
    word = Quoted_characters(State.Token_text, length);
    P.kind[slot] = "Q";
    P.quoted[slot] = true;
    P.type[slot] = 0;
  } else {
    word = Read_word_dot();
    Evaluate_operand(1, word);
    char letter = Kind_letter(State.Current_operand.Type_code);
    if (letter != 0) P.kind[slot] = std::string(1, letter);
    P.quoted[slot] = false;
    P.type[slot] = State.Current_operand.Type_code;
  }
  P.token = word;
  if (P.index < 2) P.operand[P.index] = word;
  ++P.index;
  Get_char();
  Scan();
}

// A byte variable (or a byte array, or a string) is the start of a RAM string.
bool Can_be_ram_string(int slot) {
  const uint8_t t = P.type[slot];
  return !P.quoted[slot] && (t == Type_byte || t == Type_array || t == Type_string);
}

// The string kinds of a pair: against a string constant (Q) or a string in program memory at a
// label (L), a RAM string is Z. A string constant against anything else is refused.
bool Apply_string_kinds() {
  for (int i = 0; i < 2; ++i) {
    const int other = 1 - i;
    const bool program_string = P.quoted[i] || (P.type[i] == Type_label && !P.quoted[i]);
    if (!program_string) continue;
    if (Can_be_ram_string(other)) {
      if (!P.quoted[i]) P.kind[i] = "L";
      P.kind[other] = "Z";
    } else if (P.quoted[i]) {
      Condition_error("Variable Expected");
      return false;
    }
  }
  return true;
}

// The name a slot's operand goes to its emitter under (a string constant's characters as they are).
std::string Resolved(int slot, int& bit) {
  bit = 0;
  if (P.quoted[slot]) return P.operand[slot];
  Evaluate_operand(0, P.operand[slot]);
  bit = State.Current_operand.Bit_or_size & 255;
  return State.Current_operand.Name;
}

void Compile_relation(std::string_view prefix) {
  P.index = 0;
  if (!Apply_string_kinds()) return;
  std::string code = std::string(prefix) + P.kind[0] + P.kind[1];
  int bit1 = 0;
  int bit2 = 0;
  std::string name1 = Resolved(0, bit1);
  std::string name2 = Resolved(1, bit2);
  Dispatch_comparison(code, name1, bit1, name2, bit2, P.label);
}

// The second operand after an optional "=".
void Second_operand(std::string_view prefix) {
  if (P.token == "=") {
    P.mark = State.Statement_position;
    Scan();
  }
  Parse_operand();
  Compile_relation(prefix);
}

void Not_equal() {
  P.mark = State.Statement_position;
  Scan();
  Second_operand("NE");
}

void Relation() {
  Parse_operand();
  const bool relation_character = P.token == "=" || P.token == "<" || P.token == ">" || P.token == "!";
  if (!relation_character) {
    P.mark = State.Statement_position;
    Scan();
    Second_operand(P.token == "=" ? "GE" : "G");
    return;
  }
  if (P.token == "=") {
    P.mark = State.Statement_position;
    Scan();
    Second_operand("E");
  }
  if (P.token == "<") {
    P.mark = State.Statement_position;
    Scan();
    if (P.token == ">") {
      Not_equal();
    } else {
      Second_operand(P.token == "=" ? "LE" : "L");
    }
  }
  if (P.token == ">") {
    P.mark = State.Statement_position;
    Scan();
    Second_operand(P.token == "=" ? "GE" : "G");
  }
  if (P.token == "!") Not_equal();
}

// --- Dispatch table ---

struct Compare_args {
  std::string a;
  int n;
  std::string b;
  int m;
  std::string t;
};
using Emitter = std::function<void(const Compare_args&)>;

const std::unordered_map<std::string, Emitter>& Dispatch_table() {
  static const std::unordered_map<std::string, Emitter> table = [] {
    std::unordered_map<std::string, Emitter> t;
#define CV_COMPARE_PLAIN(code) t[#code] = [](const Compare_args& o) { Compare_##code(o.a, o.b, o.t); };
#define CV_COMPARE_FIRST_BIT(code) \
  t[#code] = [](const Compare_args& o) { Compare_##code(o.a, o.n, o.b, o.t); };
#define CV_COMPARE_SECOND_BIT(code) \
  t[#code] = [](const Compare_args& o) { Compare_##code(o.a, o.b, o.m, o.t); };
#define CV_COMPARE_BOTH_BITS(code) \
  t[#code] = [](const Compare_args& o) { Compare_##code(o.a, o.n, o.b, o.m, o.t); };
    CV_COMPARE_CODES
#undef CV_COMPARE_PLAIN
#undef CV_COMPARE_FIRST_BIT
#undef CV_COMPARE_SECOND_BIT
#undef CV_COMPARE_BOTH_BITS
    // A row's code is its emitter's name without "Compare_"; a mirror hands the two sides over
    // exchanged.
    constexpr std::string_view prefix = "Compare_";
    for (const Member_rule& row : Compare_mirrors) {
      const Emitter partner = t.at(std::string(row.partner.substr(prefix.size())));
      const bool exchanged = row.exchanged;
      t[std::string(row.member.substr(prefix.size()))] = [partner, exchanged](const Compare_args& o) {
        partner(exchanged ? Compare_args{o.b, o.m, o.a, o.n, o.t} : o);
      };
    }
    // A string variable against a character constant compares its first byte.
    t["EZC"] = t["EBC"];
    t["ECZ"] = t["ECB"];
    t["NEZC"] = t["NEBC"];
    t["NECZ"] = t["NECB"];
    // Strings: in RAM (Z), written in the condition (Q), in program memory at a label (L).
    t["EZZ"] = [](const Compare_args& o) { Compare_EZZ(o.a, o.b, o.t); };
    t["EZQ"] = [](const Compare_args& o) { Compare_EZQ(o.a, o.b, o.t); };
    t["EQZ"] = [](const Compare_args& o) { Compare_EQZ(o.a, o.b, o.t); };
    t["EZL"] = [](const Compare_args& o) { Compare_EZL(o.a, o.b, o.t); };
    t["ELZ"] = [](const Compare_args& o) { Compare_ELZ(o.a, o.b, o.t); };
    t["NEZZ"] = [](const Compare_args& o) { Compare_NEZZ(o.a, o.b, o.t); };
    t["NEZQ"] = [](const Compare_args& o) { Compare_NEZQ(o.a, o.b, o.t); };
    t["NEQZ"] = [](const Compare_args& o) { Compare_NEQZ(o.a, o.b, o.t); };
    t["NEZL"] = [](const Compare_args& o) { Compare_NEZL(o.a, o.b, o.t); };
    t["NELZ"] = [](const Compare_args& o) { Compare_NELZ(o.a, o.b, o.t); };
    return t;
  }();
  return table;
}

// The statement with the characters of its string constants masked, so that a THEN inside one is
// not taken for the keyword; the positions stay those of the statement. A quote that is not closed
// masks nothing (the operand reader reports it).
std::string Without_string_constants(const std::string& text) {
  std::string out = text;
  size_t i = 0;
  while ((i = out.find('"', i)) != std::string::npos) {
    size_t end = i + 1;
    while (end < out.size() && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
    if (end >= out.size()) break;
    for (size_t k = i + 1; k < end; ++k) out[k] = '_';
    i = end + 1;
  }
  return out;
}

std::string Cut(std::string_view text) {
  return std::string(text.substr(0, Buffer_length));
}

}  // namespace

void Condition_error(std::string_view message) {
  State.Statement_position = State.Statement_length;
  if (State.Pass_number != 3 || State.Statement_error_reported || State.Error_count > Error_report_limit)
    return;
  State.Message_list.push_back("Error at Line [" + std::to_string(P.line_number) + "]\t*** " +
                               std::string(message) + "! ***");
  ++State.Error_count;
  State.Statement_error_reported = true;
  ++State.Report_serial;
}

void Dispatch_comparison(std::string_view code_in, std::string_view operand1, int bit1,
                         std::string_view operand2, int bit2, std::string_view label) {
  Compare_args args{Cut(operand1), bit1, Cut(operand2), bit2, Cut(label)};
  std::string code = Cut(code_in);
  // A negative constant compared with a float keeps its sign.
  if (P.sign == '-' && code.size() >= 2) {
    char k1 = code[code.size() - 2], k2 = code[code.size() - 1];
    if (k1 == 'C' && k2 == 'F' && (args.a.empty() || args.a[0] != '-')) args.a = "-" + args.a;
    if (k2 == 'C' && k1 == 'F' && (args.b.empty() || args.b[0] != '-')) args.b = "-" + args.b;
  }
  P.operand[0] = " ";
  P.operand[1] = " ";
  P.index = 0;
  const auto& table = Dispatch_table();
  auto it = table.find(code);
  if (it == table.end()) {
    Report_error(1, "Unknown Comparison");
    return;
  }
  it->second(args);
}

void Compile_condition(int line_number) {
  P.sign = ' ';
  P.line_number = line_number;
  P.operand[0] = " ";
  P.operand[1] = " ";
  P.quoted[0] = P.quoted[1] = false;
  P.type[0] = P.type[1] = 0;
  P.index = 0;
  State.Statement_word.clear();

  P.mark = State.Statement_position;
  Get_char();
  Skip_white();
  Scan();

  // The label after THEN, read without moving the statement's position.
  int32_t saved = State.Statement_position;
  size_t then = Find_word_in_line("THEN", Without_string_constants(State.Statement_text));
  if (then == 0) {
    Report_error(2, "");
    State.Statement_position = State.Statement_length;
    State.Statement_word.clear();
    return;
  }
  State.Statement_position = static_cast<int32_t>(then) + 4;
  P.label = Read_word();
  State.Statement_position = saved;

  Relation();
  State.Statement_word.clear();
}

void Register_condition_statements() {
  // The parser's own reports print the line number that `Report_error` prints.
  Register_statement(
      Statement_group::Condition,
      [](int) { Compile_condition(static_cast<int>(static_cast<int64_t>(State.Line_number) + 1)); },
      {{"IF", 35}});
}

}  // namespace b8
