// Options: declaring and binding, allowed values and ranges, matching with the preprocessor
// substitution, assigned values and their texts, and the DECLARE and CONFIG lines.
//
// Design choice: an assignment that fails (no allowed values, a value that is not allowed)
// reports its error and changes nothing on the symbol, so the option keeps the value it had
// and the back end never receives a value the device module did not allow.
#include "compiler/ast/cASTDecOption.h"

#include <algorithm>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTDecVar.h"
#include "compiler/ast/cASTExpConst.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/DelphiText.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrIncompatibleTypes = 1;
constexpr int kErrIdentifierNotDeclared = 6;
constexpr int kErrRedeclared = 10;
constexpr int kErrConstantIntegerExpected = 16;
constexpr int kErrInvalidOption = 130;
constexpr int kErrRangeTypes = 131;
constexpr int kErrDuplicateOption = 132;

void ReportAt(int number, TPosition at, std::string_view extra = {}) {
  ASTError().SemanticError(number, at, extra);
}

// The text an expression carries for its name: the attached name text, else its name.
std::string NameTextOf(const TASTExp& e) {
  return e.HasNameText1() ? e.NameText1 : e.Name;
}

void SetNameTextOf(TASTExp& e, const std::string& text) {
  if (e.HasNameText1())
    e.NameText1 = text;
  else
    e.Name = text;
}

}  // namespace

std::optional<std::string> ConfigFuseValue(TAST& tree, const std::string& fuseName) {
  TASTNode* main = tree.MainUnit();
  TSym* fuse = main != nullptr ? main->FindSymbolUnfiltered(fuseName) : nullptr;
  if (fuse == nullptr || !fuse->Holds(kind::kFuse) || plat::Trim(fuse->valueText).empty())
    return std::nullopt;
  return fuse->valueText;
}

std::string JoinValues(const std::vector<std::string>& values, const std::string& separator) {
  std::string joined;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) joined += separator;
    joined += values[i];
  }
  return joined;
}

// ---- TASTDecOption ------------------------------------------------------------------------

TASTDecOption::TASTDecOption(TASTNode* parent, TPosition declPosition, uint8_t declVisibility,
                             const std::string& optionName)
    : TASTDecFixed(parent, declPosition, optionName), visibility(declVisibility) {
  Declare(optionName, this, declVisibility);
}

TASTDecOption::~TASTDecOption() = default;

void TASTDecOption::Declare(const std::string& declaredName, TASTNode* declaringNode,
                            uint8_t declVisibility) {
  symbol = nullptr;
  if (TSym* found = FindSymbol(declaredName)) {
    if (found->Holds(kind::kOption))
      symbol = found;
    else
      ReportAt(kErrRedeclared, position, declaredName);
    return;
  }
  auto created = std::make_unique<TSym>(declaredName);
  created->scope = declVisibility;
  created->lookupScope = declVisibility;
  created->declaringNode = declaringNode;
  created->kinds = TKindSet{kind::kOption};
  symbol = AddSymbol(std::move(created));
}

TASTDecOption* TASTDecOption::DefiningNode() const {
  return symbol != nullptr ? dynamic_cast<TASTDecOption*>(symbol->optionNode) : nullptr;
}

bool TASTDecOption::MatchesAllowed(TASTExp& value) {
  for (const auto& item : allowedValues)
    if (item->Matches(&value)) return true;
  std::string text = NameTextOf(value);
  std::replace(text.begin(), text.end(), '.', ',');
  std::string replaced;
  bool matched = false;
  for (const std::string& part : plat::Split(text, ',')) {
    const auto option = PreControl().GetOptionText(plat::Trim(part));
    if (!option) continue;
    if (!matched) {
      replaced = option->text;
      matched = true;
    } else {
      replaced += "." + option->text;
    }
  }
  if (matched) SetNameTextOf(value, replaced);
  return matched;
}

void TASTDecOption::AddAllowedValue(std::unique_ptr<TASTExp> value) {
  if (!value || symbol == nullptr) return;
  FoldOnce(value);
  if (!value) return;
  if (symbol->hasValues && allowedValues.empty()) {
    ReportAt(kErrRedeclared, position, symbol->name);
    return;
  }
  symbol->optionNode = this;
  if (MatchesAllowed(*value)) {
    ReportAt(kErrDuplicateOption, value->position);
    return;
  }
  if (const TASTExpConstOrdinal* c = AsOrdinalConstant(value.get())) {
    allowedValues.push_back(std::make_unique<TASTDecOpOrdinal>(*c));
  } else if (const TASTExpConstReal* r = AsRealConstant(value.get())) {
    allowedValues.push_back(std::make_unique<TASTDecOpReal>(*r));
  } else if (const TASTExpConstString* s = AsStringConstant(value.get())) {
    allowedValues.push_back(std::make_unique<TASTDecOpString>(*s));
  } else {
    const std::string word = plat::LowerAscii(value->Name);
    if (word == "port")
      allowedValues.push_back(std::make_unique<TASTDecOpPort>(*value, false));
    else if (word == "portpin")
      allowedValues.push_back(std::make_unique<TASTDecOpPort>(*value, true));
    else
      allowedValues.push_back(std::make_unique<TASTDecOpVariant>(*value));
  }
  symbol->hasValues = 1;
}

void TASTDecOption::AddAllowedRange(std::unique_ptr<TASTExp> low, std::unique_ptr<TASTExp> high) {
  if (!low || !high || symbol == nullptr) return;
  FoldOnce(low);
  FoldOnce(high);
  if (!low || !high) return;
  if (symbol->hasValues && allowedValues.empty()) {
    ReportAt(kErrRedeclared, position, symbol->name);
    return;
  }
  symbol->optionNode = this;
  const TASTExpConstOrdinal* lo = AsOrdinalConstant(low.get());
  const TASTExpConstOrdinal* hi = AsOrdinalConstant(high.get());
  if (lo == nullptr) {
    ReportAt(kErrConstantIntegerExpected, low->position);
    return;
  }
  if (hi == nullptr) {
    ReportAt(kErrConstantIntegerExpected, high->position);
    return;
  }
  if (lo->TypeCode != hi->TypeCode) {
    ReportAt(kErrRangeTypes, high->position);
    return;
  }
  if (MatchesAllowed(*low)) {
    ReportAt(kErrDuplicateOption, low->position);
    return;
  }
  if (MatchesAllowed(*high)) {
    ReportAt(kErrDuplicateOption, high->position);
    return;
  }
  allowedValues.push_back(std::make_unique<TASTDecOpOrdinalRanged>(*lo, *hi));
  symbol->hasValues = 1;
}

void TASTDecOption::ClearValues() {
  assignedValues.clear();
}

void TASTDecOption::AddAssignedValue(const std::string& text) {
  auto less = [](const std::string& a, const std::string& b) {
    return plat::LowerAscii(a) < plat::LowerAscii(b);
  };
  auto at = std::lower_bound(assignedValues.begin(), assignedValues.end(), text, less);
  if (at != assignedValues.end() && plat::EqualsNoCase(*at, text)) return;
  assignedValues.insert(at, text);
}

bool TASTDecOption::ValueText(const TASTExp& value, std::string& text) const {
  if (const TASTExpConstOrdinal* c = AsOrdinalConstant(&value)) {
    text = std::to_string(c->Value);
    return true;
  }
  if (const TASTExpConstReal* r = AsRealConstant(&value)) {
    text = plat::FloatToStr(r->Value);
    return true;
  }
  if (const TASTExpConstString* s = AsStringConstant(&value)) {
    text = s->Text;
    return true;
  }
  const std::string name = NameTextOf(value);
  if (value.RootSymbol != nullptr) {
    const std::string head = plat::LowerAscii(name.substr(0, name.find('.')));
    if (head.rfind(plat::LowerAscii(value.RootSymbol->name), 0) != 0) {
      ReportAt(kErrInvalidOption, value.position, name);
      return false;
    }
  }
  text = name;
  return true;
}

void TASTDecOption::SetValue(std::unique_ptr<TASTExp> value) {
  if (!value || symbol == nullptr) return;
  FoldOnce(value);
  TASTDecOption* defining = DefiningNode();
  if (defining == nullptr) {
    ReportAt(kErrIdentifierNotDeclared, position, symbol->name);
    return;
  }
  FoldOnce(value);
  if (!value) return;
  if (!defining->MatchesAllowed(*value)) {
    ReportAt(kErrInvalidOption, value->position, NameTextOf(*value));
    return;
  }
  std::string text;
  if (!ValueText(*value, text)) return;
  TSym* output = symbol->outputName.empty() ? nullptr : FindSymbol(symbol->outputName);
  if (output != nullptr && symbol->Holds(kind::kFuse)) {
    // The fuse named by the output name writes the line: it needs this node's values too.
    output->valueText = text;
    output->assigningNode = this;
    AddAssignedValue(text);
  } else {
    symbol->valueText = text;
  }
  symbol->assigningNode = this;
}

void TASTDecOption::SetOutputName(const std::string& outputName) {
  if (symbol == nullptr) return;
  if (DefiningNode() != nullptr) {
    ReportAt(kErrRedeclared, position, outputName);
    return;
  }
  symbol->outputName = outputName;
}

void TASTDecOption::SetTarget(std::unique_ptr<TASTExp> /*target*/) {}

void TASTDecOption::BindTarget(std::unique_ptr<TASTExp> target, int kindMember) {
  if (!target) return;
  TSym* bound = target->Symbol;
  if (bound == nullptr) {
    ReportAt(kErrIdentifierNotDeclared, target->position, NameTextOf(*target));
    return;
  }
  if (bound->Holds(kindMember)) {
    if (symbol != nullptr) symbol->referenceTarget = bound;
  } else {
    ReportAt(kErrIncompatibleTypes, target->position);
  }
}

// ---- TASTDecDeclare -----------------------------------------------------------------------

TASTDecDeclare::TASTDecDeclare(TASTNode* parent, TPosition declPosition, uint8_t visibility,
                               const std::string& optionName)
    : TASTDecOption(parent, declPosition, visibility, optionName) {
  if (symbol == nullptr) return;
  if (symbol->Holds(kind::kFuse))
    ReportAt(kErrIncompatibleTypes, position);
  else
    symbol->kinds = TKindSet{kind::kOption, kind::kDeclare};
}

void TASTDecDeclare::SetTarget(std::unique_ptr<TASTExp> target) {
  BindTarget(std::move(target), kind::kDeclare);
}

void TASTDecDeclare::GenerateDeclares(TCodeList& code) {
  if (symbol == nullptr || symbol->optionNode != this || plat::Trim(symbol->valueText).empty()) return;
  if (symbol->assigningNode != nullptr && IsDebugMode()) {
    const TASTNode& at = *symbol->assigningNode;
    code.AddText("//  ON_ERROR F" + std::to_string(at.fileIndex) + ", L" + std::to_string(at.position.line) +
                 ", C" + std::to_string(at.position.column));
  }
  const std::string shown = plat::Trim(symbol->outputName).empty() ? symbol->name : symbol->outputName;
  code.AddSystemDefine("DECLARE " + shown + " = " + symbol->valueText);
}

// ---- TASTDecFuse --------------------------------------------------------------------------

TASTDecFuse::TASTDecFuse(TASTNode* parent, TPosition declPosition, uint8_t visibility,
                         const std::string& optionName)
    : TASTDecOption(parent, declPosition, visibility, optionName) {
  if (symbol == nullptr) return;
  if (symbol->Holds(kind::kDeclare))
    ReportAt(kErrIncompatibleTypes, position);
  else
    symbol->kinds = TKindSet{kind::kOption, kind::kFuse};
}

void TASTDecFuse::SetTarget(std::unique_ptr<TASTExp> target) {
  BindTarget(std::move(target), kind::kFuse);
}

void TASTDecFuse::GenerateConfig(TCodeList& code) {
  if (symbol == nullptr || symbol->optionNode != this || plat::Trim(symbol->valueText).empty()) return;
  const std::string shown = plat::Trim(symbol->outputName).empty() ? symbol->name : symbol->outputName;
  auto* assigning = dynamic_cast<TASTDecOption*>(symbol->assigningNode);
  std::string line;
  switch (GetDodevurerKind()) {
    case dkGCC:
      if (assigning == nullptr) return;
      if (GetDodevurerCore() == 1)
        line = "_" + plat::UpperAscii(shown) + "(" + JoinValues(assigning->assignedValues, " & ") + ")";
      else
        line = "#pragma config " + plat::UpperAscii(shown) + " = " +
               plat::UpperAscii(JoinValues(assigning->assignedValues, " & "));
      break;
    case dkAllied16:
      if (assigning == nullptr) return;
      line = "config " + shown + " " + JoinValues(assigning->assignedValues, ", ");
      break;
    case dkAllied8:
    case dkPellion:
      line = "   " + shown + " = " + symbol->valueText;
      break;
    default:
      line = "   CONFIG " + shown + " = " + symbol->valueText;
      break;
  }
  code.AddText(line);
}

}  // namespace cv
