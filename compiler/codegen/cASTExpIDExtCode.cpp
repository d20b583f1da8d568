// The register code of the peripheral commands: the steps of the tables in cASTExpIDExt written
// as ASSIGN, and, or statements on identifier places of the device's registers, and the OSCCON
// unlock and lock sequence of the pin-select registers.
//
// Design choice: a missing register only skips its own step (with error 192), so one absent
// peripheral register does not hide the writes the device does have.
#include "compiler/codegen/cASTExpIDExtCode.h"

#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

constexpr int kErrConstantInteger = 16;
constexpr int kErrNotAvailable = 192;

TASTPlaceID* RegisterPlace(TASTCode& code, TSym* reg, int32_t bits) {
  TASTPlaceID* place = code.NewIdPlace(reg, bits, false);
  place->RegisterStorage();
  return place;
}

TASTPlace* Literal(TASTCode& code, int64_t value) {
  return code.NewTypedOrdinalLiteral(8, false, value);
}

}  // namespace

void EmitPinSelectLock(TASTExpID& node, TASTCode& code, bool unlock) {
  TSym* osccon = node.FindSymbol("OSCCON");
  if (osccon == nullptr) return;
  TASTPlaceID* place = RegisterPlace(code, osccon, 16);
  if (GetDodevurerCore() != 1) return;
  code.AddAsmLine(".equ OSCCON, " + place->AsmSymbol());
  code.AddAsmLine("mov      #OSCCON, w1", "w1");
  code.AddAsmLine("mov      #0x46, w2", "w2");
  code.AddAsmLine("mov      #0x57, w3", "w3");
  code.AddAsmLine("mov.b    w2, [w1]");
  code.AddAsmLine("mov.b    w3, [w1]");
  code.AddAsmLine(unlock ? "bclr     OSCCON, #6" : "bset     OSCCON, #6");
}

bool EmitRegisterSteps(TASTExpID& node, TASTCode& code, const TRegisterSteps& steps) {
  bool complete = true;
  for (const TRegisterStep& step : steps) {
    if (step.Op == TRegisterStep::TOp::Unlock || step.Op == TRegisterStep::TOp::Lock) {
      EmitPinSelectLock(node, code, step.Op == TRegisterStep::TOp::Unlock);
      continue;
    }
    TSym* reg = node.FindSymbol(step.Register);
    if (reg == nullptr) {
      ASTError().SemanticError(kErrNotAvailable, node.position);
      complete = false;
      continue;
    }
    if (step.FirstUseOnly) {
      if (reg->IsUsed()) continue;
      reg->CountUse(true);
    }
    if (step.Bit >= 0) {
      TASTPlaceID* place = RegisterPlace(code, reg, 1);
      place->BitPlace = code.NewBitPlace(false, step.Bit);
      code.AddStatement(opAssign, place, Literal(code, step.Value));
      continue;
    }
    TASTPlaceID* place = RegisterPlace(code, reg, step.Bits);
    switch (step.Op) {
      case TRegisterStep::TOp::And:
        code.AddStatement(opAnd, place, place, Literal(code, step.Value));
        break;
      case TRegisterStep::TOp::Or:
        code.AddStatement(opOr, place, place, Literal(code, step.Value));
        break;
      default:
        code.AddStatement(opAssign, place, Literal(code, step.Value));
        break;
    }
  }
  return complete;
}

void EmitAnalogReference(TASTExpID& node, TASTCode& code) {
  TASTExp* argument = node.Argument(0);
  if (argument == nullptr) return;
  int64_t v = 0;
  if (const auto* c = AsOrdinalConstant(argument))
    v = (c->Value & 7) << 13;
  else
    ASTError().SemanticError(kErrConstantInteger, argument->position);
  TSym* reg = node.FindSymbol("AD1CON2");
  if (reg == nullptr) {
    ASTError().SemanticError(kErrNotAvailable, argument->position);
    return;
  }
  TASTPlaceID* place = RegisterPlace(code, reg, 16);
  code.AddStatement(opAnd, place, place, Literal(code, 8191));
  code.AddStatement(opOr, place, place, Literal(code, v));
}

}  // namespace cv
