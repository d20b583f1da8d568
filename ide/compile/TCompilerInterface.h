#pragma once
// TCompilerInterface, the IDE's side of a build: it finds the selected toolsuite program below
// the kit's bin folder, runs the compiler that is linked into the IDE on the source of the active
// tab (or hands a generated back-end source straight to the toolsuite), and removes the working
// files afterwards. The compiler is the same code the console program runs; the IDE only sets
// the members the console never touches (the window handle after "-win", the wait hook).
//
// The design choice a reader needs: a compilation holds two locks, the per-source file lock that
// the console compiler also takes (so the IDE and a console run never write one source's files at
// once) and the process's one compiler lock (so the background re-parse never runs beside it).
// Both are waited for with the wait hook running, so the window stays responsive while it waits.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class Settings;
}

namespace ide {

inline constexpr const char* kCompilerKey = "\\Software\\OstraleUK\\CorvaneIDE\\Compiler";

class TCompilerInterface {
 public:
  TCompilerInterface();

  // The compiler folder, ProgramFolder() + "/bin"; every toolsuite program lies below it.
  std::string Folder;
  // Handed to the compile routine: only the declaration, parse and tree passes run.
  bool SyntaxOnly = false;
  // Whether the clean-up removes the intermediate and tool output files.
  bool DeleteWorkingFiles = true;
  // The IDE's message endpoint, passed to the toolsuite after "-win"; 0 without one.
  int64_t Window = 0;
  // Called about every millisecond while the toolsuite runs or a lock is awaited (the IDE runs
  // its event loop here).
  std::function<void()> OnWait;
  // The compile routine (source, syntax only) -> source found; empty runs the linked compiler.
  // Tests of the IDE side put a stand-in compiler here.
  std::function<bool(const std::string&, bool)> CompileRoutine;

  // "DeleteWorkingFiles" is stored inverted (1: the working files are kept); absent or
  // unreadable, the files are deleted. Folder is set afresh from the program folder.
  // SaveSettings writes "Path" and "DeleteWorkingFiles".
  void LoadSettings(const plat::Settings& store);
  void SaveSettings(plat::Settings& store) const;

  // "dodevurer/" + the selected toolsuite's folder word + "/" + its program.
  static std::string DriverPath();
  // Folder + "/" + DriverPath().
  std::string DriverFile() const;
  bool DriverExists() const;

  // Compiles the source: the old results file goes first, then the compiler (or, for a
  // generated back-end source of a toolsuite that reads plain text, the toolsuite directly), then
  // the outputs are renamed and the working files cleaned. True when the source was found.
  bool Compile(const std::string& sourcePath);

  void DeleteResultsFile(const std::string& sourcePath) const;
  // Outputs written under a short (8.3) name are renamed to the long one. Linux has no short
  // names (the short path is the path itself), so nothing is ever renamed.
  void RenameShortNamedOutputs(const std::string& sourcePath) const;
  // With DeleteWorkingFiles: base + ".cod", ".lst", ".asm", ".err", ".pbe", ".mac", ".i", ".s",
  // ".map", ".o" and the generated source; always base + ".inf". Base is the source without the
  // extension of its file name; the compiled file itself is never deleted.
  void CleanWorkingFiles(const std::string& sourcePath) const;
  // The files CleanWorkingFiles would delete for the source, in its order (existing or not).
  std::vector<std::string> WorkingFiles(const std::string& sourcePath) const;

 private:
  bool RunGeneratedSource(const std::string& sourcePath);
  void Wait() const;
};

// The IDE's one interface object.
TCompilerInterface& CompilerInterface();

}  // namespace ide
