// Writing the debug information file from what the readers and the debug walk collected: the
// header, the file list, the EEPROM and configuration data, the constant tables, the system and
// module code blocks and the module records, in that order. Lines are gathered in a list and the
// file is written in one go, so a failed write leaves no half-written file.
#include <algorithm>

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/codegen/cDebug.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cHexFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

std::string H(int64_t x, int n) {
  return IdfHex(x, n);
}
std::string D(int64_t x, int n) {
  return IdfDec(x, n);
}

const char* SystemKindLine(uint8_t section) {
  switch (section) {
    case kSectionInit:
      return ".rom.init";
    case kSectionConfig:
      return ".rom.config";
    case kSectionText:
      return ".rom.text";
    case kSectionProg:
      return ".rom.prog";
    case kSectionReset:
      return ".rom.reset";
    case kSectionIvt:
      return ".rom.ivt";
    case kSectionAivt:
      return ".rom.aivt";
    default:
      return nullptr;
  }
}

}  // namespace

std::vector<std::string> TDebug::IdfLines() {
  std::vector<std::string> out;
  // About a line per program word, and the module records.
  out.reserve(entries.size() + 256);
  const int wordDigits = core == 0 ? 4 : core == 1 ? 6 : 8;
  // "   $AAAAAAAA $WWWW " and then tail: the line of one program word, built in one string.
  auto wordLine = [&](const TListItem& e, std::string_view tail) {
    std::string line;
    line.reserve(32 + tail.size());
    line += "   $";
    AppendIdfHex(line, e.address, 8);
    line += " $";
    AppendIdfHex(line, e.instruction.words[0], wordDigits);
    line += ' ';
    line += tail;
    return line;
  };
  const int32_t moduleCount = static_cast<int32_t>(modules.size());

  // 1. Header.
  out.push_back(".header");
  out.push_back("   .version $00010000");
  out.push_back("   .compiler corvane");
  out.push_back("   .dodevurer " + dodevurerName);
  out.push_back(std::string("   .core ") + (core == 0 ? "dc08" : "dc16"));
  out.push_back("   .flags $0003");
  out.push_back(targetIsis ? "   .target isis" : "   .target generic");
  out.push_back("   .device " + deviceName + " $" + H(deviceId, 4));
  out.push_back("   .clock " + std::to_string(clockHz));
  if (core == 1) {
    out.push_back("   .xramstart $" + H(xramStart, 4));
    out.push_back("   .xram $" + H(xramSize, 4));
    out.push_back("   .yramstart $" + H(yramStart, 4));
    out.push_back("   .yram $" + H(yramSize, 4));
  }
  out.push_back("   .ram_used $" + H(ramStart + ramEnd, 4));
  out.push_back("   .ram_total $" + H(ramSize, 4));
  if (core == 0) {
    out.push_back("   .access_start $" + H(accessStart, 4));
    out.push_back("   .access_total $" + H(accessSize, 4));
  }
  out.push_back(".end");
  out.push_back("");

  // 2. File list: the main program (the last module record) first.
  out.push_back(".file");
  if (!modules.empty()) {
    const TIdfModule& main = modules.back();
    out.push_back("   " + D(main.fileNumber, 3) + " " + main.path);
    for (size_t i = 0; i + 1 < modules.size(); ++i)
      out.push_back("   " + D(modules[i].fileNumber, 3) + " " + modules[i].path);
    if (systemModule) out.push_back("   " + D(moduleCount, 3) + " " + main.path);
  }
  out.push_back(".end");
  out.push_back("");

  // 3. EEPROM and configuration data.
  if (core == 1) {
    if (map.eepromStart > 0 && map.eepromLength > 0) {
      const THexFile& hex = HexFile();
      out.push_back(".eeprom $" + H(map.eepromStart, 6));
      std::string line = "   ";
      int inLine = 0;
      // The region comes from the map: its length is capped, so a damaged map cannot make the
      // file grow without end.
      const int64_t end = int64_t{map.eepromStart} + std::min<int64_t>(map.eepromLength, 0x100000);
      for (int32_t a = map.eepromStart; a < end; a += 4) {
        line += "$" + H(hex.GetEntry(a) & 0xFF, 2) + H(hex.GetEntry(a + 1) & 0xFF, 2) + " ";
        if (++inLine == 8) {
          out.push_back(line);
          line = "   ";
          inLine = 0;
        }
      }
      if (inLine > 0) out.push_back(line);
      out.push_back(".end");
      out.push_back("");
    }
  } else {
    for (const THexItem& c : configItems) {
      std::string line = ".config $" + H(c.address, 6);
      for (uint8_t b : c.bytes) line += " $" + H(b, 2);
      out.push_back(line);
    }
    if (!configItems.empty()) out.push_back("");
    if (!eepromItems.empty()) {
      out.push_back(".eeprom $" + H(eepromItems.front().address, 6));
      for (const THexItem& e : eepromItems) {
        std::string line = "   ";
        for (uint8_t b : e.bytes) line += "$" + H(b, 2) + " ";
        out.push_back(line);
      }
      out.push_back(".end");
      out.push_back("");
    }
  }

  // 4. Constant tables. A constant word before any table label has no block to stand in and is
  // left out here (it still appears among the system words).
  bool tableOpen = false;
  for (const TListItem& e : entries) {
    if (e.instruction.section != kSectionConstData) continue;
    if (!e.instruction.label.empty()) {
      if (tableOpen) {
        out.push_back(".end");
        out.push_back("");
      }
      out.push_back(".rom.con " + e.instruction.label);
      tableOpen = true;
      // The constant placement keeps the first address recorded for a label.
      ConstPlace().SetConstAddress(e.instruction.label, e.address);
      constAddresses[e.instruction.label] = ConstPlace().ConstAddress(e.instruction.label);
    }
    if (tableOpen) out.push_back(wordLine(e, {}));
  }
  if (tableOpen) {
    out.push_back(".end");
    out.push_back("");
  }

  // 5. System code blocks.
  size_t endAt = entries.size();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].kind == kEntryEnd) {
      endAt = i;
      break;
    }
  int32_t k = 0;
  const TListItem* previous = nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TListItem& e = entries[i];
    const bool system =
        i >= endAt || (e.instruction.moduleIndex < 0 && e.instruction.section != kSectionConstData);
    if (!system) continue;
    const bool newBlock = !previous ||
                          (previous->instruction.section != kSectionCode &&
                           previous->instruction.section != e.instruction.section) ||
                          e.address > previous->address + 2;
    if (newBlock) {
      if (previous) {
        out.push_back(".end");
        out.push_back("");
      }
      const char* named = SystemKindLine(e.instruction.section);
      if (named)
        out.push_back(named);
      else if (systemModule)
        out.push_back(".rom.module " + D(moduleCount, 3) + " system_" + D(k, 3));
      else
        out.push_back(".rom.sys system_" + D(k, 3));
      ++k;
    }
    out.push_back(wordLine(e, systemModule ? "| 00000" : ""));
    previous = &e;
  }
  if (previous) {
    out.push_back(".end");
    out.push_back("");
  }

  // 6. Module code blocks: one per run of words of one module.
  int32_t runModule = -2;
  bool blockOpen = false;
  std::string source = "| ";  // the tail of a word line: "| " and the last marker's source
  for (size_t i = 0; i < endAt; ++i) {
    const TListItem& e = entries[i];
    if (e.instruction.moduleIndex < 0 || e.instruction.section == kSectionConstData) continue;
    if (e.instruction.moduleIndex != runModule) {
      if (blockOpen) {
        out.push_back(".end");
        out.push_back("");
      }
      blockOpen = false;
      source = "| ";
      runModule = e.instruction.moduleIndex;
      for (const TIdfModule& m : modules) {
        if (m.fileNumber != runModule) continue;
        const std::string name = m.name.empty() ? "MAIN" : m.name;
        const bool proc = e.kind == kEntryMarker && e.letter == 'P';
        out.push_back((proc ? ".rom.module " : ".rom.module.main ") + D(runModule, 3) + " " + name);
        blockOpen = true;
        break;
      }
    }
    if (e.kind == kEntryMarker)
      source = e.letter == 'P' ? "| " + D(e.line, 5) + " P" + D(e.proc, 5) + " " : "| " + D(e.line, 5) + " ";
    out.push_back(wordLine(e, source));
  }
  if (blockOpen) {
    out.push_back(".end");
    out.push_back("");
  }

  // 7. Module records.
  for (const TIdfModule& m : modules) {
    out.push_back(".module " + D(m.fileNumber, 3) + " " + (m.name.empty() ? "Main" : m.name));
    for (const TIdfRecord& r : m.records) IdfRecordLines(r, constAddresses, out);
    out.push_back(".eom");
    out.push_back("");
  }

  // 8. The system pseudo module.
  if (systemModule) {
    out.push_back(".module " + D(moduleCount, 3) + " .system");
    out.push_back(".eom");
  }
  return out;
}

bool TDebug::WriteIDF() {
  writtenIdf_.clear();
  writtenIdfReady_ = false;
  std::vector<std::string> lines = IdfLines();
  if (!plat::WriteFileReplacing(SourceWithoutExtension(sourcePath_) + ".idf", plat::JoinLinesCrLf(lines)))
    return false;
  // A line holding a line end would come back from the file as two: those lines are read back.
  const auto whole = [](const std::string& l) {
    return l.find('\r') == std::string::npos && l.find('\n') == std::string::npos;
  };
  if (std::all_of(lines.begin(), lines.end(), whole)) {
    writtenIdf_ = std::move(lines);
    writtenIdfReady_ = true;
  }
  return true;
}

bool TDebug::TakeWrittenIdf(std::vector<std::string>& lines) {
  if (!writtenIdfReady_) return false;
  lines = std::move(writtenIdf_);
  writtenIdf_.clear();
  writtenIdfReady_ = false;
  return true;
}

}  // namespace cv
