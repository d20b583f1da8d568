#pragma once
// The optimiser around the assembler run. It works twice on the generated program:
// - before the first assembly, over `Code_list`: a call directly followed by a return becomes a
//   jump, and of two consecutive bank selections only the second remains;
// - after the first assembly, with its listing: the working assembler file is written again with
//   every jump marker replaced by its short or long form, the assembler runs a second time, and
//   the final listing is tidied. (The driver first tries one assembly with the forms predicted,
//   Marker_prediction.h, which ends in the same file; this is its way back.)
// Lines of inline assembler blocks (";[QB#START_OF_ASM]" to ";[QB#END_OF_ASM]") are copied and
// never rewritten.
//
// The design choice a reader needs: the rewrite copies the working file's own lines and takes
// only the addresses and label values from the listing. Each marker line of the file is paired
// with the next listing line that shows the same text, in order. A rewrite built from the
// listing's source column alone would lose every line the listing does not show: the body of a
// device include file copied in behind its NOLIST, or an inline block's NOLIST part. The
// assembler run itself belongs to the driver and is handed in (`Assembler_services`), so that the
// optimiser runs the same against the real assembler adapter or a test's own.
//
// Two cases the plain rules would get wrong are left alone: a call or bank selection right
// after a skip instruction is never merged with the line behind it, since the skip would then
// skip the merged line instead of the one it was written for.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace b8 {

// What the optimiser needs of the driver around it.
struct Assembler_services {
  // Runs the assembler on `Assembler_source_path`; true when it was started and has ended.
  std::function<bool()> Run_assembler;
  // Progress reports (may be empty).
  std::function<void(int32_t maximum)> Set_progress_maximum;
  std::function<void(int32_t phase, int32_t position)> Progress;
  // Outcome messages of the phases (may be empty): 4 as the markers are resolved, 5 as the
  // assembler runs (`Run_assembler` announces its own runs).
  std::function<void(int32_t outcome)> Outcome;
};

// Before the first assembly: `Replace_call_return_by_goto`, then `Merge_bank_select_pairs`.
// Returns true.
bool Optimise_before_assembly();
// A call (a call marker or a CALL line) followed by a RETURN, a mark line allowed between,
// becomes one jump. Every line outside the inline assembler blocks ends up in capitals.
void Replace_call_return_by_goto();
// Two consecutive MOVLB lines become an empty line and the second one. False (and `Code_list`
// unchanged) when the list cannot be built.
bool Merge_bank_select_pairs();

// After a first assembly without errors: reads the listing (`Assembler_source_path` with the
// extension ".lst"), rewrites the working assembler file with the markers resolved, runs the
// assembler again and tidies the listing. False when the listing cannot be read, has no symbol
// table, or the working file cannot be rewritten: then an error is reported (the first image
// holds NOPs in place of its jumps and is removed), and the assembler is not run again. False
// too when the second run does not start; its error file is then missing, which the driver's
// check reports.
bool Optimise_after_assembly(const Assembler_services& services);
// The back end's own assembler run and progress messages.
Assembler_services Assembler_services_of_driver();
// The driver's call, with those services.
bool Optimise_after_assembly();
// Writes the working assembler file again: the header, its lines up to the one holding
// "QB#ASMEND" with each marker replaced, and "    END". A marker line that the listing does not
// show is reported as an error and kept. False (nothing written) when the file cannot be read
// or written.
bool Rewrite_assembler_file(const Assembler_services& services);
// Where a line of the rewritten file comes from: its line in the working file (-1 for the header
// and the closing END), whether it belongs to a marker's replacement, and whether it is the first
// line written for that source line.
struct Rewrite_origin {
  int64_t source_line;
  bool replacement;
  bool first;
};
// The rewritten file's lines for the working file's lines, with the listing and label table at
// hand (`Listing_lines`, `Listing_label_index`); the origin of every line when asked for.
// `upper_source`, when given, holds the working file's lines in capitals (Upper_code_text).
std::vector<std::string> Rewritten_source(const std::vector<std::string>& source,
                                          const Assembler_services& services,
                                          std::vector<Rewrite_origin>* origins = nullptr,
                                          const std::vector<std::string>* upper_source = nullptr);
// The five comment lines at the head of the rewritten file.
void Write_assembler_file_header(std::vector<std::string>& out);

}  // namespace b8
