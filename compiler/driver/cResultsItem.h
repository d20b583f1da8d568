#pragma once
// TResultsItem: one line of a compilation's results as the project file gives it back: a
// message, warning, error or assembler error with its source place and the colours and picture a
// results view shows for its kind. ResultItemText is the one text form of an item that the IDE's
// results view and the console's tag lines share.
#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace cv {

enum TResultsKind : uint8_t {
  kResultError = 0,
  kResultWarning = 1,
  kResultMessage = 2,
  kResultHint = 3,
  kResultAssemblerError = 4,
};

class TResultsItem : public plat::TObject {
 public:
  int32_t line = 0;      // source line, 0 when none
  int32_t column = 0;    // source column, 0 when none
  std::string text;      // message text
  std::string fileName;  // source file path, empty when none
  uint8_t kind = kResultError;
  int32_t imageIndex = 0;  // picture of the kind in a list view
  int32_t colour = 0;      // text colour (0x00BBGGRR)
  int32_t background = 0;  // background colour

  // Stores the kind and, for kinds 0 to 3, its picture and colours; any other kind keeps them.
  void SetKind(uint8_t newKind);
};

// "[ERROR]", "[WARNING]", "[MESSAGE]", "[HINT]" or "[ASM ERROR]" by kind, then a blank and the
// file's name part when there is a file, " (" line ")" when the line is above 0, " : " and the
// text.
std::string ResultItemText(const TResultsItem& item);

}  // namespace cv
