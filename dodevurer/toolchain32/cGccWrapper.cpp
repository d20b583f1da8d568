// pic32-gcc (see cGccWrapper.h).
#include "dodevurer/toolchain32/cGccWrapper.h"

#include <cstdio>
#include <set>

#include "dodevurer/toolchain32/cCross32.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "platform/Text.h"

namespace ts::tc32 {

namespace {

const char* const kWrapper = "pic32-gcc";

// Options whose value is the next argument when it is not joined to them.
const std::set<std::string> kTwoWord = {"-o",        "-x",      "-I",         "-include",    "-imacros",
                                        "-isystem",  "-iquote", "-idirafter", "-MF",         "-MT",
                                        "-MQ",       "-D",      "-U",         "-B",          "-L",
                                        "-l",        "-T",      "-Xlinker",   "-Xassembler", "-Xpreprocessor",
                                        "-aux-info", "-e",      "-u",         "--param"};

// The chip maker's switches that have no meaning for Debian's compiler.
bool Dropped(const std::string& a) {
  return a == "-mno-smart-io" || a.rfind("-msmart-io", 0) == 0 || a == "-fno-short-double" ||
         a == "-mips32r2" || a == "-mips32" || a == "-mno-float" || a == "-mlegacy-libc" ||
         a == "-mno-legacy-libc";
}

bool IsIdentChar(char c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

}  // namespace

std::vector<std::string> BaseFlags() {
  return {"-march=m4k",           "-EL",
          "-msoft-float",         "-G0",
          "-ffreestanding",       "-fno-pic",
          "-mno-abicalls",        "-nostdlib",
          "-fno-stack-protector", "-fno-asynchronous-unwind-tables",
          "-ffunction-sections",  "-fdata-sections"};
}

std::vector<std::string> DeviceDefines(const TDevice32& d) {
  return {"-D__PIC32MX__",
          "-D__PIC32MX",
          "-D__" + d.name + "__",
          "-D__PIC" + d.name + "__",
          "-D__CV32_SERIES=" + std::to_string(d.SeriesNumber()),
          "-D__CV32_FLASH_SIZE=" + Hex(d.flashBytes),
          "-D__CV32_RAM_SIZE=" + Hex(d.ramBytes),
          "-D__CV32_BOOT_FLASH_SIZE=" + Hex(d.BootFlashBytes()),
          "-D__CV32_MAX_CLOCK=" + std::to_string(d.maxClockHz) + "u"};
}

TGccPlan TranslateGccArgs(const std::vector<std::string>& in, const std::string& includeFolder) {
  TGccPlan plan;
  plan.args = BaseFlags();
  if (!includeFolder.empty()) {
    plan.args.push_back("-isystem");
    plan.args.push_back(includeFolder);
  }
  bool cLanguage = false;  // set by "-x c"
  for (size_t i = 0; i < in.size(); ++i) {
    const std::string& a = in[i];
    if (a == "-B") {  // the chip maker's tool folders
      ++i;
      continue;
    }
    if (a.rfind("-B", 0) == 0 || Dropped(a)) continue;
    if (a.rfind("-mprocessor=", 0) == 0) {
      std::string name = a.substr(12);
      plan.device = FindDevice(name);
      if (!plan.device) {
        plan.error = "unknown processor '" + name + "'";
        return plan;
      }
      for (auto& d : DeviceDefines(*plan.device)) plan.args.push_back(d);
      continue;
    }
    if (a == "-save-temps") {
      plan.args.push_back("-save-temps=obj");
      continue;
    }
    if (kTwoWord.count(a) && i + 1 < in.size()) {
      plan.args.push_back(a);
      plan.args.push_back(in[i + 1]);
      if (a == "-x") cLanguage = in[i + 1] == "c";
      ++i;
      continue;
    }
    if (a.rfind("-x", 0) == 0 && a.size() > 2) cLanguage = a.substr(2) == "c";
    plan.args.push_back(a);
    bool source = !a.empty() && a[0] != '-' && (cLanguage || plat::EndsWithNoCase(a, ".c"));
    if (source) plan.cSources.push_back(plan.args.size() - 1);
  }
  return plan;
}

std::string RewriteInterruptHeads(const std::string& text, std::vector<TInterruptHandler>& handlers) {
  static const std::string kAttr = "__attribute__";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  int line = 1;
  bool lineStart = true;
  auto copyTo = [&](size_t end) {
    for (; i < end && i < text.size(); ++i) {
      if (text[i] == '\n') ++line;
      out += text[i];
    }
  };
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      lineStart = true;
      copyTo(i + 1);
      continue;
    }
    if (lineStart && c == '#') {
      // A preprocessor line, continuation lines included.
      size_t end = i;
      while (end < text.size() && text[end] != '\n') {
        if (text[end] == '\\' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        ++end;
      }
      copyTo(end);
      continue;
    }
    if (c != ' ' && c != '\t' && c != '\r') lineStart = false;
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      size_t end = text.find('\n', i);
      copyTo(end == std::string::npos ? text.size() : end);
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      copyTo(end == std::string::npos ? text.size() : end + 2);
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t end = i + 1;
      while (end < text.size() && text[end] != c && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
      copyTo(std::min(end + 1, text.size()));
      continue;
    }
    bool boundary = i == 0 || !IsIdentChar(text[i - 1]);
    if (!(boundary && text.compare(i, kAttr.size(), kAttr) == 0 &&
          (i + kAttr.size() >= text.size() || !IsIdentChar(text[i + kAttr.size()])))) {
      copyTo(i + 1);
      continue;
    }
    // __attribute__ ( ( items ) )
    size_t p = i + kAttr.size();
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    size_t open = p;
    int depth = 0;
    size_t close = std::string::npos;
    for (; p < text.size(); ++p) {
      if (text[p] == '(')
        ++depth;
      else if (text[p] == ')' && --depth == 0) {
        close = p;
        break;
      } else if (text[p] == '\n' || text[p] == ';' || text[p] == '{') {
        break;
      }
    }
    std::string inner;
    if (close != std::string::npos && text[open] == '(') {
      std::string whole = plat::Trim(std::string_view(text).substr(open + 1, close - open - 1));
      if (whole.size() >= 2 && whole.front() == '(' && whole.back() == ')')
        inner = whole.substr(1, whole.size() - 2);
    }
    if (inner.empty()) {
      copyTo(i + 1);
      continue;
    }
    std::vector<std::string> items;
    {
      int d = 0;
      std::string cur;
      for (char ch : inner) {
        if (ch == '(') ++d;
        if (ch == ')') --d;
        if (ch == ',' && d == 0) {
          items.push_back(plat::Trim(cur));
          cur.clear();
        } else {
          cur += ch;
        }
      }
      items.push_back(plat::Trim(cur));
    }
    bool interrupt = false;
    std::string vector;
    std::vector<std::string> kept;
    for (const auto& item : items) {
      size_t n = 0;
      while (n < item.size() && IsIdentChar(item[n])) ++n;
      std::string word = item.substr(0, n);
      std::string args;
      size_t lp = item.find('(', n);
      if (lp != std::string::npos && item.back() == ')')
        args = plat::Trim(item.substr(lp + 1, item.size() - lp - 2));
      if (word == "interrupt" || word == "__interrupt__") {
        interrupt = true;
      } else if (word == "vector" || word == "__vector__") {
        vector = args;
      } else if (!item.empty()) {
        kept.push_back(item);
      }
    }
    if (!interrupt && vector.empty()) {
      copyTo(i + 1);
      continue;
    }
    // The handler's name: the identifier after the attribute, followed by "(".
    size_t q = close + 1;
    while (q < text.size() && (text[q] == ' ' || text[q] == '\t')) ++q;
    size_t nameStart = q;
    while (q < text.size() && IsIdentChar(text[q])) ++q;
    std::string name = text.substr(nameStart, q - nameStart);
    while (q < text.size() && (text[q] == ' ' || text[q] == '\t')) ++q;
    bool isHead = !name.empty() && q < text.size() && text[q] == '(';
    kept.push_back("interrupt");
    kept.push_back("used");
    std::string replacement = kAttr + "((";
    for (size_t k = 0; k < kept.size(); ++k) replacement += (k ? ", " : "") + kept[k];
    replacement += "))";
    if (!vector.empty() && isHead) handlers.push_back({name, vector, line});
    out += replacement;
    i = close + 1;
  }
  return out;
}

std::string VectorStubs(const std::vector<TInterruptHandler>& handlers, const std::string& sourceName) {
  std::string s = "\n/* Interrupt vectors of this file. */\n";
  std::string file;
  for (char c : sourceName) {
    if (c == '\\' || c == '"') file += '\\';
    file += c;
  }
  for (const auto& h : handlers) {
    s += "#line " + std::to_string(h.line) + " \"" + file + "\"\n";
    s += "_Static_assert((" + h.vector + ") >= 0 && (" + h.vector + ") < 64, \"interrupt vector of " +
         h.name + " out of range (0 to 63)\");";
    s += " static void __attribute__((used)) __cv32_vector_" + h.name + "(void) { __asm__ volatile(";
    s += "\".pushsection .vector_%0,\\\"ax\\\",@progbits\\n\\t.set push\\n\\t.set noreorder\\n\\tj " +
         h.name + "\\n\\tnop\\n\\t.set pop\\n\\t.popsection\" : : \"i\"(" + h.vector + ")); }\n";
  }
  return s;
}

int Pic32GccMain(const std::vector<std::string>& argv, const std::string& wrapperFolder) {
  std::vector<std::string> in(argv.begin() + (argv.empty() ? 0 : 1), argv.end());
  TGccPlan plan = TranslateGccArgs(in, plat::JoinPath(Pic32Folder(wrapperFolder), "include"));
  if (!plan.error.empty()) {
    PrintError(kWrapper, plan.error);
    return 1;
  }
  std::string gcc = CrossTool("gcc");
  if (gcc.empty()) {
    PrintError(kWrapper, "mipsel-linux-gnu-gcc not found (Debian package gcc-mipsel-linux-gnu)");
    return 1;
  }
  // Sources with interrupt handlers in the chip maker's form are compiled from a rewritten copy.
  plat::TempFolder temp("pic32gcc");
  std::vector<std::string> quoteFolders;
  for (size_t index : plan.cSources) {
    const std::string source = plan.args[index];
    std::string text;
    if (!plat::ReadFileBytes(source, text)) continue;  // the compiler reports the missing file
    std::vector<TInterruptHandler> handlers;
    std::string rewritten = RewriteInterruptHeads(text, handlers);
    if (rewritten == text && handlers.empty()) continue;
    if (!temp.Valid()) {
      PrintError(kWrapper, "cannot create a working folder");
      return 1;
    }
    std::string header = "#line 1 \"";
    for (char c : source) {
      if (c == '\\' || c == '"') header += '\\';
      header += c;
    }
    header += "\"\n";
    if (!rewritten.empty() && rewritten.back() != '\n') rewritten += '\n';
    // The copy keeps the file name, so output and kept files are named as without the copy.
    std::string folder = temp.File(std::to_string(index));
    std::string copy = plat::JoinPath(folder, plat::ExtractFileName(source));
    if (!plat::CreateDirectories(folder) ||
        !plat::WriteFileAtomic(copy, header + rewritten + VectorStubs(handlers, source))) {
      PrintError(kWrapper, "cannot write " + copy);
      return 1;
    }
    plan.args[index] = copy;
    // Quoted includes still resolve beside the original.
    quoteFolders.push_back(plat::ExtractFileDir(plat::AbsolutePath(source)));
  }
  for (const auto& dir : quoteFolders) {
    plan.args.insert(plan.args.begin() + static_cast<std::ptrdiff_t>(BaseFlags().size()), dir);
    plan.args.insert(plan.args.begin() + static_cast<std::ptrdiff_t>(BaseFlags().size()), "-iquote");
  }
  return RunTool(gcc, plan.args);
}

}  // namespace ts::tc32
