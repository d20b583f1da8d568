// The peephole optimiser as before/after tables: branch inversion over a jump, jumps to the next
// label, the five assignment-pair merges with the cases each must leave alone (identity against
// text, flags, sizes), referenced and unreferenced labels, the early return before a procedure's
// end, and the expression folding of the C back end.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestKit.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "support/ParamName.h"

namespace {

using namespace cv;
using cgtest::ListBuilder;
using Lines = std::vector<std::string>;

// The C back end's expression text, as far as folding needs it: the right side in parentheses.
class ExpressionStatement : public TASTCodeStatement {
 public:
  using TASTCodeStatement::TASTCodeStatement;
  void RenderExpression(std::string& text) override {
    text = "(" + operand1->GetText() + " " + OpcodeText(opcode, dkGCC) + " " + operand2->GetText() + ")";
  }
};
TASTCodeStatement* MakeExpression(uint8_t op, TASTPlace* d, TASTPlace* a, TASTPlace* b) {
  return new ExpressionStatement(op, d, a, b);
}

struct OptimiseCase {
  std::string name;
  std::function<void(ListBuilder&)> build;
  Lines after;
  uint8_t kind = 0;
};

std::ostream& operator<<(std::ostream& os, const OptimiseCase& c) {
  return os << c.name;
}

class OptimiseTest : public ::testing::Test {
 protected:
  OptimiseTest() { classes.Install(6, MakeExpression); }
  ~OptimiseTest() override { Options().gccExpandExpressions = expand_; }
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{0, 0, 0};
  cgtest::StatementClassGuard classes;
  bool expand_ = Options().gccExpandExpressions;
  TASTCode code;
  ListBuilder b{code};
};

class OptimiseCaseTest : public OptimiseTest, public ::testing::WithParamInterface<OptimiseCase> {};

TEST_P(OptimiseCaseTest, Rewrites) {
  const OptimiseCase& c = GetParam();
  suite.Select(c.kind, c.kind == 6 ? 1 : 0);
  Options().gccExpandExpressions = true;
  c.build(b);
  code.Optimise();
  EXPECT_EQ(cgtest::Describe(code), c.after);
}

// Pieces the cases share.
TASTPlaceLabel* Kept(ListBuilder& b, const std::string& name) {
  TASTPlaceLabel* label = b.Label(name);
  label->Kept = 1;
  return label;
}

// ---- branches and jumps ----------------------------------------------------------------------

const OptimiseCase kBranchCases[] = {
    {"branch over a jump becomes one inverted branch",
     [](ListBuilder& b) {
       TASTPlaceLabel* l2 = b.Label("L2");
       b.Add(opEqual, b.Label("L1"), b.Var("x", 8), b.Var("y", 8));
       b.Add(opGoto, l2);
       b.Add(opLabel, b.Label("L1"));
       b.Add(opAssign, b.Var("x", 8), b.Lit(1));
       b.Add(opLabel, l2);
     },
     {"if<> L2,x,y", "let x,1,-", "label L2,-,-"}},
    {"a kept label stays after the inversion",
     [](ListBuilder& b) {
       TASTPlaceLabel* l2 = b.Label("L2");
       b.Add(opLess, b.Label("L1"), b.Var("x", 8), b.Var("y", 8));
       b.Add(opGoto, l2);
       b.Add(opLabel, Kept(b, "L1"));
       b.Add(opLabel, l2);
     },
     {"if>= L2,x,y", "label L1,-,-", "label L2,-,-"}},
    {"string compare over a jump",
     [](ListBuilder& b) {
       TASTPlaceLabel* l2 = b.Label("L2");
       b.Add(opStringEqual, b.Label("L1"), b.StringVar("s"), b.StringVar("t"));
       b.Add(opGoto, l2);
       b.Add(opLabel, b.Label("L1"));
       b.Add(opLabel, l2);
     },
     {"ifs<> L2,s,t", "label L2,-,-"}},
    {"label names that differ in case do not invert, but count as referenced",
     [](ListBuilder& b) {
       TASTPlaceLabel* l2 = b.Label("L2");
       b.Add(opEqual, b.Label("l1"), b.Var("x", 8), b.Var("y", 8));
       b.Add(opGoto, l2);
       b.Add(opLabel, b.Label("L1"));
       b.Add(opLabel, l2);
     },
     {"if= l1,x,y", "goto L2,-,-", "label L1,-,-", "label L2,-,-"}},
    {"a branch over a jump to a text line is left",
     [](ListBuilder& b) {
       b.Add(opEqual, b.Label("L1"), b.Var("x", 8), b.Var("y", 8));
       b.Add(opGoto, b.Label("L2"));
       b.Add(opLabel, b.Line("L1"));
     },
     {"if= L1,x,y", "goto L2,-,-", "label L1,-,-"}},
    {"a jump to the very next label goes",
     [](ListBuilder& b) {
       b.Add(opGoto, b.Label("Next"));
       b.Add(opLabel, Kept(b, "Next"));
     },
     {"label Next,-,-"}},
    {"a jump two statements ahead stays",
     [](ListBuilder& b) {
       TASTPlaceLabel* next = b.Label("Next");
       b.Add(opGoto, next);
       b.Add(opAssign, b.Var("x", 8), b.Lit(1));
       b.Add(opLabel, next);
     },
     {"goto Next,-,-", "let x,1,-", "label Next,-,-"}},
    {"a jump to a label of another case stays",
     [](ListBuilder& b) {
       b.Add(opGoto, b.Label("next"));
       b.Add(opLabel, b.Label("Next"));
     },
     {"goto next,-,-", "label Next,-,-"}},
};
INSTANTIATE_TEST_SUITE_P(Branches, OptimiseCaseTest, ::testing::ValuesIn(kBranchCases), CVTEST_NAME_BY(name));

TEST_F(OptimiseTest, EveryBranchInvertsToItsOpposite) {
  const std::pair<uint8_t, const char*> inverses[] = {
      {opEqual, "if<>"},   {opNotEqual, "if="},  {opLess, "if>="},         {opGreaterEqual, "if<"},
      {opGreater, "if<="}, {opLessEqual, "if>"}, {opStringEqual, "ifs<>"}, {opStringNotEqual, "ifs="},
  };
  for (const auto& [opcode, inverted] : inverses) {
    TASTCode list;
    ListBuilder lb(list);
    TASTPlaceLabel* out = Kept(lb, "Out");
    lb.Add(opcode, lb.Label("In"), lb.Var("x", 8), lb.Var("y", 8));
    lb.Add(opGoto, out);
    lb.Add(opLabel, lb.Label("In"));
    list.Optimise();
    EXPECT_EQ(cgtest::Describe(list), (Lines{std::string(inverted) + " Out,x,y"})) << int(opcode);
  }
}

// ---- assignment pairs -----------------------------------------------------------------------

const OptimiseCase kPairCases[] = {
    // T := P^; X := T
    {"load through a pointer, then copy",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.Pointer(2, 2));
       b.Add(opAssign, b.Var("x", 8), t);
     },
     {"let x,W2_ADR_00002,-"}},
    {"load then copy needs the very temporary object",
     [](ListBuilder& b) {
       b.Add(opAssign, b.Temp(0, 8, 1), b.Pointer(2, 2));
       b.Add(opAssign, b.Var("x", 8), b.Temp(0, 8, 1));
     },
     {"let W0_U08_00001,W2_ADR_00002,-", "let x,W0_U08_00001,-"}},
    {"load then copy keeps a temporary that is not optimisable",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       t->Optimisable = 0;
       b.Add(opAssign, t, b.Pointer(2, 2));
       b.Add(opAssign, b.Var("x", 8), t);
     },
     {"let W0_U08_00001,W2_ADR_00002,-", "let x,W0_U08_00001,-"}},
    {"load then copy keeps a target that is not optimisable",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       TASTPlaceID* x = b.Var("x", 8);
       x->Optimisable = 0;
       b.Add(opAssign, t, b.Pointer(2, 2));
       b.Add(opAssign, x, t);
     },
     {"let W0_U08_00001,W2_ADR_00002,-", "let x,W0_U08_00001,-"}},
    {"load then copy keeps a bit read",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.PointerBit(2, 2, b.code().NewBitPlace(false, 3)));
       b.Add(opAssign, b.Var("x", 8), t);
     },
     {"let W0_U08_00001,W2_ADR_00002,-", "let x,W0_U08_00001,-"}},
    {"load then copy keeps a string target",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.Pointer(2, 2));
       b.Add(opAssign, b.StringVar("s"), t);
     },
     {"let W0_U08_00001,W2_ADR_00002,-", "let s,W0_U08_00001,-"}},
    {"load then copy needs a pointer temporary read through",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.Pointer(2, 2, 16, kAccessDirect));
       b.Add(opAssign, b.Var("x", 8), t);
     },
     {"let W0_U08_00001,W2_ADR_00002,-", "let x,W0_U08_00001,-"}},
    {"load then copy keeps a temporary narrower than the read",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.Pointer(2, 2, 16));
       b.Add(opAssign, b.Var("x", 32), t);
     },
     {"let W0_U08_00001,W2_ADR_00002,-", "let x,W0_U08_00001,-"}},
    {"load then copy merges through a temporary as wide as the read",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 16, 1);
       b.Add(opAssign, t, b.Pointer(2, 2, 16));
       b.Add(opAssign, b.Var("x", 32), t);
     },
     {"let x,W2_ADR_00002,-"}},

    // T := V; P^ := T
    {"copy, then store through a pointer",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.Var("v", 8));
       b.Add(opAssign, b.Pointer(2, 2), t);
     },
     {"let W2_ADR_00002,v,-"}},
    {"copy then store needs the very temporary object",
     [](ListBuilder& b) {
       b.Add(opAssign, b.Temp(0, 8, 1), b.Var("v", 8));
       b.Add(opAssign, b.Pointer(2, 2), b.Temp(0, 8, 1));
     },
     {"let W0_U08_00001,v,-", "let W2_ADR_00002,W0_U08_00001,-"}},
    {"copy then store keeps a bit source",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       TASTPlaceID* v = b.Var("v", 1);
       v->BitPlace = b.code().NewBitPlace(false, 2);
       b.Add(opAssign, t, v);
       b.Add(opAssign, b.Pointer(2, 2), t);
     },
     {"let W0_U08_00001,v.2,-", "let W2_ADR_00002,W0_U08_00001,-"}},
    {"copy then store needs a store through the pointer",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.Var("v", 8));
       b.Add(opAssign, b.Pointer(2, 2, 16, kAccessDirect), t);
     },
     {"let W0_U08_00001,v,-", "let W2_ADR_00002,W0_U08_00001,-"}},
    {"copy then store keeps a temporary narrower than the value",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.Var("v", 16));
       b.Add(opAssign, b.Pointer(2, 2, 16), t);
     },
     {"let W0_U08_00001,v,-", "let W2_ADR_00002,W0_U08_00001,-"}},
    {"copy then store merges a literal typed wider than the temporary",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 8, 1);
       b.Add(opAssign, t, b.SignedLit(16, 7));
       b.Add(opAssign, b.Pointer(2, 2), t);
     },
     {"let W2_ADR_00002,$0007,-"}},

    // D := address of V; X := D
    {"address into a data temporary, then copy: texts suffice",
     [](ListBuilder& b) {
       b.Add(opAssign, b.Temp(0, 16, 1), b.Through(b.Var("v", 8), kAccessAddressOf));
       b.Add(opAssign, b.Var("w", 16), b.Temp(0, 16, 1));
     },
     {"let w,v,-"}},
    {"address of a program-memory object into a word",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 16, 1);
       b.Add(opAssign, t, b.Through(b.InCode(b.Var("table", 8)), kAccessAddressOf));
       b.Add(opAssign, b.Var("w", 16), t);
     },
     {"let w,table,-"}},
    {"address of a program-memory object into a byte stays",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 16, 1);
       b.Add(opAssign, t, b.Through(b.InCode(b.Var("table", 8)), kAccessAddressOf));
       b.Add(opAssign, b.Var("x", 8), t);
     },
     {"let W0_U16_00001,table,-", "let x,W0_U16_00001,-"}},
    {"address of a program-memory object into a long stays",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 16, 1);
       b.Add(opAssign, t, b.Through(b.InCode(b.Var("table", 8)), kAccessAddressOf));
       b.Add(opAssign, b.Var("l", 32), t);
     },
     {"let W0_U16_00001,table,-", "let l,W0_U16_00001,-"}},
    {"address through a data temporary into a pointer stays",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t = b.Temp(0, 16, 1);
       b.Add(opAssign, t, b.Through(b.Var("v", 8), kAccessAddressOf));
       b.Add(opAssign, b.Pointer(4, 4, 16, kAccessDirect), t);
     },
     {"let W0_U16_00001,v,-", "let W4_ADR_00004,W0_U16_00001,-"}},

    // P := address of V; X := P
    {"address into a pointer temporary, then copy: texts suffice",
     [](ListBuilder& b) {
       b.Add(opAssign, b.Pointer(0, 1, 16, kAccessDirect), b.Through(b.Var("v", 8), kAccessAddressOf));
       b.Add(opAssign, b.Var("w", 16), b.Pointer(0, 1, 16, kAccessDirect));
     },
     {"let w,v,-"}},
    {"address of a program-memory object through a pointer temporary stays",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = b.Pointer(0, 1, 16, kAccessDirect);
       b.Add(opAssign, p, b.Through(b.InCode(b.Var("table", 8)), kAccessAddressOf));
       b.Add(opAssign, b.Var("w", 16), p);
     },
     {"let W0_ADR_00001,table,-", "let w,W0_ADR_00001,-"}},
    {"address in a pointer temporary copied into another pointer stays",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = b.Pointer(0, 1, 16, kAccessDirect);
       b.Add(opAssign, p, b.Through(b.Var("v", 8), kAccessAddressOf));
       b.Add(opAssign, b.Pointer(4, 4, 16, kAccessDirect), p);
     },
     {"let W0_ADR_00001,v,-", "let W4_ADR_00004,W0_ADR_00001,-"}},

    // P := V; P := P + W
    {"load, then add to a pointer",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = b.Pointer(0, 1, 16, kAccessDirect);
       b.Add(opAssign, p, b.Var("base", 16));
       b.Add(opAdd, p, p, b.Var("i", 8));
     },
     {"add W0_ADR_00001,base,i"}},
    {"load, then subtract from a pointer",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = b.Pointer(0, 1, 16, kAccessDirect);
       b.Add(opAssign, p, b.Var("base", 16));
       b.Add(opSubtract, p, p, b.Lit(2));
     },
     {"sub W0_ADR_00001,base,2"}},
    {"load then add needs the very pointer object",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = b.Pointer(0, 1, 16, kAccessDirect);
       b.Add(opAssign, p, b.Var("base", 16));
       b.Add(opAdd, p, b.Pointer(0, 1, 16, kAccessDirect), b.Var("i", 8));
     },
     {"let W0_ADR_00001,base,-", "add W0_ADR_00001,W0_ADR_00001,i"}},
    {"an address load then add stays",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = b.Pointer(0, 1, 16, kAccessDirect);
       b.Add(opAssign, p, b.Through(b.Var("arr", 80), kAccessAddressOf));
       b.Add(opAdd, p, p, b.Var("i", 8));
     },
     {"let W0_ADR_00001,arr,-", "add W0_ADR_00001,W0_ADR_00001,i"}},
    {"a literal load then add stays",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = b.Pointer(0, 1, 16, kAccessDirect);
       b.Add(opAssign, p, b.Lit(0));
       b.Add(opAdd, p, p, b.Var("i", 8));
     },
     {"let W0_ADR_00001,0,-", "add W0_ADR_00001,W0_ADR_00001,i"}},

    {"a chain of merges runs through one scan",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
       TASTPlaceTMPData* t2 = b.Temp(1, 8, 2);
       b.Add(opAssign, t1, b.Pointer(2, 2));
       b.Add(opAssign, b.Var("x", 8), t1);
       b.Add(opAssign, t2, b.Var("v", 8));
       b.Add(opAssign, b.Pointer(4, 4), t2);
     },
     {"let x,W2_ADR_00002,-", "let W4_ADR_00004,v,-"}},
};
INSTANTIATE_TEST_SUITE_P(Pairs, OptimiseCaseTest, ::testing::ValuesIn(kPairCases), CVTEST_NAME_BY(name));

// ---- labels ---------------------------------------------------------------------------------

const OptimiseCase kLabelCases[] = {
    {"labels that nothing names go",
     [](ListBuilder& b) {
       b.Add(opLabel, b.Label("Unused"));
       b.Add(opAssign, b.Var("x", 8), b.Lit(1));
     },
     {"let x,1,-"}},
    {"a kept label stays", [](ListBuilder& b) { b.Add(opLabel, Kept(b, "Entry")); }, {"label Entry,-,-"}},
    {"text lines are never taken for labels",
     [](ListBuilder& b) {
       b.Add(opLabel, b.Line("   ' comment"));
       b.Add(opLabel, b.Line("Unused"));
     },
     {"label    ' comment,-,-", "label Unused,-,-"}},
    {"labels named by jumps, calls and address loads stay",
     [](ListBuilder& b) {
       b.Add(opCall, b.Label("Sub1"));
       b.Add(opInternalCall, b.Label("Sub2"));
       b.Add(opAddressOfLabel, b.Var("w", 16), b.Label("Table"));
       b.Add(opLess, b.Label("Less"), b.Var("x", 8), b.Lit(1));
       b.Add(opStringNotEqual, b.Label("Differ"), b.StringVar("s"), b.StringVar("t"));
       for (const char* name : {"Sub1", "Sub2", "Table", "Less", "Differ", "Alone"})
         b.Add(opLabel, b.Label(name));
     },
     {"gosub Sub1,-,-", "call Sub2,-,-", "addr w,Table,-", "if< Less,x,1", "ifs<> Differ,s,t",
      "label Sub1,-,-", "label Sub2,-,-", "label Table,-,-", "label Less,-,-", "label Differ,-,-"}},
    {"names match without regard to case",
     [](ListBuilder& b) {
       b.Add(opCall, b.Label("PROC_Main"));
       b.Add(opLabel, b.Label("proc_main"));
     },
     {"gosub PROC_Main,-,-", "label proc_main,-,-"}},
    {"a label with an operand is no plain label",
     [](ListBuilder& b) { b.Add(opLabel, b.Label("Odd"), b.Lit(1)); },
     {"label Odd,1,-"}},
};
INSTANTIATE_TEST_SUITE_P(Labels, OptimiseCaseTest, ::testing::ValuesIn(kLabelCases), CVTEST_NAME_BY(name));

// ---- early returns --------------------------------------------------------------------------

const OptimiseCase kReturnCases[] = {
    {"early return right before the end goes",
     [](ListBuilder& b) {
       b.Add(opAssign, b.Var("x", 8), b.Lit(1));
       b.Add(opReturn, nullptr);
       b.Add(opProcEnd, nullptr);
     },
     {"let x,1,-", "end -,-,-"}},
    {"early return and its comment before a text line and the end go",
     [](ListBuilder& b) {
       b.Add(opLabel, b.Line("   ' exit sub"));
       b.Add(opReturn, nullptr);
       b.Add(opLabel, b.Line("   ' end sub"));
       b.Add(opProcEnd, nullptr);
     },
     {"label    ' end sub,-,-", "end -,-,-"}},
    {"early return after a statement before a text line and the end goes alone",
     [](ListBuilder& b) {
       b.Add(opAssign, b.Var("x", 8), b.Lit(1));
       b.Add(opReturn, nullptr);
       b.Add(opLabel, b.Line("   ' end sub"));
       b.Add(opProcEnd, nullptr);
     },
     {"let x,1,-", "label    ' end sub,-,-", "end -,-,-"}},
    {"early return with code after it stays",
     [](ListBuilder& b) {
       b.Add(opReturn, nullptr);
       b.Add(opLabel, b.Line("   ' next"));
       b.Add(opAssign, b.Var("x", 8), b.Lit(1));
       b.Add(opProcEnd, nullptr);
     },
     {"exit -,-,-", "label    ' next,-,-", "let x,1,-", "end -,-,-"}},
    {"early return before the end stays for the C back end",
     [](ListBuilder& b) {
       b.Add(opReturn, nullptr);
       b.Add(opProcEnd, nullptr);
     },
     {"exit -,-,-", "end -,-,-"},
     6},
};
INSTANTIATE_TEST_SUITE_P(Returns, OptimiseCaseTest, ::testing::ValuesIn(kReturnCases), CVTEST_NAME_BY(name));

// ---- expression folding for the C back end --------------------------------------------------

const OptimiseCase kFoldCases[] = {
    {"two temporaries fold into the assignment",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
       TASTPlaceTMPData* t2 = b.Temp(1, 8, 2);
       b.Add(opAdd, t1, b.Var("a", 8), b.Var("b", 8));
       b.Add(opMultiply, t2, t1, b.Var("c", 8));
       b.Add(opAssign, b.Var("x", 8), t2);
     },
     {"let x,((a + b) * c),-"},
     6},
    {"a temporary as second operand folds",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
       b.Add(opAnd, t1, b.Var("a", 8), b.Lit(15));
       b.Add(opSubtract, b.Var("x", 8), b.Var("c", 8), t1);
     },
     {"sub x,c,(a & 15)"},
     6},
    {"a store through a pointer does not fold",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
       b.Add(opAdd, t1, b.Var("a", 8), b.Var("b", 8));
       b.Add(opAssign, b.Pointer(2, 2), t1);
     },
     {"add W0_U08_00001.val,a,b", "let W2_ADR_00002.val,W0_U08_00001.val,-"},
     6},
    {"a variable result does not fold",
     [](ListBuilder& b) {
       TASTPlaceID* y = b.Var("y", 8);
       b.Add(opAdd, y, b.Var("a", 8), b.Var("b", 8));
       b.Add(opAssign, b.Var("x", 8), y);
     },
     {"add y,a,b", "let x,y,-"},
     6},
    {"a shift does not fold",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
       b.Add(opShiftLeft, t1, b.Var("a", 8), b.Lit(1));
       b.Add(opAssign, b.Var("x", 8), t1);
     },
     {"10 W0_U08_00001.val,a,1", "let x,W0_U08_00001.val,-"},
     6},
    {"the BASIC back ends do not fold",
     [](ListBuilder& b) {
       TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
       b.Add(opAdd, t1, b.Var("a", 8), b.Var("b", 8));
       b.Add(opAssign, b.Var("x", 8), t1);
     },
     {"add W0_U08_00001,a,b", "let x,W0_U08_00001,-"},
     0},
};
INSTANTIATE_TEST_SUITE_P(Folding, OptimiseCaseTest, ::testing::ValuesIn(kFoldCases), CVTEST_NAME_BY(name));

TEST_F(OptimiseTest, FoldingNeedsTheExpandOption) {
  suite.Select(6, 1);
  Options().gccExpandExpressions = false;
  TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
  b.Add(opAdd, t1, b.Var("a", 8), b.Var("b", 8));
  b.Add(opAssign, b.Var("x", 8), t1);
  code.Optimise();
  EXPECT_EQ(cgtest::Describe(code), (Lines{"add W0_U08_00001.val,a,b", "let x,W0_U08_00001.val,-"}));
  EXPECT_TRUE(t1->ExprText.empty());
}

TEST_F(OptimiseTest, FoldingSettlesAndASecondRunChangesNothing) {
  suite.Select(6, 1);
  Options().gccExpandExpressions = true;
  TASTPlaceTMPData* t1 = b.Temp(0, 8, 1);
  TASTPlaceTMPData* t2 = b.Temp(1, 8, 2);
  b.Add(opAdd, t1, b.Var("a", 8), b.Var("b", 8));
  b.Add(opMultiply, t2, t1, b.Var("c", 8));
  b.Add(opAssign, b.Var("x", 8), t2);
  code.Optimise();
  EXPECT_EQ(t1->ExprText, "(a + b)");
  EXPECT_EQ(t2->ExprText, "((a + b) * c)");
  const Lines once = cgtest::Describe(code);
  code.Optimise();
  EXPECT_EQ(cgtest::Describe(code), once);
}

// ---- the switch -----------------------------------------------------------------------------

TEST_F(OptimiseTest, NothingChangesWhenSwitchedOff) {
  TASTPlaceTMPData* t = b.Temp(0, 8, 1);
  b.Add(opAssign, t, b.Pointer(2, 2));
  b.Add(opAssign, b.Var("x", 8), t);
  b.Add(opGoto, b.Label("Next"));
  b.Add(opLabel, b.Label("Next"));
  b.Add(opReturn, nullptr);
  b.Add(opProcEnd, nullptr);
  const Lines before = cgtest::Describe(code);
  code.OptimiseEnabled = 0;
  code.Optimise();
  EXPECT_EQ(cgtest::Describe(code), before);
}

TEST_F(OptimiseTest, EmptyListAndStatementsOutsideTheEmitAreTreatedAlike) {
  code.Optimise();
  EXPECT_EQ(code.FirstStatement, nullptr);
  b.Add(opGoto, b.Label("Next"))->emit = 0;
  b.Add(opLabel, Kept(b, "Next"));
  code.Optimise();
  EXPECT_EQ(cgtest::Describe(code), (Lines{"label Next,-,-"}));
  EXPECT_EQ(code.FirstStatement, code.LastStatement);
}

}  // namespace
