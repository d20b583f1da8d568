#pragma once
// The assembler run of the back end and what it reads back: the error file and the listing of
// the working assembler source, the assembler-error block of the results file, and the copies of
// the outputs next to the input.
//
// The assembler is the program "MPASMWIN" in the back end's own folder, else in the include
// folder; on this system it is our adapter in front of gputils' gpasm, which takes the classic
// command line (" /e+ /l+ /x- /w2 /c- /m+ /q " and the source) and leaves ASL.err, ASL.lst,
// ASL.hex and ASL.cod beside the source. The design choice a reader needs: a run is judged by the
// assembler's exit status together with its error file. gpasm leaves an empty error file after a
// clean run, so an empty file is a failure ("MPASM failed") only when the assembler also said so
// by its exit status; lines beginning "Er" are errors whatever the status. gpasm writes no header
// line, so every line of the error file goes into the results file.
#include <string>
#include <string_view>

namespace b8 {

// The adapter's exit status when it cannot find or start the assembler behind it.
inline constexpr int Assembler_missing_status = 127;

// Sends outcome 5, then runs the assembler on the working source and waits for it (within a
// generous time-out). False when the assembler is not found or cannot be started.
bool Run_assembler();
// 1 when the error file is missing, or empty after a failed run ("MPASM failed"); 2 when a line
// begins with "Er"; 0 otherwise.
int Check_assembler_errors();
// `Code_size` from the listing's "... Memory Bytes Used: n" line, less the EEPROM data bytes.
void Update_code_size();
// Rewrites the results file as "ASSEMBLER ERRORS", the error file's lines, "ASSEMBLER ERRORS."
// when the assembler failed with an error file of its own.
void Write_assembler_errors();
// Copies the assembler source and outputs to <input>.asm, .lst, .err, .hex and .cod (deleting the
// old copies first) and removes the temporary ones. The image is copied only with `with_image`: a
// run that failed after a clean assembly ("Program code too large") leaves no image that the
// device cannot hold.
void Copy_outputs(bool with_image = true);

// Writes one of the back end's own working files in the temporary folder (the working file, the
// assembler source between its runs, the listing before its copy): whole or not at all, through
// a file beside it renamed over it, but without waiting for the disk as the user's outputs do:
// a working file lost to a crash is written again by the next run.
bool Write_work_file(const std::string& path, std::string_view bytes);

// Records that an output could not be written (said once on standard error, with its path).
void Note_unwritable(const std::string& path);

// The path of an assembler output beside the working source (extension with its dot).
std::string Assembler_output_path(const std::string& extension);
// The assembler program that would be run, or "" when there is none.
std::string Find_assembler_program();

}  // namespace b8
