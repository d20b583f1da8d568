// The RAM-overlap check's analysis (Ram_overlap.h): liveness of every byte cell along the code of
// each routine, summaries of what each routine writes and reads across calls, then the two
// witnesses, placement and liveness, over the model both readers fill.
//
// Design choice: the liveness is exact for what the code names and conservative where it cannot
// see: a call counts as writing everything its callee may write and kills nothing; a routine hands
// to its callers only the reads of parameters and module variables that come before any write (a
// read of a callee's own local or temporary before it writes it is the callee's affair); reads and
// writes through an index register are seen where the object's address is taken.
#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <tuple>

#include "support/Ram_overlap_model.h"

namespace cvtest {

std::string Ram_check::Report() const {
  std::string text;
  if (!checked) return "not checked: " + note + "\n";
  for (const std::string& f : findings) text += f + "\n";
  return text;
}

namespace ramcheck {

namespace {

// ---- bit sets of cells ----------------------------------------------------------------------

class Bits {
 public:
  explicit Bits(size_t n = 0) : words_((n + 63) / 64, 0) {}
  void Set(int i) { words_[static_cast<size_t>(i) / 64] |= uint64_t{1} << (i % 64); }
  bool Test(int i) const { return (words_[static_cast<size_t>(i) / 64] >> (i % 64)) & 1; }
  void Clear(int i) { words_[static_cast<size_t>(i) / 64] &= ~(uint64_t{1} << (i % 64)); }
  // Adds the other set; true when this one grew.
  bool Merge(const Bits& other) {
    bool grew = false;
    for (size_t w = 0; w < words_.size(); ++w) {
      const uint64_t v = words_[w] | other.words_[w];
      grew = grew || v != words_[w];
      words_[w] = v;
    }
    return grew;
  }
  // Keeps only what the other set holds too; true when this one shrank.
  bool Intersect(const Bits& other) {
    bool shrank = false;
    for (size_t w = 0; w < words_.size(); ++w) {
      const uint64_t v = words_[w] & other.words_[w];
      shrank = shrank || v != words_[w];
      words_[w] = v;
    }
    return shrank;
  }
  void Fill(size_t n) {
    for (size_t i = 0; i < n; ++i) Set(static_cast<int>(i));
  }
  bool operator==(const Bits& other) const { return words_ == other.words_; }
  template <typename F>
  void ForEach(F f) const {
    for (size_t w = 0; w < words_.size(); ++w)
      for (uint64_t v = words_[w]; v != 0; v &= v - 1)
        f(static_cast<int>(w * 64 + static_cast<size_t>(__builtin_ctzll(v))));
  }

 private:
  std::vector<uint64_t> words_;
};

std::string Hex(uint64_t address) {
  char text[24];
  std::snprintf(text, sizeof text, "$%llX", static_cast<unsigned long long>(address));
  return text;
}

struct Summaries {
  std::vector<Bits> writes;                // every cell a routine writes, its callees included
  std::vector<Bits> always;                // the cells it writes whole on every path to its return
  std::vector<Bits> reads;                 // parameters and module variables it reads before writing them
  std::vector<std::vector<Bits>> liveOut;  // per routine, per step
  std::vector<std::vector<Bits>> liveIn;
  // Per cell, the cells of the other views of one storage at its byte (a parameter read at
  // another width or sign): writing one view writes them all.
  std::vector<std::vector<int>> views;
};

// The cells a step writes, with its callee's writes.
Bits WritesOf(const Program& p, const Summaries& s, const Step& step) {
  Bits w(p.cells.size());
  for (int c : step.defs) w.Set(c);
  if (step.call >= 0) w.Merge(s.writes[static_cast<size_t>(step.call)]);
  return w;
}

// Liveness of one routine with the callees' summaries as they stand.
void Liveness(const Program& p, Summaries& s, size_t r) {
  const Routine& routine = p.routines[r];
  const size_t n = routine.steps.size();
  std::vector<Bits>& out = s.liveOut[r];
  std::vector<Bits>& in = s.liveIn[r];
  out.assign(n, Bits(p.cells.size()));
  in.assign(n, Bits(p.cells.size()));
  bool changed = true;
  while (changed) {
    changed = false;
    for (size_t i = n; i-- > 0;) {
      const Step& step = routine.steps[i];
      Bits o(p.cells.size());
      for (int next : step.next) o.Merge(in[static_cast<size_t>(next)]);
      Bits l = o;
      for (int c : step.kills) {
        l.Clear(c);
        for (int v : s.views[static_cast<size_t>(c)]) l.Clear(v);
      }
      if (step.call >= 0) s.always[static_cast<size_t>(step.call)].ForEach([&](int c) { l.Clear(c); });
      for (int c : step.uses) l.Set(c);
      if (step.call >= 0) l.Merge(s.reads[static_cast<size_t>(step.call)]);
      if (!(o == out[i]) || !(l == in[i])) {
        out[i] = o;
        in[i] = l;
        changed = true;
      }
    }
  }
}

// The cells a routine writes whole on every path from its entry to a return, with the callees'
// such cells as they stand: a forward pass that keeps, at each step, what every path to it wrote.
Bits AlwaysWritten(const Program& p, const Summaries& s, size_t r) {
  const Routine& routine = p.routines[r];
  const size_t n = routine.steps.size();
  Bits all(p.cells.size());
  all.Fill(p.cells.size());
  Bits none(p.cells.size());
  if (n == 0) return none;
  std::vector<Bits> in(n, all);
  std::vector<bool> reached(n, false);
  in[0] = none;
  reached[0] = true;
  auto outOf = [&](size_t i) {
    Bits o = in[i];
    for (int c : routine.steps[i].kills) o.Set(c);
    if (routine.steps[i].call >= 0) o.Merge(s.always[static_cast<size_t>(routine.steps[i].call)]);
    return o;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < n; ++i) {
      if (!reached[i]) continue;
      const Bits o = outOf(i);
      for (int next : routine.steps[i].next) {
        const auto x = static_cast<size_t>(next);
        const bool first = !reached[x];
        reached[x] = true;
        if (first && x != 0) {
          in[x] = o;
          changed = true;
        } else if (in[x].Intersect(o)) {
          changed = true;
        }
      }
    }
  }
  Bits result = all;
  bool returns = false;
  for (size_t i = 0; i < n; ++i)
    if (reached[i] && routine.steps[i].next.empty()) {
      result.Intersect(outOf(i));
      returns = true;
    }
  return returns ? result : none;
}

Summaries Summarise(const Program& p) {
  const size_t routines = p.routines.size();
  Summaries s;
  s.views.assign(p.cells.size(), {});
  std::map<std::pair<uint64_t, std::string>, std::vector<int>> byStorage;
  for (size_t c = 0; c < p.cells.size(); ++c)
    byStorage[{p.cells[c].Address(p.objects), p.objects[static_cast<size_t>(p.cells[c].object)].identity}]
        .push_back(static_cast<int>(c));
  for (const auto& [where, cells] : byStorage)
    for (int c : cells)
      for (int other : cells)
        if (other != c) s.views[static_cast<size_t>(c)].push_back(other);
  s.writes.assign(routines, Bits(p.cells.size()));
  s.always.assign(routines, Bits(p.cells.size()));
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 0; r < routines; ++r) {
      Bits a = AlwaysWritten(p, s, r);
      if (!(a == s.always[r])) {
        s.always[r] = a;
        changed = true;
      }
    }
  }
  s.reads.assign(routines, Bits(p.cells.size()));
  s.liveOut.resize(routines);
  s.liveIn.resize(routines);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 0; r < routines; ++r)
      for (const Step& step : p.routines[r].steps) {
        for (int c : step.defs)
          if (!s.writes[r].Test(c)) {
            s.writes[r].Set(c);
            changed = true;
          }
        if (step.call >= 0 && static_cast<size_t>(step.call) != r)
          changed = s.writes[r].Merge(s.writes[static_cast<size_t>(step.call)]) || changed;
      }
  }
  Bits exported(p.cells.size());
  for (size_t c = 0; c < p.cells.size(); ++c) {
    const Storage st = p.objects[static_cast<size_t>(p.cells[c].object)].storage;
    if (st == Storage::Parameter || st == Storage::Module) exported.Set(static_cast<int>(c));
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 0; r < routines; ++r) {
      Liveness(p, s, r);
      if (p.routines[r].steps.empty()) continue;
      Bits entry(p.cells.size());
      s.liveIn[r][0].ForEach([&](int c) {
        if (exported.Test(c)) entry.Set(c);
      });
      changed = s.reads[r].Merge(entry) || changed;
    }
  }
  return s;
}

// Routines each routine reaches through calls (itself only through a cycle).
std::vector<std::set<int>> Reach(const Program& p) {
  std::vector<std::set<int>> reach(p.routines.size());
  for (size_t r = 0; r < p.routines.size(); ++r) {
    std::vector<int> todo;
    for (const Step& step : p.routines[r].steps)
      if (step.call >= 0) todo.push_back(step.call);
    while (!todo.empty()) {
      const int q = todo.back();
      todo.pop_back();
      if (!reach[r].insert(q).second) continue;
      for (const Step& step : p.routines[static_cast<size_t>(q)].steps)
        if (step.call >= 0) todo.push_back(step.call);
    }
  }
  return reach;
}

// The priorities each routine runs at: those of the roots that reach it.
std::vector<std::set<int>> Priorities(const Program& p, const std::vector<std::set<int>>& reach) {
  std::vector<std::set<int>> at(p.routines.size());
  for (const Root& root : p.roots) {
    at[static_cast<size_t>(root.routine)].insert(root.priority);
    for (int q : reach[static_cast<size_t>(root.routine)]) at[static_cast<size_t>(q)].insert(root.priority);
  }
  return at;
}

class Judge {
 public:
  explicit Judge(const Program& p) : p_(p) {
    for (size_t c = 0; c < p.cells.size(); ++c)
      cellsAt_[p.cells[c].Address(p.objects)].push_back(static_cast<int>(c));
  }

  // Cells of other storage at the byte of `cell` that are set in `live`, where a temporary takes
  // part in the pair.
  template <typename F>
  void Clashes(int cell, const Bits& live, F report) const {
    const Object& written = ObjectOf(cell);
    for (int other : cellsAt_.at(p_.cells[static_cast<size_t>(cell)].Address(p_.objects))) {
      if (!live.Test(other)) continue;
      const Object& held = ObjectOf(other);
      if (held.identity == written.identity) continue;
      if (held.storage != Storage::Temporary && written.storage != Storage::Temporary) continue;
      report(held, written, p_.cells[static_cast<size_t>(cell)].Address(p_.objects));
    }
  }
  const Object& ObjectOf(int cell) const {
    return p_.objects[static_cast<size_t>(p_.cells[static_cast<size_t>(cell)].object)];
  }

 private:
  const Program& p_;
  std::map<uint64_t, std::vector<int>> cellsAt_;
};

constexpr uint64_t kNoByte = ~uint64_t{0};

// The findings, each once, with the lowest byte it was seen at.
class Findings : public std::map<std::string, uint64_t> {
 public:
  void Add(const std::string& text, uint64_t at = kNoByte) {
    auto [it, added] = emplace(text, at);
    if (!added && at < it->second) it->second = at;
  }
};

std::string Describe(const Object& o) {
  return o.name + " (" + Hex(o.first) + (o.bytes > 1 ? "-" + Hex(o.first + o.bytes - 1) : "") + ")";
}

bool Overlap(uint64_t a, uint32_t an, uint64_t b, uint32_t bn) {
  return a < b + bn && b < a + an;
}

void LivenessFindings(const Program& p, const Summaries& s, const Judge& judge, Findings& out) {
  for (size_t r = 0; r < p.routines.size(); ++r) {
    const Routine& routine = p.routines[r];
    for (size_t i = 0; i < routine.steps.size(); ++i) {
      const Step& step = routine.steps[i];
      const Bits& live = s.liveOut[r][i];
      for (int c : step.defs)
        judge.Clashes(c, live, [&](const Object& held, const Object& written, uint64_t at) {
          out.Add(routine.name + ": \"" + step.text + "\" writes " + Describe(written) + " while " +
                      Describe(held) + " holds a value",
                  at);
        });
      if (step.call < 0) continue;
      const Routine& callee = p.routines[static_cast<size_t>(step.call)];
      s.writes[static_cast<size_t>(step.call)].ForEach([&](int c) {
        judge.Clashes(c, live, [&](const Object& held, const Object& written, uint64_t at) {
          out.Add(routine.name + ": " + Describe(held) + " holds a value across the call of " + callee.name +
                      ", which writes " + Describe(written),
                  at);
        });
      });
    }
  }
}

void InterruptFindings(const Program& p, const Summaries& s, const Judge& judge,
                       const std::vector<std::set<int>>& priorities, Findings& out) {
  for (const Root& handler : p.roots) {
    if (handler.priority <= 0) continue;
    const Routine& h = p.routines[static_cast<size_t>(handler.routine)];
    for (size_t r = 0; r < p.routines.size(); ++r) {
      const std::set<int>& at = priorities[r];
      if (at.empty() || *at.begin() >= handler.priority) continue;
      Bits live(p.cells.size());
      for (size_t i = 0; i < p.routines[r].steps.size(); ++i) {
        live.Merge(s.liveOut[r][i]);
        live.Merge(s.liveIn[r][i]);
      }
      s.writes[static_cast<size_t>(handler.routine)].ForEach([&](int c) {
        judge.Clashes(c, live, [&](const Object& held, const Object& written, uint64_t at) {
          out.Add(p.routines[r].name + ": " + Describe(held) + " holds a value while the interrupt handler " +
                      h.name + " (priority " + std::to_string(handler.priority) + ") may write " +
                      Describe(written),
                  at);
        });
      });
    }
  }
}

void PlacementFindings(const Program& p, const std::vector<std::set<int>>& reach,
                       const std::vector<std::set<int>>& priorities, Findings& out) {
  std::vector<const Object*> modules;
  for (const Object& o : p.objects)
    if (o.storage == Storage::Module) modules.push_back(&o);
  for (const Object& o : p.objects) {
    if (o.storage == Storage::Module) continue;
    for (const Object* m : modules)
      if (Overlap(o.first, o.bytes, m->first, m->bytes))
        out.Add(Describe(o) + " shares a byte with the module variable " + Describe(*m));
  }
  for (const Frame& f : p.frames)
    for (const auto& [name, at] : f.records)
      if (at < f.first || at >= f.first + f.bytes)
        out.Add("the debug record of " + name + " in " + f.name + " names " + Hex(at) +
                ", outside the frame (" + Hex(f.first) + ", " + std::to_string(f.bytes) + " bytes)");
  for (const Frame& f : p.frames) {
    if (f.bytes == 0) continue;
    for (const Object* m : modules)
      if (Overlap(f.first, f.bytes, m->first, m->bytes))
        out.Add("the frame of " + f.name + " (" + Hex(f.first) + "-" + Hex(f.first + f.bytes - 1) +
                ") shares a byte with the module variable " + Describe(*m));
  }
  for (size_t a = 0; a < p.frames.size(); ++a)
    for (size_t b = a + 1; b < p.frames.size(); ++b) {
      const Frame& f = p.frames[a];
      const Frame& g = p.frames[b];
      if (f.routine < 0 || g.routine < 0 || f.routine == g.routine || f.bytes == 0 || g.bytes == 0) continue;
      if (!Overlap(f.first, f.bytes, g.first, g.bytes)) continue;
      const auto fr = static_cast<size_t>(f.routine);
      const auto gr = static_cast<size_t>(g.routine);
      std::string why;
      if (reach[fr].count(g.routine)) why = f.name + " calls " + g.name;
      if (reach[gr].count(f.routine)) why = g.name + " calls " + f.name;
      for (int x : priorities[fr])
        for (int y : priorities[gr])
          if (why.empty() && x != y) why = "one may interrupt the other";
      if (!why.empty())
        out.Add("the frames of " + f.name + " (" + Hex(f.first) + "-" + Hex(f.first + f.bytes - 1) +
                ") and " + g.name + " (" + Hex(g.first) + "-" + Hex(g.first + g.bytes - 1) +
                ") share bytes, and " + why);
    }
}

}  // namespace

int Program::AddObject(const Object& object) {
  const int index = static_cast<int>(objects.size());
  objects.push_back(object);
  objectCells.push_back(static_cast<int>(cells.size()));
  for (uint32_t b = 0; b < object.bytes; ++b) cells.push_back(Cell{index, b});
  return index;
}

std::vector<std::string> Analyse(const Program& p) {
  const Summaries s = Summarise(p);
  const std::vector<std::set<int>> reach = Reach(p);
  const std::vector<std::set<int>> priorities = Priorities(p, reach);
  const Judge judge(p);
  Findings findings;
  PlacementFindings(p, reach, priorities, findings);
  LivenessFindings(p, s, judge, findings);
  InterruptFindings(p, s, judge, priorities, findings);
  std::vector<std::string> lines;
  for (const auto& [text, at] : findings)
    lines.push_back(at == kNoByte ? text : text + " (first shared byte " + Hex(at) + ")");
  return lines;
}

namespace {
// The class letters, address and size of a data key, after an optional "<name>_" in front (a
// build with the variables' names in the keys): "P0_S16", "W3_U16_00042", "Count_M5_U08".
const std::regex& KeyShape() {
  static const std::regex shape(
      R"((?:^|_)(AF|BL|IL|M|W|P|L|F)(-1|\d+|[0-9A-F]{8})_([USF]\d+|ADR)(?:_(\d{5}))?$)");
  return shape;
}
}  // namespace

Storage StorageOfKey(const std::string& key) {
  if (key.find("ADF_") != std::string::npos) return Storage::Module;
  std::smatch m;
  if (!std::regex_search(key, m, KeyShape())) return Storage::Module;
  if (m[4].matched) return Storage::Temporary;
  const std::string letters = m[1].str();
  if (letters == "M") return Storage::Module;
  if (letters == "P") return Storage::Parameter;
  if (letters == "W") return Storage::Temporary;
  return Storage::Frame;
}

std::string IdentityOfKey(const std::string& key) {
  std::smatch m;
  if (StorageOfKey(key) == Storage::Temporary && std::regex_search(key, m, KeyShape()) && m[4].matched)
    return "#" + m[4].str();
  // The views of one parameter (P19_S32, P19_U32, P19_U16) are one storage.
  if (StorageOfKey(key) == Storage::Parameter && std::regex_search(key, m, KeyShape()))
    return "P#" + m[2].str();
  return key;
}

uint32_t BytesOfKey(const std::string& key) {
  std::smatch m;
  if (!std::regex_search(key, m, KeyShape())) return 0;
  const std::string size = m[3].str();
  if (size == "ADR") return 0;
  const unsigned long bits = std::stoul(size.substr(1));
  return static_cast<uint32_t>((bits + 7) / 8);
}

}  // namespace ramcheck
}  // namespace cvtest
