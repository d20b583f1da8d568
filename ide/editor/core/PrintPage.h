#pragma once
// The page setup of printing and the print preview: margins in centimetres, and the header and
// footer texts with their placeholders #PAGE#, #PAGECOUNT# and #DATETIME#, split into lines and,
// within a line, into a left, a centred and a right-aligned part at its tab characters.
//
// Design choice: the texts are kept in the form the settings give them ("\r\n" between lines,
// "\t" between the parts of a line) and expanded only when a page is drawn, since the page count
// is known only after a counting pass over the whole text.
#include <string>
#include <string_view>
#include <vector>

namespace ide {

struct TPageSetup {
  double leftCm = 1.8, rightCm = 1.8, topCm = 2.54, bottomCm = 2.54;
  std::string header;  // empty: no header
  std::string footer;  // empty: no footer
};

// The page setup of the preview and of printing: the file name part of the path as the header
// and the page count and print time as the footer, both only when headerAndFooter is set.
TPageSetup PreviewPageSetup(std::string_view filePath, bool headerAndFooter);

// The footer the preview prints when "Header and Footer" is checked.
inline constexpr const char* kPreviewFooter = "\r\n\t\tPage #PAGE# of #PAGECOUNT#\r\n\t\t#DATETIME#";

// The text with every placeholder replaced: #PAGE# by the page number, #PAGECOUNT# by the page
// count, #DATETIME# by the date and time of printing.
std::string ExpandPlaceholders(std::string_view text, int page, int pageCount, std::string_view dateTime);

// One line of a header or footer: the text before the first tab is left-aligned, the text
// between the first and the second tab centred, the rest right-aligned.
struct THeaderLine {
  std::string left, centre, right;
  bool operator==(const THeaderLine&) const = default;
};

// The lines of a header or footer text; a line end at the very end starts no further line, so
// "name\r\n\r\n" is the name and one blank line. CR LF, LF and a lone CR each end a line.
std::vector<THeaderLine> HeaderLines(std::string_view text);

}  // namespace ide
