#pragma once
// TSym: the one record that every name of a compilation resolves to. Declarations create it, the
// scope tables of the tree nodes own it (a table entry frees its symbol), identifiers bind to it,
// and the code passes, the renderers, RAM placement and the debug writers read and write its
// fields. Types, variables, constants, procedures, modules, labels and the built-in system names
// all use the same record and are told apart by the kind set.
//
// Design choice: the record is a plain struct with public fields, in the order the tree's own
// description gives them, followed by the fields that the expression, code-generation and
// declaration units keep on symbols as well (one record for the whole compiler; see the comment
// above each group for the names those units use). Every link to another symbol or node is a
// non-owning pointer; the only thing a symbol owns is its overload member list (of pointers).
//
// TKindSet is the five-byte set of up to 40 members used for the symbol kind set, the type set
// of expressions and the procedure attribute set. Kind tests go through SymKindIn.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace cv {

class TASTNode;

// ---- size arithmetic -----------------------------------------------------------------------
// Every size in bits that a declaration forms (a string length, an element count, their product
// with the element size, a structure's total, a parameter's length) goes through these helpers.
// kMaxSizeBits (128 MB) lies far above any device's memory yet leaves room below 2^31 for the
// rounding to a core's unit and for adding one more size, so no size ever leaves 32 bits.
inline constexpr int32_t kMaxSizeBits = int32_t{1} << 30;
// The product of the factors, or nothing when a factor is negative or the product passes
// kMaxSizeBits: the check a declaration makes where it forms a size.
std::optional<int32_t> SizeProduct(std::initializer_list<int64_t> factors);
// The product held within -kMaxSizeBits .. kMaxSizeBits: for readers of sizes that a declaration
// has already checked (and reported, when it did not fit).
int32_t HeldSizeProduct(std::initializer_list<int64_t> factors);
// a + b held within -kMaxSizeBits .. kMaxSizeBits: running offsets and totals of sizes.
int32_t SizeSum(int64_t a, int64_t b);
// A declared count or length as the symbol keeps it: nothing when it passes kMaxSizeBits, a
// negative value as -1 (the declaration's own check reports a length of 0 or less).
std::optional<int32_t> DeclaredCount(int64_t value);

// ---- five-byte sets -----------------------------------------------------------------------

class TKindSet {
 public:
  static constexpr int kMembers = 40;

  constexpr TKindSet() = default;
  constexpr TKindSet(std::initializer_list<int> members) {
    for (int m : members) Add(m);
  }
  static constexpr TKindSet FromBytes(const std::array<uint8_t, 5>& bytes) {
    TKindSet s;
    s.bytes_ = bytes;
    return s;
  }

  // Members outside 0..39 are ignored by every operation.
  constexpr bool Has(int m) const {
    return InRange(m) && ((bytes_[static_cast<size_t>(m / 8)] >> (m % 8)) & 1u) != 0;
  }
  constexpr void Add(int m) {
    if (InRange(m)) bytes_[static_cast<size_t>(m / 8)] |= static_cast<uint8_t>(1u << (m % 8));
  }
  constexpr void Remove(int m) {
    if (InRange(m)) bytes_[static_cast<size_t>(m / 8)] &= static_cast<uint8_t>(~(1u << (m % 8)));
  }
  constexpr bool Empty() const {
    for (uint8_t b : bytes_)
      if (b != 0) return false;
    return true;
  }
  // Member n is bit n % 8 of byte n / 8 (the layout the toolsuite's width queries read).
  constexpr const std::array<uint8_t, 5>& Bytes() const { return bytes_; }

  friend constexpr TKindSet operator|(TKindSet a, const TKindSet& b) {
    for (size_t i = 0; i < 5; ++i) a.bytes_[i] = static_cast<uint8_t>(a.bytes_[i] | b.bytes_[i]);
    return a;
  }
  friend constexpr TKindSet operator&(TKindSet a, const TKindSet& b) {
    for (size_t i = 0; i < 5; ++i) a.bytes_[i] = static_cast<uint8_t>(a.bytes_[i] & b.bytes_[i]);
    return a;
  }
  friend constexpr bool operator==(const TKindSet&, const TKindSet&) = default;

 private:
  static constexpr bool InRange(int m) { return m >= 0 && m < kMembers; }
  std::array<uint8_t, 5> bytes_{};
};

// True when the two sets share a member.
constexpr bool SymKindIn(const TKindSet& set, const TKindSet& mask) {
  return !(set & mask).Empty();
}

// Kind set members. Those without a name here (24, 25, 35-39) carry no meaning on symbols; the
// procedure attribute set gives some of them its own meanings.
namespace kind {
inline constexpr int kUntyped = 0;
inline constexpr int kDeviceModule = 1;
inline constexpr int kModule = 2;
inline constexpr int kProgram = 3;
inline constexpr int kFixedValue = 4;  // a value fixed at compile time (with 5 and 8)
inline constexpr int kOption = 5;
inline constexpr int kFuse = 6;     // with 5: a CONFIG fuse
inline constexpr int kDeclare = 7;  // with 5: a DECLARE option
inline constexpr int kConstant = 8;
inline constexpr int kType = 9;
inline constexpr int kArrayType = 10;
inline constexpr int kStringType = 11;
inline constexpr int kEnumeration = 12;
inline constexpr int kVariable = 13;
inline constexpr int kArray = 14;
inline constexpr int kStringArray = 15;
inline constexpr int kString = 16;
inline constexpr int kSub = 17;       // also the bare system names
inline constexpr int kFunction = 18;  // also the system functions
inline constexpr int kEventReference = 19;
inline constexpr int kInterrupt = 20;
inline constexpr int kMacro = 21;
inline constexpr int kLabel = 22;
inline constexpr int kEvent = 23;
inline constexpr int kFurtherCallable = 26;  // tested together with 18
inline constexpr int kPrototype = 27;
inline constexpr int kDefined = 28;
inline constexpr int kCompound = 29;
inline constexpr int kNoBody = 30;        // a routine declared without a body
inline constexpr int kExternalName = 31;  // a routine with an external name
inline constexpr int kProgramMemory = 32;
inline constexpr int kNothing = 33;  // the built-in constant "nothing"
inline constexpr int kOpenArray = 34;
}  // namespace kind

// Base type codes.
namespace basetype {
inline constexpr uint8_t kNone = 0;
inline constexpr uint8_t kBoolean = 1;
inline constexpr uint8_t kChar = 2;
inline constexpr uint8_t kOrdinal = 3;
inline constexpr uint8_t kReal = 4;
inline constexpr uint8_t kString = 5;
inline constexpr uint8_t kStructure = 6;
inline constexpr uint8_t kEnumeration = 7;
inline constexpr uint8_t kPointer = 11;
}  // namespace basetype

// Scope (visibility) bytes.
inline constexpr uint8_t kScopePrivate = 0;
inline constexpr uint8_t kScopePublic = 1;
inline constexpr uint8_t kScopeGlobal = 3;

// Storage classes of symbols. 3 and 4 (working and frame temporaries) belong to code places
// only and never occur on a symbol.
namespace storage {
inline constexpr uint8_t kNone = 0;
inline constexpr uint8_t kFixedRegister = 1;
inline constexpr uint8_t kModule = 2;
inline constexpr uint8_t kParameter = 5;
inline constexpr uint8_t kLocal = 6;
inline constexpr uint8_t kInterruptLocal = 7;
inline constexpr uint8_t kFunctionResult = 8;
}  // namespace storage

// Passing modes of parameters.
inline constexpr uint8_t kByValue = 1;
inline constexpr uint8_t kByRef = 2;
inline constexpr uint8_t kByRefConst = 3;

// ---- the symbol record ---------------------------------------------------------------------

class TSym : public plat::TObject {
 public:
  TSym() = default;
  explicit TSym(std::string symbolName) : name(std::move(symbolName)) {}
  TSym(const TSym&) = delete;
  TSym& operator=(const TSym&) = delete;

  // A reference symbol: the defaults, the referenced symbol set to the source and the name
  // copied from it. Global declarations enter one into the root's table; lookups that find it
  // answer the source.
  static std::unique_ptr<TSym> CreateReference(TSym& source);

  // ---- fields of the tree's symbol record, in order ----
  uint8_t absoluteDebugAddress = 0;  // "declared flag": RAM placement wrote the absolute item's
                                     // declaration, the debug writer takes the address as is
  std::string name;                  // as declared, letter case kept
  std::string codeName;              // "label name": unique label of a procedure, handler, label
  std::string dataLabel;             // "program-memory table name" of constant data
  int32_t moduleIndex = -1;          // "module number"
  int32_t procedureId = -1;          // "procedure number" (low 16 bits)
  int32_t debugTypeNumber = -1;      // "structure number" of a structure type
  uint8_t overloadMark = 0;          // "overloaded flag": heads a set of same-named procedures
  std::vector<TASTNode*> members;    // "overload set": the procedure declarations (not owned)
  TSym* overloadHead = nullptr;
  TASTNode* declaringNode = nullptr;
  TASTNode* constArrayNode = nullptr;     // "constant-array data"
  plat::TObject* optionValues = nullptr;  // the allowed-value list (owned by the defining node)
  TASTNode* optionNode = nullptr;         // "defining node": the option node with the values
  TASTNode* defaultValue = nullptr;       // default value expression of a parameter (not owned)
  uint8_t scope = kScopePrivate;          // also called "visibility"
  uint8_t lookupScope = kScopePrivate;
  uint8_t objectByte = 1;  // 1 data objects, 0 types and built-in system names
  TKindSet kinds{kind::kUntyped};
  uint8_t baseType = basetype::kNone;
  int32_t elementSize = 0;
  int32_t elementCount = 0;
  int32_t length = 0;
  // A string function result's declared room in bytes when its storage was padded past it to
  // the core's alignment (0: the storage is the room), so that every road keeps as many
  // characters as the declaration allows.
  int32_t stringRoom = 0;
  uint8_t isSigned = 0;
  // The address as declared and laid out: a fixed address, or the offset within the symbol's
  // memory class (-1 while unplaced). It never changes meaning: the address a class base makes of
  // it is the final address below.
  int32_t address = -1;
  // "final address": the class base plus `address`, set once, by RAM placement for a module
  // variable or by the debug walk for a variable it records; none before.
  std::optional<int32_t> finalAddress;
  int32_t bitOffset = 0;
  int32_t memberBase = 0;        // "extra offset" of a member alias
  int32_t bitPosition = 0;       // "bit number"
  TSym* registerLink = nullptr;  // "placed-over symbol": register or variable placed on
  TSym* baseVariable = nullptr;  // "alias root": the variable whose storage is used
  TSym* aliasTarget = nullptr;   // "register target" / "linked symbol"
  TSym* elementType = nullptr;   // "type symbol": the declared type
  TSym* typeSource = nullptr;
  TSym* referencedSymbol = nullptr;  // of a reference symbol: the symbol it stands for
  uint8_t aliasFlag = 0;
  uint8_t blockMember = 0;  // "structure-member flag"
  uint8_t labelUsed = 0;
  uint8_t conversionView = 0;  // "type-promotion flag"
  std::string valueText;
  int64_t ordinalValue = 0;
  long double realValue = 0;
  uint8_t registerPlaced = 0;  // "SYSTEM-absolute flag", "address known"
  uint8_t registerPlacedByConstant = 0;
  uint8_t absolute = 0;
  uint8_t passingMode = 0;
  uint8_t hasDefault = 0;
  uint8_t portFlag = 0;  // "port-register flag"
  uint8_t staticFlag = 0;
  uint8_t systemFlag = 0;
  uint8_t aliasedFlag = 0;
  int32_t useCount = 0;
  uint8_t unreferenced = 1;
  TASTNode* currentAccess = nullptr;
  TSym* assemblerReference = nullptr;
  uint8_t declarationByte = 0;
  uint8_t functionByte = 0;
  uint8_t resultSizeGiven = 0;
  uint8_t eventFlag = 0;
  int32_t frameBase = 0;  // "frame start" in bits
  int32_t parameterArea = 0;
  int32_t localsArea = 0;
  int32_t temporariesArea = 0;
  uint8_t interruptFrameSelector = 0;  // "interrupt-context flag"
  uint8_t accessByte = 0;              // a procedure's ACCESS attribute (its frame context)
  int32_t callCount = 0;               // "occurrence counter"
  int32_t accessLine = -1;             // "last-use position"
  int32_t accessColumn = -1;
  std::string accessFile;  // "last-use file"
  uint8_t storageClass = storage::kNone;

  // ---- fields the other units keep on symbols ----
  // Options: the name written to the back end, the option node that last assigned a value, the
  // flag that allowed values exist. Options, variables standing for a procedure and event
  // handlers: the symbol this one stands for when it is used ("reference target").
  std::string outputName;
  TASTNode* assigningNode = nullptr;
  uint8_t hasValues = 0;
  TSym* referenceTarget = nullptr;
  // Variables: declared VOLATILE (or a root that another variable was linked to).
  uint8_t volatileFlag = 0;
  // Expressions: a port pin; the address of a label was taken; the WITH statement through
  // which the symbol was last found.
  uint8_t portPinFlag = 0;
  uint8_t addressTaken = 0;
  TASTNode* withLink = nullptr;
  // Clear for the names the tree root and the built-in types create; set for every symbol a
  // source declares.
  uint8_t userDeclared = 1;

  // ---- sizes ----
  int32_t SizeInBits() const;
  // False when the size SizeInBits reads passes kMaxSizeBits (a negative count or length is a
  // fault of its own and is not counted here).
  bool SizeFits() const;
  int32_t FrameSlotSize() const;
  int32_t ResultSize() const;
  int32_t FrameSize() const;
  int32_t FrameEnd() const { return SizeSum(FrameSize(), frameBase - 8); }
  int32_t LocalsStart() const { return SizeSum(frameBase, parameterArea); }
  int32_t ResultOffset() const {
    return SizeSum(SizeSum(ResultSize(), frameBase), SizeSum(parameterArea, localsArea));
  }
  int32_t LocalsEnd() const { return frameBase + parameterArea + localsArea; }

  // ---- use counts and links ----
  // Raises the use count, or lowers it when above 0; then the same for the base variable when
  // it is another symbol (and stops there), else for the alias target when it is another one.
  void CountUse(bool increment);
  // Sets the base variable; another symbol is marked as aliased.
  void SetAliasBase(TSym* symbol);

  // ---- setters ----
  void SetAddress(int32_t value) { address = value; }
  void SetBitOffset(int32_t value) { bitOffset = value; }
  void SetMemberBase(int32_t value) { memberBase = value; }
  void SetCallCount(int32_t value) { callCount = value; }
  void SetLength(int32_t value) { length = value; }
  void SetElementCount(int32_t value) { elementCount = value; }
  void SetTypeBits(int32_t value) { elementSize = value; }
  void SetRegisterAddress(int32_t value) {
    address = value;
    registerPlaced = 1;
    registerPlacedByConstant = 1;
  }
  void SetFixedAddress(int32_t value) {
    absolute = 1;
    address = value;
  }

  // ---- queries ----
  bool IsArray() const { return elementCount > 0; }
  bool IsUsed() const { return useCount > 0; }
  bool HasAliasTarget() const { return aliasTarget != nullptr; }
  bool IsString() const { return baseType == basetype::kChar && length > 0; }
  // The bits a string store may fill in `bits` of this symbol's storage: its declared room when
  // the storage was padded past it.
  int32_t StringRoomBits(int32_t bits) const {
    return stringRoom > 0 && stringRoom * 8 < bits ? stringRoom * 8 : bits;
  }
  bool Holds(int member) const { return kinds.Has(member); }
  bool IsByReference() const { return passingMode == kByRef || passingMode == kByRefConst; }
  // A string parameter passed ByRef: its slot holds the caller's room after the pointer, as wide
  // as the pointer, so what the procedure stores through it is cut to the caller's string.
  bool PassesStringRoom() const {
    return passingMode == kByRef && Holds(kind::kString) && !Holds(kind::kStringArray);
  }
  bool HasFinalAddress() const { return finalAddress.has_value(); }
  // The final address once there is one, else the address as laid out.
  int32_t PlacedAddress() const { return finalAddress.value_or(address); }

 private:
  // Width of the reference a by-reference parameter holds: the ROM pointer for ByRefConst, else
  // the RAM pointer.
  int32_t ReferenceWidth() const;
};

}  // namespace cv
