// The procedure-code services of the code list and the inline copy of procedure bodies.
//
// Design choice: a copied body keeps its places (statements share places), except the labels it
// defines or jumps to: each gets one fresh label per copy, so two copies of one inline body never
// define the same label twice. The body itself stays in the list unwritten (its emit flag is
// clear), so it takes no room in the image; every copy is written.
#include "compiler/codegen/cASTProcCode.h"

#include <map>
#include <string>

#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTServices.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/driver/cDodevurer.h"

namespace cv {

namespace {

TASTPlaceLabel* AsLabel(TASTPlace* place) {
  auto* label = dynamic_cast<TASTPlaceLabel*>(place);
  if (label == nullptr || dynamic_cast<TASTPlaceLabelComment*>(label) != nullptr) return nullptr;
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
  const uint8_t kind = GetDodevurerKind();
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

void InstallProcedureCodeServices() {
  TASTProcCodeServices& s = ASTRootServices().procedures;
  s.context = [](TASTCode& code) { return code.InterruptContext(); };
  s.setContext = [](TASTCode& code, uint8_t context) { code.SetInterruptContext(context); };
  s.frameAreaSize = [](TASTCode& code) { return code.FrameAreaSize(); };
  s.setFrameAreaSize = [](TASTCode& code, int32_t bits) { code.SetFrameAreaSize(bits); };
  s.frameEndMax = [](TASTCode& code) { return code.FrameEndMax(); };
  s.setFrameEndMax = [](TASTCode& code, int32_t bits) { code.SetFrameEndMax(bits); };
  s.frameStartMin = [](TASTCode& code) { return code.FrameStartMin(); };
  s.setFrameStartMin = [](TASTCode& code, int32_t bits) { code.SetFrameStartMin(bits); };
  s.resetFrameRange = [](TASTCode& code) { code.ResetFrameRange(); };
  s.skipProtected = [](TASTCode& code, TSym& procedure) { code.Bank.SkipProtected(procedure); };
  s.tempFrameBase = [](TASTCode& code) { return code.TempFrameBase; };
  s.setTempFrameBase = [](TASTCode& code, int32_t bits) { code.TempFrameBase = bits; };
  s.newProcLabel = [](TASTCode& code, const std::string& name, uint8_t kindByte) -> TASTPlace* {
    return code.NewProcLabel(name, kindByte);
  };
  s.newInterruptLabel = [](TASTCode& code, const std::string& name, const std::string& vector,
                           const std::string& ipl) -> TASTPlace* {
    return code.NewInterruptLabel(name, vector, ipl);
  };
  s.newLabel = [](TASTCode& code, const std::string& name, bool unique) -> TASTPlace* {
    return code.NewLabel(name, unique);
  };
  s.addLabel = [](TASTCode& code, TASTPlace* label) { code.AddLabel(label); };
  s.pushExitLabel = [](TASTCode& code, TASTPlace* label, TASTNode* node) {
    code.PushExitLabel(dynamic_cast<TASTPlaceLabel*>(label), node);
  };
  s.popExitLabel = [](TASTCode& code) { code.PopExitLabel(); };
  s.pushProc = [](TASTCode& code, int32_t id, bool isInline) { code.PushProc(id, isInline); };
  s.popProc = [](TASTCode& code) { code.PopProc(); };
  s.pushModule = [](TASTCode& code, int32_t module) { code.PushModule(module); };
  s.popModule = [](TASTCode& code) { code.PopModule(); };
  s.addStatement = [](TASTCode& code, uint8_t opcode) { code.AddStatement(opcode, nullptr); };
  s.addAsmLine = [](TASTCode& code, const std::string& text) { code.AddAsmLine(text); };
  s.addSourceLine = [](TASTCode& code, int32_t fileIndex, TPosition position) {
    code.AddSourceLine(fileIndex, position);
  };
  s.endsWithProcReturn = [](TASTCode& code) { return code.EndsWithProcReturn(); };
  s.newLongTemp = [](TASTCode& code, int32_t bits) -> TASTPlace* {
    return code.NewLongTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, bits);
  };
  s.reserveLongTemp = [](TASTCode& code, int32_t bits) { code.ReserveLongTemp(bits); };
  s.placeText = [](TASTCode& code, TASTPlace* place, int32_t byteOffset) -> std::string {
    if (place == nullptr) return {};
    if (byteOffset < 0) return place->GetText();
    TASTPlaceOperandAddress* part = code.CopyPlaceResized(place, 8, false);
    if (part == nullptr) return place->GetText();
    part->SetByteOffset(byteOffset);
    return part->GetText();
  };
  s.newIdPlace = [](TASTCode& code, TSym& symbol, int32_t bits, bool isSigned) -> TASTPlace* {
    return code.NewIdPlace(&symbol, bits, isSigned);
  };
  s.copyInline = [](TASTCode& code, TASTCodeStatement* start, TASTCodeStatement* end) {
    CopyInlineStatements(code, start, end);
  };
  s.clearCopyMarks = [](TASTCode&, TASTCodeStatement* start, TASTCodeStatement* end) {
    for (TASTCodeStatement* st = start; st != nullptr && st != end; st = st->next)
      if (TASTPlaceLabel* label = AsLabel(st->firstPlace)) label->RelabelledCopy = 0;
  };
  // The access walk's two flags are the identifiers' callee and access contexts.
  s.calledFromInterrupt = [](TASTCode& code) { return code.CalleeContext != 0; };
  s.setCalledFromInterrupt = [](TASTCode& code, bool flag) { code.CalleeContext = flag ? 1 : 0; };
  s.inHandler = [](TASTCode& code) { return code.AccessContext != 0; };
  s.setInHandler = [](TASTCode& code, bool flag) { code.AccessContext = flag ? 1 : 0; };
  s.freeTemps = [](TASTCode& code) { code.FreeTemps(); };
  s.assignRegisterBit = [](TASTCode& code, TSym& reg, int32_t bit, int32_t value) {
    TASTPlaceID* target = code.NewIdPlace(&reg, 1, false);
    target->BitPlace = code.NewBitPlace(false, bit);
    code.AddStatement(opAssign, target, code.NewTypedOrdinalLiteral(8, false, value));
  };
}

}  // namespace cv
