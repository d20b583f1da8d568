#pragma once
// Texts fitted to a control: a path shortened from its front folders ("/.../c/file.txt") and a
// text cut with "...", plus the folder tests the folder picker uses. Widths come from a function
// (the control's font metrics in the program, a character count in tests), so the shortening
// rules are tested without fonts.
//
// Paths are "/" paths: there is no drive part. The shortening keeps the classic step order: the
// front folder names go one by one behind "...", then the leading "/" goes, then the "..."; the
// file name is never cut. Long texts are fitted by halving the search, not by one measurement per
// character, so a 100 000-character text costs a few dozen measurements.
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace ide {

using TTextWidth = std::function<int(const std::string&)>;

// The path shortened until width(result) <= maxWidth or nothing more can go.
std::string CompactPath(const std::string& path, int maxWidth, const TTextWidth& width);
// The text cut from its end and followed by "..." until it fits; the text itself when it fits.
std::string CompactText(const std::string& text, int maxWidth, const TTextWidth& width);

// The same measured in the control's font against its width. Texts are UTF-8.
std::string CompactPath(const QWidget& control, const std::string& path);
std::string CompactText(const QWidget& control, const std::string& text);

// True when the path names an existing folder; one trailing "/" is ignored.
bool FolderExists(const std::string& path);
// One trailing "/" removed, never from "/" itself.
std::string NormaliseFolder(std::string_view path);

}  // namespace ide
