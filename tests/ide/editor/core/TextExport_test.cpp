// The HTML and RTF exports of styled runs: escaping, line ends of every kind (also a CR LF split
// between two runs), the colour table, and Windows-1252 bytes that survive in each format.
#include "ide/editor/core/TextExport.h"

#include <gtest/gtest.h>

namespace {

using ide::TStyledRun;

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return "<missing " + from + ">";
  const size_t b = text.find(to, a + from.size());
  return text.substr(a + from.size(), b == std::string::npos ? std::string::npos : b - a - from.size());
}

TEST(TextExport, HtmlEscapesMarkupDecodesTheCodePageAndKeepsOneBreakPerLine) {
  ide::TExportOptions o;
  o.title = "a<b>.bas";
  const std::string html = ide::ExportHtml(ide::PlainRuns("If a<b & c>\"d\" Then\r\nx = \x80\n\ry\r"), o);
  EXPECT_NE(html.find("<title>a&lt;b&gt;.bas</title>"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(Between(html, "; background-color: #FFFFFF\">", "</pre>"),
            "If a&lt;b &amp; c&gt;&quot;d&quot; Then\r\nx = \xE2\x82\xAC\r\n\r\ny\r\n");
}

TEST(TextExport, HtmlSpansCarryOnlyWhatDiffersFromTheDefaults) {
  ide::TExportOptions o;
  std::vector<TStyledRun> runs = {{"Dim", ide::Rgb(0, 0, 255), ide::clNone, ide::fsBold},
                                  {" x", ide::clNone, ide::clNone, 0},
                                  {" ' note", ide::Rgb(0, 128, 0), ide::Rgb(255, 255, 0), ide::fsItalic}};
  const std::string html = ide::ExportHtml(runs, o);
  EXPECT_NE(html.find("<span style=\"color: #0000FF; font-weight: bold;\">Dim</span> x<span"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("color: #008000; background-color: #FFFF00; font-style: italic;\"> ' note</span>"),
            std::string::npos);
}

TEST(TextExport, RtfDeclaresTheCodePageEscapesAndBuildsTheColourTable) {
  ide::TExportOptions o;
  std::vector<TStyledRun> runs = {{"a{b}\\c", ide::Rgb(255, 0, 0), ide::clNone, ide::fsBold},
                                  {"\r", ide::clNone, ide::clNone, 0},
                                  {"\n\xE9\x81\tz", ide::Rgb(255, 0, 0), ide::clNone, 0}};
  const std::string rtf = ide::ExportRtf(runs, o);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(
      rtf.find("{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}"),
      std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("{\\cf3\\highlight2\\b a\\{b\\}\\\\c}"), std::string::npos) << rtf;
  // The CR of one run and the LF of the next are one line break.
  EXPECT_NE(rtf.find("{\\cf1\\highlight2 \\par\r\n}{\\cf3\\highlight2 \\'e9\\'81\\tab z}"), std::string::npos)
      << rtf;
  EXPECT_EQ(rtf.find("\\par\r\n\\par"), std::string::npos);
}

}  // namespace
