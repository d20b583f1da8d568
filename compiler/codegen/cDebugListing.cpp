// Reading back what the toolsuite produced: the assembler listing (source-line markers, code and
// constant-table words at fixed columns), on the 16-bit core the linker map, and the HEX image.
// The 8-bit listing gives the words as the assembler lists them; the 16-bit reader takes only
// the addresses from the listing and the words themselves from the HEX image, because its
// listing shows the operand bytes in another order. A constant-table line is one whose source
// text (from column 29) begins with the word "DB" in any case: the back ends write it indented.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "compiler/codegen/cDebug.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cHexFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace cv {

namespace {

// Columns from, to (1-based, inclusive); shorter when the line ends first.
std::string_view Cols(std::string_view s, size_t from, size_t to) {
  if (from > s.size()) return {};
  return s.substr(from - 1, to - from + 1);
}

char Col(std::string_view s, size_t c) {
  return c <= s.size() ? s[c - 1] : '\0';
}

bool IsHexText(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool IsDecText(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The value of hex digits the caller has checked (a listing address or word, a HEX record
// field: every line of the listing has some); anything else is read as before, by the library.
int32_t HexValue(std::string_view s) {
  if (!s.empty() && s.size() <= 15) {
    uint64_t v = 0;
    bool digits = true;
    for (const char c : s) {
      const unsigned d = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                         : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                : 16u;
      if (d == 16u) {
        digits = false;
        break;
      }
      v = v * 16 + d;
    }
    if (digits) return static_cast<int32_t>(v);
  }
  return static_cast<int32_t>(std::stoul(std::string(s), nullptr, 16));
}

std::string_view TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// The text after the leading line number and the one character behind it.
std::string_view AfterLineNumber(std::string_view line) {
  std::string_view t = TrimLeft(line);
  size_t i = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  return i + 1 <= t.size() ? t.substr(i + 1) : std::string_view{};
}

std::vector<std::string> ReadLines(const std::string& path, bool& found) {
  std::string bytes;
  found = plat::ReadFileBytes(path, bytes);
  return found ? plat::SplitLines(bytes) : std::vector<std::string>{};
}

// The marker fields at the given columns; kind 0 when they do not convert.
TMarker MarkerAt(std::string_view t, size_t letterCol, size_t fileCol, size_t lineCol, size_t procCol) {
  TMarker m;
  const char letter = Col(t, letterCol);
  if (letter != 'M' && letter != 'P') return m;
  const std::string_view file = Cols(t, fileCol, fileCol + 2);
  const std::string_view line = Cols(t, lineCol, lineCol + 5);
  if (file.size() != 3 || line.size() != 6 || !IsDecText(file) || !IsDecText(line)) return m;
  if (letter == 'P') {
    const std::string_view proc = Cols(t, procCol, procCol + 5);
    if (proc.size() != 6 || !IsDecText(proc)) return m;
    m.proc = std::stoi(std::string(proc));
  }
  m.kind = 1;
  m.letter = letter;
  m.file = std::stoi(std::string(file));
  m.line = std::stoi(std::string(line));
  return m;
}

}  // namespace

int32_t TDebug::ListingAddress(std::string_view line) const {
  if (ServesWideCores(dodevurerKind)) {
    const std::string a = plat::Trim(std::string(AfterLineNumber(line).substr(0, 6)));
    return a.size() == 6 && IsHexText(a) ? HexValue(a) : -1;
  }
  if (line.size() >= 7 && line[0] != ' ' && IsHexText(line.substr(0, 6))) return HexValue(line.substr(0, 6));
  return -1;
}

TMarker TDebug::ParseMarker(std::string_view line) const {
  TMarker none;
  const std::string_view s = line;
  switch (dodevurerKind) {
    case dkNative:
    case dkQuorvel:
      if (s.size() > 62 && Col(s, 29) == '?') {
        const TMarker m = MarkerAt(s, 50, 39, 43, 51);
        if (m.kind) return m;
      }
      if (s.size() > 40 && Col(s, 29) == '?' && Cols(s, 38, 40) == "END") return TMarker{2, 0, 0, -1, 0};
      return none;
    case dkPBP:
      if (s.empty() || s[0] == ' ' || Cols(s, 30, 31) != "RD") return none;
      if (s.size() > 58) {
        const TMarker m = MarkerAt(s, 53, 42, 46, 54);
        if (m.kind) return m;
      }
      if (s.size() >= 40 && Cols(s, 41, 43) == "END") return TMarker{2, 0, 0, -1, 0};
      return none;
    case dkAllied8:
    case dkPellion:
      if (s.empty() || s[0] == ' ' || Cols(s, 29, 30) != "RD") return none;
      if (s.size() > 57) {
        const TMarker m = MarkerAt(s, 52, 41, 45, 53);
        if (m.kind) return m;
      }
      if (s.size() >= 39 && Cols(s, 40, 42) == "END") return TMarker{2, 0, 0, -1, 0};
      return none;
    default: {
      std::string t(line);
      const std::string upper = plat::UpperAscii(t);
      const size_t at = upper.find("; RD_I");
      if (at != std::string::npos) t = std::string(TrimLeft(std::string_view(upper).substr(at + 1)));
      if (t.size() >= 30 && t.compare(0, 2, "RD") == 0) return MarkerAt(t, 24, 13, 17, 25);
      if (t.size() > 13 && t.compare(0, 2, "RD") == 0 && Cols(t, 12, 14) == "END")
        return TMarker{2, 0, 0, -1, 0};
      return none;
    }
  }
}

bool TDebug::ParseCodeLine(std::string_view line, TInstruction& group) {
  if (line.size() < 23) return false;
  group.count = 0;
  group.label.clear();
  // Constant data: the first word of the source text is "DB".
  const std::string_view source = TrimLeft(line.size() > 28 ? line.substr(28) : std::string_view{});
  const bool db = source.size() >= 2 && plat::EqualsNoCase(source.substr(0, 2), "DB") &&
                  (source.size() == 2 || source[2] == ' ' || source[2] == '\t');
  group.section = db ? kSectionConstData : kSectionCode;
  for (size_t c : {8u, 13u, 18u}) {
    const std::string_view w = Cols(line, c, c + 3);
    if (w.size() == 4 && IsHexText(w)) group.words[group.count++] = static_cast<uint32_t>(HexValue(w));
  }
  return group.count > 0;
}

bool TDebug::ParseCodeLine16(std::string_view line, TInstruction& group) {
  const std::string_view rest = AfterLineNumber(line);
  if (rest.size() <= 15) return false;
  group.section = kSectionCode;
  group.label.clear();
  group.count = 0;
  const std::string_view a = Cols(rest, 9, 10), b = Cols(rest, 12, 13), c = Cols(rest, 15, 16);
  if (!IsHexText(a) || !IsHexText(b) || !IsHexText(c) || a.size() != 2 || b.size() != 2 || c.size() != 2)
    return false;
  group.words[0] = static_cast<uint32_t>(HexValue(a) << 16 | HexValue(b) << 8 | HexValue(c));
  group.count = 1;
  return true;
}

bool TDebug::ParseConstLabel(std::string_view line, std::string& label) {
  if (line.size() <= 32 || Cols(line, 29, 32) != "_DB_") return false;
  label = std::string(line.substr(28));
  return true;
}

bool TDebug::ParseGlobal(std::string_view line, int32_t& address) const {
  const size_t at = line.find(".global");
  if (at == std::string_view::npos) return false;
  size_t i = at + 7;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ') ++i;
  size_t j = i;
  while (j < line.size() && static_cast<unsigned char>(line[j]) > ' ') ++j;
  if (j == i) return false;
  address = map.SymbolAddress(line.substr(i, j - i));
  return address >= 0;
}

bool TDebug::IsContinuationLine(std::string_view line, std::string_view next) {
  const std::string_view t = TrimLeft(line);
  size_t i = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  if (i == 0) return false;
  const std::string n = plat::Trim(std::string(next));
  return n.compare(0, i, t.substr(0, i)) == 0;
}

std::string TDebug::JoinContinuationLine(std::string_view line, std::string_view next, int32_t address) {
  const std::string l = plat::Trim(std::string(line));
  const std::string n = plat::Trim(std::string(next));
  size_t i = 0;
  while (i < l.size() && std::isdigit(static_cast<unsigned char>(l[i]))) ++i;
  char addr[16];
  std::snprintf(addr, sizeof addr, "%06X", static_cast<unsigned>(address + 2) & 0xFFFFFFu);
  return l.substr(0, i) + " " + addr + "  " + std::string(Cols(l, 23, 24)) + " " +
         std::string(Cols(l, 26, 27)) + " " + std::string(Cols(n, 14, 15));
}

bool TDebug::IsSymbolTableLine(std::string_view line) const {
  return line.substr(0, core == 0 ? 12 : 15) == (core == 0 ? "SYMBOL TABLE" : "DEFINED SYMBOLS");
}

void TDebug::AddMarkerEntry(int32_t address, const TMarker& marker) {
  if (marker.kind == kEntryMarker) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (it->kind != kEntryMarker) continue;
      if (it->address == address) {
        it->kind = marker.kind;
        it->file = marker.file;
        it->line = marker.line;
        it->proc = marker.proc;
        it->letter = marker.letter;
        return;
      }
      break;
    }
  }
  TListItem e;
  e.address = address;
  e.kind = marker.kind;
  e.file = marker.file;
  e.line = marker.line;
  e.proc = marker.proc;
  e.letter = marker.letter;
  e.instruction = TInstruction{};
  entries.push_back(e);
}

void TDebug::AddCodeEntries(int32_t address, const TInstruction& group) {
  const bool wasEmpty = entries.empty();
  for (int i = 0; i < group.count; ++i) {
    const int32_t a = address + 2 * i;
    TListItem* e = nullptr;
    if (i == 0 && !entries.empty() && entries.back().address == a) {
      e = &entries.back();
    } else {
      entries.emplace_back();
      e = &entries.back();
      e->address = a;
    }
    e->instruction = group;
    e->instruction.words[0] = group.words[i];
    e->instruction.words[1] = e->instruction.words[2] = 0;
    e->instruction.count = 1;
    if (i > 0 || wasEmpty) e->instruction.label.clear();
  }
}

void TDebug::AddHexRange(uint8_t section, int64_t from, bool onlyUsed, int64_t to) {
  const THexFile& hex = HexFile();
  // A map with absurd section values must not make the reader run away: a range of every
  // word ends at the top of the program memory, a range of used words at the top of the
  // 24-bit word space.
  if (from < 0) from = 0;
  to = std::min<int64_t>(to, onlyUsed ? int64_t{0x2000000} : 2 * int64_t{programMemorySize});
  for (int32_t a = static_cast<int32_t>(from); a < to; a += 4) {
    if (onlyUsed && !hex.IsUsed(a)) continue;
    TListItem e;
    e.address = a / 2;
    e.instruction.section = section;
    e.instruction.moduleIndex = -1;
    e.instruction.count = 1;
    e.instruction.words[0] = static_cast<uint32_t>(
        (hex.GetEntry(a) & 0xFF) << 16 | (hex.GetEntry(a + 1) & 0xFF) << 8 | (hex.GetEntry(a + 2) & 0xFF));
    entries.push_back(e);
  }
}

void TDebug::ReadListing() {
  entries.clear();
  // The listing is the largest file of the compile; its lines are only looked at, so they are
  // views into the bytes read.
  std::string bytes;
  const std::vector<std::string_view> lines = plat::ReadFileBytes(ListingPath(), bytes)
                                                  ? plat::SplitLineViews(bytes)
                                                  : std::vector<std::string_view>{};
  int32_t moduleIndex = -1;
  std::string pendingLabel;
  bool inCode = false;
  for (const std::string_view line : lines) {
    const int32_t a = ListingAddress(line);
    if (IsCodeAddress(a)) {
      inCode = true;
      const TMarker m = ParseMarker(line);
      TInstruction group;
      std::string label;
      if (m.kind) {
        if (m.kind == kEntryMarker) moduleIndex = m.file;
        AddMarkerEntry(a, m);
      } else if (ParseCodeLine(line, group)) {
        group.moduleIndex = moduleIndex;
        if (group.section == kSectionConstData && !pendingLabel.empty()) {
          group.label = pendingLabel;
          pendingLabel.clear();
        }
        AddCodeEntries(a, group);
      } else if (ParseConstLabel(line, label)) {
        pendingLabel = plat::Trim(label);
      }
    } else if (inCode && IsSymbolTableLine(line)) {
      break;
    }
  }
}

void TDebug::ReadListing16() {
  entries.clear();
  const std::string base = SourceWithoutExtension(sourcePath_);
  bool haveList = false, haveMap = false, haveHex = false;
  std::vector<std::string> lines = ReadLines(ListingPath(), haveList);
  std::string ignored;
  haveMap = plat::ReadFileBytes(base + ".map", ignored);
  haveHex = plat::ReadFileBytes(base + ".hex", ignored);
  if (!haveList || !haveMap || !haveHex) return;
  THexFile& hex = HexFile();
  hex.LoadFromFile(base + ".hex", true);
  map.LoadFromFile(base + ".map");
  // In 64 bits: the map's values are outside input and may be anything.
  const int64_t text = map.SymbolAddress(".text");
  int64_t start = map.SymbolAddress("_progstart");
  if (start == 0) start = 512;
  const int64_t prog = map.SymbolAddress(".prog");
  const int64_t progSize = map.SymbolAddress(".prog.size");
  const int64_t init = map.SymbolAddress(".dinit");
  const int64_t initSize = map.SymbolAddress(".dinit.size");
  const int64_t cfg = 2 * int64_t{map.configurationLow};
  const int64_t cfgEnd = 2 * int64_t{map.configurationHigh} + 4;

  if (cfg > 0) AddHexRange(kSectionConfig, cfg, true, cfgEnd);
  AddHexRange(kSectionReset, 0, false, 8);
  AddHexRange(kSectionIvt, 8, false, 512);
  AddHexRange(kSectionAivt, 520, false, 1024);
  AddHexRange(kSectionInit, 2 * init, false, 2 * init + 2 * initSize);
  AddHexRange(kSectionProg, 2 * prog, false, 2 * prog + 2 * progSize);
  AddHexRange(kSectionText, 2 * text, false, 2 * start);

  auto hexWord = [&hex](int32_t a) {
    return static_cast<uint32_t>((hex.GetEntry(a) & 0xFF) << 16 | (hex.GetEntry(a + 1) & 0xFF) << 8 |
                                 (hex.GetEntry(a + 2) & 0xFF));
  };
  int32_t offset = 0, moduleIndex = -1, global = 0;
  bool globalPending = false;
  TMarker pending;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    int32_t g = 0;
    if (ParseGlobal(l, g)) {
      global = g;
      globalPending = true;
    }
    const TMarker m = ParseMarker(l);
    if (m.kind) {
      pending = m;
      continue;
    }
    const int32_t a = ListingAddress(l);
    if (IsCodeAddress(a)) {
      if (globalPending) {
        offset = static_cast<int32_t>(int64_t{global} - a);
        globalPending = false;
      }
      const int64_t wide = int64_t{offset} + a;
      if (wide < 0 || wide > 0x7FFFFFF) continue;  // an offset that leaves the address space
      const int32_t h = static_cast<int32_t>(wide);
      if ((prog < 0 || h < prog) && (cfg <= 0 || h < cfg / 2) && h >= start) {
        if (pending.kind) {
          AddMarkerEntry(h, pending);
          if (pending.kind == kEntryMarker) moduleIndex = pending.file;
          pending = TMarker{};
        }
        TInstruction group;
        if (ParseCodeLine16(l, group)) {
          const bool isCall = group.words[0] == 2;
          group.moduleIndex = moduleIndex;
          group.words[0] = hexWord(2 * h);
          AddCodeEntries(h, group);
          if (isCall) {
            group.words[0] = hexWord(2 * h + 4);
            AddCodeEntries(h + 2, group);
          }
        } else if (i + 1 < lines.size() && IsContinuationLine(l, lines[i + 1])) {
          lines[i + 1] = JoinContinuationLine(l, lines[i + 1], a);
        }
      }
    }
  }
}

void TDebug::ReadHexData() {
  bool found = false;
  const std::vector<std::string> lines = ReadLines(SourceWithoutExtension(sourcePath_) + ".hex", found);
  if (!found) return;
  int32_t upper = 0;
  bool config = false, eeprom = false;
  const int32_t b = programMemorySize;
  for (const std::string& line : lines) {
    if (line.size() <= 13 || line[0] != ':') continue;
    const std::string_view low = Cols(line, 4, 7);
    const int32_t addr16 = IsHexText(low) ? HexValue(low) : 0;
    const int32_t addr = IsHexText(low) ? (addr16 | upper) : 0;
    auto item = [&]() {
      THexItem h;
      h.address = addr16 | upper;
      // Two hex digits a byte from column 10 up to the two-digit checksum at the end.
      for (size_t i = 9; i + 4 <= line.size(); i += 2) {
        const std::string_view pair = std::string_view(line).substr(i, 2);
        if (IsHexText(pair)) h.bytes.push_back(static_cast<uint8_t>(HexValue(pair)));
      }
      return h;
    };
    if (addr < b || addr > b + 8) {
      if (Cols(line, 8, 9) == "04") {
        config = eeprom = false;
        const std::string swapped = std::string(Cols(line, 12, 13)) + std::string(Cols(line, 10, 11));
        upper = IsHexText(swapped) && swapped.size() == 4 ? HexValue(swapped) << 8 : 0;
        if (upper > 0x2FFFFF && upper <= 0x300016) config = true;
        if (upper > 0x300016) eeprom = true;
      } else if (config) {
        configItems.push_back(item());
      } else if (eeprom) {
        eepromItems.push_back(item());
      }
    } else {
      configItems.push_back(item());
    }
  }
}

void TDebug::CollectProcRanges() {
  auto store = [this](const TProcItem& r) {
    const std::string key = std::to_string(r.proc);
    auto it = procRanges.find(key);
    if (it == procRanges.end()) {
      procRanges.emplace(key, r);
      return;
    }
    it->second.end = std::max(it->second.end, r.end);
    it->second.lastLine = std::max(it->second.lastLine, r.lastLine);
  };
  bool open = false;
  TProcItem range;
  for (const TListItem& e : entries) {
    if (e.kind == kEntryMarker) {
      if (open && (range.proc < 0 || range.proc != e.proc)) {
        store(range);
        open = false;
      } else if (open) {
        range.end = e.address;
        range.lastLine = e.line;
      }
      if (!open) {
        open = true;
        range = TProcItem{e.proc, e.address, e.address, e.line, e.line};
      }
    } else if (e.kind != kEntryEnd && open) {
      range.end = e.address;
    }
  }
  if (open) store(range);
}

}  // namespace cv
