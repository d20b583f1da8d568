// Fuzz target for the assembler listing: the input is the listing file. The symbol table and the
// code lines are read from it and the working assembler file (a fixed program with every kind of
// marker) is rewritten with its addresses. Any result is fine, a crash, hang or sanitizer report
// is not; a rewrite that succeeds must end with the END line.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Listing_reader.h"
#include "backend8/optimiser/Optimiser.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/listing_fuzz.XXXXXX";
    const char* made = mkdtemp(name);
    if (made == nullptr) std::abort();
    return std::string(made);
  }();
  return folder;
}

const char* const kProgram =
    "    org 0X00\r\n    NOP;#REQ#_GOTO QBCDSTD\r\nQBCDSTD\r\nSTART\r\nNOP;#REQ#_CALL SUB\r\n"
    "NOP;#REQ#_BJUMP 1,STATUS,2,START\r\nNOP;#REQ#_BJUMP 0,PORTB,3,AFTER\r\nNOP;[BRA#] $ + 2\r\n"
    ";[QB#START_OF_ASM]\r\n    movlw 'a'\r\n;[QB#END_OF_ASM]\r\nAFTER\r\nSUB\r\n    Return 0\r\n"
    "QB#ASMEND\r\n    END\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  b8::State = b8::Backend_state{};
  b8::State.Assembler_source_path = Folder() + "/ASL.QBA";
  b8::State.Listing_path = Folder() + "/ASL.lst";
  if (!plat::WriteFileAtomic(b8::State.Listing_path,
                             std::string_view(reinterpret_cast<const char*>(data), size)) ||
      !plat::WriteFileAtomic(b8::State.Assembler_source_path, kProgram)) {
    return 0;
  }
  b8::Read_listing_symbol_table();
  if (!b8::Read_listing_code_lines()) return 0;
  if (!b8::Rewrite_assembler_file({})) return 0;
  std::string written;
  if (!plat::ReadFileBytes(b8::State.Assembler_source_path, written)) std::abort();
  std::vector<std::string> lines = plat::SplitLines(written);
  if (lines.empty() || lines.back() != "    END") std::abort();
  b8::Clean_listing_file();
  return 0;
}
