// The calls of run-time library routines that stand in for operators and conversions. A routine is
// called exactly when a procedure of its name can be found from the node (past the visibility
// filter); otherwise the operator stays and compiles as an ordinary statement.
//
// Design choice: the call itself is an identifier expression, which the identifier unit makes
// (NewRoutineCall); these functions only choose the routine and hand the operands over, and give
// them back untouched whenever no call is made.
#include <cstdio>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/driver/cASTError.h"

namespace cv {

namespace {

constexpr int kErrNoLibraryCall = 170;

// The call of a routine with the operands as arguments, or none (the operands are then kept).
std::unique_ptr<TASTExp> MakeCall(TASTNode* parent, const std::string& routine,
                                  std::unique_ptr<TASTExp>& first, std::unique_ptr<TASTExp>* second,
                                  int32_t marker, bool countUse) {
  std::vector<std::unique_ptr<TASTExp>> arguments;
  arguments.push_back(std::move(first));
  if (second != nullptr) arguments.push_back(std::move(*second));
  for (auto& a : arguments)
    if (a) a->Owner = nullptr;
  std::unique_ptr<TASTExp> call = NewRoutineCall(parent, routine, arguments, marker, countUse);
  if (!call) {
    // Whatever the factory left in the list goes back to its holder.
    if (!arguments.empty()) first = std::move(arguments[0]);
    if (second != nullptr && arguments.size() > 1) *second = std::move(arguments[1]);
  }
  return call;
}

bool IsIdentifier(const TASTExp& e) {
  return dynamic_cast<const TASTExpID*>(&e) != nullptr;
}

// The routine of a binary operator for the operands, empty when there is none.
std::string OperatorRoutine(uint8_t op, const TASTExp& left, const TASTExp& right) {
  const bool comparison = op >= opEqual && op <= opNotEqual;
  if (IsStringOperand(&left) || IsStringOperand(&right))
    return op == opEqual || op == opNotEqual ? "__strcomp" : "";
  if (IsRealOperand(&left) || IsRealOperand(&right)) {
    switch (op) {
      case opAdd:
        return "__fpadd";
      case opSubtract:
        return "__fpsub";
      case opMultiply:
        return "__fpmul";
      case opDivide:
        return "__fpdiv";
      case 23:
        return "__fpexpon";
      default:
        return comparison ? "__fpcomp" : "";
    }
  }
  const std::string family = left.Signed || right.Signed ? "__si" : "__ui";
  std::string name;
  switch (op) {
    case opAdd:
      name = family + "add";
      break;
    case opSubtract:
      name = family + "sub";
      break;
    case opMultiply:
      name = family + "mul";
      break;
    case opDivide:
      name = family + "div";
      break;
    case opModulo:
      name = family + "mod";
      break;
    case 23:
      name = family + "expon";
      break;
    default:
      if (!comparison) return "";
      name = family + "comp";
      break;
  }
  if (family == "__ui" && (op == opDivide || op == opModulo || comparison) && left.GetBitSize() == 32)
    name += "32";
  return name;
}

}  // namespace

bool RoutineAvailable(TASTNode* node, const std::string& routine) {
  return node != nullptr && node->FindSymbolUnfiltered(routine) != nullptr;
}

bool IsRealOperand(const TASTExp* expression) {
  if (expression == nullptr) return false;
  return AsRealConstant(expression) != nullptr || expression->TypeCode == basetype::kReal;
}

bool IsStringOperand(const TASTExp* expression) {
  if (expression == nullptr) return false;
  return AsStringConstant(expression) != nullptr || expression->TypeSet.Has(kind::kString) ||
         expression->TypeCode == basetype::kString;
}

std::unique_ptr<TASTExp> NewOperatorCall(TASTNode* parent, uint8_t operatorCode,
                                         std::unique_ptr<TASTExp>& left, std::unique_ptr<TASTExp>& right) {
  if (parent == nullptr || !left || !right) return nullptr;
  const std::string routine = OperatorRoutine(operatorCode, *left, *right);
  if (routine.empty() || !RoutineAvailable(parent, routine)) return nullptr;
  const int32_t marker = operatorCode >= opEqual && operatorCode <= opGreaterEqual ? 2 : 0;
  return MakeCall(parent, routine, left, &right, marker, false);
}

std::unique_ptr<TASTExp> NewConversionCall(TASTNode* parent, uint8_t conversionCode,
                                           std::unique_ptr<TASTExp>& operand, bool unsignedResult32) {
  if (parent == nullptr || !operand) return nullptr;
  std::string routine;
  bool unsigned32 = false;
  if (conversionCode == opOrdinalToReal) {
    routine = "__fpitof";
    unsigned32 = operand->TypeCode == basetype::kOrdinal && !operand->Signed && operand->GetBitSize() == 32;
  } else if (conversionCode == opRealToOrdinal) {
    routine = "__fpftoi";
    unsigned32 = unsignedResult32;
  } else {
    return nullptr;
  }
  // The signed routine takes and gives an Integer: a UInteger of 2^31 or more would change sign.
  if (unsigned32 && RoutineAvailable(parent, routine + "_u")) routine += "_u";
  if (!RoutineAvailable(parent, routine)) return nullptr;
  const bool used =
      IsIdentifier(*operand) && operand->Symbol != nullptr ? operand->Symbol->IsUsed() : operand->IsUsed();
  // The call is made after the arguments' own rules ran: a signed value narrower than the
  // routine's signed parameter is sign-extended here, as an argument of a written call is.
  if (conversionCode == opOrdinalToReal && operand->TypeCode == basetype::kOrdinal && operand->Signed &&
      AsOrdinalConstant(operand.get()) == nullptr) {
    const TSym* symbol = parent->FindSymbolUnfiltered(routine);
    const auto* procedure = symbol != nullptr ? dynamic_cast<TASTDecProc*>(symbol->declaringNode) : nullptr;
    const TASTDecFormalID* formal = procedure != nullptr ? procedure->FirstFormal() : nullptr;
    if (formal != nullptr && formal->symbol != nullptr && formal->symbol->isSigned != 0 &&
        operand->GetBitSize() < formal->symbol->SizeInBits())
      operand = WrapSignExtend(parent, std::move(operand), formal->symbol->SizeInBits());
  }
  return MakeCall(parent, routine, operand, nullptr, 0, used);
}

TSym* StringConversionRoutine(TASTExpID& identifier, TSym* typeSymbol, TASTExp* argument) {
  return StringConversionRoutineAt(identifier, typeSymbol, argument);
}

TSym* StringConversionRoutineAt(TASTExp& id, TSym* typeSymbol, TASTExp* argument) {
  if (typeSymbol == nullptr || argument == nullptr) return nullptr;
  if (argument->RootSymbol != nullptr && argument->RootSymbol->baseType == basetype::kEnumeration)
    return nullptr;
  std::string sized;
  std::string plain;
  if (typeSymbol->Holds(kind::kStringType)) {
    if (argument->TypeCode == basetype::kBoolean)
      plain = "__booltostr";
    else if (argument->TypeCode == basetype::kOrdinal)
      plain = argument->Signed ? "__sitostr" : "__uitostr";
    else if (argument->TypeCode == basetype::kReal)
      plain = "__fptostr";
  } else if (typeSymbol->Holds(kind::kType)) {
    // A String variable has the type class of a string but the type code of its characters: it
    // reads as a Boolean as a text in quotes does.
    if (typeSymbol->baseType == basetype::kBoolean &&
        (argument->TypeCode == basetype::kString || argument->TypeClass == kTypeClassString)) {
      plain = "__strtobool";
    } else if (typeSymbol->baseType == basetype::kOrdinal && argument->TypeClass == kTypeClassString) {
      plain = typeSymbol->isSigned != 0 ? "__strtosi" : "__strtoui";
      char digits[16];
      std::snprintf(digits, sizeof digits, "%2.2d", typeSymbol->SizeInBits());
      sized = plain + "_" + digits;
    } else if (typeSymbol->baseType == basetype::kReal && argument->TypeClass == kTypeClassString) {
      plain = "__strtofp";
    }
  }
  if (plain.empty()) return nullptr;
  if (!sized.empty())
    if (TSym* found = id.FindSymbolUnfiltered(sized)) return found;
  if (TSym* found = id.FindSymbolUnfiltered(plain)) return found;
  ASTError().SemanticError(kErrNoLibraryCall, id.position);
  return nullptr;
}

std::unique_ptr<TASTExp> NewStrConcatCall(TASTNode* parent, uint8_t operatorCode,
                                          std::unique_ptr<TASTExp>& left, std::unique_ptr<TASTExp>& right) {
  if (parent == nullptr || !left || !right) return nullptr;
  if (operatorCode != opAdd && operatorCode != 24) return nullptr;
  auto stringIdentifier = [](const TASTExp& e) {
    return IsIdentifier(e) && e.TypeSet.Has(kind::kString) && e.TypeClass == kTypeClassString;
  };
  if (!stringIdentifier(*left) || !stringIdentifier(*right)) return nullptr;
  if (!RoutineAvailable(parent, "__strconcat")) return nullptr;
  std::unique_ptr<TASTExp> call = MakeCall(parent, "__strconcat", left, &right, 0, false);
  if (call) call->CountUse(parent->IsUsed());
  return call;
}

}  // namespace cv
