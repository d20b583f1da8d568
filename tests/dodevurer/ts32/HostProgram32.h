#pragma once
// A C file of the Corvane 32 toolsuite built for the host and run there, and whole BASIC programs
// compiled to such a file by the kit's console compiler. The host build is a 32-bit freestanding
// program against the stand-in device header and run-time of tests/support/host32; the file is
// never edited for it. When the program ends, the stand-in writes the RAM from SYSTEM_RAM to
// USER_RAM_END, and the file's own address lines give every variable's address, so a test reads
// the variables by their C names.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Module_variables.h"
#include "support/Ram_overlap.h"
#include "support/TestPaths.h"

namespace cvtest32 {

inline plat::ProcessResult RunTool(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& folder) {
  plat::ProcessOptions options;
  options.program = program;
  options.args = args;
  options.workingFolder = folder;
  options.timeoutMs = 60000;
  return plat::RunProcess(options);
}

inline bool HostCanBuild32() {
  static const bool ok = [] {
    cvtest::ScratchDir dir;
    dir.write("t.c", "void _start(void) { for (;;) {} }\n");
    return RunTool("gcc", {"-m32", "-ffreestanding", "-nostdlib", "-static", "-no-pie", "t.c", "-o", "t"},
                   dir.path())
        .Succeeded();
  }();
  return ok;
}

// A program's variables after it ran: its RAM from SYSTEM_RAM and the addresses of its names.
struct Ram {
  std::string error;
  uint32_t systemRam = 0;
  std::vector<uint8_t> bytes;
  std::map<std::string, uint32_t> address;  // every name of an address line
  std::string system;                       // the line of the system services' calls

  uint8_t Byte(const std::string& name, uint32_t offset = 0) const {
    auto it = address.find(name);
    if (it == address.end()) {
      ADD_FAILURE() << "no address line for " << name;
      return 0;
    }
    uint32_t at = it->second + offset - systemRam;
    if (at >= bytes.size()) {
      ADD_FAILURE() << name << " lies outside the RAM image";
      return 0;
    }
    return bytes[at];
  }
  uint32_t U(const std::string& name, int bytesWide) const {
    uint32_t v = 0;
    for (int i = bytesWide - 1; i >= 0; --i) v = (v << 8) | Byte(name, static_cast<uint32_t>(i));
    return v;
  }
  int32_t S(const std::string& name, int bytesWide) const {
    const uint32_t v = U(name, bytesWide);
    const int shift = 32 - 8 * bytesWide;
    return static_cast<int32_t>(v << shift) >> shift;
  }
  std::string Str(const std::string& name) const {
    std::string s;
    for (uint32_t i = 0; i < 64; ++i) {
      const uint8_t c = Byte(name, i);
      if (c == 0) return s;
      s += static_cast<char>(c);
    }
    return s + "...";
  }
};

// The address lines "asm("N = 0x...;")" and "asm("N = BASE + 0x...;")" of a C file.
inline std::map<std::string, uint32_t> AddressLines(const std::string& source) {
  static const std::regex kLine(R"re(asm\("(\w+)\s*=\s*(?:(\w+) \+ )?0x([0-9A-Fa-f]+);"\))re");
  std::map<std::string, uint32_t> out;
  for (std::sregex_iterator it(source.begin(), source.end(), kLine), end; it != end; ++it) {
    uint32_t v = static_cast<uint32_t>(std::stoul((*it)[3].str(), nullptr, 16));
    if ((*it)[2].matched) v += out[(*it)[2].str()];
    out[(*it)[1].str()] = v;
  }
  return out;
}

// Builds the file in the scratch folder for the host, runs it and reads its RAM.
inline Ram RunOnHost(const cvtest::ScratchDir& scratch, const std::string& source) {
  Ram ram;
  ram.address = AddressLines(source);
  if (!ram.address.count("SYSTEM_RAM") || !ram.address.count("USER_RAM_END")) {
    ram.error = "no SYSTEM_RAM or USER_RAM_END line";
    return ram;
  }
  ram.systemRam = ram.address["SYSTEM_RAM"];
  scratch.write("prog.c", source);
  const std::string host = cvtest::SourceDir() + "/tests/support/host32";
  char end[32];
  std::snprintf(end, sizeof end, "-DCV_HOST_RAM_END=0x%Xu", ram.address["USER_RAM_END"]);
  const plat::ProcessResult built = RunTool("gcc",
                                            {"-m32",
                                             "-mlong-double-64",
                                             "-msse2",
                                             "-mfpmath=sse",
                                             "-ffreestanding",
                                             "-fno-pic",
                                             "-fno-pie",
                                             "-O1",
                                             "-Wall",
                                             "-Werror",
                                             "-Wno-unknown-pragmas",
                                             "-Wno-overflow",
                                             "-Wno-unused-label",
                                             end,
                                             "-I" + host,
                                             "-nostdlib",
                                             "-static",
                                             "-no-pie",
                                             "-o",
                                             "prog",
                                             "prog.c",
                                             host + "/host32.c",
                                             cvtest::SourceDir() + "/dodevurer/toolchain32/runtime/int64.c"},
                                            scratch.path());
  if (!built.Succeeded()) {
    ram.error = "host build: " + built.Describe() + "\n" + built.output + built.errorOutput;
    return ram;
  }
  const plat::ProcessResult ran = RunTool(scratch.file("prog"), {}, scratch.path());
  if (!ran.Succeeded()) {
    ram.error = "host run: " + ran.Describe() + "\n" + ran.output;
    return ram;
  }
  for (const std::string& line : plat::SplitLines(ran.output)) {
    if (line.rfind("RAM ", 0) == 0) {
      for (size_t i = 4; i + 1 < line.size(); i += 2)
        ram.bytes.push_back(static_cast<uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
    } else if (line.rfind("SYS ", 0) == 0) {
      ram.system = line.substr(4);
    }
  }
  if (ram.bytes.empty()) ram.error = "no RAM line in: " + ran.output;
  return ram;
}

// What the kit's console compiler wrote for a BASIC program compiled with "-tCorvane 32".
struct BasicBuild {
  std::string output;  // the compiler's messages
  std::string c;       // the C file it wrote
  std::string results;
  std::string hex;
  std::string map;
};

// Compiles <name>.bas in the scratch folder with the console compiler of the kit folder given
// (the built kit unless a test made its own).
inline BasicBuild CompileBasic(const cvtest::ScratchDir& dir, const std::string& name,
                               const std::string& text, const std::string& kit = cvtest::KitDir()) {
  const std::string source = dir.write(name + ".bas", text);
  plat::ProcessOptions o;
  o.program = kit + "/Corvane";
  o.args = {source, "-tCorvane 32"};
  o.workingFolder = dir.path();
  o.timeoutMs = 120000;
  const plat::ProcessResult r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe() << r.errorOutput;
  BasicBuild b;
  b.output = r.output + r.errorOutput;
  plat::ReadFileBytes(dir.file(name + ".c"), b.c);
  // Held to the RAM-overlap check like every build of the e2e suites (support/Ram_overlap.h).
  if (!b.c.empty())
    if (const std::string expanded = cvtest::Expand_c32(dir.file(name + ".c")); !expanded.empty()) {
      const cvtest::Ram_check ram = cvtest::Check_c32_ram(expanded);
      EXPECT_TRUE(ram.Sound()) << "RAM overlap in " << name << ".c:\n" << ram.Report();
    }
  plat::ReadFileBytes(dir.file(name + ".cvp"), b.results);
  plat::ReadFileBytes(dir.file(name + ".hex"), b.hex);
  plat::ReadFileBytes(dir.file(name + ".map"), b.map);
  return b;
}

// The C name of a module variable of a BASIC program compiled with "_showvar"
// ("<name>_M<address>_<kind><bits>"), empty when there is none; of two names at one address (a
// second one appears when the address is taken as another type), the widest.
inline std::string Widest_named(const Ram& ram, const std::string& name) {
  const std::regex key(name + R"(_M\d+_[USF](\d+))");
  std::string best;
  int bits = 0;
  for (const auto& [n, at] : ram.address) {
    std::smatch m;
    if (std::regex_match(n, m, key) && std::stoi(m[1].str()) > bits) {
      best = n;
      bits = std::stoi(m[1].str());
    }
  }
  return best;
}

// The same, a failure of the test when there is none.
inline std::string Named(const Ram& ram, const std::string& name) {
  const std::string found = Widest_named(ram, name);
  if (!found.empty()) return found;
  ADD_FAILURE() << "no variable " << name;
  return name;
}

// Runs a C file of the 32-bit road on the host and expects each module variable's value (`road`
// names the run in a failure).
inline void Expect_values_on_host(const std::string& source,
                                  const std::vector<cvtest::Expected_variable>& expected,
                                  const std::string& road) {
  cvtest::ScratchDir host;
  const Ram ram = RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << road;
  for (const cvtest::Expected_variable& e : expected) {
    const std::string name = Widest_named(ram, e.name);
    ASSERT_FALSE(name.empty()) << "no address line for " << e.name;
    EXPECT_EQ(cvtest::Value_of(ram.U(name, e.bytes), e.bytes, e.isSigned), e.value)
        << e.name << " on " << road;
  }
}

// Lays out at `folder` a kit whose toolsuite `suite` computes reals in `format` ("microchip" or
// "ieee"; empty: its own reals): the compiler linked or copied (it finds its kit beside itself),
// everything else linked to the built kit, and the toolsuite's setting file.
inline void Lay_out_format_kit(const std::string& folder, const std::string& format,
                               const std::string& suite = "Corvane 32") {
  namespace fs = std::filesystem;
  const fs::path kit = cvtest::KitDir();
  const fs::path to = folder;
  fs::create_directories(to / "bin" / "dodevurer");
  std::error_code linked;
  fs::create_hard_link(kit / "Corvane", to / "Corvane", linked);
  if (linked) fs::copy_file(kit / "Corvane", to / "Corvane");
  for (const fs::directory_entry& e : fs::directory_iterator(kit))
    if (e.path().filename() != "Corvane" && e.path().filename() != "bin")
      fs::create_symlink(e.path(), to / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(kit / "bin"))
    if (e.path().filename() != "dodevurer") fs::create_symlink(e.path(), to / "bin" / e.path().filename());
  for (const fs::directory_entry& e : fs::directory_iterator(kit / "bin" / "dodevurer"))
    fs::create_symlink(e.path(), to / "bin" / "dodevurer" / e.path().filename());
  if (format.empty()) return;
  const fs::path ini = to / "bin" / "dodevurer" / suite;
  fs::create_directories(ini);
  ASSERT_TRUE(
      plat::WriteFileAtomic((ini / "dodevurer.ini").string(), "[" + suite + "]\r\nFP=" + format + "\r\n"));
}

// The kit of Lay_out_format_kit for the 32-bit toolsuite, one per format and test program, made once.
inline const std::string& Real_format_kit(const std::string& format) {
  static std::map<std::string, std::unique_ptr<cvtest::ScratchDir>> kits;
  std::unique_ptr<cvtest::ScratchDir>& made = kits[format];
  if (made) return made->path();
  made = std::make_unique<cvtest::ScratchDir>();
  Lay_out_format_kit(made->path(), format);
  return made->path();
}

// Compiles `lines` (a whole program) with the console compiler of `kit` for the 32-bit road in
// `dir`; the C file's path, and what the compiler printed.
inline std::string Compile_c32_with(const std::string& kit, const cvtest::ScratchDir& dir,
                                    const std::vector<std::string>& lines, std::string& printed) {
  const std::string bas = dir.write("prog.bas", plat::JoinLinesCrLf(lines));
  plat::ProcessOptions o;
  o.program = plat::JoinPath(kit, "Corvane");
  o.args = {bas, "-tCorvane 32"};
  o.workingFolder = dir.path();
  o.timeoutMs = 120000;
  const plat::ProcessResult p = plat::RunProcess(o);
  printed = p.output + p.errorOutput;
  return dir.file("prog.c");
}

}  // namespace cvtest32

#define REQUIRE_HOST32() \
  if (!cvtest32::HostCanBuild32()) GTEST_SKIP() << "gcc -m32 cannot build a freestanding program here"
