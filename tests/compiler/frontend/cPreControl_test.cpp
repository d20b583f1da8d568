// The symbol store: predefined symbols per toolsuite, the definition directives and their
// conflict rules (as tables of directive sequences), DEVICE and CLOCK, #TOKEN, pin values, the
// queries by name and the device-define lines.
#include "compiler/frontend/cPreControl.h"

#include <limits>

#include "PreTestKit.h"
#include "platform/Text.h"

namespace {

using namespace pretest;

// ---------------------------------------------------------------------------------------------
// Directive sequences and the state they leave

enum class Dir { Const, Variable, Option, SysOption, Define, External, Undefine };

struct Step {
  Dir dir;
  const char* name;
  int64_t value;  // kNoValue: none given
  int32_t line;
};
constexpr int64_t kNoValue = std::numeric_limits<int64_t>::min();

struct Expected {
  uint8_t symClass;
  int64_t value;
  bool defined;
  bool hasValue;
  bool isOption;
  bool external;
  int32_t line;  // declaration line
};

struct Diag {
  int number;
  int32_t line;
  const char* extra;
};

struct ConflictCase {
  const char* name;
  std::vector<Step> steps;
  Expected state;
  std::vector<Diag> diags;
};

std::ostream& operator<<(std::ostream& os, const ConflictCase& c) {
  return os << c.name;
}

class ConflictTest : public StoreFixture, public ::testing::WithParamInterface<ConflictCase> {
 protected:
  void Run(const Step& s) {
    TPosition pos{s.line, 1};
    TPreValue v = s.value == kNoValue ? nullptr : Ord(s.value, {s.line, 20});
    switch (s.dir) {
      case Dir::Const:
        store.ConstDirective(s.name, std::move(v), pos);
        break;
      case Dir::Variable:
        store.VariableDirective(s.name, std::move(v), pos);
        break;
      case Dir::Option:
      case Dir::SysOption:
        store.OptionDirective(s.name, std::move(v), false, true, pos);
        break;
      case Dir::Define:
        store.OptionDirective(s.name, std::move(v), false, false, pos);
        break;
      case Dir::External:
        store.OptionDirective(s.name, std::move(v), true, false, pos);
        break;
      case Dir::Undefine:
        store.UndefineDirective(s.name, pos);
        break;
    }
  }
};

TEST_P(ConflictTest, LeavesTheSymbolAndReports) {
  const ConflictCase& c = GetParam();
  for (const Step& s : c.steps) Run(s);
  cv::TPreSym* sym = store.FindSymbol(c.steps.front().name);
  ASSERT_NE(sym, nullptr);
  EXPECT_EQ(sym->symClass, c.state.symClass);
  EXPECT_EQ(sym->ordinalValue, c.state.value);
  EXPECT_EQ(sym->defined, c.state.defined);
  EXPECT_EQ(sym->hasValue, c.state.hasValue);
  EXPECT_EQ(sym->isOption, c.state.isOption);
  EXPECT_EQ(sym->external, c.state.external);
  EXPECT_EQ(sym->line, c.state.line);
  std::vector<std::string> expected;
  for (const Diag& d : c.diags) expected.push_back(Err(d.number, {d.line, 1}, d.extra));
  EXPECT_EQ(Lines(), expected);
}

constexpr uint8_t kC = cv::kPreClassConst, kD = cv::kPreClassDefine, kS = cv::kPreClassSystem;

INSTANTIATE_TEST_SUITE_P(
    Directives, ConflictTest,
    ::testing::Values(
        ConflictCase{"RepeatedOptionKeepsTheFirstValue",
                     {{Dir::Option, "X", 1, 3}, {Dir::Option, "X", 2, 4}},
                     {kD, 1, true, true, true, false, 3},
                     {}},
        ConflictCase{"SysOptionThenOptionKeepsTheFirstValue",
                     {{Dir::SysOption, "X", 1, 3}, {Dir::Option, "x", 2, 4}},
                     {kD, 1, true, true, true, false, 3},
                     {}},
        ConflictCase{"OptionWithoutValue",
                     {{Dir::Option, "X", kNoValue, 3}},
                     {kD, 0, true, false, true, false, 3},
                     {{13, 3, "X"}}},
        ConflictCase{"OptionWithoutValueTakesALaterOne",
                     {{Dir::Option, "X", kNoValue, 3}, {Dir::Option, "X", 4, 5}},
                     {kD, 4, true, true, true, false, 3},
                     {{13, 3, "X"}}},
        ConflictCase{"ExternalThenDefineIsAccepted",
                     {{Dir::External, "X", kNoValue, 3}, {Dir::Define, "X", 5, 4}},
                     {kD, 5, true, true, false, true, 3},
                     {}},
        ConflictCase{"ExternalWithValueThenDefineConflicts",
                     {{Dir::External, "X", 1, 3}, {Dir::Define, "X", 2, 4}},
                     {kD, 2, true, true, false, true, 3},
                     {{10, 4, "X"}}},
        ConflictCase{"DefineThenExternalIsAccepted",
                     {{Dir::Define, "X", 1, 3}, {Dir::External, "X", kNoValue, 4}},
                     {kD, 1, true, true, false, true, 3},
                     {}},
        ConflictCase{"DefineTwiceConflictsAndTakesTheNewValue",
                     {{Dir::Define, "X", 5, 3}, {Dir::Define, "X", 6, 4}},
                     {kD, 6, true, true, false, false, 3},
                     {{10, 4, "X"}}},
        ConflictCase{"DefineThenOptionConflicts",
                     {{Dir::Define, "X", 1, 3}, {Dir::Option, "X", 2, 4}},
                     {kD, 2, true, true, false, false, 3},
                     {{10, 4, "X"}}},
        ConflictCase{"OptionThenDefineConflicts",
                     {{Dir::Option, "X", 1, 3}, {Dir::Define, "X", 2, 4}},
                     {kD, 2, true, true, true, false, 3},
                     {{10, 4, "X"}}},
        ConflictCase{"UndefinedThenOptionDefinesAgain",
                     {{Dir::Define, "X", kNoValue, 3}, {Dir::Undefine, "X", 0, 4}, {Dir::Option, "X", 3, 5}},
                     {kD, 3, true, true, true, false, 5},
                     {}},
        ConflictCase{"UndefineTwice",
                     {{Dir::Define, "X", 7, 3}, {Dir::Undefine, "X", 0, 4}, {Dir::Undefine, "X", 0, 5}},
                     {kD, 7, false, false, false, false, 3},
                     {{11, 5, ""}}},
        ConflictCase{"ConstOfAPredefinedName",
                     {{Dir::Const, "true", 1, 3}},
                     {kC, 1, false, false, false, false, 0},
                     {{10, 3, "true"}}},
        ConflictCase{"ConstTwice",
                     {{Dir::Const, "C", 1, 3}, {Dir::Const, "c", 2, 4}},
                     {kC, 1, false, false, false, false, 3},
                     {{10, 4, "c"}}},
        ConflictCase{"UndefineOfAConstant",
                     {{Dir::Const, "C", 1, 3}, {Dir::Undefine, "C", 0, 4}},
                     {kC, 1, false, false, false, false, 3},
                     {{1, 4, ""}}},
        ConflictCase{"VariableOverAConstant",
                     {{Dir::Const, "C", 1, 3}, {Dir::Variable, "C", 2, 4}},
                     {kC, 1, false, false, false, false, 3},
                     {{1, 4, ""}}},
        ConflictCase{"DefineOverAConstantKeepsTheConstant",
                     {{Dir::Const, "C", 1, 3}, {Dir::Define, "C", 2, 4}},
                     {kC, 1, false, false, false, false, 3},
                     {{10, 4, "C"}}},
        ConflictCase{"ExternalOfAConstantIsReportedAndMarked",
                     {{Dir::Const, "C", 1, 3}, {Dir::External, "C", kNoValue, 4}},
                     {kC, 1, false, false, false, true, 3},
                     {{10, 4, "C"}}},
        ConflictCase{"VariableUpdateKeepsTheFirstPosition",
                     {{Dir::Variable, "V", 1, 3}, {Dir::Variable, "V", 2, 4}},
                     {kS, 2, false, false, false, false, 3},
                     {}},
        ConflictCase{"ConstOverAVariable",
                     {{Dir::Variable, "V", 1, 3}, {Dir::Const, "V", 2, 4}},
                     {kS, 1, false, false, false, false, 3},
                     {{10, 4, "V"}}}));

TEST_F(StoreFixture, MissingValuesAndMissingNames) {
  store.ConstDirective("C", nullptr, {3, 1});
  store.VariableDirective("V", nullptr, {4, 1});
  store.UndefineDirective("Y", {5, 1});
  EXPECT_EQ(store.FindSymbol("C"), nullptr);
  EXPECT_EQ(store.FindSymbol("V"), nullptr);
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(14, {3, 1}), Err(14, {4, 1}), Err(11, {5, 1}, "Y")}));
}

TEST_F(StoreFixture, DeclarationsRecordTheirFileAndValuePosition) {
  Const("C", Ord(1, {2, 14}));
  std::vector<std::string> other(5, "x");
  store.PushFileScope("/work/lib.bas", &other);
  store.OptionDirective("OPT", nullptr, false, false, {3, 9});
  store.PopScope();
  EXPECT_EQ(store.GetSymbolFile("C"), kFile);
  EXPECT_EQ(store.GetSymbolPosition("C"), (TPosition{2, 14}));
  EXPECT_EQ(store.GetSymbolFile("opt"), "/work/lib.bas");
  EXPECT_EQ(store.GetSymbolPosition("OPT"), (TPosition{3, 9})) << "no value: the directive";
  EXPECT_EQ(store.GetSymbolFile("true"), "") << "predefined symbols have no file";
  EXPECT_EQ(store.GetSymbolPosition("missing"), (TPosition{0, 0}));
  EXPECT_TRUE(lines[1].empty()) << "#CONST blanks its line";
  EXPECT_TRUE(other[2].empty());
}

TEST_F(StoreFixture, ExternalListKeepsMarkingOrderOnce) {
  store.OptionDirective("B", nullptr, true, false, {2, 1});
  store.OptionDirective("A", Ord(1), true, false, {3, 1});
  store.OptionDirective("b", nullptr, true, false, {4, 1});
  Define("C");
  ASSERT_EQ(store.ExternalSymbols().size(), 2u);
  EXPECT_EQ(store.ExternalSymbols()[0]->name, "B");
  EXPECT_EQ(store.ExternalSymbols()[1]->name, "A");
  store.MarkExternal(store.FindSymbol("C"));
  store.MarkExternal(nullptr);
  EXPECT_EQ(store.ExternalSymbols().size(), 3u);
  EXPECT_TRUE(store.FindSymbol("C")->external);
}

// ---------------------------------------------------------------------------------------------
// DEVICE and CLOCK

TEST_F(StoreFixture, DeviceClauseLowerCasesAndKeepsItsLine) {
  store.DeviceDirective(Str("18F46K22", {1, 10}), {1, 18});
  EXPECT_EQ(store.DeviceName(), "18f46k22");
  cv::TPreSym* dev = store.FindSymbol("_device");
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(dev->stringValue, "18f46k22");
  EXPECT_TRUE(dev->IsSystem());
  EXPECT_EQ(lines[0], "text") << "DEVICE keeps its line for the parsers";

  store.deviceFixed = true;
  store.DeviceDirective(Str("18F26K22"), {2, 18});
  EXPECT_EQ(store.DeviceName(), "18f46k22") << "a fixed device ignores the clause";
  EXPECT_TRUE(Lines().empty());
}

TEST_F(StoreFixture, FaultyDeviceAndClockClauses) {
  store.DeviceDirective(nullptr, {1, 9});
  store.DeviceDirective(Ord(18, {2, 10}), {2, 12});
  store.ClockDirective(nullptr, {3, 8});
  store.ClockDirective(Str("fast", {4, 9}), {4, 15});
  store.ClockDirective(Bool(true, {5, 9}), {5, 15});
  store.deviceFixed = store.clockFixed = true;  // errors come before the fixed test
  store.DeviceDirective(Ord(18, {6, 10}), {6, 12});
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(14, {1, 9}), Err(1, {2, 10}), Err(14, {3, 8}),
                                               Err(1, {4, 9}), Err(1, {5, 9}), Err(1, {6, 10})}));
}

TEST_F(StoreFixture, ClockClauseSetsOnlyTheSymbol) {
  const long double before = store.Clock();
  store.ClockDirective(Ord(64), {1, 12});
  cv::TPreSym* clock = store.FindSymbol("_clock");
  EXPECT_EQ(clock->kind, cv::kPreKindOrdinal);
  EXPECT_EQ(clock->ordinalValue, 64);
  store.ClockDirective(Real(40.5L), {1, 12});
  EXPECT_EQ(clock->kind, cv::kPreKindReal);
  EXPECT_EQ(clock->realValue, 40.5L);
  EXPECT_EQ(store.Clock(), before);
  store.clockFixed = true;
  store.ClockDirective(Ord(8), {1, 12});
  EXPECT_EQ(clock->realValue, 40.5L);
  EXPECT_EQ(clock->kind, cv::kPreKindReal);
}

// ---------------------------------------------------------------------------------------------
// #TOKEN

struct Recorded {
  std::string name;
  int32_t value;
  TPosition pos;
  bool operator==(const Recorded&) const = default;
};

TEST_F(StoreFixture, TokensReachTheRecorderWhileRegistering) {
  std::vector<Recorded> got;
  store.onRecordToken = [&](const std::string& n, int32_t v, TPosition p) { got.push_back({n, v, p}); };
  store.TokenDirective("PLAIN", nullptr, {2, 8});
  store.TokenDirective("SEVEN", Ord(7), {3, 8});
  store.TokenDirective("TEXT", Str("x", {4, 15}), {4, 8});
  store.TokenDirective("WIDE", Ord(4294967295), {5, 8});
  store.RegisterTokens = false;
  store.TokenDirective("OFF", Ord(1), {6, 8});
  store.RegisterTokens = true;
  store.IfDirective(Bool(false), {7, 1});
  store.TokenDirective("INACTIVE", nullptr, {8, 8});
  std::vector<Recorded> expected = {
      {"PLAIN", 2, {2, 8}}, {"SEVEN", 7, {3, 8}}, {"TEXT", 2, {4, 8}}, {"WIDE", -1, {5, 8}}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(16, {4, 15})}));
  EXPECT_TRUE(lines[5].empty()) << "the line is blanked even when nothing is recorded";
}

// ---------------------------------------------------------------------------------------------
// Pin values

struct PinCase {
  const char* option;
  const char* text;
  bool split;
  const char* port;
  int64_t bit;
  bool error9;
};

TEST_F(StoreFixture, SplitPinValue) {
  PinCase cases[] = {
      {"LED", "pin:PORTB.5", true, "PORTB", 5, false},
      {"LED", "pin: \"PORTB\".5 ", true, "PORTB", 5, false},
      {"LED", "pin:PORTB.123", true, "PORTB", 12, false},
      {"LED", "pin: 12x", true, "", 12, false},  // no point: the first two characters
      {"LED", "pin:RB5", true, "", 0, true},
      {"LED", "pin:", true, "", 0, true},
      {"LED", "PORTB.5", false, "PORTB.5", 0, false},
      {"_a0", "pin:PORTA.0", false, "pin:PORTA.0", 0, false},
      {"_A15", "pin:PORTA.0", false, "pin:PORTA.0", 0, false},
      {"xa16", "pin:PORTA.1", true, "PORTA", 1, false},
      {"_D63", "pin:PORTD.7", false, "pin:PORTD.7", 0, false},
      {"_d64", "pin:PORTD.7", true, "PORTD", 7, false},
      {"_aref", "pin:PORTA.3", false, "pin:PORTA.3", 0, false},
      {"_a05", "pin:PORTA.3", true, "PORTA", 3, false},
  };
  for (const PinCase& c : cases) {
    diagnostics.Clear();
    TPreValue v = Str(c.text, {3, 12});
    TPreValue bit = store.SplitPinValue(c.option, v.get());
    EXPECT_EQ(bit != nullptr, c.split) << c.option << " " << c.text;
    EXPECT_EQ(static_cast<cv::TPreExpString*>(v.get())->value, c.port) << c.text;
    if (bit) {
      EXPECT_EQ(static_cast<cv::TPreExpOrdinal*>(bit.get())->value, c.bit) << c.text;
      EXPECT_EQ(bit->position, (TPosition{3, 12}));
    }
    EXPECT_EQ(Lines().size(), c.error9 ? 1u : 0u) << c.text;
  }
  EXPECT_EQ(store.SplitPinValue("LED", Ord(5).get()), nullptr);
  EXPECT_EQ(store.SplitPinValue("LED", nullptr), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Look-up by name

// Many defines, each found under another spelling of its name with its own value; the fold is
// A-Z to a-z alone, so names that differ by other bytes 0x20 apart stay apart.
TEST_F(StoreFixture, FindsEveryOneOfManySymbolsIgnoringOnlyLetterCase) {
  constexpr int kCount = 20000;
  for (int i = 0; i < kCount; ++i)
    store.OptionDirective("Opt_" + std::to_string(i), Ord(i), false, false, {3, 1});
  for (int i = 0; i < kCount; ++i) {
    cv::TPreSym* sym = store.FindSymbol("oPT_" + std::to_string(i));
    ASSERT_NE(sym, nullptr) << i;
    EXPECT_EQ(sym->ordinalValue, i);
  }
  EXPECT_EQ(store.FindSymbol("Opt_" + std::to_string(kCount)), nullptr);
  EXPECT_EQ(store.FindSymbol("Opt_"), nullptr);

  const struct {
    const char* declared;
    const char* other;  // a name that must not find it
  } apart[] = {{"K@", "K`"}, {"K[", "K{"}, {"K]", "K}"}, {"K^", "K~"}, {"K\\", "K|"}, {"KA", "KA "}};
  for (const auto& c : apart) {
    Const(c.declared, Ord(7));
    EXPECT_NE(store.FindSymbol(c.declared), nullptr) << c.declared;
    EXPECT_EQ(store.FindSymbol(c.other), nullptr) << c.declared << " found as " << c.other;
  }
  EXPECT_EQ(Lines(), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------------------------
// Maintenance

TEST_F(StoreFixture, ResetKeepsOnlyThePredefinedSymbolsAndTheDevice) {
  store.SetDevice("  18F26K22 ");
  store.SetClock(16);
  Const("C", Ord(1));
  store.OptionDirective("E", nullptr, true, false, {2, 1});
  store.AddCInclude("<stdio.h>");
  store.Reset();
  EXPECT_EQ(store.FindSymbol("C"), nullptr);
  EXPECT_TRUE(store.ExternalSymbols().empty());
  std::vector<std::string> inc;
  store.GetCIncludes(inc);
  EXPECT_TRUE(inc.empty());
  EXPECT_EQ(store.ScopeDepth(), 0u);
  EXPECT_EQ(store.DeviceName(), "18f26k22");
  EXPECT_EQ(store.Clock(), 16);
  EXPECT_EQ(store.FindSymbol("_device")->stringValue, "18f26k22");
  EXPECT_EQ(store.FindSymbol("_clock")->realValue, 16);
  ASSERT_NE(store.FindSymbol("true"), nullptr);
}

TEST_F(StoreFixture, BoardIdMinimumsAndCIncludes) {
  store.SetBoardId(12);
  store.SetBoardId(100);
  EXPECT_EQ(store.GetOrdinal("_board_id"), 12) << "the first board id stays";
  EXPECT_TRUE(store.FindSymbol("_board_id")->IsSystem());

  store.KeepMinimum("_estimated_access_start$", 100);
  EXPECT_TRUE(store.FindSymbol("_estimated_access_start$")->IsConstant());
  store.KeepMinimum("_estimated_access_start$", 50);
  store.KeepMinimum("_estimated_access_start$", 70);
  store.KeepMinimum("_estimated_access_start$", -1);
  EXPECT_EQ(store.FindSymbol("_estimated_access_start$")->ordinalValue, -1) << "signed compare";

  store.AddCInclude("<stdio.h>");
  store.AddCInclude("mylib.h");
  store.AddCInclude("<STDIO.H>");
  std::vector<std::string> inc = {"first"};
  store.GetCIncludes(inc);
  EXPECT_EQ(inc, (std::vector<std::string>{"first", "<stdio.h>", "mylib.h"}));
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(StoreFixture, GetOrdinalCountsOrdinalConstantsSystemSymbolsAndValuedDefines) {
  Const("C", Ord(5));
  Const("WIDE", Ord(0x100000005LL));
  Const("ALLONES", Ord(4294967295));
  Const("B", Bool(true));
  Const("S", Str("5"));
  store.VariableDirective("V", Ord(9), {2, 1});
  Define("D", Ord(7));
  Define("NOVAL");
  Define("GONE", Ord(3));
  store.UndefineDirective("GONE", {2, 1});
  struct {
    const char* name;
    int32_t value;
  } cases[] = {{"C", 5}, {"WIDE", 5}, {"ALLONES", -1}, {"B", -1},    {"true", -1},    {"S", -1},
               {"V", 9}, {"D", 7},    {"NOVAL", -1},   {"GONE", -1}, {"missing", -1}, {"ipHigh", 2}};
  for (const auto& c : cases) EXPECT_EQ(store.GetOrdinal(c.name), c.value) << c.name;
}

TEST_F(StoreFixture, LargeRomAbove64K) {
  EXPECT_FALSE(store.IsLargeRom());
  Define("_maxrom", Ord(65536));
  EXPECT_FALSE(store.IsLargeRom());
  store.Reset();
  Const("_maxrom", Ord(65537));
  EXPECT_TRUE(store.IsLargeRom());
}

TEST_F(StoreFixture, OptionTextOfDefinedOptions) {
  Option("N", Ord(-5, {3, 7}));
  Option("B", Bool(true));
  Option("R", Real(1.5L));
  Option("S", Str("PORTB"));
  Option("NONE");
  Define("D", Ord(1));
  Option("GONE", Ord(2));
  store.UndefineDirective("GONE", {2, 1});
  struct {
    const char* name;
    bool found;
    const char* text;
  } cases[] = {{"N", true, "-5"},   {"B", true, "1"}, {"R", true, "1.5"},  {"S", true, "PORTB"},
               {"NONE", false, ""}, {"D", false, ""}, {"GONE", false, ""}, {"true", false, ""}};
  for (const auto& c : cases) {
    auto t = store.GetOptionText(c.name);
    ASSERT_EQ(t.has_value(), c.found) << c.name;
    if (t) {
      EXPECT_EQ(t->text, c.text) << c.name;
    }
  }
  EXPECT_EQ(store.GetOptionText("N")->position, (TPosition{3, 7}));
}

TEST_F(StoreFixture, RamLimitsGoToThePlacement) {
  std::vector<uint32_t> ram, access;
  store.onSetRamSize = [&](uint32_t v) { ram.push_back(v); };
  store.onSetAccessRamSize = [&](uint32_t v) { access.push_back(v); };
  store.ApplyRamLimits();
  EXPECT_TRUE(ram.empty() && access.empty()) << "only existing symbols";
  Const("_maxram", Ord(0x100000F00LL));
  store.VariableDirective("_maxaccess", Str("x"), {2, 1});  // the kind is not tested
  store.ApplyRamLimits();
  EXPECT_EQ(ram, (std::vector<uint32_t>{0xF00}));
  EXPECT_EQ(access, (std::vector<uint32_t>{0}));
}

TEST_F(StoreFixture, DeviceDefineLines) {
  Const("_maxram", Ord(3936));
  Const("_maxrom", Ord(65536));
  store.VariableDirective("_ADC", Str("yes"), {2, 1});  // no ordinal: system error 147
  Const("_adres", Ord(10));
  Const("_eeprom", Ord(-1));  // sixteen digits
  Const("_ram_banks", Ord(16));
  Const("_maxaccess", Ord(96));
  Const("_usart", Ord(2));
  Define("_usb", Ord(1));  // not a constant: name=0x00
  Const("_flash_write", Ord(0x40));
  std::vector<std::string> list = {"keep"};
  store.WriteDeviceDefines(list);
  std::vector<std::string> expected = {"keep",
                                       "_maxram=0x0F60",
                                       "_maxrom=0x10000",
                                       "_ports=0x00",
                                       "_ADC=0x00",
                                       "_adres=0x000A",
                                       "_eeprom=0xFFFFFFFFFFFFFFFF",
                                       "_ram_banks=0x0010",
                                       "_maxaccess=0x005F",
                                       "_lfsr=0x01",
                                       "_usart=0x0002",
                                       "_usb=0x00",
                                       "_flash_write=0x0040",
                                       "_mssp=0x00",
                                       "_eeprom_start=0x00",
                                       "_debug=0x01"};
  EXPECT_EQ(list, expected);
  EXPECT_EQ(list.size(), 16u) << "fifteen device lines after the caller's own";
  EXPECT_EQ(Lines(), (std::vector<std::string>{cv::TASTError::FormatLine(
                         cv::TASTError::THead::Error, "_ADC", {0, 0}, cv::SystemErrorText(147, "_ADC"))}));
}

TEST_F(StoreFixture, AccessBankLineByTheAccessSymbol) {
  struct {
    const char* name;
    std::function<void()> declare;
    const char* line;
  } cases[] = {
      {"NoAccessSymbol", [] {}, "_banka_end=0x00"},
      {"BankEndInstead", [&] { Const("_banka_end", Ord(0x5F)); }, "_banka_end=0x005F"},
      {"AccessAsString", [&] { Const("_maxaccess", Str("96")); }, "_maxaccess=0x00"},
      {"AccessAsDefine", [&] { Define("_maxaccess", Ord(96)); }, "_maxaccess=0x00"},
      {"AccessZero", [&] { Const("_maxaccess", Ord(0)); }, "_maxaccess=0xFFFFFFFFFFFFFFFF"},
  };
  for (const auto& c : cases) {
    store.Reset();
    store.PushFileScope(kFile, &lines);
    c.declare();
    std::vector<std::string> list;
    store.WriteDeviceDefines(list);
    ASSERT_EQ(list.size(), 15u) << c.name;
    EXPECT_EQ(list[7], c.line) << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Predefined symbols and the toolsuite

struct Predefined {
  const char* name;
  uint8_t symClass;
  uint8_t kind;
  const char* text;  // string value, or the decimal of an ordinal or boolean
};

void ExpectPredefined(const cv::TPreControl& store, const std::vector<Predefined>& table) {
  for (const Predefined& p : table) {
    cv::TPreSym* s = store.FindSymbol(p.name);
    ASSERT_NE(s, nullptr) << p.name;
    EXPECT_EQ(s->name, p.name);
    EXPECT_EQ(s->symClass, p.symClass) << p.name;
    EXPECT_EQ(s->kind, p.kind) << p.name;
    EXPECT_EQ(s->fileIndex, -1) << p.name;
    EXPECT_EQ(s->Position(), (TPosition{0, 0})) << p.name;
    if (p.kind == cv::kPreKindString) {
      EXPECT_EQ(s->stringValue, p.text) << p.name;
    } else if (p.kind != cv::kPreKindReal) {
      EXPECT_EQ(std::to_string(s->ordinalValue), p.text) << p.name;
    }
  }
}

TEST(PreControlSuites, PredefinedSymbolsFollowTheSelectedToolsuite) {
  SuiteKit kit;
  constexpr uint8_t C = cv::kPreClassConst, S = cv::kPreClassSystem;
  constexpr uint8_t Bk = cv::kPreKindBoolean, O = cv::kPreKindOrdinal, St = cv::kPreKindString;
  struct {
    const char* suite;
    const char* ident;
    const char* compiler;
    const char* fp;
    const char* si;
  } cases[] = {{"Corvane 8", "corvane_8", "corvane", "native", "native"},
               {"PICBasic PRO", "picbasic_pro", "pbp", "microchip", "library"},
               {"Corvane 32", "corvane_32", "gcc", "native_ieee", "native"}};
  for (const auto& c : cases) {
    SuiteKit::Select(c.suite);
    cv::TASTError diagnostics;
    cv::TPreError pre(&diagnostics);
    cv::TProject project;
    cv::TPreControl store(project, pre);
    ExpectPredefined(store, {{"true", C, Bk, "1"},
                             {"false", C, Bk, "0"},
                             {"ipLow", C, O, "1"},
                             {"ipHigh", C, O, "2"},
                             {"_dodevurer", S, St, c.ident},
                             {"_compiler", S, St, c.compiler},
                             {"_dodevurer_fp", S, St, c.fp},
                             {"_dodevurer_si", S, St, c.si},
                             {"_dodevurer_ui", S, St, c.si}});
    EXPECT_EQ(store.FindSymbol("_device")->stringValue, plat::LowerAscii(project.GetDevice())) << c.suite;
    EXPECT_EQ(store.FindSymbol("_clock")->realValue, project.GetClock()) << c.suite;
    EXPECT_TRUE(diagnostics.LineTexts().empty());
  }
}

TEST(PreControlSuites, WithoutAnInstalledToolsuiteTheDefaultsApply) {
  // The test program's own folder holds no toolsuite: the selection has kind 6 and no row.
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  cv::TPreControl store(project, pre);
  ExpectPredefined(store, {{"_dodevurer", cv::kPreClassSystem, cv::kPreKindString, ""},
                           {"_compiler", cv::kPreClassSystem, cv::kPreKindString, "gcc"},
                           {"_dodevurer_fp", cv::kPreClassSystem, cv::kPreKindString, "microchip"},
                           {"_dodevurer_si", cv::kPreClassSystem, cv::kPreKindString, "native"},
                           {"_dodevurer_ui", cv::kPreClassSystem, cv::kPreKindString, "native"},
                           {"_device", cv::kPreClassSystem, cv::kPreKindString, "18f25k22"}});
  EXPECT_EQ(store.FindSymbol("_clock")->realValue, 64);
}

TEST(PreControlSuites, Pic32MZNeedsTheDeviceAndThe32BitCore) {
  SuiteKit kit;
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  cv::TPreControl store(project, pre);
  struct {
    const char* suite;
    const char* device;
    bool mz;
  } cases[] = {{"Corvane 32", "32MZ2048ECH100", true},
               {"Corvane 32", "32MX795F512L", false},
               {"Corvane 16", "32MZ2048ECH100", false}};
  for (const auto& c : cases) {
    SuiteKit::Select(c.suite);
    store.SetDevice(c.device);
    EXPECT_EQ(store.IsPic32MZ(), c.mz) << c.suite << " " << c.device;
  }
}

TEST(PreControlSuites, ToolsuitePointerWidthsAskTheProcessStore) {
  SuiteKit kit;
  SuiteKit::Select("Corvane 16");
  cv::TPreControl& store = cv::PreControl();
  store.Reset();
  EXPECT_EQ(cv::RomPointerWidth(), 16);
  store.ConstDirective(
      "_maxrom", std::make_unique<cv::TPreExpOrdinal>(131072, cv::kPreKindOrdinal, TPosition{1, 1}), {1, 1});
  EXPECT_EQ(cv::RomPointerWidth(), 32);
  store.Reset();
}

}  // namespace
