// Compile options read from the preprocessor symbols: a table of option declarations and the
// settings they give, the GCC level and expand-expressions rules, the process-wide flags and the
// memory look-ups with their defaults.
#include "compiler/frontend/cCompilerOptions.h"

#include "PreTestKit.h"

namespace {

using namespace pretest;

// What a declaration in the table is.
enum class Kind { Option, Define };

struct Decl {
  Kind kind;
  const char* name;
  std::function<TPreValue()> value;
};

Decl Opt(const char* name, std::function<TPreValue()> v) {
  return {Kind::Option, name, std::move(v)};
}
Decl Def(const char* name, std::function<TPreValue()> v) {
  return {Kind::Define, name, std::move(v)};
}
std::function<TPreValue()> B(bool v) {
  return [v] { return cv::TPreExpOrdinal::Boolean(v, {2, 9}); };
}
std::function<TPreValue()> O(int64_t v) {
  return [v] { return std::make_unique<cv::TPreExpOrdinal>(v, cv::kPreKindOrdinal, TPosition{2, 9}); };
}
std::function<TPreValue()> S(const char* v) {
  return [v] { return cv::TPreExpString::Raw(v, {2, 9}); };
}

// The settings a case checks; every field starts at the value with no options at all.
struct Settings {
  bool debug = true, isisDebug = false, debugSystem = true, showVariables = false;
  uint32_t isrLow = 0, isrHigh = 0;
  bool endProgram = true;
  uint32_t resetOrigin = 0, programOrigin = 0;
  bool writeToLatch = true, adcInput = true, adcAnalog = true, ownTarget = false;
  bool edsRam = false, lockPps = false;
  uint32_t pbDivider = 1;
  bool expand = false, bitOptimise = true;
  // process-wide
  bool debugMode = false, showComments = false, showAsmComments = false;
  std::string gccLevel;  // TOptions::GccOptimisation
};

struct OptionCase {
  const char* name;
  std::vector<Decl> decls;
  std::function<void(Settings&)> expect;
  // Process-wide state before Load: debug mode, show comments, command-line level.
  bool debugModeBefore = false;
  bool showCommentsBefore = false;
  const char* levelBefore = "0";
};

std::ostream& operator<<(std::ostream& os, const OptionCase& c) {
  return os << c.name;
}

class OptionsLoadTest : public StoreFixture, public ::testing::WithParamInterface<OptionCase> {
 protected:
  void TearDown() override {
    cv::SetDebugMode(false);
    cv::SetShowSourceComments(false);
    cv::SetShowAsmComments(false);
    cv::SetGccOptimisationLevel("0");
  }
};

TEST_P(OptionsLoadTest, SettingsFromTheSymbols) {
  const OptionCase& c = GetParam();
  for (const Decl& d : c.decls)
    store.OptionDirective(d.name, d.value(), false, d.kind == Kind::Option, {2, 1});
  cv::SetDebugMode(c.debugModeBefore);
  cv::SetShowSourceComments(c.showCommentsBefore);
  cv::SetShowAsmComments(true);  // always rewritten by Load
  cv::SetGccOptimisationLevel(c.levelBefore);
  Settings want;
  want.debugMode = c.debugModeBefore;
  want.showComments = c.showCommentsBefore;
  c.expect(want);

  cv::TOptions options(store);
  options.Load();
  EXPECT_EQ(options.debug, want.debug);
  EXPECT_EQ(options.isisDebug, want.isisDebug);
  EXPECT_EQ(options.debugSystem, want.debugSystem);
  EXPECT_EQ(options.showVariables, want.showVariables);
  EXPECT_EQ(options.isrVectorLow, want.isrLow);
  EXPECT_EQ(options.isrVectorHigh, want.isrHigh);
  EXPECT_EQ(options.endProgram, want.endProgram);
  EXPECT_EQ(options.resetOrigin, want.resetOrigin);
  EXPECT_EQ(options.programOrigin, want.programOrigin);
  EXPECT_EQ(options.writeToLatch, want.writeToLatch);
  EXPECT_EQ(options.adcAutoInput, want.adcInput);
  EXPECT_EQ(options.adcAutoAnalog, want.adcAnalog);
  EXPECT_EQ(options.ownTarget, want.ownTarget);
  EXPECT_EQ(options.edsRam, want.edsRam);
  EXPECT_EQ(options.lockPps, want.lockPps);
  EXPECT_EQ(options.pbDivider, want.pbDivider);
  EXPECT_EQ(options.gccExpandExpressions, want.expand);
  EXPECT_EQ(options.gccBitOptimise, want.bitOptimise);
  EXPECT_EQ(cv::IsDebugMode(), want.debugMode);
  EXPECT_EQ(cv::ShowSourceComments(), want.showComments);
  EXPECT_EQ(cv::ShowAsmComments(), want.showAsmComments);
  EXPECT_EQ(options.GccOptimisation(), want.gccLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsLoadTest,
    ::testing::Values(
        OptionCase{"NoOptions", {}, [](Settings&) {}},
        OptionCase{"EveryOptionSet",
                   {Opt("_debug", B(false)),
                    Opt("_debug_system", B(false)),
                    Opt("_debug_isis", B(true)),
                    Opt("vector_isr_lo", O(0x18)),
                    Opt("vector_isr_hi", O(0x0008)),
                    Opt("end_program", B(false)),
                    Opt("org_reset", O(0x800)),
                    Opt("org_program", O(0x1000)),
                    Opt("write_to_latch", B(false)),
                    Opt("_showvar", B(true)),
                    Opt("_showcomments", B(true)),
                    Opt("_showasmcomments", B(true)),
                    Opt("_coff", B(true)),
                    Opt("ADC_AUTO_INPUT", B(false)),
                    Opt("ADC_AUTO_ANALOG", B(false)),
                    Opt("_target", S("Corvane")),
                    Opt("_eds_ram", B(true)),
                    Opt("LOCK_PPS", B(true)),
                    Opt("_pbdiv", O(8)),
                    Opt("_gccExpandExp", B(true)),
                    Opt("_gccBitOptimise", B(false))},
                   [](Settings& s) {
                     s.debug = false, s.debugSystem = false, s.isisDebug = true;
                     s.isrLow = 0x18, s.isrHigh = 8, s.endProgram = false;
                     s.resetOrigin = 0x800, s.programOrigin = 0x1000, s.writeToLatch = false;
                     s.showVariables = true, s.showComments = true, s.showAsmComments = true;
                     s.debugMode = true, s.adcInput = false, s.adcAnalog = false;
                     s.ownTarget = true, s.edsRam = true, s.lockPps = true, s.pbDivider = 8;
                     s.expand = true, s.bitOptimise = false;
                   }},
        OptionCase{"DividerOfThreeIsOne", {Opt("_pbdiv", O(3))}, [](Settings&) {}},
        OptionCase{"DividerOfFour", {Opt("_pbdiv", O(4))}, [](Settings& s) { s.pbDivider = 4; }},
        OptionCase{"ReleaseOverridesAnEarlierDebug",
                   {Opt("_debug", B(true)), Opt("_debug_isis", B(true)), Opt("_showvar", B(true)),
                    Opt("_showcomments", B(true)), Opt("_build", S("Release"))},
                   [](Settings& s) { s.debug = false, s.isisDebug = false, s.debugMode = false; },
                   true},
        OptionCase{"DebugBuild",
                   {Opt("_showvar", B(true)), Opt("_showcomments", B(true)), Opt("_build", S("DEBUG"))},
                   [](Settings& s) { s.debugMode = true; }},
        OptionCase{"EditBuild",
                   {Opt("_coff", B(true)), Opt("_build", S("edit"))},
                   [](Settings& s) { s.showVariables = true, s.showComments = true; }},
        OptionCase{"OtherBuildChangesNothing", {Opt("_build", S("fast"))}, [](Settings&) {}, true, true},
        OptionCase{"BuildAsDefineIsIgnored", {Def("_build", S("release"))}, [](Settings&) {}, true},
        OptionCase{"DefineIsNoOption", {Def("_debug", B(false)), Def("LOCK_PPS", B(true))}, [](Settings&) {}},
        OptionCase{
            "OptionOfTheWrongKind", {Opt("_debug", O(0)), Opt("vector_isr_lo", B(true))}, [](Settings&) {}},
        OptionCase{"ShowCommentsStayWhenUnnamed", {}, [](Settings&) {}, true, true},
        OptionCase{"TargetOfAnyClass",
                   {Def("_target", S("CORVANE")), Def("_eds_ram", B(true))},
                   [](Settings& s) { s.ownTarget = true, s.edsRam = true; }},
        OptionCase{"OtherTarget", {Opt("_target", S("chipkit"))}, [](Settings&) {}},
        OptionCase{
            "GccLevelOs",
            {Opt("_gccOptimise", S("Os"))},
            [](Settings& s) { s.gccLevel = "s", s.expand = true, s.debug = false, s.isisDebug = false; }},
        OptionCase{"GccLevelZero",
                   {Opt("_gccOptimise", O(0))},
                   [](Settings& s) { s.gccLevel = "0", s.debug = false; }},
        OptionCase{"GccLevelThreeByTheOtherSpelling",
                   {Def("_gccOptimize", S("o3"))},
                   [](Settings& s) { s.gccLevel = "3", s.expand = true, s.debug = false; }},
        OptionCase{"GccLevelOutOfRange", {Opt("_gccOptimise", O(7))}, [](Settings& s) { s.debug = false; }},
        OptionCase{
            "GccLevelAsPlainDigitText", {Opt("_gccOptimise", S("2"))}, [](Settings& s) { s.debug = false; }},
        OptionCase{"GccOptimiseStopsDebugAfterShowVar",
                   {Opt("_showvar", B(true)), Opt("_debug", B(true)), Opt("_gccOptimise", S("s"))},
                   [](Settings& s) { s.gccLevel = "s", s.expand = true, s.debug = false; }},
        OptionCase{
            "ExpandFollowsTheCommandLineLevel", {}, [](Settings& s) { s.expand = true; }, false, false, "2"},
        OptionCase{
            "ExpandOffByOption", {Opt("_gccExpandExp", B(false))}, [](Settings&) {}, false, false, "2"},
        OptionCase{"ExpandAsDefineLeavesItOff",
                   {Def("_gccExpandExp", B(true))},
                   [](Settings&) {},
                   false,
                   false,
                   "2"},
        OptionCase{"SourceLevelZeroOverridesTheCommandLine",
                   {Opt("_gccOptimise", S("O0"))},
                   [](Settings& s) { s.gccLevel = "0", s.debug = false; },
                   false,
                   false,
                   "3"}));

TEST_F(StoreFixture, AnUndefinedOptionStillCountsForLoad) {
  Option("end_program", Bool(false));
  store.UndefineDirective("end_program", {3, 1});
  cv::TOptions options(store);
  options.Load();
  EXPECT_FALSE(options.endProgram);
}

TEST_F(StoreFixture, DebugDefaultsComeFromTheHost) {
  cv::TOptions options(store);
  options.DebugDefault = false;
  options.IsisDebugDefault = true;
  options.Load();
  EXPECT_FALSE(options.debug);
  EXPECT_FALSE(options.debugSystem);
  EXPECT_TRUE(options.isisDebug);
  Option("_debug", Bool(true));
  options.Load();
  EXPECT_TRUE(options.debug);
}

TEST_F(StoreFixture, LoadRewritesEverySettingOnEachCall) {
  cv::TOptions options(store);
  Option("_pbdiv", Ord(2));
  Option("_showvar", Bool(true));
  options.Load();
  EXPECT_EQ(options.pbDivider, 2u);
  store.Reset();
  options.Load();
  EXPECT_EQ(options.pbDivider, 1u);
  EXPECT_FALSE(options.showVariables);
}

// ---------------------------------------------------------------------------------------------
// Look-ups

TEST_F(StoreFixture, MemoryLookUpsAndTheirDefaults) {
  cv::TOptions options(store);
  EXPECT_EQ(options.MaxRam(), 0);
  EXPECT_EQ(options.XRamStart(), 2048);
  EXPECT_EQ(options.YRamStart(), 0);
  EXPECT_EQ(options.XRamSize(), 0);
  EXPECT_EQ(options.YRamSize(), 0);
  EXPECT_EQ(options.RamStart(), 0);
  EXPECT_EQ(options.BoardId(), cv::GetDodevurerBoardId());

  Define("_maxram", Ord(0x100001000LL));  // any class, low 32 bits
  Const("_xramstart", Ord(4096));
  Const("_yramstart", Ord(0x9000));
  Const("_xram", Ord(8192));
  Const("_yram", Str("none"));  // no ordinal: the default
  Const("_ramstart", Ord(100));
  Const("_board_id", Ord(101));
  EXPECT_EQ(options.MaxRam(), 4096);
  EXPECT_EQ(options.XRamStart(), 4096);
  EXPECT_EQ(options.YRamStart(), 0x9000);
  EXPECT_EQ(options.XRamSize(), 8192);
  EXPECT_EQ(options.YRamSize(), 0);
  EXPECT_EQ(options.RamStart(), 100);
  EXPECT_EQ(options.BoardId(), 101);
}

TEST_F(StoreFixture, RamStartOnThe16BitCoreIsTheXRamStart) {
  SuiteKit kit;
  SuiteKit::Select("Corvane 16");
  cv::TOptions options(store);
  EXPECT_EQ(options.RamStart(), 2048);
  Const("_ramstart", Ord(100));
  EXPECT_EQ(options.RamStart(), 2048);
  Const("_xramstart", Ord(0x1000));
  EXPECT_EQ(options.RamStart(), 0x1000);
  EXPECT_EQ(options.BoardId(), 2) << "the toolsuite's board";
}

TEST_F(StoreFixture, ConstOrdinalsAndProjectVersion) {
  cv::TOptions options(store);
  Const("_device_id", Ord(0x1234));
  store.VariableDirective("_accessstart", Ord(0x60), {2, 1});
  Define("_maxaccess", Ord(96));
  Const("_flag", Bool(true));
  EXPECT_EQ(options.GetConstOrdinal("_device_id"), 0x1234);
  EXPECT_EQ(options.GetConstOrdinal("_accessstart"), 0x60);
  EXPECT_EQ(options.GetConstOrdinal("_maxaccess"), 0) << "a define is no constant";
  EXPECT_EQ(options.GetConstOrdinal("_flag"), 0);
  EXPECT_EQ(options.GetConstOrdinal("missing"), 0);

  EXPECT_EQ(options.ProjectVersion(), "0.0.0.0");
  Define("_projectversionstr", Ord(1));
  EXPECT_EQ(options.ProjectVersion(), "0.0.0.0") << "an ordinal is no version text";
  store.Reset();
  Define("_ProjectVersionStr", Str("1.2.3.4"));
  EXPECT_EQ(options.ProjectVersion(), "1.2.3.4");
}

// ---------------------------------------------------------------------------------------------
// Process-wide flags

TEST(ProcessFlags, DebugModeIsAlwaysOffOnThe32BitCore) {
  SuiteKit kit;
  cv::SetDebugMode(true);
  SuiteKit::Select("Corvane 16");
  EXPECT_TRUE(cv::IsDebugMode());
  SuiteKit::Select("Corvane 32");
  EXPECT_FALSE(cv::IsDebugMode());
  SuiteKit::Select("Corvane 8");
  EXPECT_TRUE(cv::IsDebugMode()) << "the flag itself is kept";
  cv::SetDebugMode(false);
  EXPECT_FALSE(cv::IsDebugMode());
}

TEST(ProcessFlags, GccLevelStartsAtZero) {
  EXPECT_EQ(cv::GccOptimisationLevel(), "0");
  cv::SetGccOptimisationLevel("s");
  EXPECT_EQ(cv::GccOptimisationLevel(), "s");
  cv::SetGccOptimisationLevel("0");
}

TEST(ProcessFlags, TheProcessOptionsReadTheProcessStore) {
  cv::TPreControl& store = cv::PreControl();
  store.Reset();
  store.OptionDirective("_pbdiv",
                        std::make_unique<cv::TPreExpOrdinal>(4, cv::kPreKindOrdinal, TPosition{1, 1}), false,
                        true, {1, 1});
  cv::Options().Load();
  EXPECT_EQ(cv::Options().pbDivider, 4u);
  store.Reset();
}

}  // namespace
