// Build of the kit's PIC32 folder (see cKitBuild32.h).
#include "dodevurer/toolchain32/cKitBuild32.h"

#include "dodevurer/toolchain32/cCross32.h"
#include "dodevurer/toolchain32/cDevices32.h"
#include "dodevurer/toolchain32/cGccWrapper.h"
#include "dodevurer/toolchain32/cScripts32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/TempFolder.h"

namespace ts::tc32 {

namespace {

bool Run(const std::string& program, const std::vector<std::string>& args, std::string& error) {
  plat::ProcessOptions o;
  o.program = program;
  o.args = args;
  plat::ProcessResult r = plat::RunProcess(o);
  if (r.Succeeded()) return true;
  error = plat::ExtractFileName(program) + " " + r.Describe() + "\n" + r.output + r.errorOutput;
  return false;
}

}  // namespace

bool WriteLinkerScripts(const TKitBuild& kit, std::string& error) {
  std::string folder = plat::JoinPath(kit.pic32Folder, "link");
  if (!plat::CreateDirectories(folder)) {
    error = "cannot create " + folder;
    return false;
  }
  auto write = [&](const std::string& name, const std::string& text) {
    std::string path = plat::JoinPath(folder, name);
    if (plat::WriteFileAtomic(path, text)) return true;
    error = "cannot write " + path;
    return false;
  };
  for (const auto& family : Families()) {
    const TDevice32* d = FamilyDevice(family);
    if (!write(FamilyScriptName(*d, true), FamilyScript(*d, true))) return false;
    if (!write(FamilyScriptName(*d, false), FamilyScript(*d, false))) return false;
  }
  return write("common.ld", CommonScript());
}

std::vector<std::string> RuntimeFlags(const TKitBuild& kit) {
  std::vector<std::string> flags = BaseFlags();
  for (const char* f :
       {"-O2", "-g", "-Wall", "-Wextra", "-Werror", "-fno-tree-loop-distribute-patterns", "-fno-builtin"})
    flags.push_back(f);
  flags.push_back("-I" + kit.includeFolder);
  return flags;
}

bool BuildRuntime(const TKitBuild& kit, std::string& error) {
  const std::string gcc = CrossTool("gcc"), ar = CrossTool("ar");
  if (gcc.empty() || ar.empty()) {
    error = "mipsel-linux-gnu-gcc or -ar not found";
    return false;
  }
  const std::string lib = plat::JoinPath(kit.pic32Folder, "lib");
  if (!plat::CreateDirectories(lib)) {
    error = "cannot create " + lib;
    return false;
  }
  auto compile = [&](const std::string& source, const std::string& object, std::vector<std::string> extra) {
    std::vector<std::string> args = RuntimeFlags(kit);
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("-c");
    args.push_back(plat::JoinPath(kit.runtimeFolder, source));
    args.push_back("-o");
    args.push_back(object);
    return Run(gcc, args, error);
  };
  auto archive = [&](const std::string& name, const std::vector<std::string>& objects) {
    std::string path = plat::JoinPath(lib, name);
    if (plat::FileExists(path)) plat::DeleteFile(path);
    std::vector<std::string> args = {"rcs", path};
    args.insert(args.end(), objects.begin(), objects.end());
    return Run(ar, args, error);
  };

  // Archive members are compiled into a private folder that goes when the build is done.
  plat::TempFolder objects("cv32kit");
  if (!objects.Valid()) {
    error = "cannot create a working folder";
    return false;
  }
  auto obj = [&](const std::string& name) { return objects.File(name); };

  if (!compile("startup.S", plat::JoinPath(lib, "cpp-startup.o"), {})) return false;
  if (!compile("crti.S", plat::JoinPath(lib, "crti.o"), {})) return false;
  if (!compile("crtn.S", plat::JoinPath(lib, "crtn.o"), {})) return false;
  if (!compile("softfloat.c", obj("softfloat.o"), {}) || !compile("int64.c", obj("int64.o"), {}))
    return false;
  if (!archive("libgcc.a", {obj("softfloat.o"), obj("int64.o")})) return false;
  if (!compile("mem.c", obj("mem.o"), {}) || !compile("handlers.c", obj("handlers.o"), {})) return false;
  if (!archive("libpic32.a", {obj("mem.o"), obj("handlers.o")})) return false;

  for (const auto& device : Devices()) {
    std::string folder = plat::JoinPath(lib, "proc/" + device.name);
    if (!plat::CreateDirectories(folder)) {
      error = "cannot create " + folder;
      return false;
    }
    if (!compile("system.c", plat::JoinPath(folder, "processor.o"), DeviceDefines(device))) return false;
  }
  return true;
}

}  // namespace ts::tc32
