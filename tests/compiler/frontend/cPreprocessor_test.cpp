// The preprocessor driver over small projects in a temporary kit folder: the prepared text of
// each file compared line by line with its source (comments, executed directives and inactive
// regions blanked, continued directives joined, imports and device module read once, macro calls
// replaced by marked expansions), the line classes and joins it is built from, and every error
// path with its number.
#include "compiler/frontend/cPreprocessor.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneScanner.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/FrontendTestGrammars.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"

namespace {

using cv::TASTError;
using cv::TPosition;
using Lines = std::vector<std::string>;

std::string Blanks(size_t n) {
  return std::string(n, ' ');
}

Lines TrimmedRight(const Lines& lines) {
  Lines out;
  for (const auto& l : lines) out.push_back(plat::TrimRight(l));
  return out;
}

// ---------------------------------------------------------------------------------------------
// The steps of one file

struct TStripCase {
  std::string name;
  Lines in;
  Lines out;
};

void PrintTo(const TStripCase& c, std::ostream* os) {
  *os << c.name;
}

class StripComments : public ::testing::TestWithParam<TStripCase> {};

TEST_P(StripComments, BlanksCommentsAndKeepsEveryLine) {
  Lines lines = GetParam().in;
  cv::TPreprocessor::StripComments(lines);
  EXPECT_EQ(lines, GetParam().out);
}

const TStripCase kStripCases[] = {
    {"Apostrophe", {"x = 1 ' note"}, {"x = 1       "}},
    {"DoubleSlash", {"x = 1 // note", "y"}, {"x = 1        ", "y"}},
    {"BlockOverLines", {"a /* one", "two", "three */ b"}, {"a       ", "   ", "         b"}},
    {"BlockDoesNotNest", {"/* a /* b */ c */"}, {"             c */"}},
    {"QuoteInACommentOpensNoString", {"' it\"s", "x = 1 ' y"}, {"      ", "x = 1    "}},
    {"CommentCharactersInAString", {"s = \"it's // /* x\" ' real"}, {"s = \"it's // /* x\"       "}},
    {"TabsBecomeBlanksEverywhere", {"\tx = \"\t\""}, {" x = \" \""}},
    {"UnpairedQuoteCarriesOn",
     {"s = \"open", "' not a comment", "\" ' comment"},
     {"s = \"open", "' not a comment", "\"          "}},
    {"ControlCharactersInACommentStay",
     {std::string("' a\x01"
                  "b")},
     {std::string("   \x01 ")}},
    {"EmptyLinesStay", {"", "", "' x", ""}, {"", "", "   ", ""}},
    {"TabsInsideComments", {"/*\ta", "b\t*/x\t' c\td"}, {"    ", "    x      "}},
    // A slash at a line end starts nothing with the slash that opens the next line.
    {"SlashAtLineEnd", {"x = a /", "/ b", "y = 1 /"}, {"x = a /", "/ b", "y = 1 /"}},
    {"BlockClosedAtLineEnd", {"a /**/", "/*", "*/b"}, {"a     ", "  ", "  b"}},
};

INSTANTIATE_TEST_SUITE_P(Table, StripComments, ::testing::ValuesIn(kStripCases), CVTEST_NAME_BY(name));

TEST(ClassifyLine, DirectiveWordsClassesAndAssemblerBlocks) {
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  cv::TPreControl control(project, pre);
  cv::TPreMacro macros;
  cv::TPreMacroCircular circular;
  cv::TPreprocessor prep(control, pre, cv::CompilerFind(), cv::Library(), macros, circular);
  using P = cv::TPreprocessor;
  const std::vector<std::pair<std::string, int>> cases = {
      {"x = 1", P::kPlainLine},
      {"", P::kPlainLine},
      {"   #IF a then", P::kDirectiveLine},
      {"#if(a)", P::kDirectiveLine},
      {"#const a = 1 + _   ", P::kDirectiveLine | P::kContinuedLine},
      {"Device = 18F25K22", P::kDirectiveLine},
      {"clock=64", P::kDirectiveLine},
      {"imports a, b", P::kDirectiveLine | P::kImportList},
      {"imports a, _", P::kDirectiveLine | P::kImportList | P::kContinuedLine},
      {"#ifx", P::kPlainLine},  // not a directive word
      {"clock_rate = 3", P::kPlainLine},
      {"my_ = 1", P::kPlainLine},
      {"asm", P::kPlainLine},         // opens an assembler block
      {"#if inside", P::kPlainLine},  // no directive within it
      {"  end if", P::kPlainLine},    // any line beginning with end closes it
      {"#if after", P::kDirectiveLine},
      {"end sub", P::kPlainLine},
      {"#endif", P::kDirectiveLine},
  };
  for (const auto& [line, classes] : cases) EXPECT_EQ(prep.ClassifyLine(line), classes) << line;
}

struct TJoinCase {
  std::string name;
  Lines in;
  size_t index;
  Lines out;
  size_t last;
};

void PrintTo(const TJoinCase& c, std::ostream* os) {
  *os << c.name;
}

class JoinContinuedLines : public ::testing::TestWithParam<TJoinCase> {};

TEST_P(JoinContinuedLines, JoinsIntoTheFirstLineAndEmptiesTheRest) {
  Lines lines = GetParam().in;
  size_t index = GetParam().index;
  cv::TPreprocessor::JoinContinuedLines(lines, index);
  EXPECT_EQ(lines, GetParam().out);
  EXPECT_EQ(index, GetParam().last);
  EXPECT_EQ(lines.size(), GetParam().in.size());
}

const TJoinCase kJoinCases[] = {
    {"ThreeLines", {"#const a = 1 + _", "  2 + _", "  3", "x"}, 0, {"#const a = 1 + 2 + 3", "", "", "x"}, 2},
    {"EmptyLinesAbsorbed",
     {"#const a = 1 + _", "", "   ", "  2", "x"},
     0,
     {"#const a = 1 + 2", "", "", "", "x"},
     3},
    {"CommaGoesOn", {"imports a, _", "b,", "c", "d"}, 0, {"imports a, b,c", "", "", "d"}, 2},
    {"IndentationOfTheFirstLineKept",
     {"x", "   device = _", "18F25K22"},
     1,
     {"x", "   device = 18F25K22", ""},
     2},
    {"RunsOutAtTheEnd", {"#const a = _", "", ""}, 0, {"#const a = ", "", ""}, 2},
    {"NoBlankBeforeTheMark", {"#const a = 1_", "2"}, 0, {"#const a = 12", ""}, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, JoinContinuedLines, ::testing::ValuesIn(kJoinCases), CVTEST_NAME_BY(name));

// ---------------------------------------------------------------------------------------------
// Whole projects

class PreprocessedProject : public ::testing::Test {
 protected:
  PreprocessedProject()
      : pre(&diagnostics),
        control(project, pre),
        prep(control, pre, cv::CompilerFind(), cv::Library(), macros, circular) {
    kit.use();
    prep.SetDevice("18F25K22");
    Write("Includes/18F25K22.BAS", {"' device module", "#variable _maxram = 1536", "#variable _ports = 3"});
  }

  std::string Write(const std::string& rel, const Lines& lines) {
    return kit.write(rel, plat::JoinLinesCrLf(lines));
  }
  bool Run(const std::string& rel = "proj/main.bas") {
    return prep.Preprocess(kit.path(), kit.file(rel), true);
  }
  bool IsCached(const std::string& rel) const { return prep.GetFileLines(kit.file(rel)) != nullptr; }
  Lines Cached(const std::string& rel) const {
    const Lines* lines = prep.GetFileLines(kit.file(rel));
    return lines ? *lines : Lines{"<not cached>"};
  }
  Lines Diagnostics() const { return diagnostics.LineTexts(); }
  std::string Line(TASTError::THead head, const std::string& rel, TPosition at,
                   const std::string& text) const {
    return TASTError::FormatLine(head, rel.empty() ? std::string() : kit.file(rel), at, text);
  }
  std::string Error(const std::string& rel, TPosition at, const std::string& text) const {
    return Line(TASTError::THead::Error, rel, at, text);
  }
  std::string Syntax(const std::string& rel, TPosition at, int number) const {
    return Error(rel, at, cv::TPreError::SyntaxText(number));
  }
  std::string Value(const std::string& name) const {
    const cv::TPreSym* sym = control.FindSymbol(name);
    if (!sym) return "-";
    if (sym->kind == cv::kPreKindString) return "str " + sym->stringValue;
    if (sym->kind == cv::kPreKindBoolean) return sym->ordinalValue ? "bool true" : "bool false";
    return "ord " + std::to_string(sym->ordinalValue);
  }

  cvtest::KitFolder kit;
  cv::TASTError diagnostics;
  cv::TPreError pre;
  cv::TProject project;
  cv::TPreControl control;
  cv::TPreMacro macros;
  cv::TPreMacroCircular circular;
  cv::TPreprocessor prep;
};

TEST_F(PreprocessedProject, PreparedTextKeepsTheSourcesLines) {
  const Lines source = {
      "' a comment line",                       // 1
      "device = 18F25K22 // the target",        // 2
      "#const Speed = 3",                       // 3
      "#define Debug",                          // 4
      "#if Speed > 2 then",                     // 5
      "\tfast = 1 /* block",                    // 6
      "still comment */ x = \"it's // text\"",  // 7
      "#else",                                  // 8
      "slow = 1",                               // 9
      "#endif",                                 // 10
      "#option Level = 1 + _",                  // 11
      "",                                       // 12
      "   2 + _",                               // 13
      "  3",                                    // 14
      "asm",                                    // 15
      "#if anything",                           // 16
      "end asm",                                // 17
      "y = Level",                              // 18
  };
  Write("proj/main.bas", source);
  ASSERT_TRUE(Run()) << (Diagnostics().empty() ? "" : Diagnostics().front());
  const Lines want = {
      "",
      "device = 18F25K22",
      "",
      "",
      "",
      " fast = 1",
      Blanks(17) + "x = \"it's // text\"",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "asm",
      "#if anything",
      "end asm",
      "y = Level",
  };
  const Lines cached = Cached("proj/main.bas");
  EXPECT_EQ(TrimmedRight(cached), want);
  // Executed directives and inactive lines are emptied; every other line keeps its length, so
  // its columns stay (a tab becomes one blank).
  ASSERT_EQ(cached.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    if (cached[i].empty()) continue;
    EXPECT_EQ(cached[i].size(), source[i].size()) << i + 1;
  }
  EXPECT_EQ(Value("Level"), "ord 6");
  EXPECT_EQ(Value("Speed"), "ord 3");
  EXPECT_TRUE(Diagnostics().empty());
}

// A "_" continuation followed by empty lines: the absorbed lines stay (empty), so everything
// after them keeps its line number, in the prepared text, in the directives' diagnostics and in
// the macro markers.
TEST_F(PreprocessedProject, ContinuationOverEmptyLinesKeepsLaterLineNumbers) {
  Write("proj/main.bas", {
                             "#const Total = 1 + _",  // 1
                             "",                      // 2
                             "",                      // 3
                             "   2",                  // 4
                             "macro Show(v)",         // 5
                             "  PRINT v",             // 6
                             "end macro",             // 7
                             "#warning \"here\"",     // 8
                             "Show(Total)",           // 9
                             "imports a, _",          // 10
                             "",                      // 11
                             "  b",                   // 12
                             "#warning \"there\"",    // 13
                             "total = 1 + _",         // 14: a statement, continued by the parsers
                             "",                      // 15
                             "  Total",               // 16
                             "last = 1",              // 17
                         });
  Write("proj/a.bas", {"x = 1"});
  Write("proj/b.bas", {"y = 2"});
  ASSERT_TRUE(Run());
  const Lines want = {"",
                      "",
                      "",
                      "",
                      "macro Show(v)",
                      "",
                      "end macro",
                      "",
                      "?Lk00009001 PRINT Total ?Ln0",
                      "imports a, b",
                      "",
                      "",
                      "",
                      "total = 1 + _",
                      "",
                      "  Total",
                      "last = 1"};
  EXPECT_EQ(TrimmedRight(Cached("proj/main.bas")), want);
  EXPECT_EQ(Value("Total"), "ord 3");
  EXPECT_TRUE(IsCached("proj/a.bas"));
  EXPECT_TRUE(IsCached("proj/b.bas"));
  const Lines diagnosticsWant = {
      Line(TASTError::THead::Warning, "proj/main.bas", {8, 10}, "here"),
      Line(TASTError::THead::Warning, "proj/main.bas", {13, 10}, "there"),
  };
  EXPECT_EQ(Diagnostics(), diagnosticsWant);
  // What the parsers see: the tokens of the later lines report the lines they have in the file.
  const auto tokens =
      cvtest::ScanTokens(plat::JoinLinesCrLf(Cached("proj/main.bas")), cv::TCorvaneNumbering::Pass);
  std::vector<std::pair<std::string, int32_t>> lines;
  for (const auto& t : tokens)
    if (t.kind == cv::PassSym::tIdentifier) lines.emplace_back(t.text, t.last.line);
  const std::vector<std::pair<std::string, int32_t>> linesWant = {{"Show", 5},   {"v", 5},      {"PRINT", 9},
                                                                  {"Total", 9},  {"a", 10},     {"b", 10},
                                                                  {"total", 14}, {"Total", 16}, {"last", 17}};
  EXPECT_EQ(lines, linesWant);
}

TEST_F(PreprocessedProject, AnyLineEndsGiveTheSameLines) {
  const std::string text = "#const a = 1 _|  + 2|x = a| ' note|y";
  std::vector<Lines> cached;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string bytes;
    for (char c : text) bytes += c == '|' ? std::string(end) : std::string(1, c);
    kit.write("proj/main.bas", bytes);
    ASSERT_TRUE(Run());
    cached.push_back(Cached("proj/main.bas"));
  }
  EXPECT_EQ(cached[0], (Lines{"", "", "x = a", "       ", "y"}));
  EXPECT_EQ(cached[1], cached[0]);
  EXPECT_EQ(cached[2], cached[0]);
  EXPECT_EQ(Value("a"), "ord 3");
}

TEST_F(PreprocessedProject, DeviceModuleIsReadOnceWithoutHooks) {
  Write("Includes/18F25K22.BAS", {"#variable _maxram = 1536", "imports \"never\""});
  Write("proj/never.bas", {"' never read"});
  Write("proj/main.bas", {"imports \"util\"", "#if _maxram = 1536", "#const seen = 1", "#endif"});
  Write("proj/util.bas", {"device = 18F25K22", "#const inUtil = 2"});
  ASSERT_TRUE(Run());
  EXPECT_TRUE(IsCached("Includes/18F25K22.BAS"));
  EXPECT_FALSE(IsCached("proj/never.bas"));  // the device module runs without hooks
  EXPECT_EQ(Value("seen"), "ord 1");
  EXPECT_EQ(Value("inUtil"), "ord 2");
  EXPECT_EQ(Value("_board_id"), "ord " + std::to_string(cv::GetDodevurerBoardId()));
  // The device module's own lines are cached with its directives blanked.
  EXPECT_EQ(Cached("Includes/18F25K22.BAS"), (Lines{"", "imports \"never\""}));
}

TEST_F(PreprocessedProject, DeviceClauseChoosesTheModule) {
  Write("Includes/18F46K22.bas", {"#variable _maxram = 3896"});
  Write("proj/main.bas", {"Device = 18F46K22", "#const ram = _maxram"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(control.DeviceName(), "18f46k22");
  EXPECT_TRUE(IsCached("Includes/18F46K22.bas"));
  EXPECT_FALSE(IsCached("Includes/18F25K22.BAS"));
  EXPECT_EQ(Value("ram"), "ord 3896");
}

TEST_F(PreprocessedProject, MissingDeviceModuleIsSystemError51AndTheRestGoesOn) {
  prep.SetDevice("18F99Z99");
  Write("proj/main.bas", {"imports \"util\"", "#const after = 1"});
  Write("proj/util.bas", {"#const inUtil = 2"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Diagnostics(), (Lines{TASTError::FormatLine(TASTError::THead::Error, "18f99z99", {0, 0},
                                                        "Unable to open system file")}));
  EXPECT_TRUE(IsCached("proj/util.bas"));
  EXPECT_EQ(Value("after"), "ord 1");
  EXPECT_EQ(Value("inUtil"), "ord 2");
}

TEST_F(PreprocessedProject, DeviceClauseNamingAMissingModuleIsFileError51AtTheClause) {
  Write("proj/main.bas", {"", "device = 18F11Q11"});
  EXPECT_FALSE(Run());
  const Lines want = {
      TASTError::FormatLine(TASTError::THead::Error, "18f11q11", {0, 0}, "Unable to open system file"),
      TASTError::FormatLine(TASTError::THead::Error, "18f11q11", {2, 12}, "Unable to open system file"),
  };
  EXPECT_EQ(Diagnostics(), want);
}

TEST_F(PreprocessedProject, MainFileWithoutDirectivesStillLoadsDeviceAndImportLists) {
  Write("Library/sys.imports/system.bas", {"#const fromSys = 1"});
  Write("Library/lib.imports/mcu08/family.bas", {"#const fromFamily = 1"});
  Write("Library/lib.imports/mcu16/other.bas", {"#const fromOther = 1"});
  Write("Library/lib.imports/plain.bas", {"x = 1"});
  Write("proj/main.bas", {"x = 1"});
  ASSERT_TRUE(Run());
  EXPECT_TRUE(IsCached("Includes/18F25K22.BAS"));
  EXPECT_EQ(Value("fromSys"), "ord 1");
  EXPECT_EQ(Value("fromFamily"), "ord 1");
  EXPECT_EQ(Value("fromOther"), "-");
  EXPECT_TRUE(IsCached("Library/lib.imports/plain.bas"));  // cached without the grammar
  EXPECT_EQ(Cached("proj/main.bas"), (Lines{"x = 1"}));
}

TEST_F(PreprocessedProject, EachModuleIsReadOnceAndImportsNestDepthFirst) {
  Write("proj/main.bas", {"imports \"a\", \"b\"", "#const order = seenA + seenB * 10"});
  Write("proj/a.bas", {"imports \"b\"", "#const seenA = 1"});
  Write("proj/b.bas", {"imports \"a\"", "#const seenB = 2"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Value("order"), "ord 21");
  // The macro pass follows a's import of b, and b's of a, which is under way: a warning only.
  EXPECT_EQ(Diagnostics(),
            (Lines{Line(TASTError::THead::Warning, "proj/b.bas", {1, 9}, "Circular reference")}));
}

TEST_F(PreprocessedProject, ImportsThatAreNotFollowed) {
  Write("proj/main.bas",
        {"#const Lib = \"named\"", "#const Num = 3", "imports Lib, Num, \"<stdio.h>\", \"regs.h\"",
         "imports \"missing\"", "#if false", "imports \"hidden\"", "#endif"});
  Write("proj/named.bas", {"#const fromNamed = 1"});
  Write("proj/hidden.bas", {"#const fromHidden = 1"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Value("fromNamed"), "ord 1");
  EXPECT_FALSE(IsCached("proj/hidden.bas"));
  EXPECT_TRUE(Diagnostics().empty()) << "a missing import is the declaration pass's to report";
  EXPECT_TRUE(control.deviceFixed);
}

TEST_F(PreprocessedProject, CIncludesDoNotFixTheDevice) {
  Write("proj/main.bas", {"imports \"<stdio.h>\", \"regs.h\""});
  ASSERT_TRUE(Run());
  EXPECT_FALSE(control.deviceFixed);
  EXPECT_FALSE(control.clockFixed);
}

TEST_F(PreprocessedProject, ImportListOverSeveralLines) {
  Write("proj/main.bas", {"imports \"a\",", "", "   \"b\"", "x = 1"});
  Write("proj/a.bas", {"#const inA = 1"});
  Write("proj/b.bas", {"#const inB = 1"});
  ASSERT_TRUE(Run()) << Diagnostics().front();
  EXPECT_EQ(Value("inB"), "ord 1");
  EXPECT_EQ(Cached("proj/main.bas"), (Lines{"imports \"a\",", "", "   \"b\"", "x = 1"}));
}

TEST_F(PreprocessedProject, UnterminatedIfInAnImportStaysInThatFile) {
  Write("proj/main.bas", {"imports \"broken\"", "#const after = 1"});
  Write("proj/broken.bas", {"#if false", "#const never = 1"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Diagnostics(), (Lines{Syntax("proj/broken.bas", {3, 1}, 24)}));
  EXPECT_EQ(Value("after"), "ord 1");  // the main file's scope is active again
  EXPECT_EQ(control.ScopeDepth(), 0u);
}

TEST_F(PreprocessedProject, EndIfWithoutIfIsError8InItsFile) {
  Write("proj/main.bas", {"imports \"stray\""});
  Write("proj/stray.bas", {"x = 1", "#endif"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Diagnostics(), (Lines{Syntax("proj/stray.bas", {2, 1}, 8)}));
}

TEST_F(PreprocessedProject, BinaryJunkInASourceGivesNumberedErrors) {
  std::string junk = "#const x = ";
  for (int i = 1; i < 256; ++i)
    if (i != '\r' && i != '\n') junk.push_back(static_cast<char>(i));
  std::string bytes = junk + "\r\n#if \x00\x01\x02\r\nplain\x00text\r\n\xff\xfe\r\n#endif\r\n";
  bytes.append(std::string("\x00\x00", 2));
  kit.write("proj/main.bas", bytes);
  EXPECT_FALSE(Run());
  ASSERT_FALSE(Diagnostics().empty());
  // Every diagnostic is one of the directive grammar's or the store's numbered messages.
  for (const auto& line : Diagnostics()) EXPECT_EQ(line.rfind("ERROR, ", 0), 0u) << line;
  EXPECT_EQ(Cached("proj/main.bas").size(), plat::SplitLines(bytes).size());
}

TEST_F(PreprocessedProject, LibraryModulesAndDamagedLibraries) {
  const std::string source = kit.write("proj/lib.bas", "");
  ASSERT_EQ(cv::Library().Save(source, {"#const fromLib = 7", "sub S()", "end sub"}), 0);
  std::filesystem::remove(source);
  std::string damaged;
  for (uint32_t v : {cv::TLibrary::kMagic, 1u, 200u})
    for (int i = 0; i < 4; ++i) damaged.push_back(static_cast<char>(v >> (8 * i)));
  damaged += "short";
  kit.write("proj/bad.qcl", damaged);
  Write("proj/main.bas", {"imports lib", "imports \"bad.qcl\"", "#const after = fromLib"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Cached("proj/lib.qcl"), (Lines{"", "sub S()", "end sub"}));
  EXPECT_EQ(Value("after"), "ord 7");
  EXPECT_EQ(Diagnostics(), (Lines{TASTError::FormatLine(TASTError::THead::Error, kit.file("proj/bad.qcl"),
                                                        {0, 0}, "SYSTEM ERROR : Invalid library file")}));
}

TEST_F(PreprocessedProject, UnreadableImportIsReported) {
  const std::string path = kit.file("proj/locked.bas");
  if (geteuid() == 0) {
    // Permissions do not stop the super-user: a regular file that cannot be read instead.
    std::filesystem::create_directories(kit.file("proj"));
    std::filesystem::create_symlink("/proc/self/mem", path);
  } else {
    Write("proj/locked.bas", {"x = 1"});
    std::filesystem::permissions(path, std::filesystem::perms::none);
  }
  std::string probe;
  if (plat::ReadFileBytes(path, probe)) GTEST_SKIP() << "no unreadable file can be made here";
  Write("proj/main.bas", {"imports \"locked\"", "#const after = 1"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(
      Diagnostics(),
      (Lines{TASTError::FormatLine(TASTError::THead::Error, path, {0, 0}, "Unable to open system file")}));
  EXPECT_EQ(Value("after"), "ord 1");
  EXPECT_FALSE(IsCached("proj/locked.bas"));
}

TEST_F(PreprocessedProject, HostDefines) {
  prep.AddOrdinalDefine("_ProjectVersion", 12);
  prep.AddStringDefine("_ProjectVersionStr", "1.2 beta, \"rc\"");
  prep.AddBooleanDefine("_Flag", true);
  Write("proj/main.bas", {"#if _ProjectVersion = 12 and _Flag", "#const ok = 1", "#endif"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Value("ok"), "ord 1");
  EXPECT_EQ(Value("_ProjectVersionStr"), "str 1.2 beta, \"rc\"");
  EXPECT_TRUE(prep.HostDefines().empty());  // applied and emptied
  ASSERT_TRUE(Run());
  EXPECT_EQ(Value("_ProjectVersion"), "-");
}

TEST_F(PreprocessedProject, HostFileTextAndCaseInsensitiveCache) {
  prep.OnLoadFile = [](const std::string& file, Lines& lines, bool& handled) {
    if (file.size() >= 8 && file.substr(file.size() - 8) == "main.bas") {
      lines = {"#const fromEditor = 1", "x = 1"};
      handled = true;
    }
  };
  ASSERT_TRUE(Run());
  EXPECT_EQ(Value("fromEditor"), "ord 1");
  EXPECT_NE(prep.GetFileLines(plat::UpperAscii(kit.file("proj/main.bas"))), nullptr);
  EXPECT_EQ(prep.GetFileLines(kit.file("proj/other.bas")), nullptr);
  prep.Reset();
  EXPECT_EQ(prep.GetFileLines(kit.file("proj/main.bas")), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The macro pass

TEST_F(PreprocessedProject, MacrosOfAnImportedModuleExpandInTheMainFile) {
  Write("proj/main.bas", {"program Main", "imports \"leds\"", "sub Main()", "  x =On(PORTB)", "end sub"});
  Write("proj/leds.bas", {"module Leds", "public macro On(p)", "  p = 1", "end macro"});
  ASSERT_TRUE(Run());
  EXPECT_EQ(Cached("proj/main.bas"), (Lines{"program Main", "imports \"leds\"", "sub Main()",
                                            "  x =?Lk00004006 PORTB = 1 ?Ln0", "end sub"}));
  EXPECT_EQ(Cached("proj/leds.bas"), (Lines{"module Leds", "public macro On(p)", "       ", "end macro"}));
}

TEST_F(PreprocessedProject, MacroPositionsReachTheParsersOnTheSourcesColumns) {
  Write("proj/main.bas", {"macro Inc(v)", "v + 1", "end macro", "x = Inc(a) * bb : y = 2", "z = 3"});
  ASSERT_TRUE(Run());
  const auto tokens =
      cvtest::ScanTokens(plat::JoinLinesCrLf(Cached("proj/main.bas")), cv::TCorvaneNumbering::Basic);
  std::vector<std::pair<std::string, TPosition>> seen;
  for (const auto& t : tokens)
    if (t.last.line >= 4 && !t.text.empty() && t.text != "\r") seen.emplace_back(t.text, t.last);
  const std::vector<std::pair<std::string, TPosition>> want = {
      {"x", {4, 1}},  {"=", {4, 5}},   {"a", {4, 5}},  {"+", {4, 5}},  {"1", {4, 5}},
      {"*", {4, 12}}, {"bb", {4, 14}}, {":", {4, 17}}, {"y", {4, 19}}, {"=", {4, 21}},
      {"2", {4, 23}}, {"z", {5, 1}},   {"=", {5, 3}},  {"3", {5, 5}},
  };
  EXPECT_EQ(seen, want);
}

TEST_F(PreprocessedProject, CircularImportWarnsAtTheImportAndEnds) {
  Write("proj/main.bas", {"imports \"a\"", "A1()"});
  Write("proj/a.bas", {"module A", "imports \"main\"", "public macro A1()", "one", "end macro"});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Diagnostics(),
            (Lines{Line(TASTError::THead::Warning, "proj/a.bas", {2, 9}, "Circular reference")}));
  EXPECT_EQ(Cached("proj/main.bas")[1], "?Lk00002001 one ?Ln0");
}

TEST_F(PreprocessedProject, MacroErrorsAreNumberedInTheirModule) {
  Write("proj/main.bas", {"imports \"m\"", "Twice(Twice(1))"});
  Write("proj/m.bas", {"module M", "public macro Twice(v)", "v * 2", "end macro", "macro Bad()", "  Twice(1)",
                       "end macro"});
  EXPECT_FALSE(Run());
  const Lines want = {
      Error("proj/main.bas", {2, 7}, cv::SemanticErrorText(111, "")),
      Error("proj/m.bas", {6, 3}, cv::SemanticErrorText(110, "")),
  };
  EXPECT_EQ(Diagnostics(), want);
}

TEST_F(PreprocessedProject, NoMacroPassAfterAnError) {
  Write("proj/main.bas", {"macro One()", "1", "end macro", "#error \"stop\"", "One()"});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Cached("proj/main.bas")[4], "One()");
  EXPECT_EQ(Cached("proj/main.bas")[1], "1");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A generated directive-heavy project: many distinct defines and conditions of every form,
// nested and chained, over several imported modules, with comments, tabs and continued
// directives. Each block is written with the text it must leave: a plain line of a taken branch
// keeps its text (comments blanked), every directive and every line of a branch not taken is
// empty, and every file keeps its line count.

struct TGeneratedFile {
  Lines source;
  Lines want;  // trimmed at the right
};

// One block; `n` names its symbols, `v` is the value of its define.
void DirectiveBlock(TGeneratedFile& file, int kind, int n, int v) {
  const std::string d = "D" + std::to_string(n);
  auto add = [&](const std::string& line, const std::string& kept) {
    file.source.push_back(line);
    file.want.push_back(kept);
  };
  auto plain = [&](const std::string& line, bool taken) { add(line, taken ? line : ""); };
  add("#DEFINE " + d + " = " + std::to_string(v), "");
  switch (kind) {
    case 0:  // #IF with #ELSE, a trailing comment and a comment line
      add("#IF " + d + " > 2 THEN", "");
      plain("Dim A" + std::to_string(n) + " As Byte", v > 2);
      add("#ELSE", "");
      plain("Dim A" + std::to_string(n) + " As Word", v <= 2);
      add("#ENDIF", "");
      add("Dim B" + std::to_string(n) + " As Byte ' its comment", "Dim B" + std::to_string(n) + " As Byte");
      add("' block " + std::to_string(n), "");
      break;
    case 1:  // a chain: only the first branch whose condition holds is taken
      add("#if " + d + " = 0 then", "");
      plain("x = 0", v == 0);
      add("#elseif " + d + " < 3 then", "");
      plain("x = 1", v > 0 && v < 3);
      add("#elseif " + d + " < 5 then", "");
      plain("x = 2", v >= 3 && v < 5);
      add("#else", "");
      plain("x = 3", v >= 5);
      add("#endif", "");
      break;
    case 2:  // nesting, #IFDEF, #UNDEFINE and #IFNDEF
      add("#IFDEF " + d, "");
      add("   #IF " + d + " > 4 THEN", "");
      plain("   y = " + d, v > 4);
      add("   #ENDIF", "");
      add("#ENDIF", "");
      add("#UNDEFINE " + d, "");
      add("#IFNDEF " + d, "");
      add("\ty = 1 // gone", " y = 1");
      add("#ENDIF", "");
      break;
    case 3:  // directives inside a branch not taken do nothing and leave nothing
      add("#IF " + d + " > 100 THEN", "");
      add("#IF " + d + " > 1 THEN", "");
      add("z = 1", "");
      add("#ELSE", "");
      add("z = 2", "");
      add("#ENDIF", "");
      add("#DEFINE Never" + std::to_string(n) + " = 1", "");
      add("#ENDIF", "");
      plain("s = \"it's // not a comment\"", true);
      break;
    default:  // a continued directive: the absorbed lines stay, empty
      add("#DEFINE E" + std::to_string(n) + " = " + d + " + _", "");
      add("   1", "");
      add("#IF E" + std::to_string(n) + " > 3 THEN /* a", "");
      add("   block comment */", "");
      plain("w = 1", v + 1 > 3);
      add("#ENDIF", "");
      break;
  }
}

TEST_F(PreprocessedProject, DirectiveHeavyProjectKeepsExactlyTheTakenLines) {
  constexpr int kModules = 3;
  constexpr int kBlocks = 250;
  std::vector<TGeneratedFile> modules(kModules);
  std::vector<int> values;
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % 1000);
  };
  Lines main = {"device = 18F25K22"};
  for (int m = 0; m < kModules; ++m) {
    TGeneratedFile& file = modules[static_cast<size_t>(m)];
    file.source.push_back("Module Gen" + std::to_string(m));
    file.want.push_back(file.source.back());
    for (int b = 0; b < kBlocks; ++b) {
      const int n = m * kBlocks + b;
      values.push_back(next() % 8);
      DirectiveBlock(file, next() % 5, n, values.back());
    }
    file.source.push_back("End Module");
    file.want.push_back(file.source.back());
    Write("proj/gen" + std::to_string(m) + ".bas", file.source);
    main.push_back("imports \"gen" + std::to_string(m) + "\"");
  }
  Write("proj/main.bas", main);
  ASSERT_TRUE(Run()) << (Diagnostics().empty() ? "" : Diagnostics().front());
  EXPECT_TRUE(Diagnostics().empty());

  for (int m = 0; m < kModules; ++m) {
    const std::string rel = "proj/gen" + std::to_string(m) + ".bas";
    const Lines cached = Cached(rel);
    const TGeneratedFile& file = modules[static_cast<size_t>(m)];
    ASSERT_EQ(cached.size(), file.source.size()) << rel;
    const Lines trimmed = TrimmedRight(cached);
    for (size_t i = 0; i < cached.size(); ++i) {
      ASSERT_EQ(trimmed[i], file.want[i]) << rel << " line " << i + 1 << ": " << file.source[i];
      // A kept line keeps its columns.
      if (!cached[i].empty()) {
        EXPECT_EQ(cached[i].size(), file.source[i].size()) << rel << " line " << i + 1;
      }
    }
  }
  // Each define holds its own value, a continued one the value of its joined line; an undefined
  // one and one declared in a branch not taken are not defined.
  for (int n = 0; n < kModules * kBlocks; n += 7) {
    const std::string d = "D" + std::to_string(n);
    const cv::TPreSym* sym = control.FindSymbol(d);
    ASSERT_NE(sym, nullptr) << d;
    const int v = values[static_cast<size_t>(n)];
    EXPECT_EQ(sym->ordinalValue, v) << d;
    EXPECT_EQ(Value("Never" + std::to_string(n)), "-");
    if (const cv::TPreSym* e = control.FindSymbol("E" + std::to_string(n))) {
      EXPECT_EQ(e->ordinalValue, v + 1);
    }
  }
}
