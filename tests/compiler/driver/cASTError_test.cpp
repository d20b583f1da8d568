#include "compiler/driver/cASTError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "compiler/driver/cASTErrorText.h"
#include "support/TestPaths.h"

namespace {

using cv::TASTError;
using cv::TPosition;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Adding lines

TEST(DiagnosticLine, FieldsQuotedAndSeparatedAsWritten) {
  TASTError e;
  e.AddError("Identifier not declared", "C:\\work\\blink.bas", {12, 5});
  EXPECT_EQ(e.LineTexts(), Lines{"ERROR, \"C:\\work\\blink.bas\", 12, 5, \"Identifier not declared\""});
}

TEST(DiagnosticLine, QuotesAreNotEscapedButLineBreaksCannotSplitTheLine) {
  TASTError e;
  e.AddWarning("say \"hi\"", "a.bas", {1, 2});
  e.AddError("two\r\nlines\0x", "odd\nname.bas", {3, 4});
  EXPECT_EQ(e.LineTexts(), (Lines{"WARNING, \"a.bas\", 1, 2, \"say \"hi\"\"",
                                  "ERROR, \"odd name.bas\", 3, 4, \"two  lines\""}));
}

// Every entry point with the head, file and flag it must give.
struct EntryCase {
  const char* name;
  std::function<void(TASTError&)> call;
  std::string line;
  bool error, warning, hint;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << c.name;
}

class EntryPoints : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryPoints, GiveTheirHeadFileAndFlag) {
  TASTError e;
  e.SetCurrentFile("/src/main.bas");
  GetParam().call(e);
  EXPECT_EQ(e.LineTexts(), Lines{GetParam().line});
  EXPECT_EQ(e.HasErrors(), GetParam().error);
  EXPECT_EQ(e.HasWarnings(), GetParam().warning);
  EXPECT_EQ(e.HasHints(), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    All, EntryPoints,
    ::testing::Values(
        EntryCase{"AddError",
                  [](TASTError& e) {
                    e.AddError("t", "/x.bas", {1, 2});
                  },
                  "ERROR, \"/x.bas\", 1, 2, \"t\"", true, false, false},
        EntryCase{"AddWarning",
                  [](TASTError& e) {
                    e.AddWarning("t", "/x.bas", {1, 2});
                  },
                  "WARNING, \"/x.bas\", 1, 2, \"t\"", false, true, false},
        EntryCase{"AddMessage",
                  [](TASTError& e) {
                    e.AddMessage("t", "", {1, 2});
                  },
                  "MESSAGE, \"\", 1, 2, \"t\"", false, false, true},
        EntryCase{"AddHint",
                  [](TASTError& e) {
                    e.AddHint("t", "/x.bas", {1, 2});
                  },
                  "HINT, \"/x.bas\", 1, 2, \"t\"", false, false, true},
        EntryCase{"AddErrorAt",
                  [](TASTError& e) {
                    e.AddErrorAt("t", "/x.bas", {7, 8});
                  },
                  "ERROR, \"/x.bas\", 7, 8, \"t\"", true, false, false},
        EntryCase{"AddWarningAt",
                  [](TASTError& e) {
                    e.AddWarningAt("t", "/x.bas", {7, 8});
                  },
                  "WARNING, \"/x.bas\", 7, 8, \"t\"", false, true, false},
        EntryCase{"AddErrorText",
                  [](TASTError& e) {
                    e.AddErrorText("t", {3, 1});
                  },
                  "ERROR, \"/src/main.bas\", 3, 1, \"t\"", true, false, false},
        EntryCase{"AddWarningText",
                  [](TASTError& e) {
                    e.AddWarningText("t", {3, 1});
                  },
                  "WARNING, \"/src/main.bas\", 3, 1, \"t\"", false, true, false},
        EntryCase{"AddMessageText",
                  [](TASTError& e) {
                    e.AddMessageText("t", {3, 1});
                  },
                  "MESSAGE, \"/src/main.bas\", 3, 1, \"t\"", false, false, true},
        EntryCase{"AddHintText",
                  [](TASTError& e) {
                    e.AddHintText("t", {3, 1});
                  },
                  "HINT, \"/src/main.bas\", 3, 1, \"t\"", false, false, true},
        EntryCase{"SyntaxErrorProduction",
                  [](TASTError& e) {
                    e.SyntaxError(250, {4, 9});
                  },
                  "ERROR, \"/src/main.bas\", 4, 9, \"Invalid import\"", true, false, false},
        EntryCase{"SemanticErrorWithExtra",
                  [](TASTError& e) {
                    e.SemanticError(50, {2, 9}, "MyLib");
                  },
                  "ERROR, \"/src/main.bas\", 2, 9, \"Unable to import namespace : MyLib\"", true, false,
                  false},
        EntryCase{"SemanticErrorWithoutText",
                  [](TASTError& e) {
                    e.SemanticError(143, {2, 9});
                  },
                  "ERROR, \"/src/main.bas\", 2, 9, \"\"", true, false, false},
        EntryCase{"SystemErrorTextInFileField", [](TASTError& e) { e.SystemError(188, "Buffer"); },
                  "ERROR, \"Buffer\", 0, 0, \"Buffer is not aligned to Word (16 bit) boundary\"", true, false,
                  false},
        EntryCase{"FileErrorCarriesTheFile",
                  [](TASTError& e) {
                    e.FileError(51, "18F99", {1, 8});
                  },
                  "ERROR, \"18F99\", 1, 8, \"Unable to open system file\"", true, false, false},
        EntryCase{"FileErrorModifier",
                  [](TASTError& e) {
                    e.FileError(121, "fast", {1, 8});
                  },
                  "ERROR, \"fast\", 1, 8, \"Invalid modifier : fast\"", true, false, false},
        EntryCase{"TypeErrorCodes",
                  [](TASTError& e) {
                    e.TypeError(1, {5, 3}, 4, 5);
                  },
                  "ERROR, \"/src/main.bas\", 5, 3, \"Incompatible types\"", true, false, false},
        EntryCase{"TypeErrorSet",
                  [](TASTError& e) {
                    e.TypeErrorSet(150, {5, 3}, uint64_t{0x1F}, 3);
                  },
                  "ERROR, \"/src/main.bas\", 5, 3, "
                  "\"There is no overloaded sub or function that can be called with these arguments\"",
                  true, false, false},
        EntryCase{"TypeErrorSetFirst",
                  [](TASTError& e) {
                    e.TypeErrorSetFirst(2, {5, 3}, 3, uint64_t{1});
                  },
                  "ERROR, \"/src/main.bas\", 5, 3, \"Incompatible parameter types\"", true, false, false},
        EntryCase{"TypeErrorNodes",
                  [](TASTError& e) {
                    int a = 0, b = 0;
                    e.TypeErrorNodes(3, {5, 3}, &a, &b);
                  },
                  "ERROR, \"/src/main.bas\", 5, 3, \"Invalid parameter expression\"", true, false, false},
        EntryCase{"TypeErrorNamesUnknownKind",
                  [](TASTError& e) {
                    e.TypeErrorNames(9, {5, 3}, "Byte", "String");
                  },
                  "ERROR, \"/src/main.bas\", 5, 3, \"\"", true, false, false},
        EntryCase{"MessageByKind",
                  [](TASTError& e) {
                    e.MessageByKind(0, {6, 5}, "Count");
                  },
                  "MESSAGE, \"/src/main.bas\", 6, 5, \"Identifier 'Count' is declared but never used\"",
                  false, false, true},
        EntryCase{"WarningByKind",
                  [](TASTError& e) {
                    e.WarningByKind(1, {6, 5}, "Total");
                  },
                  "WARNING, \"/src/main.bas\", 6, 5, \"Variable 'Total' might not have been initialized\"",
                  false, true, false}),
    [](const ::testing::TestParamInfo<EntryCase>& i) { return std::string(i.param.name); });

TEST(DiagnosticList, SameErrorTwiceKeepsOneLineAndTheFlag) {
  TASTError e;
  e.SetCurrentFile("/a.bas");
  e.SemanticError(6, {3, 1});
  e.Clear();
  EXPECT_FALSE(e.HasErrors());
  e.AddWarningText("w", {3, 1});
  e.AddWarningText("w", {3, 1});
  EXPECT_EQ(e.Count(), 1u);
  e.Clear();
  // Only a warning is listed; its duplicate as an error is another line, and a repeat of that
  // error still sets the flag after Clear.
  e.SemanticError(6, {3, 1});
  e.SemanticError(6, {3, 1});
  EXPECT_EQ(e.Count(), 1u);
  EXPECT_TRUE(e.HasErrors());
  EXPECT_FALSE(e.HasWarnings());
}

TEST(DiagnosticList, ClearEmptiesLinesFlagsAndModuleFilesButKeepsTheCurrentFile) {
  TASTError e;
  e.SetCurrentFile("/a.bas");
  e.SetModuleFiles({"/a.bas", "/b.bas"});
  e.AddErrorText("x", {1, 1});
  e.AddWarningText("x", {1, 1});
  e.AddHintText("x", {1, 1});
  e.Clear();
  EXPECT_EQ(e.Count(), 0u);
  EXPECT_FALSE(e.HasErrors() || e.HasWarnings() || e.HasHints());
  EXPECT_TRUE(e.ModuleFiles().empty());
  EXPECT_EQ(e.CurrentFile(), "/a.bas");
  // A line seen before Clear is not a duplicate afterwards.
  e.AddErrorText("x", {1, 1});
  EXPECT_EQ(e.Count(), 1u);
}

// Position order, each list given as (line, column, text) in the order added and expected.
struct SortCase {
  const char* name;
  std::vector<std::pair<TPosition, std::string>> added;
  std::vector<std::string> expected;  // texts in list order
};

void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.name;
}

class SortOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortOrder, LinesFollowLineThenColumn) {
  TASTError e;
  for (const auto& [pos, text] : GetParam().added) e.AddError(text, "/a.bas", pos);
  std::vector<std::string> texts;
  for (const auto& l : e.Lines()) texts.push_back(l.text.substr(l.text.rfind(", \"") + 3, std::string::npos));
  for (auto& t : texts) t.pop_back();  // closing quote
  EXPECT_EQ(texts, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortOrder,
    ::testing::Values(
        SortCase{"LineBeforeColumn", {{{3, 1}, "b"}, {{2, 9}, "a"}}, {"a", "b"}},
        SortCase{"ColumnWithinLine", {{{4, 20}, "b"}, {{4, 3}, "a"}, {{4, 11}, "m"}}, {"a", "m", "b"}},
        // A packed key line * 65536 + column passes 2^31 at line 32768 and would sort these first.
        SortCase{"LongFileLinesStayAfterShortOnes",
                 {{{40000, 1}, "late"}, {{2, 1}, "early"}, {{32768, 0}, "mid"}},
                 {"early", "mid", "late"}},
        // A column beyond 65535 must not spill into the next line.
        SortCase{
            "WideColumnStaysOnItsLine", {{{2, 1}, "next line"}, {{1, 70000}, "wide"}}, {"wide", "next line"}},
        SortCase{"NoPositionAndSystemLinesFirst",
                 {{{5, 5}, "five"}, {{0, 0}, "zero"}, {{-1, -1}, "none"}},
                 {"none", "zero", "five"}},
        SortCase{"SamePositionKeepsArrivalOrder",
                 {{{2, 2}, "first"}, {{1, 1}, "one"}, {{2, 2}, "second"}},
                 {"one", "first", "second"}}),
    [](const ::testing::TestParamInfo<SortCase>& i) { return std::string(i.param.name); });

TEST(DiagnosticList, SystemErrorSortsBeforePositionedLines) {
  TASTError e;
  e.SetCurrentFile("/a.bas");
  e.SemanticError(6, {12, 5});
  e.SystemError(143, "");
  ASSERT_EQ(e.Count(), 2u);
  EXPECT_EQ(e.LineTexts()[0], "ERROR, \"\", 0, 0, \"Program variable allocation exceeds device maximum\"");
}

TEST(DiagnosticList, AppendToAddsAfterExistingEntries) {
  TASTError e;
  e.AddHint("h", "", {2, 1});
  e.AddError("e", "", {1, 1});
  Lines list{"before"};
  e.AppendTo(list);
  EXPECT_EQ(list, (Lines{"before", "ERROR, \"\", 1, 1, \"e\"", "HINT, \"\", 2, 1, \"h\""}));
}

TEST(DiagnosticList, SaveToFileWritesCrLfAfterEveryLine) {
  cvtest::ScratchDir dir;
  TASTError e;
  const std::string path = dir.file("main.qve");
  ASSERT_TRUE(e.SaveToFile(path));
  EXPECT_EQ(dir.read("main.qve"), "");
  e.AddError("b", "", {2, 1});
  e.AddError("a", "", {1, 1});
  ASSERT_TRUE(e.SaveToFile(path));
  EXPECT_EQ(dir.read("main.qve"), "ERROR, \"\", 1, 1, \"a\"\r\nERROR, \"\", 2, 1, \"b\"\r\n");
}

TEST(DiagnosticList, SaveToFileIntoMissingFolderFailsQuietly) {
  cvtest::ScratchDir dir;
  TASTError e;
  e.AddError("a", "", {1, 1});
  EXPECT_FALSE(e.SaveToFile(dir.file("no/such/folder/main.qve")));
  EXPECT_TRUE(e.HasErrors());
}

TEST(ResultsFileName, ReplacesTheExtensionOfTheNamePartOnly) {
  EXPECT_EQ(cv::CompileResultsFile("/w/blink.bas"), "/w/blink.qve");
  EXPECT_EQ(cv::CompileResultsFile("/w/proj.v2/main"), "/w/proj.v2/main.qve");
  EXPECT_EQ(cv::CompileResultsFile("/w/proj.v2/main.BAS"), "/w/proj.v2/main.qve");
  EXPECT_EQ(cv::CompileResultsFile("/w/my.prog.bas"), "/w/my.prog.qve");
}

// ---------------------------------------------------------------------------------------------
// Reading a toolsuite's report

struct ImportCase {
  const char* name;
  std::string report;  // the .qve text as the toolsuite wrote it
  bool found;          // result of the import (and the errors flag)
  Lines lines;         // diagnostic lines afterwards; "$SRC" stands for the source's folder
  std::string currentFile = "/src/main.bas";  // afterwards
};

void PrintTo(const ImportCase& c, std::ostream* os) {
  *os << c.name;
}

class ImportReport : public ::testing::TestWithParam<ImportCase> {};

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

TEST_P(ImportReport, GivesTheseDiagnostics) {
  cvtest::ScratchDir dir;
  const std::string source = dir.file("proj.v2/main.bas");
  dir.write("proj.v2/main.qve", GetParam().report);
  TASTError e;
  e.SetCurrentFile("/src/main.bas");
  e.SetModuleFiles({"/src/main.bas", "/lib/utils.bas"});
  EXPECT_EQ(e.ImportAssemblerErrors(source), GetParam().found);
  EXPECT_EQ(e.HasErrors(), GetParam().found);
  Lines expected;
  for (const auto& l : GetParam().lines) expected.push_back(ReplaceAll(l, "$SRC", dir.file("proj.v2")));
  EXPECT_EQ(e.LineTexts(), expected);
  EXPECT_EQ(e.CurrentFile(), GetParam().currentFile);
}

std::string Numbered(int from, int to, const std::string& prefix) {
  std::string r;
  for (int i = from; i <= to; ++i) r += prefix + std::to_string(i) + "\r\n";
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Readings, ImportReport,
    ::testing::Values(
        ImportCase{"EmptyReport", "", false, {}},
        ImportCase{"UnknownLinesOnly", "hello\r\nworld\r\n", false, {}},
        ImportCase{"ToolsuiteSuccess", "18F25K22,1280,2,20000000\r\nSUCCESS\r\n", false, {}},
        // Reading 1: the assembler block, from its opening line on, path of ASL.QBA rewritten.
        ImportCase{"AssemblerBlockAfterSuccessLines",
                   "18F25K22,1280,2,20000000\r\nSUCCESS\r\nASSEMBLER ERRORS\r\n"
                   "Error[113]   /tmp/cv-1/ASL.QBA 120 : Symbol not previously defined (FOO)\r\n"
                   "Error[129]   \\tmp\\cv-1\\asl.qba 130 : Expected (END)\r\n"
                   "Warning[202] C:\\other\\x.asm 5 : no rewrite here\r\nASSEMBLER ERRORS.\r\n",
                   true,
                   {"ASSEMBLER ERRORS", "Error[113] $SRC/main.asm 120 : Symbol not previously defined (FOO)",
                    "Error[129] $SRC/main.asm 130 : Expected (END)",
                    "Warning[202] C:\\other\\x.asm 5 : no rewrite here", "ASSEMBLER ERRORS."}},
        ImportCase{"AssemblerFileNamedBeforeTheBracketIsKept",
                   "  assembler errors  \nASL.QBA] message\n",
                   true,
                   {"  assembler errors  ", "ASL.QBA] message"}},
        ImportCase{"ClosingLineAloneIsNoBlock",
                   "ASSEMBLER ERRORS.\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"ASSEMBLER ERRORS.\""}},
        // Reading 2: errors that name a module file and a place.
        ImportCase{"MappedError",
                   "error 2,14,3,Label not found\r\n",
                   true,
                   {"ERROR, \"/lib/utils.bas\", 14, 3, \"Label not found\""},
                   "/lib/utils.bas"},
        ImportCase{
            "MappedErrorFromOnErrorContext",
            "ERROR\r\nError at Line [6]\t*** Label not found! ***\r\nError F0, L12, C3,Label not found\r\n",
            true,
            {"ERROR, \"/src/main.bas\", 12, 3, \"Label not found\""}},
        ImportCase{"MappedErrorQuotedText",
                   "Error 1, 4, 2, \"Bad, very bad\"\n",
                   true,
                   {"ERROR, \"/src/main.bas\", 4, 2, \"Bad, very bad\""}},
        // Reading 3: the drivers' and the back end's error lines.
        ImportCase{"DriverLine",
                   "ERROR AT LINE [0] [GCC] undefined reference\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"[GCC] undefined reference\""}},
        ImportCase{"DriverLines",
                   "ERROR AT LINE [0] [GCC] main.c:3: error: 'x' undeclared\r\n"
                   "ERROR AT LINE [0] ERROR - Unable to locate linker\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"[GCC] main.c:3: error: 'x' undeclared\"",
                    "ERROR, \"\", 0, 0, \"ERROR - Unable to locate linker\""}},
        ImportCase{"BackEndTranslationErrors",
                   "ERROR\r\nError at Line [6]\t*** Label not found! ***\r\nError ,Label not found\r\n"
                   "Error at Line [12]\t*** Syntax Error! ***\r\n",
                   true,
                   {"ERROR, \"\", 6, 0, \"*** Label not found! ***\"",
                    "ERROR, \"\", 12, 0, \"*** Syntax Error! ***\""}},
        ImportCase{"FreeLinesAfterErrorHead",
                   "ERROR\r\n    BASIC file not found!\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"    BASIC file not found!\""}},
        ImportCase{"EmptyLineAfterErrorHead", "ERROR\r\n\r\n", true, {"ERROR, \"\", 0, 0, \"\""}},
        ImportCase{"MpasmFailed",
                   "ASSEMBLER ERROR\r\nERROR\r\nMPASM failed\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"MPASM failed\""}},
        ImportCase{"ProgramTooLarge",
                   "ERROR\nProgram code too large\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"Program code too large\""}},
        // Heads without any message still leave one error line behind.
        ImportCase{"AssemblerNotStarted",
                   "ASSEMBLER ERROR\r\nASSEMBLER ERROR\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"ASSEMBLER ERROR\""}},
        ImportCase{"SecondAssemblyFailed",
                   "ASSEMBLER ERROR\r\nASSEMBLER ERROR/s!\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"ASSEMBLER ERROR\""}},
        ImportCase{"ErrorAlone", "  ERROR  \r\n", true, {"ERROR, \"\", 0, 0, \"ERROR\""}},
        ImportCase{"MappedErrorWithBadIndexIsAPlainHead",
                   "error 3,14,3,No such module\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"error 3,14,3,No such module\""}},
        ImportCase{"MappedErrorWithFileZeroIsAPlainHead",
                   "error 0,14,3,No such module\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"error 0,14,3,No such module\""}},
        ImportCase{
            "BracketNumberNotAnInteger", "Error at Line [x1]\tmsg\r\n", true, {"ERROR, \"\", 0, 0, \"msg\""}},
        ImportCase{"BracketNumberBeyond32Bits",
                   "ERROR AT LINE [99999999999] msg\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"msg\""}},
        ImportCase{"ClosingBracketFirst", "ERROR ] text [\r\n", true, {"ERROR, \"\", 0, 0, \"text [\""}},
        ImportCase{"BracketedLinesAfterHeadAreNotFree",
                   "ERROR\r\nsee [here\r\n",
                   true,
                   {"ERROR, \"\", 0, 0, \"ERROR\""}},
        ImportCase{"WarningsAloneAreNoErrors",
                   "WARNING AT LINE [4] unused value\r\nwarning no brackets\r\n",
                   false,
                   {"WARNING, \"\", 4, 0, \"unused value\""}},
        ImportCase{"LoneCrLineEnds", "ERROR\rError at Line [3]\tbad\r", true, {"ERROR, \"\", 3, 0, \"bad\""}},
        // Only the first 50 lines are examined.
        ImportCase{
            "ErrorAfterLine50IsNotSeen", Numbered(1, 50, "note ") + "ERROR AT LINE [1] late\r\n", false, {}},
        ImportCase{"AssemblerBlockCutAtLine50",
                   Numbered(1, 48, "note ") + "ASSEMBLER ERRORS\r\nError[1] a\r\nError[2] b\r\n",
                   true,
                   {"ASSEMBLER ERRORS", "Error[1] a"}}),
    [](const ::testing::TestParamInfo<ImportCase>& i) { return std::string(i.param.name); });

TEST(ImportReportFile, MissingReportGivesFalseAndKeepsTheFlags) {
  cvtest::ScratchDir dir;
  TASTError e;
  e.AddWarning("w", "", {1, 1});
  EXPECT_FALSE(e.ImportAssemblerErrors(dir.file("main.bas")));
  EXPECT_EQ(e.Count(), 1u);
  EXPECT_TRUE(e.HasWarnings());
}

TEST(ImportReportFile, AssemblerLinesSortBeforeTheCompilersOwnLines) {
  cvtest::ScratchDir dir;
  dir.write("main.qve", "ASSEMBLER ERRORS\r\nError[113] x\r\nASSEMBLER ERRORS.\r\n");
  TASTError e;
  e.AddWarning("Variable 'x' might not have been initialized", "/s/main.bas", {5, 1});
  e.AddWarning("early", "/s/main.bas", {0, 0});
  ASSERT_TRUE(e.ImportAssemblerErrors(dir.file("main.bas")));
  EXPECT_EQ(e.LineTexts(),
            (Lines{"WARNING, \"/s/main.bas\", 0, 0, \"early\"", "ASSEMBLER ERRORS", "Error[113] x",
                   "ASSEMBLER ERRORS.",
                   "WARNING, \"/s/main.bas\", 5, 1, \"Variable 'x' might not have been initialized\""}));
}

TEST(ImportReportFile, BinaryGarbageGivesADefinedResult) {
  cvtest::ScratchDir dir;
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 37) & 0xFF);
  dir.write("main.qve", junk);
  TASTError e;
  e.SetModuleFiles({"/a.bas"});
  const bool found = e.ImportAssemblerErrors(dir.file("main.bas"));
  EXPECT_EQ(e.HasErrors(), found);
  // An overlong line is taken whole.
  dir.write("main.qve", "ERROR AT LINE [7] " + std::string(100000, 'x') + "\r\n");
  TASTError f;
  ASSERT_TRUE(f.ImportAssemblerErrors(dir.file("main.bas")));
  ASSERT_EQ(f.Count(), 1u);
  EXPECT_EQ(f.Lines()[0].position, (TPosition{7, 0}));
  EXPECT_EQ(f.Lines()[0].text.size(), std::string("ERROR, \"\", 7, 0, \"\"").size() + 100000);
}

// ---------------------------------------------------------------------------------------------
// The compiler's success block

struct RewriteCase {
  const char* name;
  std::string report;
  bool append;
  bool success;
  std::string file;  // afterwards
};

void PrintTo(const RewriteCase& c, std::ostream* os) {
  *os << c.name;
}

class RewriteResults : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteResults, LeavesThisFile) {
  cvtest::ScratchDir dir;
  dir.write("main.qve", GetParam().report);
  TASTError e;
  e.AddWarning("Variable 'x' might not have been initialized", "/s/main.bas", {5, 1});
  e.AddHint("h", "/s/main.bas", {2, 1});
  cv::TSuccessFacts facts{"18F25K22", 20, 32768, 100, 1536, '.'};
  EXPECT_EQ(e.RewriteResults(dir.file("main.bas"), facts, GetParam().append), GetParam().success);
  EXPECT_EQ(dir.read("main.qve"), GetParam().file);
}

const std::string kBlock = "SUCCESS\r\nDEVICE, 18F25K22, 20\r\nROM, 1280, 32768\r\nRAM, 100, 1536\r\n";
const std::string kDiagnostics =
    "HINT, \"/s/main.bas\", 2, 1, \"h\"\r\n"
    "WARNING, \"/s/main.bas\", 5, 1, \"Variable 'x' might not have been initialized\"\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, RewriteResults,
    ::testing::Values(RewriteCase{"Success", "18F25K22,1280,2,20000000\r\nSUCCESS\r\n", false, true, kBlock},
                      RewriteCase{"SuccessWithWarnings", "18F25K22,1280,2,20000000\r\nSUCCESS\r\n", true,
                                  true, kBlock + kDiagnostics},
                      RewriteCase{"SuccessWordAnyCaseWithTail", "18F25K22, 1280, 2, 20000000\n  Success!\n",
                                  false, true, kBlock},
                      RewriteCase{"ThreeItemsIsNoSuccess", "18F25K22,1280,2\r\nSUCCESS\r\n", false, false,
                                  "18F25K22,1280,2\r\nSUCCESS\r\n"},
                      RewriteCase{"ThirdLineIsNoSuccess",
                                  "18F25K22,1280,2,20000000\r\nSUCCESS\r\nASSEMBLER ERRORS\r\n", false, false,
                                  "18F25K22,1280,2,20000000\r\nSUCCESS\r\nASSEMBLER ERRORS\r\n"},
                      RewriteCase{"OtherReportGetsTheWarnings", "something else\n", true, false,
                                  "something else\r\n" + kDiagnostics},
                      RewriteCase{"EmptyReportStaysEmpty", "", false, false, ""}),
    [](const ::testing::TestParamInfo<RewriteCase>& i) { return std::string(i.param.name); });

TEST(RewriteResultsFile, ClockTextUsesTheSeparatorInEffect) {
  cvtest::ScratchDir dir;
  TASTError e;
  for (char sep : {'.', ','}) {
    dir.write("main.qve", "18F26K22,64,2,7372800\r\nSUCCESS\r\n");
    cv::TSuccessFacts facts{"18F26K22", 7.3728L, 65536, 0, 3896, sep};
    ASSERT_TRUE(e.RewriteResults(dir.file("main.bas"), facts, false));
    EXPECT_EQ(dir.read("main.qve"), std::string("SUCCESS\r\nDEVICE, 18F26K22, 7") + sep +
                                        "3728\r\nROM, 64, 65536\r\nRAM, 0, 3896\r\n");
  }
}

TEST(RewriteResultsFile, MissingReportIsNotCreated) {
  cvtest::ScratchDir dir;
  TASTError e;
  e.AddWarning("w", "", {1, 1});
  EXPECT_FALSE(e.RewriteResults(dir.file("main.bas"), cv::TSuccessFacts{}, true));
  EXPECT_FALSE(std::filesystem::exists(dir.file("main.qve")));
}

}  // namespace
