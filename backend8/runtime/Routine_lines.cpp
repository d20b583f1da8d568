// Line writer of the run-time routine texts (see Routine_lines.h).
#include "backend8/runtime/Routine_lines.h"

#include <array>

namespace b8 {

namespace {

// The registers the writer looks up before it writes the routines; only these are replaced.
constexpr std::array<std::string_view, 61> kRegisters = {
    "SSPCON2",   "SSPSTAT",  "SSPBUF",    "INTCON2",  "PRODL",     "PRODH",    "FSR0L",     "FSR0H",
    "INDF0",     "FSR1L",    "FSR1H",     "INDF1",    "FSR2L",     "FSR2H",    "WREG",      "PLUSW0",
    "PREINC0",   "POSTINC0", "POSTDEC0",  "PREINC1",  "POSTINC1",  "POSTDEC1", "POSTINC2",  "POSTDEC2",
    "PLUSW2",    "TBLPTRU",  "TABLAT",    "TBLPTRL",  "TBLPTRH",   "PCL",      "STATUS",    "PCLATH",
    "PCLATU",    "QB_SV0",   "QB_SV0H",   "QB_SV0HH", "QB_SV0HHH", "QB_SV1",   "QB_SV1H",   "QB_SV2",
    "QB_SV2H",   "QB_SV2HH", "QB_SV2HHH", "QB_SV3",   "QB_SV3H",   "QB_SV3HH", "QB_SV3HHH", "QB_SV4",
    "QB_SV4H",   "QB_SV5",   "QB_SV5H",   "QB_SV5HH", "QB_SV5HHH", "QB_SV6",   "QB_SV6H",   "QB_SV6HH",
    "QB_SV6HHH", "QB_SV7",   "EECON1",    "EEADR",    "EEADRH"};

}  // namespace

Routine_lines::Routine_lines(Library_text& out,
                             std::initializer_list<std::pair<std::string_view, std::string_view>> aliases)
    : out_(out), aliases_(aliases) {}

void Routine_lines::Label(std::string_view label) {
  out_.Line(label);
}

void Routine_lines::Ins(std::string_view instruction) {
  out_.Line("    " + Expand(instruction));
}

void Routine_lines::Ins(std::initializer_list<std::string_view> instructions) {
  for (std::string_view i : instructions) Ins(i);
}

void Routine_lines::Raw(std::string_view line) {
  out_.Line(line);
}

bool Routine_lines::Is_register(std::string_view name) const {
  for (const auto& [alias, reg] : aliases_) {
    if (alias == name) return true;
  }
  for (std::string_view r : kRegisters) {
    if (r == name) return true;
  }
  return false;
}

std::string Routine_lines::Address(std::string_view reg) const {
  for (const auto& [alias, target] : aliases_) {
    if (alias == reg) return out_.Address(target);
  }
  return out_.Address(reg);
}

std::string Routine_lines::Expand(std::string_view instruction) const {
  size_t blank = instruction.find(' ');
  if (blank == std::string_view::npos) return std::string(instruction);
  std::string line(instruction.substr(0, blank + 1));
  std::string_view operands = instruction.substr(blank + 1);
  // Operands are separated by commas without blanks; an operand that is a register name is
  // replaced, everything else is kept as written.
  size_t start = 0;
  while (true) {
    size_t comma = operands.find(',', start);
    std::string_view op =
        operands.substr(start, comma == std::string_view::npos ? operands.npos : comma - start);
    line += Is_register(op) ? Address(op) : std::string(op);
    if (comma == std::string_view::npos) break;
    line += ',';
    start = comma + 1;
  }
  return line;
}

}  // namespace b8
