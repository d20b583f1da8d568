// The list of hidden BUTTON state variables, and the pin maps and register-write tables of the
// analog, PWM and pin-select commands. The tables are plain data of the core and board, so the
// code step only looks the registers up and writes the steps; DISABLEPWM clears the very field
// ENABLEPWM selected for the same board and channel, read from the one pin-select table both use.
#include "compiler/ast/cASTExpIDExt.h"

#include <map>
#include <string>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTRoles.h"
#include "compiler/ast/cASTStatAssign.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "platform/Text.h"

namespace cv {

namespace {

std::map<std::string, TASTNode*>& ButtonVariables() {
  static std::map<std::string, TASTNode*> list;  // keys lower-cased: sorted, case-insensitive
  return list;
}

}  // namespace

TASTNode* FindButtonVariable(std::string_view name) {
  auto it = ButtonVariables().find(plat::LowerAscii(name));
  return it == ButtonVariables().end() ? nullptr : it->second;
}

void AddButtonVariable(std::string_view name, TASTNode* declaration) {
  ButtonVariables().emplace(plat::LowerAscii(name), declaration);
}

void ResetButtonVariables() {
  ButtonVariables().clear();
}

// ---- the command table ----------------------------------------------------------------------------

namespace {

// A set of toolsuite kinds, one bit per kind.
constexpr uint8_t Kinds(std::initializer_list<TDodevurerKind> kinds) {
  uint8_t bits = 0;
  for (TDodevurerKind k : kinds) bits = static_cast<uint8_t>(bits | (1u << k));
  return bits;
}

constexpr uint8_t kAll = (1u << kDodevurerKindCount) - 1;
constexpr uint8_t kAllied = Kinds({dkAllied8, dkAllied16, dkPellion});
constexpr uint8_t kPeripheral = Kinds({dkAllied16, dkGCC});
constexpr uint8_t kPbp = Kinds({dkPBP});

struct TCommandRow {
  const char* name;
  uint8_t code;
  uint8_t kinds;    // bit n: toolsuite kind n
  uint8_t pbpCode;  // a different code for PICBasic PRO (0: the same)
};

// In table order: the first matching name wins.
constexpr TCommandRow kCommands[] = {
    {"adcin", 1, kAll, 0},
    {"adin", 2, kAllied, 0},
    {"ppslock", 3, kPeripheral, 0},
    {"ppsunlock", 4, kPeripheral, 0},
    {"analogreference", 5, kPeripheral, 0},
    {"analogread", 6, Kinds({dkNative, dkAllied16, dkQuorvel, dkGCC}), 0},
    {"setdigital", 7, kPeripheral, 0},
    {"setanalog", 8, kPeripheral, 0},
    {"enablepwm", 9, kPeripheral, 0},
    {"disablepwm", 10, kPeripheral, 0},
    {"setduty", 11, kPeripheral, 0},
    {"inkey", 12, kAllied, 0},
    {"button", 31, kAll, 0},
    {"clear", 13, kAll, 0},
    {"stop", 14, kAll, 0},
    {"clearwdt", 15, kPbp, 0},
    {"count", 16, kAll, 0},
    {"counter", 17, kAllied, 0},
    {"swap", 18, kAll, 0},
    {"dtmfout", 19, kAll, 0},
    {"freqout", 20, kAll, 0},
    {"sound", 21, kAll, 0},
    {"hpwm", 22, kAll, 0},
    {"lookdown", 24, kAll, 23},
    {"lookdown2", 25, kPbp, 0},
    {"lookdownl", 26, kAllied, 0},
    {"lookup", 28, kAll, 27},
    {"lookup2", 29, kPbp, 0},
    {"lookupl", 30, kAllied, 0},
    {"pot", 33, kAll, 32},
    {"rctime", 34, kAll, 0},
    {"pulsin", 35, kAll, 0},
    {"pulsout", 36, kAll, 0},
    {"servo", 37, kAllied, 0},
    {"pwm", 38, kAll, 0},
    {"pause", 39, kPbp, 0},
    {"pauseus", 40, kPbp, 0},
    {"delaycs", 41, kAllied, 0},
    {"nap", 42, kPbp, 0},
    {"sleep", 43, kAll, 0},
    {"snooze", 44, kAllied, 0},
    {"seed", 45, kAllied, 0},
    {"random", 46, kAll, 0},
    {"reverse", 47, kAll, 0},
    {"abs", 48, kAll, 0},
    {"acos", 49, kAllied, 0},
    {"asin", 50, kAllied, 0},
    {"atan", 51, kAllied, 0},
    {"exp", 52, kAllied, 0},
    {"log", 53, kAllied, 0},
    {"log10", 54, kAllied, 0},
    {"tan", 55, kAllied, 0},
    {"dcd", 56, kAll, 0},
    {"ncd", 57, kAll, 0},
    {"cos", 58, kAll, 0},
    {"sin", 59, kAll, 0},
    {"sqr", 60, kAll, 0},
    {"atn", 61, kPbp, 0},
    {"dig", 62, kAll, 0},
    {"hyp", 63, kPbp, 0},
    {"rev", 64, kAll, 0},
    {"pow", 65, kAllied, 0},
    {"min", 66, kAll, 0},
    {"max", 67, kAll, 0},
};

}  // namespace

uint8_t ExtendedCommandCode(std::string_view lowerName, TDodevurerKind toolsuiteKind) {
  for (const TCommandRow& row : kCommands) {
    if (lowerName != row.name) continue;
    if (toolsuiteKind >= kDodevurerKindCount || (row.kinds & (1u << toolsuiteKind)) == 0) return 0;
    return toolsuiteKind == dkPBP && row.pbpCode != 0 ? row.pbpCode : row.code;
  }
  return 0;
}

std::string ButtonVariableName(const std::string& port, int32_t bit) {
  return "BTN_" + port + "_" + std::to_string(bit);
}

// ---- the node -------------------------------------------------------------------------------------------

TASTExpIDExt::TASTExpIDExt(TASTExpID& identifier)
    : TASTExpID(identifier.Parent(), identifier.position, identifier.Name) {
  for (std::unique_ptr<TASTLink>& link : identifier.Arguments.DetachAll()) {
    if (dynamic_cast<TASTExp*>(link.get()) == nullptr) continue;  // only expressions move
    link->SetParent(this);
    Arguments.Add(link);
  }
  Kept = true;
  identifier.BindSymbol(false);
  Symbol = identifier.Symbol;
  RootSymbol = identifier.RootSymbol;
  TakeTypeFromSymbol(Symbol);
  DetermineCommand();
  CreateButtonVariable();
}

void TASTExpIDExt::DetermineCommand() {
  const std::string name = plat::LowerAscii(RootSymbol != nullptr ? RootSymbol->name : Name);
  Command = ExtendedCommandCode(name, GetDodevurerKind());
}

bool TASTExpIDExt::IsPortPin(const TASTExp* argument) {
  const auto* id = dynamic_cast<const TASTExpID*>(argument);
  return id != nullptr && id->GetBitSize() == 1 && id->RootSymbol != nullptr && id->RootSymbol->portFlag != 0;
}

void TASTExpIDExt::CreateButtonVariable() {
  if (Command != 31) return;
  TASTExp* pin = Argument(0);
  if (!IsPortPin(pin) || pin->Symbol == nullptr) return;
  const std::string name = ButtonVariableName(pin->RootSymbol->name, pin->Symbol->bitOffset);
  ButtonVar = FindButtonVariable(name);
  if (ButtonVar != nullptr) return;
  // A new state byte in the module that declares BUTTON, cleared when the module starts.
  TASTNode* module = Symbol != nullptr ? Symbol->declaringNode : nullptr;
  while (module != nullptr && dynamic_cast<IASTModuleScope*>(module) == nullptr) module = module->Parent();
  auto* scope = dynamic_cast<IASTModuleScope*>(module);
  if (scope == nullptr) return;
  auto block = std::make_unique<TASTDecVarBlock>(module);
  block->position = position;
  block->visibility = kScopePrivate;
  TASTDecVar* variable = block->AddVar(name, position);
  block->SetType("BYTE", position);
  if (variable == nullptr || scope->Add(std::move(block)) == nullptr) return;
  if (variable->symbol != nullptr) variable->symbol->CountUse(true);
  AddButtonVariable(name, variable);
  ButtonVar = variable;
  auto clear = std::make_unique<TASTStatAssign>(module, position);
  auto target = std::make_unique<TASTExpID>(module, position, name);
  target->BindSymbol(false);
  clear->SetTarget(std::move(target));
  clear->SetValue(TASTExpConstOrdinal::FromValue(module, position, 0));
  scope->Add(std::move(clear));  // a statement goes into the module's main block
}

bool TASTExpIDExt::ArgCountIs(int n) {
  const int count = ArgumentTotal();
  if (count == n) return true;
  ASTError().SemanticError(count > n ? 85 : 86, position);
  return false;
}

// ---- the argument checks -------------------------------------------------------------------------------

namespace {

constexpr int kErrInvalidParameter = 3;
constexpr int kErrConstantExpected = 14;
constexpr int kErrConstantInteger = 16;
constexpr int kErrIntegerExpected = 21;
constexpr int kErrStringExpected = 26;
constexpr int kErrInvalidType = 33;
constexpr int kErrListExpected = 71;
constexpr int kErrNotByReference = 82;
constexpr int kErrParameterCount = 87;
constexpr int kErrNoCommand = 185;
constexpr int kErrPortPin = 124;

bool Fail(int number, TPosition at) {
  ASTError().SemanticError(number, at);
  return false;
}

bool IsWritable(const TASTExp* e) {
  return dynamic_cast<const TASTExpID*>(e) != nullptr && e->Symbol != nullptr &&
         (e->TypeSet.Has(kind::kVariable) || e->TypeSet.Has(kind::kArray) || e->TypeSet.Has(kind::kString)) &&
         !e->TypeSet.Has(kind::kConstant) && !e->TypeSet.Has(kind::kSub) &&
         !e->TypeSet.Has(kind::kFunction) && !e->TypeSet.Has(kind::kMacro);
}

void MarkWritten(TASTExp* e) {
  e->SetAccessMode(0);
  if (e->RootSymbol != nullptr) e->SetSymbolAccess();
}

bool Pin(TASTExp* e) {
  return TASTExpIDExt::IsPortPin(e) || Fail(kErrPortPin, e->position);
}
bool Ord(TASTExp* e) {
  return e->TypeCode == basetype::kOrdinal || Fail(kErrIntegerExpected, e->position);
}
bool Num(TASTExp* e) {
  return e->TypeCode == basetype::kOrdinal || e->TypeCode == basetype::kReal ||
         Fail(kErrIntegerExpected, e->position);
}
bool Chr(TASTExp* e) {
  return e->TypeCode == basetype::kChar || e->TypeCode == basetype::kOrdinal ||
         Fail(kErrIntegerExpected, e->position);
}
bool Var(TASTExp* e, TPosition node) {
  if (!Ord(e)) return false;
  if (!IsWritable(e)) return Fail(kErrNotByReference, node);
  MarkWritten(e);
  return true;
}
bool Out(TASTExp* e) {
  if (!Ord(e)) return false;
  MarkWritten(e);
  return true;
}
TASTExpExt* List(TASTExp* e) {
  auto* list = dynamic_cast<TASTExpExt*>(e);
  if (list == nullptr) Fail(kErrListExpected, e->position);
  return list;
}
bool ConstantList(TASTExp* e) {
  TASTExpExt* list = List(e);
  if (list == nullptr) return false;
  for (TASTLink* link = list->Items.First(); link != nullptr; link = link->Next()) {
    auto* item = dynamic_cast<TASTExp*>(link);
    if (item != nullptr && AsOrdinalConstant(item) == nullptr && AsStringConstant(item) == nullptr)
      return Fail(kErrConstantExpected, item->position);
  }
  return true;
}
bool Comparison(TASTExp* e) {
  const auto* text = AsStringConstant(e);
  if (text == nullptr) return Fail(kErrStringExpected, e->position);
  for (const char* op : {"<", "<=", "=", ">=", ">", "<>"})
    if (text->Text == op) return true;
  return Fail(kErrInvalidParameter, e->position);
}

}  // namespace

void TASTExpIDExt::CheckTypes() {
  TASTExpID::CheckTypes();
  if (ButtonVar != nullptr)
    if (auto* dec = dynamic_cast<TASTDecID*>(ButtonVar); dec != nullptr && dec->symbol != nullptr)
      dec->symbol->currentAccess = this;
  CheckCommandArguments();
}

bool TASTExpIDExt::CheckCommandArguments() {
  auto a = [this](int i) { return Argument(i - 1); };
  const int count = ArgumentTotal();
  switch (Command) {
    case 0:
      return Fail(kErrNoCommand, position);
    case 1:
      return ArgCountIs(2) && Ord(a(1)) && Var(a(2), position);
    case 2:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 56:
    case 57:
      return ArgCountIs(1) && Ord(a(1));
    case 3:
    case 4:
    case 13:
    case 14:
    case 15:
      return ArgCountIs(0);
    case 5:
      if (!ArgCountIs(1)) return false;
      return AsOrdinalConstant(a(1)) != nullptr || Fail(kErrConstantInteger, a(1)->position);
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 47:
      return ArgCountIs(1) && Pin(a(1));
    case 11:
    case 17:
    case 33:
    case 36:
    case 37:
      return ArgCountIs(2) && Pin(a(1)) && Ord(a(2));
    case 12:
      return ArgCountIs(0);
    case 16:
    case 32:
    case 34:
    case 35:
      return ArgCountIs(3) && Pin(a(1)) && Ord(a(2)) && Var(a(3), position);
    case 18: {
      if (!ArgCountIs(2)) return false;
      for (int i = 1; i <= 2; ++i) {
        // A whole string carries its characters' type code: its class tells it apart.
        const uint8_t t = a(i)->TypeCode;
        const bool string = a(i)->TypeClass == kTypeClassString || a(i)->TypeClass == kTypeClassStringArray;
        if (string || (t != basetype::kChar && t != basetype::kOrdinal && t != basetype::kReal))
          return Fail(kErrInvalidType, a(i)->position);
      }
      if (!IsWritable(a(1)) || !IsWritable(a(2))) return Fail(kErrNotByReference, position);
      MarkWritten(a(1));
      MarkWritten(a(2));
      return true;
    }
    case 19:
      if (count >= 1 && !Pin(a(1))) return false;
      if (count == 2) return List(a(2)) != nullptr;
      if (count == 4) return Ord(a(2)) && Ord(a(3)) && List(a(4)) != nullptr;
      return Fail(kErrParameterCount, position);
    case 20: {
      if (!ArgCountIs(3) || !Pin(a(1)) || !Ord(a(2))) return false;
      TASTExpExt* list = List(a(3));
      if (list == nullptr) return false;
      return list->Items.Count() <= 2 || Fail(kErrParameterCount, a(3)->position);
    }
    case 21:
      return ArgCountIs(2) && Pin(a(1)) && List(a(2)) != nullptr;
    case 22:
    case 38:
      return ArgCountIs(3) && Ord(a(1)) && Ord(a(2)) && Ord(a(3));
    case 23:
    case 27:
      return ArgCountIs(3) && Chr(a(1)) && ConstantList(a(2)) && Out(a(3));
    case 24:
    case 28:
      return ArgCountIs(2) && Chr(a(1)) && ConstantList(a(2));
    case 25:
      if (count == 3) return Chr(a(1)) && List(a(2)) != nullptr && Out(a(3));
      if (count == 4) return Chr(a(1)) && Comparison(a(2)) && List(a(3)) != nullptr && Out(a(4));
      return Fail(kErrParameterCount, position);
    case 26:
      if (count == 2) return Chr(a(1)) && List(a(2)) != nullptr;
      if (count == 3) return Chr(a(1)) && Comparison(a(2)) && List(a(3)) != nullptr;
      return Fail(kErrParameterCount, position);
    case 29:
      return ArgCountIs(3) && Chr(a(1)) && List(a(2)) != nullptr && Out(a(3));
    case 30:
      return ArgCountIs(2) && Chr(a(1)) && List(a(2)) != nullptr;
    case 31:
      return ArgCountIs(5) && Pin(a(1)) && Ord(a(2)) && Ord(a(3)) && Ord(a(4)) && Ord(a(5));
    case 46:
      return ArgCountIs(1) && Var(a(1), position);
    case 48:
    case 58:
    case 59:
    case 60: {
      if (!ArgCountIs(1)) return false;
      const TDodevurerKind kind = GetDodevurerKind();
      const uint8_t t = a(1)->TypeCode;
      if (kind == dkPBP && t != basetype::kOrdinal) return Fail(kErrIntegerExpected, a(1)->position);
      if (WritesAlliedBasic(kind) && t != basetype::kOrdinal && t != basetype::kReal)
        return Fail(kErrIntegerExpected, a(1)->position);
      return true;
    }
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
      return ArgCountIs(1) && Num(a(1));
    case 61:
    case 62:
    case 63:
    case 64:
    case 66:
    case 67:
      return ArgCountIs(2) && Ord(a(1)) && Ord(a(2));
    case 65:
      return ArgCountIs(2) && Num(a(1)) && Num(a(2));
    default:
      return true;
  }
}

// ---- binding, preparation, code ----------------------------------------------------------------------

int32_t TASTExpIDExt::FormalSize(int i) const {
  const auto* proc = Symbol != nullptr ? dynamic_cast<const TASTDecProc*>(Symbol->declaringNode) : nullptr;
  if (proc == nullptr || i < 0) return 0;
  const TASTDecFormalID* formal = proc->FirstFormal();
  for (int n = 0; formal != nullptr && n < i; ++n) formal = proc->NextFormal(formal);
  return formal != nullptr && formal->symbol != nullptr ? formal->symbol->SizeInBits() : 0;
}

void TASTExpIDExt::ReserveNarrowed(TCodeList& code, int i) {
  const TASTExp* argument = Argument(i);
  if (argument == nullptr) return;
  const int32_t formal = FormalSize(i);
  if (formal > 0 && formal < argument->GetBitSize()) code.ReserveTemp(formal);
}

bool TASTExpIDExt::IsWholeArray(const TASTExp* argument) {
  const auto* id = dynamic_cast<const TASTExpID*>(argument);
  return id != nullptr && id->RootSymbol != nullptr && id->RootSymbol->Holds(kind::kArray) &&
         id->ArgumentTotal() == 0;
}

void TASTExpIDExt::Resolve() {
  TASTExpID::Resolve();
  for (TASTLink* link = Arguments.First(); link != nullptr; link = link->Next()) {
    auto* id = dynamic_cast<TASTExpID*>(link);
    if (id == nullptr || id->Symbol == nullptr) continue;
    auto* constants = dynamic_cast<TASTDecConstArray*>(id->Symbol->declaringNode);
    if (constants != nullptr && constants->symbol != nullptr) constants->symbol->CountUse(false);
  }
}

bool TASTExpIDExt::ChecksOwnArguments() const {
  return Command == 0 || WritesOwnCode();
}

bool TASTExpIDExt::WritesOwnCode() const {
  if (Command == 0) return false;
  if (Command >= 3 && Command <= 11) return true;
  const TDodevurerKind suite = GetDodevurerKind();
  return WritesBasicSource(suite);
}

void TASTExpIDExt::PrepareCode(TCodeList& code) {
  if (!WritesOwnCode()) {
    TASTExpID::PrepareCode(code);
    return;
  }
  Arguments.PrepareCode(code);
  const int count = ArgumentTotal();
  auto n = [&](int i) { ReserveNarrowed(code, i - 1); };
  // A whole array that receives a value gets it through a temporary of its element's width.
  auto whole = [&](int i) {
    if (const TASTExp* a = Argument(i - 1); a != nullptr && IsWholeArray(a))
      code.ReserveTemp(a->ElementBits > 0 ? a->ElementBits : a->GetBitSize());
  };
  const int32_t resultBits = Symbol != nullptr ? Symbol->ResultSize() : 0;
  // The result's temporary, unless the value is a statement's or goes straight into a target.
  auto result = [&] {
    if (!StatementUse && !UseTarget && resultBits > 0) code.ReserveTemp(resultBits);
  };
  switch (Command) {
    case 1:
      if (count == 2) n(1), whole(2);
      break;
    case 2:
      if (count == 1) result(), n(1);
      break;
    case 6:
      if (count == 1) {
        result();
        if (GetDodevurerCore() == 0) code.ReserveTemp(16);
      }
      break;
    case 12:
      if (count == 0) result();
      break;
    case 16:
    case 32:
    case 34:
    case 35:
      if (count == 3) n(2), whole(3);
      break;
    case 17:
    case 33:
      if (count == 2) result(), n(2);
      break;
    case 18:
      if (count == 2) whole(1), whole(2);
      break;
    case 19:
      if (count == 4) n(2), n(3);
      break;
    case 20:
      if (count == 3) n(2);
      break;
    case 23:
    case 27:
    case 29:
      if (count == 3) n(1), whole(3);
      break;
    case 24:
    case 28:
    case 30:
      if (count == 2) result(), n(1);
      break;
    case 25:
      if (count == 3) n(1), whole(3);
      if (count == 4) n(1), whole(4);
      break;
    case 26:
      if (count == 2 || count == 3) result(), n(1);
      break;
    case 31:
      if (count == 5) n(2), n(3), n(4), n(5);
      break;
    case 36:
    case 37:
      if (count == 2) n(2);
      break;
    case 46:
      if (count == 1)
        if (const TASTExp* a = Argument(0); a != nullptr && (IsWholeArray(a) || a->GetBitSize() != 16))
          code.ReserveTemp(16);
      break;
    default:
      // PAUSE, PAUSEUS and DELAYCS (like HPWM and PWM) write their arguments as they are: only
      // the commands whose line narrows an argument reserve its temporary.
      if (Command >= 42 && Command <= 45 && count == 1) n(1);
      if (Command >= 48 && Command <= 60 && count == 1) result(), n(1);
      if (Command >= 61 && Command <= 67 && count == 2) result(), n(1), n(2);
      break;
  }
}

void TASTExpIDExt::Generate(TCodeList& code) {
  if (WritesOwnCode())
    if (code.GenerateExtendedCommand(*this)) return;
  TASTExpID::Generate(code);
}

}  // namespace cv

namespace cv {

namespace {

using TOp = TRegisterStep::TOp;

TRegisterStep Write(const std::string& reg, int64_t value, int32_t bits = 16) {
  return {TOp::Assign, reg, value, bits, -1, false};
}
TRegisterStep WriteBit(const std::string& reg, int32_t bit, int64_t value) {
  return {TOp::Assign, reg, value, 1, bit, false};
}
TRegisterStep FirstWrite(const std::string& reg, int64_t value, int32_t bits) {
  return {TOp::Assign, reg, value, bits, -1, true};
}

// A 5-bit pin-select field of a 16-bit RPOR register: cleared, then (unless clearing) set.
void PinSelectField(TRegisterSteps& steps, const std::string& reg, bool high, int64_t value, bool clearOnly) {
  steps.push_back({TOp::Unlock, {}, 0, 16, -1, false});
  steps.push_back({TOp::And, reg, high ? 0xE0FF : 0xFFE0, 16, -1, false});
  if (!clearOnly) steps.push_back({TOp::Or, reg, high ? value * 256 : value, 16, -1, false});
  steps.push_back({TOp::Lock, {}, 0, 16, -1, false});
}

struct TPinSelect {
  int32_t compare;  // output compare unit
  const char* reg;  // pin-select register, null when none
  bool high;        // core 1: the high field of the RPOR register
  int64_t value;    // the function number written
};

// The pin select ENABLEPWM writes for a channel; DISABLEPWM clears the same one.
TPinSelect PinSelectOf(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel) {
  if (core == 1) {
    static const TPinSelect board1[] = {
        {1, "RPOR3", true, 18}, {2, "RPOR4", false, 19}, {3, "RPOR4", true, 20}, {4, "RPOR5", false, 21}};
    static const TPinSelect board2[] = {
        {1, "RPOR4", true, 18}, {2, "RPOR2", false, 19}, {3, "RPOR2", true, 20}, {4, "RPOR5", false, 21}};
    if ((boardId == 1 || boardId == 2) && channel >= 1 && channel <= 4)
      return (boardId == 1 ? board1 : board2)[channel - 1];
    return {channel, nullptr, false, 0};
  }
  if (boardTarget && channel >= 1 && channel <= 5) {
    static const TPinSelect target[] = {{3, "RPB9R", false, 5},
                                        {1, "RPB4R", false, 5},
                                        {2, "RPB5R", false, 5},
                                        {4, "RPA2R", false, 5},
                                        {5, "RPA4R", false, 6}};
    return target[channel - 1];
  }
  return {channel, nullptr, false, 0};
}

std::string Oc(int32_t unit, const char* suffix) {
  return "OC" + std::to_string(unit) + suffix;
}

}  // namespace

int32_t AnalogChannel8(const std::string& tris, int32_t bit) {
  if (tris == "trisa") {
    static const int32_t a[] = {0, 1, 2, 3, -1, 4};
    return bit >= 0 && bit <= 5 ? a[bit] : -1;
  }
  if (tris == "trisb") {
    static const int32_t b[] = {12, 10, 8, 9, 11, 13};
    return bit >= 0 && bit <= 5 ? b[bit] : -1;
  }
  if (tris == "trisc" && bit >= 2 && bit <= 6) return 14 + (bit - 2);
  return -1;
}

int32_t AnalogChannel16(const std::string& tris, int32_t bit, bool boardTarget) {
  if (!boardTarget) return tris == "trisb" && bit >= 0 ? bit : -1;
  if (tris == "trisa" && (bit == 0 || bit == 1)) return bit;
  if (tris == "trisb") {
    if (bit >= 0 && bit <= 3) return bit + 2;
    if (bit >= 12 && bit <= 15) return 12 - (bit - 12);
  }
  return -1;
}

int32_t PwmChannel(const std::string& tris, int32_t bit, int32_t boardId, uint8_t core) {
  if (boardId == 1) return tris == "trisb" && bit >= 7 && bit <= 10 ? bit - 6 : 0;
  if (boardId == 2) {
    if (tris == "trisb") return bit == 9 ? 1 : bit == 4 ? 2 : bit == 5 ? 3 : 0;
    if (tris == "trisa") return bit == 2 ? 4 : (bit == 4 && core == 2) ? 5 : 0;
    return 0;
  }
  if (boardId == 100 || boardId == 101) return tris == "trisd" && bit >= 0 && bit <= 4 ? bit + 1 : 0;
  return 0;
}

TRegisterSteps PwmEnableSteps(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel) {
  TRegisterSteps steps;
  if (channel <= 0) return steps;
  const int32_t width = core == 2 ? 32 : 16;
  if (core == 2) {
    steps.push_back(FirstWrite("PR2", 4095, width));
    steps.push_back(FirstWrite("T2CON", boardTarget ? 80 : 96, width));
  } else {
    steps.push_back(FirstWrite("PR2", 1023, width));
    steps.push_back(FirstWrite("T2CON", 32, width));
    if (boardId != 1 && boardId != 2) return steps;  // no output compare wiring known
  }
  const TPinSelect select = PinSelectOf(core, boardId, boardTarget, channel);
  if (core == 1 && select.reg == nullptr) return steps;
  const int64_t k = core == 2 ? 32774 : 6;
  steps.push_back(WriteBit("T2CON", 15, 0));
  steps.push_back(Write(Oc(select.compare, "R"), 0));
  steps.push_back(Write(Oc(select.compare, "RS"), 0));
  steps.push_back(Write(Oc(select.compare, "CON"), k));
  steps.push_back(WriteBit("T2CON", 15, 1));
  if (select.reg != nullptr) {
    if (core == 1)
      PinSelectField(steps, select.reg, select.high, select.value, false);
    else
      steps.push_back(Write(select.reg, select.value, 32));
  }
  return steps;
}

TRegisterSteps PwmDisableSteps(uint8_t core, int32_t boardId, bool boardTarget, int32_t channel) {
  TRegisterSteps steps;
  if (channel <= 0) return steps;
  const TPinSelect select = PinSelectOf(core, boardId, boardTarget, channel);
  steps.push_back(Write(Oc(select.compare, "CON"), 0));
  if (select.reg == nullptr) return steps;
  if (core == 1)
    PinSelectField(steps, select.reg, select.high, 0, true);
  else
    steps.push_back(Write(select.reg, 0, 32));
  return steps;
}

std::string DutyRegister(uint8_t core, bool boardTarget, int32_t channel) {
  if (core == 2 && boardTarget) channel = channel == 1 ? 3 : channel == 2 ? 1 : channel == 3 ? 2 : channel;
  return Oc(channel, "RS");
}

}  // namespace cv
