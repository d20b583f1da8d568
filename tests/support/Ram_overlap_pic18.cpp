// The RAM-overlap check's reader of a PIC18 program (Ram_overlap.h): the assembler file's "equ"
// lines are the RAM map, its code from the start label QBCDSTD on is cut into routines at the
// entry labels of procedures (PROC_), interrupt handlers (ISR_) and the main block (MAIN), and
// each instruction becomes a step with the bytes it reads and writes and where it goes next. The
// interrupt vectors at 0x08 (high priority) and 0x18 (low) give the handlers' priorities; the
// listing's symbol table and the debug file's procedure records give the frames.
//
// Design choice: only names of the RAM map count. The run-time library's routines work on the
// system bytes below user RAM and reach user RAM only through the index registers, so a call of
// one of them reads and writes nothing here; special function registers lie above the device's
// RAM and are left out.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "platform/Text.h"
#include "support/Ram_overlap_model.h"

namespace cvtest {

namespace {

using namespace ramcheck;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// The comma-separated operands, commas inside parentheses kept.
std::vector<std::string> Operands(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!Trim(cur).empty() || !out.empty()) out.push_back(Trim(cur));
  return out;
}

struct Name {
  int object = -1;
  uint32_t offset = 0;
};

// The RAM map: every "equ" line inside user RAM, byte lines (a base name followed by "H", "HH",
// "HHH" one byte further each) joined to their object.
class Ram_map {
 public:
  Ram_map(const std::vector<std::string>& lines, uint64_t ramStart, uint64_t ramEnd, Program& p) {
    static const std::regex equ(R"(^(\S+)\s+[Ee][Qq][Uu]\s+(0[xX][0-9A-Fa-f]+|\d+)\s*$)");
    std::map<std::string, uint64_t> at;  // upper-case name -> address
    std::map<std::string, std::string> spelt;
    for (const std::string& line : lines) {
      std::smatch m;
      if (!std::regex_match(line, m, equ)) continue;
      const uint64_t a = std::stoull(m[2].str(), nullptr, 0);
      if (a < ramStart || a >= ramEnd) continue;
      at[Upper(m[1].str())] = a;
      spelt[Upper(m[1].str())] = m[1].str();
    }
    std::map<std::string, std::pair<std::string, uint32_t>> byteOf;  // name -> base, offset
    for (const auto& [name, a] : at) {
      size_t k = 0;
      while (k < name.size() && name[name.size() - 1 - k] == 'H') ++k;
      for (size_t cut = std::min<size_t>(k, 3); cut >= 1; --cut) {
        const std::string base = name.substr(0, name.size() - cut);
        auto b = at.find(base);
        if (b != at.end() && b->second + cut == a) {
          byteOf[name] = {base, static_cast<uint32_t>(cut)};
          break;
        }
      }
    }
    std::map<std::string, uint32_t> bytes;
    for (const auto& [name, a] : at)
      if (!byteOf.count(name)) bytes[name] = std::max<uint32_t>(1, BytesOfKey(spelt[name]));
    for (const auto& [name, base] : byteOf) bytes[base.first] = std::max(bytes[base.first], base.second + 1);
    for (const auto& [name, n] : bytes) {
      const std::string& key = spelt[name];
      Object o;
      o.name = key;
      o.identity = IdentityOfKey(key);
      o.storage = StorageOfKey(key);
      o.first = at[name];
      o.bytes = n;
      names_[name] = Name{p.AddObject(o), 0};
    }
    for (const auto& [name, base] : byteOf) names_[name] = Name{names_[base.first].object, base.second};
  }

  // A register operand: a name of the map, or such a name plus a byte offset.
  std::optional<Name> Operand(std::string text, const Program& p) const {
    text = Upper(Trim(text));
    while (text.size() > 1 && text.front() == '(' && text.back() == ')')
      text = Trim(text.substr(1, text.size() - 2));
    uint32_t plus = 0;
    const size_t sign = text.find('+');
    if (sign != std::string::npos) {
      const std::string tail = Trim(text.substr(sign + 1));
      if (tail.empty() || tail.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      plus = static_cast<uint32_t>(std::stoul(tail));
      text = Trim(text.substr(0, sign));
    }
    auto it = names_.find(text);
    if (it == names_.end()) return std::nullopt;
    Name n = it->second;
    n.offset += plus;
    if (n.offset >= p.objects[static_cast<size_t>(n.object)].bytes) return std::nullopt;
    return n;
  }

  // The objects whose address a literal takes ("LFSR 0,M24_U272", "MOVLW LOW(L5_U16)").
  std::vector<int> AddressesIn(const std::string& literal) const {
    static const std::regex word(R"([A-Za-z_?#][\w?#]*)");
    std::vector<int> out;
    for (std::sregex_iterator it(literal.begin(), literal.end(), word), end; it != end; ++it) {
      auto n = names_.find(Upper(it->str()));
      if (n != names_.end()) out.push_back(n->second.object);
    }
    return out;
  }

 private:
  std::map<std::string, Name> names_;
};

enum class Effect { None, Use, Def, UseDef };

// What an instruction does to its register operand, by mnemonic. `d` is the destination operand
// (W or F) of the instructions that have one.
struct Opcode {
  const char* mnemonic;
  bool hasDestination;  // the result goes to W ("0", "W") or back to the register
  Effect effect;        // on the register when the result goes back to it
  bool skips;           // may skip the next instruction
};

const Opcode kOpcodes[] = {
    {"ADDWF", true, Effect::UseDef, false},  {"ADDWFC", true, Effect::UseDef, false},
    {"ANDWF", true, Effect::UseDef, false},  {"IORWF", true, Effect::UseDef, false},
    {"XORWF", true, Effect::UseDef, false},  {"SUBWF", true, Effect::UseDef, false},
    {"SUBWFB", true, Effect::UseDef, false}, {"SUBFWB", true, Effect::UseDef, false},
    {"COMF", true, Effect::UseDef, false},   {"DECF", true, Effect::UseDef, false},
    {"INCF", true, Effect::UseDef, false},   {"RLCF", true, Effect::UseDef, false},
    {"RLNCF", true, Effect::UseDef, false},  {"RRCF", true, Effect::UseDef, false},
    {"RRNCF", true, Effect::UseDef, false},  {"SWAPF", true, Effect::UseDef, false},
    {"MOVF", true, Effect::Use, false},      {"DECFSZ", true, Effect::UseDef, true},
    {"DCFSNZ", true, Effect::UseDef, true},  {"INCFSZ", true, Effect::UseDef, true},
    {"INFSNZ", true, Effect::UseDef, true},  {"NEGF", false, Effect::UseDef, false},
    {"BSF", false, Effect::UseDef, false},   {"BCF", false, Effect::UseDef, false},
    {"BTG", false, Effect::UseDef, false},   {"CLRF", false, Effect::Def, false},
    {"SETF", false, Effect::Def, false},     {"MOVWF", false, Effect::Def, false},
    {"MULWF", false, Effect::Use, false},    {"CPFSEQ", false, Effect::Use, true},
    {"CPFSGT", false, Effect::Use, true},    {"CPFSLT", false, Effect::Use, true},
    {"TSTFSZ", false, Effect::Use, true},    {"BTFSC", false, Effect::Use, true},
    {"BTFSS", false, Effect::Use, true},
};

const Opcode* FindOpcode(const std::string& mnemonic) {
  for (const Opcode& o : kOpcodes)
    if (mnemonic == o.mnemonic) return &o;
  return nullptr;
}

bool IsBranch(const std::string& m) {
  static const std::set<std::string> b = {"BC", "BN", "BNC", "BNN", "BNOV", "BNZ", "BOV", "BZ"};
  return b.count(m) > 0;
}

uint32_t SizeOf(const std::string& m) {
  return m == "MOVFF" || m == "GOTO" || m == "CALL" || m == "LFSR" ? 4 : 2;
}

bool IsEntry(const std::string& label) {
  const std::string u = Upper(label);
  return u.rfind("PROC_", 0) == 0 || u.rfind("ISR_", 0) == 0 || u == "MAIN";
}

// One instruction as read, before its targets are resolved.
struct Raw {
  std::string mnemonic;
  std::vector<std::string> operands;
  std::string text;
  uint32_t offset = 0;  // bytes from the routine's entry
};

struct Raw_routine {
  std::string name;
  std::vector<Raw> code;
  std::map<std::string, size_t> labels;  // upper-case label -> index of the instruction it names
};

void AddCells(const Program& p, int object, std::vector<int>& to) {
  for (uint32_t b = 0; b < p.objects[static_cast<size_t>(object)].bytes; ++b)
    to.push_back(p.CellOf(object, b));
}

// The register effects of one instruction.
void Effects(const Raw& raw, const Ram_map& map, const Program& p, Step& step) {
  const std::string& m = raw.mnemonic;
  auto cell = [&](const std::string& operand) -> int {
    std::optional<Name> n = map.Operand(operand, p);
    return n ? p.CellOf(n->object, n->offset) : -1;
  };
  if (m == "MOVFF" && raw.operands.size() == 2) {
    if (int s = cell(raw.operands[0]); s >= 0) step.uses.push_back(s);
    if (int d = cell(raw.operands[1]); d >= 0) {
      step.defs.push_back(d);
      step.kills.push_back(d);
    }
    return;
  }
  if (m == "LFSR" || (m.size() == 4 && m.compare(2, 2, "LW") == 0)) {
    const std::string literal = raw.operands.empty() ? std::string() : raw.operands.back();
    for (int object : map.AddressesIn(literal)) {
      AddCells(p, object, step.uses);
      AddCells(p, object, step.defs);
    }
    return;
  }
  const Opcode* op = FindOpcode(m);
  if (op == nullptr || raw.operands.empty()) return;
  const int c = cell(raw.operands[0]);
  if (c < 0) return;
  Effect e = op->effect;
  if (op->hasDestination && raw.operands.size() >= 2) {
    const std::string d = Upper(raw.operands[1]);
    if (d == "0" || d == "W") e = Effect::Use;
  }
  if (e == Effect::Use || e == Effect::UseDef) step.uses.push_back(c);
  if (e == Effect::Def || e == Effect::UseDef) step.defs.push_back(c);
  if (e == Effect::Def) step.kills.push_back(c);
}

struct Code {
  std::vector<Raw_routine> routines;
  std::map<std::string, int> entries;  // upper-case entry label -> routine
  std::string highVector, lowVector;   // jump targets at 0x08 and 0x18
};

Code ReadCode(const std::vector<std::string>& lines) {
  Code code;
  bool user = false;
  std::vector<std::string> pending;
  int vector = 0;  // 2 after "org 0x08", 1 after "org 0x18", until the first instruction
  for (const std::string& line : lines) {
    std::string text = line;
    const size_t semi = text.find(';');
    const bool column0 = !text.empty() && text[0] != ' ' && text[0] != '\t';
    if (semi != std::string::npos) text = text.substr(0, semi);
    if (Trim(text).empty()) continue;
    if (column0) {
      const std::string label = Trim(text.substr(0, text.find_first_of(" \t")));
      if (Upper(label) == "QBCDSTD") user = true;
      if (Upper(label) == "QB#ASMEND") break;
      if (!user) continue;
      if (IsEntry(label)) {
        code.entries[Upper(label)] = static_cast<int>(code.routines.size());
        code.routines.push_back(Raw_routine{label, {}, {}});
        pending.clear();
        continue;
      }
      pending.push_back(Upper(label));
      continue;
    }
    const std::string body = Trim(text);
    const size_t gap = body.find_first_of(" \t");
    Raw raw;
    raw.mnemonic = Upper(body.substr(0, gap));
    raw.operands = gap == std::string::npos ? std::vector<std::string>{} : Operands(body.substr(gap + 1));
    raw.text = body;
    if (raw.mnemonic == "ORG") {
      const std::string at = raw.operands.empty() ? "" : Upper(raw.operands[0]);
      vector = at == "0X08" || at == "8" ? 2 : at == "0X18" || at == "24" ? 1 : 0;
      continue;
    }
    if (vector != 0 && (raw.mnemonic == "BRA" || raw.mnemonic == "GOTO") && !raw.operands.empty()) {
      (vector == 2 ? code.highVector : code.lowVector) = Upper(raw.operands[0]);
    }
    vector = 0;
    if (!user || code.routines.empty()) continue;
    static const std::set<std::string> directives = {"LIST", "NOLIST", "CONFIG",   "END",        "DB",   "DW",
                                                     "DATA", "EXPAND", "NOEXPAND", "ERRORLEVEL", "RADIX"};
    if (directives.count(raw.mnemonic)) continue;
    Raw_routine& r = code.routines.back();
    raw.offset = r.code.empty() ? 0 : r.code.back().offset + SizeOf(r.code.back().mnemonic);
    for (const std::string& l : pending) r.labels[l] = r.code.size();
    pending.clear();
    r.code.push_back(raw);
  }
  return code;
}

// Where a jump goes: an instruction of the same routine, another routine's entry, or nowhere
// known (a library routine, a label of another routine).
struct Target {
  int step = -1;
  int routine = -1;
};

Target Resolve(const Code& code, size_t r, size_t at, const std::string& operand) {
  const Raw_routine& routine = code.routines[r];
  const std::string t = Upper(Trim(operand));
  if (!t.empty() && t[0] == '$') {
    std::string rest = Trim(t.substr(1));
    long delta = 0;
    if (!rest.empty()) {
      const bool minus = rest[0] == '-';
      rest = Trim(rest.substr(1));
      if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) return {};
      delta = std::stol(rest) * (minus ? -1 : 1);
    }
    const long want = static_cast<long>(routine.code[at].offset) + delta;
    for (size_t i = 0; i < routine.code.size(); ++i)
      if (static_cast<long>(routine.code[i].offset) == want) return Target{static_cast<int>(i), -1};
    return {};
  }
  if (auto l = routine.labels.find(t); l != routine.labels.end())
    return Target{l->second < routine.code.size() ? static_cast<int>(l->second) : -1, -1};
  if (auto e = code.entries.find(t); e != code.entries.end()) return Target{-1, e->second};
  return {};
}

void BuildSteps(const Code& code, const Ram_map& map, Program& p) {
  for (const Raw_routine& r : code.routines) p.routines.push_back(Routine{r.name, {}});
  for (size_t r = 0; r < code.routines.size(); ++r) {
    const Raw_routine& raw = code.routines[r];
    std::vector<Step>& steps = p.routines[r].steps;
    const int n = static_cast<int>(raw.code.size());
    for (int i = 0; i < n; ++i) {
      const Raw& in = raw.code[static_cast<size_t>(i)];
      Step step;
      step.text = in.text;
      Effects(in, map, p, step);
      const std::string& m = in.mnemonic;
      const int next = i + 1 < n ? i + 1 : -1;
      auto go = [&](int s) {
        if (s >= 0) step.next.push_back(s);
      };
      const std::string target = in.operands.empty() ? std::string() : in.operands[0];
      if (m == "RETURN" || m == "RETFIE" || m == "RETLW") {
        // the routine ends here
      } else if (m == "BRA" || m == "GOTO") {
        const Target t = Resolve(code, r, static_cast<size_t>(i), target);
        if (t.routine >= 0)
          step.call = t.routine;  // a tail call: the callee returns for this routine
        else
          go(t.step);
      } else if (m == "CALL" || m == "RCALL") {
        const Target t = Resolve(code, r, static_cast<size_t>(i), target);
        step.call = t.routine;
        go(t.step);
        go(next);
      } else if (IsBranch(m)) {
        go(Resolve(code, r, static_cast<size_t>(i), target).step);
        go(next);
      } else {
        go(next);
        const Opcode* op = FindOpcode(m);
        if (op != nullptr && op->skips) go(i + 2 < n ? i + 2 : -1);
      }
      steps.push_back(step);
    }
  }
  for (const auto& [label, r] : code.entries)
    if (label == "MAIN") p.roots.push_back(Root{r, 0});
  std::set<int> vectored;
  for (const auto& [label, priority] : {std::pair{code.highVector, 2}, std::pair{code.lowVector, 1}})
    if (auto e = code.entries.find(label); e != code.entries.end()) {
      p.roots.push_back(Root{e->second, priority});
      vectored.insert(e->second);
    }
  // A handler that no vector names is taken to run at the high priority.
  for (const auto& [label, r] : code.entries)
    if (label.rfind("ISR_", 0) == 0 && !vectored.count(r)) p.roots.push_back(Root{r, 2});
}

// "name   0000004E" lines of the listing's symbol table, upper-case names.
std::map<std::string, uint64_t> ListingSymbols(const std::string& listing) {
  std::map<std::string, uint64_t> symbols;
  static const std::regex row(R"(^(\S+)\s+([0-9A-Fa-f]{8})\s*$)");
  bool table = false;
  for (const std::string& line : plat::SplitLines(listing)) {
    if (line.rfind("SYMBOL TABLE", 0) == 0) table = true;
    std::smatch m;
    if (table && std::regex_match(line, m, row))
      symbols[Upper(m[1].str())] = std::stoull(m[2].str(), nullptr, 16);
  }
  return symbols;
}

// True when the byte belongs to a variable of the module class or one placed by the program.
bool IsModuleByte(const Program& p, uint64_t address) {
  for (const Object& o : p.objects)
    if (o.storage == Storage::Module && address >= o.first && address < o.first + o.bytes) return true;
  return false;
}

void ReadFrames(const std::string& debug, const std::string& listing, const Code& code, uint64_t ramEnd,
                Program& p) {
  std::map<uint64_t, int> routineAt;
  for (const auto& [name, address] : ListingSymbols(listing))
    if (auto e = code.entries.find(name); e != code.entries.end()) routineAt[address] = e->second;
  static const std::regex record(
      R"(^\s*\.(?:proc|func|isr|event) \w+ \d+ \$([0-9A-Fa-f]+) (\d+) \$([0-9A-Fa-f]+) (\d+) \d+ \d+ (.+?)\s*$)");
  static const std::regex variable(R"(^\s*\.(?:var \w+|ret \w+) \$([0-9A-Fa-f]+) .* (\S+)\s*$)");
  bool inside = false;
  for (const std::string& line : plat::SplitLines(debug)) {
    std::smatch m;
    if (std::regex_match(line, m, record)) {
      Frame f;
      f.name = m[5].str();
      f.first = std::stoull(m[3].str(), nullptr, 16);
      f.bytes = static_cast<uint32_t>(std::stoul(m[4].str()));
      const uint64_t start = std::stoull(m[1].str(), nullptr, 16);
      if (auto r = routineAt.find(start); r != routineAt.end() && start != 0) f.routine = r->second;
      p.frames.push_back(f);
      inside = true;
    } else if (Trim(line) == ".end") {
      inside = false;
    } else if (inside && std::regex_match(line, m, variable)) {
      const uint64_t address = std::stoull(m[1].str(), nullptr, 16);
      if (address >= 25 && address < ramEnd && !IsModuleByte(p, address))
        p.frames.back().records.emplace_back(m[2].str(), address);
    }
  }
}

uint64_t DebugValue(const std::string& debug, const std::string& key, uint64_t otherwise) {
  const std::regex row(R"(^\s*\.)" + key + R"( \$([0-9A-Fa-f]+)\s*$)");
  for (const std::string& line : plat::SplitLines(debug)) {
    std::smatch m;
    if (std::regex_match(line, m, row)) return std::stoull(m[1].str(), nullptr, 16);
  }
  return otherwise;
}

}  // namespace

Ram_check Check_pic18_ram(const std::string& assembler, const std::string& listing,
                          const std::string& debug) {
  Ram_check result;
  const std::vector<std::string> lines = plat::SplitLines(assembler);
  // User RAM starts after the 25 system bytes; the device's RAM ends where the debug file says
  // (special function registers lie above it).
  const uint64_t ramEnd = DebugValue(debug, "ram_total", 0xF00);
  Program p;
  const Ram_map map(lines, 25, ramEnd, p);
  const Code code = ReadCode(lines);
  if (code.routines.empty()) {
    result.note = "the assembler file holds no routine";
    return result;
  }
  BuildSteps(code, map, p);
  if (!debug.empty() && !listing.empty()) ReadFrames(debug, listing, code, ramEnd, p);
  result.checked = true;
  result.findings = Analyse(p);
  return result;
}

}  // namespace cvtest
