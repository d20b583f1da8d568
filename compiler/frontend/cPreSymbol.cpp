// Moving values between a symbol of the store and the directive values.
#include "compiler/frontend/cPreSymbol.h"

namespace cv {

void TPreSym::TakeValue(const TPreExp& value) {
  kind = value.kind;
  if (auto* o = dynamic_cast<const TPreExpOrdinal*>(&value))
    ordinalValue = o->value;
  else if (auto* r = dynamic_cast<const TPreExpReal*>(&value))
    realValue = r->value;
  else if (auto* s = dynamic_cast<const TPreExpString*>(&value))
    stringValue = s->value;
}

TPreValue TPreSym::MakeValue(TPosition pos) const {
  switch (kind) {
    case kPreKindBoolean:
    case kPreKindOrdinal:
      return std::make_unique<TPreExpOrdinal>(ordinalValue, kind, pos);
    case kPreKindReal:
      return std::make_unique<TPreExpReal>(realValue, pos);
    case kPreKindString:
      return TPreExpString::Raw(stringValue, pos);
    default:
      return std::make_unique<TPreExp>(pos);
  }
}

}  // namespace cv
