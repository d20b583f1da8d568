// The road of one programming run (see cProgramRun.h).
#include "ide/programmer/cProgramRun.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

void Status(const TProgramHooks& hooks, const std::string& text) {
  if (hooks.status) hooks.status(text);
}

std::string ProgramPath(const TProgrammerObject& e) {
  return plat::JoinPath(e.Path, e.Filename);
}

}  // namespace

std::string LoaderFolder(const std::string& programFolder) {
  return plat::JoinPath(programFolder, "bin/bootloader");
}

bool ProgramHexFile(TProgrammer& list, TProcess& started, const std::string& hexFile,
                    const std::string& device, const std::string& compilerFolder,
                    const std::string& programFolder, const TProgramHooks& hooks) {
  const std::string file = list.Filename();
  if (!plat::IsExecutableFile(ProgramPath(list.Current()))) {
    if (!file.empty() && plat::IsExecutableFile(plat::JoinPath(compilerFolder, file))) {
      list.SetPath(compilerFolder);
    } else if (!file.empty() && plat::IsExecutableFile(plat::JoinPath(LoaderFolder(programFolder), file))) {
      list.SetPath(LoaderFolder(programFolder));
    } else if (hooks.searchFolder) {
      if (const auto found = hooks.searchFolder(file)) list.SetPath(*found);
    }
  }
  list.HexFile = hexFile;
  list.Device = device;
  if (!plat::FileExists(hexFile)) return false;  // the callers check the file first
  const std::string path = list.Path();
  if (!plat::DirectoryExists(path)) {
    Status(hooks, "Unable to locate programmer");
    return false;
  }
  if (CloseProgrammer(started) != 0) {
    Status(hooks, "Unable to close programmer");
    return false;
  }
  std::string error;
  const auto args = list.CommandArguments(&error);
  if (!args) {
    Status(hooks, error);
    return false;
  }
  if (list.HasHook()) {
    const std::string hook = plat::JoinPath(list.HookFolder(), list.Hook());
    if (!plat::FileExists(hook)) {
      Status(hooks, "Unable to locate programmer hook");
      return false;
    }
    if (!StartProgrammerProcess(hook, *args, path, started)) Status(hooks, "Unable to start programmer");
    return false;
  }
  if (hooks.raiseEvent && hooks.raiseEvent(kEventProgram)) return false;  // a plug-in programs the chip
  const std::string program = ProgramPath(list.Current());
  if (plat::FindNoCase(path, LoaderFolder(programFolder)) != std::string::npos) {
    if (hooks.raiseEvent) hooks.raiseEvent(kEventLoaderStarted);
    if (hooks.startLoaderPoll) hooks.startLoaderPoll(4);
    if (hooks.wait) hooks.wait(500);
  }
  // By its full path, never a bare name looked up elsewhere.
  if (!StartProgrammerProcess(program, *args, path, started)) {
    Status(hooks, "Unable to start programmer");
    return false;
  }
  const std::string name = plat::LowerAscii(plat::Trim(file));
  if (name == "mplab" || name == "mplab.exe")
    DriveMplabWindow(started, list.LeadParams());
  else
    SendHookKeys(started, list.KeyList());
  return false;
}

bool LocateLoader(TProgrammer& list, const std::string& programFolder) {
  TProgrammerObject* e = list.Find(kLoaderDisplayName);
  if (!e) return false;
  if (plat::IsExecutableFile(ProgramPath(*e))) return true;
  const std::string folder = LoaderFolder(programFolder);
  if (!plat::IsExecutableFile(plat::JoinPath(folder, e->Filename))) return false;
  e->Path = folder;
  if (plat::EqualsNoCase(list.DisplayName(), e->DisplayName)) list.SetPath(folder);
  return true;
}

bool LoaderExists(const TProgrammer& list) {
  const TProgrammerObject* e = list.Find(kLoaderDisplayName);
  return e && plat::FileExists(ProgramPath(*e));
}

bool LoaderIsCurrentProgrammer(const TProgrammer& list) {
  return !list.PluginRedirect && list.DisplayName() == kLoaderDisplayName;
}

const char* LoaderSuffix(TLoaderItem item) {
  switch (item) {
    case TLoaderItem::Information:
      return " -i";
    case TLoaderItem::Verify:
      return " -iverify";
    case TLoaderItem::Read:
      return " -iread -winshow";
    case TLoaderItem::InformationButton:
      return " -iinformation";
    case TLoaderItem::Erase:
      return " -ierase";
  }
  return " -i";
}

static std::string HexOf(const std::string& sourceFile) {
  return sourceFile.empty() ? std::string() : plat::ChangeFileExt(sourceFile, ".hex");
}

std::string LoaderArgumentText(const std::string& sourceFile, TLoaderItem item) {
  return " \"" + HexOf(sourceFile) + "\"" + LoaderSuffix(item);
}

std::vector<std::string> LoaderArguments(const std::string& sourceFile, TLoaderItem item) {
  std::vector<std::string> args{HexOf(sourceFile)};
  for (const std::string& w : SplitCommandWords(LoaderSuffix(item))) args.push_back(w);
  return args;
}

std::string RunLoader(TProgrammer& list, TProcess& started, const std::vector<std::string>& args,
                      const std::string& programFolder, const TProgramHooks& hooks) {
  TProgrammerObject* e = list.Find(kLoaderDisplayName);
  if (!e) return "Unable to locate loader";
  if (!LocateLoader(list, programFolder) && hooks.searchFolder) {
    if (const auto found = hooks.searchFolder(e->Filename)) e->Path = *found;
  }
  const std::string program = ProgramPath(*e);
  if (!plat::IsExecutableFile(program)) return "Unable to locate loader";
  if (CloseProgrammer(started) != 0) return "Unable to close programmer";
  if (!StartProgrammerProcess(program, args, "", started)) return "Unable to start loader process";
  return {};
}

bool TLoaderPoll::Tick(TProcess& started) {
  if (!active_) return false;
  if (countDown_ > 0) --countDown_;
  if (IsProcessRunning(started) || countDown_ != 0) return false;
  active_ = false;
  CloseProgrammer(started);
  return true;
}

}  // namespace ide
