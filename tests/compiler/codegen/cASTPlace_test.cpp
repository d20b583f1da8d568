// Operand places: data keys and texts of temporaries, literals, labels and lines in every back
// end's notation, the class letters, the predicates the renderers test, and what each place hands
// to data placement.
#include "compiler/codegen/cASTPlace.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CodegenTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "support/ParamName.h"

namespace {

using namespace cv;
using cgtest::Kinds;

class PlaceTest : public ::testing::Test {
 protected:
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite;
};

// ---- temporaries: keys and texts ------------------------------------------------------------

struct TempCase {
  const char* name;
  uint8_t kind, core;
  uint8_t storageClass;
  bool interrupt;
  int32_t address, byteOffset, sizeBits;
  bool isSigned;
  uint8_t typeCode;
  int32_t placeNumber;
  const char* key;
  const char* text;  // GetText of a data temporary
};

std::ostream& operator<<(std::ostream& os, const TempCase& c) {
  return os << c.name;
}

const TempCase kTempCases[] = {
    {"working 16 bits at byte 3", 0, 0, 3, false, 3, 0, 16, false, 3, 42, "W3_U16_00042", "W3_U16_00042"},
    {"the same for the C back end", 6, 1, 3, false, 3, 0, 16, false, 3, 42, "W3_U16_00042",
     "W3_U16_00042.val"},
    {"working temporary in interrupt context stays W", 0, 0, 3, true, 0, 0, 8, false, 3, 7, "W0_U08_00007",
     "W0_U08_00007"},
    {"frame temporary", 0, 0, 4, false, 10, 0, 8, true, 3, 5, "W10_S08_00005", "W10_S08_00005"},
    {"frame temporary in interrupt context", 0, 0, 4, true, 10, 0, 8, false, 3, 5, "AF10_U08_00005",
     "AF10_U08_00005"},
    {"real temporary", 6, 2, 3, false, 4, 0, 32, true, 4, 123456, "W4_F32_123456", "W4_F32_123456.val"},
    {"byte offset added to the address", 0, 0, 3, false, 2, 3, 8, false, 3, 1, "W5_U08_00001",
     "W5_U08_00001"},
    {"largest decimal address", 0, 0, 3, false, 65535, 0, 8, false, 3, 0, "W65535_U08_00000",
     "W65535_U08_00000"},
    {"first hexadecimal address", 0, 0, 3, false, 65536, 0, 8, false, 3, 0, "W00010000_U08_00000",
     "W00010000_U08_00000"},
    {"offset crossing into hexadecimal", 0, 0, 3, false, 65535, 1, 8, false, 3, 0, "W00010000_U08_00000",
     "W00010000_U08_00000"},
    {"unplaced", 0, 0, 3, false, -1, 0, 8, false, 3, 0, "W-1_U08_00000", "W-1_U08_00000"},
    {"negative address other than -1 prints as hexadecimal", 0, 0, 3, false, -2, 0, 8, false, 3, 0,
     "WFFFFFFFE_U08_00000", "WFFFFFFFE_U08_00000"},
    {"one bit", 0, 0, 3, false, 0, 0, 1, false, 3, 9, "W0_U01_00009", "W0_U01_00009"},
    {"64-bit real", 6, 1, 4, false, 0, 0, 64, true, 4, 3, "W0_F64_00003", "W0_F64_00003.val"},
    {"module storage has no unique suffix", 0, 0, 2, false, 12, 0, 16, false, 3, 3, "M12_U16", "M12_U16"},
};

class TempKeyTest : public PlaceTest, public ::testing::WithParamInterface<TempCase> {};

TEST_P(TempKeyTest, KeyAndText) {
  const TempCase& c = GetParam();
  suite.Select(c.kind, c.core);
  TASTPlaceTMPData temp(Kinds({13}), c.typeCode);
  temp.StorageClass = c.storageClass;
  temp.InterruptContext = c.interrupt;
  temp.Address = c.address;
  temp.ByteOffset = c.byteOffset;
  temp.SizeBits = c.sizeBits;
  temp.Signed = c.isSigned;
  temp.PlaceNumber = c.placeNumber;
  EXPECT_EQ(temp.GetDataKey(), c.key);
  EXPECT_EQ(temp.GetText(), c.text);
  EXPECT_EQ(temp.GetValueText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, TempKeyTest, ::testing::ValuesIn(kTempCases), CVTEST_NAME_BY(name));

// ---- class letters --------------------------------------------------------------------------

struct LetterCase {
  uint8_t storageClass;
  int32_t sizeBits;
  const char* plain;      // main-program context
  const char* interrupt;  // interrupt context
};

TEST_F(PlaceTest, ClassLettersOfEveryStorageClass) {
  const LetterCase cases[] = {
      {1, 8, "C", "C"},   {2, 8, "M", "M"},   {3, 8, "W", "W"},   {4, 8, "W", "AF"},
      {5, 8, "P", "AF"},  {6, 1, "BL", "AF"}, {6, 16, "L", "AF"}, {6, 0, "F", "AF"},
      {7, 8, "IL", "AF"}, {8, 8, "F", "AF"},  {0, 8, "F", "AF"},  {9, 8, "F", "AF"},
  };
  for (const LetterCase& c : cases) {
    TASTPlaceTMPData temp(Kinds({13}), 3);
    temp.StorageClass = c.storageClass;
    temp.SizeBits = c.sizeBits;
    EXPECT_EQ(temp.GetClassCode(), c.plain) << "class " << int(c.storageClass);
    temp.InterruptContext = 1;
    EXPECT_EQ(temp.GetClassCode(), c.interrupt) << "class " << int(c.storageClass);
  }
}

TEST_F(PlaceTest, RealFlagComesFromTheTypeCodeAtCreation) {
  TASTPlaceTMPData real(Kinds({13}), 4);
  TASTPlaceTMPData ordinal(Kinds({13}), 3);
  real.SizeBits = ordinal.SizeBits = 32;
  real.Signed = ordinal.Signed = 1;
  EXPECT_EQ(real.GetSizeSuffix(), "_F32");
  EXPECT_EQ(ordinal.GetSizeSuffix(), "_S32");
  ordinal.TypeCode = 4;  // a later type code does not make it real
  EXPECT_EQ(ordinal.GetSizeSuffix(), "_S32");
}

// ---- the C back end's ".val" ----------------------------------------------------------------

TEST_F(PlaceTest, ValueSuffixOnlyForTheCBackEnd) {
  struct Case {
    uint8_t kind;
    TKindSet kinds;
    const char* name;
    const char* expected;
  } cases[] = {
      {6, Kinds({13}), "x", "x.val"},
      {6, Kinds({13}), "a0", "a0"},
      {6, Kinds({13}), "A1", "A1"},
      {6, Kinds({13}), "a2", "a2"},
      {6, Kinds({13}), "SP", "SP"},
      {6, Kinds({13}), "reg0", "reg0"},
      {6, Kinds({13}), "Reg1", "Reg1"},
      {6, Kinds({13}), "a3", "a3.val"},
      {6, Kinds({32, 14}), "_DB_table", "_DB_table"},
      {6, Kinds({32, 15}), "_DB_names", "_DB_names"},
      {6, Kinds({32, 13}), "_DB_scalar", "_DB_scalar.val"},  // a constant that is no array
      {6, Kinds({14}), "_DB_table", "_DB_table.val"},        // an array in RAM
      {6, Kinds({32, 14}), "table", "table.val"},            // no "_DB_" name
      {0, Kinds({13}), "x", "x"},
      {3, Kinds({13}), "x", "x"},
  };
  for (const Case& c : cases) {
    suite.Select(c.kind, c.kind == 6 ? 1 : 0);
    TASTPlaceTMPData temp(c.kinds, 3);
    EXPECT_EQ(temp.ValSuffix(c.name), c.expected) << c.name << " kind " << int(c.kind);
  }
}

// ---- pointer, target and data temporaries ---------------------------------------------------

TEST_F(PlaceTest, PointerTemporaryKeyAndText) {
  TASTPlaceTMPAddress pointer(Kinds({13}), 3);
  pointer.StorageClass = 3;
  pointer.Address = 4;
  pointer.SizeBits = 16;
  pointer.PlaceNumber = 17;
  EXPECT_EQ(pointer.GetDataKey(), "W4_ADR_00017");
  EXPECT_EQ(pointer.GetText(), "W4_ADR_00017");
  suite.Select(6, 1);
  EXPECT_EQ(pointer.GetText(), "W4_ADR_00017.val");
  pointer.ExprText = "(x + 1)";
  EXPECT_EQ(pointer.GetText(), "(x + 1)");
  EXPECT_EQ(pointer.GetDataKey(), "W4_ADR_00017");
}

TEST_F(PlaceTest, TargetTemporaryIsItsRegisterAndNeedsNoRam) {
  cgtest::RecordingReceiver receiver;
  suite.Select(6, 1);
  TASTPlaceTMPAddressTarget target(Kinds({13}), 3);
  target.Name = "a1";
  target.StorageClass = 3;
  target.Address = 2;
  target.SizeBits = 16;
  EXPECT_EQ(target.GetText(), "a1");
  target.RegisterStorage();
  EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(PlaceTest, DataTemporaryTexts) {
  TASTPlaceBitplace bit(false, 5);
  TASTPlaceTMPData temp(Kinds({13}), 3);
  temp.StorageClass = 3;
  temp.Address = 1;
  temp.PlaceNumber = 2;
  temp.SizeBits = 1;
  const std::string key = "W1_U01_00002";

  struct Case {
    uint8_t kind;
    int32_t size;
    uint8_t access;
    bool withBit;
    std::string expected;
  } cases[] = {
      {0, 1, 0, false, key},
      {0, 1, 0, true, key + ".5"},
      {0, 1, 1, true, key + ".5"},
      {0, 1, 2, true, key},  // a bit whose address is wanted: the bit is not written
      {6, 1, 0, true, key + ".b5"},
      {6, 1, 0, false, key + ".val"},
      {6, 1, 2, true, key + ".val"},
      {0, 8, 2, false, "VarPtr W1_U08_00002"},
      {6, 8, 2, false, "VarPtr W1_U08_00002"},
      {0, 8, 0, true, "W1_U08_00002"},  // a bit place means nothing above one bit
      {6, 8, 1, false, "W1_U08_00002.val"},
  };
  for (const Case& c : cases) {
    suite.Select(c.kind, c.kind == 6 ? 1 : 0);
    temp.SizeBits = c.size;
    temp.AccessMode = c.access;
    temp.BitPlace = c.withBit ? &bit : nullptr;
    EXPECT_EQ(temp.GetText(), c.expected)
        << "kind " << int(c.kind) << " size " << c.size << " access " << int(c.access);
  }
  temp.ExprText = "folded";
  EXPECT_EQ(temp.GetText(), "folded");
}

// ---- ordinal literals -----------------------------------------------------------------------

struct OrdinalCase {
  const char* name;
  uint8_t kind, core;
  int64_t value;
  int32_t sizeBits;
  bool isSigned;
  const char* text;
};

std::ostream& operator<<(std::ostream& os, const OrdinalCase& c) {
  return os << c.name;
}

const OrdinalCase kOrdinalCases[] = {
    {"signed -1 of 8 bits, native", 0, 0, -1, 8, true, "$FF"},
    {"signed -1 of 8 bits, C", 6, 1, -1, 8, true, "0xFF"},
    {"signed -1 of 8 bits, C on the 32-bit core", 6, 2, -1, 8, true, "0xFFFFFFFF"},
    {"signed -1 of 16 bits, allied", 2, 0, -1, 16, true, "$FFFF"},
    {"signed -1 of 1 bit", 0, 0, -1, 1, true, "$FF"},
    {"signed -1 of 32 bits", 1, 0, -1, 32, true, "$FFFFFFFF"},
    {"signed -200 of 8 bits is masked", 0, 0, -200, 8, true, "$38"},
    {"signed positive keeps its digits", 0, 0, 300, 8, true, "$12C"},
    {"signed 5 of 16 bits, four digits", 3, 1, 5, 16, true, "$0005"},
    {"signed 5 of 8 bits on the 32-bit core", 6, 2, 5, 8, true, "0x00000005"},
    {"signed value uses its low 32 bits", 0, 0, 0x100000001LL, 32, true, "$00000001"},
    {"unsigned decimal, native", 0, 0, 200, 8, false, "200"},
    {"unsigned decimal, C", 6, 1, 200, 8, false, "200"},
    {"unsigned largest signed 32-bit value, C", 6, 1, 2147483647, 32, false, "2147483647"},
    {"unsigned above the signed range, C", 6, 1, 2147483648LL, 32, false, "0x80000000"},
    {"unsigned above the signed range, native", 0, 0, 2147483648LL, 32, false, "2147483648"},
    {"unsigned all ones of 32 bits, C", 6, 2, 0xFFFFFFFFLL, 32, false, "0xFFFFFFFF"},
    {"unsigned upper half set, C", 6, 1, 0x100000000LL, 32, false, "0x100000000"},
    {"unsigned large value of a small size, C", 6, 1, 0x80000000LL, 2, false, "0x80000000"},
    {"unsigned negative value, C", 6, 1, -1, 8, false, "0xFFFFFFFFFFFFFFFF"},
    {"unsigned negative value, native", 4, 0, -1, 8, false, "-1"},
};

class OrdinalTextTest : public PlaceTest, public ::testing::WithParamInterface<OrdinalCase> {};

TEST_P(OrdinalTextTest, Text) {
  const OrdinalCase& c = GetParam();
  suite.Select(c.kind, c.core);
  TASTPlaceLiteralOrdinal literal(c.value);
  literal.SizeBits = c.sizeBits;
  literal.Signed = c.isSigned;
  EXPECT_EQ(literal.GetText(), c.text);
  EXPECT_EQ(literal.GetValueText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Literals, OrdinalTextTest, ::testing::ValuesIn(kOrdinalCases), CVTEST_NAME_BY(name));

TEST_F(PlaceTest, BitPlaceTexts) {
  struct Case {
    uint8_t kind;
    bool mask;
    int64_t bit;
    const char* text;
    const char* value;
  } cases[] = {
      {0, false, 3, "3", "3"},  {6, false, 3, "3", "b3"}, {0, true, 3, "3", "8"},
      {6, true, 3, "3", "8"},   {0, true, 0, "0", "1"},   {0, true, 31, "31", "2147483648"},
      {0, true, 35, "35", "8"}, {2, false, 7, "7", "7"},
  };
  for (const Case& c : cases) {
    suite.Select(c.kind, c.kind == 6 ? 1 : 0);
    TASTPlaceBitplace bit(c.mask, c.bit);
    EXPECT_EQ(bit.GetText(), c.text) << c.bit;
    EXPECT_EQ(bit.GetValueText(), c.value) << c.bit << " mask " << c.mask;
    EXPECT_TRUE(IsOrdinalLiteral(&bit));
  }
}

TEST_F(PlaceTest, CharLiteralIsItsCodeInDecimal) {
  EXPECT_EQ(TASTPlaceLiteralChar(65).GetText(), "65");
  EXPECT_EQ(TASTPlaceLiteralChar(0).GetText(), "0");
  EXPECT_EQ(TASTPlaceLiteralChar(255).GetText(), "255");
}

// ---- real literals --------------------------------------------------------------------------

struct RealCase {
  const char* name;
  uint8_t fpMode;
  long double value;
  const char* text;
};

std::ostream& operator<<(std::ostream& os, const RealCase& c) {
  return os << c.name;
}

const RealCase kRealCases[] = {
    {"native whole number", 0, 3.0L, "3.0"},
    {"native zero", 0, 0.0L, "0.0"},
    {"native fraction only", 0, 0.5L, "0.5"},
    {"native negative fraction only", 0, -0.5L, "-0.5"},
    {"native negative with whole part", 0, -2.5L, "-2.5"},
    {"native mixed", 0, 1.25L, "1.25"},
    {"native decimal fraction", 0, 123.456L, "123.456"},
    {"native tenth", 0, 0.1L, "0.1"},
    {"native large value written out", 0, 1e20L, "100000000000000000000.0"},
    {"native small fraction", 0, 0.00000015L, "0.00000015"},
    {"native value beyond 64-bit integers", 0, -1e30L, "-1000000000000000000000000000000.0"},
    {"native tiny fraction", 2, 1e-30L, "0.000000000000000000000000000001"},
    {"native_ieee like native", 2, 3.0L, "3.0"},
    {"microchip one", 1, 1.0L, "$7F000000"},
    {"microchip minus one", 1, -1.0L, "$7F800000"},
    {"microchip two", 1, 2.0L, "$80000000"},
    {"microchip half", 1, 0.5L, "$7E000000"},
    {"microchip three", 1, 3.0L, "$80400000"},
    {"microchip zero", 1, 0.0L, "$00000000"},
    {"ieee one", 3, 1.0L, "$3F800000"},
    {"ieee minus two", 3, -2.0L, "$C0000000"},
    {"ieee zero", 3, 0.0L, "$00000000"},
    {"ieee negative zero is zero", 3, -0.0L, "$00000000"},
    {"ieee tenth rounded to single", 3, 0.1L, "$3DCCCCCD"},
};

class RealTextTest : public PlaceTest, public ::testing::WithParamInterface<RealCase> {};

TEST_P(RealTextTest, Text) {
  const RealCase& c = GetParam();
  suite.Select(0, 0, c.fpMode);
  TASTPlaceLiteralReal literal(c.value);
  EXPECT_EQ(literal.GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Literals, RealTextTest, ::testing::ValuesIn(kRealCases), CVTEST_NAME_BY(name));

TEST_F(PlaceTest, RealLiteralWidthFollowsTheBackEnd) {
  for (uint8_t kind = 0; kind <= 6; ++kind) {
    suite.Select(kind, kind == 6 || kind == 3 ? 1 : 0);
    TASTPlaceLiteralReal literal(1.5L);
    EXPECT_EQ(literal.SizeBits, kind == 3 || kind == 6 ? 64 : 32) << "kind " << int(kind);
    EXPECT_TRUE(literal.Signed);
  }
}

// ---- string literals ------------------------------------------------------------------------

TEST_F(PlaceTest, StringLiteralBecomesItsConstantLabelOnce) {
  cgtest::ConstantPool pool;
  TASTPlaceLiteralString hello("Hello");
  TASTPlaceLiteralString again("Hello");
  TASTPlaceLiteralString other("World");
  EXPECT_EQ(hello.GetText(), "Hello");
  hello.RegisterStorage();
  EXPECT_EQ(hello.GetText(), "_DB_StrConst_00");
  // A second statement holding the same place must not intern the label as a new string.
  hello.RegisterStorage();
  EXPECT_EQ(hello.GetText(), "_DB_StrConst_00");
  other.RegisterStorage();
  EXPECT_EQ(other.GetText(), "_DB_StrConst_01");
  again.RegisterStorage();
  EXPECT_EQ(again.GetText(), "_DB_StrConst_00");
  // Only the two texts were interned, never a label.
  EXPECT_EQ(pool.strings, (std::vector<std::string>{"Hello", "World"}));
}

TEST_F(PlaceTest, StringLiteralKeepsItsTextWithoutAConstantPool) {
  TASTPlaceLiteralString text("abc");
  text.RegisterStorage();
  EXPECT_EQ(text.GetText(), "abc");
  cgtest::ConstantPool pool;  // a pool installed later still labels it
  text.RegisterStorage();
  EXPECT_EQ(text.GetText(), "_DB_StrConst_00");
}

// ---- labels, text lines and system lines ----------------------------------------------------

TEST_F(PlaceTest, LabelsLinesAndSystemDefinesAreTheirText) {
  TASTPlaceLabel label("LOOP_1");
  TASTPlaceLabelComment comment("   ' a comment");
  TASTPlaceLabelComment marker("F000_000001_M000000 ; x = 1", true);
  TASTPlaceSystemDefine define("   SYMBOL PORTB = 6");
  EXPECT_EQ(label.GetText(), "LOOP_1");
  EXPECT_EQ(comment.GetText(), "   ' a comment");
  EXPECT_FALSE(comment.Marker);
  EXPECT_TRUE(marker.Marker);
  EXPECT_EQ(define.GetText(), "   SYMBOL PORTB = 6");
  for (const TASTPlace* p : {static_cast<const TASTPlace*>(&label), static_cast<const TASTPlace*>(&define)}) {
    EXPECT_EQ(p->GetDataKey(), "");
    EXPECT_EQ(p->GetClassCode(), "");
  }
  EXPECT_TRUE(IsLabelPlace(&comment));
  EXPECT_TRUE(IsLabelComment(&comment));
  EXPECT_TRUE(IsLabelPlace(&label));
  EXPECT_FALSE(IsLabelComment(&label));
}

// ---- predicates -----------------------------------------------------------------------------

TEST_F(PlaceTest, PredicatesAreSafeOnNull) {
  EXPECT_FALSE(TASTPlace::IsString(nullptr));
  EXPECT_FALSE(TASTPlace::IsConstString(nullptr));
  EXPECT_FALSE(IsOrdinalLiteral(nullptr));
  EXPECT_FALSE(IsRealLiteral(nullptr));
  EXPECT_FALSE(IsLiteral(nullptr));
  EXPECT_FALSE(IsRealPlace(nullptr));
  EXPECT_FALSE(IsCharPlace(nullptr));
  EXPECT_FALSE(IsIndirect(nullptr));
  EXPECT_FALSE(IsAddressOf(nullptr));
  EXPECT_FALSE(IsByReferenceAccess(nullptr));
  EXPECT_FALSE(IsBoundLiteral(nullptr));
  EXPECT_FALSE(IsRetargeted(nullptr));
  EXPECT_FALSE(IsConstPlace(nullptr));
  EXPECT_FALSE(IsConstAddress(nullptr));
  EXPECT_FALSE(HasBitPlace(nullptr));
  EXPECT_FALSE(HasCountPlace(nullptr));
  EXPECT_FALSE(HasLiteralCount(nullptr));
  EXPECT_EQ(PlaceSizeBits(nullptr), 0);
  EXPECT_FALSE(PlaceIsSigned(nullptr));
  SetPlaceSizeBits(nullptr, 8);
  EXPECT_EQ(PinLatchName(nullptr), "");
}

TEST_F(PlaceTest, ClassPredicates) {
  TASTPlaceTMPData data(Kinds({13}), 3);
  TASTPlaceTMPAddress pointer(Kinds({13}), 3);
  TASTPlaceTMPAddressTarget target(Kinds({13}), 3);
  TASTPlaceID id(Kinds({13}), 3);
  TASTPlaceLiteralOrdinal ordinal(1);
  TASTPlaceBitplace bit(false, 1);
  TASTPlaceLiteralReal real(1.0L);
  TASTPlaceLiteralChar ch(65);
  TASTPlaceLiteralString text("x");
  TASTPlaceLabel label("L");

  EXPECT_TRUE(IsDataPlace(&data));
  EXPECT_TRUE(IsDataPlace(&id));
  EXPECT_FALSE(IsDataPlace(&pointer));
  EXPECT_FALSE(IsDataPlace(&ordinal));
  EXPECT_TRUE(IsTempData(&data));
  EXPECT_FALSE(IsTempData(&pointer));
  EXPECT_TRUE(IsTempAddress(&pointer));
  EXPECT_TRUE(IsTempAddress(&target));  // a target is also a pointer temporary
  EXPECT_FALSE(IsTempAddress(&data));
  EXPECT_TRUE(IsTargetTemp(&target));
  EXPECT_FALSE(IsTargetTemp(&pointer));
  for (const TASTPlace* p : {static_cast<const TASTPlace*>(&ordinal), static_cast<const TASTPlace*>(&bit),
                             static_cast<const TASTPlace*>(&real), static_cast<const TASTPlace*>(&ch),
                             static_cast<const TASTPlace*>(&text)})
    EXPECT_TRUE(IsLiteral(p));
  EXPECT_FALSE(IsLiteral(&data));
  EXPECT_FALSE(IsLiteral(&label));
  EXPECT_TRUE(IsOrdinalLiteral(&ordinal));
  EXPECT_FALSE(IsOrdinalLiteral(&real));
  EXPECT_TRUE(IsRealLiteral(&real));
  EXPECT_FALSE(IsRealLiteral(&ordinal));
  EXPECT_TRUE(IsCharPlace(&ch));
  EXPECT_FALSE(IsCharPlace(&ordinal));
  TASTPlaceTMPData charTemp(Kinds({13}), 2);
  EXPECT_TRUE(IsCharPlace(&charTemp));
  TASTPlaceTMPData realTemp(Kinds({13}), 4);
  EXPECT_TRUE(IsRealPlace(&realTemp));
  EXPECT_FALSE(IsRealPlace(&data));
}

// The class bits PlaceCast reads must answer as dynamic_cast does, for every concrete place
// against every class of the tree (a class given the wrong base in its bits fails here), and
// for a class derived outside the code passes, which takes its base's bits.
TEST_F(PlaceTest, PlaceCastAnswersAsDynamicCast) {
  struct OwnLabel : TASTPlaceLabel {
    OwnLabel() : TASTPlaceLabel("own") {}
  };
  TASTPlaceID id(Kinds({13}), 3);
  TASTPlaceTMPAddress pointer(Kinds({13}), 3);
  TASTPlaceTMPAddressTarget target(Kinds({13}), 3);
  TASTPlaceTMPData data(Kinds({13}), 3);
  TASTPlaceLiteralString text("x");
  TASTPlaceLiteralChar ch(65);
  TASTPlaceLiteralOrdinal ordinal(1);
  TASTPlaceBitplace bit(true, 2);
  TASTPlaceLiteralReal real(1.5L);
  TASTPlaceLabel label("L");
  TASTPlaceLabelComment comment("; c");
  TASTPlaceSystemDefine define("D");
  OwnLabel own;
  const std::vector<std::pair<const char*, TASTPlace*>> places = {{"ID", &id},
                                                                  {"TMPAddress", &pointer},
                                                                  {"TMPAddressTarget", &target},
                                                                  {"TMPData", &data},
                                                                  {"LiteralString", &text},
                                                                  {"LiteralChar", &ch},
                                                                  {"LiteralOrdinal", &ordinal},
                                                                  {"Bitplace", &bit},
                                                                  {"LiteralReal", &real},
                                                                  {"Label", &label},
                                                                  {"LabelComment", &comment},
                                                                  {"SystemDefine", &define},
                                                                  {"derived Label", &own}};
  for (const auto& [name, place] : places) {
    SCOPED_TRACE(name);
    const TASTPlace* seen = place;
#define CVTEST_SAME_CAST(T)                                      \
  EXPECT_EQ(PlaceCast<T>(place), dynamic_cast<T*>(place)) << #T; \
  EXPECT_EQ(PlaceCast<const T>(seen), dynamic_cast<const T*>(seen)) << #T;
    CVTEST_SAME_CAST(TASTPlace)
    CVTEST_SAME_CAST(TASTPlaceOperand)
    CVTEST_SAME_CAST(TASTPlaceOperandAddress)
    CVTEST_SAME_CAST(TASTPlaceID)
    CVTEST_SAME_CAST(TASTPlaceTMP)
    CVTEST_SAME_CAST(TASTPlaceTMPAddress)
    CVTEST_SAME_CAST(TASTPlaceTMPAddressTarget)
    CVTEST_SAME_CAST(TASTPlaceTMPData)
    CVTEST_SAME_CAST(TASTPlaceLiteral)
    CVTEST_SAME_CAST(TASTPlaceLiteralString)
    CVTEST_SAME_CAST(TASTPlaceLiteralChar)
    CVTEST_SAME_CAST(TASTPlaceLiteralOrdinal)
    CVTEST_SAME_CAST(TASTPlaceBitplace)
    CVTEST_SAME_CAST(TASTPlaceLiteralReal)
    CVTEST_SAME_CAST(TASTPlaceLabel)
    CVTEST_SAME_CAST(TASTPlaceLabelComment)
    CVTEST_SAME_CAST(TASTPlaceSystemDefine)
#undef CVTEST_SAME_CAST
  }
  EXPECT_EQ(PlaceCast<TASTPlaceLabel>(static_cast<TASTPlace*>(nullptr)), nullptr);
}

TEST_F(PlaceTest, SizeAndSignOfOperandPlacesOnly) {
  TASTPlaceTMPData temp(Kinds({13}), 3);
  TASTPlaceLiteralOrdinal literal(5);
  TASTPlaceLabel label("L");
  SetPlaceSizeBits(&temp, 16);
  SetPlaceSizeBits(&literal, 8);
  SetPlaceSizeBits(&label, 8);
  EXPECT_EQ(PlaceSizeBits(&temp), 16);
  EXPECT_EQ(PlaceSizeBits(&literal), 8);
  EXPECT_EQ(PlaceSizeBits(&label), 0);
  literal.Signed = 1;
  EXPECT_TRUE(PlaceIsSigned(&literal));
  EXPECT_FALSE(PlaceIsSigned(&label));
}

TEST_F(PlaceTest, SignedOrdinalExcludesReals) {
  TASTPlaceTMPData signedOrdinal(Kinds({13}), 3);
  signedOrdinal.Signed = 1;
  TASTPlaceTMPData signedReal(Kinds({13}), 4);
  signedReal.Signed = 1;
  TASTPlaceLiteralOrdinal signedLiteral(-1);
  signedLiteral.Signed = 1;
  TASTPlaceLiteralReal realLiteral(-1.0L);  // signed, but no ordinal
  EXPECT_TRUE(IsSignedOrdinal(&signedOrdinal));
  EXPECT_FALSE(IsSignedOrdinal(&signedReal));
  EXPECT_TRUE(IsSignedOrdinal(&signedLiteral));
  EXPECT_FALSE(IsSignedOrdinal(&realLiteral));
}

TEST_F(PlaceTest, AccessModePredicates) {
  TASTPlaceTMPData temp(Kinds({13}), 3);
  const struct {
    uint8_t mode;
    bool indirect, addressOf, byRef;
  } cases[] = {
      {0, false, false, false}, {1, true, false, false}, {2, false, true, false}, {3, false, false, true}};
  for (const auto& c : cases) {
    temp.AccessMode = c.mode;
    EXPECT_EQ(IsIndirect(&temp), c.indirect) << int(c.mode);
    EXPECT_EQ(IsAddressOf(&temp), c.addressOf) << int(c.mode);
    EXPECT_EQ(IsByReferenceAccess(&temp), c.byRef) << int(c.mode);
  }
  TASTPlaceLiteralOrdinal literal(0);
  EXPECT_FALSE(IsIndirect(&literal));
}

TEST_F(PlaceTest, StringAndConstantPredicates) {
  TASTPlaceLiteralString literal("abc");
  TASTPlaceTMPData stringTemp(Kinds({16}), 0);
  TASTPlaceTMPData typedString(Kinds({13}), 5);
  TASTPlaceTMPData constString(Kinds({16, 32}), 5);
  TASTPlaceTMPData number(Kinds({13}), 3);
  TASTPlaceLiteralOrdinal ordinal(5);
  ordinal.TypeCode = 5;  // only operand-address places count by type code
  EXPECT_TRUE(TASTPlace::IsString(&literal));
  EXPECT_TRUE(TASTPlace::IsString(&stringTemp));
  EXPECT_TRUE(TASTPlace::IsString(&typedString));
  EXPECT_FALSE(TASTPlace::IsString(&number));
  EXPECT_FALSE(TASTPlace::IsString(&ordinal));
  EXPECT_TRUE(TASTPlace::IsConstString(&literal));
  EXPECT_TRUE(TASTPlace::IsConstString(&constString));
  EXPECT_FALSE(TASTPlace::IsConstString(&stringTemp));
  EXPECT_TRUE(IsConstPlace(&constString));
  EXPECT_FALSE(IsConstPlace(&stringTemp));

  EXPECT_FALSE(IsConstAddress(&literal));
  literal.AddressTaken = 1;
  EXPECT_TRUE(IsConstAddress(&literal));
  EXPECT_FALSE(IsConstAddress(&constString));
  constString.AccessMode = kAccessAddressOf;
  EXPECT_TRUE(IsConstAddress(&constString));
  stringTemp.AccessMode = kAccessAddressOf;
  EXPECT_FALSE(IsConstAddress(&stringTemp));
}

TEST_F(PlaceTest, BitCountBoundAndRetargetPredicates) {
  TASTPlaceTMPData temp(Kinds({13}), 3);
  TASTPlaceBitplace bit(true, 2);
  TASTPlaceLiteralOrdinal count(10);
  TASTPlaceTMPData countVar(Kinds({13}), 3);
  EXPECT_FALSE(HasBitPlace(&temp));
  temp.BitPlace = &bit;
  EXPECT_TRUE(HasBitPlace(&temp));
  EXPECT_FALSE(HasCountPlace(&temp));
  temp.CountPlace = &countVar;
  EXPECT_TRUE(HasCountPlace(&temp));
  EXPECT_FALSE(HasLiteralCount(&temp));
  temp.CountPlace = &count;
  EXPECT_TRUE(HasLiteralCount(&temp));

  EXPECT_FALSE(IsBoundLiteral(&count));
  count.BoundLiteral = 1;
  EXPECT_TRUE(IsBoundLiteral(&count));

  TASTPlaceTMPAddress pointer(Kinds({13}), 3);
  TASTPlaceTMPAddressTarget target(Kinds({13}), 3);
  TASTPlaceTMPAddress other(Kinds({13}), 3);
  EXPECT_TRUE(IsRetargeted(&target));
  EXPECT_FALSE(IsRetargeted(&pointer));
  pointer.RetargetedTo = &other;  // not a target temporary
  EXPECT_FALSE(IsRetargeted(&pointer));
  pointer.RetargetedTo = &target;
  EXPECT_TRUE(IsRetargeted(&pointer));
}

TEST_F(PlaceTest, AsmSymbolForTheCBackEnd) {
  TASTPlaceTMPData temp(Kinds({13}), 3);
  temp.StorageClass = 3;
  temp.SizeBits = 8;
  temp.PlaceNumber = 4;
  EXPECT_EQ(temp.AsmSymbol(), "W0_U08_00004");
  suite.Select(6, 1);
  EXPECT_EQ(temp.GetText(), "W0_U08_00004.val");
  EXPECT_EQ(temp.AsmSymbol(), "_W0_U08_00004");
  TASTPlaceLabel label("main");
  EXPECT_EQ(label.AsmSymbol(), "_main");
}

TEST_F(PlaceTest, AsmNamePrefixByCore) {
  suite.Select(6, 0);
  EXPECT_EQ(AsmNamePrefix(), "");
  suite.Select(6, 1);
  EXPECT_EQ(AsmNamePrefix(), "_");
  suite.Select(6, 2);
  EXPECT_EQ(AsmNamePrefix(), "__");
}

// ---- storage hand-over ----------------------------------------------------------------------

TEST_F(PlaceTest, TemporaryHandsItsKeyToDataPlacement) {
  cgtest::RecordingReceiver receiver;
  TASTPlaceTMPData temp(Kinds({13}), 4);
  temp.StorageClass = 4;
  temp.InterruptContext = 1;
  temp.Address = 6;
  temp.ByteOffset = 2;
  temp.SizeBits = 32;
  temp.PlaceNumber = 11;
  temp.RegisterStorage();
  ASSERT_EQ(receiver.calls.size(), 1u);
  const cgtest::StorageCall& call = receiver.calls[0];
  EXPECT_FALSE(call.alias);
  EXPECT_EQ(call.symbol, nullptr);
  EXPECT_EQ(call.key, "AF8_F32_00011");
  EXPECT_TRUE(call.isReal);
  EXPECT_EQ(call.sizeBits, 32);
  EXPECT_EQ(call.address, 8);
  EXPECT_EQ(call.storageClass, 4);
  EXPECT_TRUE(call.interruptContext);
}

TEST_F(PlaceTest, UnplacedPlaceRegistersNothing) {
  cgtest::RecordingReceiver receiver;
  TASTPlaceTMPData temp(Kinds({13}), 3);
  temp.StorageClass = 3;
  temp.Address = -1;
  temp.RegisterStorage();
  TASTPlaceLiteralOrdinal literal(3);
  literal.RegisterStorage();
  TASTPlaceLabel label("L");
  label.RegisterStorage();
  EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(PlaceTest, RegistrationWithoutReceiverIsHarmless) {
  TASTPlaceTMPData temp(Kinds({13}), 3);
  temp.StorageClass = 3;
  temp.RegisterStorage();
  EXPECT_EQ(PlaceStorageReceiver(), nullptr);
}

// ---- identifier places ------------------------------------------------------------------------

// Symbols of the identifier-place cases; each case builds its own.
struct Symbols {
  std::unique_ptr<TSym> Make(const char* name, uint8_t storageClass, int32_t address, int32_t bits,
                             bool isSigned = false) {
    auto s = std::make_unique<TSym>(name);
    s->kinds = TKindSet{kind::kVariable};
    s->baseType = basetype::kOrdinal;
    s->storageClass = storageClass;
    s->address = address;
    s->elementSize = bits;
    s->isSigned = isSigned;
    return s;
  }
  TSym* Add(const char* name, uint8_t storageClass, int32_t address, int32_t bits, bool isSigned = false) {
    all.push_back(Make(name, storageClass, address, bits, isSigned));
    return all.back().get();
  }
  // A register declared SYSTEM ... ABSOLUTE.
  TSym* Register(const char* name, int32_t address, int32_t bits) {
    TSym* s = Add(name, 1, address, bits);
    s->systemFlag = 1;
    s->SetRegisterAddress(address);
    return s;
  }
  // A member sharing the storage of its container.
  TSym* Member(const char* name, TSym* container, int32_t bits) {
    TSym* s = Add(name, container->storageClass, container->address, bits);
    s->blockMember = 1;
    s->baseVariable = container;
    return s;
  }
  std::vector<std::unique_ptr<TSym>> all;
};

struct IdCase {
  const char* name;
  // Builds the symbol and the place through the code list.
  std::function<TASTPlaceID*(TASTCode&, Symbols&)> make;
  const char* nativeKey;  // kind 0
  const char* nativeText;
  const char* gccKey;  // kind 6, core 1
  const char* gccText;
};

std::ostream& operator<<(std::ostream& os, const IdCase& c) {
  return os << c.name;
}

const IdCase kIdCases[] = {
    {"global module variable",
     [](TASTCode& code, Symbols& s) {
       TSym* count = s.Add("count", 2, 4, 8);
       count->scope = kScopeGlobal;
       return code.NewIdPlace(count, 8, false);
     },
     "_count", "_count", "_count", "_count.val"},
    {"module variable",
     [](TASTCode& code, Symbols& s) { return code.NewIdPlace(s.Add("x", 2, 5, 16, true), 16, true); },
     "M5_S16", "M5_S16", "M5_S16", "M5_S16.val"},
    {"high byte of a module variable",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Add("w", 2, 10, 16), 8, false);
       p->ByteOffset = 1;
       return p;
     },
     "M11_U08", "M11_U08", "M11_U08", "M11_U08.val"},
    {"unplaced variable",
     [](TASTCode& code, Symbols& s) { return code.NewIdPlace(s.Add("u", 2, -1, 8), 8, false); }, "M-1_U08",
     "M-1_U08", "M-1_U08", "M-1_U08.val"},
    {"parameter, local and interrupt local",
     [](TASTCode& code, Symbols& s) { return code.NewIdPlace(s.Add("p", 5, 2, 8), 8, false); }, "P2_U08",
     "P2_U08", "P2_U08", "P2_U08.val"},
    {"local bit", [](TASTCode& code, Symbols& s) { return code.NewIdPlace(s.Add("b", 6, 3, 1), 1, false); },
     "BL3_U01", "BL3_U01", "BL3_U01", "BL3_U01.val"},
    {"local of an interrupt handler",
     [](TASTCode& code, Symbols& s) { return code.NewIdPlace(s.Add("i", 7, 0, 8), 8, false); }, "IL0_U08",
     "IL0_U08", "IL0_U08", "IL0_U08.val"},
    {"function result in interrupt context",
     [](TASTCode& code, Symbols& s) {
       TSym* r = s.Add("f", 8, 6, 16);
       r->interruptFrameSelector = 1;
       return code.NewIdPlace(r, 16, false);
     },
     "AF6_U16", "AF6_U16", "AF6_U16", "AF6_U16.val"},
    {"real variable",
     [](TASTCode& code, Symbols& s) {
       TSym* r = s.Add("r", 2, 8, 32, true);
       r->baseType = basetype::kReal;
       return code.NewIdPlace(r, 32, true);
     },
     "M8_F32", "M8_F32", "M8_F32", "M8_F32.val"},
    {"bit of a module byte",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Add("flags", 2, 1, 8), 1, false);
       p->BitPlace = code.NewBitPlace(false, 6);
       return p;
     },
     "M1_U01", "M1_U01.6", "M1_U01", "M1_U01.b6"},
    {"bit read through a pointer keeps its bit",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Add("flags", 2, 1, 8), 1, false);
       p->BitPlace = code.NewBitPlace(true, 2);
       p->AccessMode = kAccessIndirect;
       return p;
     },
     "M1_U01", "M1_U01.4", "M1_U01", "M1_U01.4"},
    {"address of a variable",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Add("v", 2, 7, 8), 8, false);
       p->AccessMode = kAccessAddressOf;
       return p;
     },
     "M7_U08", "VarPtr M7_U08", "M7_U08", "VarPtr M7_U08"},
    {"address of a constant",
     [](TASTCode& code, Symbols& s) {
       TSym* c = s.Add("k", 1, 0, 8);
       c->kinds.Add(kind::kProgramMemory);
       TASTPlaceID* p = code.NewIdPlace(c, 8, false);
       p->AccessMode = kAccessAddressOf;
       return p;
     },
     "C0_U08", "C0_U08", "C0_U08", "C0_U08.val"},
    {"constant element of a table",
     [](TASTCode& code, Symbols& s) {
       TSym* c = s.Add("tbl", 1, 0, 8);
       c->kinds = TKindSet{kind::kArray, kind::kProgramMemory};
       c->dataLabel = "_DB_tbl";
       TASTPlaceID* p = code.NewIdPlace(c, 8, false);
       p->ByteOffset = 3;
       return p;
     },
     "_DB_tbl#3", "_DB_tbl#3", "_DB_tbl_3", "_DB_tbl_3"},
    {"whole constant table",
     [](TASTCode& code, Symbols& s) {
       TSym* c = s.Add("tbl", 1, 0, 8);
       c->kinds = TKindSet{kind::kArray, kind::kProgramMemory};
       c->dataLabel = "_DB_tbl";
       return code.NewIdPlace(c, 8, false);
     },
     "_DB_tbl", "_DB_tbl", "_DB_tbl", "_DB_tbl"},
    {"constant without a table name",
     [](TASTCode& code, Symbols& s) {
       TSym* c = s.Add("k", 1, 4, 16);
       c->kinds.Add(kind::kProgramMemory);
       c->dataLabel = "  ";
       return code.NewIdPlace(c, 16, false);
     },
     "C4_U16", "C4_U16", "C4_U16", "C4_U16.val"},
    {"absolute variable",
     [](TASTCode& code, Symbols& s) {
       TSym* a = s.Add("abs", 2, 0, 8);
       a->SetFixedAddress(32);
       return code.NewIdPlace(a, 8, false);
     },
     "ADF_M32_U08", "ADF_M32_U08", "ADF_M32_U08", "ADF_M32_U08.val"},
    {"alias over an absolute address",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Add("al", 2, 9, 8), 8, false);
       p->AbsoluteAlias = 1;
       return p;
     },
     "ADF_M9_U08", "ADF_M9_U08", "ADF_M9_U08", "ADF_M9_U08.val"},
    {"whole system register",
     [](TASTCode& code, Symbols& s) { return code.NewIdPlace(s.Register("PORTB", 3969, 8), 8, false); },
     "C3969_U08", "_C3969_U08", "C3969_U08", "_C3969_U08.val"},
    {"address of a whole system register",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Register("LATB", 3978, 8), 8, false);
       p->AccessMode = kAccessAddressOf;
       return p;
     },
     "C3978_U08", "VarPtr _C3978_U08", "C3978_U08", "VarPtr _C3978_U08"},
    {"bit of a system register",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Register("TRISB", 3987, 8), 1, false);
       p->BitPlace = code.NewBitPlace(false, 0);
       return p;
     },
     "C3987_U01", "_C3987_U01.0", "C3987_U01", "_C3987_U01.b0"},
    {"address of a pin of a system register is the register's",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Register("LATB", 3978, 8), 1, false);
       p->BitPlace = code.NewBitPlace(false, 3);
       p->AccessMode = kAccessAddressOf;
       return p;
     },
     "C3978_U01", "VarPtr _C3978_U01", "C3978_U01", "VarPtr _C3978_U01"},
    {"global system register keeps its key",
     [](TASTCode& code, Symbols& s) {
       TSym* r = s.Register("STATUS", 4056, 8);
       r->scope = kScopeGlobal;
       return code.NewIdPlace(r, 8, false);
     },
     "C4056_U08", "_C4056_U08", "C4056_U08", "_C4056_U08.val"},
    {"register above 64K",
     [](TASTCode& code, Symbols& s) {
       return code.NewIdPlace(s.Register("ANSELA", 0xBF886000, 32), 32, false);
     },
     "CBF886000_U32", "_CBF886000_U32", "CBF886000_U32", "_CBF886000_U32.val"},
    {"high byte of a 16-bit register",
     [](TASTCode& code, Symbols& s) {
       TSym* r = s.Register("TMR1", 0x100, 16);
       TASTPlaceID* p = code.NewIdPlace(s.Member("TMR1H", r, 8), 8, false);
       p->ByteOffset = 1;
       return p;
     },
     "C257_U08", "_C257_U08", "C257_U08", "_C257_U08.val"},
    {"member covering the whole register is no view",
     [](TASTCode& code, Symbols& s) {
       TSym* r = s.Register("LATA", 0x2C4, 16);
       return code.NewIdPlace(s.Member("LATAbits", r, 16), 16, false);
     },
     "C708_U16", "LATAbits", "C708_U16", "_LATAbits.val"},
    {"pin of a register",
     [](TASTCode& code, Symbols& s) {
       TSym* r = s.Register("PORTA", 0xF80, 8);
       TASTPlaceID* p = code.NewIdPlace(s.Member("RA0", r, 1), 1, false);
       p->Name = "PORTA";
       p->BitPlace = code.NewBitPlace(false, 0);
       return p;
     },
     "C3968_U01", "PORTA.0", "C3968_U01", "_PORTA.b0"},
    {"structure member by its name",
     [](TASTCode& code, Symbols& s) {
       TSym* rec = s.Add("rec", 2, 20, 32);
       TASTPlaceID* p = code.NewIdPlace(s.Member("rec.b", rec, 8), 8, false);
       p->ByteOffset = 2;
       return p;
     },
     "M22_U08", "rec.b", "M22_U08", "_rec.b.val"},
    {"field of a structure type, reached through its variable, by the variable's storage",
     [](TASTCode& code, Symbols& s) {
       TSym* field = s.Add("Y", 2, 0, 8);
       field->blockMember = 1;
       TASTPlaceID* p = code.NewIdPlace(field, 8, false);
       p->Address = 20;
       p->ByteOffset = 1;
       return p;
     },
     "M21_U08", "M21_U08", "M21_U08", "M21_U08.val"},
    {"address of a structure member",
     [](TASTCode& code, Symbols& s) {
       TSym* rec = s.Add("rec", 2, 20, 32);
       TASTPlaceID* p = code.NewIdPlace(s.Member("rec.b", rec, 8), 8, false);
       p->AccessMode = kAccessAddressOf;
       return p;
     },
     "M20_U08", "VarPtr rec.b", "M20_U08", "VarPtr _rec.b"},
    {"register name as member keeps its name",
     [](TASTCode& code, Symbols& s) {
       TSym* rec = s.Add("ptrs", 2, 0, 16);
       return code.NewIdPlace(s.Member("a0", rec, 16), 16, false);
     },
     "M0_U16", "a0", "M0_U16", "a0"},
    {"symbol's own name",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Add("@fake.Counter", 2, 0, 8), 8, false);
       p->StorageText = 0;
       return p;
     },
     "M0_U08", "Counter", "M0_U08", "Counter"},
    {"bit by the symbol's own name keeps its bit (a pin store moved to its latch)",
     [](TASTCode& code, Symbols& s) {
       TASTPlaceID* p = code.NewIdPlace(s.Register("LATB", 3978, 8), 1, false);
       p->StorageText = 0;
       p->BitPlace = code.NewBitPlace(false, 1);
       return p;
     },
     "C3978_U01", "LATB.1", "C3978_U01", "LATB.b1"},
    {"question marks become underscores in the text",
     [](TASTCode& code, Symbols& s) {
       TSym* c = s.Add("odd", 1, 0, 8);
       c->kinds.Add(kind::kProgramMemory);
       c->dataLabel = "T?X";
       return code.NewIdPlace(c, 8, false);
     },
     "T?X", "T_X", "T?X", "T_X.val"},
    {"linked symbol chains the key",
     [](TASTCode& code, Symbols& s) {
       TSym* target = s.Add("base", 2, 12, 16);
       TSym* alias = s.Add("view", 2, 12, 8);
       alias->aliasTarget = target;
       return code.NewIdPlace(alias, 8, false);
     },
     "_M12_U16#M12_U08", "_M12_U16#M12_U08", "_M12_U16_M12_U08", "_M12_U16_M12_U08.val"},
    {"address of a linked symbol leaves the chain out",
     [](TASTCode& code, Symbols& s) {
       TSym* target = s.Add("base", 2, 12, 16);
       TSym* alias = s.Add("view", 2, 12, 8);
       alias->aliasTarget = target;
       TASTPlaceID* p = code.NewIdPlace(alias, 8, false);
       p->AccessMode = kAccessAddressOf;
       return p;
     },
     "M12_U08", "VarPtr M12_U08", "M12_U08", "VarPtr M12_U08"},
};

class IdPlaceTest : public PlaceTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(IdPlaceTest, KeyAndTextForNativeAndC) {
  const IdCase& c = GetParam();
  cgtest::ConstantPool pool;
  for (const bool gcc : {false, true}) {
    suite.Select(gcc ? 6 : 0, gcc ? 1 : 0);
    Symbols symbols;
    TASTCode code;
    TASTPlaceID* place = c.make(code, symbols);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetDataKey(), gcc ? c.gccKey : c.nativeKey) << (gcc ? "C" : "native");
    EXPECT_EQ(place->GetText(), gcc ? c.gccText : c.nativeText) << (gcc ? "C" : "native");
  }
}

INSTANTIATE_TEST_SUITE_P(Identifiers, IdPlaceTest, ::testing::ValuesIn(kIdCases), CVTEST_NAME_BY(name));

TEST_F(PlaceTest, ShowVariablesPutsTheNameInFront) {
  Symbols symbols;
  TASTCode code;
  TSym* count = symbols.Add("count", 2, 0, 8);
  count->scope = kScopeGlobal;
  TASTPlaceID* global = code.NewIdPlace(count, 8, false);
  TASTPlaceID* local = code.NewIdPlace(symbols.Add("AVeryLongVariableName", 6, 2, 16), 16, false);
  TSym* rec = symbols.Add("rec", 2, 0, 16);
  TASTPlaceID* member = code.NewIdPlace(symbols.Member("rec.lo", rec, 8), 8, false);
  Options().showVariables = true;
  EXPECT_EQ(global->GetDataKey(), "count__count");
  EXPECT_EQ(local->GetDataKey(), "AVeryLongVariabl_L2_U16");
  EXPECT_EQ(member->GetDataKey(), "M0_U08");  // members keep their key
  Options().showVariables = false;
  EXPECT_EQ(global->GetDataKey(), "_count");
}

TEST_F(PlaceTest, CBackEndDropsTheValueSuffixInsideAChainedKey) {
  suite.Select(6, 1);
  Symbols symbols;
  TASTCode code;
  TSym* target = symbols.Add("base", 2, 4, 8);
  TSym* alias = symbols.Add("view", 2, 4, 8);
  alias->aliasTarget = target;
  TASTPlaceID* place = code.NewIdPlace(alias, 8, false);
  // The chained place's text is "M4_U08.val"; inside the key it loses the ".val".
  EXPECT_EQ(place->ChainedPlace->GetText(), "M4_U08.val");
  EXPECT_EQ(place->GetClassCode(), "_M4_U08_M");
}

TEST_F(PlaceTest, ConstantElementIsMarkedUsed) {
  cgtest::ConstantPool pool;
  Symbols symbols;
  TASTCode code;
  TSym* table = symbols.Add("tbl", 1, 0, 8);
  table->kinds = TKindSet{kind::kArray, kind::kProgramMemory};
  table->dataLabel = "_DB_tbl";
  TASTPlaceID* element = code.NewIdPlace(table, 8, false);
  element->ByteOffset = 5;
  EXPECT_EQ(element->GetDataKey(), "_DB_tbl#5");
  element->ByteOffset = 0;
  EXPECT_EQ(element->GetDataKey(), "_DB_tbl");
  ASSERT_EQ(pool.marked.size(), 1u);
  EXPECT_EQ(pool.marked[0], (std::pair<std::string, int32_t>{"_DB_tbl", 5}));
}

TEST_F(PlaceTest, PinRegisterNames) {
  Symbols symbols;
  TASTCode code;
  TSym* port = symbols.Register("PORTB", 3969, 8);
  TSym* pin = symbols.Member("RB3", port, 1);
  pin->portPinFlag = 1;
  TASTPlaceID* place = code.NewIdPlace(pin, 1, false);
  place->Name = " PortB ";
  Options().writeToLatch = true;
  EXPECT_EQ(PinLatchName(place), "LATB");
  EXPECT_EQ(PinTrisName(place), "TRISB");
  Options().writeToLatch = false;
  EXPECT_EQ(PinLatchName(place), "PortB");
  EXPECT_EQ(PinTrisName(place), "TRISB");
  place->Name = "GPIO";  // no "PORT" in the name
  EXPECT_EQ(PinTrisName(place), "GPIO");

  TASTPlaceID* notAPin = code.NewIdPlace(port, 8, false);
  EXPECT_EQ(PinLatchName(notAPin), "");
  EXPECT_EQ(PinTrisName(notAPin), "");
  TASTPlaceTMPData temp(Kinds({13}), 3);
  EXPECT_EQ(PinTrisName(&temp), "");

  // A bit of a register the device declares a port is a pin without a flag of its own: PORTB.1,
  // and a bit declared over the port. The whole port and a bit of another register are not.
  port->portFlag = 1;
  Options().writeToLatch = true;
  TASTPlaceID* bit = code.NewIdPlace(port, 1, false);
  bit->BitPlace = code.NewBitPlace(false, 1);
  EXPECT_EQ(PinLatchName(bit), "LATB");
  TSym* member = symbols.Member("Led", port, 1);
  TASTPlaceID* memberBit = code.NewIdPlace(member, 1, false);
  memberBit->Name = "PORTB";
  memberBit->BitPlace = code.NewBitPlace(false, 4);
  EXPECT_EQ(PinLatchName(memberBit), "LATB");
  EXPECT_EQ(PinLatchName(code.NewIdPlace(port, 8, false)), "");
  TSym* tris = symbols.Register("TRISB", 3987, 8);
  TASTPlaceID* trisBit = code.NewIdPlace(tris, 1, false);
  trisBit->BitPlace = code.NewBitPlace(false, 0);
  EXPECT_EQ(PinLatchName(trisBit), "");
}

// ---- identifier storage ---------------------------------------------------------------------

TEST_F(PlaceTest, IdentifierStorageGoesWhereItsKindSays) {
  struct Case {
    const char* name;
    uint8_t kind, core;
    std::function<TASTPlaceID*(TASTCode&, Symbols&)> make;
    bool registers;
    bool alias;
    const char* key;
    int32_t sizeBits;
    int32_t address;
  } cases[] = {
      {"module variable", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TASTPlaceID* p = c.NewIdPlace(s.Add("x", 2, 5, 16), 8, false);
         p->ByteOffset = 1;
         return p;
       },
       true, false, "M6_U08", 8, 6},
      {"global variable under its global key", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TSym* g = s.Add("g", 2, 3, 8);
         g->scope = kScopeGlobal;
         return c.NewIdPlace(g, 8, false);
       },
       true, false, "_g", 8, 3},
      {"absolute variable as alias", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TSym* a = s.Add("a", 2, 0, 8);
         a->SetFixedAddress(40);
         return c.NewIdPlace(a, 8, false);
       },
       true, true, "ADF_M40_U08", 8, 40},
      {"chained symbol at its container", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TSym* base = s.Add("base", 2, 12, 16);
         TSym* view = s.Add("view", 2, 13, 8);
         view->aliasTarget = base;
         view->baseVariable = base;
         return c.NewIdPlace(view, 8, false);
       },
       true, true, "_M12_U16#M13_U08", 8, 12},
      {"register view", 0, 0,
       [](TASTCode& c, Symbols& s) { return c.NewIdPlace(s.Register("PORTC", 3970, 8), 8, false); }, true,
       true, "_C3970_U08", 8, 3970},
      {"unplaced variable takes its symbol's address", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TSym* x = s.Add("late", 2, -1, 8);
         TASTPlaceID* p = c.NewIdPlace(x, 8, false);
         x->address = 9;  // placed after the place was made
         return p;
       },
       true, false, "M9_U08", 8, 9},
      {"still unplaced", 0, 0,
       [](TASTCode& c, Symbols& s) { return c.NewIdPlace(s.Add("none", 2, -1, 8), 8, false); }, false, false,
       "", 0, 0},
      {"no storage", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TASTPlaceID* p = c.NewIdPlace(s.Add("a0", 2, 0, 16), 8, false);
         p->NoStorage = 1;
         p->StorageText = 0;
         return p;
       },
       false, false, "", 0, 0},
      {"member for the C back end by its name", 6, 1,
       [](TASTCode& c, Symbols& s) {
         TSym* rec = s.Add("rec", 2, 20, 32);
         TASTPlaceID* p = c.NewIdPlace(s.Member("rec.b", rec, 8), 8, false);
         p->ByteOffset = 2;
         return p;
       },
       true, true, "_rec.b", 8, 20},
      {"member for the native back end: nothing", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TSym* rec = s.Add("rec", 2, 20, 32);
         return c.NewIdPlace(s.Member("rec.b", rec, 8), 8, false);
       },
       false, false, "", 0, 0},
      {"member placed over a variable, allied 16-bit", 3, 1,
       [](TASTCode& c, Symbols& s) {
         TSym* rec = s.Add("rec", 2, 20, 32);
         TSym* m = s.Member("rec.b", rec, 8);
         m->aliasFlag = 1;
         return c.NewIdPlace(m, 8, false);
       },
       true, true, "rec.b", 8, 20},
      {"member not placed over anything, allied 16-bit: nothing", 3, 1,
       [](TASTCode& c, Symbols& s) {
         TSym* rec = s.Add("rec", 2, 20, 32);
         return c.NewIdPlace(s.Member("rec.b", rec, 8), 8, false);
       },
       false, false, "", 0, 0},
      {"constant parameter member", 0, 0,
       [](TASTCode& c, Symbols& s) {
         TSym* rec = s.Add("prm", 5, 4, 16);
         TSym* m = s.Member("prm.x", rec, 8);
         m->kinds.Add(kind::kProgramMemory);
         TASTPlaceID* p = c.NewIdPlace(m, 8, false);
         p->KindSet.Add(kind::kProgramMemory);
         return p;
       },
       true, false, "P4_U08", 8, 4},
  };
  for (const Case& c : cases) {
    suite.Select(c.kind, c.core);
    cgtest::RecordingReceiver receiver;
    Symbols symbols;
    TASTCode code;
    TASTPlaceID* place = c.make(code, symbols);
    place->RegisterStorage();
    if (!c.registers) {
      EXPECT_TRUE(receiver.calls.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(receiver.calls.size(), 1u) << c.name;
    const cgtest::StorageCall& call = receiver.calls[0];
    EXPECT_EQ(call.alias, c.alias) << c.name;
    EXPECT_EQ(call.symbol, place->Symbol) << c.name;
    EXPECT_EQ(call.key, c.key) << c.name;
    EXPECT_EQ(call.sizeBits, c.sizeBits) << c.name;
    EXPECT_EQ(call.address, c.address) << c.name;
  }
}

// ---- the global place numbering -------------------------------------------------------------

TEST_F(PlaceTest, EveryPlaceTakesTheNextNumber) {
  ASTUnique().Reset();
  TASTPlaceLabel first("L");
  TASTPlaceLiteralOrdinal second(0);
  TASTPlaceTMPData third(Kinds({13}), 3);
  EXPECT_EQ(first.PlaceNumber, 0);
  EXPECT_EQ(second.PlaceNumber, 1);
  EXPECT_EQ(third.PlaceNumber, 2);
  ASTUnique().Reset();
  TASTPlaceSystemDefine afterReset("x");
  EXPECT_EQ(afterReset.PlaceNumber, 0);
}

}  // namespace
