// The data access of identifier expressions: every form (scalars, bits, arrays and their elements,
// strings and their characters, string arrays and their strings) reached directly, by reference or
// through a member's base, in each access mode.
//
// Design choice: one routine per form serves both code passes (see cASTExpIDAccess.h): what the
// preparing walk reserves is what the generating walk makes. Temporaries that no statement refers
// to are still made where the rules make them: they take their numbers and keep the place
// numbering, and therefore every back end's text, the same as a complete build expects.
#include <string>

#include "compiler/ast/cASTUtils.h"
#include "compiler/codegen/cASTExpIDAccess.h"
#include "compiler/driver/cASTError.h"
#include "compiler/driver/cDodevurer.h"

namespace cv::idcode {

namespace {

constexpr int kErrByRefConstString = 184;

// The pointer to one character of a string: a scalar, in program memory when the string is
// (a ByRefConst string parameter points into program memory, so its characters are read there).
TKindSet CharacterSetOf(const TSym* r) {
  TKindSet set{kind::kVariable};
  if (r != nullptr && r->Holds(kind::kProgramMemory)) set.Add(kind::kProgramMemory);
  return set;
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

// The identity fields of a variable's place: the root's storage, under the member's name.
void StoredAs(TASTPlaceID* p, const TSym* r) {
  if (p == nullptr) return;
  p->Address = r->address;
  p->StorageClass = r->storageClass;
  p->AbsoluteAlias = r->absolute;
}

}  // namespace

// ---- one identifier's view ------------------------------------------------------------------------

TAccess::TAccess(TASTExpID& node, TASTCode& code, TWalk walk) : id(node), code(code), walk(walk) {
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

TASTExp* TAccess::Index() {
  TASTExp* x = id.Argument(0);
  if (x == nullptr) return nullptr;
  if (Preparing()) {
    indexBits_ = x->GetBitSize();
    x->PrepareCode(code);
  } else {
    x->Generate(code);
  }
  return x;
}

int32_t TAccess::IndexBits(TASTExp* x) const {
  return Preparing() ? indexBits_ : ArgumentBits(x);
}

TASTPlace* TAccess::BaseAddress() {
  TASTPlace* a = Copy(base != nullptr ? base->ResultPlace : nullptr);
  Mode(a, kAccessDirect);
  Size(a, W, false);
  return a;
}

bool TAccess::PlusOb(TASTPlace* a) {
  if (memberFollows || off < 8) return false;
  Add(a, a, Lit(ob));
  return true;
}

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

namespace {

// The bounds of an array or string array: its highest index and its element length, kept on the
// node for the call that passes it. Both walks make these places (the preparing walk's are
// replaced by the generating walk's), so they come from the code list directly.
void PrepareBounds(TAccess& a) {
  TASTExpID& id = a.id;
  TASTCode& code = a.code;
  const TSym* S = a.S;
  TSym* R = a.R;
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
      id.UpperIndexPlace = code.NewIdPlace(R, 16, false);
      Offset(id.UpperIndexPlace, a.W / 8);
      id.ElementLengthPlace = code.NewIdPlace(R, 8, false);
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
  id.UpperIndexPlace = code.NewOrdinalLiteral(highest);
  id.ElementLengthPlace = code.NewOrdinalLiteral(S->length);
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
      if (a.S->Holds(kind::kString)) TypeCode(t, basetype::kChar);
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
  TASTPlaceID* p = a.S->aliasFlag != 0 ? a.Id(a.R, a.n, a.s) : a.Id(a.S, a.n, a.s);
  if (p != nullptr) {
    if (a.S->aliasFlag != 0) {
      p->TypeCode = a.S->baseType;
      p->IsReal = a.S->baseType == basetype::kReal ? 1 : 0;
    } else {
      StoredAs(p, a.R);
      if (a.S->Holds(kind::kString)) p->KindSet = TKindSet{kind::kVariable};
    }
    if (!a.memberFollows && a.ob > 0) p->ByteOffset = a.ob;
    if (a.mode == 4) {
      p->SizeBits = 8;
      p->AccessMode = kAccessAddressOf;
    } else {
      p->AccessMode = kAccessDirect;
    }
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
      TASTPlace* bit = a.Bit(a.ow, false);
      a.SetBitPlace(bit);
      Bits(p, bit);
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
      TASTPlace* p = a.Id(a.R, a.n, a.s);
      Mode(p, kAccessAddressOf);
      Offset(p, byte);
      TASTPlace* bitPlace = a.Bit(bit, false);
      a.SetBitPlace(bitPlace);
      Bits(p, bitPlace);
      a.Result(p);
      return;
    }
    if (id.TypeSet.Has(kind::kProgramMemory)) {
      TASTPlace* p = a.Id(a.R, a.n, a.s);
      Offset(p, a.ob);
      Mode(p, kAccessAddressOf);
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
    TASTPlace* p = a.Id(a.R, a.n, a.s);
    Offset(p, byte);
    Bits(p, a.Bit(bit, false));
    Mode(p, kAccessDirect);
    a.Result(p);
    return;
  }
  // by reference: first the bit place
  TASTPlace* bp;
  if (id.ConstIndexed || a.R->baseType == basetype::kStructure) {
    bp = a.Bit(a.ow, true);
  } else if (a.R->elementSize == 1 || a.S->elementSize != 1) {
    bp = a.Id(a.R, a.C, false);
    Offset(bp, a.W / 8);
    a.SetBitPlace(bp);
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
  TASTExp* x = a.Index();
  TASTPlace* index = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.IndexBits(x));
  TASTPlace* bitPlace = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.C);
  a.SetBitPlace(bitPlace);
  TASTPlace* source = x->ResultPlace;
  if (a.ow == 0) {
    a.And(bitPlace, x->ResultPlace, a.Lit(7));
  } else {
    a.Add(index, x->ResultPlace, a.Lit(a.ow));
    a.And(bitPlace, index, a.Lit(7));
    source = index;
  }
  a.Shr(index, source, a.Lit(3));
  TASTPlace* ptr = nullptr;
  TASTPlace* p2 = nullptr;
  auto finishAtPointer = [&]() {
    if (a.mode == 4) {
      Bits(ptr, bitPlace);
      a.Result(ptr);
    } else {
      p2 = a.Copy(ptr);
      Mode(p2, kAccessIndirect);
      Size(p2, 1, false);
      Bits(p2, bitPlace);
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
    Bits(p2, bitPlace);
  }
  if (a.mode != 0 && a.mode != 4 && a.Made(p2)) {
    TASTPlace* t2 = a.Tmp(TKindSet{kind::kVariable}, 3, false, a.C);
    a.Assign(t2, p2);
    a.Result(t2);
  }
}

// The byte count of a whole array kept on its place; the count's rule runs only for a place that
// can hold it.
void SetCount(TAccess& a, TASTPlace* p, TASTPlace* (*count)(TAccess&)) {
  if (!a.Made(Op(p))) return;
  TASTPlace* bytes = count(a);
  if (auto* o = Op(p)) o->CountPlace = bytes;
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
  if (!a.addressContext) SetCount(a, result, ArrayCount);
}

// Array elements (and, with character set, characters of a string) at a run-time index.
void ElementForm(TAccess& a, bool character) {
  TASTExpID& id = a.id;
  TASTExp* x = a.Index();
  const int32_t e = a.S->elementSize;
  TASTPlace* index = x->ResultPlace;
  if (e != 8) {
    TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, ClampBits(2 * a.IndexBits(x), 0));
    const int k = PowerOfTwo(e / 8);
    if (a.IndexBits(x) == 1 || k == 0 || e % 8 != 0)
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
  if (copy && a.Made(p2)) {
    TASTPlace* t2 = a.Tmp(character ? TKindSet{kind::kVariable} : copySet, id.TypeCode, a.s, a.n);
    a.Assign(t2, p2);
    a.Result(t2);
  }
}

// The room a ByRef string parameter's caller gave, held after the pointer in its slot; null for
// any other string (its room is its size).
TASTPlace* CallerRoom(TAccess& a) {
  if (a.R == nullptr || !a.R->PassesStringRoom() || a.off >= 8) return nullptr;
  TASTPlace* q = a.Id(a.R, a.W, false);
  Mode(q, kAccessDirect);
  Kinds(q, TKindSet{kind::kVariable});
  Offset(q, a.W / 8);
  return q;
}

void WholeStringForm(TAccess& a) {
  TASTExpID& id = a.id;
  // Reported once, by the generating walk.
  if (!a.Preparing() && a.S->passingMode == kByRefConst && id.TypeSet.Has(kind::kString) && !a.addressContext)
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
    // The pointed-to size is the room a string store keeps to: a function result padded to the
    // core's alignment keeps its declared room.
    TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.off == 0 ? a.R->StringRoomBits(a.n) : a.n);
    a.Assign(ptr, p);
    a.Result(ptr);
    return;
  }
  TASTPlace* room = CallerRoom(a);
  if (a.mode == 4) {
    TASTPlace* p = a.Id(a.R, a.W, false);
    Kinds(p, TKindSet{kind::kVariable});
    if (a.off < 8) {
      Room(p, room);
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
    Room(p, room);
    a.Result(p);
    return;
  }
  TASTPlace* p = a.Id(a.R, a.W, false);
  Mode(p, kAccessDirect);
  TASTPlace* ptr = a.Ptr(TKindSet{kind::kVariable}, id.TypeCode, a.n);
  Room(ptr, room);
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
    SetCount(a, p2, StringArrayCount);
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
  SetCount(a, result, StringArrayCount);
}

// The room of an element of an open string array passed by reference: the length of the
// caller's elements, which the caller put in the slot, so that a store keeps to the array it was
// given whatever the longest array passed. Null for any other array (its room is its size).
TASTPlace* OpenElementRoom(TAccess& a) {
  if (a.R == nullptr || !a.byRef || a.R->elementCount != 0) return nullptr;
  TASTPlace* length = a.Id(a.R, 8, false);
  Mode(length, kAccessDirect);
  Kinds(length, TKindSet{kind::kVariable});
  Offset(length, a.W / 8 + 2);
  // A room is a 16-bit count: the byte of the slot is widened first.
  TASTPlace* room = a.Tmp(TKindSet{kind::kVariable}, 3, false, 16);
  a.Assign(room, length);
  return room;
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
    TypeCode(p2, basetype::kChar);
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
    if (a.mode == 4)
      Kinds(result, TKindSet{kind::kVariable});
    else if (a.R->Holds(kind::kStringArray))
      Room(result, OpenElementRoom(a));
    a.Result(result);
    return;
  }
  TASTPlaceID* p;
  if (a.S->aliasFlag != 0) {
    p = a.Id(a.R, a.n, a.s);
    Kinds(p, StringSetOf(a.R));
  } else {
    p = a.Id(a.S, a.n, a.s);
    StoredAs(p, a.R);
  }
  if (!a.memberFollows && a.off >= 8) Offset(p, a.off / 8);
  if (a.mode == 4) {
    if (p != nullptr) p->SizeBits = 8;
    Mode(p, kAccessAddressOf);
    a.Result(p);
    return;
  }
  if (id.TypeSet.Has(kind::kProgramMemory)) {
    TASTPlace* ptr = a.Ptr(TKindSet{kind::kString, kind::kProgramMemory}, id.TypeCode, a.n);
    Mode(p, kAccessAddressOf);
    a.Assign(ptr, p);
    a.Result(ptr);
    return;
  }
  TASTPlace* p2 = a.Id(a.R, a.n, a.s);
  Offset(p2, a.off / 8);
  TASTPlace* ptr = a.Ptr(id.TypeSet, id.TypeCode, a.n);
  Mode(p2, kAccessAddressOf);
  a.Assign(ptr, p2);
  Kinds(ptr, StringSetOf(a.R));
  a.Result(ptr);
}

void StringElementForm(TAccess& a) {
  TASTExpID& id = a.id;
  TASTExp* x = a.Index();
  TASTPlace* t = a.Tmp(TKindSet{kind::kVariable}, 3, false, ClampBits(2 * a.IndexBits(x), 0));
  const int32_t l = a.S->length;
  if (!a.byRef) {
    const int k = PowerOfTwo(l);
    if (a.IndexBits(x) == 1 || k == 0)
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
    if (a.mode != 4) Room(ptr, OpenElementRoom(a));
  }
  a.Result(ptr);
}

}  // namespace

void DataForm(TAccess& a, TForm form) {
  if (a.mode == 5) {
    // No code: the bounds are kept for a call that passes the whole array, and the preparing
    // walk still prepares the index.
    if (form == TForm::wholeArray || form == TForm::wholeString || form == TForm::wholeStringArray ||
        form == TForm::stringConst)
      PrepareBounds(a);
    const bool indexed = form == TForm::bitElement || form == TForm::element || form == TForm::charElement ||
                         form == TForm::stringElement;
    if (a.Preparing() && indexed)
      if (TASTExp* x = a.id.Argument(0)) x->PrepareCode(a.code);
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

}  // namespace cv::idcode
