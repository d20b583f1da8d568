// One RAM item: its real flag from the key, and the marks it sets on its symbol.
#include "compiler/codegen/cASTRAMItem.h"

#include "compiler/ast/cSymbol.h"

namespace cv {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
  const std::string t(suffix);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The key names a real: it holds none of the integer and address markers and ends with "_F32",
// or, holding no "_F32", with "_F64".
bool KeyNamesReal(const std::string& key) {
  for (const char* marker : {"_U08", "_S08", "_U16", "_S16", "_ADR", "_IADR", "_IADRB"})
    if (key.find(marker) != std::string::npos) return false;
  if (EndsWith(key, "_F32")) return true;
  return key.find("_F32") == std::string::npos && EndsWith(key, "_F64");
}

}  // namespace

TASTRamItem::TASTRamItem(TSym* symbol, bool real, int32_t sizeBits, int32_t address, std::string key)
    : Symbol(symbol), Key(std::move(key)), Address(address), SizeBits(sizeBits) {
  IsReal = real || KeyNamesReal(Key);
}

void TASTRamItem::MarkDeclared() {
  if (Symbol) Symbol->absoluteDebugAddress = 1;
}

void TASTRamItem::FixSymbolAddress(int32_t classBase) {
  if (!Symbol || Symbol->HasFinalAddress()) return;
  Symbol->finalAddress = classBase + Symbol->address;
}

}  // namespace cv
