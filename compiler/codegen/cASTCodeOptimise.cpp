// The peephole optimiser of the intermediate code list. It runs once, after every code-generation
// pass and before index-register reuse and rendering, and knows nothing of the target: it turns
// a conditional branch over an unconditional jump round, drops jumps to the very next label and
// labels nothing refers to, merges assignment pairs that only pass a value through a temporary,
// drops an early return right before a procedure's end, and, for the C back end, folds arithmetic
// temporaries into the expressions that use them.
//
// Design choice: every pass works on the statements and their place objects only. Two tests are
// kept apart on purpose: some rules need the very same place object in both statements (the
// value really flows through that temporary), others only equal texts (two views of one storage);
// the list shrinks, nothing is inserted, and no place is freed here (the list owns them all).
#include "compiler/codegen/cASTCodeOptimise.h"

#include "compiler/codegen/cASTCode.h"

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cSymTable.h"
#include "compiler/frontend/cCompilerOptions.h"

namespace cv {

namespace {

constexpr uint32_t kLabelTableBuckets = 6151;

bool IsConditionalJump(uint8_t opcode) {
  return (opcode >= opEqual && opcode <= opNotEqual) || opcode == opStringEqual || opcode == opStringNotEqual;
}

// The branch that jumps when the original one does not.
uint8_t InvertedBranch(uint8_t opcode) {
  switch (opcode) {
    case opEqual:
      return opNotEqual;
    case opNotEqual:
      return opEqual;
    case opLess:
      return opGreaterEqual;
    case opGreaterEqual:
      return opLess;
    case opGreater:
      return opLessEqual;
    case opLessEqual:
      return opGreater;
    case opStringEqual:
      return opStringNotEqual;
    case opStringNotEqual:
      return opStringEqual;
    default:
      return opcode;
  }
}

const TASTPlaceLabel* AsLabel(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceLabel>(place);
}

// Both places are labels with exactly the same name (letter case counts).
bool SameLabelName(const TASTPlace* a, const TASTPlace* b) {
  const TASTPlaceLabel* la = AsLabel(a);
  const TASTPlaceLabel* lb = AsLabel(b);
  return la && lb && la->Name == lb->Name;
}

// Opcode 32 with operand 1 and without operand 2.
bool IsPlainAssignment(const TASTCodeStatement* s) {
  return s && s->opcode == opAssign && s->operand1 && !s->operand2;
}

bool SameText(const TASTPlace* a, const TASTPlace* b) {
  return a && b && a->GetText() == b->GetText();
}

// One place object, seen with one text (the texts of one object can only differ when its text
// depends on state that changed in between; the rules ask for both).
bool SamePlaceAndText(const TASTPlace* a, const TASTPlace* b) {
  return a && a == b && SameText(a, b);
}

bool HasNoBitPlace(const TASTPlace* place) {
  return !HasBitPlace(place);
}

bool IsOperandAddress(const TASTPlace* place) {
  return PlaceCast<const TASTPlaceOperandAddress>(place) != nullptr;
}

bool IsOptimisable(const TASTPlace* place) {
  return place && place->Optimisable;
}

// The name under which a jump target is recorded: a label's name, else the place's text.
std::string TargetName(const TASTPlace* place) {
  if (const TASTPlaceLabel* label = AsLabel(place)) return label->Name;
  return place->GetText();
}

// --- The rules of pass A, each on a statement S and its successor N ----------------------------

// if A rel B goto L1; goto L2; L1:  ->  if not (A rel B) goto L2; goto L1; L1:
void InvertBranchOverJump(TASTCodeStatement* s, TASTCodeStatement* n) {
  if (!IsConditionalJump(s->opcode) || !n || n->opcode != opGoto) return;
  const TASTCodeStatement* m = n->next;
  if (!m || !m->IsPlainLabel() || !s->firstPlace || !m->firstPlace) return;
  if (!SameLabelName(s->firstPlace, m->firstPlace)) return;
  s->opcode = InvertedBranch(s->opcode);
  std::swap(s->firstPlace, n->firstPlace);
}

bool IsJumpToNextLabel(const TASTCodeStatement* s, const TASTCodeStatement* n) {
  return s->opcode == opGoto && n && AsLabel(s->firstPlace) && n->IsPlainLabel() &&
         SameLabelName(s->firstPlace, n->firstPlace);
}

// T narrower than the value it takes: the copy keeps the low bits, which the value read in T's
// stead would not (CByte over CShort of an Integer element read all 16 bits of the element).
bool Narrows(const TASTPlace* t, const TASTPlace* value) {
  const int32_t to = PlaceSizeBits(t);
  return to > 0 && to < PlaceSizeBits(value);
}

// T := P^; X := T  ->  X := P^
bool IsLoadThenCopy(const TASTCodeStatement* s, const TASTCodeStatement* n) {
  if (!IsPlainAssignment(s) || !IsPlainAssignment(n)) return false;
  if (!IsOptimisable(s->firstPlace) || !IsOptimisable(n->firstPlace)) return false;
  if (!IsTempAddress(s->operand1) || !IsIndirect(s->operand1) || !HasNoBitPlace(s->operand1)) return false;
  if (Narrows(s->firstPlace, s->operand1)) return false;
  if (TASTPlace::IsString(n->firstPlace)) return false;
  return SamePlaceAndText(s->firstPlace, n->operand1);
}

// T := V; P^ := T  ->  P^ := V
bool IsCopyThenStore(const TASTCodeStatement* s, const TASTCodeStatement* n) {
  if (!IsPlainAssignment(s) || !IsPlainAssignment(n)) return false;
  if (!HasNoBitPlace(s->operand1)) return false;
  if (!IsTempAddress(n->firstPlace) || !IsIndirect(n->firstPlace)) return false;
  if (!IsLiteral(s->operand1) && Narrows(s->firstPlace, s->operand1)) return false;
  return SamePlaceAndText(s->firstPlace, n->operand1);
}

// D := address of V; X := D  ->  X := address of V (D a data temporary)
bool IsAddressThroughDataTemp(const TASTCodeStatement* s, const TASTCodeStatement* n) {
  if (!IsPlainAssignment(s) || !IsPlainAssignment(n)) return false;
  if (!IsOperandAddress(s->operand1) || !IsAddressOf(s->operand1)) return false;
  if (!IsTempData(s->firstPlace) || !IsTempData(n->operand1) || !SameText(s->firstPlace, n->operand1))
    return false;
  if (!IsDataPlace(n->firstPlace)) return false;
  // A program-memory address only fits a 16-bit target.
  return !IsConstPlace(s->operand1) || PlaceSizeBits(n->firstPlace) == 16;
}

// P := address of V; X := P  ->  X := address of V (P a pointer temporary, V in RAM)
bool IsAddressThroughPointerTemp(const TASTCodeStatement* s, const TASTCodeStatement* n) {
  if (!IsPlainAssignment(s) || !IsPlainAssignment(n)) return false;
  if (IsConstPlace(s->operand1) || !IsOperandAddress(s->operand1) || !IsAddressOf(s->operand1)) return false;
  if (!IsTempAddress(s->firstPlace) || !IsTempAddress(n->operand1) || !SameText(s->firstPlace, n->operand1))
    return false;
  return IsDataPlace(n->firstPlace);
}

// P := V; P := P + W  ->  P := V + W
bool IsLoadThenPointerAdd(const TASTCodeStatement* s, const TASTCodeStatement* n) {
  if (s->opcode != opAssign || s->operand2) return false;
  if (n->opcode != opAdd && n->opcode != opSubtract) return false;
  if (!n->operand1 || !n->operand2) return false;
  if (!IsTempAddress(s->firstPlace)) return false;
  if (!IsOperandAddress(s->operand1) || IsAddressOf(s->operand1)) return false;
  return s->firstPlace == n->firstPlace && s->firstPlace == n->operand1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void TASTCode::Optimise() {
  if (!OptimiseEnabled) return;
  OptimiseBranchesAndPairs();
  RemoveUnreferencedLabels();
  if (GetDodevurerKind() != dkGCC) RemoveEarlyReturns();
  if (GetDodevurerKind() == dkGCC && Options().gccExpandExpressions) FoldExpressions();
}

// Pass A: one scan; N is taken before any rule runs on S, and the scan goes on with N. Rules 2
// to 7 remove S, never N, so N is always still in the list.
void TASTCode::OptimiseBranchesAndPairs() {
  TASTCodeStatement* s = FirstStatement;
  while (s) {
    TASTCodeStatement* n = s->next;
    InvertBranchOverJump(s, n);
    if (IsJumpToNextLabel(s, n)) {
      RemoveStatement(s);
    } else if (n && (IsLoadThenCopy(s, n) || IsCopyThenStore(s, n) || IsAddressThroughDataTemp(s, n) ||
                     IsAddressThroughPointerTemp(s, n))) {
      n->operand1 = s->operand1;
      s->operand1 = nullptr;
      RemoveStatement(s);
    } else if (n && IsLoadThenPointerAdd(s, n)) {
      n->operand1 = s->operand1;
      s->firstPlace = nullptr;
      s->operand1 = nullptr;
      RemoveStatement(s);
    }
    s = n;
  }
}

// Passes B and C: the names of every jump, call and address-of target go into a table (letter
// case ignored); every plain label that is not kept and not named there goes.
void TASTCode::RemoveUnreferencedLabels() {
  TSymTable referenced(kLabelTableBuckets);
  auto note = [&referenced](const std::string& name) {
    if (!referenced.Find(name)) referenced.Add(name);
  };
  for (const TASTCodeStatement* s = FirstStatement; s; s = s->next) {
    const uint8_t op = s->opcode;
    if ((IsConditionalJump(op) || op == opCall || op == opInternalCall || op == opGoto) && s->firstPlace)
      note(TargetName(s->firstPlace));
    else if (op == opAddressOfLabel && AsLabel(s->operand1))
      note(AsLabel(s->operand1)->Name);
  }
  TASTCodeStatement* s = FirstStatement;
  while (s) {
    TASTCodeStatement* next = s->next;
    if (s->IsPlainLabel() && !s->IsKeptLabel() && !referenced.Find(AsLabel(s->firstPlace)->Name))
      RemoveStatement(s);
    s = next;
  }
}

// Pass D: an early return (44) right before the procedure end (36), or separated from it by one
// text line, is dropped; in the second case a text line just before the return goes with it (the
// return's own source comment).
void TASTCode::RemoveEarlyReturns() {
  TASTCodeStatement* s = FirstStatement;
  while (s) {
    TASTCodeStatement* n = s->next;
    if (s->opcode == opReturn && n) {
      if (n->opcode == opProcEnd) {
        RemoveStatement(s);
      } else if (IsLabelComment(n->firstPlace) && n->next && n->next->opcode == opProcEnd) {
        if (s->previous && IsLabelComment(s->previous->firstPlace)) RemoveStatement(s->previous);
        RemoveStatement(s);
      }
    }
    s = n;
  }
}

// Pass E (C back end): T := A op B followed by a statement that uses T as an operand folds into
// that statement, T's text becoming the expression; repeated until a scan changes nothing. Each
// fold removes a statement, so the repetition ends.
void TASTCode::FoldExpressions() {
  bool changed = true;
  while (changed) {
    changed = false;
    TASTCodeStatement* s = FirstStatement;
    while (s) {
      TASTCodeStatement* n = s->next;
      if (s->opcode >= opAdd && s->opcode <= opAnd && n && !IsTempAddress(n->firstPlace)) {
        auto* temp = PlaceCast<TASTPlaceTMP>(s->firstPlace);
        if (temp && (s->firstPlace == n->operand1 || s->firstPlace == n->operand2)) {
          std::string expression;
          s->RenderExpression(expression);
          temp->ExprText = expression;
          RemoveStatement(s);
          changed = true;
        }
      }
      s = n;
    }
  }
}

void OptimiseCodeList(TASTCode& code) {
  code.Optimise();
}

void ReuseIndexRegisters(TASTCode& code) {
  code.ReuseIndexRegisters();
}

}  // namespace cv
