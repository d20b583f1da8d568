// The statement dispatcher, its word table and the short statements it translates itself (see
// Statement_dispatcher.h). Besides the dispatcher's own statements this file holds the few
// handlers the frame needs before the declaration and inline-assembler modules arrive: DEVICE,
// the interrupt-handler words, REMARK, ON_ERROR and the "@" line.
#include "backend8/translator/Statement_dispatcher.h"

#include <array>
#include <string>
#include <unordered_map>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Pass_driver.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/translator/Assignments.h"
#include "platform/Text.h"

namespace b8 {

namespace {

using Handler = void (*)(int line_argument);

// Groups in the order the dispatcher tests them.
enum Group : int {
  Every_pass = 2,  // DEVICE and the interrupt handlers; also in pass 1
  Comments = 4,    // REMARK, ON_ERROR
  Let = 5,
  Data_blocks = 6,        // DF, ADF and their ends, DIM
  Condition = 7,          // IF
  Declarations = 8,       // DECLARE and the options that are their own word
  Asm_blocks = 9,         // ASM, ASM-
  Own_short = 10,         // SB#PR, RB#PR, CONST, ENDCONST
  Moves = 11,             // pointer, move, string and code-memory words
  Save_restore = 12,      // SAVE#SYSTEM, RESTORE#SYSTEM
  Label_address = 14,     // ADDROF#LABEL_R32, ADDROF#LABEL_R16
  Config = 15,            // CONFIG, CONFIG_REQ, ENDCONFIG
  Short_statements = 16,  // RETFIE ... SET_BANK
  Inline_asm = 17,        // ASM# + mnemonic
};

struct Word_entry {
  int group;
  Handler handler;  // nullptr: not part of this build yet
};

void Nothing(int) {}

// --- Handlers of the frame ---

void Device_statement(int) {
  if (Skip_blanks() == '=') ++State.Statement_position;
  std::string name = Read_word();
  if (!Is_valid_device_name(name)) {
    Report_error(1, "Invalid device name " + name);
    return;
  }
  State.Device_name = name;
}

void Interrupt_statement(bool high) {
  std::string label = Read_word();
  if (label == "GOTO") label = Read_word();
  if (high) {
    State.High_interrupt_label = label;
    State.High_interrupt_used = true;
  } else {
    State.Low_interrupt_label = label;
    State.Low_interrupt_used = true;
  }
}

void High_interrupt_statement(int) {
  Interrupt_statement(true);
}

void Low_interrupt_statement(int) {
  Interrupt_statement(false);
}

// REMARK: in pass 4 a source-position marker line "<first item> ; L#MK <rest>".
void Remark_statement(int) {
  if (State.Pass_number != 4) return;
  Skip_blanks();
  const std::string& w = State.Statement_text_as_written;
  size_t p = static_cast<size_t>(std::min<int32_t>(State.Statement_position, State.Statement_length));
  size_t blank = w.find(' ', p);
  size_t end = blank == std::string::npos ? w.size() : blank + 1;
  std::string head = w.substr(p, end - p);
  std::string rest = plat::Trim(end < w.size() ? w.substr(end) : std::string());
  Emit_line(head + "; L#MK " + rest);
  State.Statement_position = State.Statement_length;
}

// ON_ERROR: the rest of the line becomes the position shown in every later error report.
void On_error_statement(int) {
  if (State.Pass_number < 3) return;
  const std::string& w = State.Statement_text_as_written;
  size_t p = static_cast<size_t>(std::min<int32_t>(State.Statement_position, State.Statement_length));
  State.Error_context = p < w.size() ? w.substr(p) : std::string();
  State.Statement_position = State.Statement_length;
}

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
  Assign_statement();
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
  std::string word = Read_word_dot();
  if (word.empty()) {
    Report_error_code(15);
    return;
  }
  Evaluate_operand(1, word);
  Read_constant(State.Current_operand.Name);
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
  Emit_line("    BANKSEL " + Read_rest());
}

void Rem_statement(int) {
  State.Statement_position = State.Statement_length;
}

// "@ text": one line of assembler text, written as it stands with the "@" made a blank.
void Single_asm_line(int) {
  std::string raw = State.Raw_line_text;
  size_t at = raw.find('@');
  State.Statement_position = State.Statement_length;
  if (at == std::string::npos) return;
  raw[at] = ' ';
  // After a label on the same line only the text from the "@" on is assembler text.
  if (!plat::Trim(raw.substr(0, at)).empty()) raw = raw.substr(at);
  Emit_LIST();
  Emit_line(";[QB#START_OF_ASM]");
  Emit_line(raw);
  Emit_line(";[QB#END_OF_ASM]");
  Emit_LIST();
}

// --- The word table ---

using Table = std::unordered_map<std::string, Word_entry>;

void Add(Table& t, int group, Handler h, std::initializer_list<const char*> words) {
  for (const char* w : words) t.emplace(w, Word_entry{group, h});
}

const Table& Words() {
  static const Table table = [] {
    Table t;
    Add(t, Every_pass, Device_statement, {"DEVICE"});
    Add(t, Every_pass, High_interrupt_statement, {"ON_INTERRUPT", "ON_HARDWARE_INTERRUPT"});
    Add(t, Every_pass, Low_interrupt_statement, {"ON_LOW_INTERRUPT"});
    Add(t, Comments, Remark_statement, {"'", "REMARK"});
    Add(t, Comments, On_error_statement, {"ON_ERROR"});
    Add(t, Let, Let_statement, {"LET"});
    Add(t, Data_blocks, nullptr, {"DF", "ADF"});
    Add(t, Data_blocks, Nothing, {"EDF", "EADF", "DIM"});
    Add(t, Condition, nullptr, {"IF"});
    Add(t, Declarations, nullptr,
        {"DECLARE", "XTAL_ACTUAL", "_OPT2", "_WREG_TRACKING", "_SHOW_VARS", "WATCHDOG", "ACCESS_UPPER_64K"});
    Add(t, Asm_blocks, nullptr, {"ASM", "ASM-"});
    Add(t, Own_short, Sb_pr_statement, {"SB#PR"});
    Add(t, Own_short, Rb_pr_statement, {"RB#PR"});
    Add(t, Own_short, Const_statement, {"CONST"});
    Add(t, Own_short, Endconst_statement, {"ENDCONST"});
    Add(t, Moves, Access_framesize_statement, {"ACCESS#FRAMESIZE"});
    Add(t, Moves, nullptr,
        {"CONCAT#CSCS_EA",   "CONCAT#CSCS_ADDR", "CLEAR#VAR_R16",    "CLEAR#VAR_C08",     "CLEAR#VAR_C16",
         "SIGNEDTOREAL_08",  "SIGNEDTOREAL_16",  "SIGNEDTOREAL_32",  "REALTOSIGNED_08",   "REALTOSIGNED_16",
         "REALTOSIGNED_32",  "LOAD#EA",          "LOAD#ADDR",        "MOVE#RI_0808",      "MOVE#RI_0816",
         "MOVE#RI_0832",     "MOVE#RI_1616",     "MOVE#RI_1632",     "MOVE#RI_3232",      "MOVE#CI_0808",
         "MOVE#CI_0816",     "MOVE#CI_0832",     "MOVE#CI_1616",     "MOVE#CI_1632",      "MOVE#CI_3232",
         "MOVE#II_0808",     "MOVE#II_0816",     "MOVE#II_0832",     "MOVE#II_1616",      "MOVE#II_1632",
         "MOVE#II_3232",     "MOVE#II_C08",      "MOVE#II_C16",      "MOVE#II_R16",       "MOVE#IR_0808",
         "MOVE#IR_0816",     "MOVE#IR_0832",     "MOVE#IR_1616",     "MOVE#IR_1632",      "MOVE#IR_3232",
         "SIGN#EXTEND_0816", "SIGN#EXTEND_0832", "SIGN#EXTEND_1632", "SET#BIT",           "SET#BITCONST",
         "SET#BITCONST_C08", "SET#BIT_C08",      "GET#BIT",          "GET#BITCONST",      "ASSIGN#CS",
         "ASSIGN#SS",        "ASSIGNCHAR#CS",    "ASSIGNCHAR#RS",    "CONCAT#SS",         "CONCAT#CS",
         "CONCAT#SC",        "CONCATCHAR#CSR",   "CONCATCHAR#RCS",   "CONCATCHAR#SC",     "CONCATCHAR#CS",
         "CONCATCHAR#CR",    "CONCATCHAR#RC",    "CONCATCHAR#RR",    "CONCATCHAR#RS",     "CONCATCHAR#SR",
         "EQUAL#STR",        "NOTEQUAL#STR",     "COMPARE#SS",       "COMPARECHAR#SC",    "COMPARECHAR#SR",
         "COMPARE#SSC",      "CODELOAD#EA",      "CODELOAD#ADDR",    "CODEPTR",           "CODE#PTR",
         "CODEGET#BIT",      "CODEGET#BITCONST", "CODEMOVE#II_0808", "CODEMOVE#II_0816",  "CODEMOVE#II_0832",
         "CODEMOVE#II_1616", "CODEMOVE#II_1632", "CODEMOVE#II_3232", "CODEMOVE#II_C08",   "CODEMOVE#II_C16",
         "CODEMOVE#II_R16",  "CODEMOVE#IR_0808", "CODEMOVE#IR_0816", "CODEMOVE#IR_0832",  "CODEMOVE#IR_1616",
         "CODEMOVE#IR_1632", "CODEMOVE#IR_3232", "COMPARE#CSCS_EA",  "COMPARE#CSCS_ADDR", "COMPARECHAR#SCC",
         "COMPARECHAR#SCR",  "CONCAT#SCSC_EA",   "CONCAT#SCSC_ADDR", "CONCATCHAR#CCS",    "CONCATCHAR#CSC"});
    Add(t, Save_restore, nullptr, {"SAVE#SYSTEM", "RESTORE#SYSTEM"});
    Add(t, Label_address, nullptr, {"ADDROF#LABEL_R32", "ADDROF#LABEL_R16"});
    Add(t, Config, nullptr, {"CONFIG"});
    Add(t, Config, Nothing, {"CONFIG_REQ", "ENDCONFIG"});
    Add(t, Short_statements, Retfie_statement, {"RETFIE"});
    Add(t, Short_statements, Return_statement, {"RETURN"});
    Add(t, Short_statements, Reset_bank_statement, {"RESET_BANK"});
    Add(t, Short_statements, Set_bank_statement, {"SET_BANK"});
    Add(t, Short_statements, Rem_statement, {"REM"});
    Add(t, Short_statements, Single_asm_line, {"S_ASM"});
    // Jumps, halts and the rest need the jump markers resolved after assembly, or handlers of
    // their own modules.
    Add(t, Short_statements, nullptr,
        {"CDATA", "EDATA", "DELAYMS", "DELAYUS", "END", "GOTO", "GOSUB", "TOGGLE", "STOP", "ORG"});
    Add(t, Inline_asm, nullptr,
        {"ASM#SLEEP",  "ASM#ANDWF",  "ASM#ANDLW",  "ASM#ADDWF",  "ASM#ADDLW",  "ASM#BCF",    "ASM#BSF",
         "ASM#BTFSC",  "ASM#BTFSS",  "ASM#CLRF",   "ASM#CLRW",   "ASM#CLRWDT", "ASM#COMF",   "ASM#DECF",
         "ASM#DECFSZ", "ASM#INCF",   "ASM#INCFSZ", "ASM#IORLW",  "ASM#IORWF",  "ASM#MOVLW",  "ASM#MOVF",
         "ASM#MOVWF",  "ASM#NOP",    "ASM#RETFIE", "ASM#RETURN", "ASM#RETLW",  "ASM#SUBLW",  "ASM#SUBWF",
         "ASM#SWAPF",  "ASM#XORLW",  "ASM#XORWF",  "ASM#SETF",   "ASM#NEGF",   "ASM#RCALL",  "ASM#CALL",
         "ASM#BRA",    "ASM#BN",     "ASM#BNN",    "ASM#BOV",    "ASM#BNOV",   "ASM#BTG",    "ASM#TSTFSZ",
         "ASM#MULLW",  "ASM#LFSR",   "ASM#MULWF",  "ASM#MOVLB",  "ASM#CPFSEQ", "ASM#CPFSLT", "ASM#CPFSGT",
         "ASM#INFSNZ", "ASM#DCFSNZ", "ASM#RLNCF",  "ASM#RRNCF",  "ASM#RLCF",   "ASM#RRCF",   "ASM#ADDWFC",
         "ASM#SUBFWB", "ASM#SUBWFB", "ASM#MOVFF",  "ASM#TBLRD",  "ASM#TBLWR",  "ASM#DAW",    "ASM#RESET",
         "ASM#PUSH",   "ASM#POP",    "ASM#MOVFW",  "ASM#TSTF",   "ASM#BC",     "ASM#BNC",    "ASM#BZ",
         "ASM#BNZ",    "ASM#BDC",    "ASM#BNDC",   "ASM#CLRC",   "ASM#CLRDC",  "ASM#CLRZ",   "ASM#SETC",
         "ASM#SETDC",  "ASM#SETZ",   "ASM#SKIP",   "ASM#SKPC",   "ASM#SKPDC",  "ASM#SKPZ",   "ASM#SKPNC",
         "ASM#SKPNDC", "ASM#SKPNZ",  "ASM#GOTO"});
    return t;
  }();
  return table;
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

void Report_not_supported(std::string_view what) {
  Report_error(1, std::string(what) + " not supported yet");
}

int Statement_word_code(std::string_view word) {
  static const std::unordered_map<std::string_view, int> codes = {
      {"ASM", 1},        {"ASM-", 1},       {"ENDASM", 2},       {"CALL", 7},
      {"CDATA", 8},      {"CONFIG", 10},    {"DECLARE", 16},     {"DELAYMS", 17},
      {"DELAYUS", 18},   {"DEVICE", 19},    {"DIM", 21},         {"EDATA", 22},
      {"END", 23},       {"GOSUB", 30},     {"RETURN", 31},      {"GOTO", 32},
      {"IF", 35},        {"THEN", 36},      {"LET", 42},         {"ORG", 53},
      {"REM", 66},       {"STOP", 77},      {"S_ASM", 95},       {"BOOTLOADER", 134},
      {"WATCHDOG", 177}, {"BYTE", 230},     {"WORD", 231},       {"BIT", 232},
      {"FLOAT", 234},    {"DWORD", 241},    {"FILE_REF", 253},   {"_SHOW_VARS", 273},
      {"VARPTR", 285},   {"SET_BANK", 322}, {"RESET_BANK", 323}, {"ACCESS_UPPER_64K", 372}};
  auto it = codes.find(word);
  return it == codes.end() ? -1 : it->second;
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
    if (entry->handler == nullptr) {
      Report_not_supported(word);
    } else {
      entry->handler(line_argument);
    }
    if (entry->group == Asm_blocks) State.Statement_word.clear();
    return;
  }
  // 13. The signed families: a word with one of their prefixes is one of them or nothing at all.
  if (const Family* f = Family_of(word)) {
    if (Is_family_member(*f, word)) Report_not_supported(word);
    return;
  }
  // 14 to 17.
  if (entry != nullptr) {
    if (entry->handler == nullptr) {
      Report_not_supported(word);
    } else {
      entry->handler(line_argument);
    }
    return;
  }
  // 18. Any other word is the destination of an assignment.
  Assign_statement();
}

}  // namespace b8
