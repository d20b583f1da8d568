// The 16-bit driver's run (see UnitMain.h).
#include "dodevurer/ts16/UnitMain.h"

#include "dodevurer/ts16/cOpt.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace ts::ts16 {

TForm1::TForm1(std::vector<std::string> params, std::string programFolder)
    : TDriverFrame(std::move(params), kDefaultDevice, kDefaultClock),
      programFolder_(std::move(programFolder)) {}

std::string TForm1::ToolFolder() const {
  return plat::JoinPath(programFolder_, "gcc/bin");
}

TPlaceholders TForm1::Placeholders() const {
  std::string tmp = TempFolder;
  while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
  return {
      {"$source", SourceName},
      {"$lib", plat::JoinPath(programFolder_, "gcc/lib")},
      {"$hfile", plat::JoinPath(programFolder_, "gcc/h")},
      {"$gldfile", plat::JoinPath(programFolder_, "gcc/gld")},
      {"$bin", plat::JoinPath(programFolder_, "gcc/bin")},
      {"$tmp", tmp},
  };
}

void TForm1::ReadSwitches() {
  ReadDevice();
  OwnStartupObjects = Device != kDefaultDevice;
  ReadClock();
  ReadOptimise();
  ReadLinkScript();
  LinkerScriptPath = "$gldfile/" + (LinkScriptOverride.empty() ? "p" + Device + ".gld" : LinkScriptOverride);
  ReadExtraCompileOptions();
  ReadExtraAssemblerOptions();
  ReadExtraLinkOptions();
  ReadSmallCode();
  // "-debug", "-maxram" and "-maxrom" are accepted and change nothing.
}

std::vector<std::string> TForm1::Crt0Options() const {
  TArgBuilder b(Placeholders());
  b.Word("$lib/crt0_standard.s").Word("-o").Word("$tmp/crt0_standard.o").Word("-p" + Device).Word("-I$lib");
  return b.Args;
}

std::vector<std::string> TForm1::DataInitPreprocessOptions() const {
  TArgBuilder b(Placeholders());
  b.Word("-E").Word("$lib/data_init_standard.S").Word("-o").Word("$tmp/data_init_standard.pre");
  return b.Args;
}

std::vector<std::string> TForm1::DataInitOptions() const {
  TArgBuilder b(Placeholders());
  b.Word("$tmp/data_init_standard.pre").Word("-o").Word("$tmp/data_init_standard.o");
  b.Word("-p" + Device).Word("-I$lib");
  return b.Args;
}

std::vector<std::string> TForm1::CompileOptions() const {
  TArgBuilder b(Placeholders());
  b.Text(ExtraCompileOptions);
  b.Word("-quiet").Word("$source.c").Word("-o").Word("$source.s");
  b.Text(OptimiseOption);
  b.Word("-I$hfile").Word("-mresource=$bin/../c30_device.info").Word("-mcpu=" + Device);
  b.Word("-fno-short-double").Word("-fpch-preprocess");
  if (LargeCode) b.Word("-mlarge-code");
  return b.Args;
}

std::vector<std::string> TForm1::AssembleOptions() const {
  TArgBuilder b(Placeholders());
  b.Text(ExtraAssemblerOptions);
  b.Word("$source.s").Word("-o").Word("$source.o").Word("-a=$source.lst").Word("-p" + Device);
  return b.Args;
}

std::vector<std::string> TForm1::LinkOptions() const {
  TArgBuilder b(Placeholders());
  b.Word("$source.o");
  if (OwnStartupObjects)
    b.Word("$tmp/crt0_standard.o").Word("$tmp/data_init_standard.o");
  else
    b.Word("$lib/crt0_standard.o").Word("$lib/data_init_standard.o");
  b.Word("-o").Word("$source.cof");
  // The device's script is found without regard to letter case, like every file named by a device.
  std::string script = ExpandPlaceholders(LinkerScriptPath, Placeholders());
  if (auto found = plat::ResolveNoCase(script)) script = *found;
  b.Literal("-T" + script);
  b.Word("-mpic30_coff");
  b.Word("-l").Word("$lib/libm-coff.a");
  std::string libc = ExpandPlaceholders("$lib/libc-coff.a", Placeholders());
  if (plat::FileExists(libc)) b.Word("-l").Literal(libc);
  b.Word("--Map=$source.map").Word("--data-init").Word("--report-mem");
  b.Text(ExtraLinkOptions);
  return b.Args;
}

std::vector<std::string> TForm1::HexOptions() const {
  TArgBuilder b(Placeholders());
  b.Word("$source.cof");
  return b.Args;
}

void TForm1::ReadLinkReport(const std::vector<std::string>& lines) {
  RomUsed = "0";
  for (const auto& raw : lines) {
    std::string line = plat::LowerAscii(plat::Trim(raw));
    if (line.find("could not allocate section") != std::string::npos) {
      RomUsed = "error";
      return;
    }
    if (line.rfind("total program memory used", 0) == 0) {
      unsigned long long total = 0;
      if (LeadingHexAfter0x(line, total)) {
        RomUsed = std::to_string(total);
        return;
      }
      RomUsed = "0";
    }
  }
}

void TForm1::RunOptimiser(const std::string& assemblerSource) const {
  TOpt opt;
  opt.Optimise(assemblerSource);
}

void TForm1::TimerTimer() {
  TakeSourcePath();
  ReadSwitches();
  DeleteResultsFile();

  const std::string tools = ToolFolder();
  const struct {
    const char* program;
    const char* missing;
  } kTools[] = {
      {kCompilerProgram, "ERROR - Unable to locate compiler"},
      {kAssemblerProgram, "ERROR - Unable to locate assembler"},
      {kLinkerProgram, "ERROR - Unable to locate linker"},
      {kHexProgram, "ERROR - Unable to locate coff to hex"},
  };
  for (const auto& t : kTools) {
    if (!plat::FileExists(TConsole::ProgramPath(tools, t.program))) {
      WriteErrorLine(t.missing);
      return;
    }
  }
  if (SourcePath.empty()) {
    WriteSourceMissing();
    return;
  }

  TConsole console(TConsole::TDriver::Bits16);
  console.WorkingFolder = SourceFolder();
  console.OnProgress = [this](TConsole& sender) { ConsoleProgress(sender); };

  // The run's private folder for the start-up objects ("$tmp"), removed at the end of the run.
  plat::TempFolder temp("ts16");
  if (!temp.Valid()) {
    WriteErrorLine("ERROR - Unable to create a working folder");
    return;
  }
  TempFolder = temp.Path();

  const std::string assemblerSource = BasePath + ".s";
  const std::string object = BasePath + ".o";
  const std::string cof = BasePath + ".cof";
  const std::string hex = BasePath + ".hex";
  // An assembler source left by an earlier run would be assembled in place of a failed compile.
  for (const auto& f : {object, cof, hex, assemblerSource})
    if (plat::FileExists(f)) plat::DeleteFile(f);

  if (OwnStartupObjects) {
    console.Run(tools, kAssemblerProgram, Crt0Options());
    console.Run(tools, kCompilerProgram, DataInitPreprocessOptions());
    console.Run(tools, kAssemblerProgram, DataInitOptions());
  }

  ShowCaption("Compiling, please wait...");
  console.Run(tools, kCompilerProgram, CompileOptions());
  RunOptimiser(assemblerSource);

  ShowCaption("Assembling, please wait...");
  console.RunCaptured(tools, kAssemblerProgram, AssembleOptions());
  bool reported = !ReportGccErrors(console.Lines).empty();
  if (!plat::FileExists(object)) {
    if (!reported) WriteSilentFailure(plat::FileExists(assemblerSource) ? "Assembling" : "Compiling");
    TempFolder.clear();
    return;
  }

  ShowCaption("Linking, please wait...");
  console.RunCaptured(tools, kLinkerProgram, LinkOptions());
  ReadLinkReport(console.Lines);
  if (!plat::FileExists(cof)) {
    if (RomFull())
      WriteErrorLine("Out of ROM");
    else
      WriteLinkingFailed();
    TempFolder.clear();
    return;
  }

  ShowCaption("Creating HEX file, please wait...");
  console.Run(tools, kHexProgram, HexOptions());
  if (plat::FileExists(hex))
    WriteSuccess();
  else
    WriteHexFailed();
  TempFolder.clear();
}

}  // namespace ts::ts16
