// The intermediate code list itself: appending, removing and walking statements, text lines,
// inline assembler lines, source-line comments and debugger markers, and the rendering of the list
// into the program text of the selected back end.
//
// The markers carry their source position at fixed columns ("F001_000012_P000003 ; text"): the
// debug builder reads file, line, letter and procedure number back from the assembler listing at
// those columns, so the formats here must not drift.
#include "compiler/codegen/cASTCode.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "platform/Text.h"

namespace cv {

// ---------------------------------------------------------------------------------------------
// The statement-class table

namespace {

constexpr int kKindCount = 7;

std::array<TStatementMaker, kKindCount>& StatementClasses() {
  static std::array<TStatementMaker, kKindCount> table{};
  return table;
}

}  // namespace

TStatementMaker SetStatementClass(uint8_t kind, TStatementMaker maker) {
  if (kind >= kKindCount) return nullptr;
  TStatementMaker previous = StatementClasses()[kind];
  StatementClasses()[kind] = maker;
  return previous;
}

TASTCodeStatement* CreateStatementOfKind(uint8_t kind, uint8_t opcode, TASTPlace* dest, TASTPlace* op1,
                                         TASTPlace* op2) {
  if (kind < kKindCount && StatementClasses()[kind]) return StatementClasses()[kind](opcode, dest, op1, op2);
  return new TASTCodeStatement(opcode, dest, op1, op2);
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

namespace {

// In the C back end a string literal's place takes the label of its interned constant when it
// registers its storage, and the constant is written with the data. The 8-bit back end places the
// literals of its string statements itself from their text. A pool installed before (the compile
// sequence's, or a test's) is kept.
void InstallStringConstants() {
  if (!PlaceConstantServices().stringConstLabel)
    PlaceConstantServices().stringConstLabel = [](const std::string& text) {
      return GetDodevurerKind() == dkGCC ? ConstPlace().StringConstLabel(text) : text;
    };
}

}  // namespace

TASTCode::TASTCode() {
  InstallStringConstants();
  ResetFrameRange();
  Bank.Load();
}

TASTCode::~TASTCode() {
  RegisterScopes.Clear();
  TASTCodeStatement* s = FirstStatement;
  while (s) {
    TASTCodeStatement* next = s->next;
    delete s;
    s = next;
  }
  FirstStatement = LastStatement = nullptr;
  TASTPlace* p = FirstPlace;
  while (p) {
    TASTPlace* next = p->NextOwned;
    delete p;
    p = next;
  }
  FirstPlace = LastPlace = nullptr;
}

void TASTCode::OwnPlace(TASTPlace* place) {
  if (!place) return;
  // A place already in the chain has a successor or is the last one.
  if (place->NextOwned || place == LastPlace) return;
  if (LastPlace)
    LastPlace->NextOwned = place;
  else
    FirstPlace = place;
  LastPlace = place;
}

// ---------------------------------------------------------------------------------------------
// Statements

void TASTCode::AppendStatement(TASTCodeStatement* statement) {
  if (!statement) return;
  statement->next = nullptr;
  statement->previous = LastStatement;
  if (LastStatement)
    LastStatement->next = statement;
  else
    FirstStatement = statement;
  LastStatement = statement;
}

TASTCodeStatement* TASTCode::AddStatement(uint8_t opcode, TASTPlace* dest, TASTPlace* op1, TASTPlace* op2) {
  TASTCodeStatement* s = CreateStatementOfKind(GetDodevurerKind(), opcode, dest, op1, op2);
  AppendStatement(s);
  return s;
}

TASTCodeStatement* TASTCode::AddLabel(TASTPlace* place) {
  return AddStatement(opLabel, place, nullptr, nullptr);
}

void TASTCode::RemoveStatement(TASTCodeStatement* statement) {
  if (!statement) return;
  if (statement->previous)
    statement->previous->next = statement->next;
  else if (FirstStatement == statement)
    FirstStatement = statement->next;
  if (statement->next)
    statement->next->previous = statement->previous;
  else if (LastStatement == statement)
    LastStatement = statement->previous;
  delete statement;
}

void TASTCode::DeleteLastStatement() {
  RemoveStatement(LastStatement);
}

bool TASTCode::EndsWithProcReturn() const {
  const TASTCodeStatement* s = LastStatement;
  while (s && IsLabelComment(s->firstPlace)) s = s->previous;
  return s && s->opcode == opProcEnd;
}

// ---------------------------------------------------------------------------------------------
// Text lines

TASTCodeStatement* TASTCode::AddText(const std::string& text) {
  return AddLabel(Own(new TASTPlaceLabelComment(text)));
}

void TASTCode::AddAsmLine(const std::string& text, const std::string& clobber) {
  if (GetDodevurerKind() != dkGCC) {
    AddText("   @ " + text);
  } else if (!clobber.empty()) {
    AddText("   asm volatile(\"" + text + "\" ::: \"" + clobber + "\");");
  } else {
    AddText("   asm volatile(\"" + text + "\");");
  }
}

void TASTCode::AddAsmVolatile(const std::string& operands) {
  AddText("   asm volatile(" + operands + ");");
}

void TASTCode::AddSystemDefine(const std::string& text) {
  AddStatement(1, NewSystemDefine(text));
}

void TASTCode::AddMarker(const std::string& text) {
  AddLabel(Own(new TASTPlaceLabelComment(text, true)));
}

std::string TASTCode::FormatComment(const std::string& text, bool asAssembler) const {
  if (GetDodevurerKind() != dkGCC) return "   ' " + text;
  if (!asAssembler) return "   // " + text;
  std::string quoted = text;
  for (char& c : quoted)
    if (c == '"') c = '\'';
  if (GetDodevurerCore() == 2) return "   asm volatile(\"# // " + quoted + "\");";
  return "   asm volatile(\"; // " + quoted + "\");";
}

std::string TASTCode::ShortenText(const std::string& text) {
  if (text.size() <= 80) return text;
  return text.substr(0, 80) + "...";
}

// ---------------------------------------------------------------------------------------------
// Source lines and markers

void TASTCode::LoadSourceFile(int32_t fileIndex) {
  CurrentFileIndex = fileIndex;
  CurrentFileLines.clear();
  std::ifstream in(SourceFiles[static_cast<size_t>(fileIndex)].path, std::ios::binary);
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CurrentFileLines = plat::SplitLines(text);
}

void TASTCode::AddSourceLine(int32_t fileIndex, TPosition position) {
  const bool debug = IsDebugMode();
  const bool comments = ShowSourceComments();
  const bool asmComments = ShowAsmComments();
  if (!debug && !comments && !asmComments) return;
  if (fileIndex != CurrentFileIndex && fileIndex >= 0 && static_cast<size_t>(fileIndex) < SourceFiles.size())
    LoadSourceFile(fileIndex);
  if (fileIndex != CurrentFileIndex || fileIndex < 0) return;
  const int32_t line = position.line;
  if (line < 1 || static_cast<size_t>(line) > CurrentFileLines.size()) return;
  const std::string source = plat::Trim(CurrentFileLines[static_cast<size_t>(line - 1)]);
  const std::string head = "F" + plat::PaddedDecimal(fileIndex, 3) + "_" + plat::PaddedDecimal(line, 6);

  std::string marker;
  const int32_t proc = CurrentProcId();
  if (proc == 0) {
    marker = head + "_M" + plat::PaddedDecimal(fileIndex, 6) + " ; " + source;
  } else if (IsInlineProc()) {
    return;
  } else {
    marker = head + "_P" + plat::PaddedDecimal(proc, 6) + " ; " + source;
  }
  if (comments) AddText(FormatComment(source, false));
  if (asmComments) AddText(FormatComment(source, true));
  if (debug) AddMarker(marker);
}

void TASTCode::ConvertMarkers() {
  const uint8_t core = GetDodevurerCore();
  if (core != 0 && core != 1) return;
  const TDodevurerKind kind = GetDodevurerKind();
  long long n = 0;
  for (TASTCodeStatement* s = FirstStatement; s; s = s->next) {
    const auto* marker = PlaceCast<const TASTPlaceLabelComment>(s->firstPlace);
    if (!marker || !marker->Marker) continue;
    const std::string t = ShortenText(marker->Name);
    const std::string head = plat::Trim(t.substr(0, t.find(';')));
    const std::string number = plat::PaddedDecimal(n++, 6);
    std::string line;
    if (core == 1 && kind == dkGCC)
      line = "   asm volatile(\"; RD_I" + number + "_" + head + "\");";
    else if (core == 1)
      line = "   _REMARK_ RD_I" + number + "_" + head;
    else if (!WritesNativeText(kind))
      line = "   RD_I" + number + "_" + head + ":";
    else
      line = "   REMARK ?I" + number + "_" + t;
    s->firstPlace = Own(new TASTPlaceLabelComment(line, true));
  }
}

void TASTCode::Render(std::vector<std::string>& lines) {
  ConvertMarkers();
  for (TASTCodeStatement* s = FirstStatement; s; s = s->next) {
    if (!s->emit) continue;
    std::string text;
    s->Render(text);
    if (!text.empty()) lines.push_back(std::move(text));
  }
}

// ---------------------------------------------------------------------------------------------
// What the nodes ask of places

std::string TASTCode::PlaceText(const TASTPlace* place) const {
  return place != nullptr ? place->GetText() : std::string();
}

std::string TASTCode::PlaceByteText(TASTPlace* place, int32_t byteOffset) {
  if (place == nullptr) return {};
  TASTPlaceOperandAddress* part = CopyPlaceResized(place, 8, false);
  if (part == nullptr) return place->GetText();
  part->SetByteOffset(byteOffset);
  // Only a text line names the byte: its storage is registered here, as rendering registers a
  // statement's operands, so the byte is declared.
  part->RegisterStorage();
  return part->GetText();
}

void TASTCode::RegisterStorage(TASTPlace* place) {
  if (place != nullptr) place->RegisterStorage();
}

void TASTCode::SetReferenceMode(TASTPlace* place, uint8_t mode) {
  if (auto* storage = PlaceCast<TASTPlaceOperandAddress>(place)) storage->AccessMode = mode;
}

void TASTCode::SetLabelKept(TASTPlace* place, bool kept) {
  if (auto* label = PlaceCast<TASTPlaceLabel>(place)) label->Kept = kept ? 1 : 0;
}

// An element reached through a pointer is not indexed: the value is staged in a temporary and
// moved through the pointer, since an operation cannot write through one itself.
bool TASTCode::IsIndexed(const TASTPlace* place) const {
  return place != nullptr && ((IsTempAddress(place) && !cv::IsIndirect(place)) || HasCountPlace(place));
}

bool TASTCode::IsIndirect(const TASTPlace* place) const {
  return place != nullptr && cv::IsIndirect(place);
}

bool TASTCode::IsOrdinalLiteral(const TASTPlace* place) const {
  return cv::IsOrdinalLiteral(place);
}

std::string TASTCode::PinLatchName(const TASTPlace* place) const {
  return place != nullptr ? cv::PinLatchName(place) : std::string();
}

void TASTCode::MoveToRegister(TASTPlace* place, const std::string& name, TSym* latch) {
  auto* id = PlaceCast<TASTPlaceID>(place);
  if (id == nullptr) return;
  id->Name = name;
  // The C program knows a register by its storage (its address), not by its name: there the
  // place stays a view of the latch register's storage.
  id->StorageText = GetDodevurerKind() == dkGCC && latch != nullptr ? 1 : 0;
  if (latch != nullptr) {
    id->Symbol = latch;
    id->Address = latch->address;
  }
}

int32_t TASTCode::RamStart() const {
  return DataPlaceRAM().RAMStart();
}

}  // namespace cv
