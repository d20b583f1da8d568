// The bracketed argument list: items rewritten as they are added, the passes forwarded to them,
// and the command-line text of the list.
#include "compiler/ast/cASTExpExt.h"

#include <string>

#include "compiler/ast/cASTExpConst.h"

namespace cv {

namespace {

TASTExp* AsExp(TASTLink* link) {
  return dynamic_cast<TASTExp*>(link);
}

// The text of an item: its constant's text, else its name.
std::string ConstantText(const TASTExp* item) {
  if (const auto* c = AsOrdinalConstant(item)) return std::to_string(c->Value);
  if (const auto* r = dynamic_cast<const TASTExpConstReal*>(item))
    return std::to_string(static_cast<double>(r->Value));
  return item->Name;
}

}  // namespace

TASTExpExt::TASTExpExt(TASTNode* parent, TPosition at) : TASTExp(parent) {
  position = at;
  SetTypeFlags(TKindSet{kind::kVariable});
  TypeCode = basetype::kOrdinal;
  SetBitSize(32);
}

TASTExpExt::~TASTExpExt() = default;

void TASTExpExt::AddArgument(std::unique_ptr<TASTExp>& expression) {
  if (!expression) return;
  expression->SetParent(this);
  RewriteExpression(expression);
  Items.Append(std::move(expression));
}

std::string TASTExpExt::ListText() const {
  std::string text;
  for (TASTLink* link = Items.First(); link != nullptr; link = link->Next()) {
    const TASTExp* item = AsExp(link);
    if (item == nullptr) break;
    if (const auto* s = AsStringConstant(item)) {
      text += "\"" + s->Text + "\", ";
      continue;
    }
    text += ConstantText(item) + ", ";
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty()) text.pop_back();  // the trailing comma
  return text;
}

bool TASTExpExt::References(TSym* symbol) {
  if (symbol != nullptr && (symbol == Symbol || symbol == RootSymbol)) return true;
  return Items.References(symbol);
}
void TASTExpExt::Resolve() {
  Items.Resolve();
}
void TASTExpExt::CheckTypes() {
  Items.CheckTypes();
}
void TASTExpExt::Optimise() {
  Items.Optimise();
}
void TASTExpExt::CollectCallOrder(TCodeList& code) {
  Items.CollectCallOrder(code);
}
void TASTExpExt::AnalyseAccess(TCodeList& code) {
  Items.AnalyseAccess(code);
}
void TASTExpExt::PrepareCode(TCodeList& code) {
  Items.PrepareCode(code);
}
void TASTExpExt::BuildCallGraph(TCodeList& code) {
  Items.BuildCallGraph(code);
}
void TASTExpExt::AddArgumentCallees(TASTCalleeList& callees) {
  Items.AddArgumentCallees(callees);
}
void TASTExpExt::CountUse(bool increment) {
  Items.CountUse(increment);
}
bool TASTExpExt::IsUsed() {
  return Items.IsUsed();
}
void TASTExpExt::PropagateSizes() {
  Items.PropagateSizes();
}
void TASTExpExt::Generate(TCodeList& code) {
  Items.Generate(code);
}

void TASTExpExt::ResetOccurrences() {
  TASTExp::ResetOccurrences();
  for (TASTLink* link = Items.First(); link != nullptr; link = link->Next())
    if (TASTExp* item = AsExp(link)) item->ResetOccurrences();
}

void TASTExpExt::CountOccurrences() {
  TASTExp::CountOccurrences();
  for (TASTLink* link = Items.First(); link != nullptr; link = link->Next())
    if (TASTExp* item = AsExp(link)) item->CountOccurrences();
}

bool TASTExpExt::UsesSymbol(const TSym* symbol) const {
  if (TASTExp::UsesSymbol(symbol)) return true;
  for (TASTLink* link = Items.First(); link != nullptr; link = link->Next())
    if (const TASTExp* item = AsExp(link); item != nullptr && item->UsesSymbol(symbol)) return true;
  return false;
}

}  // namespace cv
