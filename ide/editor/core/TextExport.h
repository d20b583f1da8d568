#pragma once
// The HTML and RTF exporter of a whole text: the text arrives as styled runs (bytes of
// Windows-1252 with their colours and font styles, as the editor draws them) and leaves as one
// HTML page or one RTF document. Save As writes them to files; "copy also as RTF" and the plug-in
// RTF request take the RTF text.
//
// The design choice a reader needs: the exporter knows no editor. The caller turns the editor's
// styles into runs (a colour of clNone means the export's default colour), so the two formats stay
// byte-for-byte testable without a window. Line ends inside runs may be CR LF, LF or a lone CR;
// each is one line break in the output. HTML names its code page as UTF-8 and carries every
// character decoded from Windows-1252; RTF declares code page 1252 and writes every byte above
// 0x7F as \'hh, so the bytes of the source survive.
#include <string>
#include <vector>

#include "ide/editor/core/LexerDefinition.h"

namespace ide {

struct TStyledRun {
  std::string text;         // Windows-1252 bytes
  TColor color = clNone;    // text colour; none: the default text colour
  TColor bgColor = clNone;  // background; none: the default background
  uint8_t fontStyles = 0;   // TFontStyle bits
};

struct TExportOptions {
  std::string title;  // HTML <title>; the file name by default
  std::string fontName = "Courier New";
  int fontSize = 10;                    // points
  TColor color = Rgb(0, 0, 0);          // default text colour (an RGB value)
  TColor bgColor = Rgb(255, 255, 255);  // default background (an RGB value)
};

// One HTML page with the whole text in a <pre> block; runs with other colours or font styles are
// <span>s with inline styles.
std::string ExportHtml(const std::vector<TStyledRun>& runs, const TExportOptions& options);
// One RTF document: a font table with the font, a colour table of every colour used, one group
// per run.
std::string ExportRtf(const std::vector<TStyledRun>& runs, const TExportOptions& options);

// Runs of a text in the base style only (every run takes the default colours).
std::vector<TStyledRun> PlainRuns(const std::string& text);

}  // namespace ide
