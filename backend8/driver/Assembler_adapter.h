#pragma once
// The adapter program "MPASMWIN" that stands in for the chip maker's PIC18 assembler: it takes
// the classic assembler's command line ("/e+ /l+ /x- /w2 /c- /m+ /q" and the source file),
// runs gputils' gpasm with the matching switches, and leaves the error file, the listing, the HEX
// image and the .cod file beside the source under the source's base name with lower-case
// extensions, as the back end reads them.
//
// The design choice a reader needs: the adapter's exit status is gpasm's (0 clean or with
// warnings only, 1 errors), because gpasm's error file is empty after a clean run and the back
// end cannot tell an empty file from a failed run without it. When gpasm failed and its error
// file holds no error line, the error messages gpasm printed are added to the error file in the
// error file's own form, so a failure always comes with its lines. gpasm is found through the
// setting GPASM in section [APPLICATION] of "mpasmwin.ini" beside the adapter, then on PATH; it
// is run from an argument vector, never through a shell, and never with "-q" (which would also
// leave the error file empty on errors).
#include <string>
#include <vector>

namespace b8 {

// Exit statuses of the adapter besides gpasm's own.
inline constexpr int Adapter_usage_status = 2;       // a command line it cannot translate
inline constexpr int Adapter_crashed_status = 3;     // gpasm was killed or ran out of time
inline constexpr int Adapter_no_gpasm_status = 127;  // gpasm not found or not startable

struct Adapter_command {
  std::string source;                   // the source file
  std::vector<std::string> gpasm_args;  // without the program name
  bool error_file = true;               // "/e+" (the classic default)
  bool listing = true;                  // "/l+"
  std::string error;                    // why the command line cannot be translated
};

// The gpasm command line for a classic one (the adapter's arguments, without its name). Switches
// begin with "/" or "-" and are matched without regard to case.
Adapter_command Translate_assembler_command(const std::vector<std::string>& arguments);

// gpasm: the configured one when it is an executable file, else the one on PATH; "" when none.
std::string Find_gpasm(const std::string& adapter_folder);

// Error-file lines ("Error[113]   file 4 : text") for the error messages gpasm printed
// ("file:4:Error[113]   text"), in their order.
std::vector<std::string> Error_lines_from_messages(const std::string& messages);

// The error number of a user's name that the assembler takes for its own word.
inline constexpr int Name_clash_error = 1900;

// The error-file lines with a line of their own after each error that a user's name in the
// assembler text causes: a name the source declares ("NAME equ 256", or "VARIABLE NAME = ..." before
// an inline assembler block) that is also a gpasm directive (DA, DB) or a symbol of the device
// header (DC, DONE) fails with a bare "Parser error" on its declaration, or with an error on the
// header's line that quotes the name. The added line names the variable at its declaration:
// "Error[1900]   file 3 : Name clashes with an assembler directive or device symbol: "DA"", once per
// declaration. `source_path` is the path gpasm names the source by; other lines stay as they are.
std::vector<std::string> With_name_clash_lines(const std::vector<std::string>& error_lines,
                                               const std::string& source_path,
                                               const std::vector<std::string>& source_lines);

// The whole adapter run; returns its exit status. Messages for a user go to `report`.
int Run_assembler_adapter(const std::vector<std::string>& arguments, const std::string& adapter_folder,
                          std::string& report);

}  // namespace b8
