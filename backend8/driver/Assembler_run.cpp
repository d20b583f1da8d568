// The assembler run, its error file and listing, the assembler-error block and the copies of the
// outputs (see Assembler_run.h).
#include "backend8/driver/Assembler_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Progress_messages.h"
#include "backend8/driver/Source_marks.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace b8 {

namespace {

// Ten minutes: far beyond any real assembly, short of a hang.
constexpr int kAssemblerTimeoutMs = 600000;

std::string Input_base() {
  return plat::RemoveFileExt(State.Input_path);
}

std::vector<std::string> Read_lines(const std::string& path, bool& exists) {
  std::string bytes;
  exists = plat::FileExists(path) && plat::ReadFileBytes(path, bytes);
  return exists ? plat::SplitLines(bytes) : std::vector<std::string>();
}

void Copy_file(const std::string& from, const std::string& to) {
  std::string bytes;
  if (!plat::FileExists(from) || !plat::ReadFileBytes(from, bytes)) return;
  if (!plat::WriteFileReplacing(to, bytes)) Note_unwritable(to);
}

// The listing with its mark lines back in the form the debug step reads (Source_marks.h), in the
// line ends the listing came with.
void Copy_listing(const std::string& from, const std::string& to) {
  if (!plat::FileExists(from)) return;
  const Listing_file* listing = Read_listing_lines(from);
  if (listing == nullptr) return;
  const std::vector<std::string> restored = Restore_listing_marks(listing->lines);
  std::string text;
  if (listing->crlf) {
    text = plat::JoinLinesCrLf(restored);
  } else {
    for (const std::string& line : restored) text += line + "\n";
  }
  if (!listing->lines.empty() && !listing->final_end && !text.empty()) {
    text.pop_back();  // the last line had no end
    if (!text.empty() && text.back() == '\r') text.pop_back();
  }
  if (!plat::WriteFileReplacing(to, text)) Note_unwritable(to);
}

}  // namespace

std::string Assembler_output_path(const std::string& extension) {
  return plat::ChangeFileExt(State.Assembler_source_path, extension);
}

std::string Find_assembler_program() {
  const std::string in_program_folder = plat::JoinPath(State.Program_folder, "MPASMWIN");
  if (auto p = plat::ResolveNoCase(in_program_folder); p && plat::IsExecutableFile(*p)) return *p;
  if (State.Include_folder.empty()) return {};
  if (auto p = plat::ResolveNoCase(State.Include_folder + "MPASMWIN"); p && plat::IsExecutableFile(*p))
    return *p;
  return {};
}

bool Run_assembler() {
  Forget_listing_lines();
  Qb_message().Send_outcome(5);
  State.Assembler_exit_code = -1;
  // Outputs of an earlier run must never be read as this run's.
  for (const char* ext : {".err", ".lst", ".hex", ".cod"}) plat::DeleteFile(Assembler_output_path(ext));
  std::string program = Find_assembler_program();
  if (program.empty()) return false;
  plat::ProcessOptions o;
  o.program = program;
  o.args = {"/e+", "/l+", "/x-", "/w2", "/c-", "/m+", "/q", State.Assembler_source_path};
  o.workingFolder = plat::ExtractFileDir(State.Assembler_source_path);
  o.timeoutMs = kAssemblerTimeoutMs;
  plat::ProcessResult r = plat::RunProcess(o);
  if (!r.Started()) return false;
  if (r.status == plat::ProcessResult::Status::Exited) {
    if (r.exitCode == Assembler_missing_status) return false;
    State.Assembler_exit_code = r.exitCode;
  }
  return true;
}

int Check_assembler_errors() {
  bool exists = false;
  State.Scratch_list = Read_lines(Assembler_output_path(".err"), exists);
  if (!exists) return 1;
  for (const std::string& line : State.Scratch_list) {
    if (line.rfind("Er", 0) == 0) return 2;
  }
  // A clean run leaves an empty error file; a failed one that wrote no error line is "MPASM failed".
  return State.Assembler_exit_code == 0 ? 0 : 1;
}

void Update_code_size() {
  const Listing_file* file = Read_listing_lines(Assembler_output_path(".lst"));
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& listing = file != nullptr ? file->lines : kNone;
  uint32_t size = 0;
  constexpr std::string_view kUsed = "MEMORY BYTES USED";
  const auto same_letter = [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 32 : a) == b; };
  for (const std::string& line : listing) {
    // The number follows a colon: a line without one is passed over before the slower search.
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (std::search(line.begin(), line.end(), kUsed.begin(), kUsed.end(), same_letter) == line.end())
      continue;
    size_t i = colon + 2;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    uint64_t v = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && v < 0xFFFFFFFFull; ++i)
      v = v * 10 + static_cast<uint64_t>(line[i] - '0');
    size = static_cast<uint32_t>(v);
  }
  if (State.Eeprom_count % 2 != 0) ++State.Eeprom_count;
  State.Code_size = size > State.Eeprom_count ? size - State.Eeprom_count : 0;
}

void Write_assembler_errors() {
  if (!State.Assembler_failed || Check_assembler_errors() == 1) return;
  std::vector<std::string> lines;
  lines.push_back("ASSEMBLER ERRORS");
  lines.insert(lines.end(), State.Scratch_list.begin(), State.Scratch_list.end());
  lines.push_back("ASSEMBLER ERRORS.");
  State.Scratch_list.clear();
  if (!plat::WriteFileReplacing(State.Results_path, plat::JoinLinesCrLf(lines)))
    Note_unwritable(State.Results_path);
}

namespace {

// The device, inode, size and change times of a file, "" when there is none.
std::string File_identity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  char text[160];
  std::snprintf(text, sizeof text, "%llu:%llu:%lld:%lld.%ld:%lld.%ld",
                static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                st.st_mtim.tv_nsec, static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec);
  return text;
}

}  // namespace

const Listing_file* Read_listing_lines(const std::string& path) {
  if (path.empty()) return nullptr;
  Listing_file& kept = State.Listing_file_kept;
  if (path == State.Listing_file_path && !kept.identity.empty() && File_identity(path) == kept.identity)
    return &kept;
  Forget_listing_lines();
  const std::string identity = File_identity(path);
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) return nullptr;
  kept.lines = plat::SplitLines(bytes);
  kept.crlf = bytes.find("\r\n") != std::string::npos;
  kept.final_end = !bytes.empty() && bytes.back() == '\n';
  // A file that changed while it was read is read again next time.
  kept.identity = identity == File_identity(path) ? identity : std::string();
  State.Listing_file_path = path;
  return &kept;
}

void Keep_listing_lines(const std::string& path, std::vector<std::string> lines) {
  Listing_file& kept = State.Listing_file_kept;
  kept.final_end = !lines.empty();
  kept.crlf = !lines.empty();
  kept.lines = std::move(lines);
  kept.identity = File_identity(path);
  State.Listing_file_path = path;
}

void Forget_listing_lines() {
  State.Listing_file_path.clear();
  State.Listing_file_kept = Listing_file{};
}

bool Write_work_file(const std::string& path, std::string_view bytes) {
  if (path == State.Listing_file_path) Forget_listing_lines();
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::remove(part.c_str());
      return false;
    }
  }
  if (std::rename(part.c_str(), path.c_str()) != 0) {
    std::remove(part.c_str());
    return false;
  }
  return true;
}

void Note_unwritable(const std::string& path) {
  if (!State.Output_unwritable) std::fprintf(stderr, "Corvane08: cannot write %s\n", path.c_str());
  State.Output_unwritable = true;
}

void Copy_outputs(bool with_image) {
  const std::string base = Input_base();
  for (const char* ext : {".asm", ".cod", ".lst", ".err", ".hex"}) plat::DeleteFile(base + ext);
  Copy_file(State.Assembler_source_path, base + ".asm");
  Copy_listing(Assembler_output_path(".lst"), base + ".lst");
  Copy_file(Assembler_output_path(".err"), base + ".err");
  if (with_image) Copy_file(Assembler_output_path(".hex"), base + ".hex");
  Copy_file(Assembler_output_path(".cod"), base + ".cod");
  plat::DeleteFile(State.Assembler_source_path);
  for (const char* ext : {".cod", ".lst", ".hex"}) plat::DeleteFile(Assembler_output_path(ext));
  Forget_listing_lines();
}

}  // namespace b8
