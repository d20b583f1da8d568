// The operand evaluator, the constant-operand reader, the expression parser and the movers of
// assembly-time expressions (see Operand_evaluator.h).
#include "backend8/driver/Operand_evaluator.h"

#include <array>
#include <initializer_list>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"

namespace b8 {

namespace {

Operation_dispatcher g_dispatcher = nullptr;
Operation_dispatcher g_standard_dispatcher = nullptr;

bool One_of(uint8_t type, std::initializer_list<uint8_t> allowed) {
  for (uint8_t a : allowed) {
    if (a == type) return true;
  }
  return false;
}

// The next character that is not blank, without moving the position.
char Peek_non_blank() {
  int32_t p = State.Statement_position;
  while (p < State.Statement_length && Is_blank(State.Statement_text[static_cast<size_t>(p)])) ++p;
  return p < State.Statement_length ? State.Statement_text[static_cast<size_t>(p)] : 0;
}

// Width in bits of an operand type, for the numeric (bit) suffix.
int Width_of(uint8_t type) {
  if (type == Type_word) return 16;
  if (type == Type_dword || type == Type_float) return 32;
  return 8;
}

// "X.n": bit n of the variable in Current_operand, named by the byte that holds it.
void Apply_bit_suffix(uint32_t n) {
  Operand& op = State.Current_operand;
  if (op.Type_code == Type_bit || op.Type_code == Type_constant || op.Type_code == Type_real) {
    Report_error(71, "");
    return;
  }
  if (n >= static_cast<uint32_t>(Width_of(op.Type_code))) {
    Report_error(72, "");
    return;
  }
  static const std::array<const char*, 4> byte_suffix = {"", "H", "HH", "HHH"};
  op.Name += byte_suffix[n / 8];
  op.Type_code = Type_bit;
  op.Bit_or_size = static_cast<uint16_t>(n % 8);
}

// "X.HIGHBYTE" and the other casts; false when the suffix is no cast (a named constant then).
bool Apply_cast(std::string_view suffix, const std::string& base) {
  Operand& op = State.Current_operand;
  const uint8_t t = op.Type_code;
  const bool constant = t == Type_constant || t == Type_real;
  uint8_t result = Type_byte;
  std::string name;
  bool allowed = false;
  bool one_of_first_five = true;  // a constant gets "Invalid cast" for these
  if (suffix == "WORD" || suffix == "LOWWORD" || suffix == "WORD0") {
    allowed = One_of(t, {Type_word, Type_dword, Type_float});
    result = Type_word;
    name = base;
  } else if (suffix == "HIGHWORD" || suffix == "WORD1") {
    allowed = One_of(t, {Type_dword, Type_float});
    result = Type_word;
    name = base + "HH";
  } else if (suffix == "BYTE0" || suffix == "LOWBYTE") {
    allowed = One_of(t, {Type_byte, Type_word, Type_dword, Type_float});
    name = op.Name;
  } else if (suffix == "HIGHBYTE") {
    allowed = One_of(t, {Type_word, Type_dword, Type_float});
    name = op.Name + (t == Type_word ? "H" : "HHH");
  } else if (suffix == "BYTE1") {
    allowed = One_of(t, {Type_word, Type_dword, Type_float});
    name = base + "H";
  } else if (suffix == "BYTE2" || suffix == "BYTE3") {
    allowed = One_of(t, {Type_dword, Type_float});
    name = base + (suffix == "BYTE2" ? "HH" : "HHH");
    one_of_first_five = false;
  } else {
    return false;
  }
  if (!allowed) {
    if (constant && one_of_first_five) {
      Report_error(1, "Invalid cast");
    } else {
      Report_error(71, "");
    }
    return true;
  }
  op.Type_code = result;
  op.Name = name;
  op.Bit_or_size = 0;
  return true;
}

// A word suffix that is no cast names a constant whose value is the bit number.
void Apply_constant_bit_suffix(const std::string& suffix) {
  Operand base = State.Current_operand;
  bool found = Find_variable(0, suffix);
  Operand named = State.Current_operand;
  State.Current_operand = base;
  if (!found || named.Type_code != Type_constant) {
    Report_error(71, "");
    return;
  }
  Apply_bit_suffix(static_cast<uint32_t>(named.Value));
}

}  // namespace

void Evaluate_operand(int mode, std::string_view word_in) {
  const std::string saved_token = State.Token_text;
  Operand& op = State.Current_operand;
  std::string word(word_in);
  char prefix = 0;
  if (!word.empty() && (word[0] == '-' || word[0] == '~')) {
    prefix = word[0];
    word.erase(0, 1);
  }
  // A real-number constant keeps its text, sign included.
  if (!word.empty() && (Is_number_start(word[0]) || word[0] == '.') && word.find('.') != std::string::npos) {
    op.Type_code = Type_real;
    op.Name = (prefix == '-' ? "-" : "") + word;
    op.Bit_or_size = 0;
    State.Token_text = saved_token;
    return;
  }
  // The base and a numeric or word suffix after the first "." that starts one.
  std::string base = word;
  std::string suffix;
  bool numeric_suffix = false;
  bool word_suffix = false;
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] != '.') continue;
    numeric_suffix = Is_number_start(word[i + 1]);
    word_suffix = Is_letter(word[i + 1]);
    if (numeric_suffix || word_suffix) {
      base = word.substr(0, i);
      suffix = word.substr(i + 1);
      break;
    }
  }
  if (Find_label(base) == 1) {
    op.Type_code = Type_label;
    op.Bit_or_size = 0;
    op.Name = base;
  } else if (word_suffix) {
    Find_variable(mode, base);
    if (!Apply_cast(suffix, base)) Apply_constant_bit_suffix(suffix);
  } else if (!base.empty() && Is_number_start(base[0])) {
    uint32_t v = Read_constant(base);
    if (prefix == '-') v = 0u - v;
    if (prefix == '~') v = ~v;
    op.Type_code = Type_constant;
    op.Value = static_cast<int32_t>(v);
    op.Name = std::to_string(static_cast<int32_t>(v));
    op.Bit_or_size = 0;
  } else if (!base.empty() && Is_letter(base[0])) {
    Find_variable(mode, base);
    if (op.Type_code == Type_array && Peek_non_blank() == '[') op.Type_code = Type_array_element;
    if (numeric_suffix) Apply_bit_suffix(Read_constant(suffix));
  }
  State.Token_text = saved_token;
}

// --- The expression parser ---

namespace {

// The parser's own view of the statement: one character of lookahead, the position one past it.
void Next_char() {
  int32_t p = State.Statement_position;
  State.Lookahead = (p >= 0 && p < State.Statement_length) ? State.Statement_text[static_cast<size_t>(p)] : 0;
  ++State.Statement_position;
}

void Skip_white() {
  while (Is_blank(State.Lookahead)) Next_char();
}

// Set when a report ended the statement: the parser stops at once.
struct Parse_guard {
  uint32_t serial = State.Report_serial;
  bool Failed() const { return State.Report_serial != serial; }
};

void Shift_level(const Parse_guard& g);

void Set_pending(std::string_view name, uint8_t type, uint8_t bit) {
  State.Pending_name = std::string(name);
  State.Pending_type = type;
  State.Pending_bit = bit;
}

// identifier: a letter, then word characters, "." and "#".
void Identifier(char prefix) {
  std::string name;
  while (Is_word_character(State.Lookahead) || State.Lookahead == '.' || State.Lookahead == '#') {
    name += State.Lookahead;
    Next_char();
  }
  Skip_white();
  Evaluate_operand(1, name);
  const Operand& op = State.Current_operand;
  if (op.Type_code == Type_constant || op.Type_code == Type_real) {
    if (op.Type_code == Type_real && prefix == '~') {
      Report_error(74, "");
      return;
    }
    uint8_t type = Type_constant;
    // A named constant stands for its value (a row keeps it where a variable keeps its address).
    std::string text =
        op.Type_code == Type_constant ? std::to_string(static_cast<int32_t>(op.Value)) : op.Name;
    if (op.Type_code == Type_constant && prefix == '-') type = Type_negated_constant;
    if (op.Type_code == Type_constant && prefix == '~') type = Type_complemented_constant;
    if (op.Type_code == Type_real && prefix == '-') text = "-" + text;
    Set_pending(text, type, 0);
    return;
  }
  if (prefix != ' ') {
    // The value of a variable cannot be negated or complemented inside an expression: the
    // arithmetic has no place for it, and dropping the sign would compute the wrong value.
    Report_error(1, "Unary operator before a variable");
    return;
  }
  Set_pending(op.Name, op.Type_code, static_cast<uint8_t>(op.Bit_or_size));
}

// number: word characters and "."; a quoted character gives its code.
void Number(char prefix) {
  std::string text;
  if (State.Lookahead == '"') {
    State.Statement_position -= 1;  // back onto the quote
    int n = Read_quoted_string();
    if (n != 1 || State.Token_text.empty() || !Is_number_start(State.Token_text[0])) {
      if (n != 0) Report_error(1, "Value Expected");
      return;
    }
    text = State.Token_text;
    Next_char();
  } else {
    while (Is_word_character(State.Lookahead) || State.Lookahead == '.') {
      text += State.Lookahead;
      Next_char();
    }
  }
  Skip_white();
  Evaluate_operand(0, text);
  const Operand& op = State.Current_operand;
  if (op.Type_code == Type_real) {
    if (prefix == '~') {
      Report_error(74, "");
      return;
    }
    Set_pending((prefix == '-' ? "-" : "") + op.Name, Type_constant, 0);
    return;
  }
  Read_constant(text);
  uint8_t type = Type_constant;
  if (prefix == '-') type = Type_negated_constant;
  if (prefix == '~') type = Type_complemented_constant;
  Set_pending(State.Value_text, type, 0);
}

// factor: ["-" | "~"] ( "(" expression ")" | identifier | number )
void Factor(const Parse_guard& g) {
  char prefix = ' ';
  if (State.Lookahead == '-' || State.Lookahead == '~') {
    prefix = State.Lookahead;
    Next_char();
    Skip_white();
  }
  State.Operand_prefix = prefix;
  if (State.Lookahead == '(') {
    if (prefix != ' ') {
      Report_error(1, "Syntax error");
      return;
    }
    Next_char();
    Skip_white();
    Shift_level(g);
    if (g.Failed()) return;
    if (State.Lookahead != ')') {
      Report_error(1, "Syntax error");
      return;
    }
    Next_char();
    Skip_white();
  } else if (Is_letter(State.Lookahead)) {
    Identifier(prefix);
  } else if (Is_number_start(State.Lookahead) || State.Lookahead == '.') {
    Number(prefix);
  } else {
    Report_error(1, "Value Expected");
  }
}

// One operator: the pending operand is operand 1, the right-hand side operand 2; the result then
// stands in for the operator's value.
template <class Rhs>
void Operator(int32_t code, const Parse_guard& g, Rhs rhs) {
  const std::string name1 = State.Pending_name;
  const uint8_t type1 = State.Pending_type;
  const uint8_t bit1 = State.Pending_bit;
  rhs();
  if (g.Failed()) return;
  State.Operand1_name = name1;
  State.Operand1_type = type1;
  State.Operand1_bit = bit1;
  State.Operand2_name = State.Pending_name;
  State.Operand2_type = State.Pending_type;
  State.Operand2_bit = State.Pending_bit;
  State.Result_name = State.Pending_result_name;
  State.Result_type = State.Pending_result_type;
  State.Result_bit = State.Pending_result_bit;
  State.Operation_code = code;
  State.Operand1_letter = std::string(1, Type_letter(State.Operand1_type));
  State.Operand2_letter = std::string(1, Type_letter(State.Operand2_type));
  State.Result_letter = std::string(1, Type_letter(State.Result_type));
  State.Operand_signature.clear();
  State.Operand_signature = State.Operand1_letter + State.Operand2_letter + State.Result_letter;
  if (Operation_dispatcher d = g_dispatcher != nullptr ? g_dispatcher : g_standard_dispatcher) {
    d();
  } else {
    Report_error(1, "Operators not available in this build");
  }
  Set_pending(State.Result_name, State.Result_type, State.Result_bit);
}

// term: factor { ("&" | "*" | "/" | "//") factor }
void Term(const Parse_guard& g) {
  Factor(g);
  while (!g.Failed() && (State.Lookahead == '&' || State.Lookahead == '*' || State.Lookahead == '/')) {
    int32_t code = State.Lookahead == '&' ? 7 : State.Lookahead == '*' ? 4 : 2;
    Next_char();
    if (code == 2 && State.Lookahead == '/') {
      code = 3;
      Next_char();
    }
    Skip_white();
    Operator(code, g, [&] { Factor(g); });
  }
}

// additive: term { ("+" | "-" | "^" | "|") term }
void Additive(const Parse_guard& g) {
  Term(g);
  while (!g.Failed() && (Is_add_operator(State.Lookahead) || Is_or_operator(State.Lookahead))) {
    int32_t code = State.Lookahead == '+' ? 0 : State.Lookahead == '-' ? 1 : State.Lookahead == '|' ? 8 : 9;
    Next_char();
    Skip_white();
    Operator(code, g, [&] { Term(g); });
  }
}

// shift: additive { ("<<" | ">>") additive }; a single "<" or ">" ends the expression.
void Shift_level(const Parse_guard& g) {
  Additive(g);
  while (!g.Failed() && Is_shift_character(State.Lookahead)) {
    char c = State.Lookahead;
    int32_t p = State.Statement_position;
    char second = p < State.Statement_length ? State.Statement_text[static_cast<size_t>(p)] : 0;
    if (second != c) {
      State.Lookahead = ',';
      return;
    }
    Next_char();
    Next_char();
    Skip_white();
    Operator(c == '<' ? 10 : 11, g, [&] { Additive(g); });
  }
}

}  // namespace

void Set_operation_dispatcher(Operation_dispatcher dispatcher) {
  g_dispatcher = dispatcher;
}

void Set_standard_operation_dispatcher(Operation_dispatcher dispatcher) {
  g_standard_dispatcher = dispatcher;
}

void Parse_expression(uint8_t result_type, std::string_view result_name, uint8_t result_bit) {
  State.Pending_result_name = std::string(result_name);
  State.Pending_result_type = result_type;
  State.Pending_result_bit = result_bit;
  Parse_guard g;
  Next_char();
  Skip_white();
  Shift_level(g);
  if (g.Failed()) return;  // the report has put the position at the end
  --State.Statement_position;
}

int Count_expression_terms() {
  const std::string& t = State.Statement_text;
  const int32_t n = State.Statement_length;
  int32_t p = State.Statement_position;
  auto blanks = [&] {
    while (p < n && Is_blank(t[static_cast<size_t>(p)])) ++p;
  };
  auto at = [&](int32_t i) { return i < n ? t[static_cast<size_t>(i)] : '\0'; };
  int terms = 0;
  for (;;) {
    blanks();
    if (at(p) == '-' || at(p) == '~') ++p;
    blanks();
    int32_t start = p;
    if (at(p) == '(') {
      int depth = 0;
      for (; p < n; ++p) {
        if (at(p) == '(') ++depth;
        if (at(p) == ')' && --depth == 0) {
          ++p;
          break;
        }
      }
    } else if (at(p) == '"') {
      p = p + 1 < n ? p + 2 : n;
      if (at(p) == '"') ++p;
    } else {
      while (p < n && (Is_word_character(at(p)) || at(p) == '.' || at(p) == '#')) ++p;
    }
    if (p == start) break;
    ++terms;
    blanks();
    char c = at(p);
    if ((c == '<' || c == '>') && at(p + 1) == c) {
      p += 2;
    } else if (c == '/' && at(p + 1) == '/') {
      p += 2;
    } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '&' || c == '|' || c == '^') {
      ++p;
    } else {
      break;
    }
  }
  return terms;
}

uint32_t Constant_operand_value() {
  Parse_guard g;
  Next_char();
  Skip_white();
  char prefix = ' ';
  if (State.Lookahead == '-' || State.Lookahead == '~') {
    prefix = State.Lookahead;
    Next_char();
    Skip_white();
  }
  std::string text;
  uint8_t type = Type_constant;
  if (Is_letter(State.Lookahead)) {
    std::string name;
    while (Is_word_character(State.Lookahead) || State.Lookahead == '.' || State.Lookahead == '#') {
      name += State.Lookahead;
      Next_char();
    }
    Evaluate_operand(1, name);
    if (g.Failed()) return 0;
    if (State.Current_operand.Type_code == Type_constant) {
      text = std::to_string(static_cast<int32_t>(State.Current_operand.Value));
    } else {
      text = std::to_string(Find_variable_address(name));
    }
  } else if (Is_number_start(State.Lookahead) || State.Lookahead == '.') {
    Number(' ');
    if (g.Failed()) return 0;
    text = State.Pending_name;
  } else {
    Report_error(1, "Value Expected");
    return 0;
  }
  if (prefix == '-') type = Type_negated_constant;
  if (prefix == '~') type = Type_complemented_constant;
  uint32_t v = Read_constant(text);
  if (type == Type_negated_constant) v = 0u - v;
  if (type == Type_complemented_constant) v = ~v;
  return v;
}

// --- Ports ---

bool Is_port_register(std::string_view name) {
  if (name == "GPIO") return true;
  for (std::string_view head : {"PORT", "LAT"}) {
    if (name.size() == head.size() + 1 && name.substr(0, head.size()) == head) {
      char c = name.back();
      if ((c >= 'A' && c <= 'H') || c == 'J') return true;
    }
  }
  return false;
}

std::string Port_to_TRIS(std::string_view name) {
  if (name == "GPIO") return "TRISB";
  if (name.size() == 5 && name.substr(0, 4) == "PORT") {
    char c = name.back();
    if ((c >= 'A' && c <= 'H') || c == 'J') return std::string("TRIS") + c;
  }
  Report_error(1, "Unknown PORT");
  return "TRISB";
}

}  // namespace b8
