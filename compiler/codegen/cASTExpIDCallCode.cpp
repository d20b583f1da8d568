// The calls of identifier expressions: the arguments passed to the formals (in two sweeps, calls
// first, with the moves of ready values postponed until all are evaluated), the call itself or its
// inline copy, a function's result and its copy, casts, and the computed call of a procedure
// address.
//
// Design choice: how an argument reaches its formal is one choice (PassingOf) that the preparing
// and the generating walk both read; the function result, the cast and the computed call are one
// routine each that runs in both walks (see cASTExpIDAccess.h).
#include <string>
#include <vector>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/codegen/cASTExpIDAccess.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cPreControl.h"

namespace cv::idcode {

namespace {

constexpr int kErrVariantArray = 72;
constexpr int kErrEventParameters = 175;

// A formal's places belong to the called procedure's interrupt context.
class TCalleeContext {
 public:
  TCalleeContext(TASTCode& code, const TSym* procedure) : code_(code), saved_(code.InterruptContext()) {
    code.SetInterruptContext(procedure != nullptr ? procedure->interruptFrameSelector : 0);
  }
  ~TCalleeContext() { code_.SetInterruptContext(saved_); }
  TCalleeContext(const TCalleeContext&) = delete;
  TCalleeContext& operator=(const TCalleeContext&) = delete;

 private:
  TASTCode& code_;
  uint8_t saved_;
};

TASTPlaceID* FormalId(TASTCode& code, const TSym* procedure, TSym* formal, int32_t bits, bool isSigned) {
  TCalleeContext context(code, procedure);
  return code.NewIdPlace(formal, bits, isSigned);
}

// Any call of a routine in the expression (identifiers of function-like or sub-like symbols).
bool ContainsCall(TASTExp* e);

bool ListContainsCall(const TASTList& list) {
  for (TASTLink* item = list.First(); item != nullptr; item = item->Next())
    if (ContainsCall(dynamic_cast<TASTExp*>(item))) return true;
  return false;
}

bool ContainsCall(TASTExp* e) {
  if (e == nullptr) return false;
  if (auto* id = dynamic_cast<TASTExpID*>(e)) {
    if (id->Symbol != nullptr && SymKindIn(id->TypeSet, kFunctionLikeSet) && !id->IsVariable) return true;
    return ListContainsCall(id->Arguments);
  }
  if (auto* bin = dynamic_cast<TASTExpBin*>(e))
    return ContainsCall(bin->Left.get()) || ContainsCall(bin->Right.get());
  if (auto* unary = dynamic_cast<TASTExpUnary*>(e)) return ContainsCall(unary->Operand.get());
  return false;
}

// Another call is evaluated after this one before its value is used: a call in the right operand
// of an operator whose left operand holds this call. Its frame may overlap the first callee's, so
// the first result would be overwritten.
bool LaterCallInExpression(TASTExp& node) {
  TASTExp* child = &node;
  for (TASTExp* owner = child->Owner; owner != nullptr; child = owner, owner = owner->Owner)
    if (auto* bin = dynamic_cast<TASTExpBin*>(owner))
      if (bin->Left.get() == child && ContainsCall(bin->Right.get())) return true;
  return false;
}

bool IsListItemWithSiblings(const TASTExpID& id) {
  return id.OwnerList() != nullptr && (id.Previous() != nullptr || id.Next() != nullptr);
}

bool ResultIsCopied(TASTExpID& id) {
  if (!SymKindIn(id.TypeSet, kFunctionLikeSet) || id.Symbol == nullptr) return false;
  if (IsListItemWithSiblings(id)) return true;
  // A cast that passes the result on stands where the result is used: an argument beside others
  // (written into the next callee's formals, which may share the first callee's frame, before
  // the result is moved) or a left operand with a call to its right.
  if (TASTExpID* cast = id.PassedOnBy)
    if (IsListItemWithSiblings(*cast) || LaterCallInExpression(*cast)) return true;
  if (id.CallMarker == 2) return false;
  return id.Symbol->callCount > 1 || LaterCallInExpression(id);
}

TSym* ResultTypeOf(const TSym* function) {
  return function != nullptr ? function->elementType : nullptr;
}

bool IsBinaryOperator(const TASTExp* e) {
  return dynamic_cast<const TASTExpBinOp*>(e) != nullptr;
}

struct TFormalPair {
  TASTNode* formal = nullptr;
  TSym* symbol = nullptr;
  TASTExp* argument = nullptr;
};

std::vector<TFormalPair> PairFormals(TASTExpID& id) {
  std::vector<TFormalPair> pairs;
  TASTNode* proc = id.Procedure();
  if (proc == nullptr) return pairs;
  TASTLink* arg = id.Arguments.First();
  for (TASTNode* formal : ProcedureFormals(proc)) {
    pairs.push_back({formal, FormalSymbol(formal), dynamic_cast<TASTExp*>(arg)});
    if (arg != nullptr) arg = arg->Next();
  }
  return pairs;
}

// How an argument reaches its formal.
enum class TPassing {
  condition,  // a Boolean condition: the formal set to 0, then to 1 on the true path
  reference,  // the argument's address (and an open array's bounds)
  bit,        // one bit
  string,     // the text copied through a pointer to the formal
  value,      // the value, evaluated into the formal where it can be
};

TPassing PassingOf(const TASTExp& x, const TSym& f) {
  if (x.TypeCode == basetype::kBoolean && x.BranchMode) return TPassing::condition;
  if (f.IsByReference()) return TPassing::reference;
  if (f.SizeInBits() == 1) return TPassing::bit;
  if (f.Holds(kind::kString)) return TPassing::string;
  return TPassing::value;
}

// A string argument that overlaps the called routine and its formal is built in a temporary
// first and copied into the formal after.
bool StringBuiltAside(TASTExpID& id, TASTExp& x, TSym* f) {
  return x.OverlapsSymbol(id.Symbol, false) && x.OverlapsSymbol(f, true);
}

}  // namespace

// The arguments are prepared in the order GenerateCall writes them (the calls among them first,
// then the others), so that each call's result copy (ResultIsCopied, which counts the calls of a
// routine still to come) is decided alike in both walks.
void PrepareArguments(TASTExpID& id, TASTCode& code) {
  const int32_t w = PointerWidth(id.TypeSet.Bytes(), 0);
  const std::vector<TFormalPair> pairs = PairFormals(id);
  for (int sweep = 1; sweep <= 2; ++sweep)
    for (const TFormalPair& pair : pairs) {
      TASTExp* x = pair.argument;
      TSym* f = pair.symbol;
      if (x != nullptr) {
        const bool isCall = Has(x->TypeSet, {kind::kSub, kind::kFunction});
        if ((sweep == 1) != isCall) continue;
        if (x->BranchMode) {
          x->TrueLabel = code.NewLabel("TRUE_", true);
          x->FalseLabel = code.NewLabel("FALSE_", true);
        }
        if (f == nullptr) continue;
        const int32_t wf = PointerWidth(id.TypeSet.Bytes(), f->passingMode);
        switch (PassingOf(*x, *f)) {
          case TPassing::condition:
          case TPassing::reference:
          case TPassing::bit:
            x->PrepareCode(code);
            break;
          case TPassing::string:
            x->SetUseTarget(true);
            x->PrepareCode(code);
            code.ReserveTemp(wf);
            if (StringBuiltAside(id, *x, f)) {
              code.ReserveTemp(wf);
              code.ReserveTemp(f->SizeInBits());
            }
            break;
          case TPassing::value:
            x->SetUseTarget(true);
            x->PrepareCode(code);
            break;
        }
      } else if (sweep == 2 && f != nullptr) {
        if (f->Holds(kind::kString)) code.ReserveTemp(w);
        if (auto* formal = dynamic_cast<TASTDecFormalID*>(pair.formal);
            formal != nullptr && formal->defaultValue != nullptr)
          formal->defaultValue->PrepareCode(code);
      }
    }
}

namespace {

TASTPlace* GenerateDefault(TASTNode* formal, TASTCode& code) {
  auto* f = dynamic_cast<TASTDecFormalID*>(formal);
  if (f == nullptr) return nullptr;
  f->GenerateDefault(code);
  return f->DefaultPlace();
}

void PassArgument(TASTExpID& id, TASTCode& code, TASTExp* x, TSym* f) {
  const TSym* callee = id.Symbol;
  const int32_t wf = PointerWidth(id.TypeSet.Bytes(), f->passingMode);
  const int32_t sizeF = f->SizeInBits();
  const bool signF = f->isSigned != 0;
  if (dynamic_cast<const TASTExpExt*>(x) != nullptr) {  // a "[...]" list passed to a sub or function
    ASTError().SemanticError(kErrVariantArray, x->position);
    return;
  }
  const TPassing passing = PassingOf(*x, *f);
  if (passing == TPassing::condition) {
    TASTPlace* q = FormalId(code, callee, f, sizeF, signF);
    code.AddStatement(opAssign, q, code.NewOrdinalLiteral(0));
    x->Generate(code);
    code.AddLabel(x->TrueLabel);
    code.AddStatement(opAssign, q, code.NewOrdinalLiteral(1));
    code.AddLabel(x->FalseLabel);
    return;
  }
  if (passing == TPassing::reference) {
    x->Generate(code);
    if (f->Holds(kind::kArray)) {
      TASTPlace* q = FormalId(code, callee, f, wf, false);
      Move(code, q, x->ResultPlace);
      if (f->elementCount == 0) {
        TASTPlace* u = FormalId(code, callee, f, 16, false);
        Offset(u, wf / 8);
        Move(code, u, x->UpperIndexPlace);
      }
    } else if (f->Holds(kind::kStringArray)) {
      TASTPlace* q = FormalId(code, callee, f, wf, false);
      Mode(q, kAccessDirect);
      Kinds(q, TKindSet{kind::kVariable});
      Move(code, q, x->ResultPlace);
      if (f->elementCount == 0) {
        TASTPlace* u = FormalId(code, callee, f, 16, false);
        Mode(u, kAccessDirect);
        Kinds(u, TKindSet{kind::kVariable});
        Offset(u, wf / 8);
        Move(code, u, x->UpperIndexPlace);
        TASTPlace* v = FormalId(code, callee, f, 8, false);
        Mode(v, kAccessDirect);
        Kinds(v, TKindSet{kind::kVariable});
        Offset(v, wf / 8 + 2);
        Move(code, v, x->ElementLengthPlace);
      }
    } else {
      TASTPlace* q = FormalId(code, callee, f, wf, false);
      if (x->ResultPlace != nullptr) Kinds(q, x->ResultPlace->KindSet);
      Move(code, q, x->ResultPlace);
      if (f->PassesStringRoom()) {
        // The argument's room after the pointer: what the caller was given for a ByRef string
        // of its own, else the argument's size.
        TASTPlace* room = FormalId(code, callee, f, wf, false);
        Mode(room, kAccessDirect);
        Kinds(room, TKindSet{kind::kVariable});
        Offset(room, wf / 8);
        auto* given = PlaceCast<TASTPlaceOperand>(x->ResultPlace);
        if (given != nullptr && given->RoomPlace != nullptr)
          Move(code, room, given->RoomPlace);
        else
          Move(code, room, code.NewOrdinalLiteral(x->GetBitSize() / 8));
      }
    }
  } else if (passing == TPassing::bit) {
    x->Generate(code);
    TASTPlace* q;
    if (f->aliasFlag != 0 && f->baseVariable != nullptr) {
      q = FormalId(code, callee, f->baseVariable, 1, signF);
      Offset(q, f->bitOffset / 8);
    } else {
      q = FormalId(code, callee, f, 1, signF);
    }
    Bits(q, code.NewBitPlace(false, f->bitOffset % 8));
    Move(code, q, x->ResultPlace);
  } else if (passing == TPassing::string) {
    TASTPlace* q = nullptr;
    TASTPlace* b = nullptr;
    auto makeQB = [&]() {
      q = FormalId(code, callee, f, sizeF, signF);
      TCalleeContext context(code, callee);
      b = code.NewAddressTemp(f->kinds, f->baseType, false, sizeF, wf);
    };
    const bool aside = StringBuiltAside(id, *x, f);
    if (aside) makeQB();
    if (q != nullptr && b != nullptr && aside) {
      Mode(q, kAccessAddressOf);
      code.AddStatement(opAssign, b, q);
      TASTPlace* a = nullptr;
      TASTPlace* t = nullptr;
      {
        TCalleeContext context(code, callee);
        a = code.NewAddressTemp(f->kinds, f->baseType, false, sizeF, wf);
        t = code.NewTemp(f->kinds, f->baseType, signF, sizeF);
      }
      Mode(t, kAccessAddressOf);
      code.AddStatement(opAssign, a, t);
      b->Optimisable = 0;
      a->Optimisable = 0;
      x->SetTargetPlace(a);
      x->Generate(code);
      if (!IsBinaryOperator(x)) code.AddStatement(opAssign, a, x->ResultPlace);
      code.AddStatement(opAssign, b, a);
    } else {
      if (q == nullptr || b == nullptr) makeQB();
      x->SetTargetPlace(b);
      Mode(q, kAccessAddressOf);
      code.AddStatement(opAssign, b, q);
      x->Generate(code);
      if (!IsBinaryOperator(x)) code.AddStatement(opAssign, b, x->ResultPlace);
    }
  } else {
    TASTPlaceID* q;
    const bool alias = f->aliasFlag != 0 && f->baseVariable != nullptr;
    if (alias) {
      q = FormalId(code, callee, f->baseVariable, sizeF, signF);
      q->ByteOffset = f->bitOffset / 8;
      q->TypeCode = f->baseType;
      q->IsReal = f->baseType == basetype::kReal ? 1 : 0;
    } else {
      q = FormalId(code, callee, f, sizeF, signF);
    }
    x->SetTargetPlace(q);
    x->Generate(code);
    const bool postpone = alias ? (x->ResultPlace != nullptr && x->ResultPlace->GetText() != q->GetText())
                                : x->ResultPlace != q;
    if (postpone && x->ResultPlace != nullptr) {
      id.PendingTargets.push_back(q);
      id.PendingSources.push_back(x->ResultPlace);
    }
  }
  if (f->IsByReference() && f->elementSize == 1 && f->Holds(kind::kVariable)) {
    TASTPlace* bit = FormalId(code, callee, f, CoreDataWidth(), signF);
    Offset(bit, wf / 8);
    Move(code, bit, x->BitPlace);
  }
}

void ReportUnusedFormal(TASTNode* proc, TASTNode* formal, TSym* f) {
  if (f->IsUsed() || f->passingMode != kByValue) return;
  if (auto* sub = dynamic_cast<TASTDecSub*>(proc); sub != nullptr && sub->HandledEvent() != nullptr) return;
  auto* dec = dynamic_cast<TASTDecProc*>(proc);
  if (dec != nullptr && dec->symbol != nullptr && dec->symbol->Holds(kind::kNoBody)) return;
  TASTError& errors = ASTError();
  const std::string saved = errors.CurrentFile();
  errors.SetCurrentFile(SymModuleFileName(f));
  errors.MessageByKind(0, formal != nullptr ? formal->position : kNoPosition, f->name);
  errors.SetCurrentFile(saved);
}

void WritePendingMoves(TASTExpID& id, TASTCode& code) {
  auto& targets = id.PendingTargets;
  auto& sources = id.PendingSources;
  if (targets.size() != sources.size() || targets.empty()) {
    targets.clear();
    sources.clear();
    return;
  }
  TASTCodeStatement* last = code.LastStatement;
  if (last != nullptr && last->opcode == opAssign && PlaceCast<TASTPlaceTMP>(last->firstPlace) != nullptr) {
    TASTPlace* t = last->firstPlace;
    for (size_t i = 1; i < sources.size(); ++i)
      if (sources[i] == t) {
        std::swap(sources[i], sources[0]);
        std::swap(targets[i], targets[0]);
      }
    if (sources[0] == t) {
      sources[0] = last->operand1;
      code.DeleteLastStatement();
    }
  }
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i] != nullptr && sources[i] != nullptr) code.AddStatement(opAssign, targets[i], sources[i]);
  targets.clear();
  sources.clear();
}

}  // namespace

void GenerateCall(TASTExpID& id, TASTCode& code) {
  TASTNode* proc = id.Procedure();
  if (proc == nullptr) return;
  const std::vector<TFormalPair> pairs = PairFormals(id);
  for (int sweep = 1; sweep <= 2; ++sweep) {
    for (const TFormalPair& pair : pairs) {
      TASTExp* x = pair.argument;
      if (x != nullptr) {
        const bool isCall = Has(x->TypeSet, {kind::kSub, kind::kFunction});
        if ((sweep == 1) != isCall || pair.symbol == nullptr) continue;
        PassArgument(id, code, x, pair.symbol);
        ReportUnusedFormal(proc, pair.formal, pair.symbol);
      } else if (sweep == 2 && pair.symbol != nullptr) {
        TSym* f = pair.symbol;
        TASTPlace* value = GenerateDefault(pair.formal, code);
        if (f->Holds(kind::kString)) {
          TASTPlace* q = FormalId(code, id.Symbol, f, f->SizeInBits(), f->isSigned != 0);
          TASTPlace* a;
          {
            TCalleeContext context(code, id.Symbol);
            a = code.NewAddressTemp(f->kinds, f->baseType, false, f->SizeInBits(),
                                    PointerWidth(id.TypeSet.Bytes(), 0));
          }
          Mode(q, kAccessAddressOf);
          code.AddStatement(opAssign, a, q);
          code.AddStatement(opAssign, a, value);
        } else {
          code.AddStatement(opAssign, FormalId(code, id.Symbol, f, f->SizeInBits(), f->isSigned != 0), value);
        }
      }
    }
  }
  WritePendingMoves(id, code);
  auto* declared = dynamic_cast<TASTDecProc*>(proc);
  if (ProcedureIsInline(proc)) {
    if (declared != nullptr) declared->CopyInlineCode(code);
    return;
  }
  if (declared != nullptr && declared->IsParameterOnly()) return;
  code.AddStatement(opCall, code.NewLabel("PROC_" + id.Symbol->codeName, false));
}

// The call with its arguments, then the function's result as a data form of the result variable,
// copied when another call could overwrite it before it is used.
void FunctionCall(TASTExpID& id, TASTCode& code, TWalk walk) {
  if (id.AccessMode == 0 || id.AccessMode >= 4 || id.Symbol == nullptr) return;
  if (walk == TWalk::prepare)
    PrepareArguments(id, code);
  else
    GenerateCall(id, code);
  if (id.StatementUse) return;
  TSym* f = id.Symbol;
  if (id.RootSymbol == nullptr) return;
  TCalleeContext context(code, f);
  TAccess a(id, code, walk);
  if (f->IsString()) {
    TASTPlace* ptr = a.Ptr(TKindSet{kind::kVariable}, basetype::kChar, 8);
    TASTPlace* q = a.Id(a.R, a.n, a.s);
    Mode(q, kAccessAddressOf);
    a.Assign(ptr, q);
    TASTPlace* result = a.Copy(ptr);
    Mode(result, kAccessDirect);
    Size(result, f->SizeInBits(), a.s);
    Kinds(result, StringSetOf(a.R));
    a.Result(result);
  } else {
    DataForm(a, f->elementSize == 1 ? TForm::bit : TForm::scalar);
  }
  if (!ResultIsCopied(id)) return;
  f->SetCallCount(f->callCount - 1);
  TASTPlace* t = a.Tmp(f->kinds, f->baseType, id.Signed, f->ResultSize());
  const TSym* type = ResultTypeOf(f);
  if (type != nullptr && type->Holds(kind::kStringType)) {
    TASTPlace* ptr = a.Ptr(TKindSet{kind::kString}, id.TypeCode, a.n);
    Mode(ptr, kAccessAddressOf);
    Mode(t, kAccessAddressOf);
    a.Assign(ptr, t);
    TASTPlace* p2 = a.Copy(ptr);
    Mode(p2, kAccessIndirect);
    a.Assign(p2, id.ResultPlace);
    a.Result(p2);
  } else {
    a.Assign(t, id.ResultPlace);
    a.Result(t);
  }
}

// An ordinal cast that narrows its ordinal argument or changes its sign. An unsigned cast of a
// computed value counts too: the cast makes the argument node unsigned, but an operator's
// temporary stays signed when an operand is (CByte(9 \ V) left a signed byte, and Not of it was
// widened with ones).
bool NarrowsOrdinal(const TASTExpID& cast, const TASTExp& x) {
  if (cast.TypeCode != basetype::kOrdinal || x.TypeCode != basetype::kOrdinal) return false;
  const int32_t bits = cast.GetBitSize();
  if (bits < 8) return false;
  if (!cast.Signed && dynamic_cast<const TASTExpID*>(&x) == nullptr && AsConstant(&x) == nullptr) return true;
  return bits < x.GetBitSize() || (bits == x.GetBitSize() && cast.Signed != x.Signed);
}

// A temporary wider than the cast (the 16- and 32-bit roads keep none narrower than a register)
// holds the cast's value extended to its whole width, as every other value there: the argument
// is read at the cast's width and with its sign, for the copy (a plain move) widens with zeros.
// CSByte over CShort of an Integer holding -100 read the Integer's low 16 bits into the
// temporary, 65436; CByte over CInt read all 32 bits of it. Answers the view to read, or null
// when the copy reads the argument as it is (the chip's temporaries have the cast's width).
TASTPlace* CastWidthView(const TASTExpID& id, const TASTExp& x, const TASTPlace* t, TASTCode& code) {
  const int32_t bits = id.GetBitSize();
  TASTPlace* source = x.ResultPlace;
  if (t == nullptr || source == nullptr || id.TypeCode != basetype::kOrdinal ||
      x.TypeCode != basetype::kOrdinal)
    return nullptr;
  if ((bits != 8 && bits != 16) || PlaceSizeBits(t) <= bits || PlaceSizeBits(source) < bits) return nullptr;
  if (IsIndirect(source) || (PlaceCast<const TASTPlaceID>(source) == nullptr && !IsTempData(source)))
    return nullptr;
  if (PlaceSizeBits(source) == bits && PlaceIsSigned(source) == id.Signed) return source;
  return code.CopyPlaceResized(source, bits, id.Signed);
}

void CastForm(TASTExpID& id, TASTCode& code, TWalk walk) {
  TAccess a(id, code, walk);
  TASTExp* x = id.Argument(0);
  // A cast over another cast that narrows what the inner one widened (CShort over CInt's 32-bit
  // copy of a Short) reads the copy as its own low bytes, from a temporary of its own: handed on,
  // the 32-bit temporary met 16-bit operands, and the chip has no signed comparison of the two
  // (it wrote nothing for it).
  auto* inner = dynamic_cast<TASTExpID*>(x);
  const TASTExp* innerArgument =
      inner != nullptr && inner->TypeSet.Has(kind::kType) ? inner->Argument(0) : nullptr;
  // So does one over a unary operator, whose temporary has its operand's width (a negated
  // UShort, widened to 32 bits, under CShort).
  if (const auto* unary = dynamic_cast<const TASTExpUnary*>(x); unary != nullptr && innerArgument == nullptr)
    innerArgument = unary->Operand.get();
  const bool ordinalOverInner = x != nullptr && innerArgument != nullptr &&
                                x->TypeCode == basetype::kOrdinal && id.TypeCode == basetype::kOrdinal;
  const bool narrowsACopy = ordinalOverInner && innerArgument->TypeCode == basetype::kOrdinal &&
                            innerArgument->GetBitSize() > id.GetBitSize();
  // A narrowing cast (or one that changes the sign) copies too, into a place of its own width and
  // sign: passed on as it was, the argument's place decided the operation that uses it (a Byte
  // compared with CByte of a Short was compared signed and at 16 bits, as with the Short).
  // A signed cast over a Char's code (CSByte over CByte of a Char) copies as well: the code is
  // the Char's own unsigned byte, which the inner cast hands on whatever sign it was given, and a
  // quotient of it by -3 was worked unsigned (0 for 97).
  const bool signsACharCode =
      ordinalOverInner && inner != nullptr && id.Signed && innerArgument->TypeCode == basetype::kChar;
  const bool copies =
      x != nullptr &&
      (id.WidenCopy || narrowsACopy || signsACharCode ||
       (id.TypeCode == basetype::kChar && x->TypeCode == basetype::kOrdinal) || NarrowsOrdinal(id, *x));
  if (inner != nullptr) inner->PassedOnBy = copies ? nullptr : &id;
  if (a.Preparing())
    id.Arguments.PrepareCode(code);
  else if (x != nullptr)
    x->Generate(code);
  if (x == nullptr) return;
  if (copies) {
    TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, id.TypeCode, id.Signed, id.GetBitSize());
    if (!a.Preparing()) {
      TASTPlace* source = x->ResultPlace;
      uint8_t opcode = opAssign;
      if (TASTPlace* view = CastWidthView(id, *x, t, code)) {
        source = view;
        if (id.Signed && GetDodevurerSignExtend()) opcode = opSignExtend;
      }
      code.AddStatement(opcode, t, source);
    }
    a.Result(t);
  } else {
    // A value computed into a temporary of its own (an operator's result) is read with the
    // cast's sign: an unsigned cast of a signed sum is compared and widened as unsigned.
    if (!a.Preparing() && IsTempData(x->ResultPlace) && x->TypeCode == basetype::kOrdinal &&
        id.TypeCode == basetype::kOrdinal && inner == nullptr)
      static_cast<TASTPlaceOperand*>(x->ResultPlace)->Signed = id.Signed ? 1 : 0;
    a.Result(x->ResultPlace);
  }
}

// The variable holds a procedure's address: called through the program counter's latches when it
// is not zero.
void ComputedCall(TASTExpID& id, TASTCode& code, TWalk walk) {
  TAccess a(id, code, walk);
  const bool array = id.TypeSet.Has(kind::kArray);
  if (a.S == nullptr || a.R == nullptr) return;
  DataForm(a, array ? (id.ArgumentTotal() > 0 ? TForm::element : TForm::scalar) : TForm::scalar);
  if (!id.StatementUse) return;
  if (id.ArgumentTotal() > 0 && !array) {
    if (!a.Preparing()) ASTError().SemanticError(kErrEventParameters, id.position);
    return;
  }
  TSym* pclatu = id.FindSymbol("PCLATU");
  TSym* pclath = id.FindSymbol("PCLATH");
  TSym* pcl = id.FindSymbol("PCL");
  if (pclatu == nullptr || pclath == nullptr || pcl == nullptr) return;
  TASTPlace* execute = a.Label("EXECUTE_" + a.S->name);
  TASTPlace* end = a.Label("END_EXECUTE_" + a.S->name);
  TASTPlace* value = nullptr;
  bool temporary = false;
  if (array && !id.ConstIndexed) {
    value = a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);
    a.Assign(value, id.ResultPlace);
    a.Result(value);
    temporary = true;
  }
  if (a.Preparing()) return;
  if (!temporary && a.base != nullptr && IsTempData(id.ResultPlace)) {
    value = code.CopyTempPlace(id.ResultPlace);
    temporary = true;
  } else if (!temporary) {
    value = a.Id(a.R, a.n, false);
    Offset(value, a.off / 8);
  }
  code.AddStatement(opEqual, end, value, code.NewOrdinalLiteral(0));
  code.AddStatement(opCall, execute);
  code.AddStatement(opGoto, end);
  code.AddLabel(execute);
  const bool large = PreControl().IsLargeRom();
  auto byteAt = [&](int32_t plus) -> TASTPlace* {
    if (temporary) {
      TASTPlace* copy = code.CopyTempPlace(id.ResultPlace);
      Size(copy, a.C, false);
      Offset(copy, plus);
      return copy;
    }
    TASTPlace* p = a.Id(a.R, a.C, false);
    Offset(p, a.off / 8 + plus);
    return p;
  };
  auto load = [&](TSym* reg, int32_t plus) {
    code.AddStatement(opAssign, code.NewIdPlace(reg, reg->elementSize, reg->isSigned != 0), byteAt(plus));
  };
  if (large) load(pclatu, 2);
  load(pclath, 1);
  if (TSym* wreg = id.FindSymbol("WREG")) {
    load(wreg, 0);
    code.AddText("   @ movwf PCL");
  }
  code.AddLabel(end);
}

}  // namespace cv::idcode
