// The built-in commands of the language: the parse-time folds of SIZEOF and CHECKPARAM, the
// CHECKPARAM flag test, the binding and checking passes with their numbered diagnostics, IFSYM,
// the temporaries each kind reserves and the statements of the kinds that need no register
// knowledge (END, EXIT, CONTINUE, the CHECKPARAM diagnostics, LBOUND and the delay statement of
// the BASIC and native back ends). Register-level code is the code list's (GenerateSystemCommand).
#include "compiler/ast/cASTExpIDSystem.h"

#include <string>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpBin.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTStatCall.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrInvalidParameter = 3;
constexpr int kErrUndeclared = 6;
constexpr int kErrConstantExpected = 14;
constexpr int kErrConstantBoolean = 15;
constexpr int kErrIntegerExpected = 21;
constexpr int kErrBooleanExpected = 25;
constexpr int kErrConstantString = 27;
constexpr int kErrArrayExpected = 69;
constexpr int kErrNotByReference = 82;
constexpr int kErrTooManyParameters = 85;
constexpr int kErrNotEnoughParameters = 86;
constexpr int kErrPackedBitArray = 90;
constexpr int kErrBitVariable = 101;
constexpr int kErrInvalidExit = 116;
constexpr int kErrInvalidContinue = 117;
constexpr int kErrConstantParameter = 129;
constexpr int kErrReturnOutside = 172;
constexpr int kErrReturnValue = 173;

void Report(int number, TPosition at, std::string_view extra = {}) {
  ASTError().SemanticError(number, at, extra);
}

bool Has(const TKindSet& set, std::initializer_list<int> members) {
  for (int m : members)
    if (set.Has(m)) return true;
  return false;
}

bool IsConstantKind(const TASTExp* e) {
  return e != nullptr && Has(e->TypeSet, {kind::kConstant, kind::kProgramMemory});
}

bool IsPinKind(uint8_t k) {
  return k >= syskind::kHigh && k <= syskind::kOutput;
}

// Addressable: an identifier bound to data (not a constant, not an operator result).
bool IsAddressable(const TASTExp* e) {
  const bool identifier = dynamic_cast<const TASTExpID*>(e) != nullptr;
  return identifier && e->Symbol != nullptr && !IsConstantKind(e) &&
         Has(e->TypeSet, {kind::kVariable, kind::kArray, kind::kStringArray, kind::kString});
}

TASTDecProc* EnclosingProcedure(const TASTNode* node) {
  for (TASTNode* n = node->Parent(); n != nullptr; n = n->Parent())
    if (auto* p = dynamic_cast<TASTDecProc*>(n)) return p;
  return nullptr;
}

}  // namespace

bool IsReferenceArgument(const TASTExp* argument) {
  const TASTExp* e = argument;
  while (const auto* bin = dynamic_cast<const TASTExpBin*>(e)) e = bin->Left.get();
  const auto* id = dynamic_cast<const TASTExpID*>(e);
  return id != nullptr && id->Symbol != nullptr && id->Symbol->IsByReference();
}

bool AddressOfGivesTheReference(const TASTExp* argument) {
  return argument != nullptr && argument->RootSymbol != nullptr && argument->RootSymbol->IsByReference() &&
         argument->RootSymbol == argument->Symbol;
}

bool EraseCountsBound(const TASTExp* argument) {
  const auto* id = dynamic_cast<const TASTExpID*>(argument);
  if (id == nullptr || id->Symbol == nullptr || id->Symbol != id->RootSymbol || !id->Symbol->IsByReference())
    return false;
  if (id->ArgumentTotal() > 0 || !id->TypeSet.Has(kind::kArray) ||
      Has(id->TypeSet, {kind::kString, kind::kStringArray}))
    return false;
  const int32_t element = id->Symbol->elementSize;
  return element >= 8 && element % 8 == 0;
}

bool EraseReachesBound(const TASTExp* argument) {
  const auto* id = dynamic_cast<const TASTExpID*>(argument);
  if (id == nullptr || id->ArgumentTotal() > 0) return false;
  if (IsReferenceArgument(argument)) return true;
  const int32_t size = argument->GetBitSize();
  const int32_t element = argument->Symbol != nullptr ? argument->Symbol->elementSize : size;
  const bool simpleScalar = argument->TypeSet.Has(kind::kVariable) && !argument->TypeSet.Has(kind::kString) &&
                            (element == 1 || element == 8 || element == 16 || element == 32) &&
                            size == element;
  if (simpleScalar) return false;
  return argument->TypeClass == kTypeClassArray || argument->TypeClass == kTypeClassStringArray;
}

TASTExpIDSystem::TASTExpIDSystem(TASTNode* parent, TPosition position, const std::string& name, uint8_t kind)
    : TASTExpID(parent, position, name), Kind(kind) {}

// ---- parse-time folds ----------------------------------------------------------------------------

bool TASTExpIDSystem::IsSizeOf() const {
  return Kind == syskind::kSizeOf && ArgumentTotal() == 1;
}

std::unique_ptr<TASTExp> TASTExpIDSystem::FoldSizeOf() {
  TASTExp* argument = Argument(0);
  argument->Resolve();
  if (argument->TypeSet.Has(kind::kUntyped))
    Report(kErrUndeclared, argument->position, argument->Name);
  else if (dynamic_cast<TASTExpBin*>(argument) != nullptr)
    Report(kErrInvalidParameter, argument->position);
  return TASTExpConstOrdinal::FromValue(Parent(), argument->position, argument->GetBitSize() / 8,
                                        basetype::kOrdinal);
}

bool TASTExpIDSystem::IsFoldableTest() const {
  return Kind == syskind::kCheckParam && ArgumentTotal() == 2 && AsOrdinalConstant(Argument(1)) != nullptr;
}

std::unique_ptr<TASTExp> TASTExpIDSystem::FoldTest() {
  const bool fails = CheckParamFails();
  return TASTExpConstOrdinal::FromValue(Parent(), Argument(0)->position, fails ? 0 : 1, basetype::kBoolean);
}

bool TASTExpIDSystem::CheckParamFails() {
  TASTExp* p = Argument(0);
  const auto* flagsConstant = AsOrdinalConstant(Argument(1));
  if (p == nullptr || flagsConstant == nullptr) return true;
  const uint32_t f = static_cast<uint32_t>(flagsConstant->Value);
  p->SetAccessMode(1);
  p->SetSymbolAccess();

  TKindSet kinds;
  if (f & 0x1) kinds.Add(kind::kConstant);
  if (f & 0x2) kinds.Add(kind::kVariable);
  if (f & 0x4) kinds.Add(kind::kArray);
  // A structure variable carries the variable kind with the structure type code.
  const bool structure = p->TypeCode == basetype::kStructure;
  const bool aggregate = p->TypeSet.Has(kind::kArray) || structure;
  const bool wantsAggregate = (f & 0x4) != 0;
  if (!kinds.Empty()) {
    const bool shares = SymKindIn(p->TypeSet, kinds) || (wantsAggregate && structure);
    if (!shares) {
      if (kinds.Has(kind::kVariable) && aggregate) {
        p->Resolve();
        if (p->TypeClass != kTypeClassScalar) return true;
      } else {
        return true;
      }
    } else if (p->Symbol == nullptr && !kinds.Has(kind::kConstant) &&
               Has(p->TypeSet, {kind::kVariable, kind::kArray})) {
      return true;  // an unnamed expression does not count as a variable
    }
  }

  const int32_t size = aggregate ? p->ElementBits : p->GetBitSize();
  const bool anySize = (f & 0x78) == 0;
  if (!anySize) {
    const bool fits = ((f & 0x8) && size == 1) || ((f & 0x10) && size == 8) || ((f & 0x20) && size == 16) ||
                      ((f & 0x40) && size == 32);
    if (!fits) return true;
  }

  if ((f & 0x1F00) != 0) {
    const uint8_t t = p->TypeCode;
    const bool fits = ((f & 0x100) && t == basetype::kOrdinal) || ((f & 0x200) && t == basetype::kReal) ||
                      ((f & 0x400) && t == basetype::kString) || ((f & 0x800) && t == basetype::kChar) ||
                      ((f & 0x1000) && t == basetype::kBoolean);
    if (!fits) return true;
  }

  if ((f & 0x2000) && !p->Signed) return true;
  if ((f & 0x4000) && p->Signed) return true;
  return false;
}

bool TASTExpIDSystem::ValidateCheckParam() {
  const int count = ArgumentTotal();
  if (count == 2 && AsOrdinalConstant(Argument(0)) != nullptr && AsStringConstant(Argument(1)) != nullptr)
    return true;
  if (count > 3) {
    Report(kErrTooManyParameters, position);
    return false;
  }
  if (count < 3) {
    Report(kErrNotEnoughParameters, position);
    return false;
  }
  const auto* text = AsStringConstant(Argument(2));
  if (text == nullptr) {
    Report(kErrConstantString, Argument(2)->position);
    return false;
  }
  if (AsOrdinalConstant(Argument(1)) == nullptr) {
    Report(kErrConstantExpected, Argument(1)->position);
    return false;
  }
  if (CheckParamFails()) {
    ASTError().AddErrorText(text->Text, position);
    return false;
  }
  return true;
}

// ---- IFSYM ----------------------------------------------------------------------------------------

namespace {

bool RoutineUsed(const TSym* s) {
  if (s->overloadMark != 0 && !s->members.empty()) {
    for (TASTNode* member : s->members)
      if (auto* dec = dynamic_cast<TASTDecID*>(member); dec != nullptr && dec->symbol != nullptr)
        if (dec->symbol->IsUsed()) return true;
    return false;
  }
  return s->IsUsed();
}

}  // namespace

bool TASTExpIDSystem::EvalSymbolsUsed() const {
  bool used = false;
  for (TASTLink* link = Arguments.First(); link != nullptr && !used; link = link->Next()) {
    const auto* argument = dynamic_cast<const TASTExp*>(link);
    if (argument == nullptr) continue;
    auto* self = const_cast<TASTExpIDSystem*>(this);
    TSym* s = nullptr;
    if (TASTNode* root = self->FindRoot()) s = root->FindScopeSymbol(argument->Name);
    if (s == nullptr) s = self->FindSymbol(argument->Name);
    if (s == nullptr) continue;
    if (!s->Holds(kind::kCompound)) {
      used = RoutineUsed(s);
      continue;
    }
    for (TASTNode* member : s->members)
      if (auto* dec = dynamic_cast<TASTDecID*>(member); dec != nullptr && dec->symbol != nullptr)
        if (RoutineUsed(dec->symbol)) used = true;
  }
  return Kind == syskind::kIfSymNot ? !used : used;
}

// ---- binding and checks --------------------------------------------------------------------------------

int32_t TASTExpIDSystem::AddressWidth() const {
  if (Symbol == nullptr) return CoreDataWidth();
  int32_t bits = Symbol->SizeInBits();
  if (Has(Symbol->kinds, {kind::kUntyped, kind::kSub, kind::kFunction, kind::kLabel}) &&
      PreControl().IsLargeRom())
    bits = 32;
  return bits;
}

void TASTExpIDSystem::Resolve() {
  if (Kind == syskind::kDelayMs) SetRuntimeRoutineFlag(TRuntimeRoutine::delayMs);
  if (Kind == syskind::kDelayUs) SetRuntimeRoutineFlag(TRuntimeRoutine::delayUs);
  if (Kind == syskind::kDelay32) SetRuntimeRoutineFlag(TRuntimeRoutine::delay32);
  if (Kind == syskind::kCheckParam && !ValidateCheckParam()) return;
  Qualifier = plat::LowerAscii(Qualifier);

  if ((Kind == syskind::kAddressOf || Kind == syskind::kBitOf) && Symbol != nullptr) {
    Symbol->kinds = TKindSet{kind::kFunction};
    Symbol->userDeclared = 0;
    Symbol->baseType = basetype::kOrdinal;
    TypeSet = Symbol->kinds;
    TypeCode = basetype::kOrdinal;
    if (Kind == syskind::kBitOf) {
      Symbol->elementSize = 8;
    } else {
      TASTExp* first = Argument(0);
      if (first != nullptr && first->Symbol != nullptr &&
          Has(first->Symbol->kinds, {kind::kSub, kind::kFunction})) {
        Symbol->elementSize = PreControl().IsLargeRom() ? 32 : 16;
        // The routine's entry is named: an inline routine then keeps its body as a routine too.
        first->Symbol->addressTaken = 1;
        TASTNode* routine = first->Symbol->declaringNode;
        if (routine != nullptr && routine != EnclosingRoutine()) routine->CountUse(true);
      } else {
        Symbol->elementSize = GetDodevurerCore() == 2 ? 32 : 16;
      }
    }
    SetBitSize(Symbol->elementSize);
  }

  TASTExpID::Resolve();
  if (Kind == syskind::kAddressOf || Kind == syskind::kBitOf) {
    if (Symbol != nullptr) SetBitSize(Symbol->elementSize);
  }

  if (IsPinKind(Kind) || Kind == syskind::kErase || Kind == syskind::kAddressOf || Kind == syskind::kBitOf)
    if (TASTExp* first = Argument(0)) first->SetAccessMode(0);
}

void TASTExpIDSystem::CheckTypes() {
  if (Kind == syskind::kReturn) {
    TASTDecProc* proc = EnclosingProcedure(this);
    const int count = ArgumentTotal();
    if (dynamic_cast<TASTDecFunc*>(proc) != nullptr) {
      if (count != 1) {
        Report(kErrReturnValue, position);
        return;
      }
    } else if (dynamic_cast<TASTDecSub*>(proc) == nullptr &&
               dynamic_cast<TASTDecInterrupt*>(proc) == nullptr) {
      Report(kErrReturnOutside, position);
      return;
    } else if (count > 0) {
      Report(kErrTooManyParameters, position);
      return;
    }
    Arguments.CheckTypes();
    return;
  }
  if (Kind == syskind::kSizeOf) {
    Report(kErrIntegerExpected, position);
    return;
  }
  if (Kind == syskind::kAddressOf)
    if (TASTExp* first = Argument(0)) first->SetNameOnly(true);
  if (Kind == syskind::kEnd && Symbol == nullptr)
    Arguments.CheckTypes();  // END has no registered name to bind to
  else
    TASTExpID::CheckTypes();
  CheckArguments();
}

void TASTExpIDSystem::CheckArguments() {
  const int count = ArgumentTotal();
  TASTExp* first = Argument(0);
  // Named bare (the argument of ADDRESSOF) the command is not used: it has no arguments to miss.
  if (NameOnly && count == 0) return;
  if ((Kind == syskind::kEnd || Kind == syskind::kExit || Kind == syskind::kContinue) && count > 0) {
    Report(kErrTooManyParameters, position);
    return;
  }
  if (Kind == syskind::kAddressOf || (Kind >= syskind::kUBound && Kind <= syskind::kDelayUs)) {
    if (count > 1) {
      Report(kErrTooManyParameters, Argument(1)->position);
      return;
    }
    if (count == 0) {
      Report(kErrNotEnoughParameters, position);
      return;
    }
  }
  if (Kind == syskind::kBitOf) {
    if (count == 0) {
      Report(kErrNotEnoughParameters, position);
      return;
    }
    if (count > 2) {
      Report(kErrTooManyParameters, Argument(2)->position);
      return;
    }
  }
  if (first == nullptr) return;

  const bool constantAllowed = Kind == syskind::kCheckParam || Kind == syskind::kAddressOf ||
                               Kind == syskind::kBitOf || Kind == syskind::kUBound ||
                               Kind == syskind::kLBound || Kind == syskind::kDelayMs ||
                               Kind == syskind::kDelayUs;
  if (IsConstantKind(first) && !constantAllowed) {
    Report(kErrConstantParameter, first->position);
    return;
  }
  if (IsPinKind(Kind)) {
    if (first->TypeClass != kTypeClassScalar || first->GetBitSize() != 1 ||
        first->TypeCode == basetype::kBoolean) {
      Report(kErrBitVariable, first->position);
      return;
    }
    if (!IsAddressable(first)) Report(kErrNotByReference, first->position);
    return;
  }
  if (Kind == syskind::kErase) {
    if (first->GetDeclFlag() != 0 && first->TypeClass == kTypeClassArray)
      Report(kErrPackedBitArray, position);
    return;
  }
  if (Kind == syskind::kUBound || Kind == syskind::kLBound) {
    // A string is an array of characters: its bounds are those of its characters.
    if (!Has(first->TypeSet, {kind::kArray, kind::kStringArray, kind::kString}) &&
        first->TypeCode != basetype::kStructure)
      Report(kErrArrayExpected, first->position);
    return;
  }
  if (Kind == syskind::kDelayMs || Kind == syskind::kDelayUs) {
    const bool scalar = first->TypeClass == kTypeClassScalar || IsConstantKind(first);
    if (!scalar || first->TypeCode != basetype::kOrdinal) Report(kErrIntegerExpected, first->position);
    return;
  }
  if (Kind == syskind::kAddressOf) {
    const TSym* s = first->Symbol;
    if (s != nullptr && Has(s->kinds, {kind::kSub, kind::kFunction}) && s->userDeclared == 0) {
      Report(kErrNotByReference, first->position);
      return;
    }
    if (Has(first->TypeSet, {kind::kSub, kind::kFunction, kind::kEventReference})) return;
    if (first->TypeSet.Has(kind::kUntyped) || first->TypeSet.Has(kind::kLabel)) {
      LabelAddress = true;
      return;
    }
    const bool member = s != nullptr && s->blockMember != 0;
    if (!IsAddressable(first) && AsStringConstant(first) == nullptr && !member)
      Report(kErrNotByReference, first->position);
    return;
  }
  if (Kind == syskind::kBitOf) {
    if (!IsAddressable(first)) {
      Report(kErrNotByReference, first->position);
      return;
    }
    if (first->GetBitSize() > 1) {
      Report(kErrBitVariable, first->position);
      return;
    }
    if (TASTExp* second = Argument(1)) {
      const auto* c = AsOrdinalConstant(second);
      if (c == nullptr)
        Report(kErrConstantBoolean, second->position);
      else if (c->TypeCode != basetype::kBoolean)
        Report(kErrBooleanExpected, second->position);
    }
  }
}

// ---- the analysis passes ------------------------------------------------------------------------------

void TASTExpIDSystem::CollectCallOrder(TCodeList& code) {
  TASTExp* first = Argument(0);
  if (Kind == syskind::kAddressOf && first != nullptr && Has(first->TypeSet, {kind::kSub, kind::kFunction}))
    return;
  if (Kind == syskind::kUBound) {
    if (first == nullptr) return;
    const uint8_t mode = first->AccessMode;
    first->SetAccessMode(5);
    TASTExpID::CollectCallOrder(code);
    first->SetAccessMode(mode);
    return;
  }
  TASTExpID::CollectCallOrder(code);
}

void TASTExpIDSystem::AnalyseAccess(TCodeList& code) {
  TASTExp* first = Argument(0);
  if (Kind == syskind::kAddressOf && first != nullptr && Has(first->TypeSet, {kind::kSub, kind::kFunction}))
    return;
  if (Kind == syskind::kUBound) {
    if (first == nullptr) return;
    const uint8_t mode = first->AccessMode;
    first->SetAccessMode(5);
    TASTExpID::AnalyseAccess(code);
    first->SetAccessMode(mode);
    return;
  }
  TASTExpID::AnalyseAccess(code);
}

void TASTExpIDSystem::BuildCallGraph(TCodeList& code) {
  if (Symbol != nullptr && Has(Symbol->kinds, {kind::kSub, kind::kFunction})) Arguments.BuildCallGraph(code);
}

// ---- code ----------------------------------------------------------------------------------------------

void TASTExpIDSystem::PrepareCode(TCodeList& code) {
  TASTExp* first = Argument(0);
  switch (Kind) {
    case syskind::kEnd:
    case syskind::kExit:
    case syskind::kReturn:
    case syskind::kContinue:
    case syskind::kLBound:
      return;
    case syskind::kAddressOf: {
      const uint8_t context = code.SwapAddressContext(1);
      Arguments.PrepareCode(code);
      code.SwapAddressContext(context);
      const bool identifier = dynamic_cast<const TASTExpID*>(first) != nullptr;
      if (first != nullptr && !AddressOfGivesTheReference(first) &&
          (identifier || AsStringConstant(first) != nullptr ||
           (first->Symbol != nullptr && first->Symbol->blockMember != 0)))
        code.ReserveTemp(AddressWidth());
      return;
    }
    case syskind::kBitOf:
      Arguments.PrepareCode(code);
      if (first != nullptr) code.ReserveTemp(CoreDataWidth());
      return;
    case syskind::kUBound:
      if (first != nullptr) {
        const uint8_t mode = first->AccessMode;
        first->SetAccessMode(5);
        first->PrepareCode(code);
        first->SetAccessMode(mode);
      }
      return;
    case syskind::kErase:
      PrepareErase(code);
      return;
    case syskind::kDelayMs:
    case syskind::kDelayUs:
      Arguments.PrepareCode(code);
      if (GetDodevurerKind() == dkGCC && GetDodevurerCore() == 1 && first != nullptr &&
          AsOrdinalConstant(first) == nullptr)
        code.ReserveTemp(32);
      return;
    default:
      break;
  }
  Arguments.PrepareCode(code);
  if (IsPinKind(Kind) && GetDodevurerCore() == 0 && first != nullptr) {
    const bool bitArrayElement =
        first->Symbol != nullptr && first->Symbol->IsArray() && first->GetBitSize() == 1;
    if (IsReferenceArgument(first) || bitArrayElement) code.ReserveTemp(CoreDataWidth());
  }
}

// The argument in its own access; then, for an array or string array, its bound as UBOUND reaches
// it. A bound that is only known at run time costs the count temporary of the RAM pointer's width
// (the code step of ERASE makes it and clears by it).
void TASTExpIDSystem::PrepareErase(TCodeList& code) {
  TASTExp* first = Argument(0);
  const bool counted = EraseCountsBound(first);
  const uint8_t context = counted ? code.SwapAddressContext(1) : 0;
  Arguments.PrepareCode(code);
  if (counted) code.SwapAddressContext(context);
  if (!EraseReachesBound(first)) return;
  const uint8_t mode = first->AccessMode;
  first->SetAccessMode(5);
  first->PrepareCode(code);
  first->SetAccessMode(mode);
  if (IsReferenceArgument(first) && !counted) return;
  if (first->UpperIndexPlace != nullptr && !code.IsOrdinalLiteral(first->UpperIndexPlace))
    code.ReserveTemp(RamPointerWidth());
}

void TASTExpIDSystem::Generate(TCodeList& code) {
  TASTExp* first = Argument(0);
  // The source line; a call statement has marked it already.
  if (dynamic_cast<TASTStatCall*>(Parent()) == nullptr) {
    int32_t file = fileIndex;
    for (TASTNode* n = Parent(); file < 0 && n != nullptr; n = n->Parent()) file = n->fileIndex;
    code.AddSourceLine(file, position);
  }
  switch (Kind) {
    case syskind::kEnd:
      code.AddStatement(opGoto, code.NewLabel("MAIN_TERMINATE", false));
      return;
    case syskind::kCheckParam: {
      const auto* level = AsOrdinalConstant(first);
      const auto* text = AsStringConstant(Argument(1));
      if (ArgumentTotal() != 2 || level == nullptr || text == nullptr) return;
      switch (level->Value) {
        case 0:
          ASTError().AddErrorText(text->Text, position);
          break;
        case 1:
          ASTError().AddWarningText(text->Text, position);
          break;
        case 2:
          ASTError().AddMessageText(text->Text, position);
          break;
        case 3:
          ASTError().AddHintText(text->Text, position);
          break;
        default:
          break;
      }
      return;
    }
    case syskind::kExit: {
      if (Qualifier == "sub" || Qualifier == "function") {
        if (code.ExitLabel(Qualifier) != nullptr) {
          code.GenerateReturn(*this);
          return;
        }
        Report(kErrInvalidExit, position);
        return;
      }
      const bool known = Qualifier == "do" || Qualifier == "for" || Qualifier == "while" ||
                         Qualifier == "select" || Qualifier == "interrupt";
      TASTPlace* label = known ? code.ExitLabel(Qualifier) : nullptr;
      if (label == nullptr) {
        Report(kErrInvalidExit, position);
        return;
      }
      code.AddStatement(opGoto, label);
      return;
    }
    case syskind::kContinue: {
      const bool known = Qualifier == "do" || Qualifier == "for" || Qualifier == "while";
      TASTPlace* label = known ? code.ContinueLabel(Qualifier) : nullptr;
      if (label == nullptr) {
        Report(kErrInvalidContinue, position);
        return;
      }
      code.AddStatement(opGoto, label);
      return;
    }
    case syskind::kReturn:
      code.GenerateReturn(*this);
      return;
    case syskind::kLBound:
      ResultPlace = code.NewTypedOrdinalLiteral(8, false, 0);
      return;
    case syskind::kDelayMs:
    case syskind::kDelayUs:
      if (GetDodevurerKind() != dkGCC) {
        GenerateDelay(code);
        return;
      }
      break;
    default:
      break;
  }
  if (code.GenerateSystemCommand(*this)) return;
  if (Kind == syskind::kDelayMs || Kind == syskind::kDelayUs) GenerateDelay(code);
}

// One delay statement (opcode = kind) with the argument's place, which the back end renders.
void TASTExpIDSystem::GenerateDelay(TCodeList& code) {
  TASTExp* first = Argument(0);
  if (first == nullptr) return;
  first->Generate(code);
  code.AddStatement(Kind, first->ResultPlace);
}

}  // namespace cv
