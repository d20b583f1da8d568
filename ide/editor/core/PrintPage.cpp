// Page setup texts of printing.
#include "ide/editor/core/PrintPage.h"

#include "platform/Paths.h"

namespace ide {

TPageSetup PreviewPageSetup(std::string_view filePath, bool headerAndFooter) {
  TPageSetup setup;
  if (headerAndFooter) {
    setup.header = plat::ExtractFileName(std::string(filePath)) + "\r\n\r\n";
    setup.footer = kPreviewFooter;
  }
  return setup;
}

std::string ExpandPlaceholders(std::string_view text, int page, int pageCount, std::string_view dateTime) {
  struct TPlaceholder {
    std::string_view name;
    std::string value;
  };
  const TPlaceholder placeholders[] = {{"#PAGECOUNT#", std::to_string(pageCount)},
                                       {"#PAGE#", std::to_string(page)},
                                       {"#DATETIME#", std::string(dateTime)}};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const TPlaceholder& p : placeholders)
      if (text.substr(i, p.name.size()) == p.name) {
        out += p.value;
        i += p.name.size();
        replaced = true;
        break;
      }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::vector<THeaderLine> HeaderLines(std::string_view text) {
  std::vector<THeaderLine> lines;
  THeaderLine line;
  int part = 0;
  bool open = false;  // a line has begun that no line end has closed yet
  auto partText = [&]() -> std::string& {
    return part == 0 ? line.left : part == 1 ? line.centre : line.right;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line = THeaderLine();
      part = 0;
      open = false;
      continue;
    }
    open = true;
    if (c == '\t' && part < 2)
      ++part;
    else
      partText() += c;
  }
  if (open) lines.push_back(line);
  return lines;
}

}  // namespace ide
