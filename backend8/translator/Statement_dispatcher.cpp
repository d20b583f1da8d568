// The statement dispatcher, its word table and the short statements it translates itself (see
// Statement_dispatcher.h): the bank statements, CONST, RETFIE, RETURN, END and STOP, and the
// reading of the operands of the pointer and move words, the signed words and the address-of-label
// words before their members are called.
#include "backend8/translator/Statement_dispatcher.h"

#include "backend8/translator/Condition_parser.h"

#include <array>
#include <string>
#include <unordered_map>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Pass_driver.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Assignments.h"
#include "backend8/translator/Data_tables.h"
#include "backend8/translator/Declarations.h"
#include "backend8/translator/Delay_generator.h"
#include "backend8/translator/Indirect_moves.h"
#include "backend8/translator/Inline_assembler.h"
#include "backend8/translator/Operand_readers.h"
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

// The operands of a word of the move group, in statement order.
enum class Form {
  None,
  Evaluated,        // one word, evaluated
  Evaluated_rest,   // a word evaluated, a comma, the rest of the statement as written
  Two_evaluated,    // two words evaluated, a comma between
  Two_written,      // two words as written (each evaluated for its reports), a comma between
  Three_evaluated,  // three words evaluated, commas between
  Written,          // one word as written
};

struct Word_entry {
  int group;
  Handler handler;  // nullptr: not part of this build yet
  Form form = Form::None;
};

void Nothing(int) {}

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

// END and STOP: a halt label and a loop on it (sleeping for END).
void Halt(bool sleep) {
  Halt_label();
  if (State.Watchdog_on) Emit_CLRWDT();
  if (sleep) Emit_line("    Sleep");
  Emit_pseudo_BRA(State.Halt_label_text);
}

void End_statement(int) {
  Halt(true);
}

void Stop_statement(int) {
  Halt(false);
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

void Asm_statement(int) {
  Asm_block(State.Line_number);
}

void Save_statement(int) {
  Emit_line("; SAVE SCRATCH");
  Save_system();
}

void Restore_statement(int) {
  Emit_line("; RESTORE SCRATCH");
  Restore_system();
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

// The operands of a pointer or move word by its form, then its member.
void Move_statement_with(Form form) {
  const std::string word = State.Statement_word;
  std::string a;
  std::string b;
  std::string c;
  bool ok = true;
  switch (form) {
    case Form::None:
      break;
    case Form::Evaluated:
      ok = Read_evaluated_operand(a);
      break;
    case Form::Evaluated_rest:
      ok = Read_evaluated_operand(a) && Expect_comma();
      if (ok) b = Read_rest();
      break;
    case Form::Two_evaluated:
      ok = Read_evaluated_operand(a) && Expect_comma() && Read_evaluated_operand(b);
      break;
    case Form::Two_written:
      ok = Read_written_operand(a, true) && Expect_comma() && Read_written_operand(b, true);
      break;
    case Form::Three_evaluated:
      ok = Read_evaluated_operand(a) && Expect_comma() && Read_evaluated_operand(b) && Expect_comma() &&
           Read_evaluated_operand(c);
      break;
    case Form::Written:
      ok = Read_written_operand(a, false);
      break;
  }
  if (ok) Indirect_move(word, Indirect_operands{a, b, c});
}

// --- The word table ---

using Table = std::unordered_map<std::string, Word_entry>;

void Add(Table& t, int group, Handler h, std::initializer_list<const char*> words) {
  for (const char* w : words) t.emplace(w, Word_entry{group, h});
}

// A word of the move group whose member is an indirect, pointer or code-memory move.
void Add_move(Table& t, Form form, std::initializer_list<const char*> words) {
  for (const char* w : words) t.emplace(w, Word_entry{Moves, Nothing, form});
}

// The handlers of other modules, in the dispatcher's handler form.
template <void (*F)()>
void Call(int) {
  F();
}

const Table& Words() {
  static const Table table = [] {
    Table t;
    Add(t, Every_pass, Call<Device_statement>, {"DEVICE"});
    Add(t, Every_pass, Call<High_interrupt_statement>, {"ON_INTERRUPT", "ON_HARDWARE_INTERRUPT"});
    Add(t, Every_pass, Call<Low_interrupt_statement>, {"ON_LOW_INTERRUPT"});
    Add(t, Comments, Call<Remark_statement>, {"'", "REMARK"});
    Add(t, Comments, Call<On_error_statement>, {"ON_ERROR"});
    Add(t, Let, Let_statement, {"LET"});
    Add(t, Data_blocks, Call<Df_block>, {"DF"});
    Add(t, Data_blocks, Call<Adf_block>, {"ADF"});
    Add(t, Data_blocks, Nothing, {"EDF", "EADF", "DIM"});
    Add(t, Condition, Compile_condition, {"IF"});
    Add(t, Declarations, [](int) { Declare_statement(1); }, {"DECLARE"});
    Add(t, Declarations, [](int) { Declare_statement(0); },
        {"XTAL_ACTUAL", "_OPT2", "_WREG_TRACKING", "_SHOW_VARS", "WATCHDOG", "ACCESS_UPPER_64K"});
    Add(t, Asm_blocks, Asm_statement, {"ASM", "ASM-"});
    Add(t, Own_short, Sb_pr_statement, {"SB#PR"});
    Add(t, Own_short, Rb_pr_statement, {"RB#PR"});
    Add(t, Own_short, Const_statement, {"CONST"});
    Add(t, Own_short, Endconst_statement, {"ENDCONST"});
    Add(t, Moves, Access_framesize_statement, {"ACCESS#FRAMESIZE"});
    Add_move(
        t, Form::Evaluated,
        {"CLEAR#VAR_R16",    "CLEAR#VAR_C08",    "CLEAR#VAR_C16",    "MOVE#RI_0808",     "MOVE#RI_0816",
         "MOVE#RI_0832",     "MOVE#RI_1616",     "MOVE#RI_1632",     "MOVE#RI_3232",     "MOVE#CI_0808",
         "MOVE#CI_0816",     "MOVE#CI_0832",     "MOVE#CI_1616",     "MOVE#CI_1632",     "MOVE#CI_3232",
         "MOVE#II_C08",      "MOVE#II_C16",      "MOVE#II_R16",      "MOVE#IR_0808",     "MOVE#IR_0816",
         "MOVE#IR_0832",     "MOVE#IR_1616",     "MOVE#IR_1632",     "MOVE#IR_3232",     "CODELOAD#ADDR",
         "CODEMOVE#II_C08",  "CODEMOVE#II_C16",  "CODEMOVE#II_R16",  "CODEMOVE#IR_0808", "CODEMOVE#IR_0816",
         "CODEMOVE#IR_0832", "CODEMOVE#IR_1616", "CODEMOVE#IR_1632", "CODEMOVE#IR_3232"});
    Add_move(t, Form::None,
             {"MOVE#II_0808", "MOVE#II_0816", "MOVE#II_0832", "MOVE#II_1616", "MOVE#II_1632", "MOVE#II_3232",
              "CODE#PTR", "CODEMOVE#II_0808", "CODEMOVE#II_0816", "CODEMOVE#II_0832", "CODEMOVE#II_1616",
              "CODEMOVE#II_1632", "CODEMOVE#II_3232"});
    Add_move(t, Form::Evaluated_rest, {"LOAD#EA"});
    Add_move(t, Form::Two_evaluated, {"LOAD#ADDR", "CODEPTR"});
    Add_move(t, Form::Two_written, {"SIGN#EXTEND_0816", "SIGN#EXTEND_0832", "SIGN#EXTEND_1632"});
    Add_move(t, Form::Three_evaluated,
             {"SET#BIT", "SET#BITCONST", "SET#BITCONST_C08", "SET#BIT_C08", "GET#BIT", "GET#BITCONST",
              "CODEGET#BIT", "CODEGET#BITCONST"});
    Add_move(t, Form::Written, {"CODELOAD#EA"});
    // The string statements and the signed conversions are modules of their own, not part of this
    // build yet.
    Add(t, Moves, nullptr,
        {"CONCAT#CSCS_EA",   "CONCAT#CSCS_ADDR",  "SIGNEDTOREAL_08", "SIGNEDTOREAL_16", "SIGNEDTOREAL_32",
         "REALTOSIGNED_08",  "REALTOSIGNED_16",   "REALTOSIGNED_32", "ASSIGN#CS",       "ASSIGN#SS",
         "ASSIGNCHAR#CS",    "ASSIGNCHAR#RS",     "CONCAT#SS",       "CONCAT#CS",       "CONCAT#SC",
         "CONCATCHAR#CSR",   "CONCATCHAR#RCS",    "CONCATCHAR#SC",   "CONCATCHAR#CS",   "CONCATCHAR#CR",
         "CONCATCHAR#RC",    "CONCATCHAR#RR",     "CONCATCHAR#RS",   "CONCATCHAR#SR",   "EQUAL#STR",
         "NOTEQUAL#STR",     "COMPARE#SS",        "COMPARECHAR#SC",  "COMPARECHAR#SR",  "COMPARE#SSC",
         "COMPARE#CSCS_EA",  "COMPARE#CSCS_ADDR", "COMPARECHAR#SCC", "COMPARECHAR#SCR", "CONCAT#SCSC_EA",
         "CONCAT#SCSC_ADDR", "CONCATCHAR#CCS",    "CONCATCHAR#CSC"});
    Add(t, Save_restore, Save_statement, {"SAVE#SYSTEM"});
    Add(t, Save_restore, Restore_statement, {"RESTORE#SYSTEM"});
    Add(t, Label_address, Label_address_statement, {"ADDROF#LABEL_R32", "ADDROF#LABEL_R16"});
    Add(t, Config, Call<Config_block>, {"CONFIG"});
    Add(t, Config, Nothing, {"CONFIG_REQ", "ENDCONFIG"});
    Add(t, Short_statements, Retfie_statement, {"RETFIE"});
    Add(t, Short_statements, Call<Cdata_statement>, {"CDATA"});
    Add(t, Short_statements, Call<Edata_statement>, {"EDATA"});
    Add(t, Short_statements, Call<Delayms_statement>, {"DELAYMS"});
    Add(t, Short_statements, Call<Delayus_statement>, {"DELAYUS"});
    Add(t, Short_statements, End_statement, {"END"});
    Add(t, Short_statements, Call<Goto_statement>, {"GOTO"});
    Add(t, Short_statements, Call<Gosub_statement>, {"GOSUB"});
    Add(t, Short_statements, Return_statement, {"RETURN"});
    Add(t, Short_statements, Call<Toggle_statement>, {"TOGGLE"});
    Add(t, Short_statements, Rem_statement, {"REM"});
    Add(t, Short_statements, Stop_statement, {"STOP"});
    Add(t, Short_statements, Call<Single_asm_line>, {"S_ASM"});
    Add(t, Short_statements, Call<Org_statement>, {"ORG"});
    Add(t, Short_statements, Reset_bank_statement, {"RESET_BANK"});
    Add(t, Short_statements, Set_bank_statement, {"SET_BANK"});
    Add(t, Inline_asm, [](int) { Inline_instruction(State.Statement_word); },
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

// The member of a signed word, called with (`First_operand_text`, `Second_operand_text`, the
// third operand's name). The signed arithmetic is a module of its own, not part of this build yet:
// the word is reported once its operands have been read.
void Signed_member(std::string_view word) {
  Report_not_supported(word);
}

void Run(const Word_entry& entry, const std::string& word, int line_argument) {
  if (entry.handler == nullptr) {
    Report_not_supported(word);
  } else if (entry.group == Moves && entry.handler == Nothing) {
    Move_statement_with(entry.form);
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
    Run(*entry, word, line_argument);
    if (entry->group == Asm_blocks) State.Statement_word.clear();
    return;
  }
  // 13. The signed families: a word with one of their prefixes is one of them or nothing at all.
  if (const Family* f = Family_of(word)) {
    if (Is_family_member(*f, word) && Read_three_operands()) Signed_member(word);
    return;
  }
  // 14 to 17.
  if (entry != nullptr) {
    Run(*entry, word, line_argument);
    return;
  }
  // 18. Any other word is the destination of an assignment.
  Assign_statement();
}

}  // namespace b8
