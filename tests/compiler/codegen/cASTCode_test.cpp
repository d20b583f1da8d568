// The intermediate code list: a list built by hand and walked, the statement class of each
// toolsuite kind, removal, text lines and inline assembler, source-line comments and markers, and
// rendering with the marker conversion of every core and back end.
#include "compiler/codegen/cASTCode.h"

#include <gtest/gtest.h>

#include "CodegenTestKit.h"
#include "compiler/ast/cAST.h"
#include "support/TestPaths.h"

namespace {

using namespace cv;

// A renderer for the tests: a label or text line as its text, any other statement as
// "<opcode> D,A,B" with the places' texts.
class EchoStatement : public TASTCodeStatement {
 public:
  using TASTCodeStatement::TASTCodeStatement;
  ~EchoStatement() override { ++destroyed; }
  void Render(std::string& text) override {
    if (opcode == opLabel) {
      text = firstPlace ? firstPlace->GetText() : "";
      if (IsPlainLabel()) text += ":";
      return;
    }
    text = std::to_string(opcode);
    const char* sep = " ";
    for (TASTPlace* p : {firstPlace, operand1, operand2}) {
      if (!p) continue;
      text += sep + p->GetText();
      sep = ",";
    }
  }
  static int destroyed;
};
int EchoStatement::destroyed = 0;

TASTCodeStatement* MakeEcho(uint8_t op, TASTPlace* d, TASTPlace* a, TASTPlace* b) {
  return new EchoStatement(op, d, a, b);
}

// A second class, to tell the kinds' classes apart.
class OtherStatement : public TASTCodeStatement {
 public:
  using TASTCodeStatement::TASTCodeStatement;
};
TASTCodeStatement* MakeOther(uint8_t op, TASTPlace* d, TASTPlace* a, TASTPlace* b) {
  return new OtherStatement(op, d, a, b);
}

// Installs a statement class for the kinds of a test and puts the table back afterwards.
class StatementClassGuard {
 public:
  void Install(uint8_t kind, TStatementMaker maker) {
    saved_.push_back({kind, SetStatementClass(kind, maker)});
  }
  ~StatementClassGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) SetStatementClass(it->first, it->second);
  }

 private:
  std::vector<std::pair<uint8_t, TStatementMaker>> saved_;
};

// A place that counts its destruction, to see the list free what it owns.
class CountedLabel : public TASTPlaceLabel {
 public:
  explicit CountedLabel(int& counter) : TASTPlaceLabel("counted"), counter_(counter) {}
  ~CountedLabel() override { ++counter_; }

 private:
  int& counter_;
};

class CodeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (uint8_t kind = 0; kind <= 6; ++kind) classes.Install(kind, MakeEcho);
  }
  // Every statement's opcode, first to last.
  static std::vector<int> Opcodes(const TASTCode& code) {
    std::vector<int> out;
    for (const TASTCodeStatement* s = code.FirstStatement; s; s = s->next) out.push_back(s->opcode);
    return out;
  }
  static std::vector<std::string> Rendered(TASTCode& code) {
    std::vector<std::string> lines;
    code.Render(lines);
    return lines;
  }
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{0, 0};
  StatementClassGuard classes;
};

// ---- building and walking ---------------------------------------------------------------------

TEST_F(CodeListTest, HandBuiltListIsWalkedBothWays) {
  TASTCode code;
  EXPECT_EQ(code.FirstStatement, nullptr);
  EXPECT_EQ(code.LastStatement, nullptr);

  TASTPlaceLabel* loop = code.NewLabel("LOOP", false);
  TASTPlaceTMPData* x = code.NewTemp(cgtest::Kinds({13}), 3, false, 8);
  TASTCodeStatement* label = code.AddLabel(loop);
  TASTCodeStatement* assign = code.AddStatement(opAssign, x, code.NewOrdinalLiteral(1));
  TASTCodeStatement* add = code.AddStatement(opAdd, x, x, code.NewOrdinalLiteral(2));
  TASTCodeStatement* branch = code.AddStatement(opLess, loop, x, code.NewOrdinalLiteral(10));
  TASTCodeStatement* end = code.AddStatement(opEnd, nullptr);

  EXPECT_EQ(Opcodes(code), (std::vector<int>{0, 32, 2, 13, 41}));
  std::vector<TASTCodeStatement*> backwards;
  for (TASTCodeStatement* s = code.LastStatement; s; s = s->previous) backwards.push_back(s);
  EXPECT_EQ(backwards, (std::vector<TASTCodeStatement*>{end, branch, add, assign, label}));
  EXPECT_EQ(code.FirstStatement->previous, nullptr);
  EXPECT_EQ(code.LastStatement->next, nullptr);

  // The label statement and the branch share the label place; the temporary is shared too.
  EXPECT_EQ(label->firstPlace, loop);
  EXPECT_EQ(label->operand1, nullptr);
  EXPECT_EQ(label->operand2, nullptr);
  EXPECT_EQ(branch->firstPlace, loop);
  EXPECT_EQ(add->firstPlace, add->operand1);
  EXPECT_TRUE(label->IsPlainLabel());
  EXPECT_FALSE(branch->IsPlainLabel());
  for (const TASTCodeStatement* s = code.FirstStatement; s; s = s->next) EXPECT_EQ(s->emit, 1);

  EXPECT_EQ(Rendered(code),
            (std::vector<std::string>{"LOOP:", "32 W0_U08_00001,1", "2 W0_U08_00001,W0_U08_00001,2",
                                      "13 LOOP,W0_U08_00001,10", "41"}));
}

TEST_F(CodeListTest, StatementClassIsTheSelectedKindsAtCreation) {
  classes.Install(2, MakeOther);
  TASTCode code;
  suite.Select(2, 0);
  TASTCodeStatement* allied = code.AddStatement(opGoto, code.NewLabel("L", false));
  suite.Select(6, 1);
  TASTCodeStatement* gcc = code.AddStatement(opGoto, code.NewLabel("L", false));
  suite.Select(2, 0);
  TASTCodeStatement* label = code.AddLabel(code.NewLabel("M", false));
  EXPECT_NE(dynamic_cast<OtherStatement*>(allied), nullptr);
  EXPECT_NE(dynamic_cast<EchoStatement*>(gcc), nullptr);
  EXPECT_NE(dynamic_cast<OtherStatement*>(label), nullptr);

  // A kind without an installed class gets the base class, whose text is empty.
  SetStatementClass(3, nullptr);
  suite.Select(3, 1);
  TASTCodeStatement* base = code.AddStatement(opGoto, code.NewLabel("L", false));
  EXPECT_EQ(dynamic_cast<EchoStatement*>(base), nullptr);
  std::string text = "x";
  base->Render(text);
  EXPECT_EQ(text, "");
  TASTCodeStatement* unknown = CreateStatementOfKind(9, opGoto, nullptr, nullptr, nullptr);
  EXPECT_EQ(dynamic_cast<EchoStatement*>(unknown), nullptr);
  delete unknown;
  EXPECT_EQ(SetStatementClass(9, MakeEcho), nullptr);  // no such kind: nothing installed
}

TEST_F(CodeListTest, AppendStatementTakesAReadyStatement) {
  TASTCode code;
  code.AddStatement(opEnd, nullptr);
  auto* copy = new EchoStatement(opGoto, code.NewLabel("X", false), nullptr, nullptr);
  copy->next = copy;  // stale links of a statement made elsewhere are replaced
  copy->previous = copy;
  code.AppendStatement(copy);
  EXPECT_EQ(code.LastStatement, copy);
  EXPECT_EQ(copy->previous, code.FirstStatement);
  EXPECT_EQ(copy->next, nullptr);
  EXPECT_EQ(code.FirstStatement->next, copy);
  code.AppendStatement(nullptr);
  EXPECT_EQ(code.LastStatement, copy);
}

TEST_F(CodeListTest, RemoveStatementFixesTheLinksAndKeepsThePlaces) {
  TASTCode code;
  TASTPlaceLabel* label = code.NewLabel("L", false);
  TASTCodeStatement* a = code.AddStatement(opGoto, label);
  TASTCodeStatement* b = code.AddStatement(opCall, label);
  TASTCodeStatement* c = code.AddStatement(opGoto, label);
  TASTCodeStatement* d = code.AddStatement(opEnd, nullptr);
  EchoStatement::destroyed = 0;

  code.RemoveStatement(b);  // middle
  EXPECT_EQ(Opcodes(code), (std::vector<int>{40, 40, 41}));
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(c->previous, a);
  code.RemoveStatement(a);  // first
  EXPECT_EQ(code.FirstStatement, c);
  EXPECT_EQ(c->previous, nullptr);
  code.RemoveStatement(d);  // last
  EXPECT_EQ(code.LastStatement, c);
  EXPECT_EQ(c->next, nullptr);
  code.RemoveStatement(nullptr);
  code.RemoveStatement(c);  // the only one
  EXPECT_EQ(code.FirstStatement, nullptr);
  EXPECT_EQ(code.LastStatement, nullptr);
  EXPECT_EQ(EchoStatement::destroyed, 4);
  // The label place is still owned by the list and usable.
  EXPECT_EQ(label->GetText(), "L");
  EXPECT_EQ(code.FirstPlace, label);
}

TEST_F(CodeListTest, DeleteLastStatement) {
  TASTCode code;
  code.DeleteLastStatement();  // empty: nothing
  EXPECT_EQ(code.LastStatement, nullptr);
  code.AddStatement(opGoto, code.NewLabel("A", false));
  code.AddStatement(opEnd, nullptr);
  code.DeleteLastStatement();
  EXPECT_EQ(Opcodes(code), (std::vector<int>{40}));
  code.DeleteLastStatement();
  EXPECT_EQ(code.FirstStatement, nullptr);
}

TEST_F(CodeListTest, EndsWithProcReturn) {
  struct Case {
    const char* name;
    std::function<void(TASTCode&)> build;
    bool expected;
  } cases[] = {
      {"empty list", [](TASTCode&) {}, false},
      {"return last", [](TASTCode& c) { c.AddStatement(opProcEnd, nullptr); }, true},
      {"return, then comments and a marker",
       [](TASTCode& c) {
         c.AddStatement(opProcEnd, nullptr);
         c.AddText("   ' after");
         c.AddMarker("F000_000001_M000000 ; x");
         c.AddAsmLine("nop");
       },
       true},
      {"return, then a label",
       [](TASTCode& c) {
         c.AddStatement(opProcEnd, nullptr);
         c.AddLabel(c.NewLabel("AFTER", false));
       },
       false},
      {"only comments", [](TASTCode& c) { c.AddText("   ' x"); }, false},
      {"program end", [](TASTCode& c) { c.AddStatement(opEnd, nullptr); }, false},
      {"early return", [](TASTCode& c) { c.AddStatement(opReturn, nullptr); }, false},
  };
  for (const Case& c : cases) {
    TASTCode code;
    c.build(code);
    EXPECT_EQ(code.EndsWithProcReturn(), c.expected) << c.name;
  }
}

TEST_F(CodeListTest, LabelTestsOfTheStatementBase) {
  TASTCode code;
  TASTPlaceLabel* plain = code.NewLabel("PLAIN", false);
  TASTPlaceLabel* kept = code.NewLabel("KEPT", false);
  kept->Kept = 1;
  TASTCodeStatement* plainLabel = code.AddLabel(plain);
  TASTCodeStatement* keptLabel = code.AddLabel(kept);
  code.AddText("   ' text");
  TASTCodeStatement* text = code.LastStatement;
  TASTCodeStatement* jump = code.AddStatement(opGoto, kept);
  TASTCodeStatement* compare =
      code.AddStatement(opEqual, kept, code.NewOrdinalLiteral(0), code.NewOrdinalLiteral(0));
  EXPECT_TRUE(plainLabel->IsPlainLabel());
  EXPECT_FALSE(plainLabel->IsKeptLabel());
  EXPECT_TRUE(keptLabel->IsPlainLabel());
  EXPECT_TRUE(keptLabel->IsKeptLabel());
  EXPECT_FALSE(text->IsPlainLabel());
  EXPECT_TRUE(jump->IsPlainLabel());  // a label place with no operands
  EXPECT_FALSE(compare->IsPlainLabel());
  EXPECT_TRUE(compare->IsKeptLabel());
}

// ---- text lines ---------------------------------------------------------------------------

TEST_F(CodeListTest, TextAndAssemblerLinesByKind) {
  struct Case {
    uint8_t kind, core;
    std::vector<std::string> expected;
  } cases[] = {
      {0, 0, {"   raw text", "   @ movlw 5", "   @ bcf STATUS,0", "   asm volatile(\"mov w0, w1\" : : );"}},
      {1, 0, {"   raw text", "   @ movlw 5", "   @ bcf STATUS,0", "   asm volatile(\"mov w0, w1\" : : );"}},
      {6,
       1,
       {"   raw text", "   asm volatile(\"movlw 5\");", "   asm volatile(\"bcf STATUS,0\" ::: \"w0\");",
        "   asm volatile(\"mov w0, w1\" : : );"}},
  };
  for (const Case& c : cases) {
    suite.Select(c.kind, c.core);
    TASTCode code;
    code.AddText("   raw text");
    code.AddAsmLine("movlw 5");
    code.AddAsmLine("bcf STATUS,0", "w0");
    code.AddAsmVolatile("\"mov w0, w1\" : : ");
    EXPECT_EQ(Rendered(code), c.expected) << "kind " << int(c.kind);
    for (const TASTCodeStatement* s = code.FirstStatement; s; s = s->next) {
      EXPECT_EQ(s->opcode, opLabel);
      EXPECT_TRUE(IsLabelComment(s->firstPlace));
      EXPECT_FALSE(static_cast<const TASTPlaceLabelComment*>(s->firstPlace)->Marker);
    }
  }
}

TEST_F(CodeListTest, EmptyTextLineIsKeptAsAStatement) {
  TASTCode code;
  code.AddText("");
  ASSERT_NE(code.FirstStatement, nullptr);
  EXPECT_EQ(code.FirstStatement->firstPlace->GetText(), "");
  EXPECT_TRUE(Rendered(code).empty());  // an empty text adds no output line
}

TEST_F(CodeListTest, CommentFormsByKindAndCore) {
  struct Case {
    uint8_t kind, core;
    bool asAssembler;
    const char* text;
    const char* expected;
  } cases[] = {
      {0, 0, false, "x = \"a\"", "   ' x = \"a\""},
      {0, 0, true, "x = \"a\"", "   ' x = \"a\""},
      {2, 0, true, "y", "   ' y"},
      {6, 1, false, "x = \"a\"", "   // x = \"a\""},
      {6, 1, true, "x = \"a\"", "   asm volatile(\"; // x = 'a'\");"},
      {6, 2, true, "x = \"a\"", "   asm volatile(\"# // x = 'a'\");"},
      {6, 2, false, "z", "   // z"},
  };
  for (const Case& c : cases) {
    suite.Select(c.kind, c.core);
    TASTCode code;
    EXPECT_EQ(code.FormatComment(c.text, c.asAssembler), c.expected)
        << "kind " << int(c.kind) << " core " << int(c.core);
  }
}

TEST_F(CodeListTest, ShortenText) {
  const std::string eighty(80, 'a');
  EXPECT_EQ(TASTCode::ShortenText(eighty), eighty);
  EXPECT_EQ(TASTCode::ShortenText(eighty + "b"), eighty + "...");
  EXPECT_EQ(TASTCode::ShortenText(""), "");
}

// ---- ownership --------------------------------------------------------------------------------

TEST_F(CodeListTest, EveryMadePlaceIsOwnedOnceAndFreedWithTheList) {
  int freed = 0;
  {
    TASTCode code;
    code.PushRegisterScope();
    std::vector<TASTPlace*> made = {
        code.NewTemp(cgtest::Kinds({13}), 3, false, 8),
        code.NewLongTemp(cgtest::Kinds({13}), 3, false, 8),
        code.NewAddressTemp(cgtest::Kinds({13}), 3, false, 8, 16),
        code.NewSystemDefine("x"),
        code.NewBitPlace(true, 1),
        code.NewStringLiteral("s", 16),
        code.NewCharLiteral(65),
        code.NewTypedOrdinalLiteral(16, true, -1),
        code.NewOrdinalLiteral(1),
        code.NewRealLiteral(1.5L),
        code.NewLabel("L", true),
        code.NewProcLabel("P", 0),
        code.NewInterruptLabel("I", "1", "2"),
    };
    made.push_back(code.CopyTempPlace(made[0]));
    made.push_back(code.CopyAsAddressTemp(made[0]));
    made.push_back(code.NewTargetTemp("a0", made[2]));
    TASTPlace* counted = code.Own(new CountedLabel(freed));
    EXPECT_EQ(code.Own(counted), counted);  // owning it again changes nothing
    made.push_back(counted);
    code.AddText("line");
    code.AddMarker("marker");

    std::vector<TASTPlace*> chain;
    for (TASTPlace* p = code.FirstPlace; p; p = p->NextOwned) chain.push_back(p);
    EXPECT_EQ(code.LastPlace, chain.back());
    EXPECT_EQ(chain.size(), made.size() + 2);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(chain[i], made[i]) << i;
    EXPECT_EQ(chain[made.size()]->GetText(), "line");
    EXPECT_EQ(chain[made.size() + 1]->GetText(), "marker");
    EXPECT_EQ(freed, 0);
  }
  EXPECT_EQ(freed, 1);
}

// ---- source lines and markers -----------------------------------------------------------------

class SourceLineTest : public CodeListTest {
 protected:
  void SetUp() override {
    CodeListTest::SetUp();
    code.SourceFiles = {{dir.write("main.bas", "Dim x As Byte\r\n   x = \"1\"  \r\nEnd\r\n"), nullptr},
                        {dir.write("lib.bas", "Sub S()\nEnd Sub\n"), nullptr},
                        {dir.file("missing.bas"), nullptr}};
  }
  // The texts of the statements added so far.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const TASTCodeStatement* s = code.FirstStatement; s; s = s->next)
      out.push_back(s->firstPlace->GetText());
    return out;
  }
  bool LastIsMarker() const {
    const auto* p = dynamic_cast<const TASTPlaceLabelComment*>(code.LastStatement->firstPlace);
    return p && p->Marker;
  }
  cvtest::ScratchDir dir;
  TASTCode code;
};

TEST_F(SourceLineTest, NothingWithoutDebugOrComments) {
  code.AddSourceLine(0, {2, 1});
  EXPECT_EQ(code.FirstStatement, nullptr);
  EXPECT_EQ(code.CurrentFileIndex, -1);  // the file is not even loaded
}

TEST_F(SourceLineTest, MainProgramMarker) {
  SetDebugMode(true);
  code.AddSourceLine(0, {2, 4});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"F000_000002_M000000 ; x = \"1\""}));
  EXPECT_TRUE(LastIsMarker());
  EXPECT_EQ(code.CurrentFileIndex, 0);
  EXPECT_EQ(code.CurrentFileLines.size(), 3u);
}

TEST_F(SourceLineTest, ProcedureMarkerAndInlineProcedure) {
  SetDebugMode(true);
  code.PushProc(3, false);
  code.AddSourceLine(1, {2, 1});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"F001_000002_P000003 ; End Sub"}));
  code.PushProc(4, true);
  SetShowSourceComments(true);
  code.AddSourceLine(1, {1, 1});  // inside an inline procedure: neither comments nor marker
  EXPECT_EQ(Texts().size(), 1u);
  code.PopProc();
  code.AddSourceLine(1, {1, 1});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"F001_000002_P000003 ; End Sub", "   ' Sub S()",
                                               "F001_000001_P000003 ; Sub S()"}));
  code.PopProc();
  code.AddSourceLine(1, {1, 1});
  EXPECT_EQ(Texts().back(), "F001_000001_M000001 ; Sub S()");
}

TEST_F(SourceLineTest, BothCommentFormsWithoutMarkerOnTheCBackEnd) {
  suite.Select(6, 1);
  SetShowSourceComments(true);
  SetShowAsmComments(true);
  code.AddSourceLine(0, {2, 1});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"   // x = \"1\"", "   asm volatile(\"; // x = '1'\");"}));
  EXPECT_FALSE(LastIsMarker());
}

TEST_F(SourceLineTest, AssemblerCommentsAlone) {
  SetShowAsmComments(true);
  code.AddSourceLine(0, {3, 1});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"   ' End"}));
}

TEST_F(SourceLineTest, PositionsAndFilesThatWriteNothing) {
  SetDebugMode(true);
  SetShowSourceComments(true);
  code.AddSourceLine(0, {0, 1});    // line 0
  code.AddSourceLine(0, {4, 1});    // past the last line
  code.AddSourceLine(0, {-1, -1});  // no position
  code.AddSourceLine(-1, {1, 1});   // negative file index
  code.AddSourceLine(3, {1, 1});    // unknown file index
  EXPECT_EQ(code.FirstStatement, nullptr);
  EXPECT_EQ(code.CurrentFileIndex, 0);
  code.AddSourceLine(2, {1, 1});  // a missing file: selected, but empty
  EXPECT_EQ(code.CurrentFileIndex, 2);
  EXPECT_TRUE(code.CurrentFileLines.empty());
  EXPECT_EQ(code.FirstStatement, nullptr);
  code.AddSourceLine(0, {1, 1});  // back to a real file
  EXPECT_EQ(Texts(), (std::vector<std::string>{"   ' Dim x As Byte", "F000_000001_M000000 ; Dim x As Byte"}));
}

TEST_F(SourceLineTest, SourceFilesComeFromTheTreeRoot) {
  TAST root;
  root.AddModuleFile(dir.write("device.bas", "' device\r\nSYSTEM PORTB\r\n"), nullptr);
  root.AddModuleFile(dir.write("prog.bas", "Device = 18F25K22\r\nx = 5\r\n"), nullptr);
  TASTCode fresh;
  root.GetModuleFiles(fresh.SourceFiles);
  ASSERT_EQ(fresh.SourceFiles.size(), 2u);
  SetDebugMode(true);
  fresh.AddSourceLine(1, {2, 1});
  fresh.AddSourceLine(0, {2, 1});
  ASSERT_NE(fresh.FirstStatement, nullptr);
  EXPECT_EQ(fresh.FirstStatement->firstPlace->GetText(), "F001_000002_M000001 ; x = 5");
  EXPECT_EQ(fresh.LastStatement->firstPlace->GetText(), "F000_000002_M000000 ; SYSTEM PORTB");
}

TEST_F(SourceLineTest, LargeNumbersKeepTheirDigits) {
  SetDebugMode(true);
  std::string many;
  for (int i = 1; i <= 1234; ++i) many += "line " + std::to_string(i) + "\n";
  code.SourceFiles.resize(12);
  code.SourceFiles[11].path = dir.write("many.bas", many);
  code.PushProc(16383, false);
  code.AddSourceLine(11, {1234, 1});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"F011_001234_P016383 ; line 1234"}));
}

// ---- rendering --------------------------------------------------------------------------------

TEST_F(CodeListTest, RenderWritesOnlyEmittedStatementsWithText) {
  TASTCode code;
  TASTPlaceLabel* l = code.NewLabel("L", false);
  code.AddLabel(l);
  TASTCodeStatement* skipped = code.AddStatement(opGoto, l);
  code.AddStatement(opEnd, nullptr);
  code.AddText("");
  skipped->emit = 0;
  EXPECT_EQ(Rendered(code), (std::vector<std::string>{"L:", "41"}));
}

TEST_F(CodeListTest, RenderHandsStorageToTheRenderer) {
  // A renderer that registers its places, as every back end's renderer does.
  struct RegisteringStatement : TASTCodeStatement {
    using TASTCodeStatement::TASTCodeStatement;
    void Render(std::string& text) override {
      for (TASTPlace* p : {firstPlace, operand1, operand2})
        if (p) p->RegisterStorage();
      text = firstPlace ? firstPlace->GetText() : "";
    }
  };
  classes.Install(0, [](uint8_t op, TASTPlace* d, TASTPlace* a, TASTPlace* b) -> TASTCodeStatement* {
    return new RegisteringStatement(op, d, a, b);
  });
  cgtest::RecordingReceiver receiver;
  cgtest::ConstantPool pool;
  TASTCode code;
  code.PushRegisterScope();
  TASTPlaceTMPData* t = code.NewTemp(cgtest::Kinds({13}), 3, false, 8);
  TASTPlaceLiteralString* s = code.NewStringLiteral("Hi", 24);
  code.AddStatement(opAssign, t, s);
  code.AddStatement(opAssign, t, s);
  EXPECT_TRUE(receiver.calls.empty());  // nothing before rendering
  EXPECT_EQ(Rendered(code).size(), 2u);
  ASSERT_EQ(receiver.calls.size(), 2u);  // once per statement; RAM placement drops the repeat
  EXPECT_EQ(receiver.calls[0].key, t->GetDataKey());
  EXPECT_EQ(s->GetText(), "_DB_StrConst_00");
}

struct MarkerCase {
  uint8_t kind, core;
  std::vector<std::string> expected;
};

TEST_F(CodeListTest, MarkerConversionOfEveryCoreAndBackEnd) {
  const std::string longText = "F000_000001_M000000 ; " + std::string(70, 'x');
  const MarkerCase cases[] = {
      {0,
       0,
       {"   REMARK ?I000000_F000_000001_M000000 ; a = 1",
        "L:", "   REMARK ?I000001_" + longText.substr(0, 80) + "..."}},
      {4,
       0,
       {"   REMARK ?I000000_F000_000001_M000000 ; a = 1",
        "L:", "   REMARK ?I000001_" + longText.substr(0, 80) + "..."}},
      {1, 0, {"   RD_I000000_F000_000001_M000000:", "L:", "   RD_I000001_F000_000001_M000000:"}},
      {2, 0, {"   RD_I000000_F000_000001_M000000:", "L:", "   RD_I000001_F000_000001_M000000:"}},
      {3,
       1,
       {"   _REMARK_ RD_I000000_F000_000001_M000000", "L:", "   _REMARK_ RD_I000001_F000_000001_M000000"}},
      {6,
       1,
       {"   asm volatile(\"; RD_I000000_F000_000001_M000000\");",
        "L:", "   asm volatile(\"; RD_I000001_F000_000001_M000000\");"}},
      // No markers are converted on the 32-bit core.
      {6, 2, {"F000_000001_M000000 ; a = 1", "L:", longText}},
  };
  for (const MarkerCase& c : cases) {
    suite.Select(c.kind, c.core);
    TASTCode code;
    code.AddMarker("F000_000001_M000000 ; a = 1");
    TASTPlace* original = code.FirstStatement->firstPlace;
    code.AddLabel(code.NewLabel("L", false));
    code.AddMarker(longText);
    EXPECT_EQ(Rendered(code), c.expected) << "kind " << int(c.kind) << " core " << int(c.core);
    // The old marker place stays owned; the statement now holds a new marker place.
    bool owned = false;
    for (TASTPlace* p = code.FirstPlace; p; p = p->NextOwned) owned |= p == original;
    EXPECT_TRUE(owned);
    if (c.core != 2) {
      EXPECT_NE(code.FirstStatement->firstPlace, original);
      const auto* converted = dynamic_cast<const TASTPlaceLabelComment*>(code.FirstStatement->firstPlace);
      ASSERT_NE(converted, nullptr);
      EXPECT_TRUE(converted->Marker);
    }
  }
}

TEST_F(CodeListTest, MarkerWithoutSemicolonKeepsItsWholeHead) {
  suite.Select(2, 0);
  TASTCode code;
  code.AddMarker("END");
  code.AddMarker("  spaced ;");
  EXPECT_EQ(Rendered(code), (std::vector<std::string>{"   RD_I000000_END:", "   RD_I000001_spaced:"}));
}

TEST_F(CodeListTest, MarkersOfSkippedStatementsAreStillCounted) {
  TASTCode code;
  code.AddMarker("A ; one");
  code.LastStatement->emit = 0;
  code.AddMarker("B ; two");
  EXPECT_EQ(Rendered(code), (std::vector<std::string>{"   REMARK ?I000001_B ; two"}));
}

}  // namespace
