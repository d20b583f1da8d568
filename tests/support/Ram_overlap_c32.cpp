// The RAM-overlap check's reader of the 32-bit road's C file (Ram_overlap.h), after the host's
// preprocessor has expanded the run-time library's macros: the address lines
// asm("N = USER_RAM + 0x...;") with the declaration after each are the RAM map, every function
// defined in the file is a routine, and each statement line of a function is a step. Interrupt
// handlers are the functions declared with an interrupt priority level (IPL); the higher level
// interrupts the lower.
//
// Design choice: a statement writes the object on the left of its assignment (wholly when the
// left side is the object or its value member, partly when it is an element or a bit) and reads
// every other object it names; taking an object's address ("&") counts as a write and a read, as
// the library routines it is handed to go through the pointer (a temporary's only as a write:
// its address is taken to fill it).
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Ram_overlap_model.h"
#include "support/TestPaths.h"

namespace cvtest {

namespace {

using namespace ramcheck;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

uint32_t BytesOfType(const std::string& type, const std::string& count) {
  if (!count.empty()) return static_cast<uint32_t>(std::stoul(count));
  if (type == "BYTE" || type == "char") return 1;
  if (type == "WORD" || type == "short") return 2;
  if (type == "DFLOAT") return 8;
  return 4;
}

// The RAM map: the relocatable objects (relative to USER_RAM) and the absolute ones.
std::map<std::string, int> ReadMap(const std::string& text, Program& p) {
  static const std::regex line(
      R"re(asm\("(\w+)\s*=\s*(?:(\w+)\s*\+\s*)?0x([0-9A-Fa-f]+);"\);\s*extern\s+(?:volatile\s+)?(?:unsigned\s+)?(\w+)\s+(\w+)(?:\[(\d+)\])?)re");
  static const std::regex base(R"re(asm\("USER_RAM\s*=\s*0x([0-9A-Fa-f]+);"\))re");
  uint64_t userRam = 0;
  std::smatch m;
  if (std::regex_search(text, m, base)) userRam = std::stoull(m[1].str(), nullptr, 16);
  std::map<std::string, int> names;
  for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
    const std::smatch& d = *it;
    const std::string relative = d[2].str();
    if (relative == "SYSTEM_RAM" || (!relative.empty() && relative != "USER_RAM")) continue;
    const std::string name = d[1].str();
    if (names.count(name)) continue;
    Object o;
    o.name = name;
    o.identity = IdentityOfKey(name);
    o.storage = relative.empty() ? Storage::Module : StorageOfKey(name);
    o.first = std::stoull(d[3].str(), nullptr, 16) + (relative.empty() ? 0 : userRam);
    o.bytes = BytesOfType(d[4].str(), d[6].str());
    names[name] = p.AddObject(o);
  }
  return names;
}

struct Raw_function {
  std::string name;
  int priority = -1;  // -1 not a root, 0 main, 1-7 an interrupt priority level
  std::vector<std::string> lines;
};

std::vector<Raw_function> ReadFunctions(const std::vector<std::string>& lines) {
  static const std::regex header(R"(^[A-Za-z_].*?\b(\w+)\s*\(\s*(?:void)?\s*\)\s*\{\s*$)");
  static const std::regex ipl(R"(interrupt\s*\(\s*IPL(\d))");
  std::vector<Raw_function> out;
  bool inside = false;
  for (const std::string& line : lines) {
    std::smatch m;
    if (!inside && std::regex_match(line, m, header) && line.find('=') == std::string::npos) {
      Raw_function f;
      f.name = m[1].str();
      if (f.name == "main") f.priority = 0;
      std::smatch level;
      if (std::regex_search(line, level, ipl)) f.priority = std::stoi(level[1].str());
      out.push_back(f);
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (!line.empty() && line[0] == '}') {
      inside = false;
      continue;
    }
    out.back().lines.push_back(Trim(line));
  }
  return out;
}

// The assignment operators of a statement: where each begins and ends, and whether it is a
// compound one ("+=") that reads its target too.
struct Assign_op {
  size_t begin = 0, end = 0;
  bool compound = false;
};

std::vector<Assign_op> Assignments(const std::string& s) {
  std::vector<Assign_op> out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '=') continue;
    if (i + 1 < s.size() && s[i + 1] == '=') {
      ++i;
      continue;
    }
    const char before = i > 0 ? s[i - 1] : ' ';
    if (before == '!' || before == '=') continue;
    if (before == '<' || before == '>') {
      if (i > 1 && s[i - 2] == before) out.push_back({i - 2, i + 1, true});
      continue;
    }
    const bool compound = std::string("+-*/%&|^").find(before) != std::string::npos;
    out.push_back({compound ? i - 1 : i, i + 1, compound});
  }
  return out;
}

// The text without the controlling expressions of _Generic selections, which are not evaluated.
std::string WithoutGenericControls(std::string s) {
  for (size_t at = s.find("_Generic"); at != std::string::npos; at = s.find("_Generic", at + 1)) {
    const size_t open = s.find('(', at);
    if (open == std::string::npos) break;
    int depth = 0;
    for (size_t i = open + 1; i < s.size(); ++i) {
      if (s[i] == '(') ++depth;
      if (s[i] == ')') --depth;
      if (s[i] == ',' && depth == 0) {
        s.erase(open + 1, i - open);
        break;
      }
    }
  }
  return s;
}

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Statement_reader {
 public:
  Statement_reader(const Program& p, const std::map<std::string, int>& names) : p_(p), names_(names) {}

  // One line: what it writes on the left of each assignment (wholly when the target is the
  // object or its value member, partly when it is an element or a bit), what it reads elsewhere,
  // and the objects whose address it takes, which count as written and read.
  void Read(const std::string& line, Step& step) const {
    const std::string s = WithoutGenericControls(line);
    std::vector<std::pair<size_t, size_t>> targets;  // spans of written names, not reads
    for (const Assign_op& op : Assignments(s)) {
      size_t i = op.begin;
      while (i > 0 && (s[i - 1] == ' ' || s[i - 1] == ')')) --i;
      const bool element = i > 0 && s[i - 1] == ']';
      if (element) {
        // NAME[...] = : the element of NAME.
        int depth = 0;
        while (i > 0) {
          --i;
          if (s[i] == ']') ++depth;
          if (s[i] == '[' && --depth == 0) break;
        }
      }
      size_t end = i;
      size_t begin = i;
      while (begin > 0 && (IsWordChar(s[begin - 1]) || s[begin - 1] == '.')) --begin;
      const std::string target = s.substr(begin, end - begin);
      const size_t dot = target.find('.');
      const std::string name = target.substr(0, dot);
      const std::string member = dot == std::string::npos ? "" : target.substr(dot + 1);
      auto n = names_.find(name);
      if (n == names_.end()) continue;
      // A store through a pointer ("*(...) =") names no object here.
      if (begin > 0 && s[begin - 1] == '*') continue;
      targets.emplace_back(begin, begin + name.size());
      Cells(n->second, step.defs);
      const bool whole = !element && (member.empty() || member == "val" || member == "sval");
      if (whole && !op.compound)
        Cells(n->second, step.kills);
      else
        Cells(n->second, step.uses);
    }
    static const std::regex word(R"((&\s*\(?\s*)?\b(\w+)\b)");
    for (std::sregex_iterator it(s.begin(), s.end(), word), end; it != end; ++it) {
      const auto at = static_cast<size_t>(it->position(2));
      bool written = false;
      for (const auto& [b, e] : targets) written = written || (at == b);
      if (written) continue;
      auto n = names_.find((*it)[2].str());
      if (n == names_.end()) continue;
      // A temporary's address is taken to fill it (the join routines write it through the
      // pointer): its value starts there, as on the PIC18, whose code loads the address as a
      // number and names no temporary.
      if ((*it)[1].matched && p_.objects[static_cast<size_t>(n->second)].storage == Storage::Temporary) {
        Cells(n->second, step.defs);
        Cells(n->second, step.kills);
        continue;
      }
      Cells(n->second, step.uses);
      if ((*it)[1].matched) Cells(n->second, step.defs);
    }
  }

 private:
  void Cells(int object, std::vector<int>& to) const {
    for (uint32_t b = 0; b < p_.objects[static_cast<size_t>(object)].bytes; ++b)
      to.push_back(p_.CellOf(object, b));
  }

  const Program& p_;
  const std::map<std::string, int>& names_;
};

void BuildRoutines(const std::vector<Raw_function>& functions, const std::map<std::string, int>& names,
                   Program& p) {
  std::map<std::string, int> routineOf;
  for (const Raw_function& f : functions) {
    routineOf[f.name] = static_cast<int>(p.routines.size());
    p.routines.push_back(Routine{f.name, {}});
    if (f.priority >= 0) p.roots.push_back(Root{routineOf[f.name], f.priority});
  }
  static const std::regex label(R"(^(\w+):;?$)");
  static const std::regex jump(R"(^goto\s+(\w+)\s*;$)");
  static const std::regex branch(R"(^if\s*\((.*)\)\s*goto\s+(\w+)\s*;$)");
  static const std::regex call(R"(^(\w+)\s*\(\s*\)\s*;$)");
  static const std::regex forever(R"(^while\s*\(\s*1\s*\)\s*\{\s*\}\s*;?$)");
  const Statement_reader reader(p, names);
  for (size_t r = 0; r < functions.size(); ++r) {
    std::vector<Step>& steps = p.routines[r].steps;
    std::map<std::string, int> labels;
    std::vector<std::pair<size_t, std::string>> jumps;  // step, label
    std::vector<std::string> pending;
    for (const std::string& line : functions[r].lines) {
      std::smatch m;
      if (line.empty() || line.rfind("asm", 0) == 0 || line.rfind("//", 0) == 0) continue;
      if (std::regex_match(line, m, label)) {
        pending.push_back(m[1].str());
        continue;
      }
      const int index = static_cast<int>(steps.size());
      for (const std::string& l : pending) labels[l] = index;
      pending.clear();
      Step step;
      step.text = line;
      bool fallsThrough = true;
      if (std::regex_match(line, m, jump)) {
        jumps.emplace_back(steps.size(), m[1].str());
        fallsThrough = false;
      } else if (std::regex_match(line, m, branch)) {
        reader.Read(m[1].str(), step);
        jumps.emplace_back(steps.size(), m[2].str());
      } else if (line.rfind("return", 0) == 0) {
        fallsThrough = false;
      } else if (std::regex_match(line, forever)) {
        step.next.push_back(index);
        fallsThrough = false;
      } else if (std::regex_match(line, m, call) && routineOf.count(m[1].str())) {
        step.call = routineOf[m[1].str()];
      } else {
        reader.Read(line, step);
      }
      if (fallsThrough) step.next.push_back(index + 1);
      steps.push_back(step);
    }
    const int end = static_cast<int>(steps.size());
    for (const std::string& l : pending) labels[l] = end;
    for (auto& [s, l] : jumps)
      if (auto it = labels.find(l); it != labels.end()) steps[s].next.push_back(it->second);
    // A jump or fall past the last statement leaves the routine.
    for (Step& step : steps) std::erase_if(step.next, [&](int n) { return n >= end; });
  }
}

}  // namespace

Ram_check Check_c32_ram(const std::string& expandedC) {
  Ram_check result;
  Program p;
  const std::map<std::string, int> names = ReadMap(expandedC, p);
  const std::vector<Raw_function> functions = ReadFunctions(plat::SplitLines(expandedC));
  if (functions.empty()) {
    result.note = "the C file defines no function";
    return result;
  }
  BuildRoutines(functions, names, p);
  result.checked = true;
  result.findings = Analyse(p);
  return result;
}

std::string Expand_c32(const std::string& cPath, std::string* error) {
  plat::ProcessOptions o;
  o.program = "gcc";
  o.args = {"-E", "-P", "-m32", "-I" + SourceDir() + "/tests/support/host32", cPath};
  o.workingFolder = plat::ExtractFileDir(cPath);
  o.timeoutMs = 60000;
  const plat::ProcessResult r = plat::RunProcess(o);
  if (!r.Succeeded()) {
    if (error) *error = "the preprocessor: " + r.Describe() + "\n" + r.errorOutput;
    return {};
  }
  return r.output;
}

}  // namespace cvtest
