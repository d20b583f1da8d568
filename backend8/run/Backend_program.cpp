// Start-up, file names, the scrambled input files, device values, registers, system variables and
// the run (see Backend_program.h).
#include "backend8/run/Backend_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "backend8/driver/Assembler_run.h"
#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Progress_messages.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/run/Pass_driver.h"
#include "compiler/driver/cStreamIMC.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace b8 {

namespace {

// The private folder of this run, made when the caller gave no usable temporary folder; it is
// also the built-in include folder, and is removed when the run ends.
std::unique_ptr<plat::TempFolder>& Default_folder() {
  static std::unique_ptr<plat::TempFolder> folder;
  return folder;
}

std::string Default_folder_path() {
  auto& f = Default_folder();
  if (!f) f = std::make_unique<plat::TempFolder>("corvane08");
  return f->Valid() ? f->Path() + "/" : std::string();
}

// A path argument as the compiler writes it: enclosing double quotes dropped, "\" read as "/".
std::string Path_argument(std::string_view a) {
  std::string s = plat::Trim(a);
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return plat::ToSlashes(s);
}

std::string With_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string Device_file_path() {
  return plat::ChangeFileExt(State.Input_path, ".inf");
}

// Hexadecimal after "$", "0x" or "0X"; decimal otherwise; 0 for a text that is no number.
int64_t Device_number(const std::string& text) {
  std::string_view t = text;
  int base = 10;
  if (!t.empty() && t[0] == '$') {
    t.remove_prefix(1);
    base = 16;
  } else if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    t.remove_prefix(2);
    base = 16;
  }
  if (t.empty() || t.size() > 12) return 0;
  int64_t v = 0;
  for (char c : t) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) return 0;
    v = v * base + d;
  }
  return v;
}

// Reads "name=number" from the statement text; the name into `name`, the number returned.
int64_t Read_name_and_number(const std::string& line, std::string& name) {
  State.Statement_text = plat::UpperAscii(plat::Trim(line));
  State.Statement_text_as_written = State.Statement_text;
  State.Statement_length = static_cast<int32_t>(State.Statement_text.size());
  State.Statement_position = 0;
  name = Read_word();
  Skip_blanks();
  if (State.Statement_position < State.Statement_length) ++State.Statement_position;  // the "="
  return Device_number(Read_word());
}

// The memory map from the bank count and the access-RAM top.
void Fill_bank_ranges() {
  State.Bank_ranges[0] = {State.Access_RAM_top + 1, 255};
  for (uint32_t k = 1; k < 16; ++k) {
    if (State.RAM_bank_count > static_cast<int32_t>(k)) {
      State.Bank_ranges[k] = {256 * k, 256 * k + 255};
      State.RAM_top = 256 * k + 255;
    }
  }
}

bool Read_device_values() {
  std::vector<std::string>& list = State.Scratch_list;
  if (list.size() < 15) return false;  // a cut device file: every later value would be wrong
  State.RAM_limit = Read_device_value(0);
  State.ROM_size = Read_device_value(1);
  State.Bank_ranges.fill(Bank_range{});
  State.RAM_top = 0;
  Read_device_value(2);  // _ports, _adc, _adres: read, not used
  Read_device_value(3);
  Read_device_value(4);
  State.EEPROM_size = static_cast<uint32_t>(Read_device_value(5));
  State.RAM_bank_count = Read_device_value(6);
  State.Access_RAM_top = static_cast<uint32_t>(Read_device_value(7));
  State.Access_SFR_start = State.Access_RAM_top + 0xF01;
  Fill_bank_ranges();
  for (size_t i = 8; i <= 12; ++i) Read_device_value(i);  // _lfsr, _usart, _usb, _flash_write, _mssp
  State.EEPROM_start = static_cast<uint32_t>(Read_device_value(13));
  State.Debug_flag = Read_device_value(14) != 0;
  return true;
}

}  // namespace

bool Is_private_folder(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st;
  if (p.empty() || ::lstat(p.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

void Read_command_line(const std::vector<std::string>& arguments) {
  std::vector<std::string> args(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
  std::string input, include, temp;
  if (args.size() > 2) {
    input = Path_argument(args[0]);
    include = Path_argument(args[2]);
    if (args.size() > 3) temp = Path_argument(args[3]);
  } else {
    for (const std::string& a : args) {
      if (!a.empty() && a[0] != '-') input = Path_argument(a);
    }
  }
  State.Input_path = input;
  State.Program_folder = plat::ExecutableFolder();
  State.Include_folder = include.empty() ? Default_folder_path() : With_slash(include);
  // Fixed working-file names never go into a folder that others can write to.
  State.Temp_folder = (!temp.empty() && Is_private_folder(temp)) ? With_slash(temp) : Default_folder_path();
  State.Results_path = input.empty() ? std::string() : plat::ChangeFileExt(input, ".qve");
  State.Assembler_source_path = State.Temp_folder + "ASL.QBA";
  State.Working_file_path = State.Temp_folder + "WKNG.QBL";
}

bool Read_scrambled_file(const std::string& path, std::vector<std::string>& list) {
  list.clear();
  if (path.empty() || !plat::FileExists(path)) return false;
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) return false;
  std::optional<std::string> text = cv::DecodeIntermediate(bytes);
  if (!text) return false;
  list = plat::SplitLines(*text);
  return true;
}

bool Load_program() {
  State.Line_list.clear();
  if (State.Input_path.empty() || !plat::FileExists(State.Input_path)) {
    State.Start_message = "    BASIC file not found!";
    return false;
  }
  if (!Read_scrambled_file(State.Input_path, State.Scratch_list)) return false;
  State.Scratch_list.emplace_back();
  State.Line_list.reserve(State.Scratch_list.size());
  for (size_t i = 0; i < State.Scratch_list.size(); ++i) {
    State.Line_list.push_back("[" + std::to_string(i) + "]" + plat::TrimRight(State.Scratch_list[i]));
  }
  State.Scratch_list.clear();
  State.Line_count = static_cast<int32_t>(State.Line_list.size());
  return true;
}

int32_t Read_device_value(size_t index) {
  if (index >= State.Scratch_list.size()) return 0;
  std::string name;
  int64_t v = Read_name_and_number(State.Scratch_list[index], name);
  if (v == 65535) return -1;
  return static_cast<int32_t>(v);
}

bool Read_device_file() {
  try {
    if (!Read_scrambled_file(Device_file_path(), State.Scratch_list) || !Read_device_values()) {
      State.Scratch_list.assign(1, std::string());
      return false;
    }
    State.Call_form = 2;
    State.WREG_address = Find_variable_address("WREG");
    State.Scratch_list.clear();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void Load_hardware_registers() {
  try {
    Read_scrambled_file(Device_file_path(), State.Scratch_list);
    size_t i = 0;
    while (i < State.Scratch_list.size() && plat::Trim(State.Scratch_list[i]) != "** HARDWARE REGISTERS **")
      ++i;
    Clear_variable_table();
    State.Current_operand.Type_code = 0;
    State.Current_operand.Bit_or_size = 0;
    const uint32_t saved_address = State.Next_free_address;
    for (++i; i < State.Scratch_list.size(); ++i) {
      std::string line = plat::Trim(State.Scratch_list[i]);
      if (line == "** EOF **") break;
      if (line.empty()) continue;
      std::string name;
      State.Next_free_address = static_cast<uint32_t>(Read_name_and_number(line, name));
      if (!name.empty()) Add_register(name, Kind_register);
    }
    State.Next_free_address = saved_address;
    if (Find_variable_row("WREG") >= 0) State.WREG_address = Find_variable_address("WREG");
    State.Scratch_list.clear();
  } catch (const std::exception&) {
    State.Scratch_list.clear();
  }
}

void Read_working_file() {
  const std::string& path = State.Working_file_path;
  // The writer has just created the file; a short bounded wait covers a slow file system.
  for (int i = 0; i < 200 && !plat::FileExists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) return;
  std::vector<std::string> lines = plat::SplitLines(bytes);
  State.Code_list.insert(State.Code_list.begin(), lines.begin(), lines.end());
}

std::string Success_line() {
  int64_t ram = static_cast<int64_t>(State.Arranged_row_count) + State.Declared_variable_count;
  return State.Device_name + "," + std::to_string(State.Code_size) + "," + std::to_string(ram) + "," +
         std::to_string(State.Clock_frequency);
}

int Run_backend(const std::vector<std::string>& arguments) {
  State = Backend_state{};
  Set_qb_message(TQBMessage(arguments));
  Read_command_line(arguments);
  try {
    State.Variable_index.Resize(30000);
    if (!State.Input_path.empty()) {
      const bool translated = Translate_program();
      if (!translated) Write_assembler_errors();
      Copy_outputs(translated);
      plat::DeleteFile(plat::ChangeFileExt(State.Assembler_source_path, ".err"));
    }
  } catch (const std::exception&) {
    // The remaining steps are skipped; the program still ends normally.
  }
  Default_folder().reset();
  return State.Output_unwritable ? 1 : 0;
}

}  // namespace b8
