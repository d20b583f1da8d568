// The keyword table (filled once, never changed) and the #TOKEN defines.
#include "compiler/ast/cASTDatabase.h"

#include "compiler/frontend/cPreControl.h"

namespace cv {

namespace {

const char* const kReservedWords[] = {
    "Absolute",   "Access",   "AddressOf", "And",        "AndAlso",  "As",        "Asm",      "Bit",
    "BitOf",      "Boolean",  "ByRef",     "ByRefConst", "Byte",     "ByVal",     "Call",     "Case",
    "CBool",      "CBit",     "CByte",     "CChar",      "CDbl",     "Char",      "CInt",     "CLng",
    "Clock",      "Compound", "Config",    "Const",      "Continue", "CSByte",    "CShort",   "CSng",
    "CStr",       "CUInt",    "CULng",     "CUShort",    "DelayMS",  "DelayUS",   "Device",   "Dim",
    "Disable",    "Do",       "Double",    "EEPROM",     "Else",     "ElseIf",    "Enable",   "End",
    "Enum",       "Erase",    "Exit",      "External",   "False",    "For",       "Function", "GoTo",
    "High",       "If",       "IfSym",     "Imports",    "Inline",   "Input",     "Integer",  "Interrupt",
    "Is",         "IsNot",    "LBound",    "Long",       "Loop",     "Low",       "Macro",    "Mod",
    "Module",     "New",      "Next",      "NotInline",  "Not",      "Nothing",   "Optional", "Or",
    "OrElse",     "Output",   "Overloads", "Port",       "Pointer",  "Private",   "Public",   "Rem",
    "Repeat",     "Restore",  "Return",    "Save",       "SByte",    "Select",    "Short",    "Single",
    "SizeOf",     "Static",   "Step",      "Stop",       "String",   "Structure", "Sub",      "System",
    "Then",       "To",       "Toggle",    "True",       "Type",     "UBound",    "UInteger", "ULong",
    "Union",      "Until",    "UShort",    "Volatile",   "While",    "With",      "Xor",      "Event",
    "RaiseEvent", "Handles"};

// A define's packed position; the entry's value holds the token's value.
class TDefinePosition : public plat::TObject {
 public:
  int32_t packed = 0;
};

TDefinePosition* PositionOf(const TSymData* entry) {
  return entry ? entry->ObjectAs<TDefinePosition>() : nullptr;
}

}  // namespace

TASTDatabase::TASTDatabase() {
  for (const char* word : kReservedWords)
    if (keywords_.Find(word) == nullptr) keywords_.Add(word);
}

std::string TASTDatabase::KeywordSpelling(std::string_view name) const {
  const TSymData* entry = keywords_.Find(name);
  return entry ? entry->name : std::string(name);
}

bool TASTDatabase::IsKeyword(std::string_view name) const {
  return keywords_.Find(name) != nullptr;
}

void TASTDatabase::ForEachKeyword(const std::function<void(const std::string&)>& visit) const {
  keywords_.ForEach([&](TSymData& entry) { visit(entry.name); });
}

void TASTDatabase::AddDefine(std::string_view name, int32_t value) {
  if (defines_.Find(name) != nullptr) return;
  TSymData* entry = defines_.Add(name);
  entry->value = value;
  entry->object = std::make_unique<TDefinePosition>();
}

void TASTDatabase::SetDefinePosition(std::string_view name, int32_t line, int32_t column) {
  TSymData* entry = defines_.Find(name);
  TDefinePosition* position = PositionOf(entry);
  if (position == nullptr || position->packed != 0) return;
  position->packed = static_cast<int32_t>((static_cast<uint32_t>(line - 1) << 16) |
                                          (static_cast<uint32_t>(column - 1) & 0xFFFFu));
}

std::string TASTDatabase::DefineSpelling(std::string_view name) const {
  const TSymData* entry = defines_.Find(name);
  return entry ? entry->name : std::string(name);
}

bool TASTDatabase::HasDefine(std::string_view name) const {
  return defines_.Find(name) != nullptr;
}

int32_t TASTDatabase::DefineValue(std::string_view name) const {
  const TSymData* entry = defines_.Find(name);
  return entry ? entry->value : -1;
}

int32_t TASTDatabase::DefinePosition(std::string_view name) const {
  const TDefinePosition* position = PositionOf(defines_.Find(name));
  return position ? position->packed : 0;
}

void TASTDatabase::ClearDefines() {
  defines_.Clear();
}

TASTDatabase& ASTDatabase() {
  static TASTDatabase database;
  return database;
}

void ConnectTokenRecorder(TPreControl& store) {
  store.onRecordToken = [](const std::string& name, int32_t value, TPosition position) {
    ASTDatabase().AddDefine(name, value);
    ASTDatabase().SetDefinePosition(name, position.line, position.column);
  };
}

}  // namespace cv
