// pic32-bin2hex (see cHexWrapper.h).
#include "dodevurer/toolchain32/cHexWrapper.h"

#include <cstdio>

#include "dodevurer/toolchain32/cCross32.h"
#include "dodevurer/toolchain32/cDevices32.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace ts::tc32 {

namespace {
const char* const kWrapper = "pic32-bin2hex";
}

std::vector<THexSection> HexSections(const TElfFile& elf, std::string& error) {
  std::vector<THexSection> out;
  for (const auto& s : elf.sections) {
    if (!s.Loadable()) continue;
    uint32_t physical = PhysicalAddress(s.loadAddress);
    if (InProgramFlash(physical) || InBootFlash(physical)) {
      out.push_back({s.name, s.loadAddress, physical});
    } else if (!InRam(s.loadAddress)) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "section %s loads at 0x%08X, outside program memory", s.name.c_str(),
                    s.loadAddress);
      error = buf;
      return {};
    }
    // Sections that load into RAM are the RAM's own contents: never part of the HEX file.
  }
  if (out.empty()) error = "the program has no contents in program memory";
  return out;
}

std::vector<std::string> ObjcopyArgs(const std::vector<THexSection>& sections, const std::string& elfPath,
                                     const std::string& hexPath) {
  std::vector<std::string> args = {"-O", "ihex"};
  for (const auto& s : sections) {
    args.push_back("-j");
    args.push_back(s.name);
    if (s.physical != s.loadAddress) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "=0x%08X", s.physical);
      args.push_back("--change-section-lma");
      args.push_back(s.name + buf);
    }
  }
  args.push_back(elfPath);
  args.push_back(hexPath);
  return args;
}

std::string CleanHexRecords(const std::string& hex) {
  std::string out;
  for (const auto& raw : plat::SplitLines(hex)) {
    std::string line = plat::Trim(raw);
    if (line.size() < 11 || line[0] != ':') continue;
    std::string type = line.substr(7, 2);
    if (type == "03" || type == "05") continue;
    out += line;
    out += "\r\n";
  }
  return out;
}

int Pic32Bin2HexMain(const std::vector<std::string>& argv) {
  if (argv.size() < 2 || argv[1].empty()) {
    PrintError(kWrapper, "no ELF file named");
    return 1;
  }
  const std::string elfPath = argv[1];
  const std::string hexPath = plat::ChangeFileExt(elfPath, ".hex");
  if (plat::FileExists(hexPath)) plat::DeleteFile(hexPath);  // never leave an old image behind
  std::string error;
  auto elf = ReadElf32(elfPath, error);
  if (!elf) {
    PrintError(kWrapper, error);
    return 1;
  }
  std::vector<THexSection> sections = HexSections(*elf, error);
  if (!error.empty()) {
    PrintError(kWrapper, error);
    return 1;
  }
  std::string objcopy = CrossTool("objcopy");
  if (objcopy.empty()) {
    PrintError(kWrapper, "mipsel-linux-gnu-objcopy not found (Debian package binutils-mipsel-linux-gnu)");
    return 1;
  }
  plat::TempFolder temp("pic32hex");
  if (!temp.Valid()) {
    PrintError(kWrapper, "cannot create a working folder");
    return 1;
  }
  std::string raw = temp.File("image.hex");
  int rc = RunTool(objcopy, ObjcopyArgs(sections, elfPath, raw));
  std::string text;
  if (rc != 0 || !plat::ReadFileBytes(raw, text)) return rc ? rc : 1;
  if (!plat::WriteFileAtomic(hexPath, CleanHexRecords(text))) {
    PrintError(kWrapper, "cannot write " + hexPath);
    return 1;
  }
  return 0;
}

}  // namespace ts::tc32
