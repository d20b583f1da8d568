#pragma once
// The pass driver's line sink. The translator reads the intermediate text four times and runs the
// same handlers in every pass; only pass 4 may write code. Every line of the translated program,
// from the statement handlers, the arithmetic and the emitters alike, goes through `Emit_line`,
// which drops it in passes 1 to 3. That single gate is what lets every handler run unchanged in
// every pass. (The pass loop itself, the statement reader and the error reports join this module
// with the rest of the driver.)
#include <string_view>

namespace b8 {

// In pass 4 appends the text as one line to `Code_list`, or to `Constant_list` while a CONST ...
// ENDCONST block is open; in passes 1 to 3 does nothing. A label line is the label text alone.
void Emit_line(std::string_view text);

}  // namespace b8
