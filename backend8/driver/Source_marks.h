#pragma once
// Source-position marks on their way through the assembler. The translator writes every mark as a
// line "?I<number>_<file, line, procedure> ; L#MK <statement>", and the compiler's debug step reads
// each mark's address back from the listing beside the program, in the form the assembler lists a
// label line: the address in the first columns, the mark's text from the source column on.
//
// A mark handed to the assembler as a label costs it a symbol, and a program has one per
// statement: the assembler's time then grows faster than the program (its symbol table). So the
// working source holds every mark as a comment (";" in front of the line: the user's .asm keeps
// them readable) and the assembler never sees them as symbols. After the last assembly the listing
// gets each mark line back as a label line would have stood there: its address is the location
// counter at that point of the listing, counted from the lines before it (an ORG sets it, every
// byte of object code moves it on, a configuration directive leaves it), the ";" goes again, and a
// line wider than the listing is wrapped anew as the assembler wraps it. Nothing else of the
// listing changes, so its code part reads as it did with label marks; only the symbol table no
// longer names the marks.
//
// The old way stays selectable through the environment variable CORVANE08_MARK_LABELS=1: marks
// as labels and the two assembler runs without prediction (Marker_prediction.h), so that the
// two ways can be compared on real programs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace b8 {

// True when CORVANE08_MARK_LABELS is set to "1": marks go to the assembler as labels.
bool Mark_labels_wanted();

// True for a mark line of the translated program: it starts with "?" and holds "L#MK".
bool Is_source_mark_line(std::string_view line);

// The working-source form of every mark line in the list: ";" in front (none with label marks).
void Hide_source_marks(std::vector<std::string>& lines);

// The listing with every hidden mark line restored as the label line it stands for. Lines of
// the symbol table and after it are kept as they are.
std::vector<std::string> Restore_listing_marks(const std::vector<std::string>& listing);

// --- Listing columns, also read by the marker prediction ---

// The location counter of a listing line (six hex digits and a blank at its start), or -1.
int64_t Listing_line_address(std::string_view line);
// The bytes of object code a listing line shows: four hex digits are a word, two a byte.
int64_t Listing_object_bytes(std::string_view line);
// A line of object code only: blank address column, no line number, nothing in the source column.
bool Is_object_continuation(std::string_view line);
// The first and second word of a source text in capitals (a comment ends the words).
void Source_words(std::string_view source, std::string& first, std::string& second);
// ORG sets the location counter; the configuration directives leave it.
bool Is_org(const std::string& word);
bool Leaves_counter(const std::string& word);

}  // namespace b8
