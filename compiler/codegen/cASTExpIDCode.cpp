// The code of identifier expressions: data access for every form (scalars, bits, arrays and their
// elements, strings and their characters, string arrays and their strings) reached directly, by
// reference or through a member's base, in each access mode; the calls with their argument
// passing; casts; the computed call of a procedure address; and the pointer-register forms.
//
// Design choice: PrepareCode and Generate walk the same decision tree (one classification of the
// node, then one routine per form), so every temporary that Generate makes was reserved by
// PrepareCode. Temporaries that no statement refers to are still made where the rules make them:
// they take their numbers and keep the place numbering, and therefore every back end's text, the
// same as a complete build expects.
#include "compiler/codegen/cASTExpIDCode.h"

#include <string>
#include <vector>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpBinOp.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTExpUnary.h"
#include "compiler/ast/cASTModule.h"
#include "compiler/ast/cASTUtils.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreControl.h"
#include "platform/Text.h"

namespace cv {

namespace {

constexpr int kErrVariantArray = 72;
constexpr int kErrEventParameters = 175;
constexpr int kErrByRefConstString = 184;
constexpr int kErrPointerRegister = 186;

bool Has(const TKindSet& set, std::initializer_list<int> members) {
  for (int m : members)
    if (set.Has(m)) return true;
  return false;
}

TKindSet StringSetOf(const TSym* r) {
  TKindSet set{kind::kString};
  if (r != nullptr && r->Holds(kind::kProgramMemory)) set.Add(kind::kProgramMemory);
  return set;
}

// The pointer to one character of a string: a scalar, in program memory when the string is
// (a ByRefConst string parameter points into program memory, so its characters are read there).
TKindSet CharacterSetOf(const TSym* r) {
  TKindSet set{kind::kVariable};
  if (r != nullptr && r->Holds(kind::kProgramMemory)) set.Add(kind::kProgramMemory);
  return set;
}

// D := A, left out when the argument gave no place (an unbound or faulty expression).
void Move(TASTCode& code, TASTPlace* d, TASTPlace* a) {
  if (d != nullptr && a != nullptr) code.AddStatement(opAssign, d, a);
}

TASTPlaceOperandAddress* Op(TASTPlace* p) {
  return dynamic_cast<TASTPlaceOperandAddress*>(p);
}

void Mode(TASTPlace* p, uint8_t mode) {
  if (auto* o = Op(p)) o->AccessMode = mode;
}
void Size(TASTPlace* p, int32_t bits, bool isSigned) {
  if (auto* o = Op(p)) {
    o->SizeBits = bits;
    o->Signed = isSigned ? 1 : 0;
  }
}
void Offset(TASTPlace* p, int32_t bytes) {
  if (auto* o = Op(p)) o->ByteOffset = bytes;
}
void Bits(TASTPlace* p, TASTPlace* bit) {
  if (auto* o = Op(p)) o->BitPlace = bit;
}
void Kinds(TASTPlace* p, const TKindSet& set) {
  if (p != nullptr) p->KindSet = set;
}

int32_t SizeOf(const TSym* s) {
  return s != nullptr ? s->SizeInBits() : 0;
}

int32_t ArgumentBits(TASTExp* x) {
  if (x == nullptr) return 0;
  if (x->ResultPlace != nullptr)
    if (int32_t bits = PlaceSizeBits(x->ResultPlace); bits > 0) return bits;
  return x->GetBitSize();
}

// k for a byte size of 2, 4 ... 128, else 0.
int PowerOfTwo(int64_t bytes) {
  for (int k = 1; k <= 7; ++k)
    if (bytes == (int64_t{1} << k)) return k;
  return 0;
}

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

// One identifier's view of the code list: the names the access rules use.
class TAccess {
 public:
  TAccess(TASTExpID& node, TASTCode& code) : id(node), code(code) {
    S = node.Symbol;
    R = node.RootSymbol;
    W = PointerWidth(node.TypeSet.Bytes(), R != nullptr ? R->passingMode : 0);
    C = CoreDataWidth();
    off = node.GetBitOffset();
    ob = off / 8;
    ow = off % 8;
    n = node.GetBitSize();
    s = node.Signed;
    byRef = R != nullptr && R->IsByReference();
    base = node.BaseIdentifier;
    memberFollows = node.FollowingMember != nullptr;
    addressContext = code.AccessContext != 0;
    mode = node.AccessMode;
  }

  TASTExpID& id;
  TASTCode& code;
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

  // ---- the place factories of the rules ----
  TASTPlaceID* Id(TSym* x, int32_t bits, bool isSigned) { return code.NewIdPlace(x, bits, isSigned); }
  TASTPlaceTMPAddress* Ptr(const TKindSet& set, uint8_t typeCode, int32_t pointedTo) {
    return code.NewAddressTemp(set, typeCode, false, pointedTo, W);
  }
  TASTPlaceTMPData* Tmp(const TKindSet& set, uint8_t typeCode, bool isSigned, int32_t bits) {
    return code.NewTemp(set, typeCode, isSigned, bits);
  }
  TASTPlaceTMPAddress* Copy(TASTPlace* x) { return code.CopyAsAddressTemp(x); }
  TASTPlace* Lit(int64_t v) { return code.NewOrdinalLiteral(v); }
  TASTPlace* Bit(int64_t v, bool mask) { return code.NewBitPlace(mask, v); }
  void Assign(TASTPlace* d, TASTPlace* a) { code.AddStatement(opAssign, d, a); }
  void Add(TASTPlace* d, TASTPlace* a, TASTPlace* b) { code.AddStatement(opAdd, d, a, b); }
  void Mul(TASTPlace* d, TASTPlace* a, TASTPlace* b) { code.AddStatement(opMultiply, d, a, b); }
  void Shl(TASTPlace* d, TASTPlace* a, TASTPlace* b) { code.AddStatement(opShiftLeft, d, a, b); }
  void Shr(TASTPlace* d, TASTPlace* a, TASTPlace* b) { code.AddStatement(opShiftRight, d, a, b); }
  void And(TASTPlace* d, TASTPlace* a, TASTPlace* b) { code.AddStatement(opAnd, d, a, b); }
  void Reserve(int32_t bits) { code.ReserveTemp(bits); }

  // A := Copy(B's ResultPlace) [direct], size W, unsigned.
  TASTPlace* BaseAddress() {
    TASTPlace* a = Copy(base != nullptr ? base->ResultPlace : nullptr);
    Mode(a, kAccessDirect);
    Size(a, W, false);
    return a;
  }
  // A := A + Lit(ob) when no member follows and off >= 8; answers whether it was added to.
  bool PlusOb(TASTPlace* a) {
    if (memberFollows || off < 8) return false;
    Add(a, a, Lit(ob));
    return true;
  }
  void Result(TASTPlace* p) { id.ResultPlace = p; }
  bool Reads() const { return mode == 1 || mode == 2; }
};

// ---- classification ---------------------------------------------------------------------------------

TForm Classify(const TASTExpID& id) {
  const TKindSet& t = id.TypeSet;
  const TSym* S = id.Symbol;
  if (id.PointerAccess) return TForm::pointer;
  if (Has(t, {kind::kSub, kind::kEventReference}) && Has(t, {kind::kVariable, kind::kArray}) &&
      id.StatementUse)
    return TForm::computedCall;
  if (Has(t, {kind::kType, kind::kStringType})) return TForm::cast;
  if (t.Has(kind::kFunction)) return TForm::functionCall;
  if ((Has(t, {kind::kSub, kind::kEventReference, kind::kMacro}) && id.StatementUse) ||
      t.Has(kind::kInterrupt))
    return TForm::subCall;
  if (S == nullptr) return TForm::none;
  const bool args = id.ArgumentTotal() > 0;
  if (t.Has(kind::kVariable)) return S->elementSize == 1 ? TForm::bit : TForm::scalar;
  if (t.Has(kind::kArray)) {
    if (S->elementSize == 1)
      return args ? TForm::bitElement : id.ConstIndexed ? TForm::bit : TForm::wholeArray;
    return args ? TForm::element : id.ConstIndexed ? TForm::scalar : TForm::wholeArray;
  }
  if (t.Has(kind::kStringArray))
    return args ? TForm::stringElement : id.ConstIndexed ? TForm::stringConst : TForm::wholeStringArray;
  if (t.Has(kind::kString)) {
    const bool array = S->Holds(kind::kStringArray);
    if (args) return array ? TForm::stringElement : TForm::charElement;
    if (id.ConstIndexed) return array ? TForm::stringConst : TForm::charConst;
    return array ? TForm::wholeStringArray : TForm::wholeString;
  }
  return TForm::none;
}

// ---- bounds -----------------------------------------------------------------------------------------

void PrepareBounds(TAccess& a) {
  TASTExpID& id = a.id;
  const TSym* S = a.S;
  const TSym* R = a.R;
  if (S == nullptr || R == nullptr) return;
  int64_t highest = 0;
  const bool stringArray = id.TypeSet.Has(kind::kStringArray);
  if (!a.byRef) {
    if (stringArray)
      highest = S->length > 0 ? (SizeOf(S) / S->length / 8) - 1 : -1;
    else
      highest = id.ElementBits > 0 ? (a.n - id.ElementBits) / id.ElementBits : 0;
  } else if (S == R) {
    if (R->elementCount == 0) {
      id.UpperIndexPlace = a.Id(a.R, 16, false);
      Offset(id.UpperIndexPlace, a.W / 8);
      id.ElementLengthPlace = a.Id(a.R, 8, false);
      Offset(id.ElementLengthPlace, a.W / 8 + 2);
      id.UpperIndexPlace->BoundLiteral = 1;
      id.ElementLengthPlace->BoundLiteral = 1;
      return;
    }
    highest = R->elementCount - 1;
  } else if (stringArray) {
    highest = S->length > 0 ? (SizeOf(S) / S->length / 8) - 1 : -1;
  } else {
    highest = S->elementSize > 0 ? (SizeOf(S) - S->elementSize) / S->elementSize : 0;
  }
  id.UpperIndexPlace = a.Lit(highest);
  id.ElementLengthPlace = a.Lit(S->length);
  id.UpperIndexPlace->BoundLiteral = 1;
  id.ElementLengthPlace->BoundLiteral = 1;
}

// ---- data forms -------------------------------------------------------------------------------------

void ScalarForm(TAccess& a) {
  TASTExpID& id = a.id;
  if (a.base != nullptr) {
    TASTPlace* p = a.BaseAddress();
    if (a.memberFollows) {
      Size(p, a.n, a.s);
      a.Result(p);
      return;
    }
    a.PlusOb(p);
    if (a.mode == 4) {
      a.Result(p);
      return;
    }
    TASTPlace* p2 = a.Copy(p);
    Size(p2, a.n, a.s);
    Mode(p2, kAccessIndirect);
    if (a.Reads()) {
      TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, id.TypeCode == basetype::kReal ? 4 : 3, a.s, a.n);
      a.Assign(t, p2);
      if (a.S->Holds(kind::kString)) t->TypeCode = basetype::kChar;
      a.Result(t);
    } else {
      a.Result(p2);
    }
    return;
  }
  if (a.byRef && !id.AnyOrdinal) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessDirect);
    if (a.mode == 4) {
      if (a.ob == 0) {
        a.Result(p);
        return;
      }
      TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
      a.Add(ptr, p, a.Lit(a.ob));
      a.Result(ptr);
      return;
    }
    if (a.addressContext && !a.memberFollows && a.ob == 0) {
      a.Result(p);
      return;
    }
    Mode(p, kAccessByReference);
    // A ByRefConst parameter points into program memory: so does the pointer it is read through.
    TKindSet pointed = id.TypeSet;
    if (a.R->Holds(kind::kProgramMemory)) pointed.Add(kind::kProgramMemory);
    TASTPlace* ptr = a.Ptr(pointed, id.TypeCode, a.n);
    if (a.memberFollows || a.ob == 0)
      a.Assign(ptr, p);
    else
      a.Add(ptr, p, a.Lit(a.ob));
    TASTPlace* p2 = a.Copy(ptr);
    Size(p2, a.n, a.s);
    Mode(p2, kAccessIndirect);
    a.Result(p2);
    if (a.Reads()) {
      TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, id.TypeCode, a.s, a.n);
      a.Assign(t, p2);
      a.Result(t);
    }
    return;
  }
  TASTPlaceID* p;
  if (a.S->aliasFlag != 0) {
    p = a.Id(a.R, a.n, a.s);
    p->TypeCode = a.S->baseType;
    p->IsReal = a.S->baseType == basetype::kReal ? 1 : 0;
  } else {
    p = a.Id(a.S, a.n, a.s);
    p->Address = a.R->address;
    p->StorageClass = a.R->storageClass;
    p->AbsoluteAlias = a.R->absolute;
    if (a.S->Holds(kind::kString)) p->KindSet = TKindSet{kind::kVariable};
  }
  if (!a.memberFollows && a.ob > 0) p->ByteOffset = a.ob;
  if (a.mode == 4) {
    p->SizeBits = 8;
    p->AccessMode = kAccessAddressOf;
  } else {
    p->AccessMode = kAccessDirect;
  }
  a.Result(p);
}

// The byte offset and bit of a bit inside its register or variable.
void SplitBit(const TAccess& a, int32_t& byte, int32_t& bit) {
  const uint8_t core = GetDodevurerCore();
  const bool system = a.R->systemFlag != 0;
  if (core == 2 && system) {
    byte = a.off / 32;
    bit = a.off % 32;
  } else if (core == 1 && system) {
    byte = a.off / 16;
    bit = a.off % 16;
  } else {
    byte = a.off / 8;
    bit = a.off % 8;
  }
}

void BitForm(TAccess& a) {
  TASTExpID& id = a.id;
  if (a.base != nullptr) {
    TASTPlace* p = a.BaseAddress();
    if (a.PlusOb(p)) p = a.Copy(p);
    if (a.mode == 0) {
      Mode(p, kAccessIndirect);
      Size(p, 1, false);
      Bits(p, a.Bit(a.ow, true));
      a.Result(p);
    } else if (a.mode == 4) {
      Mode(p, kAccessDirect);
      Size(p, a.W, false);
      id.BitPlace = a.Bit(a.ow, false);
      Bits(p, id.BitPlace);
      a.Result(p);
    } else {
      Mode(p, kAccessIndirect);
      Size(p, 1, false);
      Bits(p, a.Bit(a.ow, true));
      TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.C);
      a.Assign(t, p);
      a.Result(t);
    }
    return;
  }
  if (!a.byRef) {
    int32_t byte = 0;
    int32_t bit = 0;
    SplitBit(a, byte, bit);
    if (a.mode == 4) {
      TASTPlaceID* p = a.Id(a.R, a.n, a.s);
      p->AccessMode = kAccessAddressOf;
      p->ByteOffset = byte;
      id.BitPlace = a.Bit(bit, false);
      p->BitPlace = id.BitPlace;
      a.Result(p);
      return;
    }
    if (id.TypeSet.Has(kind::kProgramMemory)) {
      TASTPlaceID* p = a.Id(a.R, a.n, a.s);
      p->ByteOffset = a.ob;
      p->AccessMode = kAccessAddressOf;
      TASTPlace* ptr = a.Ptr(id.TypeSet, a.S->baseType, SizeOf(a.S));
      a.Assign(ptr, p);
      TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.C);
      TASTPlace* p2 = a.Copy(ptr);
      Mode(p2, kAccessIndirect);
      Size(p2, 1, false);
      a.Assign(t, p2);
      Bits(p2, a.Bit(a.ow, true));
      a.Result(t);
      return;
    }
    TASTPlaceID* p = a.Id(a.R, a.n, a.s);
    p->ByteOffset = byte;
    p->BitPlace = a.Bit(bit, false);
    p->AccessMode = kAccessDirect;
    a.Result(p);
    return;
  }
  // by reference: first the bit place
  TASTPlace* bp;
  if (id.ConstIndexed || a.R->baseType == basetype::kStructure) {
    bp = a.Bit(a.ow, true);
  } else if (a.R->elementSize == 1 || a.S->elementSize != 1) {
    id.BitPlace = a.Id(a.R, a.C, false);
    Offset(id.BitPlace, a.W / 8);
    bp = id.BitPlace;
  } else {
    bp = a.Bit(a.ow, true);
  }
  auto pointerToItem = [&](const TKindSet& set) {
    TASTPlace* ptr = a.Ptr(set, a.S->baseType, SizeOf(a.S));
    Mode(ptr, kAccessDirect);
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessByReference);
    if (!a.memberFollows) {
      if (a.off < 8)
        a.Assign(ptr, p);
      else
        a.Add(ptr, p, a.Lit(a.ob));
    }
    return ptr;
  };
  if (a.mode == 0) {
    if (a.addressContext && !a.memberFollows && a.off < 8) {
      a.Ptr(a.S->kinds, a.S->baseType, SizeOf(a.S));  // kept for the place numbering
      TASTPlace* p = a.Id(a.R, a.W, false);
      Mode(p, kAccessDirect);
      a.Result(p);
      return;
    }
    TASTPlace* ptr = pointerToItem(a.S->kinds);
    TASTPlace* p2 = a.Copy(ptr);
    Mode(p2, kAccessIndirect);
    Size(p2, 1, false);
    Bits(p2, bp);
    a.Result(p2);
    return;
  }
  if (a.mode == 4) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Bits(p, bp);
    if (a.memberFollows || a.off < 8) {
      a.Result(p);
      return;
    }
    TASTPlace* ptr = a.Ptr(a.S->kinds, a.S->baseType, SizeOf(a.S));
    Mode(ptr, kAccessDirect);
    a.Add(ptr, p, a.Lit(a.ob));
    Bits(ptr, bp);
    a.Result(ptr);
    return;
  }
  TASTPlace* ptr = pointerToItem(id.TypeSet);
  TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.C);
  TASTPlace* p2 = a.Copy(ptr);
  Mode(p2, kAccessIndirect);
  Size(p2, 1, false);
  a.Assign(t, p2);
  Bits(p2, bp);
  a.Result(t);
}

void BitElementForm(TAccess& a) {
  TASTExpID& id = a.id;
  TASTExp* x = id.Argument(0);
  x->Generate(a.code);
  TASTPlace* index = a.Tmp(TKindSet{kind::kVariable}, 3, false, ArgumentBits(x));
  id.BitPlace = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.C);
  TASTPlace* source = x->ResultPlace;
  if (a.ow == 0) {
    a.And(id.BitPlace, x->ResultPlace, a.Lit(7));
  } else {
    a.Add(index, x->ResultPlace, a.Lit(a.ow));
    a.And(id.BitPlace, index, a.Lit(7));
    source = index;
  }
  a.Shr(index, source, a.Lit(3));
  TASTPlace* ptr = nullptr;
  TASTPlace* p2 = nullptr;
  auto finishAtPointer = [&]() {
    if (a.mode == 4) {
      Bits(ptr, id.BitPlace);
      a.Result(ptr);
    } else {
      p2 = a.Copy(ptr);
      Mode(p2, kAccessIndirect);
      Size(p2, 1, false);
      Bits(p2, id.BitPlace);
      a.Result(p2);
    }
  };
  if (a.base != nullptr) {
    ptr = a.BaseAddress();
    a.PlusOb(ptr);
    a.Add(ptr, ptr, index);
    finishAtPointer();
  } else if (!a.byRef) {
    ptr = a.Ptr(a.mode == 4 ? a.S->kinds : id.TypeSet, a.S->baseType, SizeOf(a.S));
    Mode(ptr, kAccessDirect);
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessAddressOf);
    Offset(p, a.off / 8);
    a.Assign(ptr, p);
    a.Add(ptr, ptr, index);
    finishAtPointer();
  } else if (a.mode == 0 || a.mode == 4) {
    ptr = a.Ptr(a.S->kinds, a.S->baseType, SizeOf(a.S));
    Mode(ptr, kAccessDirect);
    TASTPlace* p = a.Id(a.R, a.W, false);
    if (a.mode == 0) Mode(p, kAccessByReference);
    if (!a.memberFollows) {
      if (a.off < 8)
        a.Assign(ptr, p);
      else
        a.Add(ptr, p, a.Lit(a.ob));
    }
    a.Add(ptr, ptr, index);
    finishAtPointer();
  } else {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessByReference);
    ptr = a.Ptr(id.TypeSet, a.S->baseType, SizeOf(a.S));
    Mode(ptr, kAccessDirect);
    a.Add(ptr, p, index);
    a.PlusOb(ptr);
    p2 = a.Copy(ptr);
    Mode(p2, kAccessIndirect);
    Size(p2, 1, false);
    Bits(p2, id.BitPlace);
  }
  if (a.mode != 0 && a.mode != 4 && p2 != nullptr) {
    TASTPlace* t2 = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.C);
    a.Assign(t2, p2);
    a.Result(t2);
  }
}

int64_t BitBytes(int64_t count) {
  return static_cast<int64_t>((static_cast<uint32_t>(count - 1) >> 3) + 1);
}

// The byte count of a whole array reached by reference (outside address context).
TASTPlace* ArrayCount(TAccess& a) {
  const TSym* S = a.S;
  const TSym* R = a.R;
  if (S != R) {
    if (S->elementSize == 1) return a.Lit(BitBytes(S->elementCount));
    return a.Lit(RoundUpToByte(SizeOf(S)) / 8);
  }
  if (a.mode != 1 && R->elementSize >= 8) {
    const int64_t bytes = R->elementSize / 8;
    if (R->elementCount > 0) {
      a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);  // kept for the place numbering
      return a.Lit(bytes * R->elementCount);
    }
    TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);
    TASTPlace* u = a.Id(a.R, 16, false);
    Offset(u, a.W / 8);
    a.Add(t, u, a.Lit(1));
    if (R->elementSize > 8) a.Mul(t, t, a.Lit(bytes));
    return t;
  }
  if (a.mode != 1 && R->elementSize == 1) {
    if (R->elementCount > 0) {
      a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);  // kept for the place numbering
      return a.Lit(BitBytes(R->elementCount));
    }
    TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);
    TASTPlace* u = a.Id(a.R, 16, false);
    Offset(u, a.W / 8);
    a.Shr(t, u, a.Lit(3));
    a.Add(t, t, a.Lit(1));
    return t;
  }
  if (R->elementSize == 1) return a.Lit(BitBytes(R->elementCount));
  return a.Lit(RoundUpToByte(SizeOf(R)) / 8);
}

void WholeArrayForm(TAccess& a) {
  TASTExpID& id = a.id;
  PrepareBounds(a);
  if (a.base != nullptr) {
    TASTPlace* p = a.BaseAddress();
    a.PlusOb(p);
    if (a.mode == 4) {
      a.Result(p);
      return;
    }
    TASTPlace* p2 = a.Copy(p);
    Mode(p2, kAccessIndirect);
    Size(p2, a.n, a.s);
    a.Result(p2);
    return;
  }
  if (!a.byRef) {
    TASTPlace* p = a.Id(a.R, a.n, a.s);
    Offset(p, a.off / 8);
    if (a.mode == 4) Mode(p, kAccessAddressOf);
    a.Result(p);
    return;
  }
  if (a.mode == 4) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessByReference);
    if (a.off < 8) {
      a.Result(p);
      return;
    }
    TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
    a.Add(ptr, p, a.Lit(a.off / 8));
    a.Result(ptr);
    return;
  }
  TASTPlace* result;
  if (a.off < 8) {
    result = a.Id(a.R, a.n, a.s);
    Mode(result, kAccessIndirect);
  } else {
    TASTPlace* p = a.Id(a.R, a.W, false);
    TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
    a.Add(ptr, p, a.Lit(a.ob));
    result = a.Copy(ptr);
    Mode(result, kAccessIndirect);
  }
  a.Result(result);
  if (!a.addressContext)
    if (auto* o = Op(result)) o->CountPlace = ArrayCount(a);
}

// Array elements (and, with character set, characters of a string) at a run-time index.
void ElementForm(TAccess& a, bool character) {
  TASTExpID& id = a.id;
  TASTExp* x = id.Argument(0);
  x->Generate(a.code);
  const int32_t e = a.S->elementSize;
  TASTPlace* index = x->ResultPlace;
  if (e != 8) {
    TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, ClampBits(2 * ArgumentBits(x), 0));
    const int k = PowerOfTwo(e / 8);
    if (ArgumentBits(x) == 1 || k == 0 || e % 8 != 0)
      a.Mul(t, x->ResultPlace, a.Lit(e / 8));
    else
      a.Shl(t, x->ResultPlace, a.Lit(k));
    index = t;
  }
  TKindSet copySet = id.TypeSet;
  bool copy = false;
  TASTPlace* ptr;
  TASTPlace* p2 = nullptr;
  if (a.base != nullptr) {
    ptr = a.BaseAddress();
    if (character) Kinds(ptr, TKindSet{kind::kVariable});
    a.PlusOb(ptr);
    a.Add(ptr, ptr, index);
    if (a.mode != 4) {
      p2 = a.Copy(ptr);
      Size(p2, a.n, a.s);
      Mode(p2, kAccessIndirect);
      a.Result(p2);
    } else {
      a.Result(ptr);
    }
    copy = a.mode == 1;
  } else if (!a.byRef) {
    ptr = a.Ptr(character ? TKindSet{kind::kVariable} : id.TypeSet, id.TypeCode, a.n);
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessAddressOf);
    if (!a.memberFollows && a.off >= 8) Offset(p, a.off / 8);
    a.Assign(ptr, p);
    a.Add(ptr, ptr, index);
    if (a.memberFollows || a.mode == 4) {
      a.Result(ptr);
    } else {
      p2 = a.Copy(ptr);
      Mode(p2, kAccessIndirect);
      Size(p2, a.n, a.s);
      a.Result(p2);
      copy = character ? a.mode == 1 : (a.mode >= 1 && a.mode <= 3);
      copySet.Remove(kind::kProgramMemory);
    }
  } else {
    ptr = a.Ptr(character ? CharacterSetOf(a.R) : id.TypeSet, id.TypeCode, a.n);
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessByReference);
    if (a.memberFollows || a.off < 8)
      a.Assign(ptr, p);
    else
      a.Add(ptr, p, a.Lit(a.ob));
    a.Add(ptr, ptr, index);
    if (a.mode == 4) {
      a.Result(ptr);
    } else {
      p2 = a.Copy(ptr);
      Mode(p2, kAccessIndirect);
      Size(p2, a.n, a.s);
      a.Result(p2);
      copy = a.mode == 1 && !a.memberFollows;
    }
  }
  if (copy && p2 != nullptr) {
    TASTPlace* t2 = a.Tmp(character ? TKindSet{kind::kVariable} : copySet, id.TypeCode, a.s, a.n);
    a.Assign(t2, p2);
    a.Result(t2);
  }
}

void WholeStringForm(TAccess& a) {
  TASTExpID& id = a.id;
  if (a.S->passingMode == kByRefConst && id.TypeSet.Has(kind::kString) && !a.addressContext)
    ASTError().SemanticError(kErrByRefConstString, id.position);
  PrepareBounds(a);
  if (a.base != nullptr) {
    TASTPlace* p = a.BaseAddress();
    if (a.mode != 4) Kinds(p, StringSetOf(a.R));
    if (!(a.memberFollows || a.off < 8)) a.Add(p, p, a.Lit(a.ob));
    a.Result(p);
    return;
  }
  if (!a.byRef) {
    TASTPlace* p = a.Id(a.R, a.n, a.s);
    Offset(p, a.off / 8);
    Mode(p, kAccessAddressOf);
    if (a.mode == 4) {
      a.Result(p);
      return;
    }
    TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
    a.Assign(ptr, p);
    a.Result(ptr);
    return;
  }
  if (a.mode == 4) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Kinds(p, TKindSet{kind::kVariable});
    if (a.off < 8) {
      a.Result(p);
      return;
    }
    TASTPlace* ptr = a.Ptr(TKindSet{kind::kVariable}, id.TypeCode, a.n);
    a.Add(ptr, p, a.Lit(a.ob));
    a.Result(ptr);
    return;
  }
  if (a.off < 8 && a.addressContext) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Mode(p, kAccessDirect);
    a.Result(p);
    return;
  }
  TASTPlace* p = a.Id(a.R, a.W, false);
  Mode(p, kAccessDirect);
  TASTPlace* ptr = a.Ptr(TKindSet{kind::kVariable}, id.TypeCode, a.n);
  if (a.off < 8)
    a.Assign(ptr, p);
  else
    a.Add(ptr, p, a.Lit(a.ob));
  TASTPlace* p2 = a.Copy(ptr);
  Kinds(p2, StringSetOf(a.R));
  a.Result(p2);
}

void CharConstForm(TAccess& a) {
  TASTExpID& id = a.id;
  auto readCopy = [&](TASTPlace* p2) {
    a.Result(p2);
    if (a.mode == 1) {
      TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, a.s, a.n);
      a.Assign(t, p2);
      a.Result(t);
    }
  };
  if (a.base != nullptr) {
    TASTPlace* p = a.BaseAddress();
    Kinds(p, TKindSet{kind::kVariable});
    if (a.off >= 8) a.Add(p, p, a.Lit(a.ob));
    if (a.mode == 4) {
      a.Result(p);
      return;
    }
    TASTPlace* p2 = a.Copy(p);
    Size(p2, a.n, a.s);
    Mode(p2, kAccessIndirect);
    readCopy(p2);
    return;
  }
  if (!a.byRef) {
    TASTPlace* p = a.Id(a.R, a.n, a.s);
    if (!a.memberFollows && a.off >= 8) Offset(p, a.off / 8);
    if (a.mode == 4) {
      Size(p, 8, a.s);
      Mode(p, kAccessAddressOf);
    } else {
      Mode(p, kAccessDirect);
    }
    a.Result(p);
    return;
  }
  TASTPlace* p = a.Id(a.R, a.W, false);
  Kinds(p, TKindSet{kind::kVariable});
  Mode(p, kAccessDirect);
  if (a.mode == 4) {
    if (a.off < 8) {
      a.Result(p);
      return;
    }
    TASTPlace* ptr = a.Ptr(TKindSet{kind::kVariable}, id.TypeCode, a.n);
    a.Add(ptr, p, a.Lit(a.ob));
    a.Result(ptr);
    return;
  }
  Mode(p, kAccessByReference);
  TASTPlace* ptr = a.Ptr(CharacterSetOf(a.R), id.TypeCode, a.n);
  if (a.memberFollows || a.off < 8)
    a.Assign(ptr, p);
  else
    a.Add(ptr, p, a.Lit(a.ob));
  TASTPlace* p2 = a.Copy(ptr);
  Size(p2, a.n, a.s);
  Mode(p2, kAccessIndirect);
  readCopy(p2);
}

TASTPlace* StringArrayCount(TAccess& a) {
  const TSym* S = a.S;
  const TSym* R = a.R;
  if (S != R) return a.Lit(SizeOf(S) / 8);
  if (a.mode == 1) return a.Lit(SizeOf(R) / 8);
  if (R->elementCount == 0) {
    TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);
    TASTPlace* u = a.Id(a.R, 16, false);
    Offset(u, a.W / 8);
    a.Add(t, u, a.Lit(1));
    TASTPlace* v = a.Id(a.R, 8, false);
    Offset(v, a.W / 8 + 2);
    a.Mul(t, t, v);
    return t;
  }
  a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);  // kept for the place numbering
  return a.Lit(static_cast<int64_t>(R->elementCount) * R->length);
}

void WholeStringArrayForm(TAccess& a) {
  TASTExpID& id = a.id;
  PrepareBounds(a);
  if (a.base != nullptr) {
    TASTPlace* p = a.BaseAddress();
    a.PlusOb(p);
    if (a.mode == 4) {
      a.Result(p);
      return;
    }
    TASTPlace* p2 = a.Copy(p);
    Mode(p2, kAccessIndirect);
    a.Result(p2);
    if (auto* o = Op(p2)) o->CountPlace = StringArrayCount(a);
    return;
  }
  if (!a.byRef) {
    TASTPlace* p = a.Id(a.R, a.n, a.s);
    Offset(p, a.off / 8);
    if (a.mode == 4) Mode(p, kAccessAddressOf);
    a.Result(p);
    return;
  }
  if (a.mode == 4) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Kinds(p, TKindSet{kind::kVariable});
    if (a.off < 8) {
      a.Result(p);
      return;
    }
    TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
    a.Add(ptr, p, a.Lit(a.ob));
    a.Result(ptr);
    return;
  }
  TASTPlace* result;
  if (a.off < 8) {
    result = a.Id(a.R, a.W, false);
    Mode(result, kAccessIndirect);
  } else {
    TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
    a.Add(ptr, a.Id(a.R, a.W, false), a.Lit(a.ob));
    result = a.Copy(ptr);
    Mode(result, kAccessIndirect);
  }
  a.Result(result);
  if (auto* o = Op(result)) o->CountPlace = StringArrayCount(a);
}

void StringConstForm(TAccess& a) {
  TASTExpID& id = a.id;
  PrepareBounds(a);
  if (a.base != nullptr) {
    TASTPlace* p = a.BaseAddress();
    if (a.off >= 8) a.Add(p, p, a.Lit(a.ob));
    if (a.mode == 4) {
      a.Result(p);
      return;
    }
    TASTPlace* p2 = a.Copy(p);
    Kinds(p2, StringSetOf(a.R));
    p2->TypeCode = basetype::kChar;
    Size(p2, a.n, a.s);
    Mode(p2, kAccessDirect);
    a.Result(p2);
    return;
  }
  if (a.byRef) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Kinds(p, StringSetOf(a.R));
    Mode(p, kAccessByReference);
    TASTPlace* result = p;
    if (!a.R->Holds(kind::kStringArray)) {
      if (a.off >= 8) {
        TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
        a.Add(ptr, p, a.Lit(a.ob));
        result = ptr;
      }
    } else if (id.ConstIndex > 0) {
      TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
      TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);
      if (id.ConstIndex == 1) {
        TASTPlace* through = a.Copy(ptr);
        Kinds(through, TKindSet{kind::kVariable});
        Mode(through, kAccessDirect);
        a.Add(through, p, id.ElementLengthPlace);
      } else {
        a.Mul(t, id.ElementLengthPlace, a.Lit(id.ConstIndex));
        a.Add(ptr, p, t);
      }
      result = ptr;
    }
    if (a.mode == 4) Kinds(result, TKindSet{kind::kVariable});
    a.Result(result);
    return;
  }
  TASTPlaceID* p;
  if (a.S->aliasFlag != 0) {
    p = a.Id(a.R, a.n, a.s);
    p->KindSet = StringSetOf(a.R);
  } else {
    p = a.Id(a.S, a.n, a.s);
    p->Address = a.R->address;
    p->StorageClass = a.R->storageClass;
    p->AbsoluteAlias = a.R->absolute;
  }
  if (!a.memberFollows && a.off >= 8) p->ByteOffset = a.off / 8;
  if (a.mode == 4) {
    p->SizeBits = 8;
    p->AccessMode = kAccessAddressOf;
    a.Result(p);
    return;
  }
  if (id.TypeSet.Has(kind::kProgramMemory)) {
    TASTPlace* ptr = a.Ptr(TKindSet{kind::kString, kind::kProgramMemory}, id.TypeCode, a.n);
    p->AccessMode = kAccessAddressOf;
    a.Assign(ptr, p);
    a.Result(ptr);
    return;
  }
  TASTPlaceID* p2 = a.Id(a.R, a.n, a.s);
  p2->ByteOffset = a.off / 8;
  TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
  p2->AccessMode = kAccessAddressOf;
  a.Assign(ptr, p2);
  Kinds(ptr, StringSetOf(a.R));
  a.Result(ptr);
}

void StringElementForm(TAccess& a) {
  TASTExpID& id = a.id;
  TASTExp* x = id.Argument(0);
  x->Generate(a.code);
  TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, ClampBits(2 * ArgumentBits(x), 0));
  const int32_t l = a.S->length;
  if (!a.byRef) {
    const int k = PowerOfTwo(l);
    if (ArgumentBits(x) == 1 || k == 0)
      a.Mul(t, x->ResultPlace, a.Lit(l));
    else
      a.Shl(t, x->ResultPlace, a.Lit(k));
  } else {
    TASTPlace* e;
    if (a.R->elementCount > 0) {
      e = a.Lit(a.R->length);
    } else {
      e = a.Id(a.R, 8, false);
      Offset(e, a.W / 8 + 2);
    }
    a.Mul(t, x->ResultPlace, e);
  }
  TASTPlace* ptr;
  if (a.base != nullptr) {
    ptr = a.BaseAddress();
    a.PlusOb(ptr);
    a.Add(ptr, ptr, t);
    if (a.mode != 4) Kinds(ptr, StringSetOf(a.R));
  } else {
    ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
    TASTPlace* p = a.Id(a.R, a.W, false);
    if (!a.byRef) {
      Mode(p, kAccessAddressOf);
      if (!a.memberFollows && a.off >= 8) Offset(p, a.off / 8);
      a.Assign(ptr, p);
    } else {
      Mode(p, kAccessByReference);
      if (!a.memberFollows && a.off >= 8)
        a.Add(ptr, p, a.Lit(a.ob));
      else
        a.Assign(ptr, p);
    }
    a.Add(ptr, ptr, t);
    if (a.mode == 4) Kinds(ptr, TKindSet{kind::kVariable});
  }
  a.Result(ptr);
}

// ---- reservations of the data forms ----------------------------------------------------------------

void PrepareData(TAccess& a, TForm form) {
  TASTExpID& id = a.id;
  const bool base = a.base != nullptr;
  const int m = a.mode;
  if (form == TForm::wholeArray || form == TForm::wholeString || form == TForm::wholeStringArray ||
      form == TForm::stringConst)
    PrepareBounds(a);
  TASTExp* x = id.Argument(0);
  const bool indexed = form == TForm::bitElement || form == TForm::element || form == TForm::charElement ||
                       form == TForm::stringElement;
  if (m == 5) {
    if (indexed && x != nullptr) x->PrepareCode(a.code);
    return;
  }
  const int32_t xBits = indexed && x != nullptr ? x->GetBitSize() : 0;
  if (indexed && x != nullptr) x->PrepareCode(a.code);
  switch (form) {
    case TForm::scalar:
      if (base) {
        if (!a.memberFollows && (m == 1 || m == 2)) a.Reserve(a.n);
      } else if (a.byRef && !id.AnyOrdinal) {
        if (m == 4) {
          if (a.off >= 8) a.Reserve(a.W);
        } else {
          a.Reserve(a.W);
          if (m == 1 || m == 2) a.Reserve(a.n);
        }
      }
      break;
    case TForm::bit:
      if (base) {
        if (m >= 1 && m <= 3) a.Reserve(a.C);
      } else if (!a.byRef) {
        if (id.TypeSet.Has(kind::kProgramMemory) && m != 4) {
          a.Reserve(a.W);
          a.Reserve(a.C);
        }
      } else if (m == 0) {
        a.Reserve(a.W);
      } else if (m == 4) {
        if (!a.memberFollows && a.off >= 8) a.Reserve(a.W);
      } else {
        a.Reserve(a.W);
        a.Reserve(a.C);
      }
      break;
    case TForm::bitElement:
      a.Reserve(xBits);
      a.Reserve(a.C);
      if (base) {
        if (m >= 1 && m <= 3) a.Reserve(a.C);
      } else {
        a.Reserve(a.W);
        if (m != 0 && m != 4) a.Reserve(a.C);
      }
      break;
    case TForm::wholeArray:
      if (base || !a.byRef) break;
      if (m == 4) {
        if (a.off >= 8) a.Reserve(a.W);
      } else {
        if (a.off >= 8) a.Reserve(a.W);
        if (a.S == a.R && !a.addressContext && m != 1 && (a.S->elementSize == 1 || a.S->elementSize >= 8))
          a.Reserve(16);
      }
      break;
    case TForm::element:
    case TForm::charElement: {
      const int32_t e = a.S->elementSize;
      if (e != 8) a.Reserve(ClampBits(2 * xBits, 0));
      if (base) {
        if (m == 1) a.Reserve(a.n);
      } else {
        a.Reserve(a.W);
        const bool copies = !a.byRef && form == TForm::element ? (m >= 1 && m <= 3) : m == 1;
        if (copies && !a.memberFollows) a.Reserve(a.n);
      }
      break;
    }
    case TForm::wholeString:
      if (base) break;
      if (!a.byRef) {
        if (m != 4) a.Reserve(a.W);
      } else if (m == 4) {
        if (a.off >= 8) a.Reserve(a.W);
      } else if (!(a.addressContext && a.off < 8)) {
        a.Reserve(a.W);
      }
      break;
    case TForm::charConst:
      if (base) {
        if (m == 1 && !a.memberFollows) a.Reserve(a.n);
      } else if (a.byRef) {
        if (m == 4) {
          if (a.off >= 8) a.Reserve(a.W);
        } else {
          a.Reserve(a.W);
          if (m == 1) a.Reserve(a.n);
        }
      }
      break;
    case TForm::wholeStringArray:
      if (base) {
        if (a.S == a.R && m != 1) a.Reserve(16);
      } else if (a.byRef) {
        if (m == 4) {
          if (a.off >= 8) a.Reserve(a.W);
        } else {
          if (a.off >= 8) a.Reserve(a.W);
          if (a.S == a.R && m != 1) a.Reserve(16);
        }
      }
      break;
    case TForm::stringConst:
      if (base) break;
      if (!a.byRef) {
        if (m != 4) a.Reserve(a.W);
      } else if (a.R->Holds(kind::kStringArray)) {
        if (id.ConstIndex > 0) {
          a.Reserve(a.W);
          a.Reserve(16);
        }
      } else if (a.off >= 8) {
        a.Reserve(a.W);
      }
      break;
    case TForm::stringElement:
      a.Reserve(ClampBits(2 * xBits, 0));
      if (!base) a.Reserve(a.W);
      break;
    default:
      break;
  }
}

void GenerateData(TAccess& a, TForm form) {
  if (a.mode == 5) {
    if (form == TForm::wholeArray || form == TForm::wholeString || form == TForm::wholeStringArray ||
        form == TForm::stringConst)
      PrepareBounds(a);
    return;
  }
  switch (form) {
    case TForm::scalar:
      ScalarForm(a);
      break;
    case TForm::bit:
      BitForm(a);
      break;
    case TForm::bitElement:
      BitElementForm(a);
      break;
    case TForm::wholeArray:
      WholeArrayForm(a);
      break;
    case TForm::element:
      ElementForm(a, false);
      break;
    case TForm::charElement:
      ElementForm(a, true);
      break;
    case TForm::wholeString:
      WholeStringForm(a);
      break;
    case TForm::charConst:
      CharConstForm(a);
      break;
    case TForm::wholeStringArray:
      WholeStringArrayForm(a);
      break;
    case TForm::stringConst:
      StringConstForm(a);
      break;
    case TForm::stringElement:
      StringElementForm(a);
      break;
    default:
      break;
  }
}

// ---- pointer registers ---------------------------------------------------------------------------------

// +1 up after, -1 down after, +2 up before, -2 down before, 0 no step.
int StepOf(const TASTExpID& id) {
  if (id.PreStep == 0 && id.PostStep > 0) return 1;
  if (id.PreStep == 0 && id.PostStep < 0) return -1;
  if (id.PreStep > 0 && id.PostStep == 0) return 2;
  if (id.PreStep < 0 && id.PostStep == 0) return -2;
  return 0;
}

std::string StepText(const std::string& name, int step) {
  switch (step) {
    case 1:
      return name + "++";
    case -1:
      return name + "--";
    case 2:
      return "++" + name;
    case -2:
      return "--" + name;
    default:
      return name;
  }
}

void PointerForm(TASTExpID& id, TASTCode& code) {
  TSym* symbol = id.Symbol;
  if (symbol == nullptr) return;
  auto bad = [&]() { ASTError().SemanticError(kErrPointerRegister, id.position); };
  const uint8_t core = GetDodevurerCore();
  const int step = StepOf(id);
  if (core == 0) {
    std::string number;
    switch (symbol->address) {
      case 4073:
        number = "0";
        break;
      case 4065:
        number = "1";
        break;
      case 4057:
        number = "2";
        break;
      default:
        bad();
        return;
    }
    TSym* chosen = id.FindSymbol("indf" + number);
    if (chosen == nullptr) {
      bad();
      return;
    }
    if (step == 1)
      chosen = id.FindSymbol("postinc" + number);
    else if (step == -1)
      chosen = id.FindSymbol("postdec" + number);
    else if (step == 2)
      chosen = id.FindSymbol("preinc" + number);
    if (chosen == nullptr) {
      bad();
      return;
    }
    if (step == -2) {
      TASTPlace* r = code.NewIdPlace(id.RootSymbol, 16, false);
      code.AddStatement(opSubtract, r, code.NewIdPlace(id.RootSymbol, 16, false), code.NewOrdinalLiteral(1));
    }
    id.ResultPlace = code.NewIdPlace(chosen, 8, false);
    return;
  }
  if (core == 2 || GetDodevurerKind() == dkGCC) {
    const int32_t offset = symbol->address - Options().RamStart();
    std::string name;
    int reg = -1;
    if (offset == 8) {
      name = "a0";
      reg = 0;
    } else if (offset == 12) {
      name = "a1";
      reg = 1;
    } else if (offset == 16) {
      name = "a2";
      reg = 2;
    } else {
      bad();
      return;
    }
    const int32_t bits = id.GetBitSize();
    if (bits == 8)
      name += "bptr";
    else if (bits == 16)
      name += "wptr";
    else if (bits == 32)
      name += "dwptr";
    const std::string text = "*(" + StepText(name, step) + ")";
    TSym* target = id.FindSymbol(text);
    if (target == nullptr) target = id.AddSymbol(std::make_unique<TSym>(text));
    TASTPlaceID* place = code.NewIdPlace(target, 8, false);
    if (place != nullptr) {
      place->StorageText = 0;
      place->NoStorage = 1;
      if (core == 1) {
        place->StepMode = step == 1 ? 3 : step == -1 ? 4 : step == 2 ? 1 : step == -2 ? 2 : 0;
        place->StepRegister = reg;
      }
    }
    id.ResultPlace = place;
    return;
  }
  std::string reg;
  switch (symbol->address) {
    case 24:
      reg = "w12";
      break;
    case 26:
      reg = "w13";
      break;
    case 28:
      reg = "w14";
      break;
    case 30:
      reg = "w15";
      break;
    default:
      bad();
      return;
  }
  const std::string text = StepText(reg, step);
  TSym* carrier = nullptr;
  std::string working;
  auto pick = [&](const char* first, const char* second, const char* w) {
    carrier = id.FindSymbol(first);
    if (carrier == nullptr) carrier = id.FindSymbol(second);
    working = w;
  };
  if (text.find("w12") != std::string::npos)
    pick("reg0", "WREG10", "w10");
  else if (text.find("w13") != std::string::npos)
    pick("reg1", "WREG11", "w11");
  else if (text.find("w14") != std::string::npos)
    pick("reg2", "WREG12", "w12");
  if (carrier == nullptr) {
    bad();
    return;
  }
  const int32_t bits = id.GetBitSize();
  if (id.AccessMode == 0) {
    TASTPlaceID* place = code.NewIdPlace(carrier, 8, false);
    place->TrailingText = "   @ " + std::string(bits == 8 ? "mov.b " : "mov ") + working + ", [" + text + "]";
    id.ResultPlace = place;
  } else if (bits == 8) {
    id.ResultPlace = code.NewIdPlace(carrier, 8, false);
    code.AddAsmLine("clr " + working);
    code.AddAsmLine("mov.b [" + text + "], " + working, working);
  } else if (bits == 16) {
    id.ResultPlace = code.NewIdPlace(carrier, 16, false);
    code.AddAsmLine("mov [" + text + "], " + working, working);
  }
}

// ---- calls
// -------------------------------------------------------------------------------------------------

// A formal's places belong to the called procedure's interrupt context.
class TCalleeContext {
 public:
  TCalleeContext(TASTCode& code, const TSym* procedure) : code_(code), saved_(code.InterruptContext()) {
    code.SetInterruptContext(procedure != nullptr ? procedure->interruptFrameSelector : 0);
  }
  ~TCalleeContext() { code_.SetInterruptContext(saved_); }
  TCalleeContext(const TCalleeContext&) = delete;
  TCalleeContext& operator=(const TCalleeContext&) = delete;

 private:
  TASTCode& code_;
  uint8_t saved_;
};

TASTPlaceID* FormalId(TASTCode& code, const TSym* procedure, TSym* formal, int32_t bits, bool isSigned) {
  TCalleeContext context(code, procedure);
  return code.NewIdPlace(formal, bits, isSigned);
}

// Any call of a routine in the expression (identifiers of function-like or sub-like symbols).
bool ContainsCall(TASTExp* e);

bool ListContainsCall(const TASTList& list) {
  for (TASTLink* item = list.First(); item != nullptr; item = item->Next())
    if (ContainsCall(dynamic_cast<TASTExp*>(item))) return true;
  return false;
}

bool ContainsCall(TASTExp* e) {
  if (e == nullptr) return false;
  if (auto* id = dynamic_cast<TASTExpID*>(e)) {
    if (id->Symbol != nullptr && SymKindIn(id->TypeSet, kFunctionLikeSet) && !id->IsVariable) return true;
    return ListContainsCall(id->Arguments);
  }
  if (auto* bin = dynamic_cast<TASTExpBin*>(e))
    return ContainsCall(bin->Left.get()) || ContainsCall(bin->Right.get());
  if (auto* unary = dynamic_cast<TASTExpUnary*>(e)) return ContainsCall(unary->Operand.get());
  return false;
}

// Another call is evaluated after this one before its value is used: a call in the right operand
// of an operator whose left operand holds this call. Its frame may overlap the first callee's, so
// the first result would be overwritten.
bool LaterCallInExpression(TASTExp& node) {
  TASTExp* child = &node;
  for (TASTExp* owner = child->Owner; owner != nullptr; child = owner, owner = owner->Owner)
    if (auto* bin = dynamic_cast<TASTExpBin*>(owner))
      if (bin->Left.get() == child && ContainsCall(bin->Right.get())) return true;
  return false;
}

bool ResultIsCopied(TASTExpID& id) {
  if (!SymKindIn(id.TypeSet, kFunctionLikeSet) || id.Symbol == nullptr) return false;
  const bool listItem = id.OwnerList() != nullptr && (id.Previous() != nullptr || id.Next() != nullptr);
  if (listItem) return true;
  if (id.CallMarker == 2) return false;
  return id.Symbol->callCount > 1 || LaterCallInExpression(id);
}

TSym* ResultTypeOf(const TSym* function) {
  return function != nullptr ? function->elementType : nullptr;
}

bool IsBinaryOperator(const TASTExp* e) {
  return dynamic_cast<const TASTExpBinOp*>(e) != nullptr;
}

struct TFormalPair {
  TASTNode* formal = nullptr;
  TSym* symbol = nullptr;
  TASTExp* argument = nullptr;
};

std::vector<TFormalPair> PairFormals(TASTExpID& id) {
  std::vector<TFormalPair> pairs;
  TASTNode* proc = id.Procedure();
  if (proc == nullptr) return pairs;
  TASTLink* arg = id.Arguments.First();
  for (TASTNode* formal : ProcedureFormals(proc)) {
    pairs.push_back({formal, FormalSymbol(formal), dynamic_cast<TASTExp*>(arg)});
    if (arg != nullptr) arg = arg->Next();
  }
  return pairs;
}

void PrepareArguments(TASTExpID& id, TASTCode& code) {
  const int32_t w = PointerWidth(id.TypeSet.Bytes(), 0);
  for (const TFormalPair& pair : PairFormals(id)) {
    TASTExp* x = pair.argument;
    TSym* f = pair.symbol;
    if (x != nullptr) {
      if (x->BranchMode) {
        x->TrueLabel = code.NewLabel("TRUE_", true);
        x->FalseLabel = code.NewLabel("FALSE_", true);
      }
      if (f == nullptr) continue;
      const int32_t wf = PointerWidth(id.TypeSet.Bytes(), f->passingMode);
      if ((x->BranchMode && x->TypeCode == basetype::kBoolean) || f->IsByReference() ||
          f->SizeInBits() == 1) {
        x->PrepareCode(code);
      } else if (f->Holds(kind::kString)) {
        x->SetUseTarget(true);
        x->PrepareCode(code);
        code.ReserveTemp(wf);
        if (x->OverlapsSymbol(id.Symbol, false)) {
          code.ReserveTemp(wf);
          code.ReserveTemp(f->SizeInBits());
        }
      } else {
        x->SetUseTarget(true);
        x->PrepareCode(code);
      }
    } else if (f != nullptr) {
      if (f->Holds(kind::kString)) code.ReserveTemp(w);
      if (auto* formal = dynamic_cast<TASTDecFormalID*>(pair.formal);
          formal != nullptr && formal->defaultValue != nullptr)
        formal->defaultValue->PrepareCode(code);
    }
  }
}

TASTPlace* GenerateDefault(TASTNode* formal, TASTCode& code) {
  auto* f = dynamic_cast<TASTDecFormalID*>(formal);
  if (f == nullptr) return nullptr;
  f->GenerateDefault(code);
  return f->DefaultPlace();
}

void PassArgument(TASTExpID& id, TASTCode& code, TASTExp* x, TSym* f) {
  const TSym* callee = id.Symbol;
  const int32_t wf = PointerWidth(id.TypeSet.Bytes(), f->passingMode);
  const int32_t sizeF = f->SizeInBits();
  const bool signF = f->isSigned != 0;
  if (dynamic_cast<const TASTExpExt*>(x) != nullptr) {  // a "[...]" list passed to a sub or function
    ASTError().SemanticError(kErrVariantArray, x->position);
    return;
  }
  if (x->TypeCode == basetype::kBoolean && x->BranchMode) {
    TASTPlace* q = FormalId(code, callee, f, sizeF, signF);
    code.AddStatement(opAssign, q, code.NewOrdinalLiteral(0));
    x->Generate(code);
    code.AddLabel(x->TrueLabel);
    code.AddStatement(opAssign, q, code.NewOrdinalLiteral(1));
    code.AddLabel(x->FalseLabel);
    return;
  }
  if (f->IsByReference()) {
    x->Generate(code);
    if (f->Holds(kind::kArray)) {
      TASTPlace* q = FormalId(code, callee, f, wf, false);
      Move(code, q, x->ResultPlace);
      if (f->elementCount == 0) {
        TASTPlace* u = FormalId(code, callee, f, 16, false);
        Offset(u, wf / 8);
        Move(code, u, x->UpperIndexPlace);
      }
    } else if (f->Holds(kind::kStringArray)) {
      TASTPlace* q = FormalId(code, callee, f, wf, false);
      Mode(q, kAccessDirect);
      Kinds(q, TKindSet{kind::kVariable});
      Move(code, q, x->ResultPlace);
      if (f->elementCount == 0) {
        TASTPlace* u = FormalId(code, callee, f, 16, false);
        Mode(u, kAccessDirect);
        Kinds(u, TKindSet{kind::kVariable});
        Offset(u, wf / 8);
        Move(code, u, x->UpperIndexPlace);
        TASTPlace* v = FormalId(code, callee, f, 8, false);
        Mode(v, kAccessDirect);
        Kinds(v, TKindSet{kind::kVariable});
        Offset(v, wf / 8 + 2);
        Move(code, v, x->ElementLengthPlace);
      }
    } else {
      TASTPlace* q = FormalId(code, callee, f, wf, false);
      if (x->ResultPlace != nullptr) Kinds(q, x->ResultPlace->KindSet);
      Move(code, q, x->ResultPlace);
    }
  } else if (sizeF == 1) {
    x->Generate(code);
    TASTPlace* q;
    if (f->aliasFlag != 0 && f->baseVariable != nullptr) {
      q = FormalId(code, callee, f->baseVariable, 1, signF);
      Offset(q, f->bitOffset / 8);
    } else {
      q = FormalId(code, callee, f, 1, signF);
    }
    Bits(q, code.NewBitPlace(false, f->bitOffset % 8));
    Move(code, q, x->ResultPlace);
  } else if (f->Holds(kind::kString)) {
    TASTPlace* q = nullptr;
    TASTPlace* b = nullptr;
    auto makeQB = [&]() {
      q = FormalId(code, callee, f, sizeF, signF);
      TCalleeContext context(code, callee);
      b = code.NewAddressTemp(f->kinds, f->baseType, false, sizeF, wf);
    };
    if (x->OverlapsSymbol(id.Symbol, false)) makeQB();
    if (q != nullptr && b != nullptr && x->OverlapsSymbol(f, true)) {
      Mode(q, kAccessAddressOf);
      code.AddStatement(opAssign, b, q);
      TASTPlace* a = nullptr;
      TASTPlace* t = nullptr;
      {
        TCalleeContext context(code, callee);
        a = code.NewAddressTemp(f->kinds, f->baseType, false, sizeF, wf);
        t = code.NewTemp(f->kinds, f->baseType, signF, sizeF);
      }
      Mode(t, kAccessAddressOf);
      code.AddStatement(opAssign, a, t);
      b->Optimisable = 0;
      a->Optimisable = 0;
      x->SetTargetPlace(a);
      x->Generate(code);
      if (!IsBinaryOperator(x)) code.AddStatement(opAssign, a, x->ResultPlace);
      code.AddStatement(opAssign, b, a);
    } else {
      if (q == nullptr || b == nullptr) makeQB();
      x->SetTargetPlace(b);
      Mode(q, kAccessAddressOf);
      code.AddStatement(opAssign, b, q);
      x->Generate(code);
      if (!IsBinaryOperator(x)) code.AddStatement(opAssign, b, x->ResultPlace);
    }
  } else {
    TASTPlaceID* q;
    const bool alias = f->aliasFlag != 0 && f->baseVariable != nullptr;
    if (alias) {
      q = FormalId(code, callee, f->baseVariable, sizeF, signF);
      q->ByteOffset = f->bitOffset / 8;
      q->TypeCode = f->baseType;
      q->IsReal = f->baseType == basetype::kReal ? 1 : 0;
    } else {
      q = FormalId(code, callee, f, sizeF, signF);
    }
    x->SetTargetPlace(q);
    x->Generate(code);
    const bool postpone = alias ? (x->ResultPlace != nullptr && x->ResultPlace->GetText() != q->GetText())
                                : x->ResultPlace != q;
    if (postpone && x->ResultPlace != nullptr) {
      id.PendingTargets.push_back(q);
      id.PendingSources.push_back(x->ResultPlace);
    }
  }
  if (f->IsByReference() && f->elementSize == 1 && f->Holds(kind::kVariable)) {
    TASTPlace* bit = FormalId(code, callee, f, CoreDataWidth(), signF);
    Offset(bit, wf / 8);
    Move(code, bit, x->BitPlace);
  }
}

void ReportUnusedFormal(TASTNode* proc, TASTNode* formal, TSym* f) {
  if (f->IsUsed() || f->passingMode != kByValue) return;
  if (auto* sub = dynamic_cast<TASTDecSub*>(proc); sub != nullptr && sub->HandledEvent() != nullptr) return;
  auto* dec = dynamic_cast<TASTDecProc*>(proc);
  if (dec != nullptr && dec->symbol != nullptr && dec->symbol->Holds(kind::kNoBody)) return;
  TASTError& errors = ASTError();
  const std::string saved = errors.CurrentFile();
  errors.SetCurrentFile(SymModuleFileName(f));
  errors.MessageByKind(0, formal != nullptr ? formal->position : kNoPosition, f->name);
  errors.SetCurrentFile(saved);
}

void WritePendingMoves(TASTExpID& id, TASTCode& code) {
  auto& targets = id.PendingTargets;
  auto& sources = id.PendingSources;
  if (targets.size() != sources.size() || targets.empty()) {
    targets.clear();
    sources.clear();
    return;
  }
  TASTCodeStatement* last = code.LastStatement;
  if (last != nullptr && last->opcode == opAssign &&
      dynamic_cast<TASTPlaceTMP*>(last->firstPlace) != nullptr) {
    TASTPlace* t = last->firstPlace;
    for (size_t i = 1; i < sources.size(); ++i)
      if (sources[i] == t) {
        std::swap(sources[i], sources[0]);
        std::swap(targets[i], targets[0]);
      }
    if (sources[0] == t) {
      sources[0] = last->operand1;
      code.DeleteLastStatement();
    }
  }
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i] != nullptr && sources[i] != nullptr) code.AddStatement(opAssign, targets[i], sources[i]);
  targets.clear();
  sources.clear();
}

void GenerateCall(TASTExpID& id, TASTCode& code) {
  TASTNode* proc = id.Procedure();
  if (proc == nullptr) return;
  const std::vector<TFormalPair> pairs = PairFormals(id);
  for (int sweep = 1; sweep <= 2; ++sweep) {
    for (const TFormalPair& pair : pairs) {
      TASTExp* x = pair.argument;
      if (x != nullptr) {
        const bool isCall = Has(x->TypeSet, {kind::kSub, kind::kFunction});
        if ((sweep == 1) != isCall || pair.symbol == nullptr) continue;
        PassArgument(id, code, x, pair.symbol);
        ReportUnusedFormal(proc, pair.formal, pair.symbol);
      } else if (sweep == 2 && pair.symbol != nullptr) {
        TSym* f = pair.symbol;
        TASTPlace* value = GenerateDefault(pair.formal, code);
        if (f->Holds(kind::kString)) {
          TASTPlace* q = FormalId(code, id.Symbol, f, f->SizeInBits(), f->isSigned != 0);
          TASTPlace* a;
          {
            TCalleeContext context(code, id.Symbol);
            a = code.NewAddressTemp(f->kinds, f->baseType, false, f->SizeInBits(),
                                    PointerWidth(id.TypeSet.Bytes(), 0));
          }
          Mode(q, kAccessAddressOf);
          code.AddStatement(opAssign, a, q);
          code.AddStatement(opAssign, a, value);
        } else {
          code.AddStatement(opAssign, FormalId(code, id.Symbol, f, f->SizeInBits(), f->isSigned != 0), value);
        }
      }
    }
  }
  WritePendingMoves(id, code);
  auto* declared = dynamic_cast<TASTDecProc*>(proc);
  if (ProcedureIsInline(proc)) {
    if (declared != nullptr) declared->CopyInlineCode(code);
    return;
  }
  if (declared != nullptr && declared->IsParameterOnly()) return;
  code.AddStatement(opCall, code.NewLabel("PROC_" + id.Symbol->codeName, false));
}

void FunctionCall(TASTExpID& id, TASTCode& code) {
  if (id.AccessMode == 0 || id.AccessMode >= 4 || id.Symbol == nullptr) return;
  GenerateCall(id, code);
  if (id.StatementUse) return;
  TSym* f = id.Symbol;
  if (id.RootSymbol == nullptr) return;
  {
    TCalleeContext context(code, f);
    TAccess a(id, code);
    if (f->IsString()) {
      TASTPlace* ptr = a.code.NewAddressTemp(TKindSet{kind::kVariable}, basetype::kChar, false, 8, a.W);
      TASTPlace* q = a.Id(a.R, a.n, a.s);
      Mode(q, kAccessAddressOf);
      a.Assign(ptr, q);
      TASTPlace* result = a.Copy(ptr);
      Mode(result, kAccessDirect);
      Size(result, f->SizeInBits(), a.s);
      Kinds(result, StringSetOf(a.R));
      a.Result(result);
    } else if (f->elementSize == 1) {
      BitForm(a);
    } else {
      ScalarForm(a);
    }
    if (ResultIsCopied(id)) {
      f->SetCallCount(f->callCount - 1);
      TASTPlace* t = code.NewTemp(f->kinds, f->baseType, id.Signed, f->ResultSize());
      const TSym* type = ResultTypeOf(f);
      if (type != nullptr && type->Holds(kind::kStringType)) {
        TASTPlace* ptr = code.NewAddressTemp(TKindSet{kind::kString}, id.TypeCode, false, a.n, a.W);
        Mode(ptr, kAccessAddressOf);
        Mode(t, kAccessAddressOf);
        code.AddStatement(opAssign, ptr, t);
        TASTPlace* p2 = code.CopyAsAddressTemp(ptr);
        Mode(p2, kAccessIndirect);
        code.AddStatement(opAssign, p2, id.ResultPlace);
        id.ResultPlace = p2;
      } else {
        code.AddStatement(opAssign, t, id.ResultPlace);
        id.ResultPlace = t;
      }
    }
  }
}

void PrepareFunctionCall(TASTExpID& id, TASTCode& code) {
  if (id.AccessMode == 0 || id.AccessMode >= 4 || id.Symbol == nullptr) return;
  PrepareArguments(id, code);
  TSym* f = id.Symbol;
  if (id.StatementUse || id.RootSymbol == nullptr) return;
  TAccess a(id, code);
  if (f->IsString())
    code.ReserveTemp(a.W);
  else
    PrepareData(a, f->elementSize == 1 ? TForm::bit : TForm::scalar);
  if (ResultIsCopied(id)) {
    f->SetCallCount(f->callCount - 1);
    code.ReserveTemp(f->ResultSize());
    const TSym* type = ResultTypeOf(f);
    if (type != nullptr && type->Holds(kind::kStringType)) code.ReserveTemp(a.W);
  }
}

void CastForm(TASTExpID& id, TASTCode& code) {
  TASTExp* x = id.Argument(0);
  if (x == nullptr) return;
  x->Generate(code);
  if (id.WidenCopy || (id.TypeCode == basetype::kChar && x->TypeCode == basetype::kOrdinal)) {
    TASTPlace* t = code.NewTemp(TKindSet{kind::kVariable}, id.TypeCode, id.Signed, id.GetBitSize());
    code.AddStatement(opAssign, t, x->ResultPlace);
    id.ResultPlace = t;
  } else {
    id.ResultPlace = x->ResultPlace;
  }
}

void ComputedCall(TASTExpID& id, TASTCode& code) {
  TAccess a(id, code);
  const bool array = id.TypeSet.Has(kind::kArray);
  if (a.S == nullptr || a.R == nullptr) return;
  GenerateData(a, array ? (id.ArgumentTotal() > 0 ? TForm::element : TForm::scalar) : TForm::scalar);
  if (!id.StatementUse) return;
  if (id.ArgumentTotal() > 0 && !array) {
    ASTError().SemanticError(kErrEventParameters, id.position);
    return;
  }
  TSym* pclatu = id.FindSymbol("PCLATU");
  TSym* pclath = id.FindSymbol("PCLATH");
  TSym* pcl = id.FindSymbol("PCL");
  if (pclatu == nullptr || pclath == nullptr || pcl == nullptr) return;
  TASTPlace* execute = code.NewLabel("EXECUTE_" + a.S->name, true);
  TASTPlace* end = code.NewLabel("END_EXECUTE_" + a.S->name, true);
  TASTPlace* value;
  bool temporary = false;
  if (array && !id.ConstIndexed) {
    TASTPlace* t = code.NewTemp(TKindSet{kind::kVariable}, 3, false, 16);
    code.AddStatement(opAssign, t, id.ResultPlace);
    id.ResultPlace = t;
    value = t;
    temporary = true;
  } else if (a.base != nullptr && IsTempData(id.ResultPlace)) {
    value = code.CopyTempPlace(id.ResultPlace);
    temporary = true;
  } else {
    value = a.Id(a.R, a.n, false);
    Offset(value, a.off / 8);
  }
  code.AddStatement(opEqual, end, value, code.NewOrdinalLiteral(0));
  code.AddStatement(opCall, execute);
  code.AddStatement(opGoto, end);
  code.AddLabel(execute);
  const bool large = PreControl().IsLargeRom();
  auto byteAt = [&](int32_t plus) -> TASTPlace* {
    if (temporary) {
      TASTPlace* copy = code.CopyTempPlace(id.ResultPlace);
      Size(copy, a.C, false);
      Offset(copy, plus);
      return copy;
    }
    TASTPlace* p = a.Id(a.R, a.C, false);
    Offset(p, a.off / 8 + plus);
    return p;
  };
  auto load = [&](TSym* reg, int32_t plus) {
    code.AddStatement(opAssign, code.NewIdPlace(reg, reg->elementSize, reg->isSigned != 0), byteAt(plus));
  };
  if (large) load(pclatu, 2);
  load(pclath, 1);
  if (TSym* wreg = id.FindSymbol("WREG")) {
    load(wreg, 0);
    code.AddText("   @ movwf PCL");
  }
  code.AddLabel(end);
}

// ---- entry points ---------------------------------------------------------------------------------------

void RecordPromotionUse(TASTExpID& id) {
  TSym* s = id.Symbol;
  if (s == nullptr || s->conversionView == 0 || GetDodevurerCore() == 0) return;
  s->accessLine = id.position.line;
  s->accessColumn = id.position.column;
  s->accessFile = ASTError().CurrentFile();
}

void AfterChoice(TASTExpID& id, TASTCode& code) {
  if (id.BranchMode && id.TypeCode == basetype::kBoolean && id.TrueLabel != nullptr &&
      id.ResultPlace != nullptr) {
    code.AddStatement(opEqual, id.TrueLabel, id.ResultPlace, code.NewOrdinalLiteral(1));
    code.AddStatement(opGoto, id.FalseLabel);
  }
}

}  // namespace

void PrepareIdentifierCode(TASTExpID& id, TASTCode& code) {
  const TForm form = Classify(id);
  switch (form) {
    case TForm::none:
    case TForm::pointer:
      return;
    case TForm::computedCall: {
      TAccess a(id, code);
      if (id.TypeSet.Has(kind::kArray)) {
        PrepareData(a, id.ArgumentTotal() > 0 ? TForm::element : TForm::scalar);
        if (!id.ConstIndexed) code.ReserveTemp(16);
      } else {
        PrepareData(a, TForm::scalar);
      }
      return;
    }
    case TForm::cast:
      id.Arguments.PrepareCode(code);
      if (TASTExp* x = id.Argument(0); id.WidenCopy || (x != nullptr && id.TypeCode == basetype::kChar &&
                                                        x->TypeCode == basetype::kOrdinal))
        code.ReserveTemp(id.GetBitSize());
      return;
    case TForm::functionCall:
      PrepareFunctionCall(id, code);
      return;
    case TForm::subCall:
      if (id.Symbol != nullptr) PrepareArguments(id, code);
      return;
    default: {
      if (id.Symbol == nullptr || id.RootSymbol == nullptr) return;
      TAccess a(id, code);
      PrepareData(a, form);
      return;
    }
  }
}

void GenerateIdentifierCode(TASTExpID& id, TASTCode& code) {
  RecordPromotionUse(id);
  const TForm form = Classify(id);
  switch (form) {
    case TForm::none:
      return;
    case TForm::pointer:
      PointerForm(id, code);
      return;
    case TForm::computedCall:
      ComputedCall(id, code);
      return;
    case TForm::cast:
      CastForm(id, code);
      break;
    case TForm::functionCall:
      FunctionCall(id, code);
      break;
    case TForm::subCall:
      if (id.Symbol != nullptr) GenerateCall(id, code);
      return;
    default: {
      if (id.Symbol == nullptr || id.RootSymbol == nullptr) return;
      TAccess a(id, code);
      GenerateData(a, form);
      break;
    }
  }
  AfterChoice(id, code);
}

void TASTCode::PrepareIdentifier(TASTExpID& id) {
  PrepareIdentifierCode(id, *this);
}

void TASTCode::GenerateIdentifier(TASTExpID& id) {
  GenerateIdentifierCode(id, *this);
}

}  // namespace cv
