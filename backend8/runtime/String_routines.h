#pragma once
// Run-time routines of the program-memory strings (zero-terminated, read with the table-read
// instruction): QB_LOAD_MEMSTR copies one into RAM, QB_PGMRAM_CMP compares a RAM string with
// one, QB_PGMPGM_CMP compares two, QB_STR_PUT stores one character of a string
// within its destination's room. The first two have a second entry (QB_LOAD_MEMSTRL,
// QB_PGMRAM_CMPL) that keeps TBLPTRU; the main entry clears it. Rows 17 to 20 of the writer's
// routine table.
//
// The design choice a reader needs: on a device with EEPROM the table reads must be pointed at
// program memory, so the second entries start by clearing EECON1 and setting its EEPGD bit;
// those two lines are written only when the device has EEPROM and its EECON1 register is known.
#include "backend8/runtime/Library_18.h"

namespace b8 {

void Write_QB_LOAD_MEMSTR(Library_text& out);  // QB_LOAD_MEMSTR, QB_LOAD_MEMSTRL
void Write_QB_PGMRAM_CMP(Library_text& out);   // QB_PGMRAM_CMP, QB_PGMRAM_CMPL
void Write_QB_PGMPGM_CMP(Library_text& out);
// Stores W through POSTINC0 while the destination's counter of characters left (set by
// "ROOM#STR") is above 0, and counts it down; a full destination drops the character.
void Write_QB_STR_PUT(Library_text& out);  // QB_STR_PUT, QB_STR_FULL

void Register_string_routines();

}  // namespace b8
