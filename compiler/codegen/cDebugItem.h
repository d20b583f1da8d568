#pragma once
// The records of the debug information file: what the readers take from the toolsuite's
// listing, map and HEX image (listing entries, procedure ranges, HEX records), and the module
// records with their symbol lines (imports, constants, variables, procedures, structures).
//
// Design choice: the symbol records carry plain field values. The debug walk works out sizes,
// type letters and procedure ranges from the symbols when it adds a record; the line texts are
// made here alone, so the exact form of every ".idf" line lives in one place. Two values are
// taken only when the lines are written: a variable's address from its storage symbol (a
// variable declared over another one then shows the other's final address, whichever the walk
// reached first) and a constant's address from its table label.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cv {

class TSym;

// ---- what the readers collect ----

// Section kinds of listing words.
enum : uint8_t {
  kSectionCode = 0,
  kSectionInit = 1,       // data-initialisation table (.dinit)
  kSectionConfig = 2,     // configuration words
  kSectionConstData = 3,  // constant tables (DB lines)
  kSectionText = 5,       // start-up text
  kSectionProg = 6,       // program constants (.prog)
  kSectionReset = 7,      // reset vector
  kSectionIvt = 8,        // interrupt vector table
  kSectionAivt = 9,       // alternate interrupt vector table
};

// One listing line's word group.
struct TInstruction {
  int32_t moduleIndex = 0;  // file number of the last source-line marker (-1 before the first)
  uint32_t words[3] = {0, 0, 0};
  int32_t count = 0;  // words read
  uint8_t section = kSectionCode;
  std::string label;  // constant-table label, on the first word of a table only
};

// Entry kinds of the listing entries.
enum : uint8_t { kEntryWord = 0, kEntryMarker = 1, kEntryEnd = 2 };

// A parsed source-line marker (kind 1) or end-of-program marker (kind 2).
struct TMarker {
  uint8_t kind = 0;  // 0: not a marker
  int32_t file = 0;
  int32_t line = 0;
  int32_t proc = -1;
  char letter = 0;  // 'M' or 'P'
};

// One listing entry: one program-memory word, or a marker at an address.
struct TListItem {
  int32_t address = -1;
  uint8_t kind = kEntryWord;
  int32_t file = 0;
  int32_t line = 0;
  int32_t proc = -1;
  char letter = 0;
  TInstruction instruction;  // exactly one word
};

// A procedure's range of addresses and source lines.
struct TProcItem {
  int32_t proc = -1;
  int32_t start = 0;
  int32_t end = 0;
  int32_t firstLine = 0;
  int32_t lastLine = 0;
};

// One data record of the HEX image (24-bit address).
struct THexItem {
  int32_t address = 0;
  std::vector<uint8_t> bytes;
};

// ---- the module records ----

enum class TIdfKind : uint8_t {
  Import,     // ".import"
  Constant,   // ".con"
  Variable,   // ".var" with access, address and bit
  Member,     // ".var" with the bit offset inside a structure
  Result,     // ".ret PRI"
  Procedure,  // ".proc" / ".func" / ".event" / ".isr" ... ".end"
  Structure,  // ".structure" ... ".eos"
  Failed,     // "*** EXCEPTION ***": the symbol data was incomplete
};

struct TIdfRecord {
  TIdfKind kind = TIdfKind::Variable;
  std::string name;              // as declared; cut before its first "?" on variable and result lines
  const TSym* symbol = nullptr;  // the symbol the walk added the record for (none when built by hand)

  // Import: the imported module's file number.
  int32_t fileNumber = 0;

  // Constant, variable, member and result lines.
  std::string access = "PRI";  // "VAL", "REF", "CEF", "PUB" or "PRI"
  int32_t address = 0;         // data RAM byte address, or a constant's program-memory address
  int32_t bit = 0;             // bit number inside the addressed byte
  int32_t offset = 0;          // member: bit offset inside the structure
  // Variables and results added by the walk: the address is addressBase + storage->address,
  // moved on by bitOffset div 8 when bitOffset is above 7, taken when the line is written.
  const TSym* storage = nullptr;
  int32_t addressBase = 0;
  int32_t bitOffset = 0;
  int32_t count = 0;
  int32_t length = 0;
  char typeLetter = 'U';      // 'F', 'S' or 'U'
  int32_t size = 0;           // bits of one element
  int32_t structNumber = -1;  // of the variable's structure type; -1: no structure type
  // Constant: the table label whose program-memory address the constant takes when the file is
  // written (from the ".rom.con" blocks), plus constOffset bytes; empty: "address" as it stands.
  std::string constLabel;
  int32_t constOffset = 0;

  // Procedure and structure lines.
  std::string procKind = ".proc";  // ".proc", ".func", ".event" or ".isr"
  std::string scope = "PRI";       // "PUB" or "PRI"
  int32_t procNumber = 0;
  int32_t start = 0;
  int32_t span = 2;  // LEN: last word - first word + 2
  int32_t frame = 0;
  int32_t frameSize = 0;
  int32_t firstLine = 0;
  int32_t lastLine = 0;
  int32_t bytes = 0;                 // structure size in bytes
  std::vector<TIdfRecord> children;  // parameters and locals, or structure members
  std::vector<TIdfRecord> result;    // a function's result line (none or one)
};

// One module record with the lines the debug walk added to it.
struct TIdfModule {
  int32_t fileNumber = 0;
  std::string name;  // empty: the main program without a module name
  std::string path;
  std::vector<TIdfRecord> records;
  const TSym* symbol = nullptr;
  // The open procedure and structure scopes: positions in records (scopes are opened among the
  // module's own records only, never inside another scope).
  std::vector<size_t> scopes;
  // Adds to the innermost open scope, else to the module itself.
  void Add(TIdfRecord record);
};

// ---- helpers for whoever fills the records ----

// ACC of a variable or constant: passing mode 1 "VAL", 2 "REF", 3 "CEF"; else "PUB" for a public
// module-level symbol, "PRI" otherwise.
std::string IdfAccess(int passingMode, bool isPublic);
// T: "F" for reals (type code 4), "S" signed, "U" unsigned.
char IdfTypeLetter(int typeCode, bool isSigned);
// A bit offset above 7 moves the address on by offset div 8 and leaves offset mod 8 as the bit.
void IdfBitAddress(int32_t address, int32_t bitOffset, int32_t& byteAddress, int32_t& bit);

// ---- number notations of the file ----

// x in upper-case hex with at least n digits; a negative value as its 32-bit two's complement.
std::string IdfHex(int64_t x, int n);
// The same digits appended to text.
void AppendIdfHex(std::string& text, int64_t x, int n);
// x in decimal with at least n digits; a negative value's "-" in front of the padded digits.
std::string IdfDec(int64_t x, int n);

// The line(s) of one record, each indented by three blanks, appended to lines.
// Constant lines take their address from constAddresses (table label -> address) when they name
// a label; a label that is absent there gives address -1.
void IdfRecordLines(const TIdfRecord& record, const std::map<std::string, int32_t>& constAddresses,
                    std::vector<std::string>& lines);

}  // namespace cv
