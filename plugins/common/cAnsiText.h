#pragma once
// The tools' texts are 8-bit Windows-1252 bytes (generated tables, the hand-over file, the text
// handed to the IDE); Qt's widgets and the clipboard hold Unicode. These two functions are the
// only crossing between the two.
#include <QString>
#include <string>
#include <string_view>

namespace plg {

QString AnsiToQString(std::string_view bytes);
// A character without a Windows-1252 byte becomes "?".
std::string QStringToAnsi(const QString& text);

}  // namespace plg
