#pragma once
// The writer of the final assembler source's front part, and the run-time library's routine
// table. After pass 4 `Write_assembler_file` writes the working file WKNG.QBL in the temporary
// folder: the directives, the device's include file copied line by line, the fixed defines, the
// equates of the variables, the EEPROM data, the reset and interrupt vectors, the text of every
// run-time routine the program requested, the string constants, the constant block and the start
// label QBCDSTD. The driver puts the translated program behind these lines.
//
// The design choice a reader needs: which routines stand in the file, and in which order, is one
// table of 33 rows in file order. A row is written when its request flag is set; some rows set
// the flags of routines they call or run into before the later rows are tested, so a routine
// that falls through into the next one always stands right before it. The texts of the routines
// are registered against their row by the modules that hold them (`Register_routine_text`); the
// writer hands each text the register addresses, looked up once, since the file states
// " radix DEC" and routine texts write registers as decimal addresses.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace b8 {

// What a routine's text writer writes into and reads from.
class Library_text {
 public:
  Library_text(std::vector<std::string>& lines, const std::map<std::string, uint32_t, std::less<>>& addresses)
      : lines_(lines), addresses_(addresses) {}
  // One line of the routine (labels from the first column, instructions after four blanks).
  void Line(std::string_view text) { lines_.emplace_back(text); }
  // The data address of a register or system-variable byte as decimal text. The writer looks up
  // the special-function registers, the 25 system-variable bytes and EECON1, EEADR, EEADRH before
  // it writes; a system variable or EEPROM register the program does not know gives "0".
  std::string Address(std::string_view name) const;

 private:
  std::vector<std::string>& lines_;
  const std::map<std::string, uint32_t, std::less<>>& addresses_;
};

using Routine_text_writer = std::function<void(Library_text& out)>;

// One row of the routine table, in file order.
struct Library_row {
  std::string_view entry_labels;  // the labels the text defines, first one first
  std::string_view first_label;   // the name the row is registered under
};

// The 33 rows in file order.
const std::vector<Library_row>& Library_rows();

// Registers the text of a routine under the first entry label of its row (for example
// "QB_U8_FLOAT", "QB_INDTOBIT", "QB_SIGN_MULT16x16"). False for a label that names no row.
bool Register_routine_text(std::string_view first_label, Routine_text_writer writer);
// Drops every registered text (tests). The writer registers the run-time library's own texts
// (`Register_runtime_library`) the first time it writes routines, unless this was called before.
void Clear_routine_texts();

// Writes the working file; true when it was written to its end, false when it cannot be created
// (then "Cannot Create file <path>" is added to `Message_list` and `Error_count` is raised).
bool Write_assembler_file();

// The lines of the working file, in order. Sets the request flags of the routines that requested
// ones call or run into. A requested routine without a registered text is reported like a
// writer failure ("Run-time routine <name> is not available"), and the lines go on without it.
std::vector<std::string> Build_assembler_front();

}  // namespace b8
