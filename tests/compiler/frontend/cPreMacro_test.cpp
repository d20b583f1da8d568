// Text macros: the model (declarations, calls, expansion of a body for a call, marker text), the
// module tree and the look-up rules across imports, and the macro scanner over whole files: the
// text it leaves for the parsers, line by line, and its errors. Files are scanned the way the
// preprocessor does it: a file imported from a file being scanned is scanned first into the
// module that the import created, or shared when it was scanned already.
#include "compiler/frontend/cPreMacroParser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compiler/frontend/CorvaneScanner.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreMacroItem.h"
#include "compiler/frontend/cPreMacroModule.h"
#include "platform/Text.h"
#include "support/FrontendTestGrammars.h"
#include "support/ParamName.h"

namespace {

using cv::TPosition;
using Lines = std::vector<std::string>;

struct TMacroError {
  int number;
  TPosition position;
  bool operator==(const TMacroError&) const = default;
};

void PrintTo(const TMacroError& e, std::ostream* os) {
  *os << e.number << " at (" << e.position.line << ", " << e.position.column << ")";
}

// Scans files by name; imports name other files of the same run.
class TMacroRun {
 public:
  std::map<std::string, Lines> files;
  std::map<std::string, Lines> results;
  std::vector<TMacroError> errors;
  std::vector<std::string> scanned;
  cv::TPreMacro registry;

  Lines Run(const std::string& main) {
    Scan(main);
    return results[main];
  }
  std::string Text(const std::string& name) const { return plat::JoinLinesCrLf(results.at(name)); }

 private:
  void Scan(const std::string& name) {
    scanned.push_back(name);
    registry.AddModule(name);
    cv::TPreMacroModule* module = registry.Current();
    cv::TPreMacroParser parser(registry);
    parser.onImport = [this](const std::string& imported, TPosition) { Import(imported); };
    parser.onError = [this](int number, TPosition at) { errors.push_back({number, at}); };
    parser.Parse(files[name]);
    results[name] = plat::SplitLines(module->GetText());
  }
  void Import(const std::string& name) {
    if (!files.count(name)) return;
    if (cv::TPreMacroModule* known = registry.FindModuleForFile(name)) {
      registry.UseExisting(known);
      return;
    }
    Scan(name);
  }
};

Lines Expand(const Lines& lines, std::vector<TMacroError>* errors = nullptr) {
  TMacroRun run;
  run.files["main"] = lines;
  Lines out = run.Run("main");
  if (errors) *errors = run.errors;
  return out;
}

// ---------------------------------------------------------------------------------------------
// The model

TEST(MacroModel, ExpandSubstitutesEveryOccurrenceAndTrims) {
  cv::TPreMacroDec dec;
  dec.AddArg(" a ");
  dec.AddArg("bb");
  EXPECT_EQ(dec.arguments[0]->text, "a");  // stored trimmed
  dec.text = "\r\n  x = a + bb * a\r\n\r\n";
  dec.startOffset = 100;
  dec.endOffset = 100 + static_cast<int32_t>(dec.text.size());
  dec.AddOccurrence("a", 100 + 8);
  dec.AddOccurrence("BB", 100 + 12);  // written in another case in the body
  dec.AddOccurrence("a", 100 + 17);
  dec.Expand({"first", "2"});
  EXPECT_EQ(dec.expandedText, "x = first + 2 * first");
  dec.Expand({"z"});  // a parameter beyond the arguments is replaced by nothing
  EXPECT_EQ(dec.expandedText, "x = z +  * z");
  EXPECT_EQ(dec.ArgumentFor({"p", "q"}, "BB"), "q");
  EXPECT_EQ(dec.ArgumentFor({"p", "q"}, "zz"), "");
}

TEST(MacroModel, BodiesOfBlanksAndSingleCharacters) {
  cv::TPreMacroDec dec;
  dec.text = "   \r\n  ";
  dec.endOffset = static_cast<int32_t>(dec.text.size());
  dec.Expand({});
  EXPECT_EQ(dec.expandedText, "");
  dec.text = " x";
  dec.endOffset = 2;
  dec.Expand({});
  EXPECT_EQ(dec.expandedText, "x");
}

TEST(MacroModel, CallResolvesThroughItsLinkWithItsOwnArguments) {
  cv::TPreMacroDec dec;
  dec.name = "Put";
  dec.AddArg("v");
  dec.text = "OUT = v";
  dec.endOffset = 7;
  dec.AddOccurrence("v", 6);
  cv::TPreMacroCall one, two;
  one.AddArg("1");
  two.AddArg("two");
  one.Link(&dec);
  two.Link(&dec);
  EXPECT_EQ(one.ResolvedText(), "OUT = 1");
  EXPECT_EQ(two.ResolvedText(), "OUT = two");
  EXPECT_EQ(one.ResolvedText(), "OUT = 1");  // re-expanded for each call
}

TEST(MacroModel, AssignCopiesArgumentsAsNewObjectsAndAliases) {
  cv::TPreMacroDec dec;
  dec.name = "Flash";
  dec.AddArg("n");
  dec.AddOccurrence("n", 3);
  dec.isPublic = true;
  cv::TPreMacroDec copy;
  copy.Assign(dec);
  copy.alias = "Blink";
  EXPECT_EQ(copy.VisibleName(), "Blink");
  EXPECT_TRUE(copy.IsAlias());
  EXPECT_TRUE(copy.IsPublic());
  EXPECT_NE(copy.arguments[0].get(), dec.arguments[0].get());
  EXPECT_EQ(copy.occurrences.size(), 1u);
  copy.alias = "FLASH";
  EXPECT_FALSE(copy.IsAlias());  // the same name in another case is no alias
}

TEST(MacroModel, MarkerText) {
  EXPECT_EQ(cv::MacroMarkerText(12, 5, "PORTB = 5", 0), "?Lk00012005 PORTB = 5 ?Ln0");
  EXPECT_EQ(cv::MacroMarkerText(3, 17, "a\r\nb\r\nc", 0), "?Lk00003017 a\r\nb\r\nc ?Ln2");
  EXPECT_EQ(cv::MacroMarkerText(1, 1, "x", 1), "?Lk00001001 x ?Ln1");
  EXPECT_EQ(cv::MacroMarkerText(123456, 1234, "", 0), "?Lk1234561234  ?Ln0");  // wider, as written
}

TEST(MacroCircular, StackIgnoresCase) {
  cv::TPreMacroCircular stack;
  stack.Push("/p/Main.bas");
  stack.Push("/p/util.bas");
  EXPECT_TRUE(stack.Contains("/P/MAIN.BAS"));
  stack.Pop();
  EXPECT_FALSE(stack.Contains("/p/util.bas"));
  stack.Clear();
  stack.Pop();  // harmless on an empty stack
  EXPECT_EQ(stack.Depth(), 0u);
}

TEST(MacroRegistry, UseExistingSharesAModuleAndClearFreesTheTree) {
  cv::TPreMacro registry;
  registry.AddModule(" /P/Main.bas ");
  EXPECT_EQ(registry.FindModuleForFile("/p/main.bas"), registry.Root());
  registry.PushNewModule();
  cv::TPreMacroModule* a = registry.Current();
  registry.AddModule("/p/a.bas");
  registry.PopModule();
  registry.PushNewModule();
  registry.UseExisting(a);
  EXPECT_EQ(registry.Current(), a);
  registry.PopModule();
  ASSERT_EQ(registry.Root()->Imports().size(), 2u);
  EXPECT_EQ(registry.Root()->Imports()[0], a);
  EXPECT_EQ(registry.Root()->Imports()[1], a);
  EXPECT_TRUE(registry.Root()->OwnsImport(0));
  EXPECT_FALSE(registry.Root()->OwnsImport(1));
  registry.Clear();
  EXPECT_EQ(registry.FindModuleForFile("/p/a.bas"), nullptr);
  EXPECT_EQ(registry.Current(), registry.Root());
  EXPECT_TRUE(registry.Root()->Imports().empty());
}

TEST(MacroRegistry, QualifierParts) {
  EXPECT_EQ(cv::TPreMacro::SplitQualifier("A.B.Name"), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(cv::TPreMacro::SplitQualifier("Name").empty());
  EXPECT_EQ(cv::TPreMacro::LastPart("A.B.Name"), "Name");
  EXPECT_EQ(cv::TPreMacro::LastPart("Name"), "Name");
}

// ---------------------------------------------------------------------------------------------
// Expansion of a file, line by line

TEST(MacroExpansion, OneLineBodyAtItsCall) {
  const Lines out = Expand({"macro SetPort(x)", "  PORTB = x", "end macro", "", "    SetPort(5)"});
  // The body is blanked (its line ends stay); the call becomes the marked expansion, and the
  // blanks before the call stay where they were.
  EXPECT_EQ(out,
            (Lines{"macro SetPort(x)", "           ", "end macro", "", "    ?Lk00005005 PORTB = 5 ?Ln0"}));
}

TEST(MacroExpansion, ThreeLineBodyCountsItsLineEnds) {
  const Lines out =
      Expand({"macro Fill(v)", "  a = v", "  b = v", "  c = v", "end macro", "Fill(0)", "next"});
  EXPECT_EQ(out, (Lines{"macro Fill(v)", "       ", "       ", "       ", "end macro", "?Lk00006001 a = 0",
                        "  b = 0", "  c = 0 ?Ln2", "next"}));
}

struct TCharBeforeCase {
  std::string line;
  std::string expanded;
};

void PrintTo(const TCharBeforeCase& c, std::ostream* os) {
  *os << c.line;
}

class MacroCallAfterACharacter : public ::testing::TestWithParam<TCharBeforeCase> {};

// The marker takes the call's place only: the character in front of it stays.
TEST_P(MacroCallAfterACharacter, KeepsTheCharacter) {
  const Lines out = Expand({"macro One()", "1", "end macro", GetParam().line});
  EXPECT_EQ(out.back(), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(Table, MacroCallAfterACharacter,
                         ::testing::Values(TCharBeforeCase{"x =One()", "x =?Lk00004004 1 ?Ln0"},
                                           TCharBeforeCase{"a = 1:One()", "a = 1:?Lk00004007 1 ?Ln0"},
                                           TCharBeforeCase{"One()", "?Lk00004001 1 ?Ln0"},
                                           TCharBeforeCase{"x = (One()", "x = (?Lk00004006 1 ?Ln0"},
                                           TCharBeforeCase{"y=One", "y=?Lk00004003 1 ?Ln0"}),
                         CVTEST_NAME_BY(line));

TEST(MacroExpansion, RestOfTheLineKeepsItsColumnsOnAContinuationLine) {
  const Lines out = Expand({"macro Twice(v)", "v * 2", "end macro", "x = Twice(3) + y", "z = 1"});
  EXPECT_EQ(out, (Lines{"macro Twice(v)", "     ", "end macro", "x = ?Lk00004005 3 * 2 ?Ln1 _",
                        "             + y", "z = 1"}));  // "+" at column 14, as in the source
}

TEST(MacroExpansion, TwoCallsOnOneLine) {
  const Lines out = Expand({"macro Sq(v)", "v * v", "end macro", "a = Sq(1) + Sq(2)"});
  EXPECT_EQ(out, (Lines{"macro Sq(v)", "     ", "end macro", "a = ?Lk00004005 1 * 1 ?Ln1 _",
                        "          + ?Lk00004013 2 * 2 ?Ln0"}));
}

// The parsers' view: every token reports its place in the source, the expansion's tokens the
// call's place, and the lines after the call keep their numbers.
TEST(MacroExpansion, ScannerPositionsAfterAnExpansionStayOnTheSource) {
  const Lines out = Expand({"macro Twice(v)", "v * _", "", "  2", "end macro", "x = Twice(3) + yy", "z = 1"});
  const auto tokens = cvtest::ScanTokens(plat::JoinLinesCrLf(out), cv::TCorvaneNumbering::Pass);
  std::vector<std::pair<std::string, TPosition>> seen;
  for (const auto& t : tokens)
    if (t.kind != cv::PassSym::tEol && t.kind != cv::PassSym::tEof) seen.emplace_back(t.text, t.last);
  const std::vector<std::pair<std::string, TPosition>> want = {
      {"macro", {1, 1}},
      {"Twice", {1, 7}},
      {"(", {1, 12}},
      {"v", {1, 13}},
      {")", {1, 14}},
      {"end", {5, 1}},
      {"macro", {5, 5}},
      // The token before the call is read with the marker as its lookahead, so it reports the
      // call's place too (the language scanner's contract).
      {"x", {6, 1}},
      {"=", {6, 5}},
      {"3", {6, 5}},
      {"*", {6, 5}},
      {"2", {6, 5}},  // the expansion reports the call
      {"+", {6, 14}},
      {"yy", {6, 16}},  // the rest of the line its own columns
      {"z", {7, 1}},
      {"=", {7, 3}},
      {"1", {7, 5}},
  };
  EXPECT_EQ(seen, want);
}

TEST(MacroExpansion, DeclarationsAndCallsByParameterCount) {
  const Lines out = Expand({"macro Put(a)", "one a", "end macro", "macro Put(a, b)", "two a b", "end macro",
                            "Put(1)", "Put(1, 2)", "Put(1, 2, 3)"});
  EXPECT_EQ(out[6], "?Lk00007001 one 1 ?Ln0");
  EXPECT_EQ(out[7], "?Lk00008001 two 1 2 ?Ln0");
  EXPECT_EQ(out[8], "Put(1, 2, 3)");  // no declaration with three parameters: left as written
}

TEST(MacroExpansion, CallWithoutParenthesesIsItsNameAlone) {
  const Lines out =
      Expand({"macro Beep()", "SOUND", "end macro", "Beep", "Beep : x = 1", "If a Then Beep Else b"});
  EXPECT_EQ(out[3], "?Lk00004001 SOUND ?Ln0");
  EXPECT_EQ(out[4], "?Lk00005001 SOUND ?Ln1 _");
  EXPECT_EQ(out[5], "     : x = 1");
  EXPECT_EQ(out[6], "If a Then ?Lk00006011 SOUND ?Ln1 _");
  EXPECT_EQ(out[7], "               Else b");
}

TEST(MacroExpansion, WordsThatAreNoCalls) {
  const Lines in = {"macro Go()",
                    "jump",
                    "end macro",
                    "s = \"Go\"",
                    "sub Go()",
                    "dim x as Go",
                    "function Go() as byte",
                    "t = \"http://x\" : Go",
                    "u = \"it's\" : Go"};
  const Lines out = Expand(in);
  for (size_t i = 3; i < 7; ++i) EXPECT_EQ(out[i], in[i]) << i;
  // A "//" or "'" inside a string is no comment, so what follows it is still read.
  EXPECT_EQ(out[7], "t = \"http://x\" : ?Lk00008018 jump ?Ln0");
  EXPECT_EQ(out[8], "u = \"it's\" : ?Lk00009014 jump ?Ln0");
}

TEST(MacroExpansion, ParameterOccurrencesInTheBody) {
  const Lines out = Expand({"macro Set(p, v)", "p.x = v : sub p() : pv = v", "end macro", "Set(port, 7)"});
  // "p.x" replaces its first part; a word after sub is a routine name; "pv" is another word.
  EXPECT_EQ(out[3], "?Lk00004001 port.x = 7 : sub p() : pv = 7 ?Ln0");
}

TEST(MacroExpansion, ArgumentsWithParenthesesCommasAndStrings) {
  const Lines out = Expand(
      {"macro Show(a, b)", "[a] [b]", "end macro", "Show(f(1, 2), \"x, y\")", "Show((1), g(\"(\", 3))"});
  EXPECT_EQ(out[3], "?Lk00004001 [f(1, 2)] [\"x, y\"] ?Ln0");
  EXPECT_EQ(out[4], "?Lk00005001 [(1)] [g(\"(\", 3)] ?Ln0");
}

TEST(MacroExpansion, EmptyParameterListAndEmptyArgumentList) {
  const Lines out = Expand({"macro Nop()", "", "end macro", "Nop()", "Nop ( )"});
  EXPECT_EQ(out[3], "?Lk00004001  ?Ln0");
  EXPECT_EQ(out[4], "?Lk00005001  ?Ln0");
}

TEST(MacroExpansion, AssemblerBlockInABody) {
  std::vector<TMacroError> errors;
  const Lines out = Expand({"macro Inner()", "nop", "end macro", "macro Outer()", "asm", "  Inner", "end asm",
                            "end macro", "Outer()"},
                           &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(out.size(), 11u);
  EXPECT_EQ(out[8], "?Lk00009001 asm");
  EXPECT_EQ(out[9], "  Inner");
  EXPECT_EQ(out[10], "end asm ?Ln2");
}

TEST(MacroExpansion, MalformedDeclarationsReachTheParsersUnchanged) {
  const Lines in = {"macro",     "macro NoList", "end macro", "macro Tail() x",
                    "end macro", "macro Open()", "body"};
  std::vector<TMacroError> errors;
  EXPECT_EQ(Expand(in, &errors), in);
  EXPECT_TRUE(errors.empty());
}

TEST(MacroExpansion, EndMacroWithMoreOnItsLineDiscards) {
  const Lines in = {"macro M()", "x", "end macro extra", "M()"};
  EXPECT_EQ(Expand(in), in);
}

// ---------------------------------------------------------------------------------------------
// Errors

TEST(MacroErrors, RedeclaredMacroInOneModule) {
  std::vector<TMacroError> errors;
  const Lines out = Expand({"macro A(x)", "1", "end macro", "macro A(y)", "2", "end macro", "A(0)"}, &errors);
  EXPECT_EQ(errors, (std::vector<TMacroError>{{10, {4, 7}}}));
  EXPECT_EQ(out[6], "?Lk00007001 1 ?Ln0");  // the first declaration holds
  EXPECT_EQ(out[4], "2");                   // the second is not blanked
}

TEST(MacroErrors, MacroCalledInsideAMacroBody) {
  std::vector<TMacroError> errors;
  Expand({"macro A()", "1", "end macro", "macro B()", "  A()", "end macro"}, &errors);
  // Pass 1 reports it and drops B; pass 2 meets it again at the same place.
  EXPECT_EQ(errors, (std::vector<TMacroError>{{110, {5, 3}}, {110, {5, 3}}}));
}

TEST(MacroErrors, RecursiveMacroIsReportedWhenCallsAreSought) {
  std::vector<TMacroError> errors;
  Expand({"macro Loop(n)", "  Loop(n)", "end macro"}, &errors);
  EXPECT_EQ(errors, (std::vector<TMacroError>{{110, {2, 3}}}));
}

TEST(MacroErrors, MacroInACallsArgument) {
  std::vector<TMacroError> errors;
  const Lines out = Expand(
      {"macro A(x)", "x", "end macro", "macro B()", "2", "end macro", "A(B + 1)", "A(\"B\")"}, &errors);
  EXPECT_EQ(errors, (std::vector<TMacroError>{{111, {7, 3}}}));
  EXPECT_EQ(out[7], "?Lk00008001 \"B\" ?Ln0");  // a name inside a string literal is text
}

// ---------------------------------------------------------------------------------------------
// Modules and imports

TEST(MacroModules, PublicMacrosOfAnImportByNameAndQualified) {
  TMacroRun run;
  run.files["main"] = {"program Main", "imports \"A\"", "Pub(1)",  "A.Pub(2)",
                       "Priv(3)",      "A.Priv(4)",     "B.Pub(5)"};
  run.files["A"] = {"module A", "public macro Pub(x)", "pub x",  "end macro", "macro Priv(x)",
                    "priv x",   "end macro",           "Priv(0)"};
  const Lines out = run.Run("main");
  EXPECT_EQ(out[2], "?Lk00003001 pub 1 ?Ln0");
  EXPECT_EQ(out[3], "?Lk00004001 pub 2 ?Ln0");
  EXPECT_EQ(out[4], "Priv(3)");
  EXPECT_EQ(out[5], "A.Priv(4)");
  EXPECT_EQ(out[6], "B.Pub(5)");
  EXPECT_EQ(run.results["A"][7], "?Lk00008001 priv 0 ?Ln0");  // reachable in its own module
}

TEST(MacroModules, OnlyTheFirstNameOfAnImportListIsFollowed) {
  TMacroRun run;
  run.files["main"] = {"imports A, B", "FromA()", "FromB()"};
  run.files["A"] = {"module A", "public macro FromA()", "a", "end macro"};
  run.files["B"] = {"module B", "public macro FromB()", "b", "end macro"};
  const Lines out = run.Run("main");
  EXPECT_EQ(run.scanned, (std::vector<std::string>{"main", "A"}));
  EXPECT_EQ(out[1], "?Lk00002001 a ?Ln0");
  EXPECT_EQ(out[2], "FromB()");
}

TEST(MacroModules, ImportsOfImportsAreNotSearched) {
  TMacroRun run;
  run.files["main"] = {"imports A", "Deep()"};
  run.files["A"] = {"module A", "imports B"};
  run.files["B"] = {"module B", "public macro Deep()", "d", "end macro"};
  EXPECT_EQ(run.Run("main")[1], "Deep()");
}

// Neither main nor A declares a macro: the call names one two imports down by its full path.
TEST(MacroModules, QualifiedCallReachesAMacroBehindAnImportWithoutMacros) {
  TMacroRun run;
  run.files["main"] = {"imports A", "A.B.Deep()", "Deep()", "Plain(1)"};
  run.files["A"] = {"module A", "imports B", "B.Deep()"};
  run.files["B"] = {"module B", "public macro Deep()", "d", "end macro"};
  const Lines out = run.Run("main");
  EXPECT_EQ(out[1], "?Lk00002001 d ?Ln0");
  EXPECT_EQ(out[2], "Deep()");
  EXPECT_EQ(out[3], "Plain(1)");
  EXPECT_EQ(run.results["A"][2], "?Lk00003001 d ?Ln0");
  EXPECT_TRUE(run.errors.empty());
}

TEST(MacroModules, AModuleImportedTwiceIsScannedOnce) {
  TMacroRun run;
  run.files["main"] = {"imports \"A\"", "imports \"Lib\"", "M()"};
  run.files["A"] = {"module A", "imports \"Lib\"", "M()"};
  run.files["Lib"] = {"module Lib", "public macro M()", "m", "end macro"};
  const Lines out = run.Run("main");
  EXPECT_EQ(run.scanned, (std::vector<std::string>{"main", "A", "Lib"}));
  EXPECT_EQ(out[2], "?Lk00003001 m ?Ln0");
  EXPECT_EQ(run.results["A"][2], "?Lk00003001 m ?Ln0");
}

TEST(MacroModules, PublicAliasIsCallableFromAnImporter) {
  TMacroRun run;
  run.files["main"] = {"imports \"A\"", "Blink(2)", "Flash(3)"};
  run.files["A"] = {"module A", "macro Flash(n)", "flash n", "end macro", "public dim Blink, Wink as Flash",
                    "Wink(1)"};
  const Lines out = run.Run("main");
  EXPECT_EQ(out[1], "?Lk00002001 flash 2 ?Ln0");
  EXPECT_EQ(out[2], "Flash(3)");  // the original is not public
  EXPECT_EQ(run.results["A"][5], "?Lk00006001 flash 1 ?Ln0");
  EXPECT_EQ(run.results["A"][2], "       ");  // blanked once, through the original
}

TEST(MacroModules, ModuleNameAndImportName) {
  cv::TPreMacro registry;
  cv::TPreMacroParser parser(registry);
  std::vector<std::pair<std::string, TPosition>> imports;
  parser.onImport = [&](const std::string& name, TPosition at) { imports.emplace_back(name, at); };
  parser.Parse({"module Tools", "imports", "  \"lib/io.bas\"", "imports Plain, Other"});
  EXPECT_EQ(registry.Root()->name, "Tools");
  ASSERT_EQ(imports.size(), 2u);
  EXPECT_EQ(imports[0].first, "lib/io.bas");
  EXPECT_EQ(imports[0].second, (TPosition{3, 3}));
  EXPECT_EQ(imports[1].first, "Plain");
  EXPECT_EQ(imports[1].second, (TPosition{4, 9}));
  EXPECT_EQ(registry.Root()->Imports().size(), 2u);
}

TEST(MacroScanner, BinaryJunkEndsWithoutAHang) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
  Lines lines = plat::SplitLines(junk);
  lines.push_back("macro M(");
  lines.push_back("\"unclosed");
  std::vector<TMacroError> errors;
  const Lines out = Expand(lines, &errors);
  EXPECT_EQ(out.size(), lines.size());
}

}  // namespace
