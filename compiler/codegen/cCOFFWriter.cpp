// The reading steps both COFF writers share (the file list, the module records and their
// symbols) and the saving of the image.
#include "compiler/codegen/cCOFFWriter.h"

#include <cstdio>
#include <iterator>

#include "compiler/codegen/cDebugError.h"
#include "compiler/codegen/cTime.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

// The text after the last blank, trimmed.
std::string LastWord(std::string_view line) {
  const std::string_view t = TrimIdfLine(line);
  const size_t at = t.find_last_of(' ');
  return std::string(TrimIdfLine(at == std::string_view::npos ? t : t.substr(at + 1)));
}

std::string Key(const char* head, int64_t number) {
  return head + std::to_string(number);
}

}  // namespace

// ---- line operations ----

std::string TCOFFWriter::GetWord(std::string_view line, int n) {
  std::string_view t = TrimIdfLine(line);
  for (int i = 1; i < n; ++i) {
    const size_t at = t.find(' ');
    if (at == std::string_view::npos) return {};
    t = t.substr(at + 1);
  }
  return std::string(TrimIdfLine(t.substr(0, t.find(' '))));
}

std::optional<int64_t> TCOFFWriter::ParseNumber(std::string_view text) {
  text = TrimIdfLine(text);
  int base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  }
  bool negative = false;
  if (base == 10 && !text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // At most 15 hexadecimal or 18 decimal digits: every value and every sum of two stays
  // inside 64 bits.
  if (text.empty() || text.size() > (base == 16 ? 15u : 18u)) return std::nullopt;
  int64_t v = 0;
  for (char c : text) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    v = v * base + d;
  }
  return negative ? -v : v;
}

bool TCOFFWriter::ParseAddressWord(std::string_view line, int64_t& address, int64_t& word) {
  std::string_view t = TrimIdfLine(line);
  t = TrimIdfLine(t.substr(0, t.find('|')));
  const size_t blank = t.find(' ');
  if (blank == std::string_view::npos) return false;
  const auto a = ParseNumber(t.substr(0, blank));
  const auto w = ParseNumber(t.substr(blank + 1));
  if (!a || !w) return false;
  address = *a;
  word = *w;
  return true;
}

std::string TCOFFWriter::FindFilePath(int64_t number) const {
  for (const auto& [path, n] : fileList)
    if (n == number) return path;
  return {};
}

// ---- lifecycle ----

void TCOFFWriter::ClearTables() {
  sections.Clear();
  raw.Clear();
  lineTable.Clear();
  symbols.Clear();
  strings.Reset();
  debugFlags = 1;
}

void TCOFFWriter::Reset() {
  romWidth = ramWidth = 8;
  processorId = 17711;
  fileList.clear();
  lines.clear();
  lineIndex = 0;
  moduleNumber = 0;
  moduleName.clear();
  lastFunctionBegin_ = nullptr;
  COFFHash().Clear();
}

void TCOFFWriter::LoadFromIDF(const std::string& idfPath) {
  std::string bytes;
  if (!plat::ReadFileBytes(idfPath, bytes)) return;
  LoadFromLines(plat::SplitLines(bytes));
}

void TCOFFWriter::LoadFromLines(std::vector<std::string> text) {
  ClearTables();
  PrepareHeaders();
  Reset();
  lines = std::move(text);
  ReadHeader();
  ReadFileList();
  ReadROM();
  ReadModules();
}

std::vector<uint8_t> TCOFFWriter::Image(uint32_t timeStamp) {
  TCOFFBytes out;
  fileHeader.timeStamp = timeStamp;
  fileHeader.Write(out);
  opHeader.Write(out, layout_);
  sections.Write(out);
  raw.Write(out);
  lineTable.Write(out, layout_);
  symbols.Write(out, layout_);
  strings.Write(out);
  return std::move(out.bytes);
}

void TCOFFWriter::SaveToFile(const std::string& cofPath) {
  if (!Prepared()) return;
  const std::vector<uint8_t> image = Image(static_cast<uint32_t>(COFFTimeStamp(NowAsDateTime())));
  const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
  if (!plat::WriteFileReplacing(cofPath, bytes)) throw EDebugFileError(cofPath);
}

// ---- building blocks ----

TSectionHeader& TCOFFWriter::NewSection(const std::string& name, uint32_t flags) {
  auto header = std::make_unique<TSectionHeader>();
  TSectionHeader& h = *header;
  sections.Name(h, name, strings);
  h.flags = flags;
  sections.Add(std::move(header));
  return h;
}

TSymEntry& TCOFFWriter::NewSymbol(const std::string& name, uint32_t value, int16_t section, uint32_t type,
                                  uint8_t storageClass, uint8_t auxCount, size_t* index) {
  auto entry = std::make_unique<TSymEntry>();
  TSymEntry& e = *entry;
  symbols.Name(e, name, strings);
  e.value = value;
  e.section = section;
  e.type = type;
  e.storageClass = storageClass;
  e.auxCount = auxCount;
  const size_t at = symbols.Add(std::move(entry));
  if (index) *index = at;
  return e;
}

void TCOFFWriter::ReadDataBytes(TSectionHeader& section, const std::string& text, bool& firstByte) {
  std::string_view rest = TrimIdfLine(text);
  while (!rest.empty()) {
    const size_t blank = rest.find(' ');
    const std::string_view token = rest.substr(0, blank);
    rest = blank == std::string_view::npos ? std::string_view{} : TrimIdfLine(rest.substr(blank + 1));
    const auto v = ParseNumber(token);
    if (!v) continue;
    if (layout_ == TCOFFLayout::PIC18 || section.flags == 0x1100) {
      const size_t at = raw.Add(static_cast<uint8_t>(*v));
      section.size += 1;
      if (firstByte) section.rawOffset = static_cast<uint32_t>(at);
    } else {  // 16-bit EEPROM: high byte, low byte, two zero bytes
      const size_t at = raw.Add(static_cast<uint8_t>(*v >> 8));
      raw.Add(static_cast<uint8_t>(*v));
      raw.Add(0);
      raw.Add(0);
      section.size += 4;
      if (firstByte) section.rawOffset = static_cast<uint32_t>(at);
    }
    firstByte = false;
  }
}

void TCOFFWriter::ReadConfigLine(const std::string& line, int counter) {
  std::string_view t = TrimIdfLine(line);
  const size_t first = t.find(' ');
  if (first == std::string_view::npos) return;
  t = TrimIdfLine(t.substr(first + 1));
  const size_t second = t.find(' ');
  if (second == std::string_view::npos) return;
  const auto address = ParseNumber(t.substr(0, second));
  if (!address) return;
  char name[24];
  std::snprintf(name, sizeof name, ".config_%02X", counter);
  TSectionHeader& s = NewSection(name, 0x1100);
  s.physicalAddress = static_cast<uint32_t>(*address);
  bool firstByte = true;
  ReadDataBytes(s, std::string(TrimIdfLine(t.substr(second + 1))), firstByte);
}

// ---- step 3: file list ----

void TCOFFWriter::ReadFileList() {
  bool open = false;
  for (; lineIndex < lines.size(); ++lineIndex) {
    const std::string_view t = TrimIdfLine(lines[lineIndex]);
    if (!open) {
      open = IdfLineBegins(t, ".file");
      continue;
    }
    if (IdfLineBegins(t, ".end")) {
      ++lineIndex;
      return;
    }
    if (t.empty()) continue;
    const size_t blank = t.find(' ');
    const auto number = ParseNumber(t.substr(0, blank));
    if (!number) continue;
    fileList.emplace_back(
        std::string(blank == std::string_view::npos ? "" : TrimIdfLine(t.substr(blank + 1))), *number);
  }
}

// ---- step 6: module records ----

void TCOFFWriter::ReadModules() {
  for (; lineIndex < lines.size(); ++lineIndex) {
    const std::string line(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(line, ".module"))
      ReadModuleLine(line);
    else if (IdfLineBegins(line, ".eom"))
      AddEndOfFile();
    else if (IdfLineBegins(line, ".proc") || IdfLineBegins(line, ".func") || IdfLineBegins(line, ".isr") ||
             IdfLineBegins(line, ".event"))
      ReadFunction(line);
    else if (IdfLineBegins(line, ".var"))
      ReadVariable(line, moduleName);
    else if (IdfLineBegins(line, ".structure"))
      ReadStructure(line);
  }
  Resolve();
}

void TCOFFWriter::ReadModuleLine(const std::string& line) {
  const auto number = ParseNumber(GetWord(line, 2));
  if (!number) return;
  moduleNumber = *number;
  moduleName = GetWord(line, 3);
  const std::string path = FindFilePath(moduleNumber);
  if (path.empty()) return;
  size_t index = 0;
  NewSymbol(".file", layout_ == TCOFFLayout::PIC18 ? 0 : 2, -2, 0, 103, 1, &index);
  COFFHash().SetIndex(Key(".file_", moduleNumber), static_cast<int64_t>(index));
  TAuxSourceFile& aux = NewAux<TAuxSourceFile>();
  aux.path = path;
  aux.offset = strings.Add(path).value_or(0);
}

void TCOFFWriter::AddEndOfFile() {
  NewSymbol(".eof", 0, -2, 0, 107, 0);
}

uint32_t TCOFFWriter::TypeSize(const std::string& code) const {
  if (!code.empty() && code[0] == '*') {
    const int64_t tag = COFFHash().GetIndex(".structure_" + code.substr(1));
    // A structure whose block was not read before the line: its tag is unknown, its size 0.
    if (tag < 0 || static_cast<size_t>(tag) + 1 >= symbols.Count()) return 0;
    const auto* aux = dynamic_cast<const TAuxStruct*>(&symbols.At(static_cast<size_t>(tag) + 1));
    return aux ? aux->size : 0;
  }
  static const char* const kCodes[] = {"S08", "S16", "S32", "S64", "U01", "U08",
                                       "U16", "U32", "U64", "F32", "F64"};
  static const uint32_t kSizes[] = {8, 16, 32, 64, 8, 8, 16, 32, 64, 32, 64};
  for (size_t i = 0; i < std::size(kCodes); ++i)
    if (code == kCodes[i]) return kSizes[i];
  if (code.size() < 2) return 0;
  const auto v = ParseNumber(code.substr(1));
  if (!v) return 0;
  return *v == 1 ? 8 : static_cast<uint32_t>(*v);
}

void TCOFFWriter::ReadVariable(const std::string& line, const std::string& prefix) {
  const bool wide = layout_ == TCOFFLayout::PIC16Bit;
  std::string name = LastWord(line);
  if (!prefix.empty() && PrefixesModuleNames()) name = "[" + prefix + "] " + name;
  const std::string code = GetWord(line, 7);
  const auto address = ParseNumber(GetWord(line, 3));
  const auto count = ParseNumber(GetWord(line, 5));
  const auto length = ParseNumber(GetWord(line, 6));
  std::optional<int64_t> bit = 0;
  if (code == "U01") bit = ParseNumber(GetWord(line, 4));
  if (!address || !count || !bit || (*count != 0 && !length)) return;
  if (code == "U01" && AppendsBitNumbers()) name += " (bit" + std::to_string(*bit) + ")";

  const uint32_t base = BaseType(code);
  const std::string access = GetWord(line, 2);
  TSymEntry& e = NewSymbol(name, static_cast<uint32_t>(*address), 1, base, access == "PUB" ? 2 : 3, 0);
  int shift = wide ? 4 : 5;
  if (access == "REF" || access == "CEF") {
    e.type |= wide ? 0x10 : access == "REF" ? 0x20 : 0x80;
    shift = wide ? 6 : 8;
  }
  const bool structure = (base & (wide ? 0x0F : 0x1F)) == 8;
  const std::string structKey = ".structure_" + (code.empty() ? std::string() : code.substr(1));
  if (*count != 0) {
    e.auxCount = 1;
    e.type |= 3u << shift;
    TAuxArray& a = NewAux<TAuxArray>();
    a.tagIndex =
        static_cast<uint32_t>(COFFHash().GetIndex(structure ? structKey : Key(".file_", moduleNumber)));
    if (wide) {
      uint32_t size = static_cast<uint32_t>(*count) * TypeSize(code);
      if (*length > 0) size *= static_cast<uint32_t>(*length);
      if (!structure) size >>= 3;
      a.size = static_cast<uint16_t>(size);
    } else {
      uint16_t size = static_cast<uint16_t>(static_cast<uint16_t>(*count) * TypeSize(code));
      if (*length > 0) size = static_cast<uint16_t>(size * static_cast<uint16_t>(*length));
      if (!structure) size = static_cast<uint16_t>(size >> 3);
      a.size = size;
    }
    a.dimensions[0] = static_cast<uint16_t>(*count);
    a.dimensions[1] = static_cast<uint16_t>(*length);
  } else if (structure) {
    e.auxCount = 1;
    TAuxVar& v = NewAux<TAuxVar>();
    v.tagIndex = static_cast<uint32_t>(COFFHash().GetIndex(structKey));
    v.size = static_cast<uint16_t>(TypeSize(code));
  }
}

void TCOFFWriter::ReadMember(const std::string& line) {
  const bool wide = layout_ == TCOFFLayout::PIC16Bit;
  const std::string name = LastWord(line);
  const std::string code = GetWord(line, 5);
  const auto offset = ParseNumber(GetWord(line, 2));
  const auto count = ParseNumber(GetWord(line, 3));
  const auto length = ParseNumber(GetWord(line, 4));
  if (!offset || !count || (*count != 0 && !length)) return;
  const uint32_t base = BaseType(code);
  const bool structure = (base & (wide ? 0x0F : 0x1F)) == 8;
  const uint32_t value = static_cast<uint32_t>(code == "U01" ? *offset : *offset / 8);
  TSymEntry& e = NewSymbol(name, value, -1, base, 8, 0);
  const std::string structKey = ".structure_" + (code.empty() ? std::string() : code.substr(1));
  if (*count != 0) {
    e.auxCount = 1;
    e.type |= wide ? 0x30 : 0x60;
    TAuxArray& a = NewAux<TAuxArray>();
    a.tagIndex =
        static_cast<uint32_t>(COFFHash().GetIndex(structure ? structKey : Key(".file_", moduleNumber)));
    uint32_t size = static_cast<uint32_t>(*count) * TypeSize(code);
    if (*length > 0) size *= static_cast<uint32_t>(*length);
    if (!structure) size >>= 3;
    a.size = static_cast<uint16_t>(size);
    a.dimensions[0] = static_cast<uint16_t>(*count);
    a.dimensions[1] = static_cast<uint16_t>(*length);
  } else if (structure) {
    e.auxCount = 1;
    TAuxVar& v = NewAux<TAuxVar>();
    v.tagIndex = static_cast<uint32_t>(COFFHash().GetIndex(structKey));
    v.size = static_cast<uint16_t>(TypeSize(code));
  } else if (code == "U01") {
    e.auxCount = 1;
    e.storageClass = 18;
    NewAux<TAuxBitField>().size = 1;
  }
}

void TCOFFWriter::ReadStructure(const std::string& line) {
  const auto size = ParseNumber(GetWord(line, 4));
  if (!size) return;
  size_t tag = 0;
  NewSymbol(GetWord(line, 5), 0, -2, 8, 10, 1, &tag);
  TAuxStruct& head = NewAux<TAuxStruct>();
  head.size = static_cast<uint16_t>(*size);
  head.endIndex = static_cast<uint32_t>(COFFHash().GetIndex(Key(".file_", moduleNumber)));
  for (++lineIndex; lineIndex < lines.size(); ++lineIndex) {
    const std::string member(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(member, ".eos")) break;
    if (IdfLineBegins(member, ".var")) ReadMember(member);
  }
  NewSymbol(".eos", 0, -2, 0, 102, 1);
  TAuxStructEnd& end = NewAux<TAuxStructEnd>();
  end.tagIndex = static_cast<uint32_t>(tag);
  end.size = static_cast<uint16_t>(*size);
  COFFHash().SetIndex(".structure_" + GetWord(line, 3), static_cast<int64_t>(tag));
}

void TCOFFWriter::ReadFunction(const std::string& line) {
  const bool wide = layout_ == TCOFFLayout::PIC16Bit;
  const auto n = ParseNumber(GetWord(line, 3));
  const auto s = ParseNumber(GetWord(line, 4));
  const auto len = ParseNumber(GetWord(line, 5));
  const auto b = ParseNumber(GetWord(line, 8));
  const auto l = ParseNumber(GetWord(line, 9));
  int64_t number = -1, start = 0, end = 0, beginLine = 0, endLine = 0;
  if (n && s && len && b && l) {
    number = *n;
    start = *s;
    end = *s + *len;
    beginLine = *b;
    endLine = *l;
  }
  size_t f = 0;
  const auto section = static_cast<int16_t>(COFFHash().GetIndex(Key(".proc_section_", number)));
  NewSymbol(GetWord(line, 10), static_cast<uint32_t>(start), section, wide ? 0x21 : 0x41, 2, 1, &f);
  COFFHash().SetIndex(Key(".proc_", number), static_cast<int64_t>(f));
  if (wide) {
    if (auto* entry = static_cast<coff::TLineItem*>(COFFHash().GetObject(Key(".proc_line_obj_", number))))
      entry->entry.functionIndex = static_cast<uint32_t>(f);
  }
  if (lastFunctionBegin_) lastFunctionBegin_->endIndex = static_cast<uint32_t>(f);
  TAuxFunc& func = NewAux<TAuxFunc>();
  func.tagIndex = static_cast<uint32_t>(COFFHash().GetIndex(Key(".file_", moduleNumber)));
  func.lineOffset = static_cast<uint32_t>(COFFHash().GetIndex(Key(".proc_line_ptr_", number)));
  func.endIndex = func.tagIndex;
  if (wide) func.size = static_cast<uint32_t>(len.value_or(0));

  NewSymbol(".bf", static_cast<uint32_t>(start), section, 0, 101, 1);
  TAuxBegin& bf = NewAux<TAuxBegin>();
  bf.line = static_cast<uint16_t>(beginLine);
  bf.endIndex = static_cast<uint32_t>(endLine);
  lastFunctionBegin_ = &bf;
  NewSymbol(".bb", static_cast<uint32_t>(start), section, 0, 100, 1);
  TAuxBegin& bb = NewAux<TAuxBegin>();
  bb.line = static_cast<uint16_t>(beginLine);
  bb.endIndex = static_cast<uint32_t>(endLine);

  for (++lineIndex;; ++lineIndex) {
    if (lineIndex >= lines.size()) return;  // the text ends inside the function
    const std::string inner(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(inner, ".end")) break;
    if (IdfLineBegins(inner, ".var") || IdfLineBegins(inner, ".ret"))
      ReadVariable(inner, "");
    else if (IdfLineBegins(inner, ".structure"))
      ReadStructure(inner);
  }
  size_t e = 0;
  NewSymbol(".eb", static_cast<uint32_t>(start), section, 0, 100, 1, &e);
  NewAux<TAuxEnd>().line = static_cast<uint16_t>(endLine);
  bb.endIndex = static_cast<uint32_t>(e);
  NewSymbol(".ef", static_cast<uint32_t>(end), section, 0, 101, 1);
  NewAux<TAuxEnd>().line = static_cast<uint16_t>(endLine);
}

}  // namespace cv
