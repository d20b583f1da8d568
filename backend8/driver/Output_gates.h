#pragma once
// The output and error gates of the passes: every line of the translated program, from the
// statement handlers, the arithmetic and the emitters alike, goes through `Emit_line`, and every
// error through `Report_error`. They sit below every module that writes code or reports, so no
// module needs the pass loop to do either.
//
// Design choice: the gates decide by the pass number alone. `Emit_line` drops every line in
// passes 1 to 3 and `Report_error` counts only in pass 3, so every handler runs unchanged in every
// pass and makes the same decisions each time; only what is let through differs.
#include <string>
#include <string_view>

namespace b8 {

// In pass 4 appends the text as one line to `Code_list`, or to `Constant_list` while a CONST ...
// ENDCONST block is open; in passes 1 to 3 does nothing. A label line is the label text alone.
void Emit_line(std::string_view text);

// Ends the statement (in every pass) and, in pass 3, reports the error: at most one report per
// line and 21 per run, two lines each in `Message_list`.
void Report_error(int code, std::string_view text);
void Report_error_code(int code);
// The message of a code, with the text passed to the report.
std::string Error_message(int code, std::string_view text);

}  // namespace b8
