// The grammar framework: positions and their packed form, token sets, line offset and pins, the
// error distance, where errors go (hook or list) and at which position, the parse sequence, raw
// line reading and the listing.
#include "compiler/frontend/CocoBase.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/FrontendTestGrammars.h"
#include "support/TestPaths.h"

namespace {

using cv::TCorvaneNumbering;
using cv::TPosition;
using cvtest::TScriptGrammar;
using namespace cv::PassSym;

// ---------------------------------------------------------------------------------------------
// Positions, sets, integers

TEST(CocoPositions, PackedFormKeepsColumnHighAndLineLow) {
  struct TCase {
    TPosition position;
    int32_t packed;
    TPosition unpacked;
  };
  const TCase cases[] = {
      {{1, 1}, 0x00010001, {1, 1}},
      {{12, 5}, (5 << 16) | 12, {12, 5}},
      {{65535, 999}, (999 << 16) | 0xFFFF, {65535, 999}},
      {{70000, 3}, (3 << 16) | 4464, {4464, 3}},  // only the line's low 16 bits survive
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cv::PackSourcePosition(c.position), c.packed) << c.position.line;
    EXPECT_EQ(cv::UnpackSourcePosition(c.packed), c.unpacked) << c.position.line;
  }
  static_assert(cv::PackSourcePosition({2, 3}) == 0x00030002);
  EXPECT_EQ(TPosition{}, cv::kNoPosition);
}

TEST(CocoSets, BitKOfWordWIsSymbol16wPlusK) {
  constexpr cv::TCocoSet set{0, 15, 16, 47, 157, 159};
  static_assert(set.Contains(157) && !set.Contains(158), "usable in constant expressions");
  for (int s = -1; s < 170; ++s) {
    const bool member = s == 0 || s == 15 || s == 16 || s == 47 || s == 157 || s == 159;
    EXPECT_EQ(set.Contains(s), member) << s;
  }
  EXPECT_EQ(set.Word(0), 0x8001);
  EXPECT_EQ(set.Word(1), 0x0001);
  EXPECT_EQ(set.Word(2), 1 << 15);
  EXPECT_EQ(set.Word(9), (1 << 13) | (1 << 15));
  cv::TCocoSet grown;
  grown.Include(200);  // beyond the set: ignored
  EXPECT_FALSE(grown.Contains(200));
}

TEST(CocoIntegers, WholeTextMustBeAnInteger) {
  struct TCase {
    const char* text;
    bool ok;
    int32_t value;
  };
  const TCase cases[] = {{"12", true, 12},
                         {"-3", true, -3},
                         {"+4", true, 4},
                         {"0007", true, 7},
                         {"", false, 0},
                         {"x", false, 0},
                         {"1x", false, 0},
                         {" 1", false, 0},
                         {"+", false, 0},
                         {"-", false, 0},
                         {"+-1", false, 0},
                         {"99999999999", false, 0},
                         {"2147483647", true, 2147483647}};
  for (const auto& c : cases) {
    int32_t v = -99;
    EXPECT_EQ(cv::TryParseInteger(c.text, v), c.ok) << c.text;
    if (c.ok)
      EXPECT_EQ(v, c.value) << c.text;
    else
      EXPECT_EQ(v, -99) << "left unchanged: " << c.text;
  }
}

// ---------------------------------------------------------------------------------------------
// Line offset and pins

TEST(CocoPins, LineOffsetAddsAndANonIntegerResetsIt) {
  cv::TCorvanePassScanner s;
  s.AddLineOffset("2");
  s.AddLineOffset("3");
  EXPECT_EQ(s.LineOffset(), 5);
  s.AddLineOffset("-1");
  EXPECT_EQ(s.LineOffset(), 4);
  s.AddLineOffset("x");
  EXPECT_EQ(s.LineOffset(), 0);
  s.AddLineOffset("7");
  s.AddLineOffset("");
  EXPECT_EQ(s.LineOffset(), 0);
}

// Runs a script over a text and returns the grammar for inspection.
struct TScriptRun {
  explicit TScriptRun(const std::string& text, std::function<void(TScriptGrammar&)> script)
      : g(TCorvaneNumbering::Pass) {
    g.script = std::move(script);
    g.OnSyntaxError = [this](cv::TCocoRGrammar&, int n, TPosition p) { reported.push_back({n, p}); };
    g.SetSourceText(text);
    g.Execute();
  }
  struct TReported {
    int number;
    TPosition position;
    bool operator==(const TReported&) const = default;
  };
  TScriptGrammar g;
  std::vector<TReported> reported;
};

TEST(CocoPins, FixedPinHoldsAcrossLinesUntilChanged) {
  std::vector<TPosition> seen;
  TScriptRun run("a\nb\nc\nd", [&](TScriptGrammar& g) {
    auto& s = g.Scanner();
    s.PinPosition(40, 7);
    EXPECT_TRUE(s.IsPinned());
    g.Skip(3);  // a EOL b consumed
    seen.push_back(s.ReferencePosition());
    seen.push_back(s.LastTokenPosition());
    s.AddLineOffset("5");  // the offset does not apply to a pinned position
    seen.push_back(s.ReferencePosition());
    s.PinForLine();  // the tokens are on line 2, the pin on 40: dropped at the next query
    seen.push_back(s.ReferencePosition());
    EXPECT_FALSE(s.IsPinned());
    EXPECT_EQ(s.PinMode(), 0);
    s.RestorePin();
    EXPECT_EQ(s.PinMode(), 2);
    seen.push_back(s.LastTokenPosition());
  });
  const std::vector<TPosition> want = {{40, 7}, {40, 7}, {40, 7}, {2 - 5, 1}, {40, 7}};
  EXPECT_EQ(seen, want);
}

TEST(CocoPins, LinePinLastsWhileTheTokensStayOnThePinnedLine) {
  std::vector<TPosition> seen;
  TScriptRun run("x y z\nw", [&](TScriptGrammar& g) {
    auto& s = g.Scanner();
    s.PinPosition(1, 9);
    s.PinForLine();
    g.Skip(1);
    seen.push_back(s.ReferencePosition());  // x consumed, line 1: pinned
    g.Skip(2);
    seen.push_back(s.ReferencePosition());  // z consumed, line 1: pinned
    g.Skip(2);
    seen.push_back(s.ReferencePosition());  // w consumed, line 2: no longer
    EXPECT_EQ(s.PinMode(), 0);
  });
  EXPECT_EQ(seen, (std::vector<TPosition>{{1, 9}, {1, 9}, {2, 1}}));
}

TEST(CocoPins, PinsAndOffsetOutliveAParseButPositionsStartAfresh) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  g.SetSourceText("?Ln3 a");
  g.Execute();
  EXPECT_EQ(g.Scanner().LineOffset(), 3);
  std::vector<TPosition> seen;
  g.script = [&](TScriptGrammar& gg) {
    gg.Skip(5);  // four line ends and b
    seen.push_back(gg.Scanner().LastTokenPosition());
  };
  g.SetSourceText("\n\n\n\nb");
  g.Execute();
  EXPECT_EQ(seen, (std::vector<TPosition>{{5 - 3, 1}}));
}

// ---------------------------------------------------------------------------------------------
// The error distance

struct TDistanceCase {
  const char* steps;  // E: SynError(300 + step index), N: NextSymbol
  std::vector<int> reported;
};

class CocoErrorDistance : public ::testing::TestWithParam<TDistanceCase> {};

TEST_P(CocoErrorDistance, OnlyErrorsTwoSymbolsAfterThePreviousOneArePassedOn) {
  const auto& c = GetParam();
  TScriptRun run("a b c d e f g h i j", [&](TScriptGrammar& g) {
    for (int i = 0; c.steps[i]; ++i) {
      if (c.steps[i] == 'E')
        g.SynError(300 + i);
      else
        g.NextSymbol();
    }
  });
  std::vector<int> numbers;
  for (const auto& r : run.reported) numbers.push_back(r.number);
  EXPECT_EQ(numbers, c.reported) << c.steps;
  EXPECT_FALSE(run.g.Successful());
}

INSTANTIATE_TEST_SUITE_P(Table, CocoErrorDistance,
                         ::testing::Values(TDistanceCase{"E", {300}},  // the very first token
                                           TDistanceCase{"NNNE", {303}},
                                           TDistanceCase{"EE", {300}},         // same token
                                           TDistanceCase{"ENE", {300}},        // the next token
                                           TDistanceCase{"ENNE", {300, 303}},  // two tokens later
                                           TDistanceCase{"ENENE", {300}},      // a dropped one restarts it
                                           TDistanceCase{"ENENNE", {300, 305}},
                                           TDistanceCase{"ENNNNENNE", {300, 305, 308}}));

TEST(CocoErrorDistanceMarkers, MarkersDoNotCountAsSymbols) {
  auto run = [](const char* text) {
    TScriptRun r(text, [](TScriptGrammar& g) {
      g.SynError(300);
      g.NextSymbol();
      g.NextSymbol();
      g.SynError(301);
    });
    return r.reported.size();
  };
  EXPECT_EQ(run("a b c"), 2u);
  EXPECT_EQ(run("a ?Ln0 b ?Ln0 c"), 2u);
  // The error token is a symbol like any other.
  EXPECT_EQ(run("a # c"), 2u);
}

TEST(CocoErrorDistanceExpect, ExpectTakesTheTerminalOrReportsItsNumber) {
  TScriptRun run("x 5 = y", [](TScriptGrammar& g) {
    g.Expect(tIdentifier);  // x: taken
    g.Expect(tAssign);      // 5: "=" expected, reported
    g.Expect(tString);      // still 5 (a missing terminal is not consumed): dropped
    EXPECT_EQ(g.CurrentSymbolNumber(), tNumber);
    g.Expect(tNumber);  // 5 taken
  });
  ASSERT_EQ(run.reported.size(), 1u);
  EXPECT_EQ(run.reported[0], (TScriptRun::TReported{tAssign, {1, 3}}));
}

// ---------------------------------------------------------------------------------------------
// Where errors go, and at which position

TEST(CocoErrorPositions, HookGetsTheCurrentTokenWithColumnsFromOne) {
  TScriptRun run("x = 5", [](TScriptGrammar& g) {
    g.Skip(2);
    g.SynError(3);
  });
  EXPECT_EQ(run.reported, (std::vector<TScriptRun::TReported>{{3, {1, 5}}}));
}

TEST(CocoErrorPositions, RightAfterALineEndTheLastTokenWithColumnZero) {
  // The lookahead is the line end: the error is placed on the token before it, column 0, which
  // arrives as -1.
  TScriptRun run("x =\ny", [](TScriptGrammar& g) {
    g.Skip(2);
    ASSERT_EQ(g.CurrentSymbolNumber(), tEol);
    g.SynError(3);
  });
  EXPECT_EQ(run.reported, (std::vector<TScriptRun::TReported>{{3, {1, -1}}}));
}

TEST(CocoErrorPositions, LineOffsetIsTakenOff) {
  TScriptRun run("a\nb ?Ln2\nc\nd", [](TScriptGrammar& g) {
    g.Skip(6);  // a EOL b EOL c EOL
    g.SynError(1);
  });
  EXPECT_EQ(run.reported, (std::vector<TScriptRun::TReported>{{1, {2, 1}}}));
}

TEST(CocoErrorPositions, PinnedTextReportsThePinnedPosition) {
  TScriptRun run("?Lk00004002 x = 5", [](TScriptGrammar& g) {
    g.Skip(2);
    g.SynError(3);
  });
  EXPECT_EQ(run.reported, (std::vector<TScriptRun::TReported>{{3, {4, 2}}}));
}

TEST(CocoErrorPositions, ALinePinEndsAtAnErrorOnALaterLine) {
  // Macro call on line 1 whose expansion ends on the line: the error on line 2 is reported there,
  // though no position was asked for since the tokens left line 1.
  TScriptRun run("a ?Lk00001003 b ?Ln0\nc d", [](TScriptGrammar& g) {
    g.Skip(4);  // a b EOL c
    g.SynError(3);
  });
  EXPECT_EQ(run.reported, (std::vector<TScriptRun::TReported>{{3, {2, 3}}}));
}

TEST(CocoErrorPositions, WithoutHookTheErrorListKeepsTheScannerColumn) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  std::vector<int> fired;
  g.OnError = [&](cv::TCocoRGrammar&, const cv::TCocoError& e) { fired.push_back(e.errorCode); };
  int failures = -1;
  g.OnFailure = [&](cv::TCocoRGrammar&, int n) { failures = n; };
  g.script = [](TScriptGrammar& s) {
    s.Skip(2);
    s.SynError(3);
  };
  g.SetSourceText("x = 5");
  g.Execute();
  ASSERT_EQ(g.Errors().size(), 1u);
  const auto& e = g.Errors()[0];
  EXPECT_EQ(e.errorCode, 3);
  EXPECT_EQ(e.line, 1);
  EXPECT_EQ(e.column, 6);  // not corrected: the listing places the caret from it
  EXPECT_EQ(e.kind, cv::kErrorKindSyntax);
  EXPECT_EQ(fired, (std::vector<int>{3}));
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(g.Successful());
  EXPECT_FALSE(g.Listing().empty());  // glOnError with a listed error
}

TEST(CocoErrorPositions, WithHookTheListStaysEmptyAndNoListingIsMade) {
  TScriptRun run("x = 5", [](TScriptGrammar& g) { g.SynError(3); });
  EXPECT_TRUE(run.g.Errors().empty());
  EXPECT_TRUE(run.g.Listing().empty());
  EXPECT_FALSE(run.g.Successful());
}

TEST(CocoErrorPositions, SuppressedErrorsLeaveNoTrace) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  int fired = 0;
  g.OnError = [&](cv::TCocoRGrammar&, const cv::TCocoError&) { ++fired; };
  g.script = [](TScriptGrammar& s) {
    s.SynError(3);
    s.Skip(1);
    s.SynError(4);  // distance 1: dropped
  };
  g.SetSourceText("x = 5");
  g.Execute();
  ASSERT_EQ(g.Errors().size(), 1u);
  EXPECT_EQ(g.Errors()[0].errorCode, 3);
  EXPECT_EQ(fired, 1);
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST(CocoErrorTexts, NumbersOutsideTheListFallBack) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  EXPECT_EQ(g.ErrorText(300, ""), "Error: 300");
  EXPECT_EQ(g.ErrorText(300, "x"), "Error: 300 (x)");
  EXPECT_EQ(g.ErrorText(300, " x "), "Error: 300 ( x )");
  EXPECT_EQ(g.ErrorText(300, "  \t"), "Error: 300");
  EXPECT_EQ(g.ErrorText(-1, ""), "Error: -1");
  g.OnCustomError = [](cv::TCocoRGrammar&, int n, const std::string& data) {
    return "custom " + std::to_string(n) + "/" + data;
  };
  EXPECT_EQ(g.ErrorText(300, "x"), "custom 300/x");
  EXPECT_EQ(g.ErrorText(9, "x"), "\"END\" expected");  // numbers in the list never reach it
}

TEST(CocoErrorTexts, VersionText) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  EXPECT_EQ(g.Version(), "Version: 1.2 Release 3 Build 4");
}

// ---------------------------------------------------------------------------------------------
// The parse sequence

TEST(CocoParse, EventsInOrder) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  std::vector<std::string> events;
  g.SetOnStatusUpdate([&](cv::TCocoRGrammar& sender, const std::string& status, int32_t line) {
    EXPECT_EQ(&sender, &g);
    events.push_back("status " + status + " " + std::to_string(line));
  });
  g.BeforeParse = [&](cv::TCocoRGrammar&) { events.push_back("before"); };
  g.AfterParse = [&](cv::TCocoRGrammar&) { events.push_back("after"); };
  g.OnSuccess = [&](cv::TCocoRGrammar&) { events.push_back("success"); };
  g.OnFailure = [&](cv::TCocoRGrammar&, int n) { events.push_back("failure " + std::to_string(n)); };
  g.script = [&](TScriptGrammar& s) {
    events.push_back("start");
    s.Skip(3);
  };
  g.SetSourceText("a\nb");
  g.Execute();
  const std::vector<std::string> want = {
      "status parsing source -1", "before", "status 2 2", "start", "status 3 3", "after", "success"};
  EXPECT_EQ(events, want);
  EXPECT_TRUE(g.Successful());
  EXPECT_TRUE(g.SourceStream().empty());  // ClearSourceStream
}

TEST(CocoParse, SourceStreamKeptOnRequest) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  g.ClearSourceStream = false;
  g.SetSourceLines({"a", "b"});
  EXPECT_EQ(g.SourceStream(), "a\r\nb\r\n");
  g.Execute();
  EXPECT_EQ(g.SourceStream(), std::string("a\r\nb\r\n\0", 7));  // with the terminating 0
}

TEST(CocoParse, LexAndLookAheadTextsKeepTheSourceCase) {
  std::vector<std::string> seen;
  TScriptRun run("Foo BAR", [&](TScriptGrammar& g) {
    seen.push_back(g.LookAheadString());
    g.NextSymbol();
    seen.push_back(g.LexString());
    seen.push_back(g.LookAheadString());
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"Foo", "Foo", "BAR"}));
}

TEST(CocoParse, EofRepeatsAtTheEnd) {
  TScriptRun run("a", [](TScriptGrammar& g) {
    g.Skip(2);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(g.CurrentSymbolNumber(), tEof);
      g.NextSymbol();
    }
  });
}

TEST(CocoParse, SourceFileIsLoadedWithItsLineEndsMadeCrLf) {
  cvtest::ScratchDir dir;
  const std::string path = dir.write("unit.bas", "a\n  b\n");
  TPosition atB;
  TScriptGrammar g(TCorvaneNumbering::Pass);
  g.SourceFileName = path;
  g.script = [&](TScriptGrammar& s) {
    s.Skip(3);
    atB = s.Scanner().LastTokenPosition();
  };
  g.Execute();
  EXPECT_TRUE(g.Successful());
  EXPECT_EQ(atB, (TPosition{2, 3}));
}

TEST(CocoParse, MissingSourceFileFailsWithoutParsing) {
  cvtest::ScratchDir dir;
  bool parsed = false;
  int failures = -1;
  TScriptGrammar g(TCorvaneNumbering::Pass);
  g.OnSyntaxError = [](cv::TCocoRGrammar&, int, TPosition) { ADD_FAILURE() << "no syntax error"; };
  g.OnFailure = [&](cv::TCocoRGrammar&, int n) { failures = n; };
  g.script = [&](TScriptGrammar&) { parsed = true; };
  for (const std::string& path : {dir.file("missing.bas"), dir.path()}) {
    g.SourceFileName = path;
    g.Execute();
    EXPECT_FALSE(parsed) << path;
    EXPECT_FALSE(g.Successful()) << path;
    ASSERT_EQ(g.Errors().size(), 1u) << path;
    EXPECT_EQ(g.Errors()[0].kind, cv::kErrorKindSourceFile);
    EXPECT_EQ(g.Errors()[0].data, path);
    EXPECT_EQ(failures, 1);
  }
}

TEST(CocoParse, FailureEscapingTheStartProductionEndsTheParse) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  bool after = false;
  g.AfterParse = [&](cv::TCocoRGrammar&) { after = true; };
  g.script = [](TScriptGrammar&) { throw std::runtime_error("boom"); };
  g.SetSourceText("a");
  EXPECT_NO_THROW(g.Execute());
  EXPECT_TRUE(after);
  EXPECT_FALSE(g.Successful());
  ASSERT_EQ(g.Errors().size(), 1u);
  EXPECT_EQ(g.Errors()[0].kind, cv::kErrorKindInternal);
  EXPECT_EQ(g.Errors()[0].data, "boom");
}

// ---------------------------------------------------------------------------------------------
// Raw lines, SkipPast

TEST(CocoRawLines, ReadLineStopsAtEachLineEndAndReportsTheEnd) {
  std::vector<std::string> lines;
  TScriptGrammar g(TCorvaneNumbering::Pass);
  g.script = [&](TScriptGrammar& s) {
    int32_t index = 0;
    std::string text;
    bool atEnd = false;
    for (int guard = 0; guard < 20; ++guard) {
      s.ReadLine(index, text, atEnd);
      if (atEnd) break;
      lines.push_back(text);
    }
    EXPECT_TRUE(atEnd);
  };
  g.SourceStream() = "ab\r\ncd\rx\ny\r\n\r\nlast";
  g.Execute();
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "x", "y", "", "last"}));
}

TEST(CocoRawLines, SkipPastSetsTheLineOnlyAtItsTerminal) {
  std::vector<int32_t> lines;
  std::vector<int> symbols;
  TScriptRun run("a\nb\nEND c", [&](TScriptGrammar& g) {
    g.Skip(4);  // a EOL b EOL
    int32_t line = -99;
    g.skipFlag_ = true;
    g.SkipPast(tEnd, line);  // at END: the reference line (that of b, before the line end) - 1
    lines.push_back(line);
    EXPECT_FALSE(g.SkipFlag());
    symbols.push_back(g.CurrentSymbolNumber());
    line = -99;
    g.skipFlag_ = true;
    g.SkipPast(tEnd, line);  // at c: only advances
    lines.push_back(line);
    EXPECT_TRUE(g.SkipFlag());
    symbols.push_back(g.CurrentSymbolNumber());
  });
  EXPECT_EQ(lines, (std::vector<int32_t>{1, -99}));
  EXPECT_EQ(symbols, (std::vector<int>{tIdentifier, tEol}));
}

// ---------------------------------------------------------------------------------------------
// The listing

std::string ListingOf(const std::vector<std::string>& lines, std::function<void(TScriptGrammar&)> script,
                      cv::TGenListType when = cv::TGenListType::glOnError, bool printCount = true) {
  TScriptGrammar g(TCorvaneNumbering::Pass);
  g.GenListWhen = when;
  g.AfterGenList = [&](cv::TCocoRGrammar&, bool& print) { print = printCount; };
  g.script = std::move(script);
  g.SetSourceLines(lines);
  g.Execute();
  return g.Listing();
}

TEST(CocoListing, LinesThenErrorsWithCaretAndCount) {
  const std::string listing = ListingOf({"x = 1", "\ty 2"}, [](TScriptGrammar& g) {
    g.Skip(5);       // x = 1 EOL y
    g.SynError(12);  // at 2
    g.Skip(3);       // 2 EOL, at EOF on the line after the last
    g.SynError(9);
  });
  EXPECT_EQ(listing,
            "    1  x = 1\r\n"
            "    2  \ty 2\r\n"
            "*****  \t  ^ \"=\" expected\r\n"
            "*****  ^ \"END\" expected\r\n"
            "\r\n"
            "    2 errors\r\n");
}

TEST(CocoListing, OneErrorHasNoPluralAndNoFinalLineEnd) {
  const std::string listing = ListingOf({"a b"}, [](TScriptGrammar& g) {
    g.Skip(1);
    g.SynError(300);
  });
  EXPECT_EQ(listing, "    1  a b\r\n*****    ^ Error: 300\r\n\r\n    1 error");
}

TEST(CocoListing, WhenToList) {
  auto failing = [](TScriptGrammar& g) { g.SynError(300); };
  auto passing = [](TScriptGrammar&) {};
  EXPECT_EQ(ListingOf({"a"}, passing, cv::TGenListType::glAlways), "    1  a\r\n\r\n    0 errors\r\n");
  EXPECT_EQ(ListingOf({"a"}, passing, cv::TGenListType::glOnError), "");
  EXPECT_EQ(ListingOf({"a"}, failing, cv::TGenListType::glNever), "");
  EXPECT_EQ(ListingOf({"a"}, failing, cv::TGenListType::glOnError, /*printCount=*/false),
            "    1  a\r\n*****  ^ Error: 300\r\n");
}

}  // namespace
