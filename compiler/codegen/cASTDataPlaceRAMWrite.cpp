// The data declarations of the generated source and the RAM layout they carry. The preamble holds
// what does not move (C type definitions and system registers, the system variables of the allied
// 16-bit and 32-bit forms, the items at absolute addresses); the sections hold the class items, laid
// out one class after another above the user-RAM start: access frames, frames, working temporaries,
// module variables.
//
// Design choice: the layout is done while the lines are written, in one pass, because a working or
// module item that falls in a protected range moves its whole class; the base handed to the next
// class, the addresses written and the module variables' final addresses all come from that pass.
#include <algorithm>
#include <cstdio>
#include <string>

#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTBank.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/codegen/cDebug.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrNotWordAligned = 188;
constexpr int kErrNotLongAligned = 189;
constexpr char Q = '"';

// Upper-case hexadecimal with at least the given number of digits.
std::string Hex(int64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value & 0xFFFFFFFFLL));
  return text;
}

std::string Underscored(const std::string& key) {
  std::string n = key;
  std::replace(n.begin(), n.end(), '?', '_');
  return n;
}

// AlignSizeToCore for values that may be negative.
int32_t AlignSigned(int32_t bytes) {
  if (bytes <= 0) return bytes;
  return static_cast<int32_t>(AlignSizeToCore(static_cast<uint32_t>(bytes)));
}

// The register names that the allied 16-bit/32-bit and C back ends declare themselves.
bool IsOwnRegisterName(const std::string& key) {
  const std::string k = plat::LowerAscii(key);
  return k == "a0" || k == "a1" || k == "a2" || k == "sp" || k == "reg0" || k == "reg1";
}

void SortByAddress(TRamItems& items) {
  std::stable_sort(items.begin(), items.end(),
                   [](const std::unique_ptr<TASTRamItem>& a, const std::unique_ptr<TASTRamItem>& b) {
                     return a->Address < b->Address;
                   });
}

// The C back end's union types: the value, its signed view and the bits one by one.
void BitStructure(int bits, std::vector<std::string>& lines) {
  lines.push_back("   struct {");
  for (int i = 0; i < bits; ++i) lines.push_back("      unsigned char b" + std::to_string(i) + ":1;");
  lines.push_back("   };");
}

void CTypeDefinitions(std::vector<std::string>& lines) {
  const bool core2 = GetDodevurerCore() == 2;
  lines.insert(lines.end(), {"typedef struct {", "union {", "   unsigned char val;", "   signed char sval;"});
  BitStructure(8, lines);
  lines.insert(lines.end(), {"};", "}  BYTE;"});
  lines.insert(lines.end(), {"", "typedef struct {", "union {"});
  if (core2)
    lines.insert(lines.end(), {"   unsigned short val;", "   signed short sval;"});
  else
    lines.insert(lines.end(), {"   unsigned int val;", "   signed int sval;"});
  BitStructure(16, lines);
  lines.insert(lines.end(), {"};", "} WORD;"});
  lines.insert(lines.end(),
               {"", "typedef struct {", "union {", "   unsigned long val;", "   signed long sval;"});
  BitStructure(32, lines);
  lines.insert(lines.end(), {"};", "}  DWORD;"});
  lines.insert(lines.end(), {"", "typedef struct {", "union {", "   float val;"});
  BitStructure(32, lines);
  lines.insert(lines.end(), {"};", "} FLOAT;"});
  if (HasDoubleReals()) {
    lines.insert(lines.end(), {"", "typedef struct {", "union {", "   long double val;"});
    BitStructure(64, lines);
    lines.insert(lines.end(), {"};", "} DFLOAT;"});
  }
}

void CSystemRegisters(std::vector<std::string>& lines) {
  struct TRegister {
    const char* name;
    int offset;
    const char* type;
  };
  const bool core2 = GetDodevurerCore() == 2;
  const char* dwordPointer = core2 ? "unsigned int * volatile" : "unsigned long * volatile";
  const TRegister registers[] = {{"reg0", 0x0, "volatile unsigned int"},
                                 {"reg1", 0x4, "volatile unsigned int"},
                                 {"breg0", 0x0, "volatile unsigned char"},
                                 {"breg1", 0x4, "volatile unsigned char"},
                                 {"wreg0", 0x0, "volatile unsigned short"},
                                 {"wreg1", 0x4, "volatile unsigned short"},
                                 {"a0", 0x8, "volatile unsigned int"},
                                 {"a1", 0xC, "volatile unsigned int"},
                                 {"a2", 0x10, "volatile unsigned int"},
                                 {"a0bptr", 0x8, "unsigned char * volatile"},
                                 {"a1bptr", 0xC, "unsigned char * volatile"},
                                 {"a2bptr", 0x10, "unsigned char * volatile"},
                                 {"a0wptr", 0x8, "unsigned short * volatile"},
                                 {"a1wptr", 0xC, "unsigned short * volatile"},
                                 {"a2wptr", 0x10, "unsigned short * volatile"},
                                 {"a0dwptr", 0x8, dwordPointer},
                                 {"a1dwptr", 0xC, dwordPointer},
                                 {"a2dwptr", 0x10, dwordPointer}};
  for (const TRegister& r : registers) {
    const std::string name = r.name;
    const std::string offset = Hex(r.offset, 6);
    if (core2)
      lines.push_back(std::string("asm(") + Q + name + " = SYSTEM_RAM + 0x" + offset + ";" + Q +
                      "); extern " + r.type + " " + name + " __attribute__((section(" + Q + ".vram" + Q +
                      ")));");
    else
      lines.push_back(std::string("asm(") + Q + "_" + name + " = SYSTEM_RAM + 0x" + offset + ";" + Q +
                      "); extern " + r.type + " " + name + ";");
  }
}

void CNonVolatileRegisters(std::vector<std::string>& lines) {
  lines.insert(lines.end(),
               {"", "// non volatile system registers...", "unsigned char __nv__breg0;",
                "unsigned char __nv__breg1;", "unsigned short __nv__wreg0;", "unsigned short __nv__wreg1;",
                "unsigned long __nv__dwreg0;", "unsigned long __nv__dwreg1;"});
}

}  // namespace

// ---- type names and lines ---------------------------------------------------------------------

std::string TASTDataPlaceRAM::BaseTypeName(const TASTRamItem& item) const {
  const TDodevurerKind kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  const uint8_t fp = GetDodevurerFPMode();
  const int32_t bits = item.SizeBits;
  if (kind != dkPBP && bits == 1 && item.Symbol && item.Symbol->systemFlag) {
    if (core == 1) return "Word";
    if (core == 2) return "DWord";
  }
  if (bits == 1 || bits == 8) return "Byte";
  if (bits == 16) return "Word";
  if (bits == 32 && !item.IsReal) return kind == dkPBP ? "Long" : "DWord";
  if (item.IsReal && (fp == 0 || fp == 2)) {
    if (bits == 32) return "Float";
    if (bits == 64) return "DFloat";
  }
  if (item.IsReal) return kind == dkPBP ? "Long" : "DWord";
  return "Byte";
}

std::string TASTDataPlaceRAM::ItemTypeName(const TASTRamItem& item) const {
  const std::string name = BaseTypeName(item);
  switch (GetDodevurerKind()) {
    case dkGCC:
      return plat::UpperAscii(name);
    case dkAllied16:
      return name == "DFloat" ? "Double" : name;
    default:
      return name;
  }
}

std::string TASTDataPlaceRAM::FarAttribute(int32_t offset) const {
  if (GetDodevurerCore() == 1 && offset + RAMStart() >= 6144) return " __attribute__((far))";
  return "";
}

std::string TASTDataPlaceRAM::DeclarationLine(const TASTRamItem& item, int32_t base) const {
  const std::string n = Underscored(item.Key);
  const std::string t = ItemTypeName(item);
  const int32_t o = base + item.Address;
  const std::string os = std::to_string(o);
  switch (GetDodevurerKind()) {
    case dkNative:
    case dkQuorvel:
      return "   " + n + "," + os + "," + t;
    case dkPBP:
      return n + " VAR " + t + " ext: @" + n + " = _USER_RAM + " + os;
    case dkAllied8:
    case dkPellion:
      return "dim " + n + " as " + t + " at USER_RAM + " + os;
    case dkAllied16:
      return "dim " + n + " as " + t + " at USER_RAM_" + os;
    default:
      break;
  }
  // The C back end: a working temporary or local ("W", "L") is not volatile. The blank of
  // "extern " and the one V begins with are both written.
  const bool plain = !item.Key.empty() && (item.Key[0] == 'W' || item.Key[0] == 'L');
  const std::string v = plain ? " " : " volatile ";
  // A string is the C array of its characters and the terminating zero, as large as its item;
  // a byte's type would give the C object one byte of the string's room.
  std::string object = n;
  std::string type = t;
  const TSym* s = item.Symbol;
  if (s && !item.IsReal && t == "BYTE" && item.SizeBits > 8 && item.SizeBits % 8 == 0 &&
      (s->Holds(kind::kString) || s->Holds(kind::kStringArray) || s->baseType == basetype::kString)) {
    type = "unsigned char";
    object = n + "[" + std::to_string(item.SizeBits / 8) + "]";
  }
  if (GetDodevurerCore() == 1)
    return std::string("asm(") + Q + "_" + n + " = USER_RAM + 0x" + Hex(o, 6) + ";" + Q + "); extern " + v +
           type + " " + object + FarAttribute(o) + ";";
  return std::string("asm(") + Q + n + " = USER_RAM + 0x" + Hex(o, 6) + ";" + Q + "); extern " + v + type +
         " " + object + " __attribute__((section(" + Q + ".vram" + Q + ")));";
}

// ---- preamble -----------------------------------------------------------------------------------

void TASTDataPlaceRAM::WritePreamble(std::vector<std::string>& lines) {
  const TDodevurerKind kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  const bool hasAbsolute = !absoluteItems_.empty();
  switch (kind) {
    case dkNative:
    case dkQuorvel:
      if (!hasAbsolute) return;
      lines.insert(lines.end(), {"", "' alias with absolute MCU address...", "ADF"});
      for (const auto& item : absoluteItems_) {
        lines.push_back("   " + item->Key + "," + std::to_string(item->Address) + "," + ItemTypeName(*item));
        item->MarkDeclared();
      }
      lines.push_back("EADF");
      return;
    case dkPBP:
      if (!hasAbsolute) return;
      lines.insert(lines.end(), {"", "' alias with absolute MCU address..."});
      for (const auto& item : absoluteItems_) {
        const std::string n = Underscored(item->Key);
        lines.push_back(n + " VAR " + ItemTypeName(*item) + " ext: @" + n + " = " +
                        std::to_string(item->Address));
        item->MarkDeclared();
      }
      return;
    case dkAllied8:
    case dkAllied16:
    case dkPellion:
      if (core != 0)
        lines.insert(lines.end(),
                     {"", "' system variables...", "dim reg0 as WREG10", "dim reg1 as WREG11",
                      "dim a0 as WREG12", "dim a1 as WREG13", "dim a2 as WREG14", "dim sp as WREG15"});
      if (!hasAbsolute) return;
      lines.insert(lines.end(), {"", "' alias with absolute MCU address..."});
      for (const auto& item : absoluteItems_) {
        if (core != 0 && IsOwnRegisterName(item->Key)) continue;
        lines.push_back("dim " + Underscored(item->Key) + " as " + ItemTypeName(*item) + " at " +
                        std::to_string(item->Address));
        item->MarkDeclared();
      }
      return;
    default:
      break;
  }
  // The C back end.
  CTypeDefinitions(lines);
  lines.insert(lines.end(), {"", "// system registers..."});
  lines.push_back(std::string("asm(") + Q + "SYSTEM_RAM   = 0x" + Hex(RAMStart(), 4) + ";" + Q + ");");
  CSystemRegisters(lines);
  if (!hasAbsolute) return;
  lines.insert(lines.end(), {"", "// alias with absolute MCU address..."});
  for (const auto& item : absoluteItems_) {
    if (IsOwnRegisterName(item->Key)) continue;
    const std::string n = Underscored(item->Key);
    const std::string t = ItemTypeName(*item);
    const std::string a = Hex(item->Address, 6);
    if (core == 1)
      lines.push_back(std::string("asm(") + Q + "_" + n + " = 0x" + a + ";" + Q + "); extern volatile " + t +
                      " " + item->Key + FarAttribute(item->Address) + ";");
    else
      lines.push_back(std::string("asm(") + Q + n + " = 0x" + a + ";" + Q + "); extern volatile " + t + " " +
                      item->Key + " __attribute__((section(" + Q + ".vram" + Q + ")));");
    item->MarkDeclared();
  }
}

// ---- sections and layout ----------------------------------------------------------------------

void TASTDataPlaceRAM::CheckAlignment(const TASTRamItem& item, int32_t finalAddress) const {
  const uint8_t core = GetDodevurerCore();
  int number = 0;
  if (core == 1 && finalAddress % 2 != 0) number = kErrNotWordAligned;
  if (core == 2 && finalAddress % 4 != 0) number = kErrNotLongAligned;
  // An item of an array, a string or a structure that is not the whole variable lies where the
  // variable's layout puts it. A word element or member is not widened, and the 32-bit core
  // reads it at any even address; an item wider than its variable is the view whose address the
  // code takes (the array's start in a pointer), never read as a whole.
  const TSym* s = item.Symbol;
  const bool part =
      s && item.SizeBits != s->SizeInBits() && !s->IsByReference() &&
      (s->Holds(kind::kArray) || s->Holds(kind::kString) || s->baseType == basetype::kStructure);
  if (core == 2 && part && item.SizeBits == 16 && finalAddress % 2 == 0) number = 0;
  if (part && item.SizeBits > s->SizeInBits()) number = 0;
  // So is a view of an array wider than one element: the array of bytes whose start a pointer
  // takes at 32 bits lies at any byte address.
  if (part && s->Holds(kind::kArray) &&
      item.SizeBits > int64_t{s->elementSize} * std::max<int64_t>(1, int64_t{s->length}))
    number = 0;
  if (number == 0) return;
  const std::string type = plat::UpperAscii(BaseTypeName(item));
  if (type != "WORD" && type != "DWORD" && type != "LONG" && type != "FLOAT" && type != "DFLOAT") return;
  if (!item.Symbol) {
    ASTError().SystemError(number, item.Key);
    return;
  }
  const std::string what = item.Symbol->name + "(" + item.Key + ")";
  if (!item.Symbol->accessFile.empty())
    ASTError().AddError(SystemErrorText(number, what), item.Symbol->accessFile,
                        TPosition{item.Symbol->accessLine, item.Symbol->accessColumn});
  else
    ASTError().SystemError(number, what);
}

// The base of a frame class moved up until none of its items, arrays, strings and structures with
// their whole size, has a byte in a guarded range. Frame placement steps each frame over the
// ranges already, but counts from the start of user RAM, while the ordinary frames follow the
// interrupt handlers' class: moving the whole class keeps the items' places relative to each
// other, so frames that share bytes still share them.
static int32_t ClearOfGuarded(const TRamItems& items, int32_t base, const TASTBank& bank) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& item : items) {
      int32_t offset = item->Address;
      int32_t bits = item->SizeBits;
      const TSym* s = item->Symbol;
      if (s && !s->IsByReference() && s->address >= 0 && s->address <= item->Address &&
          (s->Holds(kind::kArray) || s->Holds(kind::kString) || s->baseType == basetype::kStructure)) {
        offset = s->address;
        bits = std::max(bits, s->SizeInBits());
      }
      int32_t at = base + offset;
      if (bank.SkipRange(at, bits)) {
        base = AlignSigned(at - offset);
        moved = true;
      }
    }
  }
  return base;
}

int32_t TASTDataPlaceRAM::WriteClass(TRamItems& items, int32_t base, const TASTBank* bank, bool useSymbolSize,
                                     bool fixAddresses, std::vector<std::string>& lines) {
  SortByAddress(items);
  for (const auto& item : items) {
    if (bank) {
      // An element of an array, string or structure is tested as the whole variable from its
      // first byte, so the variable moves as one; a variable already placed keeps its place.
      int32_t offset = item->Address;
      int32_t bits = item->SizeBits;
      const TSym* s = item->Symbol;
      if (useSymbolSize && s && !s->HasFinalAddress()) {
        bits = s->SizeInBits();
        if (s->address >= 0 && s->address <= item->Address) offset = s->address;
      }
      int32_t at = base + offset;
      if (bank->SkipRange(at, bits)) base = at - offset;
    }
    lines.push_back(DeclarationLine(*item, base));
    CheckAlignment(*item, base + item->Address);
    if (fixAddresses) item->FixSymbolAddress(base);
  }
  return base;
}

void TASTDataPlaceRAM::WriteSections(const TASTBank* bank, std::vector<std::string>& lines) {
  const TDodevurerKind kind = GetDodevurerKind();
  const uint8_t core = GetDodevurerCore();
  if (!HasItems()) return;

  // Header.
  const std::string start = std::to_string(RAMStart());
  switch (kind) {
    case dkPBP:
      lines.insert(lines.end(),
                   {"", "' system variables...", "DB0 VAR byte ext: @DB0 = 0", "DB1 VAR byte ext: @DB1 = 1",
                    "DW0 VAR word ext: @DW0 = 0", "DL0 VAR long ext: @DL0 = 0", "DL1 VAR long ext: @DL1 = 4",
                    "", "' relocatable data...", "USER_RAM CON " + start});
      break;
    case dkAllied8:
    case dkAllied16:
    case dkPellion:
      if (core == 0)
        lines.insert(lines.end(),
                     {"", "' system variables...", "dim DB0 as byte at 0", "dim DB1 as byte at 1",
                      "dim DW0 as word at 0", "dim DL0 as dword at 0", "dim DL1 as dword at 4"});
      lines.insert(lines.end(), {"", "' relocatable data..."});
      if (kind == dkAllied8) lines.push_back("symbol USER_RAM = " + start);
      break;
    case dkGCC:
      lines.insert(lines.end(), {"", "// relocatable data..."});
      lines.push_back(std::string("asm(") + Q + "USER_RAM   = 0x" + Hex(RAMExtra() + RAMStart(), 4) + ";" +
                      Q + ");");
      break;
    default:  // 0, 4
      lines.insert(lines.end(), {"", "' relocatable data...", "DF"});
      break;
  }

  // The relocatable items step over the protected ranges and over every variable the program
  // placed at a fixed address, whole arrays and strings with their full size.
  TASTBank guarded;
  if (bank)
    for (const TBankItem& range : bank->Items())
      guarded.AddRange(range.StartBit / 8, (range.EndBit - range.StartBit) / 8 + 1);
  for (const auto& item : absoluteItems_) {
    const TSym* s = item->Symbol;
    if (s && s->absolute && s->address >= 0) guarded.AddRange(s->address, std::max(1, s->SizeInBits() / 8));
  }
  bank = &guarded;

  // The classes, one after another; each base goes to the debug builder as soon as it is known.
  TDebug& debug = Debug();
  int32_t base = ClearOfGuarded(accessFrameItems_, 0, *bank);
  debug.accessFrameBase = base;
  WriteClass(accessFrameItems_, base, nullptr, false, false, lines);
  base = ClearOfGuarded(frameItems_, AlignSigned(base + ClassSizeFAccess), *bank);
  debug.frameBase = base;
  WriteClass(frameItems_, base, nullptr, false, false, lines);
  base = AlignSigned(base + ClassSizeF);
  debug.workingBase = base;
  base = WriteClass(workingItems_, base, bank, false, false, lines);
  base = AlignSigned(base + ClassSizeW);
  debug.moduleBase = base;
  base = WriteClass(moduleItems_, base, bank, true, true, lines);
  RAMUsedBytes = base + ClassSizeM;
  debug.ramEnd = RAMUsedBytes;

  // Trailer.
  const int32_t u = RAMUsedBytes;
  const int32_t e = RAMExtra() + u;
  const std::string us = std::to_string(u);
  const std::string es = std::to_string(e);
  switch (kind) {
    case dkNative:
    case dkQuorvel:
      lines.insert(lines.end(), {"EDF", "' ALLOC = " + us});
      return;
    case dkPBP:
      lines.push_back("' ALLOC = " + us);
      return;
    case dkAllied8:
    case dkPellion:
      lines.push_back("' declare __ALLOC__ = " + us);
      return;
    case dkAllied16: {
      lines.push_back("dim USER_RAM[" + us + "] as byte");
      int32_t stack = 200;
      const int32_t h = AlignSigned(RAMStart() + u);
      // Half the bytes left above the data, in words; none when the data already fills the RAM
      // (the RAM check reports that).
      if (h + 400 >= RamMax()) stack = std::max(0, AlignSigned(RamMax() - h) / 2);
      lines.push_back("Declare Stack_Size = " + std::to_string(stack) + "' in words");
      return;
    }
    default:
      break;
  }
  lines.push_back(std::string("asm(") + Q + "USER_RAM_END   = 0x" + Hex(RAMStart() + e, 4) + ";" + Q + ");");
  if (core == 1) {
    const std::string g = std::string("__eds__ volatile unsigned char __attribute__((section(") + Q + "eds" +
                          Q + "),space(eds),address(0x";
    if (!Options().edsRam && RamMax() <= 16384) {
      if (RAMStart() + u <= 6144)
        lines.push_back("volatile unsigned char map[" + es + "];");
      else
        lines.push_back("volatile unsigned char __attribute__((far)) map[" + es + "];");
    } else if (u < 32768) {
      lines.push_back(g + Hex(RAMStart(), 4) + "))) edsmap[" + es + "];");
    } else {
      int32_t e2 = e - 32767;
      if (e2 % 2 != 0) ++e2;
      lines.push_back(g + Hex(RAMStart(), 4) + "))) eds1map[0x8000 - 1];");
      lines.push_back(g + Hex(RAMStart(), 4) + " + 0x8000))) eds2map[" + std::to_string(e2) + "];");
    }
  } else {
    lines.push_back("volatile unsigned char map[" + es + "] __attribute__ ((section (" + Q + ".vram" + Q +
                    ")));");
  }
  lines.push_back("// ALLOC = " + us);
  CNonVolatileRegisters(lines);
}

}  // namespace cv
