#pragma once
// Running generated PIC18 code for real in tests: the assembler (gputils gpasm) on a source text,
// and the simulator (gpsim) on the HEX image with a command script, with the register values it
// prints parsed. Both tools run through the platform's process runner with a time-out; gpsim
// always gets "quit" as the last script line, without which it would spin forever.
//
// The assembler runs with the switches the back end's own assembler run uses: error file on,
// warnings at level 2, case-insensitive symbols and macro expansion on.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cvtest {

// True when gpasm and gpsim are installed (tests skip themselves otherwise).
bool Pic18ToolsAvailable();

struct AssembleResult {
  bool ran = false;  // the assembler started and ended by itself
  int exitCode = -1;
  std::string output;                       // its messages (gpasm prints them on stdout)
  std::vector<std::string> errorFile;       // lines of <base>.err
  std::string hexPath;                      // <base>.hex when written
  std::string listing;                      // text of <base>.lst
  std::map<std::string, uint32_t> symbols;  // from the listing's symbol table
  // Assembled without an error (warnings are allowed) and wrote the HEX image.
  bool Ok() const;
};

// Writes `source` as <folder>/<base>.asm and assembles it there.
AssembleResult Assemble(const std::string& folder, const std::string& base, const std::string& source,
                        int timeoutMs = 30000);
// Assembles a source file where it is (any extension, such as the back end's ASL.QBA); the
// outputs are named after it: <folder>/<base>.hex, .lst, .err, .cod.
AssembleResult AssembleFile(const std::string& sourcePath, int timeoutMs = 30000);

struct SimResult {
  bool ran = false;
  std::string output;
  std::map<uint32_t, uint8_t> registers;  // from every "reg(...)" command
  std::optional<uint64_t> cycles;         // from the last "cycles" command
  // Value of a register the script printed; nothing when it did not print it.
  std::optional<uint8_t> Reg(uint32_t address) const;
  // Last value of a special register the script printed by name ("latb[...] = $01 = ...").
  std::optional<int> Named(const std::string& name) const;
};

// What a gpsim script run gave: whether it ran to its last command, and what it printed (stdout,
// then stderr).
struct GpsimRun {
  bool started = false;
  bool finished = false;  // every command ran (false: it timed out or could not start)
  std::string output;
};

// Runs gpsim in `folder` on a script (the lines, "quit" appended) written there as `scriptName`.
GpsimRun RunGpsimScript(const std::string& folder, const std::string& scriptName,
                        std::vector<std::string> lines, int timeoutMs);

// Runs gpsim on a HEX image with the model and the commands (for example "break e 0x40", "run",
// "reg(0x20)"); "quit" is appended.
SimResult Simulate(const std::string& folder, const std::string& model, const std::string& hexPath,
                   const std::vector<std::string>& commands, int timeoutMs = 20000);

}  // namespace cvtest
