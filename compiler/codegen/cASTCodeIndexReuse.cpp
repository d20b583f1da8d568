// Index-register reuse: pointer temporaries hold addresses that a back end must load into an index
// register before it can reach the memory behind them. Where a temporary is loaded with an address
// and used right after, the temporary is replaced in those statements by a target place of the
// register itself ("a0" on the destination side, "a1" on the source side), whose text is the
// register name and which needs no RAM; the renderers then leave out the line that would load the
// register from the temporary. One scan binds loads, stores and string copies, a second folds an
// index computation into the pointer arithmetic.
//
// Design choice: places are matched by their text (two place objects that describe one storage
// match), and only the first place and operand 1 of a statement are replaced. A binding never
// crosses a subroutine call: the called code may use both registers.
#include "compiler/codegen/cASTCode.h"

namespace cv {

namespace {

const char* const kDestRegister = "a0";
const char* const kSourceRegister = "a1";

// Two places match when both exist and their texts are equal.
bool Matches(const TASTPlace* place, const std::string& key) {
  return place && place->GetText() == key;
}

bool Matches(const TASTPlace* a, const TASTPlace* b) {
  return a && b && a->GetText() == b->GetText();
}

// Address-of (2) or by reference (3).
bool IsAddressSource(const TASTPlace* place) {
  return IsAddressOf(place) || IsByReferenceAccess(place);
}

// Neither a string nor an object in program memory.
bool IsPlainData(const TASTPlace* place) {
  return !TASTPlace::IsString(place) && !IsConstPlace(place);
}

}  // namespace

bool TASTCode::AllPlacesOptimisable(const TASTCodeStatement* statement) {
  if (!statement) return true;
  for (const TASTPlace* p : {statement->firstPlace, statement->operand1, statement->operand2})
    if (p && !p->Optimisable) return false;
  return true;
}

void TASTCode::Retarget(const std::string& key, const std::string& registerName,
                        const std::vector<TASTCodeStatement*>& statements) {
  for (TASTCodeStatement* s : statements) {
    for (TASTPlace** slot : {&s->firstPlace, &s->operand1}) {
      TASTPlace* old = *slot;
      if (!Matches(old, key)) continue;
      // Only a place with storage can be bound; anything else keeps its place.
      TASTPlaceTMPAddressTarget* target = NewTargetTemp(registerName, old);
      if (!target) continue;
      *slot = target;
      old->RetargetedTo = target;
    }
  }
}

void TASTCode::ReuseIndexRegisters() {
  if (!IndexReuseEnabled) return;
  for (TASTCodeStatement* s = FirstStatement; s; s = s->next) {
    ReuseA0ForStore(s);
    ReuseA1ForLoad(s);
    ReuseA0Backward(s);
    ReuseStringPointers(s);
  }
  for (TASTCodeStatement* s = FirstStatement; s; s = s->next) FoldPointerAdd(s);
}

// From an address load S, the walk collects the following statements up to the first assignment
// T, which decides: it must reach the loaded temporary through a pointer, as its destination
// (store side, a0) or as its source (load side, a1).
void TASTCode::ReuseForward(TASTCodeStatement* s, bool loadSide) {
  if (!s || !s->firstPlace || !AllPlacesOptimisable(s) || !IsAddressSource(s->operand1)) return;
  const std::string key = s->firstPlace->GetText();
  std::vector<TASTCodeStatement*> list{s};
  for (TASTCodeStatement* t = s->next; t; t = t->next) {
    if (!AllPlacesOptimisable(t) || t->opcode == opCall) return;
    list.push_back(t);
    if (t->opcode != opAssign) continue;
    const TASTPlace* use = loadSide ? t->operand1 : t->firstPlace;
    if (IsIndirect(use) && IsPlainData(use) && Matches(use, key))
      Retarget(key, loadSide ? kSourceRegister : kDestRegister, list);
    return;
  }
}

void TASTCode::ReuseA0ForStore(TASTCodeStatement* statement) {
  ReuseForward(statement, false);
}

void TASTCode::ReuseA1ForLoad(TASTCodeStatement* statement) {
  ReuseForward(statement, true);
}

// P^ := Q^ whose destination pointer was loaded further back: from that load on, the statements
// that write the pointer and S itself are bound to a0. Statements in between that only read the
// pointer keep the temporary.
void TASTCode::ReuseA0Backward(TASTCodeStatement* s) {
  if (!s || s->opcode != opAssign || !IsIndirect(s->firstPlace) || !IsIndirect(s->operand1)) return;
  const std::string key = s->firstPlace->GetText();
  TASTCodeStatement* load = s->previous;
  while (load && !(IsAddressSource(load->operand1) && Matches(load->firstPlace, key))) load = load->previous;
  if (!load || !AllPlacesOptimisable(load)) return;
  std::vector<TASTCodeStatement*> list{load};
  for (TASTCodeStatement* t = load->next; t; t = t->next) {
    // The register would not survive a call between the load and the use.
    if (t->opcode == opCall) return;
    if (t == s) {
      if (!IsPlainData(s->firstPlace) || !AllPlacesOptimisable(s)) return;
      list.push_back(s);
      Retarget(key, kDestRegister, list);
      return;
    }
    if (Matches(t->firstPlace, key)) {
      if (!AllPlacesOptimisable(t)) return;
      list.push_back(t);
    }
  }
}

// A string copy whose two addresses are loaded by the two assignments right before it: all four
// places go to the registers. A program-memory source loaded by the assignment before: the
// destination side alone. A program-memory source is read through the table pointer, never
// through a1, so when both addresses are loaded (an element of a constant array at a constant
// index) only the destination pair is bound and the source keeps its temporary, which the back
// end moves into the table pointer.
void TASTCode::ReuseStringPointers(TASTCodeStatement* s) {
  if (!s || s->opcode != opAssign || !TASTPlace::IsString(s->firstPlace) || !TASTPlace::IsString(s->operand1))
    return;
  TASTCodeStatement* p1 = s->previous;
  TASTCodeStatement* p2 = p1 ? p1->previous : nullptr;
  if (!p1 || !p2) return;
  auto bind = [this](TASTPlace*& slot, const char* reg) {
    if (TASTPlaceTMPAddressTarget* target = NewTargetTemp(reg, slot)) slot = target;
  };
  if (p1->opcode == opAssign && p2->opcode == opAssign) {
    if (Matches(s->firstPlace, p2->firstPlace) && Matches(s->operand1, p1->firstPlace) &&
        PlaceSizeBits(s->operand1) <= 16) {
      bind(s->firstPlace, kDestRegister);
      bind(p2->firstPlace, kDestRegister);
      if (IsConstPlace(s->operand1)) return;
      bind(s->operand1, kSourceRegister);
      bind(p1->firstPlace, kSourceRegister);
    }
  } else if (p1->opcode == opAssign && TASTPlace::IsConstString(s->operand1) &&
             Matches(s->firstPlace, p1->firstPlace)) {
    bind(s->firstPlace, kDestRegister);
    bind(p1->firstPlace, kDestRegister);
  }
}

// T := X op Y; R := address of V; R := R + T  ->  R := address of V; R := R + X; R := R op Y
// (T a data temporary, R an index register, op + or -): the temporary T is no longer needed.
void TASTCode::FoldPointerAdd(TASTCodeStatement* s) {
  if (!s) return;
  TASTCodeStatement* p = s->previous;
  TASTCodeStatement* n = s->next;
  if (!p || !n) return;
  if (!IsTempData(p->firstPlace) || (p->opcode != opAdd && p->opcode != opSubtract)) return;
  if (s->opcode != opAssign || !IsTargetTemp(s->firstPlace) || !IsAddressOf(s->operand1)) return;
  if (n->opcode != opAdd || !IsTargetTemp(n->firstPlace) || !Matches(n->firstPlace, n->operand1)) return;
  if (!Matches(p->firstPlace, n->operand2)) return;
  const uint8_t opcode = p->opcode;
  TASTPlace* x = p->operand1;
  TASTPlace* y = p->operand2;
  p->firstPlace->OnRetarget();
  p->firstPlace = s->firstPlace;
  p->opcode = opAssign;
  p->operand1 = s->operand1;
  p->operand2 = nullptr;
  s->firstPlace = n->firstPlace;
  s->opcode = opAdd;
  s->operand1 = n->firstPlace;
  s->operand2 = x;
  n->opcode = opcode;
  n->operand2 = y;
}

}  // namespace cv
