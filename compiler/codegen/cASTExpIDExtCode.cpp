// The register code of the peripheral commands: the steps of the tables in cASTExpIDExt written
// as ASSIGN, and, or statements on identifier places of the device's registers, and the OSCCON
// unlock and lock sequence of the pin-select registers.
//
// Design choice: a missing register only skips its own step (with error 192), so one absent
// peripheral register does not hide the writes the device does have.
#include "compiler/codegen/cASTExpIDExtCode.h"

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTExpIDSystemCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/Text.h"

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

// ---- the peripheral commands ---------------------------------------------------------------------------

namespace {

constexpr int kErrPortPin = 124;
constexpr int kErrNoAdc = 191;
constexpr int kErrNoPwm = 193;
const char* const kDigitalOnly =
    "This pin is digital IO only, subroutine call has been eliminated during compilation";

// A pin argument: its direction register in lower case without the core's assembler prefix, and
// its literal bit number.
struct TPin {
  TASTPlaceID* place = nullptr;
  std::string tris;  // as the place names it
  std::string key;   // lower case, without the prefix
  int32_t bit = -1;
};

TPin PinOf(TASTExp* argument) {
  TPin pin;
  auto* id = argument != nullptr ? PlaceCast<TASTPlaceID>(argument->ResultPlace) : nullptr;
  if (id == nullptr || !IsDirectPinPlace(id)) return pin;
  const auto* literal = PlaceCast<const TASTPlaceLiteralOrdinal>(id->BitPlace);
  if (literal == nullptr) return pin;
  pin.place = id;
  pin.tris = PinDirectionRegister(id);
  const std::string prefix = AsmNamePrefix();
  if (!prefix.empty() && pin.tris.rfind(prefix, 0) == 0) pin.tris.erase(0, prefix.size());
  pin.key = plat::LowerAscii(pin.tris);
  pin.bit = static_cast<int32_t>(literal->Value);
  return pin;
}

bool BoardTarget() {
  const int32_t board = Options().BoardId();
  return Options().ownTarget && (board == 1 || board == 2);
}

void AssignBit(TASTCode& code, TSym* reg, int32_t bit, int64_t value) {
  TASTPlaceID* place = RegisterPlace(code, reg, 1);
  place->BitPlace = code.NewBitPlace(false, bit);
  code.AddStatement(opAssign, place, Literal(code, value));
}

// The pin's direction bit set: the pin becomes an input.
bool SetPinInput(TASTExpIDExt& node, TASTCode& code, const TPin& pin) {
  TSym* tris = pin.place != nullptr ? node.FindSymbol(pin.tris) : nullptr;
  if (tris == nullptr) return false;
  AssignBit(code, tris, pin.bit, 1);
  return true;
}

bool SetPinAnalog8(TASTExpIDExt& node, TASTCode& code, const TPin& pin) {
  std::string name = pin.tris;
  const size_t at = plat::UpperAscii(name).find("TRIS");
  if (at == std::string::npos) return false;
  name.replace(at, 4, "ANSEL");
  TSym* ansel = node.FindSymbol(name);
  if (ansel == nullptr) return false;
  AssignBit(code, ansel, pin.bit, 1);
  return true;
}

// A register write; a missing register raises the flag.
TSym* Register(TASTExpIDExt& node, const std::string& name, bool& missing) {
  TSym* reg = node.FindSymbol(name);
  if (reg == nullptr) missing = true;
  return reg;
}

void WaitWhile(TASTCode& code, TSym* reg, int32_t bit, int64_t value) {
  TASTPlace* label = code.NewLabel("REPEAT_", true);
  code.AddLabel(label);
  TASTPlaceID* place = RegisterPlace(code, reg, 1);
  place->BitPlace = code.NewBitPlace(false, bit);
  code.AddStatement(opNotEqual, label, place, Literal(code, value));
}

// The channel of core 2's board pins back to the PORTB (PORTA) bit it is wired to.
int32_t ChannelPin(int32_t channel, bool boardTarget) {
  if (!boardTarget) return channel;
  switch (channel) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
    case 3:
    case 4:
    case 5:
      return channel - 2;
    case 9:
      return 15;
    case 10:
      return 14;
    case 11:
      return 13;
    case 12:
      return 12;
    default:
      return -1;
  }
}

TASTPlaceTMPData* ResultTemp(TASTExpIDExt& node, TASTCode& code) {
  const TSym* routine = node.Symbol;
  const int32_t bits = routine != nullptr && routine->ResultSize() > 0 ? routine->ResultSize() : 16;
  return code.NewTemp(routine != nullptr ? routine->kinds : TKindSet{kind::kVariable},
                      routine != nullptr ? routine->baseType : basetype::kOrdinal,
                      routine != nullptr && routine->isSigned != 0, bits);
}

// The value: into the node's target, else, when the value is used, into a temporary of the
// routine's result (the one the preparation reserved); a statement's value is the register.
void AnalogResult(TASTExpIDExt& node, TASTCode& code, TASTPlace* value) {
  if (value == nullptr) return;
  if (node.TargetPlace != nullptr) {
    code.AddStatement(opAssign, node.TargetPlace, value);
    node.ResultPlace = node.TargetPlace;
    return;
  }
  if (node.StatementUse) {
    node.ResultPlace = value;
    return;
  }
  TASTPlaceTMPData* t = ResultTemp(node, code);
  code.AddStatement(opAssign, t, value);
  node.ResultPlace = t;
}

// An ANALOGREAD reported instead of read still takes the temporaries the preparation reserved
// (the 8-bit core's reading when it was not made yet, the result when the value is used), so the
// report stays the only one (no working-register error 115).
void TakeAnalogTemporaries(TASTExpIDExt& node, TASTCode& code, bool reading) {
  if (reading) code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 16);
  if (node.TargetPlace == nullptr && !node.StatementUse) ResultTemp(node, code);
}

void AnalogRead8(TASTExpIDExt& node, TASTCode& code, const TPin& pin, TPosition at) {
  if (Options().adcAutoInput && !SetPinInput(node, code, pin)) {
    ASTError().SemanticError(kErrPortPin, at);
    TakeAnalogTemporaries(node, code, true);
    return;
  }
  if (Options().adcAutoAnalog && !SetPinAnalog8(node, code, pin)) {
    ASTError().SemanticError(kErrPortPin, at);
    TakeAnalogTemporaries(node, code, true);
    return;
  }
  const int32_t c = AnalogChannel8(pin.key, pin.bit);
  if (c < 0) {
    ASTError().SemanticError(kErrNoAdc, at);
    TakeAnalogTemporaries(node, code, true);
    return;
  }
  bool missing = false;
  TSym* adcon0 = Register(node, "ADCON0", missing);
  TSym* adresh = Register(node, "ADRESH", missing);
  TSym* adresl = Register(node, "ADRESL", missing);
  if (adcon0 != nullptr) {
    code.AddStatement(opAssign, RegisterPlace(code, adcon0, 8), Literal(code, c * 4 + 3));
    WaitWhile(code, adcon0, 1, 0);
  }
  TASTPlaceTMPData* t = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 16);
  if (adresh != nullptr) {
    TASTPlaceOperandAddress* high = code.CopyPlaceResized(t, 8, false);
    high->SetByteOffset(high->ByteOffset + 1);
    code.AddStatement(opAssign, high, RegisterPlace(code, adresh, 8));
  }
  if (adresl != nullptr)
    code.AddStatement(opAssign, code.CopyPlaceResized(t, 8, false), RegisterPlace(code, adresl, 8));
  if (missing) ASTError().SemanticError(kErrNotAvailable, at);
  AnalogResult(node, code, t);
}

void AnalogReadWide(TASTExpIDExt& node, TASTCode& code, const TPin& pin, TPosition at) {
  const bool core2 = GetDodevurerCore() == 2;
  const int32_t width = core2 ? 32 : 16;
  if (Options().adcAutoInput && !SetPinInput(node, code, pin)) {
    ASTError().SemanticError(kErrPortPin, at);
    TakeAnalogTemporaries(node, code, false);
    return;
  }
  const bool board = BoardTarget();
  const int32_t c = AnalogChannel16(pin.key, pin.bit, board);
  if (c < 0) {
    ASTError().SemanticError(kErrNoAdc, at);
    TakeAnalogTemporaries(node, code, false);
    return;
  }
  bool missing = false;
  if (Options().adcAutoAnalog) {
    if (!core2) {
      TSym* pcfg = node.FindSymbol("AD1PCFGL");
      if (pcfg == nullptr) pcfg = node.FindSymbol("AD1PCFG");
      if (pcfg != nullptr)
        AssignBit(code, pcfg, c, 0);
      else
        missing = true;
    } else {
      const int32_t bit = ChannelPin(c, board);
      if (bit < 0) {
        ASTError().SemanticError(kErrNoAdc, at);
        TakeAnalogTemporaries(node, code, false);
        return;
      }
      TSym* ansel = node.FindSymbol(c == 0 || c == 1 ? "ANSELA" : "ANSELB");
      if (ansel != nullptr) {
        AssignBit(code, ansel, bit, 1);
      } else if (TSym* pcfg = node.FindSymbol("AD1PCFG")) {
        AssignBit(code, pcfg, bit, 0);
      } else {
        missing = true;
      }
    }
  }
  // The converter is set up by the program's first ANALOGREAD only.
  const std::pair<const char*, int64_t> setup[] = {{"AD1CSSL", 0}, {"AD1CON1", 32992}, {"AD1CON3", 7941}};
  for (const auto& [name, value] : setup) {
    TSym* reg = Register(node, name, missing);
    if (reg == nullptr || reg->IsUsed()) continue;
    reg->CountUse(true);
    code.AddStatement(opAssign, RegisterPlace(code, reg, width), Literal(code, value));
  }
  TSym* chs = node.FindSymbol(core2 ? "AD1CHS" : "AD1CHS0");
  if (chs == nullptr && !core2) chs = node.FindSymbol("AD1CHS");
  if (chs != nullptr)
    code.AddStatement(opAssign, RegisterPlace(code, chs, width), Literal(code, core2 ? c * 0x10000 : c));
  else
    missing = true;
  if (TSym* con1 = Register(node, "AD1CON1", missing)) {
    AssignBit(code, con1, 1, 1);
    WaitWhile(code, con1, 1, 0);
    WaitWhile(code, con1, 0, 1);
    AssignBit(code, con1, 1, 0);
  }
  TSym* buffer = Register(node, "ADC1BUF0", missing);
  if (missing) ASTError().SemanticError(kErrNotAvailable, at);
  if (buffer != nullptr)
    AnalogResult(node, code, RegisterPlace(code, buffer, width));
  else
    TakeAnalogTemporaries(node, code, false);
}

// SETDIGITAL (v 1) and SETANALOG (v 0) of a pin with a converter channel.
void SetPinMode(TASTExpIDExt& node, TASTCode& code, const TPin& pin, TPosition at, int64_t v) {
  const int32_t c = AnalogChannel16(pin.key, pin.bit, BoardTarget());
  if (c < 0) {
    ASTError().AddMessageText(kDigitalOnly, at);
    return;
  }
  if (v == 0 && !SetPinInput(node, code, pin)) {
    ASTError().SemanticError(kErrPortPin, at);
    return;
  }
  TSym* pcfg = node.FindSymbol("AD1PCFGL");
  if (pcfg == nullptr) {
    ASTError().SemanticError(kErrNotAvailable, at);
    return;
  }
  AssignBit(code, pcfg, c, v);
}

}  // namespace

TASTPlace* NarrowedArgumentPlace(TASTExpIDExt& node, TASTCode& code, int i) {
  TASTExp* argument = node.Argument(i);
  if (argument == nullptr) return nullptr;
  TASTPlace* place = argument->ResultPlace;
  const int32_t formal = node.FormalSize(i);
  if (formal <= 0 || formal >= argument->GetBitSize()) return place;
  TASTPlaceTMPData* t = code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, formal);
  code.AddStatement(opAssign, t, place);
  return t;
}

// ---- the command lines of the BASIC back ends ---------------------------------------------------------

namespace {

// The width of a whole array argument's elements.
int32_t ElementWidth(const TASTExp* array) {
  return array->ElementBits > 0 ? array->ElementBits : array->GetBitSize();
}

// The first element of a whole array argument, as a place of the element's width.
TASTPlace* FirstElement(TASTCode& code, TASTExp* array) {
  TASTPlace* first = code.CopyPlaceResized(array->ResultPlace, ElementWidth(array), array->Signed);
  return first != nullptr ? first : array->ResultPlace;
}

// One command line: the operand texts gathered in order, the copy-backs of output variables
// written after the line.
class TCommandLine {
 public:
  TCommandLine(TASTExpIDExt& node, TASTCode& code, bool registers)
      : node_(node), code_(code), registers_(registers) {}

  std::string Text(TASTPlace* place) {
    if (place == nullptr) return {};
    if (registers_) place->RegisterStorage();
    return place->GetText();
  }
  std::string A(int i) {
    TASTExp* a = node_.Argument(i - 1);
    return a != nullptr ? Text(a->ResultPlace) : std::string();
  }
  std::string N(int i) { return Text(NarrowedArgumentPlace(node_, code_, i - 1)); }
  // An output variable: a whole array is written through a temporary copied back after the line
  // into its first element (the command writes one value; the other elements keep theirs).
  std::string V(int i) {
    TASTExp* a = node_.Argument(i - 1);
    if (a == nullptr) return {};
    if (!TASTExpIDExt::IsWholeArray(a)) return Text(a->ResultPlace);
    TASTPlace* first = FirstElement(code_, a);
    TASTPlaceTMPData* t =
        code_.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, ElementWidth(a));
    copies_.emplace_back(first, t);
    return Text(t);
  }
  std::string Res() {
    TASTPlace* result = node_.TargetPlace;
    if (result == nullptr) {
      const TSym* routine = node_.Symbol;
      const int32_t bits = routine != nullptr && routine->ResultSize() > 0 ? routine->ResultSize() : 16;
      result = code_.NewTemp(routine != nullptr ? routine->kinds : TKindSet{kind::kVariable},
                             routine != nullptr ? routine->baseType : basetype::kOrdinal,
                             routine != nullptr && routine->isSigned != 0, bits);
    }
    node_.ResultPlace = result;
    return Text(result);
  }
  std::string L(int i) {
    const auto* list = dynamic_cast<const TASTExpExt*>(node_.Argument(i - 1));
    return list != nullptr ? list->ListText() : std::string();
  }
  std::string C(int i) {
    const auto* text = AsStringConstant(node_.Argument(i - 1));
    if (text == nullptr) return {};
    for (const char* op : {"<", "<=", "=", ">=", ">", "<>"})
      if (text->Text == op) return op;
    return {};
  }
  void Write(const std::string& line) {
    code_.AddText("   " + line);
    for (auto& [place, temp] : copies_) {
      place->Optimisable = 0;
      code_.AddStatement(opAssign, place, temp);
    }
    copies_.clear();
  }

 private:
  TASTExpIDExt& node_;
  TASTCode& code_;
  bool registers_;
  std::vector<std::pair<TASTPlace*, TASTPlace*>> copies_;
};

bool Unregistered(uint8_t command) {
  return (command >= 39 && command <= 47) || command == 31;
}

void ButtonLine(TASTExpIDExt& node, TASTCode& code, TCommandLine& c) {
  auto* declaration = dynamic_cast<TASTDecID*>(node.ButtonVar);
  TSym* state = declaration != nullptr ? declaration->symbol : nullptr;
  if (state == nullptr || node.Symbol == nullptr) return;
  const std::string n2 = c.N(2), n3 = c.N(3), n4 = c.N(4), n5 = c.N(5);
  TASTPlaceID* b = code.NewIdPlace(state, state->SizeInBits(), false);
  b->RegisterStorage();
  TASTPlaceID* s = code.NewIdPlace(node.Symbol, node.Symbol->SizeInBits(), false);
  s->SetByteOffset(0);
  s->BitPlace = code.NewBitPlace(false, 0);
  node.ResultPlace = s;
  auto* label = PlaceCast<TASTPlaceLabel>(code.NewLabel("PIN_STATE_", true));
  if (label == nullptr) return;
  label->Kept = 1;
  code.AddStatement(opAssign, s, Literal(code, 1));
  c.Write("BUTTON " + c.A(1) + "," + n2 + "," + n3 + "," + n4 + "," + b->GetText() + "," + n5 + "," +
          label->GetText());
  code.AddStatement(opAssign, s, Literal(code, 0));
  code.AddLabel(label);
  if (node.TypeCode == basetype::kBoolean && node.TrueLabel != nullptr) {
    code.AddStatement(opEqual, node.TrueLabel, s, Literal(code, 1));
    code.AddStatement(opGoto, node.FalseLabel);
  }
}

void RandomLine(TASTExpIDExt& node, TASTCode& code, TCommandLine& c) {
  TASTExp* a = node.Argument(0);
  if (a == nullptr || a->ResultPlace == nullptr) return;
  const bool viaTemp = TASTExpIDExt::IsWholeArray(a) || a->GetBitSize() != 16;
  TASTPlace* d =
      viaTemp ? code.NewTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 16) : a->ResultPlace;
  c.Write("RANDOM " + d->GetText());
  if (viaTemp) {
    TASTPlace* to = TASTExpIDExt::IsWholeArray(a) ? FirstElement(code, a) : a->ResultPlace;
    to->Optimisable = 0;
    code.AddStatement(opAssign, to, d);
  }
}

}  // namespace

void GenerateCommandLine(TASTExpIDExt& node, TASTCode& code) {
  node.Arguments.Generate(code);
  const int count = node.ArgumentTotal();
  const uint8_t k = node.Command;
  TCommandLine c(node, code, !Unregistered(k));
  auto is = [&](int n) { return count == n; };
  auto function1 = [&](const char* name) {
    if (!is(1)) return;
    const std::string res = c.Res();
    c.Write(res + " = " + name + " " + c.N(1));
  };
  auto infix = [&](const char* name) {
    if (!is(2)) return;
    const std::string res = c.Res();
    const std::string a = c.N(1);
    c.Write(res + " = " + a + " " + name + " " + c.N(2));
  };
  // The operands are gathered in the order the line names them: a narrowing writes its
  // assignment before the line.
  switch (k) {
    case 1:
      if (is(2)) {
        const std::string a = c.N(1);
        c.Write("ADCIN " + a + ", " + c.V(2));
      }
      return;
    case 2:
      if (is(1)) {
        const std::string res = c.Res();
        c.Write(res + " = ADIN " + c.N(1));
      }
      return;
    case 12:
      if (is(0)) c.Write(c.Res() + " = INKEY");
      return;
    case 13:
      c.Write("CLEAR");
      return;
    case 14:
      c.Write("STOP");
      return;
    case 15:
      c.Write("CLEARWDT");
      return;
    case 16:
    case 34:
    case 35:
    case 32:
      if (is(3)) {
        const char* name = k == 16 ? "COUNT" : k == 34 ? "RCTIME" : k == 35 ? "PULSIN" : "POT";
        const std::string a = c.A(1), n = c.N(2);
        c.Write(std::string(name) + " " + a + ", " + n + ", " + c.V(3));
      }
      return;
    case 17:
    case 33:
      if (is(2)) {
        const std::string res = c.Res();
        const std::string a = c.A(1);
        c.Write(res + (k == 17 ? " = COUNTER " : " = POT ") + a + ", " + c.N(2));
      }
      return;
    case 18:
      if (is(2)) {
        // Argument 1 is copied back before argument 2.
        const std::string a = c.V(1);
        c.Write("SWAP " + a + ", " + c.V(2));
      }
      return;
    case 19:
      if (is(2)) {
        const std::string a = c.A(1);
        c.Write("DTMFOUT " + a + ", [" + c.L(2) + "]");
      } else if (is(4)) {
        const std::string a = c.A(1), n2 = c.N(2), n3 = c.N(3);
        c.Write("DTMFOUT " + a + ", " + n2 + ", " + n3 + ", [" + c.L(4) + "]");
      }
      return;
    case 20:
      if (is(3)) {
        const std::string a = c.A(1), n = c.N(2);
        c.Write("FREQOUT " + a + ", " + n + ", " + c.L(3));
      }
      return;
    case 21:
      if (is(2)) {
        const std::string a = c.A(1);
        c.Write("SOUND " + a + ", [" + c.L(2) + "]");
      }
      return;
    case 22:
    case 38:
      if (is(3)) {
        const std::string a = c.A(1), b = c.A(2);
        c.Write(std::string(k == 22 ? "HPWM " : "PWM ") + a + ", " + b + ", " + c.A(3));
      }
      return;
    case 23:
    case 27:
    case 29:
      if (is(3)) {
        const char* name = k == 23 ? "LOOKDOWN " : k == 27 ? "LOOKUP " : "LOOKUP2 ";
        const std::string n = c.N(1);
        const std::string list = c.L(2);
        c.Write(name + n + ", [" + list + "], " + c.V(3));
      }
      return;
    case 24:
    case 28:
    case 30:
      if (is(2)) {
        const char* name = k == 24 ? " = LOOKDOWN " : k == 28 ? " = LOOKUP " : " = LOOKUPL ";
        const std::string res = c.Res();
        c.Write(res + name + c.N(1) + ", [" + c.L(2) + "]");
      }
      return;
    case 25:
      if (is(3)) {
        const std::string n = c.N(1);
        const std::string list = c.L(2);
        c.Write("LOOKDOWN2 " + n + ", [" + list + "], " + c.V(3));
      } else if (is(4)) {
        const std::string n = c.N(1);
        const std::string list = c.L(3);
        c.Write("LOOKDOWN2 " + n + ", " + c.C(2) + " [" + list + "], " + c.V(4));
      }
      return;
    case 26:
      if (is(2)) {
        const std::string res = c.Res();
        c.Write(res + " = LOOKDOWNL " + c.N(1) + ", [" + c.L(2) + "]");
      } else if (is(3)) {
        const std::string res = c.Res();
        const std::string n = c.N(1);
        c.Write(res + " = LOOKDOWNL " + n + ", " + c.C(2) + " [" + c.L(3) + "]");
      }
      return;
    case 31:
      if (is(5)) ButtonLine(node, code, c);
      return;
    case 36:
    case 37:
      if (is(2)) {
        const std::string a = c.A(1);
        c.Write(std::string(k == 36 ? "PULSOUT " : "SERVO ") + a + ", " + c.N(2));
      }
      return;
    case 39:
    case 40:
    case 41:
    case 47:
      if (is(1)) {
        const char* name = k == 39 ? "PAUSE " : k == 40 ? "PAUSEUS " : k == 41 ? "DELAYCS " : "REVERSE ";
        c.Write(name + c.A(1));
      }
      return;
    case 42:
    case 43:
    case 44:
    case 45:
      if (is(1)) {
        const char* name = k == 42 ? "NAP " : k == 43 ? "SLEEP " : k == 44 ? "SNOOZE " : "SEED ";
        c.Write(name + c.N(1));
      }
      return;
    case 46:
      if (is(1)) RandomLine(node, code, c);
      return;
    case 58:
    case 59:
    case 60: {
      const TDodevurerKind suite = GetDodevurerKind();
      const bool allied = WritesAlliedBasic(suite);
      const TASTExp* a = node.Argument(0);
      const bool integer = allied && a != nullptr && a->TypeCode == basetype::kOrdinal;
      const char* names[] = {"COS", "SIN", "SQR"};
      const std::string name = std::string(integer ? "I" : "") + names[k - 58];
      function1(name.c_str());
      return;
    }
    case 61:
      infix("ATN");
      return;
    case 62:
      infix("DIG");
      return;
    case 63:
      infix("HYP");
      return;
    case 64:
      infix("REV");
      return;
    case 65:
      if (is(2)) {
        const std::string res = c.Res();
        const std::string a = c.N(1);
        c.Write(res + " = POW " + a + ", " + c.N(2));
      }
      return;
    case 66:
      infix("MIN");
      return;
    case 67:
      infix("MAX");
      return;
    default:
      break;
  }
  static const char* const kFunctions[] = {"ABS", "ACOS",  "ASIN", "ATAN", "EXP",
                                           "LOG", "LOG10", "TAN",  "DCD",  "NCD"};
  if (k >= 48 && k <= 57) function1(kFunctions[k - 48]);
}

bool GenerateExtendedCommand(TASTExpIDExt& node, TASTCode& code) {
  TASTExp* first = node.Argument(0);
  const uint8_t core = GetDodevurerCore();
  switch (node.Command) {
    case 3:
    case 4:
      EmitPinSelectLock(node, code, node.Command == 4);
      return true;
    case 5:
      node.Arguments.Generate(code);
      EmitAnalogReference(node, code);
      return true;
    default:
      break;
  }
  if (node.Command < 6 || node.Command > 11) {
    // The classic commands: a line for the BASIC back ends; the others call the routine.
    const TDodevurerKind suite = GetDodevurerKind();
    if (node.Command == 0 || !WritesBasicSource(suite)) return false;
    GenerateCommandLine(node, code);
    return true;
  }
  if (first == nullptr) return true;
  node.Arguments.Generate(code);
  const TPin pin = PinOf(first);
  if (pin.place == nullptr) {
    ASTError().SemanticError(kErrPortPin, first->position);
    if (node.Command == 6) TakeAnalogTemporaries(node, code, core == 0);
    return true;
  }
  const TPosition at = first->position;
  switch (node.Command) {
    case 6:
      if (core == 0)
        AnalogRead8(node, code, pin, at);
      else
        AnalogReadWide(node, code, pin, at);
      return true;
    case 7:
    case 8:
      SetPinMode(node, code, pin, at, node.Command == 7 ? 1 : 0);
      return true;
    default:
      break;
  }
  const int32_t board = Options().BoardId();
  const int32_t channel =
      node.FindSymbol(pin.tris) != nullptr ? PwmChannel(pin.key, pin.bit, board, core) : 0;
  if (channel == 0) {
    ASTError().SemanticError(kErrNoPwm, at);
    return true;
  }
  switch (node.Command) {
    case 9:
      EmitRegisterSteps(node, code, PwmEnableSteps(core, board, BoardTarget(), channel));
      return true;
    case 10:
      EmitRegisterSteps(node, code, PwmDisableSteps(core, board, BoardTarget(), channel));
      return true;
    case 11: {
      TASTExp* duty = node.Argument(1);
      TSym* reg = node.FindSymbol(DutyRegister(core, BoardTarget(), channel));
      if (reg == nullptr) {
        ASTError().SemanticError(kErrNotAvailable, node.position);
        return true;
      }
      if (duty == nullptr || duty->ResultPlace == nullptr) return true;
      duty->ResultPlace->RegisterStorage();
      code.AddStatement(opAssign, RegisterPlace(code, reg, 16), duty->ResultPlace);
      return true;
    }
    default:
      return true;
  }
  return true;
}

bool TASTCode::GenerateExtendedCommand(TASTExpIDExt& command) {
  return cv::GenerateExtendedCommand(command, *this);
}

}  // namespace cv
