// Line texts of the module records of the debug information file. All record lines carry the
// same three-blank indentation; nesting shows only through the ".end" and ".eos" lines.
#include "compiler/codegen/cDebugItem.h"

#include <algorithm>

#include "compiler/ast/cSymbol.h"
#include "platform/Text.h"

namespace cv {

namespace {

const char* const kIndent = "   ";

std::string CutAtQuestionMark(const std::string& name) {
  return name.substr(0, name.find('?'));
}

// COUNT LENGTH T SIZE, shared by constant, variable, member and result lines.
std::string SizeFields(const TIdfRecord& r) {
  return IdfDec(r.count, 4) + " " + IdfDec(r.length, 4) + " ";
}

// The tail of a variable-like line: T SIZE and the name, or the structure number and the name.
std::string TypeTail(const TIdfRecord& r, const std::string& name) {
  if (r.structNumber >= 0) return "*" + IdfDec(r.structNumber, 5) + " " + name;
  return std::string(1, r.typeLetter) + IdfDec(r.size, 2) + "    " + name;
}

// A walk-added variable's address and bit from its storage symbol as it stands now.
void StoredAddress(const TIdfRecord& r, int32_t& address, int32_t& bit) {
  address = r.address;
  bit = r.bit;
  if (r.storage) IdfBitAddress(r.addressBase + r.storage->PlacedAddress(), r.bitOffset, address, bit);
}

}  // namespace

void TIdfModule::Add(TIdfRecord record) {
  if (scopes.empty() || scopes.back() >= records.size())
    records.push_back(std::move(record));
  else
    records[scopes.back()].children.push_back(std::move(record));
}

void AppendIdfHex(std::string& text, int64_t x, int n) {
  // At least one digit, as printf's field width: a zero of width 0 is "0".
  plat::AppendPaddedDigits(text, x < 0 ? static_cast<uint32_t>(x) : static_cast<uint64_t>(x), 16,
                           std::max(n, 1));
}

std::string IdfHex(int64_t x, int n) {
  std::string text;
  AppendIdfHex(text, x, n);
  return text;
}

std::string IdfDec(int64_t x, int n) {
  std::string text;
  if (x < 0) {
    text.push_back('-');
    plat::AppendPaddedDigits(text, static_cast<uint64_t>(-(x + 1)) + 1ull, 10, std::max(n, 1));
  } else {
    plat::AppendPaddedDigits(text, static_cast<uint64_t>(x), 10, std::max(n, 1));
  }
  return text;
}

std::string IdfAccess(int passingMode, bool isPublic) {
  switch (passingMode) {
    case 1:
      return "VAL";
    case 2:
      return "REF";
    case 3:
      return "CEF";
    default:
      return isPublic ? "PUB" : "PRI";
  }
}

char IdfTypeLetter(int typeCode, bool isSigned) {
  if (typeCode == 4) return 'F';
  return isSigned ? 'S' : 'U';
}

void IdfBitAddress(int32_t address, int32_t bitOffset, int32_t& byteAddress, int32_t& bit) {
  byteAddress = address;
  bit = bitOffset;
  if (bitOffset > 7) {
    byteAddress = address + bitOffset / 8;
    bit = bitOffset % 8;
  }
}

void IdfRecordLines(const TIdfRecord& r, const std::map<std::string, int32_t>& constAddresses,
                    std::vector<std::string>& lines) {
  switch (r.kind) {
    case TIdfKind::Import:
      lines.push_back(kIndent + std::string(".import ") + IdfDec(r.fileNumber, 3) + " " + r.name);
      return;
    case TIdfKind::Constant: {
      int32_t address = r.address;
      if (!r.constLabel.empty()) {
        const auto it = constAddresses.find(r.constLabel);
        address = it == constAddresses.end() ? -1 : it->second + r.constOffset;
      }
      lines.push_back(kIndent + std::string(".con ") + r.access + " $" + IdfHex(address, 7) + " " +
                      SizeFields(r) + std::string(1, r.typeLetter) + IdfDec(r.size, 2) + "    " + r.name);
      return;
    }
    case TIdfKind::Variable:
    case TIdfKind::Result: {
      const std::string head = r.kind == TIdfKind::Result ? ".ret PRI " : ".var " + r.access + " ";
      int32_t address = 0, bit = 0;
      StoredAddress(r, address, bit);
      lines.push_back(kIndent + head + "$" + IdfHex(address, 4) + " " + IdfDec(bit, 2) + " " + SizeFields(r) +
                      TypeTail(r, CutAtQuestionMark(r.name)));
      return;
    }
    case TIdfKind::Member:
      lines.push_back(kIndent + std::string(".var ") + IdfDec(r.offset, 4) + " " + SizeFields(r) +
                      TypeTail(r, r.name));
      return;
    case TIdfKind::Failed:
      lines.push_back(kIndent + std::string("*** EXCEPTION ***"));
      return;
    case TIdfKind::Procedure:
      lines.push_back(kIndent + r.procKind + " " + r.scope + " " + IdfDec(r.procNumber, 5) + " $" +
                      IdfHex(r.start, 5) + " " + IdfDec(r.span, 5) + " $" + IdfHex(r.frame, 4) + " " +
                      IdfDec(r.frameSize, 4) + " " + IdfDec(r.firstLine, 5) + " " + IdfDec(r.lastLine, 5) +
                      " " + r.name);
      for (const TIdfRecord& c : r.children) IdfRecordLines(c, constAddresses, lines);
      for (const TIdfRecord& c : r.result) IdfRecordLines(c, constAddresses, lines);
      lines.push_back(kIndent + std::string(".end"));
      return;
    case TIdfKind::Structure: {
      // A structure type without a number is not written, not even its members.
      if (r.structNumber < 0) return;
      lines.push_back(kIndent + std::string(".structure ") + r.scope + " " + IdfDec(r.structNumber, 5) + " " +
                      IdfDec(r.bytes, 4) + " " + r.name);
      std::vector<const TIdfRecord*> members;
      for (const TIdfRecord& c : r.children) members.push_back(&c);
      std::stable_sort(members.begin(), members.end(),
                       [](const TIdfRecord* a, const TIdfRecord* b) { return a->offset < b->offset; });
      for (const TIdfRecord* m : members) IdfRecordLines(*m, constAddresses, lines);
      lines.push_back(kIndent + std::string(".eos"));
      return;
    }
  }
}

}  // namespace cv
