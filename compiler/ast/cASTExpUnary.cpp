// The one-operand nodes: negation, plus and NOT with their constant folds, and the conversions the
// compiler inserts (ordinal to real, real to ordinal, real to real, sign extension). Each writes
// at most one three-address statement whose opcode is its operation code.
//
// Design choice: the fold negates and complements on unsigned 64-bit values, so the most negative
// value wraps instead of overflowing; the constant's value setter then reports a result outside the
// constant range (error 9).
#include "compiler/ast/cASTExpUnary.h"

#include <algorithm>

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/DelphiText.h"

namespace cv {

namespace {

const TKindSet kValueGroup{kind::kFixedValue, kind::kOption,         kind::kConstant,    kind::kType,
                           kind::kVariable,   kind::kArray,          kind::kStringArray, kind::kString,
                           kind::kFunction,   kind::kFurtherCallable};

int32_t RealBits() {
  return HasDoubleReals() ? 64 : 32;
}

}  // namespace

// ---- TASTExpUnary -------------------------------------------------------------------------------

TASTExpUnary::TASTExpUnary(TASTNode* parent, std::unique_ptr<TASTExp> operand)
    : TASTExp(parent), Operand(std::move(operand)) {
  if (Operand) {
    position = Operand->position;
    CopyTypeFrom(Operand.get());
  }
  SetTypeClass(kTypeClassScalar);
  OwnTemporary = false;
}

TASTExpUnary::~TASTExpUnary() = default;

void TASTExpUnary::StripSignExtend() {
  auto* extension = dynamic_cast<TASTExpSignExtend*>(Operand.get());
  if (extension == nullptr) return;
  std::unique_ptr<TASTExp> inner = std::move(extension->Operand);
  Operand = std::move(inner);
}

void TASTExpUnary::SetOperand(std::unique_ptr<TASTExp> operand) {
  Operand = std::move(operand);
}

void TASTExpUnary::Dump(std::vector<std::string>& lines) {
  if (Operand) Operand->Dump(lines);
}

void TASTExpUnary::Resolve() {
  if (!Operand) return;
  Operand->Resolve();
  // A negation, complement or plus has the width of its operand, which may have grown when it
  // was typed (a sum of two Shorts is 32 bits; the node had copied 16 when it was built): left
  // at 16, it met a Short in a quotient without either side widened, and the chip has no signed
  // division of 32 by 16 bits.
  // Likewise its sign: the negation of a negated UInteger copied the unsigned type its operand had
  // when it was built, so a comparison with a UShort promoted neither side and then compared
  // signed 32 bits with 16 (no member on the chip; the UShort read as a Short in C).
  const bool keepsWidth = Operator == opNegate || Operator == opNot || Operator == opUnaryPlus;
  if (keepsWidth && TypeCode == basetype::kOrdinal && Operand->TypeCode == basetype::kOrdinal) {
    if (Operand->GetBitSize() > GetBitSize()) SetBitSize(Operand->GetBitSize());
    if (Operand->Signed) Signed = true;
  }
  if (Operator != opNegate || Operand->Signed || Operand->TypeCode != basetype::kOrdinal) return;
  // Negating an unsigned value needs twice its size, signed.
  const int32_t size = std::min(SizeSum(Operand->GetBitSize(), Operand->GetBitSize()), 32);
  SetBitSize(size);
  Signed = true;
  if (auto* k = AsOrdinalConstant(Operand.get())) {
    k->SetBitSize(size);
    k->Signed = true;
  } else if (Operand->NeedsSignExtension(size)) {
    Operand = WrapSignExtend(Parent(), std::move(Operand), size);
  }
}

void TASTExpUnary::CheckTypes() {
  if (!Operand) return;
  Operand->CheckTypes();
  if (AsConstant(Operand.get()) != nullptr) return;
  const bool code2022 = Operator == opNegate || Operator == opUnaryPlus;
  const bool bad =
      !SymKindIn(Operand->TypeSet, kValueGroup) || Operand->TypeClass == kTypeClassArray ||
      Operand->TypeClass == kTypeClassStringArray || (TypeCode == basetype::kBoolean && code2022) ||
      ((TypeCode == basetype::kChar || TypeCode == basetype::kString) && (code2022 || Operator == opNot)) ||
      (TypeCode == basetype::kReal && Operator == opNot);
  if (bad) ASTError().SemanticError(kErrOperatorNotApplicable, Operand->position);
}

void TASTExpUnary::Optimise() {
  if (Operand) Operand->Optimise();
}
void TASTExpUnary::CollectCallOrder(TCodeList& code) {
  if (Operand) Operand->CollectCallOrder(code);
}
void TASTExpUnary::AnalyseAccess(TCodeList& code) {
  if (Operand) Operand->AnalyseAccess(code);
}

void TASTExpUnary::PrepareCode(TCodeList& code) {
  if (!Operand) return;
  // The operand's jumps go to the exchanged labels: NOT in a condition inverts them.
  Operand->FalseLabel = TrueLabel;
  Operand->TrueLabel = FalseLabel;
  Operand->RestartSymbolCount();
  Operand->PrepareCode(code);
}

void TASTExpUnary::BuildCallGraph(TCodeList& code) {
  if (Operand) Operand->BuildCallGraph(code);
}
void TASTExpUnary::AddArgumentCallees(TASTCalleeList& callees) {
  if (Operand) Operand->AddArgumentCallees(callees);
}
void TASTExpUnary::CountUse(bool increment) {
  if (Operand) Operand->CountUse(increment);
}
bool TASTExpUnary::IsUsed() {
  return Operand && Operand->IsUsed();
}
bool TASTExpUnary::OverlapsSymbol(TSym* symbol, bool flag) {
  return Operand && Operand->OverlapsSymbol(symbol, flag);
}
void TASTExpUnary::PropagateSizes() {
  if (Operand) Operand->PropagateSizes();
}

void TASTExpUnary::Generate(TCodeList& code) {
  if (!Operand) return;
  Operand->RestartSymbolCount();
  Operand->Generate(code);
}

void TASTExpUnary::SetAccessMode(uint8_t mode) {
  TASTExp::SetAccessMode(mode);
  if (Operand) Operand->SetAccessMode(mode);
}

void TASTExpUnary::SetBranchMode(bool flag) {
  TASTExp::SetBranchMode(flag);
  if (Operand) Operand->SetBranchMode(flag);
}

void TASTExpUnary::RewriteMembers(std::unique_ptr<TASTExp>&, bool& changed) {
  if (!Operand) return;
  Operand->RewriteMembers(Operand, changed);
  Operand = PromoteExtendedCommand(std::move(Operand));
}

void TASTExpUnary::FoldConstants(std::unique_ptr<TASTExp>&, bool& changed) {
  if (Operand) Operand->FoldConstants(Operand, changed);
}

void TASTExpUnary::Simplify(std::unique_ptr<TASTExp>&, bool& changed) {
  if (Operand) Operand->Simplify(Operand, changed);
}

// ---- TASTExpUnaryOp -----------------------------------------------------------------------------

TASTExpUnaryOp::TASTExpUnaryOp(TASTNode* parent, uint8_t operatorCode, std::unique_ptr<TASTExp> operand,
                               TPosition pos)
    : TASTExpUnary(parent, std::move(operand)) {
  position = pos;
  Operator = operatorCode;
}

void TASTExpUnaryOp::FoldConstants(std::unique_ptr<TASTExp>& node, bool& changed) {
  TASTExpUnary::FoldConstants(node, changed);
  if (!Operand || node.get() != this) return;
  TASTError& errors = ASTError();
  bool folded = false;
  if (auto* real = AsRealConstant(Operand.get())) {
    if (Operator == opNot) {
      errors.SemanticError(kErrOperatorNotApplicable, Operand->position,
                           plat::FloatToStrGeneral(real->Value, 18));
    } else {
      if (Operator == opNegate) real->SetValue(-real->Value);
      folded = true;
    }
  } else if (auto* k = AsOrdinalConstant(Operand.get())) {
    if (k->TypeCode == basetype::kBoolean) {
      if (Operator == opNot) {
        k->Value = k->MaxValue() & ~k->Value;
        folded = true;
      } else {
        errors.SemanticError(kErrOperatorNotApplicable, Operand->position, std::to_string(k->Value));
      }
    } else if (k->TypeCode != basetype::kNone) {  // a bad constant already has its error 9
      const auto v = static_cast<uint64_t>(k->Value);
      if (Operator == opNegate)
        k->SetValue(static_cast<int64_t>(0 - v));
      else if (Operator == opNot && k->Signed)
        k->SetValue(~k->Value);  // a signed complement: Not CShort(128) is -129 (it was 32639)
      else if (Operator == opNot)
        k->SetValue(k->MaxValue() & ~k->Value);
      folded = true;
    }
  } else if (auto* text = AsStringConstant(Operand.get())) {
    errors.SemanticError(kErrOperatorNotApplicable, Operand->position, "\"" + text->Text + "\"");
  }
  if (!folded) return;
  changed = true;
  std::unique_ptr<TASTExp> operand = std::move(Operand);
  if (operand->Parent() == this) operand->SetParent(Parent());
  node = std::move(operand);  // frees this node
}

void TASTExpUnaryOp::PrepareCode(TCodeList& code) {
  TASTExpUnary::PrepareCode(code);
  if (!Operand) return;
  if (Operator == opNegate && (TypeCode == basetype::kReal || !UseTarget))
    code.ReserveTemp(Operand->GetBitSize());
  else if (Operator == opNot && !BranchMode && !UseTarget)
    code.ReserveTemp(Operand->GetBitSize());
}

void TASTExpUnaryOp::Generate(TCodeList& code) {
  TASTExpUnary::Generate(code);
  if (!Operand) return;
  TASTPlace* source = Operand->ResultPlace;
  if (Operator == opUnaryPlus) {
    ResultPlace = source;
    return;
  }
  if (Operator == opNot && BranchMode) return;
  auto temp = [&] {
    return code.NewTemp(Operand->TypeSet, Operand->TypeCode, Operand->Signed, Operand->GetBitSize());
  };
  if (Operator == opNegate && TypeCode == basetype::kReal)
    ResultPlace = temp();
  else
    ResultPlace = TargetPlace != nullptr ? TargetPlace : temp();
  // The complement of a 1-bit value (a Boolean, a bit, a comparison's answer) as a value stays one
  // bit: the temporaries that hold such a value are a byte or a word on the back ends, whose
  // complement would set every other bit too, so it is written as an exclusive or with 1.
  if (Operator == opNot && Operand->GetBitSize() == 1) {
    code.AddStatement(opXor, ResultPlace, source, code.NewOrdinalLiteral(1));
    return;
  }
  code.AddStatement(Operator, ResultPlace, source);
  // The complement of an unsigned operand has the operand's width. On a core whose temporaries
  // and operands are wider than that, the bits above it are cleared again: Not of a UShort held in
  // a 32-bit temporary of the 32-bit road kept its upper half set (65525 for (Not 84) >> 3).
  const int32_t bits = GetBitSize();
  if (Operator == opNot && TypeCode == basetype::kOrdinal && !Signed && bits >= 8 && bits < CoreDataWidth())
    code.AddStatement(opAnd, ResultPlace, ResultPlace, code.NewOrdinalLiteral((int64_t{1} << bits) - 1));
}

// ---- conversions --------------------------------------------------------------------------------

TASTExpOrdToReal::TASTExpOrdToReal(TASTNode* parent, std::unique_ptr<TASTExp> operand,
                                   const TKindSet& typeSet)
    : TASTExpUnary(parent, std::move(operand)) {
  Operator = opOrdinalToReal;
  SetTypeFlags(typeSet);
  TypeCode = basetype::kReal;
  Signed = true;
  SetBitSize(RealBits());
  ElementBits = RealBits();
}

void TASTExpOrdToReal::PrepareCode(TCodeList& code) {
  TASTExpUnary::PrepareCode(code);
  if (OwnTemporary || !UseTarget) code.ReserveTemp(RealBits());
}

void TASTExpOrdToReal::Generate(TCodeList& code) {
  TASTExpUnary::Generate(code);
  if (!Operand) return;
  if (!OwnTemporary && TargetPlace != nullptr)
    ResultPlace = TargetPlace;
  else
    ResultPlace = code.NewTemp(TKindSet{kind::kVariable}, basetype::kReal, true, RealBits());
  code.AddStatement(Operator, ResultPlace, Operand->ResultPlace);
}

namespace {

void SetConversionType(TASTExpUnary& node, uint8_t op, const TKindSet& typeSet, uint8_t typeCode,
                       int32_t bits, bool isSigned) {
  node.Operator = op;
  node.SetTypeFlags(typeSet);
  node.TypeCode = typeCode;
  node.SetBitSize(bits);
  node.ElementBits = bits;
  node.Signed = isSigned;
}

void GenerateConversion(TASTExpUnary& node, TCodeList& code) {
  if (!node.Operand) return;
  if (!node.OwnTemporary && node.TargetPlace != nullptr)
    node.ResultPlace = node.TargetPlace;
  else
    node.ResultPlace = code.NewTemp(TKindSet{kind::kVariable}, node.TypeCode, node.Signed, node.GetBitSize());
  code.AddStatement(node.Operator, node.ResultPlace, node.Operand->ResultPlace);
}

}  // namespace

TASTExpRealToOrd::TASTExpRealToOrd(TASTNode* parent, std::unique_ptr<TASTExp> operand,
                                   const TKindSet& typeSet, uint8_t typeCode, int32_t bits, bool isSigned)
    : TASTExpUnary(parent, std::move(operand)) {
  SetConversionType(*this, opRealToOrdinal, typeSet, typeCode, bits, isSigned);
}

void TASTExpRealToOrd::PrepareCode(TCodeList& code) {
  TASTExpUnary::PrepareCode(code);
  if (OwnTemporary || !UseTarget) code.ReserveTemp(GetBitSize());
}

void TASTExpRealToOrd::Generate(TCodeList& code) {
  TASTExpUnary::Generate(code);
  GenerateConversion(*this, code);
}

TASTExpRealToReal::TASTExpRealToReal(TASTNode* parent, std::unique_ptr<TASTExp> operand,
                                     const TKindSet& typeSet, uint8_t typeCode, int32_t bits, bool isSigned)
    : TASTExpUnary(parent, std::move(operand)) {
  SetConversionType(*this, opRealToReal, typeSet, typeCode, bits, isSigned);
}

void TASTExpRealToReal::PrepareCode(TCodeList& code) {
  TASTExpUnary::PrepareCode(code);
  if (OwnTemporary || !UseTarget) code.ReserveTemp(GetBitSize());
}

void TASTExpRealToReal::Generate(TCodeList& code) {
  TASTExpUnary::Generate(code);
  GenerateConversion(*this, code);
}

TASTExpSignExtend::TASTExpSignExtend(TASTNode* parent, std::unique_ptr<TASTExp> operand, int32_t bits)
    : TASTExpUnary(parent, std::move(operand)) {
  Operator = opSignExtend;
  TypeCode = basetype::kOrdinal;
  SetBitSize(ClampBits(bits, 32));
  ElementBits = GetBitSize();
  Signed = true;
}

void TASTExpSignExtend::PrepareCode(TCodeList& code) {
  TASTExpUnary::PrepareCode(code);
  if (!Operand) return;
  if (Operand->Signed) {
    if (!UseTarget && Operand->GetBitSize() != 32) code.ReserveTemp(GetBitSize());
  } else if (Operand->GetBitSize() != GetBitSize()) {
    code.ReserveTemp(GetBitSize());
  }
}

void TASTExpSignExtend::Generate(TCodeList& code) {
  TASTExpUnary::Generate(code);
  if (!Operand) return;
  TASTPlace* source = Operand->ResultPlace;
  auto temp = [&] { return code.NewTemp(TypeSet, basetype::kOrdinal, true, GetBitSize()); };
  if (Operand->Signed) {
    if (TargetPlace != nullptr) {
      ResultPlace = TargetPlace;
      code.AddStatement(opSignExtend, ResultPlace, source);
      return;
    }
    if (Operand->GetBitSize() != 32) {
      ResultPlace = temp();
      code.AddStatement(opSignExtend, ResultPlace, source);
      return;
    }
  } else if (Operand->GetBitSize() != GetBitSize()) {
    ResultPlace = temp();
    code.AddStatement(opAssign, ResultPlace, source);
    return;
  }
  ResultPlace = source;
}

std::unique_ptr<TASTExp> WrapSignExtend(TASTNode* parent, std::unique_ptr<TASTExp> expression, int32_t bits) {
  if (!expression || !GetDodevurerSignExtend()) return expression;
  return std::make_unique<TASTExpSignExtend>(parent, std::move(expression), bits);
}

}  // namespace cv
