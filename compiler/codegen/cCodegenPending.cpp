// Operations of code generation that the compile sequence calls but that this build does not
// hold yet: the debug information builder and the two COFF writers. None of them pretends to
// have done its work: they throw, and the compile sequence's debug step ignores a failure of the
// debug output, so no debug file is written and the build's outcome stays. Each function moves to
// its own unit (cDebug, cCOFFFile, cCOFFFile16) when it is built; this file then goes.
#include <stdexcept>

#include "compiler/codegen/cCOFFFile.h"
#include "compiler/codegen/cCOFFFile16.h"
#include "compiler/codegen/cDebug.h"

namespace cv {

void TDebug::Generate(TAST& /*tree*/) {
  throw std::runtime_error("this build cannot write debug information files yet");
}

TCOFF& COFF() {
  static TCOFF coff;
  return coff;
}

void TCOFF::LoadFromIDF(const std::string& /*idfPath*/) {
  throw std::runtime_error("this build cannot write PIC18 COFF files yet");
}

void TCOFF::SaveToFile(const std::string& /*cofPath*/) {
  throw std::runtime_error("this build cannot write PIC18 COFF files yet");
}

void TCOFF::Clear() {}  // no tables are held yet

TCOFF16& COFF16() {
  static TCOFF16 coff;
  return coff;
}

void TCOFF16::LoadFromIDF(const std::string& /*idfPath*/) {
  throw std::runtime_error("this build cannot write 16-bit COFF files yet");
}

void TCOFF16::SaveToFile(const std::string& /*cofPath*/) {
  throw std::runtime_error("this build cannot write 16-bit COFF files yet");
}

void TCOFF16::ClearTables() {}  // no tables are held yet

}  // namespace cv
