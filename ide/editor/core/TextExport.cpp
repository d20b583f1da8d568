// The HTML and RTF exporter (see the header).
#include "ide/editor/core/TextExport.h"

#include <algorithm>
#include <cstdio>

#include "platform/Cp1252.h"

namespace ide {

namespace {

TColor Resolve(TColor c, TColor fallback) {
  return IsRgbColor(c) ? c : fallback;
}

std::string CssColor(TColor c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
  return buffer;
}

// Calls lineBreak for every CR LF, LF or lone CR and chunk for the text between them.
template <typename Chunk, typename Break>
void SplitLines(const std::string& text, bool& pendingCr, Chunk chunk, Break lineBreak) {
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      pendingCr = false;
      continue;
    }
    if (i > from) chunk(std::string_view(text).substr(from, i - from));
    from = i + 1;
    // The LF of a CR LF split across two runs belongs to the break already written.
    if (c == '\n' && pendingCr) {
      pendingCr = false;
      continue;
    }
    pendingCr = c == '\r';
    lineBreak();
  }
  if (from < text.size()) chunk(std::string_view(text).substr(from));
}

std::string HtmlEscaped(std::string_view bytes) {
  std::string utf8 = plat::Cp1252ToUtf8(bytes);
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<TStyledRun> PlainRuns(const std::string& text) {
  if (text.empty()) return {};
  TStyledRun run;
  run.text = text;
  return {run};
}

std::string ExportHtml(const std::vector<TStyledRun>& runs, const TExportOptions& o) {
  std::string out;
  out += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>";
  out += HtmlEscaped(o.title);
  out += "</title>\r\n</head>\r\n<body style=\"background-color: " + CssColor(o.bgColor) + "\">\r\n";
  out += "<pre style=\"font-family: '" + HtmlEscaped(o.fontName) +
         "', monospace; font-size: " + std::to_string(o.fontSize) + "pt; color: " + CssColor(o.color) +
         "; background-color: " + CssColor(o.bgColor) + "\">";
  bool pendingCr = false;
  for (const TStyledRun& run : runs) {
    const TColor fore = Resolve(run.color, o.color);
    const TColor back = Resolve(run.bgColor, o.bgColor);
    std::string style;
    if (fore != o.color) style += "color: " + CssColor(fore) + "; ";
    if (back != o.bgColor) style += "background-color: " + CssColor(back) + "; ";
    if (run.fontStyles & fsBold) style += "font-weight: bold; ";
    if (run.fontStyles & fsItalic) style += "font-style: italic; ";
    if (run.fontStyles & (fsUnderline | fsStrikeOut))
      style += std::string("text-decoration:") + (run.fontStyles & fsUnderline ? " underline" : "") +
               (run.fontStyles & fsStrikeOut ? " line-through" : "") + "; ";
    if (!style.empty()) style.pop_back();
    const bool span = !style.empty();
    if (span) out += "<span style=\"" + style + "\">";
    SplitLines(
        run.text, pendingCr, [&](std::string_view chunk) { out += HtmlEscaped(chunk); },
        [&] { out += "\r\n"; });
    if (span) out += "</span>";
  }
  out += "</pre>\r\n</body>\r\n</html>\r\n";
  return out;
}

std::string ExportRtf(const std::vector<TStyledRun>& runs, const TExportOptions& o) {
  // The colour table: entry 1 the default text colour, entry 2 the default background, then
  // every other colour in the order of its first use.
  std::vector<TColor> colors = {o.color, o.bgColor};
  auto colorIndex = [&](TColor c) {
    auto found = std::find(colors.begin(), colors.end(), c);
    if (found == colors.end()) {
      colors.push_back(c);
      return static_cast<int>(colors.size());
    }
    return static_cast<int>(found - colors.begin()) + 1;
  };
  std::string body;
  bool pendingCr = false;
  for (const TStyledRun& run : runs) {
    const int fore = colorIndex(Resolve(run.color, o.color));
    const int back = colorIndex(Resolve(run.bgColor, o.bgColor));
    body += "{\\cf" + std::to_string(fore) + "\\highlight" + std::to_string(back);
    if (run.fontStyles & fsBold) body += "\\b";
    if (run.fontStyles & fsItalic) body += "\\i";
    if (run.fontStyles & fsUnderline) body += "\\ul";
    if (run.fontStyles & fsStrikeOut) body += "\\strike";
    body += ' ';
    SplitLines(
        run.text, pendingCr,
        [&](std::string_view chunk) {
          for (char ch : chunk) {
            const auto b = static_cast<uint8_t>(ch);
            if (ch == '\\' || ch == '{' || ch == '}') {
              body += '\\';
              body += ch;
            } else if (ch == '\t') {
              body += "\\tab ";
            } else if (b >= 0x80 || b < 0x20) {
              char hex[5];
              std::snprintf(hex, sizeof hex, "\\'%02x", b);
              body += hex;
            } else {
              body += ch;
            }
          }
        },
        [&] { body += "\\par\r\n"; });
    body += '}';
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 ";
  for (char ch : o.fontName)
    if (ch != ';' && ch != '{' && ch != '}' && ch != '\\') out += ch;
  out += ";}}\r\n{\\colortbl ;";
  for (TColor c : colors)
    out += "\\red" + std::to_string(RedOf(c)) + "\\green" + std::to_string(GreenOf(c)) + "\\blue" +
           std::to_string(BlueOf(c)) + ";";
  out += "}\r\n\\f0\\fs" + std::to_string(o.fontSize * 2) + "\\cb2 " + body + "}\r\n";
  return out;
}

}  // namespace ide
