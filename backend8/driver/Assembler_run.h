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
#include <vector>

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

// The listing beside the working source, as its lines and its line ends. The steps after an
// assembly read it several times (the addresses, the symbol table, the code size, the tidying,
// the copy): it is read from the file once and kept until the assembler runs again or the back end
// writes that file (the tidied listing is then kept as written).
// The kept lines stand for the file only while the file is the one they were read from or written
// to (the same file, size and times), so a file changed by anyone else is read again.
struct Listing_file {
  std::vector<std::string> lines;
  bool crlf = false;       // the file's line ends are CR LF
  bool final_end = false;  // its last line has a line end
  std::string identity;    // the file's device, inode, size and times when kept
};
// The listing at `path`, or nullptr when the file cannot be read.
const Listing_file* Read_listing_lines(const std::string& path);
// Keeps the lines just written to the listing at `path` with CR LF ends (Write_work_file).
void Keep_listing_lines(const std::string& path, std::vector<std::string> lines);
// Forgets the kept listing: the file is about to change.
void Forget_listing_lines();

// Records that an output could not be written (said once on standard error, with its path).
void Note_unwritable(const std::string& path);

// The path of an assembler output beside the working source (extension with its dot).
std::string Assembler_output_path(const std::string& extension);
// The assembler program that would be run, or "" when there is none.
std::string Find_assembler_program();

}  // namespace b8
