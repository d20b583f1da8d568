#pragma once
// What the three units of an identifier's code share (cASTExpIDDataCode.cpp for data access,
// cASTExpIDCallCode.cpp for calls, casts and the computed call, cASTExpIDCode.cpp for the
// pointer registers and the entry points): the form a node takes, the walk that runs it, and
// one identifier's view of the code list.
//
// Design choice: the preparing and the generating walk run the same routine of a form. The
// routine asks its TAccess for places and statements; in the preparing walk the factories of
// temporaries only reserve them and answer no place, the other factories answer no place and no
// statement is written. So every temporary the generating walk makes is reserved by the
// preparing walk, by construction and not by a second copy of the decisions.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "compiler/ast/cASTExpID.h"
#include "compiler/codegen/cASTCode.h"

namespace cv::idcode {

// The forms an identifier's code takes.
enum class TForm {
  none,
  pointer,
  computedCall,
  cast,
  functionCall,
  subCall,
  scalar,
  bit,
  bitElement,
  wholeArray,
  element,
  wholeString,
  charElement,
  charConst,
  wholeStringArray,
  stringConst,
  stringElement,
};

// Which of the two code passes runs a form.
enum class TWalk { prepare, generate };

// The one classification both walks start from.
TForm Classify(const TASTExpID& id);

inline bool Has(const TKindSet& set, std::initializer_list<int> members) {
  for (int m : members)
    if (set.Has(m)) return true;
  return false;
}

inline TKindSet StringSetOf(const TSym* r) {
  TKindSet set{kind::kString};
  if (r != nullptr && r->Holds(kind::kProgramMemory)) set.Add(kind::kProgramMemory);
  return set;
}

// The setters of a place's fields; each leaves out an absent place (the preparing walk makes
// none, and an unbound or faulty expression may give none).
inline TASTPlaceOperandAddress* Op(TASTPlace* p) {
  return PlaceCast<TASTPlaceOperandAddress>(p);
}
inline void Mode(TASTPlace* p, uint8_t mode) {
  if (auto* o = Op(p)) o->AccessMode = mode;
}
inline void Size(TASTPlace* p, int32_t bits, bool isSigned) {
  if (auto* o = Op(p)) {
    o->SizeBits = bits;
    o->Signed = isSigned ? 1 : 0;
  }
}
inline void Offset(TASTPlace* p, int32_t bytes) {
  if (auto* o = Op(p)) o->ByteOffset = bytes;
}
inline void Bits(TASTPlace* p, TASTPlace* bit) {
  if (auto* o = Op(p)) o->BitPlace = bit;
}
inline void Room(TASTPlace* p, TASTPlace* room) {
  if (auto* o = Op(p)) o->RoomPlace = room;
}
inline void Kinds(TASTPlace* p, const TKindSet& set) {
  if (p != nullptr) p->KindSet = set;
}
inline void TypeCode(TASTPlace* p, uint8_t typeCode) {
  if (p != nullptr) p->TypeCode = typeCode;
}

// D := A, left out when the argument gave no place (an unbound or faulty expression).
inline void Move(TASTCode& code, TASTPlace* d, TASTPlace* a) {
  if (d != nullptr && a != nullptr) code.AddStatement(opAssign, d, a);
}

// One identifier's view of the code list in one walk: the names the access rules use.
class TAccess {
 public:
  TAccess(TASTExpID& node, TASTCode& code, TWalk walk);

  TASTExpID& id;
  TASTCode& code;
  TWalk walk;
  TSym* S = nullptr;
  TSym* R = nullptr;
  int32_t W = 16;
  int32_t C = 8;
  int32_t off = 0;
  int32_t ob = 0;
  int32_t ow = 0;
  int32_t n = 0;
  bool s = false;
  bool byRef = false;
  TASTExpID* base = nullptr;
  bool memberFollows = false;
  bool addressContext = false;
  uint8_t mode = 1;

  bool Preparing() const { return walk == TWalk::prepare; }

  // ---- the place factories of the rules ----
  TASTPlaceID* Id(TSym* x, int32_t bits, bool isSigned) {
    return Preparing() ? nullptr : code.NewIdPlace(x, bits, isSigned);
  }
  TASTPlaceTMPAddress* Ptr(const TKindSet& set, uint8_t typeCode, int32_t pointedTo) {
    if (Preparing()) {
      code.ReserveTemp(W);
      return nullptr;
    }
    return code.NewAddressTemp(set, typeCode, false, pointedTo, W);
  }
  TASTPlaceTMPData* Tmp(const TKindSet& set, uint8_t typeCode, bool isSigned, int32_t bits) {
    if (Preparing()) {
      code.ReserveTemp(bits);
      return nullptr;
    }
    return code.NewTemp(set, typeCode, isSigned, bits);
  }
  TASTPlaceTMPAddress* Copy(TASTPlace* x) { return Preparing() ? nullptr : code.CopyAsAddressTemp(x); }
  TASTPlace* Lit(int64_t v) { return Preparing() ? nullptr : code.NewOrdinalLiteral(v); }
  TASTPlace* Bit(int64_t v, bool mask) { return Preparing() ? nullptr : code.NewBitPlace(mask, v); }
  TASTPlace* Label(const std::string& prefix) { return Preparing() ? nullptr : code.NewLabel(prefix, true); }

  // ---- the statements of the rules ----
  void Assign(TASTPlace* d, TASTPlace* a) { Statement(opAssign, d, a, nullptr); }
  void Add(TASTPlace* d, TASTPlace* a, TASTPlace* b) { Statement(opAdd, d, a, b); }
  void Mul(TASTPlace* d, TASTPlace* a, TASTPlace* b) { Statement(opMultiply, d, a, b); }
  void Shl(TASTPlace* d, TASTPlace* a, TASTPlace* b) { Statement(opShiftLeft, d, a, b); }
  void Shr(TASTPlace* d, TASTPlace* a, TASTPlace* b) { Statement(opShiftRight, d, a, b); }
  void And(TASTPlace* d, TASTPlace* a, TASTPlace* b) { Statement(opAnd, d, a, b); }

  // ---- what the node keeps ----
  void Result(TASTPlace* p) {
    if (!Preparing()) id.ResultPlace = p;
  }
  void SetBitPlace(TASTPlace* p) {
    if (!Preparing()) id.BitPlace = p;
  }
  // Whether a place was made, for a rule that goes on only with one: the preparing walk takes
  // every place as made, so it reserves what the generating walk makes after it.
  bool Made(const TASTPlace* p) const { return Preparing() || p != nullptr; }

  // The run-time index, argument 0: prepared or generated; IndexBits answers its width as the
  // walk knows it (the preparing walk before the index is prepared, from its type).
  TASTExp* Index();
  int32_t IndexBits(TASTExp* x) const;

  // A := Copy(B's ResultPlace) [direct], size W, unsigned.
  TASTPlace* BaseAddress();
  // A := A + Lit(ob) when no member follows and off >= 8; answers whether it was added to.
  bool PlusOb(TASTPlace* a);
  bool Reads() const { return mode == 1 || mode == 2; }

 private:
  void Statement(uint8_t opcode, TASTPlace* d, TASTPlace* a, TASTPlace* b) {
    if (!Preparing()) code.AddStatement(opcode, d, a, b);
  }
  int32_t indexBits_ = 0;
};

// The code of a data form (scalar, bit, array, string and their elements) in one walk.
void DataForm(TAccess& a, TForm form);

// The calls: arguments and call, a function's result, casts, the computed call.
void PrepareArguments(TASTExpID& id, TASTCode& code);
void GenerateCall(TASTExpID& id, TASTCode& code);
void FunctionCall(TASTExpID& id, TASTCode& code, TWalk walk);
void CastForm(TASTExpID& id, TASTCode& code, TWalk walk);
void ComputedCall(TASTExpID& id, TASTCode& code, TWalk walk);

}  // namespace cv::idcode
