#pragma once
// "Comma text": the item lists the system's class library reads from a single line, as the
// results file and the toolsuite reports use them. Items are separated by commas or by blanks
// (any byte from 1 to 32); a double quote starts a quoted item that runs to the next lone double
// quote, a doubled quote inside standing for one quote character; an unclosed quote takes the
// rest of the line. Two commas in a row give an empty item, and a comma that ends the line gives
// a final empty item. A NUL byte ends the text, as it ends the class library's character scan.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

std::vector<std::string> SplitCommaText(std::string_view text);

}  // namespace plat
