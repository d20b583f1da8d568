#pragma once
// The line writer that every run-time routine text goes through. A routine's lines are kept in
// its module much as one reads them in an assembler listing, with the registers named: the
// instruction "movf QB_SV5,0,0" is written as four blanks, "movf ", the decimal data address of
// QB_SV5 and ",0,0", because the assembler source states " radix DEC" and routine texts never
// name a register.
//
// The design choice a reader needs: the substitution works on whole operands only. An
// instruction's operand field is split at its commas and an operand that is exactly the name of
// a looked-up register (or of an alias the module gives, such as SV0 for QB_SV0 in the delay
// texts) is replaced by the address; labels, literals, "$ + 6" and expressions such as
// "((QB_CONVTABLE >> 8) & 255)" pass unchanged. A line that must keep its exact spelling with
// no register in it is written with `Raw`.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend8/runtime/Library_18.h"

namespace b8 {

class Routine_lines {
 public:
  // `aliases` maps a short name used in a module's texts to the register it stands for.
  explicit Routine_lines(Library_text& out,
                         std::initializer_list<std::pair<std::string_view, std::string_view>> aliases = {});

  // A label line: the label alone from the first column.
  void Label(std::string_view label);
  // An instruction line: four blanks and the instruction with its register operands replaced by
  // their decimal addresses ("movff TABLAT,FSR0L", "btfsc STATUS,0,0", "bra $ - 4").
  void Ins(std::string_view instruction);
  // Several instruction lines in order.
  void Ins(std::initializer_list<std::string_view> instructions);
  // A line written exactly as given (it holds its own leading blanks).
  void Raw(std::string_view line);

  // The decimal address of a register as the writer looked it up.
  std::string Address(std::string_view reg) const;
  // True when the name is a register (or alias) that `Ins` replaces.
  bool Is_register(std::string_view name) const;
  // The instruction as `Ins` would write it, without writing it.
  std::string Expand(std::string_view instruction) const;

 private:
  Library_text& out_;
  std::vector<std::pair<std::string_view, std::string_view>> aliases_;
};

}  // namespace b8
