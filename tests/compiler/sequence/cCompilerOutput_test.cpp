// The compile sequence's own lines of a generated source, for every toolsuite kind: the banner of
// the header block, the device lines, the imported defines, the marker-line rewrite and the
// interrupt remap lines.
#include "compiler/sequence/cCompilerOutput.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/ParamName.h"

namespace {

using Lines = std::vector<std::string>;

cv::THeaderFacts Facts(uint8_t kind, uint8_t core = 0) {
  cv::THeaderFacts f;
  f.kind = static_cast<cv::TDodevurerKind>(kind);
  f.core = core;
  f.compilerVersion = "1.2.3.4";
  f.dodevurerIdent = "corvane 8";
  f.coreName = "dc08";
  f.programName = "blink.bas";
  f.projectVersion = "0.0.0.0";
  f.date = "27/12/2026";
  f.time = "16:45:00";
  f.device = "18F25K22";
  f.clockMHz = 64;
  return f;
}

TEST(HeaderBlock, BannerLinesAreSeventySevenCharactersWide) {
  const Lines lines = cv::BuildHeaderBlock(Facts(0));
  const std::string stars(77, '*');
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[0], "'" + stars);
  EXPECT_EQ(lines[1], "'* Corvane Compiler          : 1.2.3.4                                       *");
  EXPECT_EQ(lines[2], "'* Dodevurer                 : corvane 8 (dc08)                              *");
  EXPECT_EQ(lines[3], "'* ------------------------- : --------------------------------------------- *");
  EXPECT_EQ(lines[4], "'* Program                   : blink.bas                                     *");
  EXPECT_EQ(lines[5], "'* Version                   : 0.0.0.0                                       *");
  EXPECT_EQ(lines[6], "'* Date                      : 27/12/2026                                    *");
  EXPECT_EQ(lines[7], "'* Time                      : 16:45:00                                      *");
  EXPECT_EQ(lines[8], "'" + stars);
  EXPECT_EQ(lines[9], "");
  for (size_t i = 0; i <= 8; ++i) EXPECT_EQ(lines[i].size(), 78u) << lines[i];
}

TEST(HeaderBlock, CommentPrefixOfTheCBackEnd) {
  const Lines lines = cv::BuildHeaderBlock(Facts(6, 1));
  EXPECT_EQ(lines[0], "// " + std::string(77, '*'));
  EXPECT_EQ(lines[4].substr(0, 15), "// * Program   ");
  EXPECT_EQ(cv::CommentPrefix(cv::dkGCC), "// ");
  for (cv::TDodevurerKind kind :
       {cv::dkNative, cv::dkPBP, cv::dkAllied8, cv::dkAllied16, cv::dkQuorvel, cv::dkPellion})
    EXPECT_EQ(cv::CommentPrefix(kind), "'");
}

TEST(HeaderBlock, ALongValuePushesTheClosingStar) {
  const std::string value(60, 'x');
  EXPECT_EQ(cv::BannerLine("Program", value), "* Program                   : " + value + "*");
}

// The header block after the banner (from the line after the empty line that closes it).
Lines AfterBanner(const cv::THeaderFacts& f) {
  Lines all = cv::BuildHeaderBlock(f);
  return Lines(all.begin() + 10, all.end());
}

struct TKindCase {
  const char* name;
  cv::THeaderFacts facts;
  Lines want;
};

cv::THeaderFacts With(cv::THeaderFacts f, void (*change)(cv::THeaderFacts&)) {
  change(f);
  return f;
}

class HeaderByKind : public ::testing::TestWithParam<TKindCase> {};

TEST_P(HeaderByKind, DeviceLinesAndDefines) {
  EXPECT_EQ(AfterBanner(GetParam().facts), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeaderByKind,
    ::testing::Values(
        TKindCase{"Native", Facts(0), {"", "DEVICE = 18F25K22", "XTAL_ACTUAL = 64000000"}},
        TKindCase{"NativeFractionalClock",
                  With(Facts(4), [](cv::THeaderFacts& f) { f.clockMHz = 7.3728L; }),
                  {"", "DEVICE = 18F25K22", "XTAL_ACTUAL = 7372800"}},
        TKindCase{"NativeWatchdog",
                  With(Facts(0), [](cv::THeaderFacts& f) { f.watchdogOn = true; }),
                  {"", "DEVICE = 18F25K22", "XTAL_ACTUAL = 64000000", "declare WATCHDOG = ON"}},
        TKindCase{"NativeIgnoresExternals",
                  With(Facts(0),
                       [](cv::THeaderFacts& f) {
                         f.externals = {{"LED", true, "5"}};
                       }),
                  {"", "DEVICE = 18F25K22", "XTAL_ACTUAL = 64000000"}},
        TKindCase{"PicBasicPro",
                  With(Facts(1),
                       [](cv::THeaderFacts& f) {
                         f.clockMHz = 20.5L;  // to the nearest integer, a half to the even one
                         f.resetOrigin = 2048;
                         f.watchdogOn = true;  // kind 1 never writes the watchdog line
                         f.externals = {{"LED", true, "5"}, {"Ratio", false, ""}, {"Name", true, "abc"}};
                       }),
                  {"", "' imported defines...", "DEFINE LED 5", "DEFINE Name abc", "",
                   "' always set loader used and OSC...", "DEFINE     LOADER_USED 1", "DEFINE     OSC 20",
                   "DEFINE     RESET_ORG 2048"}},
        TKindCase{"Gravine",
                  With(Facts(2),
                       [](cv::THeaderFacts& f) {
                         f.clockMHz = 21.5L;
                         f.externals = {{"LED", true, "5"}};
                       }),
                  {"", "' optimser...", "declare Onboard_USB = 0", "declare Optimiser_Level = 2",
                   "declare Dead_Code_Remove = 1", "", "' imported defines...", "declare LED = 5", "",
                   "' device and xtal...", "device = 18F25K22", "declare XTAL = 22"}},
        TKindCase{"Pellion",
                  With(Facts(5),
                       [](cv::THeaderFacts& f) {
                         f.resetOrigin = 512;
                         f.watchdogOn = true;
                       }),
                  {"", "' optimser...", "declare Optimiser_Level = 2", "declare Dead_Code_Remove = 1", "",
                   "' device and xtal...", "device = 18F25K22", "declare XTAL = 64",
                   "declare GRAVINE_START_ADDRESS = 512", "declare WATCHDOG = ON"}},
        TKindCase{"Gravine24",
                  With(Facts(3, 1),
                       [](cv::THeaderFacts& f) {
                         f.device = "24HJ128GP502";
                         f.clockMHz = 32;
                       }),
                  {"", "' device and xtal...", "device = 24HJ128GP502", "declare XTAL = 32", "",
                   "declare remarks = 0"}},
        TKindCase{"Gcc16",
                  With(Facts(6, 1),
                       [](cv::THeaderFacts& f) {
                         f.device = "24HJ128GP502";
                         f.watchdogOn = true;  // kind 6 never writes the watchdog line
                         f.externals = {{"LED", true, "5"}, {"Title", true, "\"x\""}};
                       }),
                  {"", "// imported defines...", "#define LED 5;", "#define Title \"x\";", "", "// device...",
                   "#include <p24HJ128GP502.h>", ""}},
        TKindCase{"Gcc32",
                  With(Facts(6, 2), [](cv::THeaderFacts& f) { f.device = "32MX150F128B"; }),
                  {"", "// temporary include...",
                   "#include <peripheral/system.h>  // supports SYSTEMConfigPerformance()", ""}},
        TKindCase{"Gcc32MZ",
                  With(Facts(6, 2),
                       [](cv::THeaderFacts& f) {
                         f.device = "32MZ2048ECH100";
                         f.isPic32MZ = true;
                       }),
                  {""}}),
    CVTEST_NAME_BY(name));

struct TMarkerCase {
  const char* name;
  uint8_t kind;
  bool bitmask, codeString;
  Lines in, want;
};

class MarkerLines : public ::testing::TestWithParam<TMarkerCase> {};

TEST_P(MarkerLines, Rewrite) {
  const TMarkerCase& c = GetParam();
  Lines lines = c.in;
  cv::RewriteMarkerLines(lines, static_cast<cv::TDodevurerKind>(c.kind), c.bitmask, c.codeString);
  EXPECT_EQ(lines, c.want);
}

const Lines kMarked = {"start", "  #remap.define bitmask_used  ", "#remap.define codestr_used", "end"};

INSTANTIATE_TEST_SUITE_P(
    Table, MarkerLines,
    ::testing::Values(
        TMarkerCase{"NativeBothUsed",
                    0,
                    true,
                    true,
                    kMarked,
                    {"start", "   @ #define bitmask_used", "   @ #define codestr_used", "end"}},
        TMarkerCase{"PbpBothUnused", 1, false, false, kMarked, {"start", "end"}},
        TMarkerCase{
            "QuorvelCodeStringOnly", 4, false, true, kMarked, {"start", "   @ #define codestr_used", "end"}},
        TMarkerCase{"GravineBitmaskOnly", 2, true, false, kMarked, {"start", "#define bitmask_used", "end"}},
        TMarkerCase{"PellionBoth",
                    5,
                    true,
                    true,
                    kMarked,
                    {"start", "#define bitmask_used", "#define codestr_used", "end"}},
        TMarkerCase{"Gravine24Untouched", 3, true, true, kMarked, kMarked},
        TMarkerCase{"GccUntouched", 6, false, false, kMarked, kMarked},
        // The scan stops after the code-string marker: a later bitmask marker stays.
        TMarkerCase{"StopsAfterCodeString",
                    0,
                    true,
                    true,
                    {"#remap.define codestr_used", "#remap.define bitmask_used"},
                    {"   @ #define codestr_used", "#remap.define bitmask_used"}},
        // After a deleted bitmask marker the line that moves up is tested for the second marker.
        TMarkerCase{"DeletedBitmaskThenCodeString",
                    0,
                    false,
                    false,
                    {"#remap.define bitmask_used", "#remap.define codestr_used", "tail"},
                    {"tail"}},
        TMarkerCase{"BitmaskMarkerLast", 2, false, false, {"a", "#remap.define bitmask_used"}, {"a"}},
        TMarkerCase{"NoMarkers", 0, true, true, {"a", "b"}, {"a", "b"}}),
    CVTEST_NAME_BY(name));

TEST(InterruptRemap, AlliedSuitesOnly) {
  EXPECT_EQ(cv::InterruptRemapLines(cv::dkAllied8, 0x818, 0x808),
            (Lines{"ORG 0x00818", "REMAP_LOW_INTERRUPT:", "ORG 0x00808", "REMAP_INTERRUPT:"}));
  EXPECT_EQ(cv::InterruptRemapLines(cv::dkPellion, 0, 0x1ABCD), (Lines{"ORG 0x1ABCD", "REMAP_INTERRUPT:"}));
  EXPECT_EQ(cv::InterruptRemapLines(cv::dkAllied16, 0x18, 0), (Lines{"ORG 0x00018", "REMAP_LOW_INTERRUPT:"}));
  EXPECT_EQ(cv::InterruptRemapLines(cv::dkAllied8, 0, 0), Lines{});
  for (cv::TDodevurerKind kind : {cv::dkNative, cv::dkPBP, cv::dkQuorvel, cv::dkGCC})
    EXPECT_EQ(cv::InterruptRemapLines(kind, 0x818, 0x808), Lines{});
}

TEST(HeaderBlock, DateAndTimeTexts) {
  EXPECT_TRUE(std::regex_match(cv::ShortDateText(), std::regex(R"(\d\d/\d\d/\d\d\d\d)")))
      << cv::ShortDateText();
  EXPECT_TRUE(std::regex_match(cv::LongTimeText(), std::regex(R"(\d\d:\d\d:\d\d)"))) << cv::LongTimeText();
}

}  // namespace
