// The PIC18 writer's own steps: the header block (processor id, RAM section), the ROM blocks
// (constant, system and module sections with their line entries), the layout of raw data and
// line entries, and the resolution of the line entries' symbol indexes.
#include "compiler/codegen/cCOFFFile.h"

#include "compiler/codegen/cCOFFDeviceID.h"
#include "compiler/codegen/cTime.h"

namespace cv {

TCOFF& COFF() {
  static TCOFF coff;
  return coff;
}

uint32_t TCOFF::BaseTypeOf(const std::string& code) {
  if (code == "S08" || code == "U08") return 2;
  if (code == "S16" || code == "U16") return 4;
  if (code == "S32" || code == "U32") return 5;
  if (code == "U01") return 12;
  if (code == "F32") return 6;
  if (code == "F64") return 7;
  if (!code.empty() && code[0] == '*') return 8;
  return 0;
}

void TCOFF::PrepareHeaders() {
  fileHeader = TFileHeader{};
  fileHeader.magic = 0x1240;
  fileHeader.timeStamp = static_cast<uint32_t>(COFFTimeStamp(NowAsDateTime()));
  fileHeader.optionalHeaderSize = 18;
  fileHeader.flags = 2;
  opHeader = TOpHeader{};
  opHeader.magic = 0;
  opHeader.versionStamp = 40200;
  opHeader.processorId = processorId;
  opHeader.romWidth = romWidth;
  opHeader.ramWidth = ramWidth;
}

void TCOFF::ReadHeader() {
  bool open = false;
  for (; lineIndex < lines.size(); ++lineIndex) {
    const std::string line(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(line, ".header")) {
      open = true;
    } else if (open && IdfLineBegins(line, ".end")) {
      return;
    } else if (IdfLineBegins(line, ".flags")) {
      debugFlags = ParseNumber(GetWord(line, 2)).value_or(1);
    } else if (IdfLineBegins(line, ".device")) {
      processorId = static_cast<uint32_t>(ParseNumber(GetWord(line, 3)).value_or(0));
      opHeader.processorId = processorId != 0 ? processorId : COFFProcessorID(GetWord(line, 2));
    } else if (IdfLineBegins(line, ".ram_used")) {
      if (const auto size = ParseNumber(GetWord(line, 2))) {
        TSectionHeader& s = NewSection(".udata", 0x80);
        s.size = static_cast<uint32_t>(*size);
      }
    }
  }
}

std::unique_ptr<coff::TLineItem> TCOFF::ParseLineEntry(std::string_view line, int64_t module,
                                                       int64_t address) {
  const size_t bar = line.find('|');
  if (bar == std::string_view::npos) return nullptr;
  const std::string_view text = TrimIdfLine(line.substr(bar + 1));
  const size_t blank = text.find(' ');
  std::optional<int64_t> number, function = 0;
  uint16_t flags = 0;
  if (blank == std::string_view::npos) {
    number = ParseNumber(text);
  } else {
    number = ParseNumber(text.substr(0, blank));
    function = blank + 2 <= text.size() ? ParseNumber(text.substr(blank + 2)) : std::nullopt;
    flags = 1;
  }
  if (!number || !function) return nullptr;
  auto item = std::make_unique<coff::TLineItem>();
  item->entry.line = static_cast<uint32_t>(*number);
  item->entry.address = static_cast<uint32_t>(address);
  item->entry.flags = flags;
  item->moduleNumber = static_cast<int32_t>(module);
  item->functionNumber = static_cast<int32_t>(*function);
  item->entry.sourceIndex = static_cast<uint32_t>(module);
  item->entry.functionIndex = static_cast<uint32_t>(*function);
  return item;
}

void TCOFF::ReadEEPROM(const std::string& line) {
  const auto address = ParseNumber(GetWord(line, 2));
  if (!address) return;
  TSectionHeader& s = NewSection(".eeprom", 0x1100);
  s.physicalAddress = static_cast<uint32_t>(*address);
  bool firstByte = true;
  for (++lineIndex; lineIndex < lines.size(); ++lineIndex) {
    const std::string data(TrimIdfLine(lines[lineIndex]));
    if (IdfLineBegins(data, ".end")) return;
    ReadDataBytes(s, data, firstByte);
  }
}

void TCOFF::ReadROM() {
  enum class TState { None, Constant, System, Module } state = TState::None;
  bool firstWord = false;
  TSectionHeader* section = nullptr;
  int64_t blockModule = 0;
  int counter = 0;
  // The function whose section index was last entered: the lines of one function follow each
  // other, and the first entry of a key is the one kept, so the next ones need no look-up.
  std::optional<int32_t> enteredFunction;
  for (; lineIndex < lines.size(); ++lineIndex) {
    // A view: most lines are code words, read in place; the rarer heads take a copy.
    const std::string_view line = TrimIdfLine(lines[lineIndex]);
    if (IdfLineBegins(line, ".module")) break;
    if (IdfLineBegins(line, ".config")) {
      ReadConfigLine(std::string(line), counter++);
    } else if (IdfLineBegins(line, ".eeprom")) {
      ReadEEPROM(std::string(line));
    } else if (IdfLineBegins(line, ".end")) {
      state = TState::None;
    } else if (IdfLineBegins(line, ".rom.con") || IdfLineBegins(line, ".rom.sys")) {
      const bool constant = IdfLineBegins(line, ".rom.con");
      section = &NewSection(line.size() > 9 ? std::string(TrimIdfLine(line.substr(9))) : std::string(),
                            constant ? 0x100 : 0x20);
      state = constant ? TState::Constant : TState::System;
      firstWord = true;
    } else if (IdfLineBegins(line, ".rom.module")) {
      const size_t blank = line.find(' ');
      const std::string_view rest =
          blank == std::string_view::npos ? std::string_view{} : TrimIdfLine(line.substr(blank + 1));
      const size_t split = rest.find(' ');
      const auto number = ParseNumber(rest.substr(0, split));
      const std::string name(split == std::string_view::npos ? "" : TrimIdfLine(rest.substr(split + 1)));
      if (number) {
        section = &NewSection(IdfLineBegins(line, ".rom.module.main") ? ".main_" + name : name, 0x20);
        blockModule = *number;
        state = TState::Module;
        firstWord = true;
      } else {
        state = TState::None;
        firstWord = false;
      }
    } else if (state != TState::None && section) {
      int64_t address = 0, word = 0;
      if (!ParseAddressWord(line, address, word)) continue;
      const size_t at = raw.AddWord(static_cast<uint16_t>(word));
      section->size += 2;
      if (firstWord) {
        section->physicalAddress = static_cast<uint32_t>(address);
        section->rawOffset = static_cast<uint32_t>(at);
        firstWord = false;
      }
      if (state != TState::Module) continue;
      auto entry = ParseLineEntry(line, blockModule, address);
      if (!entry) continue;
      const int32_t function = entry->functionNumber;
      const size_t position = lineTable.Add(std::move(entry));
      if (section->lineCount == 0) section->lineOffset = static_cast<uint32_t>(16 * position);
      ++section->lineCount;
      if (enteredFunction == function) continue;
      enteredFunction = function;
      COFFHash().SetIndex(".proc_section_" + std::to_string(function),
                          static_cast<int64_t>(sections.Count()));
    }
  }
  Layout();
}

void TCOFF::Layout() {
  const uint32_t rawBase = static_cast<uint32_t>(38 + 40 * sections.Count());
  raw.rawBase = rawBase;
  sections.FixRawPointers(rawBase);
  const uint32_t lineBase = rawBase + static_cast<uint32_t>(raw.Count());
  lineTable.lineBase = lineBase;
  bool any = false;
  int32_t previous = 0;
  for (size_t i = 0; i < lineTable.Count(); ++i) {
    const coff::TLineItem& item = lineTable.At(i);
    if (item.entry.flags != 1) continue;
    if (!any || item.functionNumber != previous)
      COFFHash().SetIndex(".proc_line_ptr_" + std::to_string(item.functionNumber),
                          static_cast<int64_t>(lineBase + 16 * i));
    any = true;
    previous = item.functionNumber;
  }
  sections.FixLinePointers(lineBase);
  fileHeader.sectionCount = static_cast<uint16_t>(sections.Count());
  fileHeader.symbolTableOffset = lineBase + static_cast<uint32_t>(16 * lineTable.Count());
}

void TCOFF::Resolve() {
  // Runs of lines share their module and function, and nothing enters a key meanwhile: the
  // last look-up of each stands for the next line with the same number.
  std::optional<int32_t> lastModule, lastFunction;
  uint32_t sourceIndex = 0, functionIndex = 0;
  for (size_t i = 0; i < lineTable.Count(); ++i) {
    coff::TLineItem& item = lineTable.At(i);
    if (lastModule != item.moduleNumber) {
      lastModule = item.moduleNumber;
      sourceIndex = static_cast<uint32_t>(COFFHash().GetIndex(".file_" + std::to_string(item.moduleNumber)));
    }
    if (lastFunction != item.functionNumber) {
      lastFunction = item.functionNumber;
      functionIndex =
          static_cast<uint32_t>(COFFHash().GetIndex(".proc_" + std::to_string(item.functionNumber)));
    }
    item.entry.sourceIndex = sourceIndex;
    item.entry.functionIndex = functionIndex;
  }
  fileHeader.symbolCount = static_cast<uint32_t>(symbols.Count());
}

}  // namespace cv
