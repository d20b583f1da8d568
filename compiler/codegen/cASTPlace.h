#pragma once
// Operand places of the intermediate code: a declared variable, a temporary, a literal, a label or
// a text line. Places are made only by the factories of the code list (TASTCode), which owns them
// and frees them with itself; statements only point at them, and several statements may share one
// place. Every place answers the texts the back-end renderers build their lines from, and the data
// key under which its storage is handed to RAM placement when its statement is rendered.
//
// Design choice: the texts depend on the toolsuite selected at the moment they are asked for
// (GetDodevurerKind, the core, the floating-point mode, the options), never on state stored in the
// place, so one place renders correctly for whichever back end the compilation selected. The
// places hand their storage to a receiver installed by data placement
// and string constants to the constant pool through installed entries (SetPlaceStorageReceiver,
// PlaceConstantServices), so this unit does not depend on how RAM and program memory are laid out.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "compiler/ast/cSymbol.h"
#include "platform/Object.h"

namespace cv {

// Storage classes of an operand place.
enum : uint8_t {
  kStorageProgramMemory = 1,
  kStorageModule = 2,
  kStorageWorkingTemp = 3,
  kStorageFrameTemp = 4,
  kStorageParameter = 5,
  kStorageLocal = 6,
  kStorageInterruptLocal = 7,
  kStorageFunctionResult = 8,
};

// Access modes of an operand-address place.
enum : uint8_t {
  kAccessDirect = 0,
  kAccessIndirect = 1,  // through a pointer
  kAccessAddressOf = 2,
  kAccessByReference = 3,
};

// What a place hands over when its storage is registered. Data placement installs itself as the
// receiver; with none installed, registration does nothing.
class TPlaceStorageReceiver {
 public:
  virtual ~TPlaceStorageReceiver() = default;
  // An item of one of the memory classes (working, frame, module ...).
  virtual void AddItem(TSym* symbol, const std::string& key, bool isReal, int32_t sizeBits, int32_t address,
                       uint8_t storageClass, bool interruptContext) = 0;
  // An item at an absolute address (aliases, parts of system registers, chained symbols).
  virtual void AddAlias(TSym* symbol, const std::string& key, bool isReal, int32_t sizeBits,
                        int32_t address) = 0;
};
void SetPlaceStorageReceiver(TPlaceStorageReceiver* receiver);
TPlaceStorageReceiver* PlaceStorageReceiver();

// What places need of constant placement, which installs both entries. An entry that is not
// installed does nothing: a string literal then keeps its text.
struct TPlaceConstantServices {
  // Interns a string constant and answers its label ("_DB_StrConst_00" ...).
  std::function<std::string(const std::string& text)> stringConstLabel;
  // Records an element of a program-memory table as used.
  std::function<void(const std::string& table, int32_t offset)> markElementUsed;
};
TPlaceConstantServices& PlaceConstantServices();

// ---------------------------------------------------------------------------------------------
// The class tree. TASTPlace, TASTPlaceOperand, TASTPlaceOperandAddress, TASTPlaceTMP and
// TASTPlaceLiteral are never made themselves (protected constructors).

class TASTPlace : public plat::TObject {
 public:
  ~TASTPlace() override = default;
  TASTPlace(const TASTPlace&) = delete;
  TASTPlace& operator=(const TASTPlace&) = delete;

  TASTPlace* NextOwned = nullptr;     // chain of the owning code list
  std::string TrailingText;           // line written after the statement (allied 16-bit back end)
  uint8_t Optimisable = 1;            // 0: the optimiser and index-register reuse leave it alone
  TASTPlace* RetargetedTo = nullptr;  // index-register target that replaced this place
  TKindSet KindSet{kind::kUntyped};
  uint8_t TypeCode = 0;
  uint8_t BoundLiteral = 0;  // highest index / element size of an array access
  int32_t PlaceNumber;       // from the global place counter; makes temporaries' keys unique

  // The virtual interface, in slot order. Every text is a new string.
  virtual std::string GetText() const;
  virtual std::string GetValueText() const;
  virtual std::string GetClassCode() const;
  virtual std::string GetUniqueSuffix() const;
  virtual std::string GetAddressText() const;
  virtual std::string GetSizeSuffix() const;
  virtual std::string GetDataKey() const;
  virtual void RegisterStorage();
  virtual void OnRetarget();
  // The place classes this place is an instance of, one bit per class (kPlaceClass of each
  // class on the way down from TASTPlace): PlaceCast tests them instead of a dynamic_cast, which
  // the code passes would otherwise pay on every statement they look at.
  virtual uint32_t PlaceClasses() const { return kPlaceClasses; }
  static constexpr uint32_t kPlaceClass = 1u << 0;
  static constexpr uint32_t kPlaceClasses = kPlaceClass;

  // A string literal, or an operand-address place holding a string. Safe on null.
  static bool IsString(const TASTPlace* place);
  // A string literal, or a string place in program memory. Safe on null.
  static bool IsConstString(const TASTPlace* place);
  // GetText; for the C back end cut before its first "." and prefixed "_".
  std::string AsmSymbol() const;

 protected:
  TASTPlace();
};

class TASTPlaceOperand : public TASTPlace {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 1;
  static constexpr uint32_t kPlaceClasses = TASTPlace::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  int32_t SizeBits = 0;  // access size
  int32_t FullSize = 0;  // size of the whole object
  // The run-time room of a string destination whose room its caller gives (a ByRef string
  // parameter's slot after its pointer); null when the room is the object's size.
  TASTPlace* RoomPlace = nullptr;
  uint8_t Signed = 0;

 protected:
  TASTPlaceOperand() = default;
};

// An operand that has storage.
class TASTPlaceOperandAddress : public TASTPlaceOperand {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 2;
  static constexpr uint32_t kPlaceClasses = TASTPlaceOperand::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  std::string Name;       // storage name
  std::string OwnerName;  // program-memory table of a constant
  int32_t Address = 0;    // bytes within the storage class area; -1: not placed
  int32_t ByteOffset = 0;
  uint8_t AccessMode = kAccessDirect;
  TASTPlace* BitPlace = nullptr;    // bit of a single-bit access
  TASTPlace* CountPlace = nullptr;  // byte count of a whole-array or whole-structure operand
  uint8_t StorageClass = kStorageModule;
  uint8_t IsReal = 0;
  uint8_t InterruptContext = 0;

  std::string GetClassCode() const override;
  std::string GetUniqueSuffix() const override;
  std::string GetAddressText() const override;
  std::string GetSizeSuffix() const override;
  void RegisterStorage() override;
  virtual std::string GetBaseName() const;

  // t as a value of the C back end: t + ".val", except for the register names and the "_DB_"
  // names of constant arrays; other back ends t unchanged.
  std::string ValSuffix(const std::string& t) const;
  std::string GlobalKey() const { return "_" + Name; }
  void SetAddress(int32_t address) { Address = address; }
  void SetByteOffset(int32_t offset) { ByteOffset = offset; }

  // The class letters of a storage class (the operand-address rule).
  std::string ClassLetters() const;

 protected:
  TASTPlaceOperandAddress(const TKindSet& kindSet, uint8_t typeCode);
};

// A declared variable.
class TASTPlaceID : public TASTPlaceOperandAddress {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 3;
  static constexpr uint32_t kPlaceClasses = TASTPlaceOperandAddress::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  TASTPlaceID(const TKindSet& kindSet, uint8_t typeCode);

  TSym* Symbol = nullptr;
  uint8_t AbsoluteAlias = 0;            // storage is an alias at an absolute address
  TASTPlaceID* ChainedPlace = nullptr;  // place of the symbol's linked symbol
  uint8_t StorageText = 1;              // 1: text from the data key; 0: the symbol's own name
  uint8_t NoStorage = 0;                // 1: kept out of RAM placement
  uint8_t StepMode = 0;                 // pointer step after the access (C back end)
  int32_t StepRegister = -1;

  std::string GetText() const override;
  std::string GetClassCode() const override;
  std::string GetAddressText() const override;
  std::string GetSizeSuffix() const override;
  std::string GetDataKey() const override;
  void RegisterStorage() override;
  std::string GetBaseName() const override;

  // The symbol is a fixed-address system register, or a part of one that is not the whole.
  bool IsRegisterView() const;
};

class TASTPlaceTMP : public TASTPlaceOperandAddress {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 4;
  static constexpr uint32_t kPlaceClasses = TASTPlaceOperandAddress::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  std::string ExprText;  // C expression that replaces the temporary after expression folding

 protected:
  using TASTPlaceOperandAddress::TASTPlaceOperandAddress;
};

// A pointer temporary.
class TASTPlaceTMPAddress : public TASTPlaceTMP {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 5;
  static constexpr uint32_t kPlaceClasses = TASTPlaceTMP::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  TASTPlaceTMPAddress(const TKindSet& kindSet, uint8_t typeCode);
  std::string GetText() const override;
  std::string GetSizeSuffix() const override;
};

// A pointer temporary bound to an index register ("a0", "a1").
class TASTPlaceTMPAddressTarget : public TASTPlaceTMPAddress {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 6;
  static constexpr uint32_t kPlaceClasses = TASTPlaceTMPAddress::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  TASTPlaceTMPAddressTarget(const TKindSet& kindSet, uint8_t typeCode);
  std::string GetText() const override;
  void RegisterStorage() override;
};

// A data temporary.
class TASTPlaceTMPData : public TASTPlaceTMP {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 7;
  static constexpr uint32_t kPlaceClasses = TASTPlaceTMP::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  TASTPlaceTMPData(const TKindSet& kindSet, uint8_t typeCode);
  std::string GetText() const override;
};

class TASTPlaceLiteral : public TASTPlaceOperand {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 8;
  static constexpr uint32_t kPlaceClasses = TASTPlaceOperand::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }

 protected:
  TASTPlaceLiteral() = default;
};

class TASTPlaceLiteralString : public TASTPlaceLiteral {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 9;
  static constexpr uint32_t kPlaceClasses = TASTPlaceLiteral::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  explicit TASTPlaceLiteralString(std::string text);
  std::string Text;  // the string, then its constant label once registered
  uint8_t AddressTaken = 0;

  std::string GetText() const override;
  void RegisterStorage() override;

 private:
  bool labelled_ = false;  // Text already holds the constant label
};

class TASTPlaceLiteralChar : public TASTPlaceLiteral {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 10;
  static constexpr uint32_t kPlaceClasses = TASTPlaceLiteral::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  explicit TASTPlaceLiteralChar(uint8_t code);
  uint8_t Code;
  std::string GetText() const override;
};

class TASTPlaceLiteralOrdinal : public TASTPlaceLiteral {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 11;
  static constexpr uint32_t kPlaceClasses = TASTPlaceLiteral::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  explicit TASTPlaceLiteralOrdinal(int64_t value);
  int64_t Value;
  std::string GetText() const override;
};

// A bit number (or bit mask) literal.
class TASTPlaceBitplace : public TASTPlaceLiteralOrdinal {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 12;
  static constexpr uint32_t kPlaceClasses = TASTPlaceLiteralOrdinal::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  TASTPlaceBitplace(bool asMask, int64_t bitNumber);
  uint8_t AsMask;
  std::string GetValueText() const override;
};

class TASTPlaceLiteralReal : public TASTPlaceLiteral {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 13;
  static constexpr uint32_t kPlaceClasses = TASTPlaceLiteral::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  explicit TASTPlaceLiteralReal(long double value);
  long double Value;
  std::string GetText() const override;
};

class TASTPlaceLabel : public TASTPlace {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 14;
  static constexpr uint32_t kPlaceClasses = TASTPlace::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  explicit TASTPlaceLabel(std::string name);
  std::string Name;
  uint8_t Kept = 0;            // the optimiser never removes the definition
  uint8_t Generated = 0;       // made by the list's label factories
  uint8_t ProcHead = 0;        // head of a procedure or program body
  uint8_t InterruptHead = 0;   // head of an interrupt handler
  uint8_t FixedName = 0;       // keeps its name when an inline body is copied
  uint8_t RelabelledCopy = 0;  // got a new name while an inline body was copied
  uint8_t KindByte = 0;        // procedure kind of a procedure head
  std::string VectorText;
  std::string PriorityText;

  std::string GetText() const override;
};

// A verbatim text line: comment, inline assembler, debugger marker.
class TASTPlaceLabelComment : public TASTPlaceLabel {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 15;
  static constexpr uint32_t kPlaceClasses = TASTPlaceLabel::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  explicit TASTPlaceLabelComment(std::string text, bool marker = false);
  uint8_t Marker;
};

// A verbatim system line (declarations of system symbols).
class TASTPlaceSystemDefine : public TASTPlace {
 public:
  static constexpr uint32_t kPlaceClass = 1u << 16;
  static constexpr uint32_t kPlaceClasses = TASTPlace::kPlaceClasses | kPlaceClass;
  uint32_t PlaceClasses() const override { return kPlaceClasses; }
  explicit TASTPlaceSystemDefine(std::string text);
  std::string Text;
  std::string GetText() const override;
};

// The place as the class T (const or not), or null when it is none or not of T: what
// dynamic_cast<T*>(place) answers, from the class bits.
template <class T, class P>
T* PlaceCast(P* place) {
  return place != nullptr && (place->PlaceClasses() & std::remove_const_t<T>::kPlaceClass) != 0
             ? static_cast<T*>(place)
             : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Free predicates and helpers. The ones marked "null-safe" accept a null place.

// "_" on the 16-bit core, "__" on the 32-bit core: the prefix a C variable gets in assembler.
std::string AsmNamePrefix();
int32_t PlaceSizeBits(const TASTPlace* place);
bool PlaceIsSigned(const TASTPlace* place);
void SetPlaceSizeBits(TASTPlace* place, int32_t bits);
bool IsSignedOrdinal(const TASTPlace* place);
bool IsDataPlace(const TASTPlace* place);   // identifier place or data temporary
bool IsConstPlace(const TASTPlace* place);  // kind set holds 32: lies in program memory
bool IsTempData(const TASTPlace* place);
bool IsTempAddress(const TASTPlace* place);  // a target temporary is one too
// The bytes a string destination may hold, its zero byte included: what an address temporary
// points at, or the access size of any other place; 0 when the place does not say.
int32_t StringRoomBytes(const TASTPlace* place);
// The place that holds a string destination's room at run time (a ByRef string parameter's), or
// null when its room is its size.
const TASTPlace* StringRoomPlace(const TASTPlace* place);
bool IsTargetTemp(const TASTPlace* place);
bool IsOrdinalLiteral(const TASTPlace* place);     // null-safe
bool IsRealLiteral(const TASTPlace* place);        // null-safe
bool IsLiteral(const TASTPlace* place);            // null-safe
bool IsRealPlace(const TASTPlace* place);          // null-safe: type code 4
bool IsCharPlace(const TASTPlace* place);          // null-safe
bool IsIndirect(const TASTPlace* place);           // null-safe: access mode 1
bool IsAddressOf(const TASTPlace* place);          // null-safe: access mode 2
bool IsByReferenceAccess(const TASTPlace* place);  // null-safe: access mode 3
bool IsBoundLiteral(const TASTPlace* place);       // null-safe
bool IsRetargeted(const TASTPlace* place);
bool HasBitPlace(const TASTPlace* place);
bool HasCountPlace(const TASTPlace* place);
bool HasLiteralCount(const TASTPlace* place);
bool IsConstAddress(const TASTPlace* place);
bool IsLabelPlace(const TASTPlace* place);  // a label place, a label comment included
bool IsLabelComment(const TASTPlace* place);
// The port register of a pin place with "PORT" replaced by "LAT" (when "write_to_latch" is on)
// or by "TRIS"; empty for other places. A pin of a latch register is its own latch bit, and its
// direction register is the latch's name with "LAT" replaced by "TRIS".
std::string PinLatchName(const TASTPlace* place);
std::string PinTrisName(const TASTPlace* place);
// The direction register of a pin's port or latch register named so (PORTB and LATB give TRISB).
std::string PinDirectionOf(const std::string& registerName);

// The decimal text of a real for the native floating-point modes.
std::string RealDecimalText(long double value);
// The 32-bit Microchip form of a real: exponent byte on top, sign in bit 23.
uint32_t RealToMicrochipWord(long double value);
// IEEE 754 single-precision bits of a real (rounded to single precision).
uint32_t RealToIeeeSingleBits(long double value);

}  // namespace cv
