// One results line (see cResultsItem.h): the colours and picture of each kind, and its one text
// form.
//
// Design choice: the kind decides everything else of an item, so setting the kind sets the
// colours and the picture together and an item can never show one kind's colour with another's
// tag.
#include "compiler/driver/cResultsItem.h"

#include "platform/Paths.h"

namespace cv {

namespace {

constexpr int32_t kDarkRed = 128;
constexpr int32_t kOrange = 171762;
constexpr int32_t kGreen = 32768;
constexpr int32_t kWhite = 16777215;

const char* KindTag(uint8_t kind) {
  switch (kind) {
    case kResultError:
      return "[ERROR]";
    case kResultWarning:
      return "[WARNING]";
    case kResultMessage:
      return "[MESSAGE]";
    case kResultHint:
      return "[HINT]";
    default:
      return "[ASM ERROR]";
  }
}

}  // namespace

void TResultsItem::SetKind(uint8_t newKind) {
  kind = newKind;
  switch (newKind) {
    case kResultError:
      imageIndex = 0;
      colour = kDarkRed;
      background = kWhite;
      break;
    case kResultWarning:
      imageIndex = 1;
      colour = kOrange;
      background = kWhite;
      break;
    case kResultMessage:
    case kResultHint:
      imageIndex = 2;
      colour = kGreen;
      background = kWhite;
      break;
    default:
      break;
  }
}

std::string ResultItemText(const TResultsItem& item) {
  std::string r = KindTag(item.kind);
  if (!item.fileName.empty()) r += " " + plat::ExtractFileName(item.fileName);
  if (item.line > 0) r += " (" + std::to_string(item.line) + ")";
  r += " : " + item.text;
  return r;
}

}  // namespace cv
