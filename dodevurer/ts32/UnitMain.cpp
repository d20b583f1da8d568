// The 32-bit driver's run (see UnitMain.h).
#include "dodevurer/ts32/UnitMain.h"

#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace ts::ts32 {

TForm1::TForm1(std::vector<std::string> params, std::string programFolder)
    : TDriverFrame(std::move(params), kDefaultDevice, kDefaultClock),
      SystemIni(programFolder),
      programFolder_(std::move(programFolder)) {
  SystemIni.Load(plat::JoinPath(programFolder_, kSettingsFileName));
}

std::string TForm1::DeviceFamily(const std::string& device) {
  if (device.empty()) return device;
  char last = device.back();
  bool letter = (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z');
  return letter ? device.substr(0, device.size() - 1) : device;
}

TPlaceholders TForm1::Placeholders() const {
  return {{"$source", SourceName}, {"$root/", programFolder_ + "/"}};
}

void TForm1::ReadSwitches() {
  ReadDevice();
  ReadClock();
  // "-debug" is accepted and changes nothing.
  ReadSmallCode();
  NoBootloaderSuffix = Params().HasParam("-nobootloader") ? "-nobootloader" : "";
  ReadOptimise();
  ReadExtraCompileOptions();
  ReadExtraAssemblerOptions();
  ReadExtraLinkOptions();
  ReadLinkScript();
}

bool TForm1::ChooseScripts() {
  if (!LinkScriptOverride.empty()) {
    // Used as written; a relative path counts from the folder the driver was started in.
    MainScript = plat::AbsolutePath(plat::ToSlashes(LinkScriptOverride));
    CommonScript.clear();
  } else {
    TPlaceholders ph = Placeholders();
    MainScript =
        ExpandPlaceholders("$root/gcc/pic32mx/link/" + DeviceFamily(Device) + NoBootloaderSuffix + ".ld", ph);
    CommonScript = ExpandPlaceholders("$root/gcc/pic32mx/link/common.ld", ph);
  }
  // A device name in other letter case still finds its script.
  if (auto found = plat::ResolveNoCase(MainScript)) MainScript = *found;
  if (!plat::FileExists(MainScript)) {
    WriteErrorLine("ERROR - Unable to locate linker file (" + plat::ExtractFileName(MainScript) + ")");
    return false;
  }
  if (!CommonScript.empty() && !plat::FileExists(CommonScript)) {
    // Without the common script there is nothing to copy and nothing to link with.
    WriteErrorLine("ERROR - Unable to locate linker file (" + plat::ExtractFileName(CommonScript) + ")");
    return false;
  }
  return true;
}

bool TForm1::MakeScriptCopy(const std::string& tempFolder) {
  const std::string& original = CommonScript.empty() ? MainScript : CommonScript;
  if (!Linker.LoadScript(original)) {
    WriteErrorLine("ERROR - Unable to locate linker file (" + plat::ExtractFileName(original) + ")");
    return false;
  }
  Linker.AddReservedSection("vram", SourcePath);
  TempScript = Linker.SaveToTemp(tempFolder);
  if (TempScript.empty()) {
    WriteErrorLine("ERROR - Unable to write linker file (" + plat::ExtractFileName(original) + ")");
    return false;
  }
  if (CommonScript.empty())
    MainScript = TempScript;
  else
    CommonScript = TempScript;
  return true;
}

std::vector<std::string> TForm1::CompileOptions() const {
  TArgBuilder b(Placeholders());
  b.Word("-I$root/gcc/pic32mx/include").Word("-B$root/gcc/pic32mx/bin");
  b.Word("-B$root/gcc/pic32mx/bin/gcc/pic32mx/4.5.1");
  b.Text(OptimiseOption + ExtraCompileOptions + " " + ExtraAssemblerOptions);
  b.Text("-c -mno-smart-io -w -g -save-temps -mips32r2 -mabi=32 -fno-short-double");
  b.Word("-mprocessor=" + Device);
  b.Word("-x").Word("c").Word("$source.c").Word("-o$source.o");
  return b.Args;
}

std::string TForm1::LibraryPath(const std::string& relative) const {
  std::string path = ExpandPlaceholders("$root/gcc/pic32mx/lib/" + relative, Placeholders());
  // Device names arrive in any letter case; the kit's files are spelt as the chip maker spells them.
  if (auto found = plat::ResolveNoCase(path)) return *found;
  return path;
}

std::vector<std::string> TForm1::LinkOptions() const {
  TArgBuilder b(Placeholders());
  b.Word("-o$source.elf").Word("$source.o").Literal(LibraryPath("proc/" + Device + "/processor.o"));
  for (const char* name : {"cpp-startup.o", "crti.o", "crtn.o", "libpic32.a", "libgcc.a"})
    b.Literal(LibraryPath(name));
  // The C, maths and libg libraries only when the tool chain has them.
  for (const char* name : {"libc.a", "libm.a", "libg.a"}) {
    std::string path = LibraryPath(name);
    if (plat::FileExists(path)) b.Literal(path);
  }
  b.Literal(LibraryPath("libmchp_peripheral_" + Device + ".a"));
  b.Word("-gc-sections").Word("-Map=$source.map");
  b.Text(ExtraLinkOptions);
  // The script options are whole words: a script path is never split or expanded.
  b.Literal("-T" + MainScript);
  if (!CommonScript.empty()) b.Literal("-T" + CommonScript);
  return b.Args;
}

std::vector<std::string> TForm1::HexOptions() const {
  return {BasePath + ".elf"};
}

void TForm1::ReadMapRomUsed(const std::string& mapPath) {
  RomUsed = "0";
  std::string bytes;
  if (!plat::FileExists(mapPath) || !plat::ReadFileBytes(mapPath, bytes)) return;
  unsigned long long bootExceptionSize = 0;
  for (const auto& raw : plat::SplitLines(bytes)) {
    std::string line = plat::LowerAscii(plat::Trim(raw));
    if (line.rfind(".bev_excpt", 0) == 0) {
      size_t first = line.find("0x");
      if (first == std::string::npos) continue;
      std::string rest = line.substr(0, first) + line.substr(first + 2);
      // Only a second "0x" carries the size; without digits after it the size is 0.
      if (rest.find("0x") == std::string::npos) continue;
      unsigned long long size = 0;
      bootExceptionSize = LeadingHexAfter0x(rest, size) ? size : 0;
      continue;
    }
    if (line.rfind("total program memory used", 0) == 0) {
      unsigned long long total = 0;
      if (LeadingHexAfter0x(line, total)) {
        RomUsed = std::to_string(total + bootExceptionSize);
        return;
      }
      RomUsed = "0";
    }
  }
}

void TForm1::TimerTimer() {
  TakeSourcePath();
  DeleteResultsFile();
  ReadSwitches();

  if (!ChooseScripts()) return;

  // The run's private working folder; it and the script copy in it go when the run ends.
  plat::TempFolder temp("ts32");
  if (!temp.Valid()) {
    WriteErrorLine("ERROR - Unable to create a working folder");
    return;
  }
  if (!MakeScriptCopy(temp.Path())) return;

  if (!plat::FileExists(TConsole::ProgramPath(SystemIni.Path, SystemIni.GCC))) {
    WriteErrorLine("ERROR - Unable to locate GCC compiler");
    return;
  }
  if (SourcePath.empty()) {
    WriteSourceMissing();
    return;
  }

  TConsole console(TConsole::TDriver::Bits32);
  console.WorkingFolder = SourceFolder();
  console.OnProgress = [this](TConsole& sender) { ConsoleProgress(sender); };

  const std::string object = BasePath + ".o";
  const std::string elf = BasePath + ".elf";
  const std::string hex = BasePath + ".hex";
  const std::string map = BasePath + ".map";
  // A map left by an earlier run must not give this run its ROM figure.
  for (const auto& f : {object, elf, hex, map})
    if (plat::FileExists(f)) plat::DeleteFile(f);

  ShowCaption("Building, please wait...");
  console.RunCaptured(SystemIni.Path, SystemIni.GCC, CompileOptions());
  bool reported = !ReportGccErrors(console.Lines).empty();
  if (!plat::FileExists(object)) {
    if (!reported) WriteSilentFailure("Compiling");
    return;
  }

  ShowCaption("Linking, please wait...");
  console.Run(SystemIni.Path, kLinkerProgram, LinkOptions());
  if (!plat::FileExists(elf)) {
    WriteLinkingFailed();
    return;
  }
  ReadMapRomUsed(map);

  ShowCaption("Creating HEX file, please wait...");
  console.Run(SystemIni.Path, SystemIni.GCCBinToHex, HexOptions());
  if (plat::FileExists(hex))
    WriteSuccess();
  else
    WriteHexFailed();
}

}  // namespace ts::ts32
