// The code of identifier expressions: what the code list's PrepareIdentifier and GenerateIdentifier
// run for a node. One classification of the node chooses its form; the form's routine runs in the
// walk asked for (cASTExpIDAccess.h): data access in cASTExpIDDataCode.cpp, calls, casts and the
// computed call in cASTExpIDCallCode.cpp, and here the pointer-register forms, which the
// generating walk alone writes (they make no temporaries).
#include "compiler/codegen/cASTExpIDCode.h"

#include <string>

#include "compiler/codegen/cASTExpIDAccess.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"

namespace cv {

namespace {

using namespace idcode;

constexpr int kErrPointerRegister = 186;

// ---- pointer registers ---------------------------------------------------------------------------------

// +1 up after, -1 down after, +2 up before, -2 down before, 0 no step.
int StepOf(const TASTExpID& id) {
  if (id.PreStep == 0 && id.PostStep > 0) return 1;
  if (id.PreStep == 0 && id.PostStep < 0) return -1;
  if (id.PreStep > 0 && id.PostStep == 0) return 2;
  if (id.PreStep < 0 && id.PostStep == 0) return -2;
  return 0;
}

std::string StepText(const std::string& name, int step) {
  switch (step) {
    case 1:
      return name + "++";
    case -1:
      return name + "--";
    case 2:
      return "++" + name;
    case -2:
      return "--" + name;
    default:
      return name;
  }
}

void PointerForm(TASTExpID& id, TASTCode& code) {
  TSym* symbol = id.Symbol;
  if (symbol == nullptr) return;
  auto bad = [&]() { ASTError().SemanticError(kErrPointerRegister, id.position); };
  const uint8_t core = GetDodevurerCore();
  const int step = StepOf(id);
  if (core == 0) {
    std::string number;
    switch (symbol->address) {
      case 4073:
        number = "0";
        break;
      case 4065:
        number = "1";
        break;
      case 4057:
        number = "2";
        break;
      default:
        bad();
        return;
    }
    TSym* chosen = id.FindSymbol("indf" + number);
    if (chosen == nullptr) {
      bad();
      return;
    }
    if (step == 1)
      chosen = id.FindSymbol("postinc" + number);
    else if (step == -1)
      chosen = id.FindSymbol("postdec" + number);
    else if (step == 2)
      chosen = id.FindSymbol("preinc" + number);
    if (chosen == nullptr) {
      bad();
      return;
    }
    if (step == -2) {
      TASTPlace* r = code.NewIdPlace(id.RootSymbol, 16, false);
      code.AddStatement(opSubtract, r, code.NewIdPlace(id.RootSymbol, 16, false), code.NewOrdinalLiteral(1));
    }
    id.ResultPlace = code.NewIdPlace(chosen, 8, false);
    return;
  }
  if (core == 2 || GetDodevurerKind() == dkGCC) {
    const int32_t offset = symbol->address - Options().RamStart();
    std::string name;
    int reg = -1;
    if (offset == 8) {
      name = "a0";
      reg = 0;
    } else if (offset == 12) {
      name = "a1";
      reg = 1;
    } else if (offset == 16) {
      name = "a2";
      reg = 2;
    } else {
      bad();
      return;
    }
    const int32_t bits = id.GetBitSize();
    if (bits == 8)
      name += "bptr";
    else if (bits == 16)
      name += "wptr";
    else if (bits == 32)
      name += "dwptr";
    const std::string text = "*(" + StepText(name, step) + ")";
    TSym* target = id.FindSymbol(text);
    if (target == nullptr) target = id.AddSymbol(std::make_unique<TSym>(text));
    TASTPlaceID* place = code.NewIdPlace(target, 8, false);
    if (place != nullptr) {
      place->StorageText = 0;
      place->NoStorage = 1;
      if (core == 1) {
        place->StepMode = step == 1 ? 3 : step == -1 ? 4 : step == 2 ? 1 : step == -2 ? 2 : 0;
        place->StepRegister = reg;
      }
    }
    id.ResultPlace = place;
    return;
  }
  std::string reg;
  switch (symbol->address) {
    case 24:
      reg = "w12";
      break;
    case 26:
      reg = "w13";
      break;
    case 28:
      reg = "w14";
      break;
    case 30:
      reg = "w15";
      break;
    default:
      bad();
      return;
  }
  const std::string text = StepText(reg, step);
  TSym* carrier = nullptr;
  std::string working;
  auto pick = [&](const char* first, const char* second, const char* w) {
    carrier = id.FindSymbol(first);
    if (carrier == nullptr) carrier = id.FindSymbol(second);
    working = w;
  };
  if (text.find("w12") != std::string::npos)
    pick("reg0", "WREG10", "w10");
  else if (text.find("w13") != std::string::npos)
    pick("reg1", "WREG11", "w11");
  else if (text.find("w14") != std::string::npos)
    pick("reg2", "WREG12", "w12");
  if (carrier == nullptr) {
    bad();
    return;
  }
  const int32_t bits = id.GetBitSize();
  if (id.AccessMode == 0) {
    TASTPlaceID* place = code.NewIdPlace(carrier, 8, false);
    place->TrailingText = "   @ " + std::string(bits == 8 ? "mov.b " : "mov ") + working + ", [" + text + "]";
    id.ResultPlace = place;
  } else if (bits == 8) {
    id.ResultPlace = code.NewIdPlace(carrier, 8, false);
    code.AddAsmLine("clr " + working);
    code.AddAsmLine("mov.b [" + text + "], " + working, working);
  } else if (bits == 16) {
    id.ResultPlace = code.NewIdPlace(carrier, 16, false);
    code.AddAsmLine("mov [" + text + "], " + working, working);
  }
}
// ---- entry points ---------------------------------------------------------------------------------------

void RecordPromotionUse(TASTExpID& id) {
  TSym* s = id.Symbol;
  if (s == nullptr || s->conversionView == 0 || GetDodevurerCore() == 0) return;
  s->accessLine = id.position.line;
  s->accessColumn = id.position.column;
  s->accessFile = ASTError().CurrentFile();
}

void AfterChoice(TASTExpID& id, TASTCode& code) {
  if (id.BranchMode && id.TypeCode == basetype::kBoolean && id.TrueLabel != nullptr &&
      id.ResultPlace != nullptr) {
    code.AddStatement(opEqual, id.TrueLabel, id.ResultPlace, code.NewOrdinalLiteral(1));
    code.AddStatement(opGoto, id.FalseLabel);
  }
}

// The walk's code of the form the node takes; answers whether the form may leave a Boolean
// result for a condition to test.
bool FormCode(TASTExpID& id, TASTCode& code, TWalk walk) {
  const TForm form = Classify(id);
  switch (form) {
    case TForm::none:
      return false;
    case TForm::pointer:
      if (walk == TWalk::generate) PointerForm(id, code);
      return false;
    case TForm::computedCall:
      ComputedCall(id, code, walk);
      return false;
    case TForm::cast:
      CastForm(id, code, walk);
      return true;
    case TForm::functionCall:
      FunctionCall(id, code, walk);
      return true;
    case TForm::subCall:
      if (id.Symbol == nullptr) return false;
      if (walk == TWalk::prepare)
        PrepareArguments(id, code);
      else
        GenerateCall(id, code);
      return false;
    default: {
      if (id.Symbol == nullptr || id.RootSymbol == nullptr) return false;
      TAccess a(id, code, walk);
      DataForm(a, form);
      return true;
    }
  }
}

}  // namespace

void PrepareIdentifierCode(TASTExpID& id, TASTCode& code) {
  FormCode(id, code, TWalk::prepare);
}

void GenerateIdentifierCode(TASTExpID& id, TASTCode& code) {
  RecordPromotionUse(id);
  if (FormCode(id, code, TWalk::generate)) AfterChoice(id, code);
}

void TASTCode::PrepareIdentifier(TASTExpID& id) {
  PrepareIdentifierCode(id, *this);
}

void TASTCode::GenerateIdentifier(TASTExpID& id) {
  GenerateIdentifierCode(id, *this);
}

}  // namespace cv
