#pragma once
// The pass driver: four passes over the intermediate text, the steps after the last one, and the
// line and statement loops with the reading of labels. The line sink and the error reporter that
// every pass lets through or holds back are the output gates (backend8/driver/Output_gates.h).
//
// Every pass runs the same statement loop over the same lines, so each handler sees the same
// text and makes the same decisions in every pass; what differs between passes is only what is
// let through. Pass 1 collects the labels (and acts on DEVICE and the interrupt handlers), passes
// 2 and 3 build the variable table, pass 3 alone reports errors, and pass 4, which runs only when
// pass 3 reported none, alone writes code. Every line of the translated program, from the
// statement handlers, the arithmetic and the emitters alike, goes through `Emit_line`, which drops
// it in passes 1 to 3, and every error goes through `Report_error`, which counts it in pass 3
// only. Those two gates are what let every handler run unchanged in every pass.
#include <cstdint>
#include <string>
#include <string_view>

namespace b8 {

// The run: four passes, the working file, the assembler source, the assembler runs and the
// results file. True on success. The assembler runs once with the jump forms predicted
// (Marker_prediction.h) and falls back to the two runs around `Optimise_after_assembly` when the
// prediction cannot vouch for its addresses, or when CORVANE08_MARK_LABELS=1 asks for the older way.
bool Translate_program();
// One pass over `Line_list` from `Line_index` on; the integer goes on to the dispatcher.
bool Translate_lines(int line_argument);
// Every statement of the current line.
void Translate_line(int line_argument);
// ':' when the next character that is not blank is ':', else 0 after moving to the end.
char Next_statement();
// Reads the statement word at the position, handling a leading label.
void Read_statement_word(int32_t start);
// The per-pass reset of the translator's state.
void Reset_pass_state();

// Saves `Message_list` as the results file.
bool Save_results_file();

}  // namespace b8
