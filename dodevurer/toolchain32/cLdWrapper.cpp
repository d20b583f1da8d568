// pic32-ld (see cLdWrapper.h).
#include "dodevurer/toolchain32/cLdWrapper.h"

#include <cstdio>

#include "dodevurer/toolchain32/cCross32.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ts::tc32 {

namespace {
const char* const kWrapper = "pic32-ld";
}

TLdPlan TranslateLdArgs(const std::vector<std::string>& in) {
  TLdPlan plan;
  plan.args = {"-EL", "-static", "-nostdlib", "--build-id=none", "--no-warn-rwx-segments"};
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& a = in[i];
    if (a == "-gc-sections") {
      plan.args.push_back("--gc-sections");
      continue;
    }
    if (a == "-o" && i + 1 < in.size()) {
      plan.output = in[++i];
      plan.args.push_back("-o");
      plan.args.push_back(plan.output);
      continue;
    }
    if (a.rfind("-o", 0) == 0 && a.size() > 2 && a[2] != '-') {
      plan.output = a.substr(2);
      plan.args.push_back(a);
      continue;
    }
    if ((a == "-Map" || a == "--Map") && i + 1 < in.size()) {
      plan.map = in[++i];
      plan.args.push_back("-Map");
      plan.args.push_back(plan.map);
      continue;
    }
    if (a.rfind("-Map=", 0) == 0 || a.rfind("--Map=", 0) == 0) {
      plan.map = a.substr(a.find('=') + 1);
      plan.args.push_back("-Map=" + plan.map);
      continue;
    }
    // The chip maker's peripheral library has no counterpart in this kit.
    std::string name = plat::ExtractFileName(a);
    if (!a.empty() && a[0] != '-' && name.rfind("libmchp_peripheral_", 0) == 0 &&
        plat::EndsWithNoCase(name, ".a") && !plat::FileExists(a))
      continue;
    plan.args.push_back(a);
  }
  return plan;
}

std::string MemoryUseLines(const TMemoryUse& use) {
  char buf[256];
  uint32_t program = use.program - use.bootException;
  std::snprintf(buf, sizeof buf,
                "\nPIC32MX memory use\n"
                "Total Program Memory used   :  0x%x  %u bytes (boot exception code not included)\n"
                "Total Data Memory used      :  0x%x  %u bytes\n",
                program, program, use.data, use.data);
  return buf;
}

int Pic32LdMain(const std::vector<std::string>& argv) {
  std::vector<std::string> in(argv.begin() + (argv.empty() ? 0 : 1), argv.end());
  TLdPlan plan = TranslateLdArgs(in);
  std::string ld = CrossTool("ld");
  if (ld.empty()) {
    PrintError(kWrapper, "mipsel-linux-gnu-ld not found (Debian package binutils-mipsel-linux-gnu)");
    return 1;
  }
  int rc = RunTool(ld, plan.args);
  if (rc != 0 || plan.output.empty() || !plat::FileExists(plan.output)) return rc ? rc : 1;
  std::string error;
  auto elf = ReadElf32(plan.output, error);
  if (!elf) {
    PrintError(kWrapper, error);
    plat::DeleteFile(plan.output);
    return 1;
  }
  if (!plan.map.empty() && plat::FileExists(plan.map)) {
    std::string map;
    plat::ReadFileBytes(plan.map, map);
    if (!plat::WriteFileAtomic(plan.map, map + MemoryUseLines(MemoryUse(*elf)))) {
      PrintError(kWrapper, "cannot write " + plan.map);
      return 1;
    }
  }
  return 0;
}

}  // namespace ts::tc32
