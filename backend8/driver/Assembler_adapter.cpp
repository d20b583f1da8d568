// The classic assembler's command line on gpasm (see Assembler_adapter.h).
#include "backend8/driver/Assembler_adapter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace b8 {

namespace {

constexpr int kGpasmTimeoutMs = 540000;  // nine minutes, inside the back end's own limit

// "+" or nothing switches on, "-" off; anything else is no on/off value.
bool On_off(std::string_view value, bool& on) {
  if (value.empty() || value == "+") {
    on = true;
    return true;
  }
  if (value == "-") {
    on = false;
    return true;
  }
  return false;
}

bool Is_switch(const std::string& a) {
  if (a.size() < 2 || (a[0] != '/' && a[0] != '-')) return false;
  // A path that exists is the source even though it begins with "/".
  if (plat::FileExists(a)) return false;
  return a.find('/', 1) == std::string::npos;
}

// One classic switch into gpasm's form; false (with the reason) when it has none.
bool Translate_switch(const std::string& a, Adapter_command& c) {
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(a[1])));
  const std::string value = a.substr(2);
  bool on = true;
  switch (letter) {
    case 'a':  // HEX format: INHX8M, INHX8S, INHX32
      if (value.empty()) break;
      c.gpasm_args.insert(c.gpasm_args.end(), {"-a", plat::LowerAscii(value)});
      return true;
    case 'c':  // "/c-": case-insensitive symbols
      if (!On_off(value, on)) break;
      if (!on) c.gpasm_args.push_back("-i");
      return true;
    case 'd':  // "/dNAME=value"
      if (value.empty()) break;
      c.gpasm_args.insert(c.gpasm_args.end(), {"-D", value});
      return true;
    case 'e':  // error file
      if (!On_off(value, on)) break;
      c.error_file = on;
      return true;
    case 'l':  // listing file (gpasm always writes one; "/l-" removes it afterwards)
      if (!On_off(value, on)) break;
      c.listing = on;
      return true;
    case 'm':  // macro expansion in the listing
      if (!On_off(value, on)) break;
      c.gpasm_args.insert(c.gpasm_args.end(), {"-e", on ? "ON" : "OFF"});
      return true;
    case 'o':  // object file: only "no object file" is possible here
      if (value != "-") break;
      return true;
    case 'p':  // processor
      if (value.empty()) break;
      c.gpasm_args.insert(c.gpasm_args.end(), {"-p", plat::LowerAscii(value)});
      return true;
    case 'q':  // quiet: gpasm shows no window anyway, and its -q would empty the error file
    case 's':  // status window
    case 't':  // tab size of the listing
    case 'x':  // cross-reference file
      return true;
    case 'r':  // radix
      if (value.empty()) break;
      c.gpasm_args.insert(c.gpasm_args.end(), {"-r", plat::UpperAscii(value)});
      return true;
    case 'w':  // warning level 0, 1 or 2
      if (value != "0" && value != "1" && value != "2") break;
      c.gpasm_args.insert(c.gpasm_args.end(), {"-w", value});
      return true;
    case 'y':  // extended instruction set
      if (!On_off(value, on)) break;
      if (on) c.gpasm_args.push_back("-y");
      return true;
    default:
      break;
  }
  c.error = "unknown or unsupported switch " + a;
  return false;
}

std::string Output_path(const Adapter_command& c, const char* ext) {
  return plat::ChangeFileExt(c.source, ext);
}

bool Has_error_line(const std::string& path) {
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) return false;
  for (const std::string& line : plat::SplitLines(bytes)) {
    if (line.rfind("Error", 0) == 0) return true;
  }
  return false;
}

}  // namespace

Adapter_command Translate_assembler_command(const std::vector<std::string>& arguments) {
  Adapter_command c;
  for (const std::string& raw : arguments) {
    std::string a = plat::Trim(raw);
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
    if (a.empty()) continue;
    if (Is_switch(a)) {
      if (!Translate_switch(a, c)) return c;
      continue;
    }
    if (!c.source.empty()) {
      c.error = "more than one source file";
      return c;
    }
    c.source = plat::AbsolutePath(plat::ToSlashes(a));
  }
  if (c.source.empty()) {
    c.error = "no source file";
    return c;
  }
  if (c.error_file) c.gpasm_args.push_back("-k");
  c.gpasm_args.insert(c.gpasm_args.end(), {"-o", Output_path(c, ".hex"), c.source});
  return c;
}

std::string Find_gpasm(const std::string& adapter_folder) {
  if (auto ini_path = plat::ResolveNoCase(plat::JoinPath(adapter_folder, "mpasmwin.ini"))) {
    plat::IniFile ini(*ini_path);
    std::string configured = plat::Trim(ini.ReadString("APPLICATION", "GPASM"));
    if (!configured.empty() && configured.find('/') != std::string::npos &&
        plat::IsExecutableFile(configured)) {
      return configured;
    }
  }
  if (auto on_path = plat::FindProgram("gpasm")) return *on_path;
  return {};
}

std::vector<std::string> Error_lines_from_messages(const std::string& messages) {
  static const std::regex message(R"(^(.*):([0-9]+):(Error\[[0-9]+\])\s*(.*)$)");
  std::vector<std::string> lines;
  for (const std::string& m : plat::SplitLines(messages)) {
    std::smatch g;
    if (std::regex_match(m, g, message))
      lines.push_back(g[3].str() + "   " + g[1].str() + " " + g[2].str() + " : " + g[4].str());
  }
  return lines;
}

std::vector<std::string> With_name_clash_lines(const std::vector<std::string>& error_lines,
                                               const std::string& source_path,
                                               const std::vector<std::string>& source_lines) {
  static const std::regex error_line(R"(^Error\[[0-9]+\]\s+(.*) ([0-9]+) : (.*)$)");
  static const std::regex equate(R"(^([A-Za-z_#][A-Za-z0-9_#.]*)\s+[Ee][Qq][Uu]\s.*$)");
  static const std::regex variable(
      R"(^\s+[Vv][Aa][Rr][Ii][Aa][Bb][Ll][Ee]\s+([A-Za-z_#][A-Za-z0-9_#.]*)\s*=.*$)");
  static const std::regex quoted(R"re("([^"]+)")re");
  // The names the source declares, by their line (1-based).
  std::map<std::string, size_t> declared;  // upper-cased name -> line
  std::vector<std::string> declared_name(source_lines.size() + 1);
  for (size_t i = 0; i < source_lines.size(); ++i) {
    std::smatch d;
    if (std::regex_match(source_lines[i], d, equate) || std::regex_match(source_lines[i], d, variable)) {
      declared_name[i + 1] = d[1].str();
      declared.emplace(plat::UpperAscii(d[1].str()), i + 1);
    }
  }
  std::vector<std::string> out;
  std::set<size_t> named;  // declarations already named: gpasm may report one twice
  for (const std::string& line : error_lines) {
    out.push_back(line);
    std::smatch g;
    if (!std::regex_match(line, g, error_line)) continue;
    size_t at = 0;
    // An error on a declaration of the source itself (a directive's name fails to parse there) ...
    const size_t number = std::stoul(g[2].str());
    if (g[1].str() == source_path && number < declared_name.size() && !declared_name[number].empty())
      at = number;
    // ... or one that quotes a declared name, at the header's symbol of that name.
    const std::string text = g[3].str();
    std::smatch q;
    if (at == 0 && std::regex_search(text, q, quoted)) {
      auto found = declared.find(plat::UpperAscii(q[1].str()));
      if (found != declared.end()) at = found->second;
    }
    if (at == 0 || !named.insert(at).second) continue;
    out.push_back("Error[" + std::to_string(Name_clash_error) + "]   " + source_path + " " +
                  std::to_string(at) + " : Name clashes with an assembler directive or device symbol: \"" +
                  declared_name[at] + "\"");
  }
  return out;
}

int Run_assembler_adapter(const std::vector<std::string>& arguments, const std::string& adapter_folder,
                          std::string& report) {
  Adapter_command c = Translate_assembler_command(arguments);
  if (!c.error.empty()) {
    report = "MPASMWIN: " + c.error + "\n";
    return Adapter_usage_status;
  }
  // Outputs of an earlier run must not be taken for this run's.
  for (const char* ext : {".err", ".lst", ".hex", ".cod"}) plat::DeleteFile(Output_path(c, ext));
  std::string gpasm = Find_gpasm(adapter_folder);
  if (gpasm.empty()) {
    report = "MPASMWIN: gpasm not found (install gputils, or set GPASM in [APPLICATION] of mpasmwin.ini)\n";
    return Adapter_no_gpasm_status;
  }
  plat::ProcessOptions o;
  o.program = gpasm;
  o.args = c.gpasm_args;
  o.workingFolder = plat::ExtractFileDir(c.source);
  o.timeoutMs = kGpasmTimeoutMs;
  plat::ProcessResult r = plat::RunProcess(o);
  report = r.output + r.errorOutput;
  if (!r.Started()) {
    report += "MPASMWIN: cannot start " + gpasm + ": " + r.startError + "\n";
    return Adapter_no_gpasm_status;
  }
  int status = r.status == plat::ProcessResult::Status::Exited ? r.exitCode : Adapter_crashed_status;
  const std::string err = Output_path(c, ".err");
  if (c.error_file) {
    if (status != 0 && !Has_error_line(err)) {
      std::string bytes;
      plat::ReadFileBytes(err, bytes);
      std::vector<std::string> lines = plat::SplitLines(bytes);
      std::vector<std::string> added = Error_lines_from_messages(report);
      if (!added.empty()) {
        lines.insert(lines.end(), added.begin(), added.end());
        plat::WriteFileReplacing(err, plat::JoinLinesCrLf(lines));
      }
    } else if (status == 0 && !plat::FileExists(err)) {
      plat::WriteFileReplacing(err, "");  // a clean run leaves an empty error file
    }
  } else {
    plat::DeleteFile(err);
  }
  if (c.error_file && status != 0) {
    std::string bytes, source;
    if (plat::ReadFileBytes(err, bytes) && plat::ReadFileBytes(c.source, source)) {
      const std::vector<std::string> lines = plat::SplitLines(bytes);
      const std::vector<std::string> named = With_name_clash_lines(lines, c.source, plat::SplitLines(source));
      if (named.size() != lines.size()) plat::WriteFileReplacing(err, plat::JoinLinesCrLf(named));
    }
  }
  if (!c.listing) plat::DeleteFile(Output_path(c, ".lst"));
  return status;
}

}  // namespace b8
