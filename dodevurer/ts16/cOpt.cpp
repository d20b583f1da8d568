// The 16-bit assembly peephole pass (see cOpt.h).
#include "dodevurer/ts16/cOpt.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace ts::ts16 {

namespace {

bool IsMnemonicChar(char c) {
  return c == '.' || (c >= 'a' && c <= 'z');
}

bool IsOperandChar(char c) {
  return c == '#' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool IsMove(const std::string& m) {
  return m == "mov.b" || m == "mov";
}

}  // namespace

TItem TOpt::SplitLine(const std::string& line) {
  TItem item;
  std::string t = plat::Trim(line);
  size_t i = 0;
  while (i < t.size() && IsMnemonicChar(t[i])) item.Mnemonic += t[i++];
  if (item.Mnemonic.empty()) return item;
  while (i < t.size() && IsBlank(t[i])) ++i;
  while (i < t.size() && IsOperandChar(t[i])) item.Operand1 += t[i++];
  if (item.Operand1.empty()) return item;
  while (i < t.size() && (IsBlank(t[i]) || t[i] == ',')) ++i;
  while (i < t.size() && IsOperandChar(t[i])) item.Operand2 += t[i++];
  return item;
}

void TOpt::OptimiseLines(std::vector<std::string>& lines) const {
  for (size_t k = 1; k < lines.size(); ++k) {
    TItem prev = SplitLine(lines[k - 1]);
    TItem cur = SplitLine(lines[k]);
    // A move of w0 onto itself followed by another move does nothing.
    if (IsMove(prev.Mnemonic) && prev.Operand1 == "w0" && prev.Operand2 == "w0" && IsMove(cur.Mnemonic)) {
      lines[k - 1] = ";" + lines[k - 1];
      continue;
    }
    // WREG stored into a location and read straight back from it.
    if (prev.Mnemonic == "mov.b" && cur.Mnemonic == "mov.b" && prev.Operand1 == "WREG" &&
        prev.Operand1 == cur.Operand2 && prev.Operand2 == cur.Operand1) {
      lines[k] = ";" + lines[k];
    }
  }
}

bool TOpt::Optimise(const std::string& path) {
  if (!plat::FileExists(path)) return true;
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) return false;
  std::vector<std::string> lines = plat::SplitLines(bytes);
  OptimiseLines(lines);
  return plat::WriteFileAtomic(path, plat::JoinLinesCrLf(lines));
}

}  // namespace ts::ts16
