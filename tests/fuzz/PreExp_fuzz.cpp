// libFuzzer target for the preprocessor store: the input drives a small stack machine that makes
// values, combines them with every operator code and built-in function, and runs the definition
// and conditional directives over an in-memory file, the way the directive grammar does. Built
// only with -DCORVANE_FUZZ=ON (clang); crashes it finds become cases of the regular tests.
//
// Besides the sanitizers it checks one rule itself: an integer operator on two ordinals yields an
// ordinal from 0 to 4294967295, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"

namespace {

class Machine {
 public:
  Machine(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  bool More() const { return p_ < end_; }
  uint8_t Byte() { return More() ? *p_++ : 0; }
  int64_t Wide() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return static_cast<int64_t>(v);
  }
  std::string Text() {
    size_t n = Byte() % 12;
    std::string s;
    while (n-- > 0 && More()) s.push_back(static_cast<char>(Byte()));
    return s;
  }
  std::string Name() {
    static const char* const kNames[] = {
        "X",       "Y",      "_ports", "LED",        "LED@",      "_no_portc",    "true",   "_maxrom",
        "_device", "_clock", "P",      "_maxaccess", "_board_id", "_gccOptimise", "_pbdiv", "_build"};
    uint8_t b = Byte();
    if (b >= 240) return Text();
    return kNames[b % (sizeof(kNames) / sizeof(kNames[0]))];
  }
  cv::TPosition Pos() { return {static_cast<int32_t>(Byte() % 20) - 1, Byte()}; }

  cv::TPreValue Pop() {
    if (stack_.empty()) return nullptr;
    cv::TPreValue v = std::move(stack_.back());
    stack_.pop_back();
    return v;
  }
  void Push(cv::TPreValue v) {
    if (stack_.size() < 64) stack_.push_back(std::move(v));
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
  std::vector<cv::TPreValue> stack_;
};

using Fn = cv::TPreValue (cv::TPreControl::*)(cv::TPreValue, cv::TPosition);
constexpr Fn kFunctions[] = {&cv::TPreControl::FnIsValidPort, &cv::TPreControl::FnIsValidPortPin,
                             &cv::TPreControl::FnIsOption,    &cv::TPreControl::FnDefined,
                             &cv::TPreControl::FnStrToInt,    &cv::TPreControl::FnIntToStr,
                             &cv::TPreControl::FnGetTris,     &cv::TPreControl::FnGetLat,
                             &cv::TPreControl::IsValidPort,   &cv::TPreControl::IsPinNumber};

void CheckIntegerResult(int op, bool ordinals, const cv::TPreExp* r) {
  if (!ordinals || op < 2 || op > 11 || !r) return;
  auto* o = dynamic_cast<const cv::TPreExpOrdinal*>(r);
  if (!o || !r->IsOrdinal() || o->value < 0 || o->value > 4294967295LL) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cv::TASTError diagnostics;
  static cv::TPreError pre(&diagnostics);
  static cv::TProject project;
  static cv::TPreControl store(project, pre);

  diagnostics.Clear();
  store.Reset();
  store.deviceFixed = store.clockFixed = false;
  std::vector<std::string> lines(16, "line");
  store.PushFileScope("/fuzz/main.bas", &lines);
  Machine m(data, size);

  while (m.More()) {
    switch (m.Byte() % 16) {
      case 0:
        m.Push(store.NewLiteral(m.Byte() % 6, m.Text(), m.Pos()));
        break;
      case 1:
        m.Push(store.EvalIdentifier(m.Name(), m.Pos()));
        break;
      case 2: {
        int op = static_cast<int8_t>(m.Byte());
        cv::TPreValue r = m.Pop(), l = m.Pop();
        bool ordinals = l && r && l->IsOrdinal() && r->IsOrdinal();
        cv::TPreValue v = store.EvalBinary(op, std::move(l), m.Pos(), std::move(r));
        CheckIntegerResult(op, ordinals && store.IsScopeActive() && !store.IsInsideInactive(), v.get());
        m.Push(std::move(v));
        break;
      }
      case 3:
        m.Push(store.EvalUnary(static_cast<int8_t>(m.Byte()), m.Pop(), m.Pos()));
        break;
      case 4: {
        Fn fn = kFunctions[m.Byte() % (sizeof(kFunctions) / sizeof(kFunctions[0]))];
        m.Push((store.*fn)(m.Pop(), m.Pos()));
        break;
      }
      case 5: {
        uint8_t k = m.Byte();
        std::string name = m.Name();
        if (k % 3 == 0)
          store.ConstDirective(name, m.Pop(), m.Pos());
        else if (k % 3 == 1)
          store.VariableDirective(name, m.Pop(), m.Pos());
        else
          store.OptionDirective(name, m.Pop(), (k & 8) != 0, (k & 16) != 0, m.Pos());
        break;
      }
      case 6:
        store.UndefineDirective(m.Name(), m.Pos());
        break;
      case 7: {
        switch (m.Byte() % 6) {
          case 0:
            store.IfDirective(m.Pop(), m.Pos());
            break;
          case 1:
            store.ElseIfDirective(m.Pop(), m.Pos());
            break;
          case 2:
            store.ElseDirective(m.Pos());
            break;
          case 3:
            store.EndIfDirective(m.Pos());
            break;
          case 4:
            store.IfDefDirective(m.Name(), m.Pos());
            break;
          default:
            store.IfNDefDirective(m.Name(), m.Pos());
            break;
        }
        if (store.ScopeDepth() == 0) store.PushFileScope("/fuzz/main.bas", &lines);
        break;
      }
      case 8: {
        cv::TPreValue option = m.Pop(), text = m.Pop();
        if (m.Byte() & 1)
          store.ErrorDirective(std::move(text), std::move(option), m.Pos());
        else
          store.WarningDirective(std::move(text), std::move(option), m.Pos());
        break;
      }
      case 9: {
        cv::TPreValue v = m.Pop();
        cv::TPreValue bit = store.SplitPinValue(m.Name(), v.get());
        m.Push(std::move(v));
        m.Push(std::move(bit));
        break;
      }
      case 10:
        m.Push(std::make_unique<cv::TPreExpOrdinal>(m.Wide(), cv::kPreKindOrdinal, m.Pos()));
        break;
      case 11: {
        cv::TPreValue v = m.Pop();
        cv::TPreValue c = store.CopyValue(v.get());
        m.Push(std::move(v));
        m.Push(std::move(c));
        break;
      }
      case 12:
        store.TokenDirective(m.Name(), m.Pop(), m.Pos());
        break;
      case 13:
        if (m.Byte() & 1)
          store.DeviceDirective(m.Pop(), m.Pos());
        else
          store.ClockDirective(m.Pop(), m.Pos());
        break;
      case 14: {
        std::vector<std::string> list;
        store.WriteDeviceDefines(list);
        store.GetOptionText(m.Name());
        store.GetOrdinal(m.Name());
        store.ApplyRamLimits();
        store.IsLargeRom();
        cv::TOptions options(store);
        options.Load();
        options.GccOptimisation();
        break;
      }
      default:
        m.Push(store.NewEmptyValue(m.Pos()));
        break;
    }
  }
  if (lines.size() != 16) std::abort();  // lines are blanked, never removed
  return 0;
}
