// The code list as place factory and generation context: temporaries in their register scopes
// (sizes per core, names, addresses, reuse after release and in sibling scopes), pointer and
// target temporaries, copies, literals and labels, the frame counters of the two contexts and
// the Exit, Continue, procedure and module stacks.
#include <gtest/gtest.h>

#include "CodegenTestKit.h"
#include "compiler/ast/cASTNode.h"
#include "compiler/codegen/cASTCode.h"

namespace {

using namespace cv;
using cgtest::Kinds;

class ContextTest : public ::testing::Test {
 protected:
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{0, 0};
  const TKindSet scalar = Kinds({13});
};

// ---- temporary sizes ------------------------------------------------------------------------

TEST_F(ContextTest, TemporarySizesFollowTheCore) {
  struct Case {
    uint8_t core;
    int32_t requested, expected;
  } cases[] = {
      {0, 1, 8},   {0, 8, 8},   {0, 12, 16}, {0, 16, 16}, {0, 24, 24}, {0, 33, 40}, {1, 1, 16},  {1, 8, 16},
      {1, 16, 16}, {1, 24, 32}, {1, 40, 48}, {2, 8, 32},  {2, 16, 32}, {2, 33, 64}, {2, 64, 64},
  };
  for (const Case& c : cases) {
    suite.Select(c.core == 0 ? 0 : 6, c.core);
    TASTCode code;
    code.PushRegisterScope();
    EXPECT_EQ(code.NewTemp(scalar, 3, false, c.requested)->SizeBits, c.expected)
        << "core " << int(c.core) << " request " << c.requested;
    EXPECT_EQ(code.NewLongTemp(scalar, 3, false, c.requested)->SizeBits, c.expected);
    code.PopRegisterScope();
    code.PushRegisterScope();
    code.ReserveTemp(c.requested);  // a reservation without a place rounds the same way
    EXPECT_EQ(code.TempHighWater(), c.expected);
  }
}

// ---- names and addresses ----------------------------------------------------------------------

TEST_F(ContextTest, MainProgramTemporariesAreNumberedAndPlacedInTheirScope) {
  TASTCode code;
  code.PushRegisterScope();
  TASTPlaceTMPData* first = code.NewTemp(scalar, 3, false, 16);
  TASTPlaceTMPData* second = code.NewTemp(scalar, 3, true, 16);
  TASTPlaceTMPData* third = code.NewLongTemp(scalar, 4, true, 32);
  EXPECT_EQ(first->Name, "D01");
  EXPECT_EQ(first->Address, 0);
  EXPECT_EQ(second->Name, "D02");
  EXPECT_EQ(second->Address, 2);
  EXPECT_EQ(third->Name, "DL03");
  EXPECT_EQ(third->Address, 4);
  for (TASTPlaceTMPData* t : {first, second, third}) {
    EXPECT_EQ(t->StorageClass, kStorageWorkingTemp);
    EXPECT_EQ(t->InterruptContext, 0);
  }
  EXPECT_TRUE(second->Signed);
  EXPECT_FALSE(first->Signed);
  EXPECT_TRUE(third->IsReal);
  EXPECT_EQ(third->GetDataKey(), "W4_F32_" + std::string(5 - std::to_string(third->PlaceNumber).size(), '0') +
                                     std::to_string(third->PlaceNumber));
  EXPECT_EQ(code.TempHighWater(), 64);
}

TEST_F(ContextTest, FrameProcedureTemporariesStartAtTheFrameBase) {
  TASTCode code;
  code.PushRegisterScope();
  code.InFrameProc = 1;
  code.SetTempFrameBase(48);  // bits
  TASTPlaceTMPData* first = code.NewTemp(scalar, 3, false, 16);
  TASTPlaceTMPData* second = code.NewTemp(scalar, 3, false, 16);
  EXPECT_EQ(first->StorageClass, kStorageFrameTemp);
  EXPECT_EQ(first->Address, 6);
  EXPECT_EQ(second->Address, (48 + 16) / 8);
  code.InFrameProc = 0;
  TASTPlaceTMPData* outside = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(outside->StorageClass, kStorageWorkingTemp);
  EXPECT_EQ(outside->Address, 4);  // after the 32 bits already reserved in this scope
}

TEST_F(ContextTest, InterruptContextReachesNewTemporariesAndTheirKeys) {
  TASTCode code;
  code.PushRegisterScope();
  code.SetInterruptContext(2);
  EXPECT_EQ(code.InterruptContext(), 2);
  code.InFrameProc = 1;
  TASTPlaceTMPData* frame = code.NewTemp(scalar, 3, false, 8);
  code.InFrameProc = 0;
  TASTPlaceTMPData* working = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(frame->InterruptContext, 2);
  EXPECT_EQ(frame->GetClassCode(), "AF");
  EXPECT_EQ(working->GetClassCode(), "W");
  code.PushRegisterScope();  // a new scope starts in the main context
  EXPECT_EQ(code.InterruptContext(), 0);
  EXPECT_EQ(code.NewTemp(scalar, 3, false, 8)->InterruptContext, 0);
}

TEST_F(ContextTest, ReleasedTemporariesAreReused) {
  TASTCode code;
  code.PushRegisterScope();
  TASTPlaceTMPData* a = code.NewTemp(scalar, 3, false, 8);
  TASTPlaceTMPData* longOne = code.NewLongTemp(scalar, 3, false, 16);
  TASTPlaceTMPData* b = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(a->Name, "D01");
  EXPECT_EQ(longOne->Name, "DL02");
  EXPECT_EQ(b->Name, "D03");
  EXPECT_EQ(b->Address, 3);

  // The short ones go; the long one stays, so the next index follows it and the next address
  // is after its bytes only.
  code.FreeTemps();
  TASTPlaceTMPData* c = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(c->Name, "D03");
  EXPECT_EQ(c->Address, 2);
  EXPECT_EQ(code.TempHighWater(), 32);

  code.FreeTemps();
  code.FreeLastLongTemp();
  TASTPlaceTMPData* d = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(d->Name, "D01");
  EXPECT_EQ(d->Address, 0);
  EXPECT_EQ(code.TempHighWater(), 32);  // the mark stays at the largest total
  // Two places named alike in turn are still told apart by their keys.
  EXPECT_NE(d->GetDataKey(), a->GetDataKey());
}

TEST_F(ContextTest, FreeLastLongTempFreesTheLaterOne) {
  TASTCode code;
  code.PushRegisterScope();
  code.NewLongTemp(scalar, 3, false, 8);   // DL01 at 0
  code.NewLongTemp(scalar, 3, false, 16);  // DL02 at 1
  code.FreeLastLongTemp();
  TASTPlaceTMPData* next = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(next->Name, "D02");
  EXPECT_EQ(next->Address, 1);
}

TEST_F(ContextTest, SiblingScopesShareTheWorkingArea) {
  TASTCode code;
  code.PushRegisterScope();
  TASTPlaceTMPData* outer = code.NewTemp(scalar, 3, false, 16);
  code.PushRegisterScope();
  TASTPlaceTMPData* inner1 = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(inner1->Name, "D01");
  EXPECT_EQ(inner1->Address, 0);  // a new scope places from byte 0 again
  code.PopRegisterScope();
  code.PushRegisterScope();
  TASTPlaceTMPData* inner2 = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(inner2->Name, "D01");
  EXPECT_EQ(inner2->Address, 0);
  code.PopRegisterScope();
  // Back in the outer scope its own numbering goes on.
  TASTPlaceTMPData* outer2 = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(outer->Name, "D01");
  EXPECT_EQ(outer2->Name, "D02");
  EXPECT_EQ(outer2->Address, 2);
  EXPECT_EQ(code.TempHighWater(), 24);
}

TEST_F(ContextTest, ReservationsWithoutPlacesCountInTheScope) {
  TASTCode code;
  code.PushRegisterScope();
  code.ReserveTemp(8);
  code.ReserveLongTemp(16);
  TASTPlaceTMPData* t = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(t->Name, "D03");
  EXPECT_EQ(t->Address, 3);
  code.FreeTemps();
  EXPECT_EQ(code.NewTemp(scalar, 3, false, 8)->Name, "D03");
  EXPECT_EQ(code.TempHighWater(), 32);
}

TEST_F(ContextTest, ScopeOperationsWithoutAnOpenScope) {
  TASTCode code;
  EXPECT_EQ(code.TempHighWater(), 0);
  EXPECT_EQ(code.InterruptContext(), 0);
  code.FreeTemps();
  code.FreeLastLongTemp();
  code.PopRegisterScope();  // nothing to close
  // Asking for a temporary opens the scope it needs.
  TASTPlaceTMPData* t = code.NewTemp(scalar, 3, false, 8);
  EXPECT_EQ(t->Name, "D01");
  EXPECT_NE(code.RegisterScopes.Current(), nullptr);
}

TEST_F(ContextTest, PointerTemporaryKeepsItsSize) {
  TASTCode code;
  code.PushRegisterScope();
  code.NewTemp(scalar, 3, false, 8);
  TASTPlaceTMPAddress* pointer = code.NewAddressTemp(scalar, 3, true, 64, 24);
  EXPECT_EQ(pointer->Name, "A02");
  EXPECT_EQ(pointer->SizeBits, 24);
  EXPECT_EQ(pointer->FullSize, 64);
  EXPECT_EQ(pointer->Address, 1);
  EXPECT_TRUE(pointer->Signed);
  EXPECT_EQ(pointer->StorageClass, kStorageWorkingTemp);
  EXPECT_EQ(code.TempHighWater(), 32);
  const std::string number = std::to_string(pointer->PlaceNumber);
  EXPECT_EQ(pointer->GetDataKey(), "W1_ADR_" + std::string(5 - number.size(), '0') + number);
}

// ---- copies -----------------------------------------------------------------------------------

TEST_F(ContextTest, CopiesOfTemporaries) {
  TASTCode code;
  code.PushRegisterScope();
  TASTPlaceTMPData* source = code.NewTemp(Kinds({16}), 5, true, 16);
  TASTPlaceBitplace* bit = code.NewBitPlace(false, 3);
  TASTPlaceLiteralOrdinal* count = code.NewOrdinalLiteral(4);
  source->ByteOffset = 1;
  source->AccessMode = kAccessIndirect;
  source->BitPlace = bit;
  source->CountPlace = count;
  source->Optimisable = 0;
  source->InterruptContext = 1;
  source->FullSize = 32;

  TASTPlaceTMPData* copy = code.CopyTempPlace(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, source);
  EXPECT_EQ(copy->Name, source->Name);
  EXPECT_EQ(copy->PlaceNumber, source->PlaceNumber);
  EXPECT_EQ(copy->Address, source->Address);
  EXPECT_EQ(copy->SizeBits, 16);
  EXPECT_EQ(copy->FullSize, 32);
  EXPECT_TRUE(copy->Signed);
  EXPECT_EQ(copy->Optimisable, 0);
  EXPECT_EQ(copy->InterruptContext, 1);
  EXPECT_EQ(copy->CountPlace, count);
  EXPECT_EQ(copy->TypeCode, 5);
  EXPECT_TRUE(copy->KindSet.Has(16));
  EXPECT_EQ(copy->ByteOffset, 0);
  EXPECT_EQ(copy->AccessMode, kAccessDirect);
  EXPECT_EQ(copy->BitPlace, nullptr);
  source->ByteOffset = 0;
  EXPECT_EQ(copy->GetDataKey(), source->GetDataKey());

  TASTPlaceOperandAddress* narrow = code.CopyPlaceResized(source, 8, false);
  ASSERT_NE(dynamic_cast<TASTPlaceTMPData*>(narrow), nullptr);
  EXPECT_EQ(narrow->SizeBits, 8);
  EXPECT_FALSE(narrow->Signed);
  EXPECT_EQ(narrow->Address, source->Address);

  source->ByteOffset = 2;
  TASTPlaceTMPAddress* asPointer = code.CopyAsAddressTemp(source);
  ASSERT_NE(asPointer, nullptr);
  EXPECT_EQ(asPointer->BitPlace, bit);  // the same bit place object
  EXPECT_EQ(asPointer->ByteOffset, 2);
  EXPECT_EQ(asPointer->AccessMode, kAccessIndirect);
  EXPECT_EQ(asPointer->Name, source->Name);
  EXPECT_EQ(asPointer->PlaceNumber, source->PlaceNumber);
  EXPECT_EQ(asPointer->FullSize, 32);
  EXPECT_EQ(asPointer->CountPlace, count);
  EXPECT_EQ(asPointer->Optimisable, 0);

  TASTPlaceTMPAddressTarget* target = code.NewTargetTemp("a1", asPointer);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetText(), "a1");
  EXPECT_EQ(target->Name, "a1");
  EXPECT_EQ(target->ByteOffset, 2);
  EXPECT_EQ(target->BitPlace, bit);
  EXPECT_EQ(target->PlaceNumber, source->PlaceNumber);
  EXPECT_EQ(target->InterruptContext, 1);
  EXPECT_TRUE(IsTargetTemp(target));
}

TEST_F(ContextTest, CopyFactoriesRefuseOtherClasses) {
  TASTCode code;
  code.PushRegisterScope();
  TASTPlaceLiteralOrdinal* literal = code.NewOrdinalLiteral(1);
  TASTPlaceLabel* label = code.NewLabel("L", false);
  TASTPlaceTMPAddress* pointer = code.NewAddressTemp(scalar, 3, false, 8, 16);
  EXPECT_EQ(code.CopyIdPlace(literal), nullptr);
  EXPECT_EQ(code.CopyIdPlace(pointer), nullptr);
  EXPECT_EQ(code.CopyTempPlace(pointer), nullptr);
  EXPECT_EQ(code.CopyTempPlace(nullptr), nullptr);
  EXPECT_EQ(code.CopyPlaceResized(pointer, 8, false), nullptr);
  EXPECT_EQ(code.CopyPlaceResized(literal, 8, false), nullptr);
  EXPECT_EQ(code.CopyAsAddressTemp(literal), nullptr);
  EXPECT_EQ(code.CopyAsAddressTemp(label), nullptr);
  EXPECT_EQ(code.NewTargetTemp("a0", label), nullptr);
  EXPECT_NE(code.CopyAsAddressTemp(pointer), nullptr);
}

// ---- literals and labels ------------------------------------------------------------------

TEST_F(ContextTest, LiteralFactories) {
  TASTCode code;
  TASTPlaceLiteralOrdinal* common = code.NewOrdinalLiteral(200);
  EXPECT_EQ(common->SizeBits, 8);
  EXPECT_FALSE(common->Signed);
  EXPECT_EQ(common->GetText(), "200");
  TASTPlaceLiteralOrdinal* typed = code.NewTypedOrdinalLiteral(16, true, -2);
  EXPECT_EQ(typed->SizeBits, 16);
  EXPECT_EQ(typed->GetText(), "$FFFE");
  TASTPlaceLiteralString* text = code.NewStringLiteral("abc", 32);
  EXPECT_EQ(text->SizeBits, 32);
  EXPECT_EQ(text->GetText(), "abc");
  EXPECT_EQ(code.NewCharLiteral(10)->GetText(), "10");
  TASTPlaceBitplace* mask = code.NewBitPlace(true, 4);
  EXPECT_EQ(mask->GetValueText(), "16");
  EXPECT_EQ(code.NewSystemDefine("   SYMBOL X = 1")->GetText(), "   SYMBOL X = 1");
  EXPECT_EQ(code.NewRealLiteral(2.5L)->SizeBits, 32);
  suite.Select(6, 1);
  EXPECT_EQ(code.NewRealLiteral(2.5L)->SizeBits, 64);
}

TEST_F(ContextTest, LabelFactories) {
  suite.Select(6, 1);
  TASTCode code;
  TASTPlaceLabel* loop0 = code.NewLabel("Loop", true);
  TASTPlaceLabel* loop1 = code.NewLabel("Loop", true);
  TASTPlaceLabel* upper = code.NewLabel("LOOP", true);
  TASTPlaceLabel* plain = code.NewLabel("Exact$Name", false);
  EXPECT_EQ(loop0->Name, "Loop0");
  EXPECT_EQ(loop1->Name, "Loop1");
  EXPECT_EQ(upper->Name, "LOOP2");
  EXPECT_EQ(plain->Name, "Exact$Name");
  for (TASTPlaceLabel* l : {loop0, plain}) {
    EXPECT_TRUE(l->Generated);
    EXPECT_FALSE(l->ProcHead);
    EXPECT_FALSE(l->InterruptHead);
    EXPECT_FALSE(l->Kept);
  }

  TASTPlaceLabel* proc = code.NewProcLabel("MySub", 1);
  EXPECT_EQ(proc->Name, "MySub");
  EXPECT_TRUE(proc->Generated);
  EXPECT_TRUE(proc->ProcHead);
  EXPECT_EQ(proc->KindByte, 1);
  TASTPlaceLabel* again = code.NewProcLabel("MySub", 3);  // never made unique
  EXPECT_EQ(again->Name, "MySub");

  TASTPlaceLabel* isr = code.NewInterruptLabel("ISR_HIGH", "8", "high");
  EXPECT_TRUE(isr->Generated);
  EXPECT_TRUE(isr->InterruptHead);
  EXPECT_FALSE(isr->ProcHead);
  EXPECT_EQ(isr->VectorText, "8");
  EXPECT_EQ(isr->PriorityText, "high");

  suite.Select(0, 0);
  ASTUnique().Reset();  // as at the start of a compilation for the native back end
  EXPECT_EQ(code.NewLabel("Loop", true)->Name, "Loop0");  // the native kinds count globally
  EXPECT_EQ(code.NewLabel("Other", true)->Name, "Other1");
}

TEST_F(ContextTest, NativeLabelNamesAvoidTwoLengths) {
  struct Case {
    size_t length;
    bool prefixed;
  } cases[] = {{33, false}, {34, true}, {35, false}, {66, false}, {67, true}, {68, false}};
  for (uint8_t kind : {0, 4, 1, 6}) {
    suite.Select(kind, kind == 6 ? 1 : 0);
    TASTCode code;
    for (const Case& c : cases) {
      const std::string name(c.length, 'N');
      const bool native = kind == 0 || kind == 4;
      const std::string expected = native && c.prefixed ? "_" + name : name;
      EXPECT_EQ(TASTCode::NativeLabelName(name), expected) << int(kind) << " " << c.length;
      EXPECT_EQ(code.NewLabel(name, false)->Name, expected);
      EXPECT_EQ(code.NewProcLabel(name, 0)->Name, expected);
      EXPECT_EQ(code.NewInterruptLabel(name, "", "")->Name, expected);
    }
  }
}

// ---- identifier places and their copies ---------------------------------------------------

std::unique_ptr<TSym> Variable(const char* name, uint8_t storageClass, int32_t address, int32_t bits) {
  auto s = std::make_unique<TSym>(name);
  s->kinds = TKindSet{kind::kVariable, kind::kArray};
  s->baseType = basetype::kOrdinal;
  s->storageClass = storageClass;
  s->address = address;
  s->elementSize = bits;
  s->elementCount = 4;
  return s;
}

TEST_F(ContextTest, IdentifierPlaceTakesItsSymbolsFields) {
  auto table = Variable("tbl", 1, 30, 8);
  table->dataLabel = "_DB_tbl";
  TASTCode code;
  code.PushRegisterScope();
  TASTPlaceID* place = code.NewIdPlace(table.get(), 8, true);
  EXPECT_EQ(place->Symbol, table.get());
  EXPECT_EQ(place->Name, "tbl");
  EXPECT_EQ(place->OwnerName, "_DB_tbl");
  EXPECT_EQ(place->StorageClass, 1);
  EXPECT_EQ(place->Address, 30);
  EXPECT_EQ(place->SizeBits, 8);
  EXPECT_EQ(place->FullSize, 32);  // the whole array
  EXPECT_TRUE(place->Signed);
  EXPECT_EQ(place->KindSet, table->kinds);
  EXPECT_EQ(place->TypeCode, basetype::kOrdinal);
  EXPECT_EQ(place->StorageText, 1);
  EXPECT_EQ(place->StepRegister, -1);
  EXPECT_EQ(place->InterruptContext, 0);
  EXPECT_EQ(place->ChainedPlace, nullptr);
  EXPECT_EQ(code.NewIdPlace(nullptr, 8, false), nullptr);

  auto unplaced = Variable("u", 2, -1, 8);
  EXPECT_EQ(code.NewIdPlace(unplaced.get(), 8, false)->Address, -1);
}

TEST_F(ContextTest, IdentifierPlaceInInterruptContext) {
  auto plain = Variable("p", 2, 0, 8);
  auto handlerLocal = Variable("h", 7, 0, 8);
  handlerLocal->interruptFrameSelector = 1;
  TASTCode code;
  code.PushRegisterScope();
  EXPECT_EQ(code.NewIdPlace(plain.get(), 8, false)->InterruptContext, 0);
  EXPECT_EQ(code.NewIdPlace(handlerLocal.get(), 8, false)->InterruptContext, 1);
  code.SetInterruptContext(1);
  EXPECT_EQ(code.NewIdPlace(plain.get(), 8, false)->InterruptContext, 1);
}

TEST_F(ContextTest, LinkedSymbolsChainTheirPlaces) {
  auto base = Variable("base", 2, 10, 16);
  base->isSigned = 1;
  base->elementCount = 0;
  base->kinds = TKindSet{kind::kVariable};
  auto view = Variable("view", 2, 10, 8);
  view->aliasTarget = base.get();
  auto self = Variable("self", 2, 0, 8);
  self->aliasTarget = self.get();  // a variable that is its own target chains nothing
  auto loopA = Variable("a", 2, 0, 8);
  auto loopB = Variable("b", 2, 0, 8);
  loopA->aliasTarget = loopB.get();
  loopB->aliasTarget = loopA.get();

  TASTCode code;
  TASTPlaceID* place = code.NewIdPlace(view.get(), 8, false);
  ASSERT_NE(place->ChainedPlace, nullptr);
  EXPECT_EQ(place->ChainedPlace->Symbol, base.get());
  EXPECT_EQ(place->ChainedPlace->SizeBits, 16);  // the linked symbol's own size and sign
  EXPECT_TRUE(place->ChainedPlace->Signed);
  EXPECT_EQ(code.NewIdPlace(self.get(), 8, false)->ChainedPlace, nullptr);

  // A loop of links (only after errors) ends instead of recursing without end.
  TASTPlaceID* looped = code.NewIdPlace(loopA.get(), 8, false);
  int depth = 0;
  for (TASTPlaceID* p = looped; p; p = p->ChainedPlace) ++depth;
  EXPECT_GT(depth, 1);
  EXPECT_LT(depth, 100);
}

TEST_F(ContextTest, CopyOfAnIdentifierPlaceKeepsItsKey) {
  auto symbol = Variable("arr", 2, 8, 8);
  auto base = Variable("root", 2, 8, 16);
  symbol->aliasTarget = base.get();
  TASTCode code;
  TASTPlaceID* source = code.NewIdPlace(symbol.get(), 8, false);
  TASTPlaceBitplace* bit = code.NewBitPlace(true, 5);
  TASTPlaceLiteralOrdinal* count = code.NewOrdinalLiteral(4);
  source->ByteOffset = 2;
  source->AccessMode = kAccessIndirect;
  source->StorageText = 0;
  source->BitPlace = bit;
  source->CountPlace = count;
  source->AbsoluteAlias = 1;
  source->Optimisable = 0;
  source->Name = "renamed";

  TASTPlaceID* copy = code.CopyIdPlace(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Symbol, symbol.get());
  EXPECT_EQ(copy->PlaceNumber, source->PlaceNumber);
  EXPECT_EQ(copy->ByteOffset, 2);
  EXPECT_EQ(copy->Address, 8);
  EXPECT_EQ(copy->CountPlace, count);
  EXPECT_EQ(copy->AbsoluteAlias, 1);
  EXPECT_EQ(copy->Optimisable, 0);
  EXPECT_EQ(copy->AccessMode, kAccessDirect);
  EXPECT_EQ(copy->StorageText, 1);
  // The name is the source's base name: with StorageText clear, the symbol's name.
  EXPECT_EQ(copy->Name, "arr");
  // The bit gets a place of its own with the same number and form.
  ASSERT_NE(copy->BitPlace, nullptr);
  EXPECT_NE(copy->BitPlace, bit);
  auto* copiedBit = dynamic_cast<TASTPlaceBitplace*>(copy->BitPlace);
  ASSERT_NE(copiedBit, nullptr);
  EXPECT_EQ(copiedBit->Value, 5);
  EXPECT_TRUE(copiedBit->AsMask);
  // The chained place is copied too.
  ASSERT_NE(copy->ChainedPlace, nullptr);
  EXPECT_NE(copy->ChainedPlace, source->ChainedPlace);
  EXPECT_EQ(copy->ChainedPlace->Symbol, base.get());
  source->AccessMode = kAccessDirect;
  EXPECT_EQ(copy->GetDataKey(), source->GetDataKey());

  // A bit that travels in a variable stays that variable.
  TASTPlaceTMPData* bitVar = code.NewTemp(scalar, 3, false, 8);
  source->BitPlace = bitVar;
  EXPECT_EQ(code.CopyIdPlace(source)->BitPlace, bitVar);

  TASTPlaceOperandAddress* wide = code.CopyPlaceResized(source, 16, true);
  ASSERT_NE(dynamic_cast<TASTPlaceID*>(wide), nullptr);
  EXPECT_EQ(wide->SizeBits, 16);
  EXPECT_TRUE(wide->Signed);
  EXPECT_EQ(source->SizeBits, 8);
}

// ---- Exit and Continue stacks -----------------------------------------------------------------

class LoopNode : public TASTNode {
 public:
  LoopNode() : TASTNode(nullptr) {}
};
class ForNode : public LoopNode {};
class SelectNode : public TASTNode {
 public:
  SelectNode() : TASTNode(nullptr) {}
};

TEST_F(ContextTest, ExitLabelsAreFoundByTheClassOfTheirBlock) {
  TASTCode code;
  LoopNode outerLoop;
  ForNode forLoop;
  SelectNode select;
  TASTPlaceLabel* outerExit = code.NewLabel("EXIT_OUTER", false);
  TASTPlaceLabel* forExit = code.NewLabel("EXIT_FOR", false);
  TASTPlaceLabel* selectExit = code.NewLabel("EXIT_SELECT", false);
  EXPECT_EQ(code.FindExitLabel<LoopNode>(), nullptr);  // empty stack
  code.PopExitLabel();                                 // nothing to pop

  code.PushExitLabel(outerExit, &outerLoop);
  code.PushExitLabel(forExit, &forLoop);
  code.PushExitLabel(nullptr, &select);  // no label: nothing pushed
  EXPECT_EQ(code.ExitDepth(), 2u);
  code.PushExitLabel(selectExit, &select);
  EXPECT_EQ(code.FindExitLabel<SelectNode>(), selectExit);
  EXPECT_EQ(code.FindExitLabel<ForNode>(), forExit);      // skips the inner SELECT
  EXPECT_EQ(code.FindExitLabel<LoopNode>(), forExit);     // a descendant class matches
  EXPECT_EQ(code.FindExitLabel<TASTNode>(), selectExit);  // the innermost of all
  code.PopExitLabel();
  code.PopExitLabel();
  EXPECT_EQ(code.FindExitLabel<ForNode>(), nullptr);
  EXPECT_EQ(code.FindExitLabel<LoopNode>(), outerExit);
  code.PopExitLabel();
  EXPECT_EQ(code.ExitDepth(), 0u);
}

TEST_F(ContextTest, ContinueLabelsAreFoundByTheClassOfTheirLoop) {
  TASTCode code;
  LoopNode whileLoop;
  ForNode forLoop;
  TASTPlaceLabel* whileNext = code.NewLabel("CONT_WHILE", false);
  TASTPlaceLabel* forNext = code.NewLabel("CONT_FOR", false);
  code.PushContinueLabel(whileNext, &whileLoop);
  code.PushContinueLabel(forNext, &forLoop);
  code.PushContinueLabel(nullptr, &whileLoop);
  EXPECT_EQ(code.ContinueDepth(), 2u);
  EXPECT_EQ(code.FindContinueLabel<ForNode>(), forNext);
  EXPECT_EQ(code.FindContinueLabel<LoopNode>(), forNext);
  EXPECT_EQ(code.FindContinueLabel<SelectNode>(), nullptr);
  code.PopContinueLabel();
  EXPECT_EQ(code.FindContinueLabel<ForNode>(), nullptr);
  EXPECT_EQ(code.FindContinueLabel<LoopNode>(), whileNext);
  code.PopContinueLabel();
  code.PopContinueLabel();
  EXPECT_EQ(code.ContinueDepth(), 0u);
  // The Exit stack is a stack of its own.
  EXPECT_EQ(code.ExitDepth(), 0u);
}

// ---- frame counters -----------------------------------------------------------------------

TEST_F(ContextTest, FrameCountersBelongToTheCurrentContext) {
  TASTCode code;
  code.PushRegisterScope();
  EXPECT_EQ(code.FrameStartMin(), 2147483647);
  EXPECT_EQ(code.FrameEndMax(), 0);
  EXPECT_EQ(code.FrameAreaSize(), 0);
  EXPECT_EQ(code.ParamOffset(), 0);
  EXPECT_EQ(code.LocalOffset(), 0);
  code.SetFrameStartMin(16);
  code.SetFrameEndMax(96);
  code.SetFrameAreaSize(104);
  code.SetParamOffset(24);
  code.SetLocalOffset(40);

  code.SetInterruptContext(1);
  EXPECT_EQ(code.FrameStartMin(), 2147483647);
  EXPECT_EQ(code.FrameEndMax(), 0);
  EXPECT_EQ(code.FrameAreaSize(), 0);
  EXPECT_EQ(code.ParamOffset(), 0);
  EXPECT_EQ(code.LocalOffset(), 0);
  code.SetParamOffset(8);
  code.SetFrameEndMax(32);

  code.SetInterruptContext(5);  // any non-zero context is the interrupt one
  EXPECT_EQ(code.ParamOffset(), 8);
  code.SetInterruptContext(0);
  EXPECT_EQ(code.FrameStartMin(), 16);
  EXPECT_EQ(code.FrameEndMax(), 96);
  EXPECT_EQ(code.FrameAreaSize(), 104);
  EXPECT_EQ(code.ParamOffset(), 24);
  EXPECT_EQ(code.LocalOffset(), 40);

  code.ResetFrameRange();  // both contexts' range, nothing else
  EXPECT_EQ(code.FrameStartMin(), 2147483647);
  EXPECT_EQ(code.FrameEndMax(), 0);
  EXPECT_EQ(code.FrameAreaSize(), 104);
  code.SetInterruptContext(1);
  EXPECT_EQ(code.FrameEndMax(), 0);
  EXPECT_EQ(code.ParamOffset(), 8);
}

TEST_F(ContextTest, HasRAMData) {
  {
    TASTCode code;
    EXPECT_FALSE(code.HasRAMData());
    code.ModuleDataBytes = 1;
    EXPECT_TRUE(code.HasRAMData());
  }
  {
    TASTCode code;
    code.PushRegisterScope();
    code.SetInterruptContext(1);
    code.SetFrameAreaSize(8);
    EXPECT_TRUE(code.HasRAMData());
  }
  {
    TASTCode code;
    code.PushRegisterScope();
    code.SetFrameStartMin(8);  // a range alone is no data
    code.SetFrameEndMax(8);
    EXPECT_FALSE(code.HasRAMData());
  }
}

TEST_F(ContextTest, FrameCountersRoundToTheCoreWord) {
  struct Case {
    uint8_t core;
    int32_t before, after;
  } cases[] = {{0, 0, 0}, {0, 3, 8}, {0, 16, 16}, {1, 8, 16}, {1, 17, 32}, {2, 8, 32}, {2, 33, 64}};
  for (const Case& c : cases) {
    suite.Select(c.core == 0 ? 0 : 6, c.core);
    TASTCode code;
    code.PushRegisterScope();
    code.SetParamOffset(c.before);
    code.SetLocalOffset(c.before);
    code.ModuleVarOffset = c.before;
    code.SetTempFrameBase(c.before);
    code.SetInterruptContext(1);
    code.SetParamOffset(3);  // the other context is left alone
    code.SetInterruptContext(0);
    code.RoundFrameCounters();
    EXPECT_EQ(code.ParamOffset(), c.after) << int(c.core) << " " << c.before;
    EXPECT_EQ(code.LocalOffset(), c.after);
    EXPECT_EQ(code.ModuleVarOffset, c.after);
    EXPECT_EQ(code.TempFrameBase(), c.after);
    EXPECT_EQ(code.FrameStartMin(), 2147483647);  // the range is no running offset
    code.SetInterruptContext(1);
    EXPECT_EQ(code.ParamOffset(), 3);
  }
}

TEST_F(ContextTest, TheTreeReachesTheListThroughItsInterface) {
  TASTCode code;
  TCodeList& list = code;  // what the nodes hold
  list.PushRegisterScope();
  list.NewTemp(scalar, 3, false, 16);
  EXPECT_EQ(list.TempHighWater(), 16);
  list.SetInterruptContext(1);
  EXPECT_EQ(code.InterruptContext(), 1);
  list.SetInterruptContext(0);
  list.PopRegisterScope();
  EXPECT_EQ(code.RegisterScopes.Current(), nullptr);
  EXPECT_EQ(list.TempHighWater(), 0);

  TASTCodeStatement* opening = list.AddText(" CONFIG");
  ASSERT_NE(opening, nullptr);
  EXPECT_EQ(opening->firstPlace->GetText(), " CONFIG");
  EXPECT_EQ(list.LastStatementAdded(), opening);
  list.DeleteLastStatement();
  EXPECT_EQ(list.LastStatementAdded(), nullptr);
  code.SetLocalOffset(5);
  list.RoundFrameCounters();
  EXPECT_EQ(code.LocalOffset(), 8);
}

TEST_F(ContextTest, TheInterfaceNamesTheCountersAndFlagsOfTheList) {
  TASTCode code;
  TCodeList& list = code;
  list.SetOffset(TFrameCounter::parameters, 8);
  list.SetOffset(TFrameCounter::locals, 24);
  list.SetOffset(TFrameCounter::module, 40);
  EXPECT_EQ(code.ParamOffset(), 8);
  EXPECT_EQ(code.LocalOffset(), 24);
  EXPECT_EQ(code.ModuleVarOffset, 40);
  EXPECT_EQ(list.Offset(TFrameCounter::locals), 24);
  list.SetTempFrameBase(16);
  EXPECT_EQ(code.TempFrameBase(), 16);

  EXPECT_FALSE(list.InCalledBody());
  list.SetInHandler(true);
  EXPECT_EQ(code.AccessContext, 1);
  EXPECT_TRUE(list.InCalledBody());
  list.SetInHandler(false);
  list.SetCalledFromInterrupt(true);
  EXPECT_EQ(code.CalleeContext, 1);
  EXPECT_TRUE(list.InCalledBody());
  list.SetCalledFromInterrupt(false);
  EXPECT_EQ(list.SwapAddressContext(1), 0);
  EXPECT_EQ(code.AccessContext, 1) << "the address context is the identifiers' access context";
  EXPECT_EQ(list.SwapAddressContext(0), 1);
}

TEST_F(ContextTest, TheInterfacesPlaceOperationsKeepTheOriginals) {
  TASTCode code;
  TCodeList& list = code;
  TSym counter("n");
  counter.kinds = Kinds({13});
  counter.elementSize = 8;
  TASTPlaceID* id = code.NewIdPlace(&counter, 8, false);
  auto* copy = dynamic_cast<TASTPlaceID*>(list.SignedCopy(id));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, id);
  EXPECT_EQ(copy->Signed, 1);
  EXPECT_EQ(id->Signed, 0);
  TASTPlace* literal = code.NewOrdinalLiteral(3);
  EXPECT_EQ(list.SignedCopy(literal), literal) << "no identifier place: the place itself";

  code.PushRegisterScope();
  TASTPlaceTMPData* temp = code.NewLongTemp(scalar, 3, false, 16);
  const int32_t address = temp->Address;
  auto* moved = dynamic_cast<TASTPlaceTMPData*>(list.CopyAtAddress(temp, address + 6));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Address, address + 6);
  EXPECT_EQ(temp->Address, address);

  EXPECT_EQ(list.PlaceText(nullptr), "");
  EXPECT_FALSE(list.IsIndexed(nullptr));
  EXPECT_FALSE(list.IsIndirect(nullptr));
  list.PushExitLabel(literal, nullptr);
  EXPECT_EQ(code.ExitDepth(), 0u) << "a place that is no label is no exit target";
}

TEST_F(ContextTest, HiddenStatementsStayInTheListUnwritten) {
  TASTCode code;
  TASTCodeStatement* before = code.AddText("a");
  TASTCodeStatement* first = code.AddText("b");
  code.AddText("c");
  TASTCodeStatement* last = code.AddText("d");
  TASTCodeStatement* after = code.AddText("e");
  code.HideStatements(first, last);
  std::vector<int> emitted;
  for (TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) emitted.push_back(s->emit);
  EXPECT_EQ(emitted, (std::vector<int>{1, 0, 0, 0, 1}));
  EXPECT_EQ(before->emit, 1);
  EXPECT_EQ(after->emit, 1);
}

// ---- stacks ---------------------------------------------------------------------------------

TEST_F(ContextTest, ProcedureStack) {
  TASTCode code;
  EXPECT_EQ(code.CurrentProcId(), 0);
  EXPECT_FALSE(code.IsInlineProc());
  code.PopProc();  // empty: nothing
  const struct {
    int32_t id;
    int32_t readBack;
  } cases[] = {{1, 1}, {16383, 16383}, {16384, 0}, {20000, 3616}, {0x12345, 0x2345 & 0x3FFF}};
  for (const auto& c : cases) {
    code.PushProc(c.id, false);
    EXPECT_EQ(code.CurrentProcId(), c.readBack) << c.id;
    EXPECT_FALSE(code.IsInlineProc());
    code.PopProc();
  }
  code.PushProc(7, false);
  code.PushProc(9, true);
  EXPECT_EQ(code.CurrentProcId(), 9);
  EXPECT_TRUE(code.IsInlineProc());
  code.PopProc();
  EXPECT_EQ(code.CurrentProcId(), 7);
  EXPECT_FALSE(code.IsInlineProc());
  code.PopProc();
  EXPECT_EQ(code.CurrentProcId(), 0);
}

TEST_F(ContextTest, ModuleStack) {
  TASTCode code;
  EXPECT_EQ(code.CurrentModule(), -1);
  code.PopModule();
  code.PushModule(0);
  code.PushModule(3);
  EXPECT_EQ(code.CurrentModule(), 3);
  code.PopModule();
  EXPECT_EQ(code.CurrentModule(), 0);
  code.PopModule();
  EXPECT_EQ(code.CurrentModule(), -1);
}

}  // namespace
