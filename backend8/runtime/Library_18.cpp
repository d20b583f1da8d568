// Assembler-file writer and routine table of the run-time library (see Library_18.h).
#include "backend8/runtime/Library_18.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <initializer_list>
#include <iostream>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/runtime/Runtime_library.h"
#include "backend8/translator/Statement_dispatcher.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace b8 {

namespace {

// The table behind `Library_rows`, with the rule of each row: the flag that writes it, whether
// `Signed_multiply_request` must be set too, and the flags the row sets when it is written.
struct Row_rule {
  Library_row row;
  Routine flag;
  bool needs_signed_multiply;
  std::initializer_list<Routine> also_requests;
};

using R = Routine;

const std::array<Row_rule, 33>& Rules() {
  static const std::array<Row_rule, 33> rules = {{
      {{"QB_INDTOBIT, QB_BITTOMSK, QB_CONVTABLE", "QB_INDTOBIT"}, R::QB_INDTOBIT, false, {}},
      {{"QB_CTOIND", "QB_CTOIND"}, R::QB_CTOIND, false, {}},
      {{"QB_GETA_BIT", "QB_GETA_BIT"}, R::QB_GETA_BIT, false, {}},
      // QBDLYMS calls QBDLYUS16.
      {{"QBDLYMS, QBDLYMS16, QBDLYMS_P", "QBDLYMS"}, R::QBDLYMS, false, {R::QBDLYUS}},
      {{"QBDLYUS, QBDLYUS16", "QBDLYUS"}, R::QBDLYUS, false, {}},
      {{"QB_DIV_U_32X32", "QB_DIV_U_32X32"}, R::QB_DIV_U_32X32, false, {}},
      {{"QB_DIV_S_8X8", "QB_DIV_S_8X8"}, R::QB_DIV_S_8X8, false, {}},
      {{"QB_DIV_S_16X16", "QB_DIV_S_16X16"}, R::QB_DIV_S_16X16, false, {}},
      {{"QB_SDVD32x32", "QB_SDVD32x32"}, R::QB_SDVD32x32, false, {}},
      {{"QB_DVD16x16", "QB_DVD16x16"}, R::QB_DVD16x16, false, {}},
      // The signed entries stand in front of the multiply they use.
      {{"QB_SIGN_MULT16x16, QB_SIGN_MULT_NUM_16x16", "QB_SIGN_MULT16x16"}, R::QB_MULT32x32, true, {}},
      {{"QB_MULT32x32", "QB_MULT32x32"}, R::QB_MULT32x32, false, {}},
      {{"QB_MULT16x16", "QB_MULT16x16"}, R::QB_MULT16x16, false, {}},
      {{"QB_SHFT_RGHT32", "QB_SHFT_RGHT32"}, R::QB_SHFT_RGHT32, false, {}},
      {{"QB_SHFT_LEFT", "QB_SHFT_LEFT"}, R::QB_SHFT_LEFT, false, {}},
      {{"QB_SHFT_RGHT", "QB_SHFT_RGHT"}, R::QB_SHFT_RGHT, false, {}},
      // The program-memory copy stores each character through the string store.
      {{"QB_LOAD_MEMSTR, QB_LOAD_MEMSTRL", "QB_LOAD_MEMSTR"}, R::QB_LOAD_MEMSTR, false, {R::QB_STR_PUT}},
      {{"QB_PGMRAM_CMP, QB_PGMRAM_CMPL", "QB_PGMRAM_CMP"}, R::QB_PGMRAM_CMP, false, {}},
      {{"QB_PGMPGM_CMP", "QB_PGMPGM_CMP"}, R::QB_PGMPGM_CMP, false, {}},
      {{"QB_STR_PUT, QB_STR_FULL", "QB_STR_PUT"}, R::QB_STR_PUT, false, {}},
      {{"QB_FLOAT_EQUAL_COMP", "QB_FLOAT_EQUAL_COMP"}, R::QB_FLOAT_EQUAL_COMP, false, {}},
      {{"QB_FLOAT_GREAT_E_COMP", "QB_FLOAT_GREAT_E_COMP"}, R::QB_FLOAT_GREAT_E_COMP, false, {}},
      {{"QB_FLOAT_GREAT_COMP", "QB_FLOAT_GREAT_COMP"}, R::QB_FLOAT_GREAT_COMP, false, {}},
      // The subtraction runs on into the addition.
      {{"QB_FLOAT_SUBTRACTION", "QB_FLOAT_SUBTRACTION"},
       R::QB_FLOAT_SUBTRACTION,
       false,
       {R::QB_FLOAT_ADDITION}},
      {{"QB_FLOAT_ADDITION", "QB_FLOAT_ADDITION"}, R::QB_FLOAT_ADDITION, false, {}},
      {{"QB_FLOAT_DIVIDE", "QB_FLOAT_DIVIDE"}, R::QB_FLOAT_DIVIDE, false, {}},
      {{"QB_FLOAT_MULTIPLY", "QB_FLOAT_MULTIPLY"}, R::QB_FLOAT_MULTIPLY, false, {}},
      {{"QB_FLOAT_SIGN_32", "QB_FLOAT_SIGN_32"}, R::QB_FLOAT_SIGN_32, false, {}},
      {{"QB_S8_FLOAT", "QB_S8_FLOAT"}, R::QB_S8_FLOAT, false, {R::QB_INT32_FLOAT}},
      {{"QB_S16_FLOAT", "QB_S16_FLOAT"}, R::QB_S16_FLOAT, false, {R::QB_INT32_FLOAT}},
      // The byte routine runs on into the word routine, and that one into the 32-bit one.
      {{"QB_U8_FLOAT", "QB_U8_FLOAT"}, R::QB_U8_FLOAT, false, {R::QB_U16_FLOAT, R::QB_INT32_FLOAT}},
      {{"QB_U16_FLOAT", "QB_U16_FLOAT"}, R::QB_U16_FLOAT, false, {R::QB_INT32_FLOAT}},
      {{"QB_INT32_FLOAT", "QB_INT32_FLOAT"}, R::QB_INT32_FLOAT, false, {}},
  }};
  return rules;
}

std::array<Routine_text_writer, 33>& Texts() {
  static std::array<Routine_text_writer, 33> texts{};
  return texts;
}

// The library's own texts are registered the first time routines are written, unless the table
// was taken over (`Clear_routine_texts`) before; a text registered earlier keeps its row.
bool& Library_texts_settled() {
  static bool settled = false;
  return settled;
}

void Settle_library_texts() {
  if (Library_texts_settled()) return;
  Library_texts_settled() = true;
  const std::array<Routine_text_writer, 33> earlier = Texts();
  Register_runtime_library();
  for (size_t i = 0; i < earlier.size(); ++i) {
    if (earlier[i]) Texts()[i] = earlier[i];
  }
}

// Registers looked up before the lines that use them are written.
constexpr std::array<std::string_view, 33> kSpecialRegisters = {
    "SSPCON2",  "SSPSTAT", "SSPBUF",   "INTCON2",  "PRODL",    "PRODH",    "FSR0L",  "FSR0H",   "INDF0",
    "FSR1L",    "FSR1H",   "INDF1",    "FSR2L",    "FSR2H",    "WREG",     "PLUSW0", "PREINC0", "POSTINC0",
    "POSTDEC0", "PREINC1", "POSTINC1", "POSTDEC1", "POSTINC2", "POSTDEC2", "PLUSW2", "TBLPTRU", "TABLAT",
    "TBLPTRL",  "TBLPTRH", "PCL",      "STATUS",   "PCLATH",   "PCLATU"};

constexpr std::array<std::string_view, 28> kOptionalRegisters = {
    "QB_SV0",  "QB_SV0H",  "QB_SV0HH",  "QB_SV0HHH", "QB_SV1",   "QB_SV1H",   "QB_SV2",
    "QB_SV2H", "QB_SV2HH", "QB_SV2HHH", "QB_SV3",    "QB_SV3H",  "QB_SV3HH",  "QB_SV3HHH",
    "QB_SV4",  "QB_SV4H",  "QB_SV5",    "QB_SV5H",   "QB_SV5HH", "QB_SV5HHH", "QB_SV6",
    "QB_SV6H", "QB_SV6HH", "QB_SV6HHH", "QB_SV7",    "EECON1",   "EEADR",     "EEADRH"};

std::map<std::string, uint32_t, std::less<>> Look_up_registers() {
  std::map<std::string, uint32_t, std::less<>> a;
  for (std::string_view n : kSpecialRegisters) a.emplace(std::string(n), Find_variable_address(n));
  for (std::string_view n : kOptionalRegisters) {
    a.emplace(std::string(n), Find_variable_row(n) >= 0 ? Find_variable_address(n) : 0u);
  }
  return a;
}

std::string Hex_at_least_4(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", v);
  return buf;
}

void Copy_include_file(std::vector<std::string>& out) {
  // The device name becomes part of a file name: only letters and digits may.
  if (!Is_valid_device_name(State.Device_name)) return;
  std::string path = plat::JoinPath(State.Include_folder, "P" + State.Device_name + ".INC");
  auto found = plat::ResolveNoCase(path);
  std::string bytes;
  if (!found || !plat::ReadFileBytes(*found, bytes)) {
    // Without a device include file of our own the assembler's own device header stands in its
    // place (gpasm finds "p18f25k22.inc" in its header folder).
    out.push_back(" #include <P" + State.Device_name + ".INC>");
    return;
  }
  // Every line is copied unchanged, a long one whole and a last one without a line break too.
  for (std::string& line : plat::SplitLines(bytes)) out.push_back(std::move(line));
}

void Write_defines(std::vector<std::string>& out, const std::map<std::string, uint32_t, std::less<>>& a) {
  out.push_back(" #define W 0");
  out.push_back(" #define F 1");
  out.push_back(" #define A 0");
  out.push_back(" #define _CLOCK " + std::to_string(State.Clock_frequency));
  const std::string w = std::to_string(a.at("WREG"));
  const std::string s = std::to_string(a.at("STATUS"));
  struct Define {
    const char* begin;
    const std::string& reg;
    const char* end;
  };
  const Define defines[] = {
      {" #define clrw Clrf ", w, ",0"},    {" #define negw Negf ", w, ",0"},
      {" #define Skpc Btfss ", s, ",0,0"}, {" #define Skpnc Btfsc ", s, ",0,0"},
      {" #define Clrc Bcf ", s, ",0,0"},   {" #define Setc Bsf ", s, ",0,0"},
      {" #define Skpz Btfss ", s, ",2,0"}, {" #define Skpnz Btfsc ", s, ",2,0"},
      {" #define Clrz Bcf ", s, ",2,0"},   {" #define Setz Bsf ", s, ",2,0"},
  };
  for (const Define& d : defines) out.push_back(std::string(d.begin) + d.reg + d.end);
}

void Write_equates(std::vector<std::string>& out) {
  for (int32_t i = 0; i < State.Variable_count; ++i) {
    uint8_t kind = State.Variable_kind[static_cast<size_t>(i)];
    if (kind != Kind_system_variable && kind != Kind_df_variable && kind != Kind_adf_variable) continue;
    out.push_back(State.Variable_operand_text[static_cast<size_t>(i)] + " equ " +
                  std::to_string(State.Variable_address[static_cast<size_t>(i)]));
  }
}

void Write_eeprom_block(std::vector<std::string>& out) {
  out.emplace_back();
  out.push_back("    Org 0x" + Hex_at_least_4(State.EEPROM_start));
  size_t count = std::min<size_t>(State.Eeprom_count, State.Eeprom_data.size());
  for (size_t i = 0; i < count; i += 10) {
    std::string line = "    db ";
    for (size_t j = i; j < count && j < i + 10; ++j) {
      if (j > i) line += ",";
      line += State.Eeprom_data[j];
    }
    out.push_back(line);
  }
  out.emplace_back();
}

void Write_vectors(std::vector<std::string>& out) {
  out.push_back("    org 0X00");
  if (State.Bootloader_mode != 0) {
    out.push_back("    goto QBCDSTD");
    out.push_back("    org 0X08");
  } else {
    out.push_back("    NOP;#REQ#_GOTO QBCDSTD");
  }
  if (State.High_interrupt_used) {
    if (State.Bootloader_mode == 0) out.push_back("    org 0X08");
    out.push_back("    NOP;#REQ#_GOTO " + State.High_interrupt_label);
  }
  if (State.Low_interrupt_used) {
    out.push_back("    org 0X18");
    out.push_back("    NOP;#REQ#_GOTO " + State.Low_interrupt_label);
  }
}

void Report_writer_error(const std::string& line) {
  State.Message_list.push_back(line);
  ++State.Error_count;
}

void Write_routines(std::vector<std::string>& out, const std::map<std::string, uint32_t, std::less<>>& a) {
  Settle_library_texts();
  const auto& rules = Rules();
  for (size_t i = 0; i < rules.size(); ++i) {
    const Row_rule& r = rules[i];
    if (!Routine_requested(r.flag)) continue;
    if (r.needs_signed_multiply && State.Signed_multiply_request == 0) continue;
    for (Routine also : r.also_requests) Request_routine(also);
    const Routine_text_writer& text = Texts()[i];
    if (!text) {
      // No routine may be left out silently: the assembler would only see undefined labels.
      Report_writer_error("Run-time routine " + std::string(r.row.first_label) + " is not available");
      continue;
    }
    Library_text lt(out, a);
    text(lt);
  }
}

}  // namespace

std::string Library_text::Address(std::string_view name) const {
  auto it = addresses_.find(name);
  if (it != addresses_.end()) return std::to_string(it->second);
  return std::to_string(Find_variable_row(name) >= 0 ? Find_variable_address(name) : 0u);
}

const std::vector<Library_row>& Library_rows() {
  static const std::vector<Library_row> rows = [] {
    std::vector<Library_row> v;
    for (const Row_rule& r : Rules()) v.push_back(r.row);
    return v;
  }();
  return rows;
}

bool Register_routine_text(std::string_view first_label, Routine_text_writer writer) {
  const auto& rules = Rules();
  for (size_t i = 0; i < rules.size(); ++i) {
    if (rules[i].row.first_label == first_label) {
      Texts()[i] = writer;
      return true;
    }
  }
  return false;
}

void Clear_routine_texts() {
  Library_texts_settled() = true;
  for (auto& t : Texts()) t = nullptr;
}

std::vector<std::string> Build_assembler_front() {
  std::vector<std::string> out;
  if (State.Watchdog_on) out.push_back(" #define QB_WDT_FUSE_REQ 1");
  out.push_back(" processor PIC" + State.Device_name);
  out.push_back(" radix DEC");
  out.push_back(" errorlevel 2");
  // Macro expansion on: the PIC18 assembler we run takes the directive without the word ON.
  out.push_back(" expand");
  out.push_back(" LIST  f = INHX32, x = on, mm = ON, n = 0, c = 255");
  Copy_include_file(out);
  const auto addresses = Look_up_registers();
  Write_defines(out, addresses);
  Write_equates(out);
  if (Routine_requested(Routine::Eeprom_flag)) Write_eeprom_block(out);
  Write_vectors(out);
  Write_routines(out, addresses);
  if (State.String_literals_present && State.Error_count == 0) {
    out.insert(out.end(), State.String_literal_list.begin(), State.String_literal_list.end());
  }
  if (State.Constants_present && State.Error_count == 0) {
    out.insert(out.end(), State.Constant_list.begin(), State.Constant_list.end());
  }
  out.push_back("QBCDSTD");
  if (Find_variable_row("QB_SV7") >= 0) {
    // Bit 6 of the float status byte switches rounding on.
    out.push_back("    bsf " + std::to_string(Find_variable_address("QB_SV7")) + ",6,0");
  }
  out.push_back(" LIST");
  return out;
}

bool Write_assembler_file() {
  std::string path =
      State.Working_file_path.empty() ? State.Temp_folder + "WKNG.QBL" : State.Working_file_path;
  // A read-only working file left by an earlier run must not stop this one.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) ::chmod(path.c_str(), st.st_mode | S_IWUSR);
  std::vector<std::string> lines = Build_assembler_front();
  // The file is written whole or not at all, so the driver never reads half a front part.
  if (!Write_work_file(path, plat::JoinLinesCrLf(lines))) {
    std::cerr << "Cannot Create " << path << "\n";
    Report_writer_error("Cannot Create file " + path);
    return false;
  }
  return true;
}

}  // namespace b8
