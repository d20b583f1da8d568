#pragma once
// The statements of the intermediate text that declare rather than compute: DEVICE and the
// interrupt-handler words, the DECLARE options (clock, watchdog, bootloader, operand form, upper
// program memory), the configuration block, the DF and ADF blocks that place the program's
// variables, ORG, the save and restore of the system variables around an interrupt handler, the
// REMARK source-position markers, the ON_ERROR position of later error reports, and the halt label
// that END and STOP loop on.
//
// The design choice a reader needs: the block statements (CONFIG, DF, ADF) read the lines of
// their block themselves, moving the current line of the intermediate text, and then end the
// statement line so that the statement loop goes on after the block. Each block acts in the
// pass that needs it (the configuration in pass 4, the variables in passes 2 and 3) and in the
// other passes its lines are what they are: statements that do nothing.
#include <string_view>

namespace b8 {

// --- Statement handlers (the scanner right after the statement word) ---
void Device_statement();
void High_interrupt_statement();
void Low_interrupt_statement();
// `option_given` 1: the statement word was DECLARE and the option is the next word; 0: the
// statement word is the option itself (XTAL_ACTUAL, _OPT2, _WREG_TRACKING, _SHOW_VARS, WATCHDOG,
// ACCESS_UPPER_64K).
void Declare_statement(int option_given);
void Config_block();
void Df_block();
void Adf_block();
void Org_statement();
void Save_system();
void Restore_system();
void Remark_statement();
void On_error_statement();

// A new halt label "QBGLB<n>" as a label line followed by a bank reset.
void Halt_label();

// "ON", "TRUE", "1" true; "OFF", "FALSE", "0" false; an empty word reports error 15, any other
// word "Invalid switch"; both give false.
bool Switch_value(std::string_view word);

// Moves to the next line of the intermediate text that holds a statement and loads it into the
// scanner (position 0, a fresh line for error reports); false at the end of the text, where the
// current line then is the last one.
bool Read_next_block_line();
// Ends the statement line: the statement loop goes on with the next line.
void End_statement_line();

// Enters the words of this module into the dispatcher's table: DEVICE, the interrupt handlers,
// the comments, the data blocks, DECLARE and its options, SAVE#SYSTEM, RESTORE#SYSTEM, CONFIG,
// ORG, END and STOP.
void Register_declaration_statements();

}  // namespace b8
