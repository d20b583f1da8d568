// The 16-bit writer's own steps: the header block (X data RAM start, the ".nbss" section), the
// ROM blocks (configuration, vector, constant, start-up and ".text" sections, program words of
// four bytes), the function-begin line entries and the layout.
#include "compiler/codegen/cCOFFFile16.h"

#include "compiler/codegen/cTime.h"

namespace cv {

TCOFF16& COFF16() {
  static TCOFF16 coff;
  return coff;
}

uint32_t TCOFF16::BaseTypeOf(const std::string& code) {
  static const struct {
    const char* code;
    uint32_t type;
  } kTypes[] = {{"S08", 2},  {"S16", 4},  {"S32", 5},  {"S64", 5}, {"U01", 12}, {"U08", 12},
                {"U16", 14}, {"U32", 15}, {"U64", 15}, {"F32", 6}, {"F64", 7}};
  for (const auto& t : kTypes)
    if (code == t.code) return t.type;
  if (!code.empty() && code[0] == '*') return 8;
  return 0;
}

void TCOFF16::Reset() {
  TCOFFWriter::Reset();
  xramStart = 0;
}

void TCOFF16::PrepareHeaders() {
  fileHeader = TFileHeader{};
  fileHeader.magic = 0x1236;
  fileHeader.timeStamp = static_cast<uint32_t>(COFFTimeStamp(NowAsDateTime()));
  fileHeader.optionalHeaderSize = 28;
  fileHeader.flags = 0x0103;
  opHeader = TOpHeader{};
  opHeader.magic = 108;
  opHeader.versionStamp = 40200;
}

void TCOFF16::ReadHeader() {
  bool open = false;
  for (; lineIndex < lines.size(); ++lineIndex) {
    const std::string line(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(line, ".header")) {
      open = true;
    } else if (open && IdfLineBegins(line, ".end")) {
      return;
    } else if (IdfLineBegins(line, ".flags")) {
      debugFlags = ParseNumber(GetWord(line, 2)).value_or(1);
    } else if (IdfLineBegins(line, ".xramstart")) {
      xramStart = ParseNumber(GetWord(line, 2)).value_or(xramStart);
    } else if (IdfLineBegins(line, ".ram_used")) {
      if (const auto size = ParseNumber(GetWord(line, 2))) {
        TSectionHeader& s = NewSection(".nbss", 0x80);
        s.physicalAddress = s.virtualAddress = static_cast<uint32_t>(xramStart);
        s.size = static_cast<uint32_t>(*size);
      }
    }
  }
}

std::unique_ptr<coff::TLineItem> TCOFF16::ParseLineEntry(const std::string& line, int64_t address) {
  const size_t bar = line.find('|');
  if (bar == std::string::npos) return nullptr;
  const std::string_view text = TrimIdfLine(std::string_view(line).substr(bar + 1));
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return nullptr;
  const auto number = ParseNumber(text.substr(0, blank));
  const auto function = blank + 2 <= text.size() ? ParseNumber(text.substr(blank + 2)) : std::nullopt;
  if (!number || !function) return nullptr;
  auto item = std::make_unique<coff::TLineItem>();
  item->entry.line = static_cast<uint32_t>(*number);
  item->entry.address = static_cast<uint32_t>(address);
  item->functionNumber = static_cast<int32_t>(*function);
  return item;
}

void TCOFF16::ReadEEPROM(const std::string& line) {
  const auto address = ParseNumber(GetWord(line, 2));
  if (!address) return;
  TSectionHeader& s = NewSection(".eeprom", 0x10200000);
  s.physicalAddress = static_cast<uint32_t>(*address / 2);
  s.virtualAddress = s.physicalAddress & 0xFFFF;
  bool firstByte = true;
  for (++lineIndex; lineIndex < lines.size(); ++lineIndex) {
    const std::string data(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(data, ".end")) return;
    ReadDataBytes(s, data, firstByte);
  }
}

void TCOFF16::ReadROM() {
  enum class TState { None, Program, System, Configuration, Module } state = TState::None;
  static const struct {
    const char* head;
    const char* name;
    TState state;
  } kBlocks[] = {{".rom.config", ".config", TState::Configuration},
                 {".rom.reset", ".reset", TState::System},
                 {".rom.prog", ".prog", TState::Program},
                 {".rom.ivt", ".ivt", TState::System},
                 {".rom.aivt", ".aivt", TState::System},
                 {".rom.init", ".dinit", TState::System},
                 {".rom.text", ".text", TState::System}};
  bool firstWord = false;
  TSectionHeader* section = nullptr;
  std::optional<int32_t> lastFunction;
  int counter = 0;
  for (; lineIndex < lines.size(); ++lineIndex) {
    const std::string line(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(line, ".module")) break;
    if (IdfLineBegins(line, ".config")) {
      ReadConfigLine(line, counter++);
      continue;
    }
    if (IdfLineBegins(line, ".eeprom")) {
      ReadEEPROM(line);
      continue;
    }
    if (IdfLineBegins(line, ".end")) {
      state = TState::None;
      continue;
    }
    bool block = false;
    for (const auto& b : kBlocks) {
      if (!IdfLineBegins(line, b.head)) continue;
      section = &NewSection(b.name, 0x1000020);
      state = b.state;
      firstWord = true;
      block = true;
      break;
    }
    if (block) continue;
    if (IdfLineBegins(line, ".rom.module")) {
      const size_t blank = line.find(' ');
      const std::string_view rest = blank == std::string::npos
                                        ? std::string_view{}
                                        : TrimIdfLine(std::string_view(line).substr(blank + 1));
      if (ParseNumber(rest.substr(0, rest.find(' ')))) {
        section = &NewSection(".text", 0x1000020);
        state = TState::Module;
        firstWord = true;
      } else {
        state = TState::None;
        firstWord = false;
      }
      continue;
    }
    if (state == TState::None || !section) continue;
    int64_t address = 0, word = 0;
    if (!ParseAddressWord(line, address, word)) continue;
    const size_t at = raw.Add(static_cast<uint8_t>(word >> 16));
    raw.Add(static_cast<uint8_t>(word >> 8));
    raw.Add(static_cast<uint8_t>(word));
    raw.Add(0);
    section->size += 4;
    if (firstWord) {
      section->physicalAddress = section->virtualAddress = static_cast<uint32_t>(address);
      section->rawOffset = static_cast<uint32_t>(at);
      firstWord = false;
    }
    if (state != TState::Module) continue;
    auto entry = ParseLineEntry(line, address);
    if (!entry) continue;
    const int32_t function = entry->functionNumber;
    if (!lastFunction || *lastFunction != function) {
      entry->entry.line = 0;  // the entry begins a function
      entry->entry.address = 0;
    }
    lastFunction = function;
    const size_t position = lineTable.Add(std::move(entry));
    if (section->lineCount == 0) section->lineOffset = static_cast<uint32_t>(8 * position);
    ++section->lineCount;
    COFFHash().SetIndex(".proc_section_" + std::to_string(function), static_cast<int64_t>(sections.Count()));
  }
  Layout();
}

void TCOFF16::Layout() {
  const uint32_t rawBase = static_cast<uint32_t>(48 + 40 * sections.Count());
  raw.rawBase = rawBase;
  sections.FixRawPointers(rawBase);
  const uint32_t lineBase = rawBase + static_cast<uint32_t>(raw.Count());
  lineTable.lineBase = lineBase;
  for (size_t i = 0; i < lineTable.Count(); ++i) {
    coff::TLineItem& item = lineTable.At(i);
    if (i == 0 || item.functionNumber != lineTable.At(i - 1).functionNumber)
      COFFHash().SetIndex(".proc_line_ptr_" + std::to_string(item.functionNumber),
                          static_cast<int64_t>(lineBase + 8 * i));
    if (item.entry.line == 0)
      COFFHash().SetObject(".proc_line_obj_" + std::to_string(item.functionNumber), &item);
  }
  sections.FixLinePointers(lineBase);
  fileHeader.sectionCount = static_cast<uint16_t>(sections.Count());
  fileHeader.symbolTableOffset = lineBase + static_cast<uint32_t>(8 * lineTable.Count());
}

void TCOFF16::Resolve() {
  fileHeader.symbolCount = static_cast<uint32_t>(symbols.Count());
}

}  // namespace cv
