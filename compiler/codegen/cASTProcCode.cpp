// The code list's side of procedure code: the inline copy of procedure bodies, its copy marks and
// the hidden template, and the register-bit assignment of the interrupt enables.
//
// Design choice: a copied body keeps its places (statements share places), except the labels it
// defines or jumps to: each gets one fresh label per copy, so two copies of one inline body never
// define the same label twice. The body itself stays in the list unwritten (its emit flag is
// clear), so it takes no room in the image; every copy is written.
#include "compiler/codegen/cASTProcCode.h"

#include <map>
#include <string>

#include "compiler/ast/cASTOpcodes.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

TASTPlaceLabel* AsLabel(TASTPlace* place) {
  auto* label = PlaceCast<TASTPlaceLabel>(place);
  if (label == nullptr || PlaceCast<TASTPlaceLabelComment>(label) != nullptr) return nullptr;
  return label;
}

std::string WithoutTrailingDigits(std::string name) {
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
  return name;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

void CopyInlineStatements(TASTCode& code, TASTCodeStatement* start, TASTCodeStatement* end) {
  TASTCodeStatement* from = start;
  while (from != nullptr && from != end) {
    TASTPlaceLabel* label = from->opcode == opLabel ? AsLabel(from->firstPlace) : nullptr;
    if (label != nullptr && label->ProcHead) break;
    from = from->next;
  }
  if (from == nullptr || from == end) return;
  const TDodevurerKind kind = GetDodevurerKind();
  TASTCodeStatement* firstCopy = nullptr;
  for (TASTCodeStatement* s = from->next; s != nullptr && s != end; s = s->next) {
    TASTCodeStatement* copy = CreateStatementOfKind(kind, s->opcode, s->firstPlace, s->operand1, s->operand2);
    copy->emit = 1;  // the template itself is not written
    code.AppendStatement(copy);
    if (firstCopy == nullptr) firstCopy = copy;
  }
  if (firstCopy == nullptr) return;
  const bool onlyOne = firstCopy == code.LastStatement;
  code.DeleteLastStatement();
  if (onlyOne) return;
  // Fresh names for the labels of the copy.
  std::map<TASTPlaceLabel*, TASTPlaceLabel*> renamed;
  for (TASTCodeStatement* s = firstCopy; s != nullptr; s = s->next) {
    if (s->opcode == opCall) continue;
    TASTPlaceLabel* old = AsLabel(s->firstPlace);
    if (old == nullptr || old->ProcHead || old->InterruptHead || old->FixedName || old->RelabelledCopy)
      continue;
    TASTPlaceLabel* fresh = code.NewLabel(WithoutTrailingDigits(old->Name), true);
    fresh->Kept = old->Kept;
    fresh->Generated = old->Generated;
    fresh->RelabelledCopy = 1;
    old->RelabelledCopy = 1;
    renamed[old] = fresh;
  }
  auto retarget = [&](TASTPlace*& place) {
    TASTPlaceLabel* label = AsLabel(place);
    if (label == nullptr) return;
    for (const auto& [old, fresh] : renamed)
      if (label == old || SameNameIgnoringCase(label->Name, old->Name)) {
        place = fresh;
        return;
      }
  };
  for (TASTCodeStatement* s = firstCopy; s != nullptr; s = s->next) {
    retarget(s->firstPlace);
    retarget(s->operand1);
    retarget(s->operand2);
  }
  for (const auto& [old, fresh] : renamed) {
    old->RelabelledCopy = 0;
    fresh->RelabelledCopy = 0;
  }
}

void TASTCode::CopyInline(TASTCodeStatement* start, TASTCodeStatement* end) {
  CopyInlineStatements(*this, start, end);
}

void TASTCode::ClearCopyMarks(TASTCodeStatement* start, TASTCodeStatement* end) {
  for (TASTCodeStatement* s = start; s != nullptr && s != end; s = s->next)
    if (TASTPlaceLabel* label = AsLabel(s->firstPlace)) label->RelabelledCopy = 0;
}

void TASTCode::HideStatements(TASTCodeStatement* first, TASTCodeStatement* last) {
  for (TASTCodeStatement* s = first; s != nullptr; s = s->next) {
    s->emit = 0;
    if (s == last) break;
  }
}

void TASTCode::AssignRegisterBit(TSym& reg, int32_t bit, int32_t value) {
  TASTPlaceID* target = NewIdPlace(&reg, 1, false);
  target->BitPlace = NewBitPlace(false, bit);
  AddStatement(opAssign, target, NewTypedOrdinalLiteral(8, false, value));
}

}  // namespace cv
