// Constant data placement: the store and the four writers of the EEPROM image, the string
// constants and the constant arrays.
//
// The native, assembler-block and code-table writers open the EEPROM image with one line that
// holds a line break and the comment, and close the EEPROM section with one line that holds only
// a line break: the "\r\n" stays inside those lines, as the generated file has always had them. The C writer
// escapes every character of a string constant that C would otherwise read as part of an escape: a backslash
// is doubled, and a hexadecimal escape that a hexadecimal digit follows closes the literal and opens a new
// one.
#include "compiler/ast/cASTConstPlace.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "compiler/ast/cASTUnique.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/DelphiText.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

namespace cv {

namespace {

std::string Hex2(uint8_t b) {
  return plat::IntToHex(b, 2);
}

bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::string t(suffix);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool IsLabelLine(const std::string& line) {
  return line.find(':') != std::string::npos;
}
bool IsCDataLine(const std::string& line) {
  return StartsWith(line, "CDATA");
}

// True when the label line names an element of the table ("<table><separator><byte offset>").
bool IsElementLabel(const std::string& line, const std::string& table) {
  const std::string name = plat::Trim(line.substr(0, line.find(':')));
  if (table.empty() || name.size() < table.size() + 2 || name.compare(0, table.size(), table) != 0)
    return false;
  if (name[table.size()] != NameSeparatorChar()) return false;
  return name.find_first_not_of("0123456789", table.size() + 1) == std::string::npos;
}

// The label without its final ":".
std::string WithoutColon(std::string label) {
  label = plat::Trim(label);
  if (!label.empty() && label.back() == ':') label.pop_back();
  return plat::Trim(label);
}

// The string's bytes and its terminator, as "0x" items grouped four to a line.
std::vector<std::vector<std::string>> StringItems(const std::string& text) {
  std::vector<std::string> items;
  for (unsigned char c : text) items.push_back("0x" + Hex2(c));
  items.push_back("0x00");
  std::vector<std::vector<std::string>> lines;
  for (size_t i = 0; i < items.size(); i += 4)
    lines.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                       items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + 4)));
  return lines;
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += separator;
    s += items[i];
  }
  return s;
}

// A string constant as the body of a C literal.
std::string CLiteralText(const std::string& text) {
  std::string out;
  bool afterHexEscape = false;
  for (unsigned char c : text) {
    if (afterHexEscape && IsHexDigit(c)) out += "\" \"";
    afterHexEscape = false;
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c >= 32) {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + Hex2(c);
      afterHexEscape = true;
    }
  }
  return out;
}

}  // namespace

TASTConstPlace& ConstPlace() {
  static TASTConstPlace place;
  return place;
}

TASTConstPlace::TASTConstPlace() {
  stringPool_.caseSensitive = true;
}

void TASTConstPlace::Reset() {
  stringPool_.Clear();
  constAddresses_.Clear();
  strings_.clear();
  arrayLines_.clear();
  usedElements_.clear();
  eeprom_.clear();
  eepromWritten_.clear();
  eepromHighMark_ = -1;
  RomSize = 0;
  NextEepromAddress = 0;
  pendingAddress_ = -1;
}

std::string TASTConstPlace::LabelText(int32_t index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%2.2d", static_cast<int>(index));
  return std::string("_DB_StrConst_") + digits;
}

std::string TASTConstPlace::StringConstLabel(const std::string& text) {
  if (TSymData* entry = stringPool_.Find(text)) return LabelText(entry->value);
  TSymData* entry = stringPool_.Add(text);
  entry->value = static_cast<int32_t>(strings_.size());
  strings_.push_back(text);
  return LabelText(entry->value);
}

std::string TASTConstPlace::FindStringConstLabel(const std::string& text) const {
  const TSymData* entry = stringPool_.Find(text);
  return entry ? LabelText(entry->value) : std::string();
}

void TASTConstPlace::MarkElementUsed(const std::string& arrayName, int32_t index) {
  usedElements_.insert(plat::LowerAscii(arrayName + NameSeparatorChar() + std::to_string(index)));
}

bool TASTConstPlace::IsElementUsed(const std::string& arrayName, int32_t index) const {
  return usedElements_.count(plat::LowerAscii(arrayName + NameSeparatorChar() + std::to_string(index))) != 0;
}

void TASTConstPlace::AddArrayLine(const std::string& text) {
  arrayLines_.push_back(text);
}

void TASTConstPlace::SetEepromSize(int32_t length) {
  if (length < 0 || static_cast<size_t>(length) <= eeprom_.size()) return;
  eeprom_.assign(static_cast<size_t>(length), 0);
  eepromWritten_.assign(static_cast<size_t>(length), 0);
}

bool TASTConstPlace::SetEepromByte(int32_t address, uint8_t value) {
  if (address < 0 || static_cast<size_t>(address) >= eeprom_.size()) return false;
  if (eepromWritten_[static_cast<size_t>(address)]) return false;
  eeprom_[static_cast<size_t>(address)] = value;
  eepromWritten_[static_cast<size_t>(address)] = 1;
  // The highest address written so far: blocks may be written in any order.
  eepromHighMark_ = std::max(eepromHighMark_, address);
  return true;
}

void TASTConstPlace::SetConstAddress(const std::string& name, int32_t address) {
  if (constAddresses_.Find(name)) return;
  constAddresses_.Add(name)->value = address;
}

int32_t TASTConstPlace::ConstAddress(const std::string& name) const {
  const TSymData* entry = constAddresses_.Find(name);
  return entry ? entry->value : -1;
}

void TASTConstPlace::TakeAddressSuffix(std::string& label) {
  pendingAddress_ = -1;
  const size_t at = label.find('@');
  if (at == std::string::npos) return;
  if (std::optional<int64_t> address = plat::ParseDelphiInt(plat::Trim(label.substr(at + 1))))
    pendingAddress_ = static_cast<int32_t>(*address);
  label = plat::Trim(label.substr(0, at));
}

void TASTConstPlace::WriteDataLines(const std::string& text, std::vector<std::string>& lines) {
  std::vector<std::string> items;
  for (const std::string& item : plat::Split(plat::Trim(text), ',')) {
    std::string t = plat::Trim(item);
    if (!t.empty()) items.push_back(t);
  }
  for (size_t i = 0; i < items.size(); i += 4) {
    std::vector<std::string> part(items.begin() + static_cast<std::ptrdiff_t>(i),
                                  items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + 4)));
    lines.push_back("   DB " + Joined(part, ", "));
  }
}

// ---- writer choice -------------------------------------------------------------------------

TASTConstPlace::TWriter TASTConstPlace::ChooseWriter() const {
  const TDodevurer* row = SelectedDodevurer();
  if (!row) return TWriter::None;
  switch (GetDodevurerKind()) {
    case dkNative:
    case dkQuorvel:
      return TWriter::Native;
    case dkPBP:
      return TWriter::Asm;
    case dkAllied8:
    case dkAllied16:
      return row->Const == 0 ? TWriter::Code : row->Const == 1 ? TWriter::Asm : TWriter::None;
    case dkPellion:
      return TWriter::Code;
    case dkGCC:
      return TWriter::C;
    default:
      return TWriter::None;
  }
}

void TASTConstPlace::WriteConstData(std::vector<std::string>& lines) {
  const TWriter writer = ChooseWriter();
  if (writer == TWriter::None) return;
  WriteEeprom(writer, lines);
  if (writer != TWriter::C) lines.push_back("\r\n");
  WriteStrings(writer, lines);
  if (!arrayLines_.empty()) {
    lines.emplace_back();
    lines.push_back(writer == TWriter::C ? "// Array constants..." : "' Array constants...");
    switch (writer) {
      case TWriter::Native:
        WriteArraysNative(lines);
        break;
      case TWriter::Asm:
        WriteArraysAsm(lines);
        break;
      case TWriter::Code:
        WriteArraysCode(lines);
        break;
      case TWriter::C:
        WriteArraysC(lines);
        break;
      case TWriter::None:
        break;
    }
  }
  if (writer == TWriter::Native && (!strings_.empty() || !arrayLines_.empty())) lines.push_back("ENDCONST");
}

// ---- EEPROM ----------------------------------------------------------------------------------

void TASTConstPlace::WriteEeprom(TWriter writer, std::vector<std::string>& lines) const {
  if (eeprom_.empty() || eepromHighMark_ < 0) return;
  const size_t count = static_cast<size_t>(eepromHighMark_) + 1;
  if (writer == TWriter::C) {
    lines.push_back("\r\n// EEPROM data...");
    lines.push_back("char __attribute__((space(eedata), aligned(2))) cveeprom[] = {");
    for (size_t i = 0; i < count; i += 4) {
      std::string line = "   ";
      for (size_t j = i; j < std::min(count, i + 4); ++j)
        line += "0x" + Hex2(eeprom_[j]) + (j + 1 == count ? "};" : ", ");
      lines.push_back(line);
    }
    return;
  }
  const char* first = writer == TWriter::Native ? "EDATA " : writer == TWriter::Asm ? "DATA " : "edata ";
  const char* next = writer == TWriter::Native ? "      " : writer == TWriter::Asm ? "     " : "";
  const char* hexPrefix = writer == TWriter::Code ? "0x" : "$";
  lines.push_back("\r\n' EEPROM data...");
  for (size_t i = 0; i < count; i += 4) {
    std::vector<std::string> items;
    for (size_t j = i; j < std::min(count, i + 4); ++j) items.push_back(hexPrefix + Hex2(eeprom_[j]));
    std::string line = (i == 0 ? first : next) + Joined(items, ", ");
    if (i + 4 < count) line += ",_";
    lines.push_back(line);
  }
}

// ---- string constants ------------------------------------------------------------------------

void TASTConstPlace::WriteStrings(TWriter writer, std::vector<std::string>& lines) const {
  if (writer == TWriter::Native && (!strings_.empty() || !arrayLines_.empty())) lines.push_back("CONST");
  if (strings_.empty()) return;
  if (writer == TWriter::C) {
    lines.emplace_back();
    lines.push_back("// String constants...");
    const bool core1 = GetDodevurerCore() == 1;
    for (size_t i = 0; i < strings_.size(); ++i) {
      const std::string label = LabelText(static_cast<int32_t>(i));
      std::string head = core1 ? "__prog__ const char " + label + "[] __attribute__((space(prog))) = \""
                               : "const char " + label + "[] = \"";
      lines.push_back(head + CLiteralText(strings_[i]) + "\";");
    }
    return;
  }
  lines.push_back("' String constants...");
  for (size_t i = 0; i < strings_.size(); ++i) {
    const std::string label = LabelText(static_cast<int32_t>(i));
    const auto groups = StringItems(strings_[i]);
    if (writer == TWriter::Code) {
      std::string line = "dim " + label + " as code = ";
      for (size_t g = 0; g < groups.size(); ++g) {
        line += Joined(groups[g], ", ");
        if (g + 1 < groups.size()) {
          lines.push_back(line + ",_");
          line.clear();
        }
      }
      lines.push_back(line);
      continue;
    }
    if (writer == TWriter::Native) {
      lines.push_back(label + ":");
      lines.push_back("   asm");
    } else {
      lines.push_back("   asm");
      lines.push_back(label + ":");
    }
    for (const auto& g : groups) lines.push_back("   DB " + Joined(g, ", "));
    lines.push_back("   endasm");
  }
}

// ---- constant arrays -------------------------------------------------------------------------

// An array placed with Absolute goes to its address through an ORG statement, and the code goes on
// where it was: a label marks that place before the ORG and an assembler line returns to it after
// the table (the assembler reports code that would run into the table). The array's label goes
// without the address, which the back end would read as a line of assembler text; the labels of
// its elements carry the same address and are written without it.
void TASTConstPlace::WriteArraysNative(std::vector<std::string>& lines) {
  bool open = false;
  std::string table;  // the label of the table being written
  std::string back;   // the label to return to after a table at a fixed address
  auto close = [&] {
    if (open) lines.push_back("   endasm");
    open = false;
    if (!back.empty()) lines.push_back("@    Org " + back);
    back.clear();
  };
  for (const std::string& raw : arrayLines_) {
    if (IsCDataLine(raw)) {
      if (!open) lines.push_back("   asm");
      open = true;
      WriteDataLines(ReplaceAll("     " + raw.substr(5), "$", "0x"), lines);
    } else if (IsLabelLine(raw) && IsElementLabel(raw, table)) {
      // An element's label stays inside its table's block: a block's end restores the bank with
      // an instruction, which would lie between the elements and move the later ones.
      lines.push_back(plat::Trim(raw.substr(0, raw.find(':') + 1)));
    } else if (IsLabelLine(raw)) {
      close();
      std::string label = raw;
      TakeAddressSuffix(label);
      table = WithoutColon(label);
      if (pendingAddress_ >= 0) {
        back = table + "_BACK";  // in capitals, as the back end writes its labels
        for (char& c : back) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        lines.push_back(back + ":");
        lines.push_back("ORG " + std::to_string(pendingAddress_));
      }
      pendingAddress_ = -1;
      lines.push_back(label);
    } else if (raw != "<br>") {
      WriteDataLines(ReplaceAll(raw, "$", "0x"), lines);
    }
  }
  close();
}

void TASTConstPlace::WriteArraysAsm(std::vector<std::string>& lines) {
  bool open = false;
  std::string label;
  for (const std::string& raw : arrayLines_) {
    if (IsCDataLine(raw)) {
      lines.push_back("   asm");
      lines.push_back(label);
      open = true;
      WriteDataLines(ReplaceAll("     " + raw.substr(5), "$", "0x"), lines);
    } else if (IsLabelLine(raw)) {
      if (open) lines.push_back("   endasm");
      open = false;
      label = raw;
      TakeAddressSuffix(label);
    } else if (raw != "<br>") {
      WriteDataLines(ReplaceAll(raw, "$", "0x"), lines);
    }
  }
  if (open) lines.push_back("   endasm");
}

void TASTConstPlace::WriteArraysCode(std::vector<std::string>& lines) {
  bool seenData = false;
  std::string label;
  for (size_t i = 0; i < arrayLines_.size(); ++i) {
    const std::string& raw = arrayLines_[i];
    const bool last = i + 1 == arrayLines_.size();
    if (IsCDataLine(raw)) {
      seenData = true;
      std::string line = plat::TrimLeft(ReplaceAll("dim " + label + " as code =" + raw.substr(5), "$", "0x"));
      lines.push_back(last ? line : line + ",_");
    } else if (IsLabelLine(raw)) {
      if (seenData && !lines.empty() && EndsWith(lines.back(), ",_"))
        lines.back().resize(lines.back().size() - 2);
      label = raw;
      TakeAddressSuffix(label);
      label = WithoutColon(label);
    } else if (raw != "<br>") {
      std::string line = plat::TrimLeft(ReplaceAll(raw, "$", "0x"));
      lines.push_back(last ? line : line + ",_");
    }
  }
  if (seenData && !lines.empty() && EndsWith(lines.back(), ",_"))
    lines.back().resize(lines.back().size() - 2);
}

std::string TASTConstPlace::ArrayHeadC(const std::string& label) {
  if (GetDodevurerCore() != 1) return "const unsigned char " + label + "[] = {";
  if (pendingAddress_ >= 0) {
    const std::string head = "__prog__ const unsigned char " + label +
                             "[] __attribute__((space(prog),address(0x" +
                             plat::IntToHex(static_cast<uint32_t>(pendingAddress_), 6) + "))) = {";
    pendingAddress_ = -1;
    return head;
  }
  return "__prog__ const unsigned char " + label + "[] __attribute__((space(prog))) = {";
}

void TASTConstPlace::WriteArraysC(std::vector<std::string>& lines) {
  bool open = false;
  std::string label;                  // of the open C array
  std::string named;                  // the label that names the next data lines
  std::vector<std::string> elements;  // the element names of the open array, as defines
  auto close = [&lines, &open, &elements] {
    if (!open) return;
    if (!lines.empty() && !lines.back().empty() && lines.back().back() == ',') lines.back().pop_back();
    lines.push_back("};");
    open = false;
    lines.insert(lines.end(), elements.begin(), elements.end());
    elements.clear();
  };
  // The label of an element the code reads on its own ("<table><separator><byte offset>"): in C
  // it names that element of the open array, so the table stays one array whose elements follow
  // each other, as a read at a run-time index expects.
  auto elementOffset = [&](const std::string& name) -> std::string {
    if (!open || name.size() < label.size() + 2 || name.compare(0, label.size(), label) != 0) return {};
    if (name[label.size()] != NameSeparatorChar()) return {};
    const std::string digits = name.substr(label.size() + 1);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return {};
    return digits;
  };
  for (const std::string& raw : arrayLines_) {
    if (raw == "<br>") {
      if (!open) continue;
      lines.push_back("};");
      lines.insert(lines.end(), elements.begin(), elements.end());
      elements.clear();
      lines.push_back(ArrayHeadC(ASTUnique().UniqueName(label + "ex")));
    } else if (IsCDataLine(raw)) {
      if (!open || named != label) {
        close();
        label = named;
        lines.push_back(ArrayHeadC(label));
        open = true;
      }
      lines.push_back(ReplaceAll("     " + raw.substr(5), "$", "0x") + ",");
    } else if (IsLabelLine(raw)) {
      // An element's label repeats its table's fixed address, which belongs to the table alone.
      const std::string bare = plat::Trim(raw.substr(0, raw.find(':')));
      if (const std::string offset = elementOffset(bare); !offset.empty()) {
        elements.push_back("#define " + bare + " (" + label + "[" + offset + "])");
        continue;
      }
      close();
      named = raw;
      TakeAddressSuffix(named);
      named = WithoutColon(named);
    } else {
      lines.push_back(ReplaceAll(raw, "$", "0x") + ",");
    }
  }
  close();
}

}  // namespace cv
