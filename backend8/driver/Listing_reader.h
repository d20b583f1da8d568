#pragma once
// The reader of the assembler's listing. After the first assembly the optimiser needs two things
// from the listing that the assembler writes beside the working assembler file: the value of
// every label (the symbol table section, read into the label table `Listing_labels`) and the
// address and source text of every code line (read into the line list `Listing_lines`, where the
// rewrite finds the address of each marker line). This module also holds the small scanners the
// optimiser runs over listing lines, among them `Find_word_in_line`, which the condition compiler
// uses to find THEN in an IF statement.
//
// Layout relied on (gpasm's, which keeps the classic fixed columns): the location counter as hex
// digits at the start of a code line, the source text from character 29 (counted from 1), page
// headings that start with a form feed or with the assembler's banner ("gpasm-..." or "MPASM"),
// column headings starting "LOC", and a symbol table section that starts "SYMBOL" and ends at
// "MEMORY USAGE". Two things of gpasm's listing need care beyond that: a source line wider than
// the listing's width goes on in a continuation line whose first 28 characters are blanks (the
// reader joins it to its line again, so that every kept line is one whole source line), and a
// line that a macro expands to carries an "M" in the line-number column (the reader drops it: it
// is no line of the source).
//
// The design choice a reader needs: lines are kept "in capitals", but only outside quoted
// literals ('a' and "Text" keep their case, as they keep their bytes). The optimiser compares the
// working file's lines in the same form with these, and the final listing stays true to the code.
#include <cstdint>
#include <string>
#include <string_view>

namespace b8 {

// Physical listing lines longer than this end the reading of the symbol table.
inline constexpr size_t Listing_line_limit = 349;

// --- Text helpers ---

// The line with the letters a to z in capitals, except inside '...' and "..." literals before a
// comment (";" outside a literal): from a comment on, everything is in capitals.
std::string Upper_code_text(std::string_view line);
// 1-based position of the word in the line as a word of its own, separated by blanks only (a tab
// is part of a word), letters compared exactly; 0 when absent. The last character of the line
// never starts a word, and a "LIST" followed by two blanks and a "P" counts as absent.
size_t Find_word_in_line(std::string_view word, std::string_view line);
// The value of the hexadecimal digits at the start of the text (0 for none).
int64_t Hex_text_value(std::string_view text);
// The location counter of a listing line: its first token as hex when the line starts with "0"
// or "1", else -1.
int64_t Parse_listing_columns(std::string_view line);
// The source text of a listing line: from position 29 on, "" for a shorter line.
std::string Listing_source_text(std::string_view line);
// The same text as a view into the line.
std::string_view Listing_source_view(std::string_view line);
// The text without the bytes up to a blank at either end, as plat::Trim cuts it, as a view.
std::string_view Trimmed_text(std::string_view s);

// --- Scanning of the current line (`Listing_line`, `Listing_position`, `Listing_word`) ---

// Makes the text the current line, scan position at its start.
void Set_listing_line(std::string_view text);
// The next character that is not a blank or a tab (0 at the end); the position stays on it.
char Skip_line_blanks();
// Skips blanks and reads the word up to a blank or a comma (not included) as the current word;
// the position stays on the character that ended it.
const std::string& Read_line_word();
// Skips blanks and takes the rest of the line as the current word.
const std::string& Read_line_rest();

// --- Label table ---

void Clear_listing_labels();
// Adds "NAME,value" (the name trimmed).
void Add_label_entry(std::string_view name, int64_t value);
// The value of an entry "NAME,value" when its name equals the label, else -1.
int64_t Label_entry_value(std::string_view entry, std::string_view label);
// The value of the first entry named exactly so, or -1.
int64_t Find_label_address(std::string_view label);

// --- The listing (`Listing_path`) ---

// Fills the label table from the symbol table section. False when the file is missing or cannot
// be read, or has no line starting "SYMBOL" (the table then holds the empty entry 0 only).
bool Read_listing_symbol_table();
// Fills `Listing_lines` with the code lines, up to and including the line holding "QB#ASMEND".
// False when the file is missing or cannot be read, or a line is longer than the limit (a code
// line cut short would lose code in the rewrite).
bool Read_listing_code_lines();
// Makes line `Listing_line_index` of the line list the current line, trailing blanks removed,
// and sets `Listing_line_address`.
void Load_listing_line();
// `Load_listing_line`, then the current line becomes its source text.
void Load_listing_source();
// After the last assembly: rewrites the listing in capitals without the lines whose source text
// is exactly LIST or NOLIST. False when the file is missing or cannot be read or written.
bool Clean_listing_file();

}  // namespace b8
