// ASM blocks, "@" lines, the "ASM#" instruction words, GOTO and GOSUB (see Inline_assembler.h).
#include "backend8/translator/Inline_assembler.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Declarations.h"
#include "backend8/translator/Operand_readers.h"
#include "backend8/translator/Statement_dispatcher.h"
#include "platform/Text.h"

namespace b8 {

namespace {

constexpr std::string_view kStartMarker = ";[QB#START_OF_ASM]";
constexpr std::string_view kEndMarker = ";[QB#END_OF_ASM]";

// --- ASM blocks ---

void Start_block(bool keep_bank) {
  Emit_LIST();
  Emit_line(kStartMarker);
  if (!keep_bank) Reset_bank();
}

// The first word of a block line: letters, digits, "_", "#" and "-" ("ASM-", "ENDASM-").
std::string Block_word() {
  Skip_blanks();
  std::string w;
  const std::string& t = State.Statement_text;
  for (int32_t p = State.Statement_position; p < State.Statement_length; ++p) {
    char c = t[static_cast<size_t>(p)];
    if (!Is_letter(c) && !(c >= '0' && c <= '9') && c != '#' && c != '-') break;
    w += c;
  }
  return w;
}

}  // namespace

void Asm_block(int32_t asm_line_number) {
  // The ASM statement's own line: "ASM" or "ASM-" (the statement word stops before the "-").
  Start_block(Current_character() == '-');
  for (;;) {
    if (!Read_next_block_line()) {
      State.Line_number = asm_line_number;
      State.Statement_error_reported = false;
      Report_error(1, "ASM error");
      break;
    }
    const std::string word = Block_word();
    if (word == "ASM" || word == "ASM-") {
      Start_block(word == "ASM-");
    } else if (word == "ENDASM") {
      // What the text did to the bank select register is not known: bank 0 is selected anew.
      Forget_bank();
      Reset_bank();
      Emit_line(kEndMarker);
      Emit_LIST();
      break;
    } else if (word == "ENDASM-") {
      Emit_line(kEndMarker);
      Emit_LIST();
      break;
    } else {
      Emit_line(State.Raw_line_text);
    }
  }
  End_statement_line();
}

void Single_asm_line() {
  std::string raw = State.Raw_line_text;
  const size_t at = raw.find('@');
  State.Statement_position = State.Statement_length;
  if (at == std::string::npos) return;  // S_ASM written out: no assembler text to copy
  raw[at] = ' ';
  // After a label on the same line only the text from the "@" on is assembler text.
  if (!plat::Trim(raw.substr(0, at)).empty()) raw = raw.substr(at);
  Emit_LIST();
  Emit_line(kStartMarker);
  Emit_line(raw);
  Emit_line(kEndMarker);
  Emit_LIST();
}

// --- GOTO and GOSUB ---

namespace {

// The label operand of a jump; error 15 when there is none.
bool Read_label(std::string& label) {
  label = Read_word_dot();
  if (label.empty()) {
    Report_error_code(15);
    return false;
  }
  return true;
}

}  // namespace

void Goto_statement() {
  std::string label;
  if (!Read_label(label)) return;
  Reset_bank();
  Jump_after_bank_reset(label);
}

void Gosub_statement() {
  State.W_unknown = true;
  std::string label;
  if (!Read_label(label)) return;
  Call_after_bank_reset(label);
}

// --- "ASM#" instruction words ---

namespace {

// "    Andwf " for "ASM#ANDWF": four blanks, the mnemonic with a capital first letter.
std::string Mnemonic(std::string_view word) {
  std::string m = plat::LowerAscii(std::string(word.substr(4)));
  if (!m.empty()) m[0] = static_cast<char>(m[0] - 'a' + 'A');
  return "    " + m + " ";
}

// The rest of the statement up to its terminator, in the statement's upper case (labels are
// entered in upper case), trimmed.
std::string Rest_of_statement() {
  Skip_blanks();
  std::string rest;
  const std::string& t = State.Statement_text;
  while (State.Statement_position < State.Statement_length &&
         !Is_statement_terminator(t[static_cast<size_t>(State.Statement_position)])) {
    rest += t[static_cast<size_t>(State.Statement_position++)];
  }
  return plat::Trim(rest);
}

bool Fast_option() {
  const std::string w = Peek_word();
  return w == "FAST" || w == "1";
}

// An operand reader that reported an error leaves nothing to write.
struct Report_watch {
  uint32_t serial = State.Report_serial;
  bool Reported() const { return State.Report_serial != serial; }
};

void File_with_destination(std::string_view word) {
  Report_watch watch;
  const std::string reg = Asm_operand(Asm_register);
  if (watch.Reported()) return;
  // The destination: "W", "WREG" or "0" is W, anything else (or nothing) the register.
  std::string destination = ",1";
  char c = Skip_blanks();
  if (State.Statement_position < State.Statement_length && !Is_statement_terminator(c)) {
    const std::string d = Read_word();
    if (!d.empty() && (d[0] == 'W' || d[0] == '0')) destination = ",0";
  }
  Emit_line(Mnemonic(word) + reg + destination);
}

void Register_line(std::string head, std::string_view tail) {
  Report_watch watch;
  const std::string reg = Asm_operand(Asm_register);
  if (watch.Reported()) return;
  Emit_line(head + reg + std::string(tail));
}

void Bit_line(std::string_view word) {
  Report_watch watch;
  const std::string operand = Asm_operand(Asm_bit);
  if (watch.Reported()) return;
  Emit_line(Mnemonic(word) + operand);
}

void Literal_line(void (*emitter)(std::string_view)) {
  Report_watch watch;
  const std::string literal = Asm_operand(Asm_literal);
  if (watch.Reported()) return;
  emitter(literal);
}

void Lfsr_line() {
  if (Skip_blanks() == '(' && State.Statement_position < State.Statement_length) ++State.Statement_position;
  Report_watch watch;
  const std::string word = Read_word();
  if (word.empty()) {
    Report_error_code(15);
    return;
  }
  Evaluate_operand(1, word);
  const std::string fsr = State.Current_operand.Name;
  if (!Expect_comma()) return;
  const std::string literal = Asm_operand(Asm_literal);
  if (watch.Reported()) return;
  Emit_line("    Lfsr " + fsr + "," + literal);
}

bool Refused_movff_destination(const std::string& d) {
  const std::string u = plat::UpperAscii(plat::Trim(d));
  return u == "PCL" || u == "TOSL" || u == "TOSH" || u == "TOSU";
}

// A plain MOVFF operand: a variable, register or constant by its resolved name (a byte of a word
// named by its suffix is the byte's own name), anything else as read.
bool Movff_operand(std::string& text) {
  const std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return false;
  }
  Evaluate_operand(1, word);
  const uint8_t t = State.Current_operand.Type_code;
  const bool named =
      t == Type_byte || t == Type_word || t == Type_dword || t == Type_float || t == Type_constant;
  text = named ? State.Current_operand.Name : word;
  return true;
}

void Movff_line() {
  Report_watch watch;
  std::string source;
  std::string destination;
  if (Skip_blanks() == '(' && State.Statement_position < State.Statement_length) {
    ++State.Statement_position;
    source = Read_to_comma();
    if (source.empty()) {
      Report_error_code(15);
      return;
    }
    if (!Expect_comma()) return;
    destination = Read_to_paren();
    if (destination.empty()) {
      Report_error_code(15);
      return;
    }
    if (Skip_blanks() != ')' || State.Statement_position >= State.Statement_length) {
      Report_error_code(19);
      return;
    }
    ++State.Statement_position;
  } else {
    if (!Movff_operand(source) || !Expect_comma() || !Movff_operand(destination)) return;
  }
  if (Refused_movff_destination(destination)) {
    Report_error(1, "PCL, TOSL, TOSH, or TOSU cannot be destination for MOVFF");
    return;
  }
  if (watch.Reported()) return;
  Emit_line("    Movff " + source + "," + destination);
}

void Table_line(std::string_view word) {
  std::string rest = Read_rest();
  std::string compact;
  for (char c : rest) {
    if (c != ' ' && c != '\t') compact += c;
  }
  Emit_line(Mnemonic(word) + compact);
}

using Action = std::function<void(std::string_view word)>;

const std::unordered_map<std::string, Action>& Instructions() {
  static const std::unordered_map<std::string, Action> table = [] {
    std::unordered_map<std::string, Action> t;
    auto add = [&t](std::initializer_list<const char*> words, Action a) {
      for (const char* w : words) t.emplace(std::string("ASM#") + w, a);
    };
    add({"ANDWF", "ADDWF", "COMF",  "DECF",  "DECFSZ", "INCF",   "INCFSZ",
         "IORWF", "MOVF",  "SUBWF", "SWAPF", "XORWF",  "INFSNZ", "DCFSNZ",
         "RLNCF", "RRNCF", "RLCF",  "RRCF",  "ADDWFC", "SUBFWB", "SUBWFB"},
        File_with_destination);
    add({"MOVFW"}, [](std::string_view) { Register_line("    Movf ", ",0"); });
    add({"TSTF"}, [](std::string_view) { Register_line("    Movf ", ",1"); });
    add({"CLRF", "MOVWF", "SETF", "NEGF", "TSTFSZ", "MULWF", "MOVLB", "CPFSEQ", "CPFSLT", "CPFSGT"},
        [](std::string_view w) { Register_line(Mnemonic(w), ""); });
    add({"BCF", "BSF", "BTFSC", "BTFSS", "BTG"}, Bit_line);
    add({"ANDLW"}, [](std::string_view) { Literal_line(Emit_ANDLW); });
    add({"ADDLW"}, [](std::string_view) { Literal_line(Emit_ADDLW); });
    add({"IORLW"}, [](std::string_view) { Literal_line(Emit_IORLW); });
    add({"MOVLW"}, [](std::string_view) { Literal_line(Emit_MOVLW); });
    add({"RETLW"}, [](std::string_view) { Literal_line(Emit_RETLW); });
    add({"SUBLW"}, [](std::string_view) { Literal_line(Emit_SUBLW); });
    add({"XORLW"}, [](std::string_view) { Literal_line(Emit_XORLW); });
    add({"MULLW"}, [](std::string_view) { Literal_line(Emit_MULLW); });
    add({"LFSR"}, [](std::string_view) { Lfsr_line(); });
    add({"MOVFF"}, [](std::string_view) { Movff_line(); });
    add({"TBLRD", "TBLWR"}, Table_line);
    add({"SLEEP", "DAW", "RESET", "PUSH", "POP"},
        [](std::string_view w) { Emit_line(plat::TrimRight(Mnemonic(w))); });
    add({"CLRW"}, [](std::string_view) { Emit_CLRW(); });
    add({"CLRWDT"}, [](std::string_view) { Emit_CLRWDT(); });
    add({"NOP"}, [](std::string_view) { Emit_NOP(); });
    add({"RETFIE"}, [](std::string_view) {
      if (Fast_option()) {
        Emit_line("    Retfie 1");
      } else {
        Emit_RETFIE();
      }
    });
    add({"RETURN"}, [](std::string_view) { Emit_line(Fast_option() ? "    Return 1" : "    Return 0"); });
    add({"CALL"}, [](std::string_view) { Emit_line("    Call " + Rest_of_statement()); });
    add({"RCALL"}, [](std::string_view) { Emit_pseudo_RCALL(Rest_of_statement()); });
    add({"BRA"}, [](std::string_view) { Emit_pseudo_BRA(Rest_of_statement()); });
    add({"BN"}, [](std::string_view) { Emit_pseudo_BN(Rest_of_statement()); });
    add({"BNN"}, [](std::string_view) { Emit_pseudo_BNN(Rest_of_statement()); });
    add({"BOV"}, [](std::string_view) { Emit_pseudo_BOV(Rest_of_statement()); });
    add({"BNOV"}, [](std::string_view) { Emit_pseudo_BNOV(Rest_of_statement()); });
    add({"BC"}, [](std::string_view) { Emit_pseudo_BC(Rest_of_statement()); });
    add({"BNC"}, [](std::string_view) { Emit_pseudo_BNC(Rest_of_statement()); });
    add({"BZ"}, [](std::string_view) { Emit_pseudo_BZ(Rest_of_statement()); });
    add({"BNZ"}, [](std::string_view) { Emit_pseudo_BNZ(Rest_of_statement()); });
    add({"GOTO"}, [](std::string_view) { Jump_to_statement_label(); });
    add({"BDC"}, [](std::string_view) {
      Emit_line("    Btfsc STATUS,1");
      Jump_to_statement_label();
    });
    add({"BNDC"}, [](std::string_view) {
      Emit_line("    Btfss STATUS,1");
      Jump_to_statement_label();
    });
    add({"SKIP"}, [](std::string_view) { Emit_pseudo_BRA("$ + 4"); });
    const std::pair<const char*, const char*> flags[] = {
        {"CLRC", "    Bcf STATUS,C"},    {"CLRDC", "    Bcf STATUS,1"},    {"CLRZ", "    Bcf STATUS,Z"},
        {"SETC", "    Bsf STATUS,C"},    {"SETDC", "    Bsf STATUS,1"},    {"SETZ", "    Bsf STATUS,Z"},
        {"SKPC", "    Btfss STATUS,C"},  {"SKPDC", "    Btfss STATUS,1"},  {"SKPZ", "    Btfss STATUS,Z"},
        {"SKPNC", "    Btfsc STATUS,C"}, {"SKPNDC", "    Btfsc STATUS,1"}, {"SKPNZ", "    Btfsc STATUS,Z"}};
    for (const auto& [w, line] : flags) {
      std::string text = line;
      add({w}, [text](std::string_view) { Emit_line(text); });
    }
    return t;
  }();
  return table;
}

}  // namespace

void Inline_instruction(std::string_view word) {
  auto it = Instructions().find(std::string(word));
  if (it == Instructions().end()) return;
  it->second(word);
  // Inline code may change W (and a skip leaves it unknown in any case): nothing is assumed.
  State.W_unknown = true;
}

void Register_inline_assembler_statements() {
  using enum Statement_group;
  Register_statement(Asm_blocks, [](int) { Asm_block(State.Line_number); }, {{"ASM", 1}, {"ASM-", 1}});
  Register_statement(Short_statements, [](int) { Single_asm_line(); }, {{"S_ASM", 95}});
  Register_statement(Short_statements, [](int) { Goto_statement(); }, {{"GOTO", 32}});
  Register_statement(Short_statements, [](int) { Gosub_statement(); }, {{"GOSUB", 30}});
  // The inline instructions are the words of the instruction table, spelled there only.
  for (const auto& [word, action] : Instructions()) {
    Register_statement(Inline_asm, [](int) { Inline_instruction(State.Statement_word); }, {word});
  }
}

}  // namespace b8
