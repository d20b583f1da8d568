#include "compiler/driver/cCompilerResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/IniFile.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using cv::TCompilerResults;
using Lines = std::vector<std::string>;
using Sections = std::vector<std::pair<std::string, Lines>>;  // section -> "key=value" lines

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

Sections ReadSections(const std::string& path) {
  plat::IniFile ini(path);
  Sections r;
  for (const std::string& s : ini.ReadSections()) r.emplace_back(s, ini.ReadSectionValues(s));
  return r;
}

// A folder with a source "proj.v2/main.bas" (the dot in the folder must not matter) and an
// existing second file that diagnostics may name.
class ProjectFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    source = dir.write("proj.v2/main.bas", "' program\r\n");
    dir.write("proj.v2/utils.bas", "' module\r\n");
  }
  std::string Expand(const std::string& s) const { return ReplaceAll(s, "$DIR", dir.file("proj.v2")); }
  std::string Qve() const { return dir.file("proj.v2/main.qve"); }
  std::string Cvp() const { return dir.file("proj.v2/main.cvp"); }

  cvtest::ScratchDir dir;
  std::string source;
};

// ---------------------------------------------------------------------------------------------
// From the results file to the project file and to the printed lines

struct FoldCase {
  const char* name;
  std::string qve;    // "$DIR" stands for the source's folder
  Sections sections;  // the project file afterwards
  Lines printed;      // what the console prints after its banner
};

void PrintTo(const FoldCase& c, std::ostream* os) {
  *os << c.name;
}

class FoldAndPrint : public ProjectFolder, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(FoldAndPrint, GivesTheseSectionsAndLines) {
  dir.write("proj.v2/main.qve", Expand(GetParam().qve));
  TCompilerResults results;
  EXPECT_TRUE(results.FoldResultsFile(source));
  EXPECT_FALSE(fs::exists(Qve()));

  Sections expected;
  for (const auto& [section, values] : GetParam().sections) {
    Lines v;
    for (const auto& line : values) v.push_back(Expand(line));
    expected.emplace_back(section, v);
  }
  EXPECT_EQ(ReadSections(Cvp()), expected);

  results.LoadFromFile(source);
  Lines printed;
  for (const auto& line : GetParam().printed) printed.push_back(Expand(line));
  EXPECT_EQ(cv::ConsoleResultLines(results), printed);
}

const std::string kSuccess = "SUCCESS\r\nDEVICE, 18F25K22, 20\r\nROM, 1280, 32768\r\nRAM, 100, 1536\r\n";
const Lines kSuccessKeys = {"Device=18F25K22",     "Clock=20",     "ROM_Used=1280",
                            "ROM_Available=32768", "RAM_Used=100", "RAM_Available=1536"};
const Lines kUsage = {"ROM used : 1280 Bytes (3.91%)", "RAM used : 100 Bytes (6.51%)"};
const Lines kNoUsage = {"ROM used : 0 Bytes (0.00%)", "RAM used : 0 Bytes (0.00%)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldAndPrint,
    ::testing::Values(
        FoldCase{"SuccessAlone", kSuccess, {{"COMPILE_SUCCESS", kSuccessKeys}}, kUsage},
        FoldCase{"SuccessWithTwoWarnings",
                 kSuccess +
                     "WARNING, \"$DIR/main.bas\", 5, 1, \"Variable 'x' might not have been initialized\"\r\n"
                     "WARNING, \"\", 0, 0, \"Return value of function 'f' might be undefined\"\r\n",
                 {{"COMPILE_SUCCESS", kSuccessKeys},
                  {"COMPILE_WARNING",
                   {"ITEM_0=WARNING, |$DIR/main.bas|, 5, 1, |Variable 'x' might not have been initialized|",
                    "ITEM_1=WARNING, ||, 0, 0, |Return value of function 'f' might be undefined|"}}},
                 {"Warning[] $DIR/main.bas 5 : Variable 'x' might not have been initialized",
                  "[WARNING] : Return value of function 'f' might be undefined", kUsage[0], kUsage[1]}},
        FoldCase{"NumbersRunOverAllItemSections",
                 "MESSAGE, \"$DIR/utils.bas\", 2, 3, \"Identifier 'a' is declared but never used\"\r\n"
                 "ERROR, \"$DIR/main.bas\", 12, 5, \"Identifier not declared\"\r\n"
                 "WARNING, \"$DIR/main.bas\", 14, 1, \"w\"\r\n",
                 {{"COMPILE_MESSAGE",
                   {"ITEM_0=MESSAGE, |$DIR/utils.bas|, 2, 3, |Identifier 'a' is declared but never used|"}},
                  {"COMPILE_ERROR", {"ITEM_1=ERROR, |$DIR/main.bas|, 12, 5, |Identifier not declared|"}},
                  {"COMPILE_WARNING", {"ITEM_2=WARNING, |$DIR/main.bas|, 14, 1, |w|"}}},
                 // Messages come back as hints; items print messages, warnings, errors.
                 {"Hint[] $DIR/utils.bas 2 : Identifier 'a' is declared but never used",
                  "Warning[] $DIR/main.bas 14 : w", "Error[] $DIR/main.bas 12 : Identifier not declared"}},
        FoldCase{"HintsAreDroppedUnlessAfterTheAssemblerMarker",
                 "HINT, \"$DIR/main.bas\", 1, 1, \"h1\"\r\nASSEMBLER ERRORS\r\n"
                 "Error[113] $DIR/main.asm 120 : Symbol not previously defined (FOO)\r\n"
                 "HINT, \"$DIR/main.bas\", 2, 1, \"h2\"\r\nASSEMBLER ERRORS.\r\n"
                 "ERROR, \"\", 0, 0, \"after the block\"\r\n",
                 {{"ASSEMBLER_ERROR",
                   {"ITEM_0=Error[113] $DIR/main.asm 120 : Symbol not previously defined (FOO)",
                    "ITEM_1=HINT, \"$DIR/main.bas\", 2, 1, \"h2\""}},
                  {"COMPILE_ERROR", {"ITEM_2=ERROR, ||, 0, 0, |after the block|"}}},
                 {"[ERROR] : after the block",
                  "[ASM ERROR] : Error[113] $DIR/main.asm 120 : Symbol not previously defined (FOO)",
                  "[ASM ERROR] : HINT, \"$DIR/main.bas\", 2, 1, \"h2\""}},
        FoldCase{"ItemOfAMissingFileHasNoFile",
                 "ERROR, \"$DIR/gone.bas\", 4, 2, \"Identifier not declared\"\r\n",
                 {{"COMPILE_ERROR", {"ITEM_0=ERROR, |$DIR/gone.bas|, 4, 2, |Identifier not declared|"}}},
                 {"[ERROR] (4) : Identifier not declared"}},
        FoldCase{"ItemWithFileButLineZero",
                 "ERROR, \"$DIR/main.bas\", 0, 0, \"Unable to open system file\"\r\n",
                 {{"COMPILE_ERROR", {"ITEM_0=ERROR, |$DIR/main.bas|, 0, 0, |Unable to open system file|"}}},
                 {"[ERROR] main.bas : Unable to open system file"}},
        FoldCase{"QuotesAndCommasInTheText",
                 "MESSAGE, \"\", 1, 2, \"say \"hi\" now\"\r\nMESSAGE, \"\", 3, 4, \"one, two\"\r\n",
                 {{"COMPILE_MESSAGE",
                   {"ITEM_0=MESSAGE, ||, 1, 2, |say |hi| now|", "ITEM_1=MESSAGE, ||, 3, 4, |one, two|"}}},
                 // The closing quote goes also when an inner quote comes first.
                 {"[HINT] (1) : say \"hi\" now", "[HINT] (3) : one, two", kNoUsage[0], kNoUsage[1]}},
        FoldCase{
            "LowerCaseHeadsAndSuccessWord",
            " success \r\ndevice, 18F46K22, 64\r\nrom, 10, 65536\r\nram, 0, 3896\r\nerror, a, b, c, d\r\n",
            {{"COMPILE_SUCCESS",
              {"Device=18F46K22", "Clock=64", "ROM_Used=10", "ROM_Available=65536", "RAM_Used=0",
               "RAM_Available=3896"}},
             {"COMPILE_ERROR", {"ITEM_0=error, a, b, c, d"}}},
            {"[ERROR] : d"}},
        // Bad input: every case gives a defined project file and defined lines.
        FoldCase{"EmptyFile", "", {}, kNoUsage},
        FoldCase{"UnknownLines", "hello world\r\n18F25K22,1280,2,20000000\r\nSUCCESS\r\n", {}, kNoUsage},
        FoldCase{
            "TruncatedSuccessBlock", "SUCCESS\r\nDEVICE, 18F25K22, 20\r\nROM, 1280, 32768\r\n", {}, kNoUsage},
        FoldCase{"SuccessBlockWithShortLines",
                 "SUCCESS\r\nDEVICE\r\nROM, 5\r\nRAM, 1, 2\r\n",
                 {{"COMPILE_SUCCESS", {"RAM_Used=1", "RAM_Available=2"}}},
                 // No ROM size: no percentage at all.
                 {"ROM used : 0 Bytes (0.00%)", "RAM used : 1 Bytes (0.00%)"}},
        FoldCase{"ItemLinesWithTooFewItems",
                 "ERROR, \"x\", 1, \"y\"\r\nWARNING\r\nMESSAGE, , ,\r\n",
                 {},
                 kNoUsage},
        FoldCase{
            "LfAndCrLineEnds",
            "SUCCESS\nDEVICE, 18F25K22, 20\rROM, 1280, 32768\r\nRAM, 100, 1536\nWARNING, \"\", 1, 1, \"w\"\r",
            {{"COMPILE_SUCCESS", kSuccessKeys}, {"COMPILE_WARNING", {"ITEM_0=WARNING, ||, 1, 1, |w|"}}},
            {"[WARNING] (1) : w", kUsage[0], kUsage[1]}}),
    [](const ::testing::TestParamInfo<FoldCase>& i) { return std::string(i.param.name); });

TEST_F(ProjectFolder, FoldKeepsTheIdeSectionsAndReplacesOldResults) {
  const std::string before =
      "[PROJECT]\r\nDevice=18F26K22\r\nVersion=1.0.0.7\r\n\r\n"
      "[COMPILE_ERROR]\r\nITEM_0=ERROR, ||, 0, 0, |old|\r\n\r\n"
      "[EDITOR]\r\nTopLine=40\r\nBookmarks=3,17,=x\r\n\r\n"
      "[COMPILE_SUCCESS]\r\nDevice=18F26K22\r\n";
  dir.write("proj.v2/main.cvp", before);
  dir.write("proj.v2/main.qve", kSuccess);
  TCompilerResults results;
  ASSERT_TRUE(results.FoldResultsFile(source));
  EXPECT_EQ(ReadSections(Cvp()), (Sections{{"PROJECT", {"Device=18F26K22", "Version=1.0.0.7"}},
                                           {"EDITOR", {"TopLine=40", "Bookmarks=3,17,=x"}},
                                           {"COMPILE_SUCCESS", kSuccessKeys}}));
}

TEST_F(ProjectFolder, FoldWithoutResultsFileErasesTheResultsSectionsOnly) {
  dir.write("proj.v2/main.cvp",
            "[Compile_Warning]\r\nITEM_0=x\r\n[PROJECT]\r\nA=1\r\n[ASSEMBLER_ERROR]\r\nITEM_1=y\r\n");
  TCompilerResults results;
  ASSERT_TRUE(results.FoldResultsFile(source));
  EXPECT_EQ(ReadSections(Cvp()), (Sections{{"PROJECT", {"A=1"}}}));
  results.LoadFromFile(source);
  EXPECT_EQ(results.Count(), 0u);
  EXPECT_TRUE(results.Succeeded());
}

TEST_F(ProjectFolder, FoldWithNothingToWriteCreatesNoProjectFile) {
  TCompilerResults results;
  EXPECT_TRUE(results.FoldResultsFile(source));
  dir.write("proj.v2/main.qve", "HINT, \"\", 1, 1, \"h\"\r\n");
  EXPECT_TRUE(results.FoldResultsFile(source));
  EXPECT_FALSE(fs::exists(Cvp()));
  EXPECT_FALSE(fs::exists(Qve()));
}

TEST_F(ProjectFolder, FoldThatCannotWriteStillDeletesTheResultsFile) {
  fs::create_directories(Cvp());  // a folder where the project file should be
  dir.write("proj.v2/main.qve", kSuccess);
  TCompilerResults results;
  EXPECT_FALSE(results.FoldResultsFile(source));
  EXPECT_FALSE(fs::exists(Qve()));
  EXPECT_TRUE(fs::is_directory(Cvp()));
  results.LoadFromFile(source);
  EXPECT_EQ(results.Count(), 0u);
}

TEST_F(ProjectFolder, FoldNamesFilesFromTheSourceNameOnly) {
  const std::string noExtension = dir.file("proj.v2/main");
  dir.write("proj.v2/main.qve", kSuccess);
  TCompilerResults results;
  ASSERT_TRUE(results.FoldResultsFile(noExtension));
  EXPECT_TRUE(fs::exists(Cvp()));
  EXPECT_FALSE(fs::exists(dir.file("proj.cvp")));
  EXPECT_FALSE(fs::exists(dir.file("proj.v2/.cvp")));
}

TEST_F(ProjectFolder, FoldKeepsOverlongLinesWhole) {
  const std::string text(20000, 'x');
  dir.write("proj.v2/main.qve",
            "ERROR, \"\", 1, 1, \"" + text + "\"\r\nASSEMBLER ERRORS\r\n" + text + "\r\n");
  TCompilerResults results;
  ASSERT_TRUE(results.FoldResultsFile(source));
  results.LoadFromFile(source);
  ASSERT_EQ(results.Count(), 2u);
  EXPECT_EQ(results.Items(0).text, text);
  EXPECT_EQ(results.Items(1).text, text);
  EXPECT_EQ(results.Items(1).kind, cv::kResultAssemblerError);
}

// The fold's cost grows with the number of items, not with its square: the IDE folds in process,
// and a source with a hundred thousand errors must not freeze it. Each size is timed by the
// thread's own processor time (the disk and the other jobs of a loaded machine do not count) as
// the best of three runs, and the bound is three times the linear ratio, so noise does not fail it
// while a fold that scans the section once per item (a ratio near 100) does.
TEST_F(ProjectFolder, FoldingCostGrowsLinearlyWithTheItems) {
  auto resultsOf = [&](int count) {
    std::string text;
    text.reserve(static_cast<size_t>(count) * 48);
    for (int i = 0; i < count; ++i)
      text += "ERROR, \"\", " + std::to_string(i + 1) + ", 1, \"Identifier not declared\"\r\n";
    return text;
  };
  auto threadSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  auto bestFoldSeconds = [&](int count) {
    const std::string text = resultsOf(count);
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
      dir.write("proj.v2/main.qve", text);
      TCompilerResults results;
      const double start = threadSeconds();
      EXPECT_TRUE(results.FoldResultsFile(source));
      results.LoadFromFile(source);
      const double took = threadSeconds() - start;
      EXPECT_EQ(results.Count(), static_cast<size_t>(count));
      best = std::min(best, took);
    }
    return best;
  };
  const double small = bestFoldSeconds(10000);
  const double large = bestFoldSeconds(100000);
  EXPECT_LT(large, 3 * 10 * small) << "10,000 items: " << small << " s, 100,000 items: " << large << " s";
  // Every item arrived, numbered over the whole file.
  plat::IniFile cvp(Cvp());
  EXPECT_EQ(cvp.ReadSection("COMPILE_ERROR").size(), 100000u);
  EXPECT_EQ(cvp.ReadString("COMPILE_ERROR", "ITEM_99999"), "ERROR, ||, 100000, 1, |Identifier not declared|");
}

// ---------------------------------------------------------------------------------------------
// Reading the project file back

// A message in quotes keeps the quotes inside it and loses only its own pair (a text that holds
// quotes kept a stray closing one: ")" expected").
TEST_F(ProjectFolder, LoadTakesOffOnlyTheQuotesAroundAText) {
  dir.write("proj.v2/main.cvp", Expand("[COMPILE_ERROR]\r\n"
                                       "ITEM_0=ERROR, |$DIR/main.bas|, 6, 1, ||)| expected|\r\n"
                                       "ITEM_1=ERROR, |$DIR/main.bas|, 7, 1, |Identifier not declared|\r\n"
                                       "ITEM_2=ERROR, |$DIR/main.bas|, 8, 1, |' A ' not found, |B||\r\n"
                                       "ITEM_3=ERROR, |$DIR/main.bas|, 9, 1, plain text\r\n"
                                       "ITEM_4=ERROR, |$DIR/main.bas|, 9, 1, ||\r\n"));
  TCompilerResults results;
  results.LoadFromFile(source);
  ASSERT_EQ(results.Count(), 5u);
  EXPECT_EQ(results.Items(0).text, "\")\" expected");
  EXPECT_EQ(results.Items(1).text, "Identifier not declared");
  EXPECT_EQ(results.Items(2).text, "' A ' not found, \"B\"");
  EXPECT_EQ(results.Items(3).text, "plain text");
  EXPECT_EQ(results.Items(4).text, "");
  EXPECT_EQ(results.Items(0).fileName, Expand("$DIR/main.bas"));
}

TEST_F(ProjectFolder, LoadReadsItemsInSectionOrderWithTheirFlags) {
  dir.write("proj.v2/main.cvp",
            Expand("[COMPILE_ERROR]\r\nITEM_2=ERROR, |$DIR/main.bas|, 12, 5, |Identifier not declared|\r\n"
                   "[ASSEMBLER_ERROR]\r\nITEM_3=Error[113] x\r\n"
                   "[COMPILE_MESSAGE]\r\nITEM_5=MESSAGE, |$DIR/utils.bas|, 2, 3, |m5|\r\n"
                   "ITEM_0=MESSAGE, |$DIR/utils.bas|, 2, 4, |m0|\r\n"
                   "[COMPILE_WARNING]\r\nITEM_1=WARNING, ||, 7, 1, |w|\r\n"));
  TCompilerResults results;
  results.LoadFromFile(source);
  EXPECT_EQ(results.ProjectPath(), Cvp());
  ASSERT_EQ(results.Count(), 5u);
  struct Expect {
    uint8_t kind;
    std::string file;
    int32_t line, column;
    std::string text;
  };
  const Expect expected[] = {
      {cv::kResultHint, Expand("$DIR/utils.bas"), 2, 3, "m5"},  // file order within the section
      {cv::kResultHint, Expand("$DIR/utils.bas"), 2, 4, "m0"},
      {cv::kResultWarning, "", 7, 1, "w"},
      {cv::kResultError, Expand("$DIR/main.bas"), 12, 5, "Identifier not declared"},
      {cv::kResultAssemblerError, "", 0, 0, "Error[113] x"},
  };
  for (size_t i = 0; i < 5; ++i) {
    const cv::TResultsItem& item = results.Items(i);
    EXPECT_EQ(item.kind, expected[i].kind) << i;
    EXPECT_EQ(item.fileName, expected[i].file) << i;
    EXPECT_EQ(item.line, expected[i].line) << i;
    EXPECT_EQ(item.column, expected[i].column) << i;
    EXPECT_EQ(item.text, expected[i].text) << i;
  }
  EXPECT_EQ(results.Items(0).imageIndex, 2);
  EXPECT_EQ(results.Items(3).colour, 128);
  EXPECT_TRUE(results.HasErrors());
  EXPECT_TRUE(results.HasWarnings());
  EXPECT_TRUE(results.HasMessages());
  EXPECT_FALSE(results.Succeeded());
}

TEST_F(ProjectFolder, AssemblerItemAloneIsAFailure) {
  dir.write("proj.v2/main.cvp", "[ASSEMBLER_ERROR]\r\nITEM_0=Error[113] x\r\n");
  TCompilerResults results;
  results.LoadFromFile(source);
  EXPECT_FALSE(results.Succeeded());
  EXPECT_EQ(cv::ConsoleResultLines(results), Lines{"[ASM ERROR] : Error[113] x"});
}

TEST_F(ProjectFolder, HandEditedItemsGiveDefinedValues) {
  struct Case {
    std::string value;
    int32_t line, column;
    std::string text;
  };
  const Case cases[] = {
      {"ERROR, ||, x, 5y, |t|", 0, 0, "t"},
      {"ERROR, ||, 99999999999, -3, |t|", 0, -3, "t"},
      {"ERROR, ||, $10, 0x20, |t|", 16, 32, "t"},
      {"ERROR, |a|", 0, 0, ""},
      {"no commas at all", 0, 0, ""},
      {"", 0, 0, ""},
      {"ERROR, ||, 1, 2, |unclosed", 1, 2, "unclosed"},
      {"ERROR, ||, 1, 2, ||", 1, 2, ""},
  };
  for (const Case& c : cases) {
    dir.write("proj.v2/main.cvp", "[COMPILE_ERROR]\r\nITEM_0=" + c.value + "\r\n");
    TCompilerResults results;
    results.LoadFromFile(source);
    ASSERT_EQ(results.Count(), 1u) << c.value;
    EXPECT_EQ(results.Items(0).fileName, "") << c.value;
    EXPECT_EQ(results.Items(0).line, c.line) << c.value;
    EXPECT_EQ(results.Items(0).column, c.column) << c.value;
    EXPECT_EQ(results.Items(0).text, c.text) << c.value;
  }
}

TEST_F(ProjectFolder, SuccessValuesAndTheirDefaults) {
  dir.write("proj.v2/main.cvp",
            "[compile_success]\r\nDevice=18F25K22\r\nClock=7.3728\r\nROM_Used=1280\r\nROM_Available=zero\r\n"
            "RAM_Used=99999999999\r\n");
  TCompilerResults results;
  results.LoadFromFile(source);
  EXPECT_EQ(results.Device(), "18F25K22");
  EXPECT_EQ(results.Clock(), "7.3728");
  EXPECT_EQ(results.RomUsed(), 1280);
  EXPECT_EQ(results.RomAvailable(), 0);
  EXPECT_EQ(results.RamUsed(), 0);
  EXPECT_EQ(results.RamAvailable(), 0);
  EXPECT_EQ(results.RomUnitWidth(), 16);
  EXPECT_FALSE(results.HasSuccessData());
  EXPECT_TRUE(results.Succeeded());
  EXPECT_EQ(cv::ConsoleResultLines(results),
            (Lines{"ROM used : 1280 Bytes (0.00%)", "RAM used : 0 Bytes (0.00%)"}));
}

TEST_F(ProjectFolder, MissingProjectFileGivesNothing) {
  TCompilerResults results;
  results.LoadFromFile(source);
  EXPECT_EQ(results.Count(), 0u);
  EXPECT_TRUE(results.Succeeded());
  EXPECT_EQ(results.ProjectPath(), "");
  EXPECT_EQ(results.Device(), "");
  EXPECT_EQ(results.RomUnitWidth(), 0);
  EXPECT_EQ(cv::ConsoleResultLines(results), kNoUsage);
}

TEST_F(ProjectFolder, HexDateIsTheImagesTimeAndNeverAnotherSources) {
  dir.write("proj.v2/main.cvp", "[COMPILE_SUCCESS]\r\nDevice=18F25K22\r\n");
  const std::string hex = dir.write("proj.v2/main.hex", ":00000001FF\r\n");
  const auto stamp = std::chrono::sys_seconds{std::chrono::seconds{1700000000}};
  fs::last_write_time(hex, std::chrono::file_clock::from_sys(stamp));

  TCompilerResults results;
  results.LoadFromFile(source);
  EXPECT_EQ(results.HexDate(), 1700000000);
  results.Clear();
  EXPECT_EQ(results.HexDate(), 1700000000);  // Clear keeps it

  // Another source with success values but no image: no date.
  dir.write("proj.v2/utils.cvp", "[COMPILE_SUCCESS]\r\nDevice=18F25K22\r\n");
  results.LoadFromFile(dir.file("proj.v2/utils.bas"));
  EXPECT_EQ(results.HexDate(), 0);
  // An image without success values is not dated either.
  results.LoadFromFile(source);
  EXPECT_EQ(results.HexDate(), 1700000000);
  dir.write("proj.v2/main.cvp", "[PROJECT]\r\nA=1\r\n");
  results.LoadFromFile(source);
  EXPECT_EQ(results.HexDate(), 0);
}

TEST_F(ProjectFolder, HasSuccessDataNeedsDeviceAndBothSizes) {
  struct Case {
    std::string device;
    int rom, ram;
    bool expected;
  };
  const Case cases[] = {{"18F25K22", 32768, 1536, true},
                        {"  ", 32768, 1536, false},
                        {"18F25K22", 0, 1536, false},
                        {"18F25K22", 32768, -1, false}};
  for (const Case& c : cases) {
    dir.write("proj.v2/main.cvp", "[COMPILE_SUCCESS]\r\nDevice=" + c.device +
                                      "\r\nROM_Available=" + std::to_string(c.rom) +
                                      "\r\nRAM_Available=" + std::to_string(c.ram) + "\r\n");
    TCompilerResults results;
    results.LoadFromFile(source);
    EXPECT_EQ(results.HasSuccessData(), c.expected) << c.device << " " << c.rom << " " << c.ram;
  }
}

// ---------------------------------------------------------------------------------------------
// Printed lines

TEST(ConsoleItemLine, KindWordFormOrTagForm) {
  struct Case {
    uint8_t kind;
    std::string file;
    int32_t line;
    std::string expected;
  };
  const Case cases[] = {
      {0, "C:\\work\\blink.bas", 12, "Error[] C:\\work\\blink.bas 12 : Identifier not declared"},
      {1, "/w/blink.bas", 3, "Warning[] /w/blink.bas 3 : Identifier not declared"},
      {2, "/w/blink.bas", 3, "Message[] /w/blink.bas 3 : Identifier not declared"},
      {3, "/w/blink.bas", 3, "Hint[] /w/blink.bas 3 : Identifier not declared"},
      {4, "/w/blink.bas", 3, "Asm Error[] /w/blink.bas 3 : Identifier not declared"},
      {0, "/w/blink.bas", 0, "[ERROR] blink.bas : Identifier not declared"},
      {0, "", 12, "[ERROR] (12) : Identifier not declared"},
      {4, "", 0, "[ASM ERROR] : Identifier not declared"},
  };
  for (const Case& c : cases) {
    cv::TResultsItem item;
    item.SetKind(c.kind);
    item.fileName = c.file;
    item.line = c.line;
    item.text = "Identifier not declared";
    EXPECT_EQ(cv::ConsoleItemLine(item), c.expected);
  }
}

TEST_F(ProjectFolder, UsagePercentagesAndTheirSeparator) {
  struct Case {
    int romUsed, romAvailable, ramUsed, ramAvailable;
    char separator;
    Lines expected;
  };
  const Case cases[] = {
      {1280, 32768, 100, 1536, '.', {"ROM used : 1280 Bytes (3.91%)", "RAM used : 100 Bytes (6.51%)"}},
      {1280, 32768, 100, 1536, ',', {"ROM used : 1280 Bytes (3,91%)", "RAM used : 100 Bytes (6,51%)"}},
      {32768, 32768, 0, 1536, '.', {"ROM used : 32768 Bytes (100.00%)", "RAM used : 0 Bytes (0.00%)"}},
      // Either size 0: neither percentage is shown, never "inf" or "nan".
      {1280, 0, 100, 1536, '.', {"ROM used : 1280 Bytes (0.00%)", "RAM used : 100 Bytes (0.00%)"}},
      {1280, 32768, 100, 0, '.', {"ROM used : 1280 Bytes (0.00%)", "RAM used : 100 Bytes (0.00%)"}},
      {0, 0, 0, 0, ',', {"ROM used : 0 Bytes (0,00%)", "RAM used : 0 Bytes (0,00%)"}},
  };
  for (const Case& c : cases) {
    dir.write("proj.v2/main.cvp",
              "[COMPILE_SUCCESS]\r\nDevice=18F25K22\r\nROM_Used=" + std::to_string(c.romUsed) +
                  "\r\nROM_Available=" + std::to_string(c.romAvailable) + "\r\nRAM_Used=" +
                  std::to_string(c.ramUsed) + "\r\nRAM_Available=" + std::to_string(c.ramAvailable) + "\r\n");
    TCompilerResults results;
    results.LoadFromFile(source);
    EXPECT_EQ(cv::ConsoleUsageLines(results, c.separator), c.expected);
  }
}

TEST_F(ProjectFolder, ErrorsSuppressTheUsageLines) {
  dir.write("proj.v2/main.cvp",
            "[COMPILE_SUCCESS]\r\nROM_Used=5\r\nROM_Available=10\r\nRAM_Used=1\r\nRAM_Available=2\r\n"
            "[COMPILE_WARNING]\r\nITEM_0=WARNING, ||, 1, 1, |w|\r\n[COMPILE_ERROR]\r\nITEM_1=ERROR, ||, 2, "
            "1, |e|\r\n");
  TCompilerResults results;
  results.LoadFromFile(source);
  EXPECT_EQ(cv::ConsoleResultLines(results), (Lines{"[WARNING] (1) : w", "[ERROR] (2) : e"}));
}

TEST(ProjectFileName, ReplacesTheExtensionOfTheNamePartOnly) {
  EXPECT_EQ(cv::ProjectIniFile("/w/blink.bas"), "/w/blink.cvp");
  EXPECT_EQ(cv::ProjectIniFile("/w/proj.v2/main"), "/w/proj.v2/main.cvp");
}

}  // namespace
