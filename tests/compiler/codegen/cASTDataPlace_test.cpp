// RAM placement's item store and class sizes: routing by storage class and context, the size
// tracking of parts of larger variables, the registered keys, and the RAM figures the compile
// sequence checks against the device.
#include "compiler/codegen/cASTDataPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTDataPlaceRAM.h"
#include "compiler/driver/cDodevurer.h"
#include "support/KitFolder.h"

namespace {

class DataPlaceTest : public ::testing::Test {
 protected:
  cvtest::KitFolder kit;
  cv::TASTDataPlace& place = cv::DataPlace();
  cv::TASTDataPlaceRAM& ram = cv::DataPlaceRAM();

  void SetUp() override {
    for (const char* program : {"bin/dodevurer/corvane08/Corvane08", "bin/dodevurer/pbp/tsPBP",
                                "bin/dodevurer/corvane16/tsCorvane16", "bin/dodevurer/corvane32/tsCorvane32"})
      kit.program(program);
    kit.use();
    Select("Corvane 8");
  }
  void Select(const char* row) {
    ASSERT_TRUE(cv::SelectDodevurer(row));
    place.Reset();
  }
};

TEST_F(DataPlaceTest, ItemsGoToTheListOfTheirClass) {
  place.AddItem(nullptr, "w1", false, 8, 0, 3, false);  // working temporary
  place.AddItem(nullptr, "m1", false, 16, 4, 2, true);  // module variable, whatever the context
  place.AddItem(nullptr, "f1", false, 8, 2, 5, false);  // parameter: frame
  place.AddItem(nullptr, "a1", false, 32, 0, 6, true);  // local in interrupt context: access frame
  place.AddAlias(nullptr, "PORTB", false, 8, 0xF81);
  ASSERT_EQ(ram.WorkingItems().size(), 1u);
  ASSERT_EQ(ram.ModuleItems().size(), 1u);
  ASSERT_EQ(ram.FrameItems().size(), 1u);
  ASSERT_EQ(ram.AccessFrameItems().size(), 1u);
  ASSERT_EQ(ram.AbsoluteItems().size(), 1u);
  EXPECT_EQ(ram.ModuleItems()[0]->Key, "m1");
  EXPECT_EQ(place.SizeW, 1);
  EXPECT_EQ(place.SizeM, 6);
  EXPECT_EQ(place.SizeF, 3);
  EXPECT_EQ(place.SizeFAccess, 4);
  EXPECT_TRUE(ram.HasItems());
}

TEST_F(DataPlaceTest, OneBitItemCountsAsAByte) {
  place.AddItem(nullptr, "flag", false, 1, 5, 2, false);
  EXPECT_EQ(place.SizeM, 6);
}

TEST_F(DataPlaceTest, AKeyIsRegisteredOnce) {
  place.AddItem(nullptr, "x", false, 8, 0, 2, false);
  place.AddItem(nullptr, "x", false, 8, 9, 2, false);
  EXPECT_EQ(ram.ModuleItems().size(), 1u);
  EXPECT_EQ(ram.ModuleItems()[0]->Address, 0);
  EXPECT_EQ(place.SizeM, 10);                                          // the size is tracked all the same
  EXPECT_EQ(ram.AddAbsoluteItem(nullptr, "x", false, 8, 0), nullptr);  // one key table for all lists
}

TEST_F(DataPlaceTest, KeysIgnoreLetterCaseExceptForTheCBackEnd) {
  place.AddItem(nullptr, "Var_U08", false, 8, 0, 2, false);
  place.AddItem(nullptr, "VAR_U08", false, 8, 1, 2, false);
  EXPECT_EQ(ram.ModuleItems().size(), 1u);
  Select("Corvane 16");
  place.AddItem(nullptr, "Var_U08", false, 8, 0, 2, false);
  place.AddItem(nullptr, "VAR_U08", false, 8, 1, 2, false);
  EXPECT_EQ(ram.ModuleItems().size(), 2u);
}

TEST_F(DataPlaceTest, PartOfALargerVariableTracksTheWholeVariable) {
  cv::TSym array("buffer");
  array.kinds.Add(cv::kind::kArray);
  array.elementSize = 8;
  array.elementCount = 10;
  array.address = 20;
  place.AddItem(&array, "buffer_3", false, 8, 23, 2, false);
  EXPECT_EQ(place.SizeM, 30);
  EXPECT_EQ(ram.ModuleItems()[0]->Address, 23);  // the item keeps its own place

  cv::TSym byRef("param");
  byRef.kinds.Add(cv::kind::kArray);
  byRef.elementSize = 8;
  byRef.elementCount = 10;
  byRef.address = 0;
  byRef.passingMode = cv::kByRef;
  place.AddItem(&byRef, "param_1", false, 8, 1, 5, false);
  EXPECT_EQ(place.SizeF, 2);  // a reference is not widened

  cv::TSym scalar("plain");
  scalar.elementSize = 32;
  scalar.address = 40;
  place.AddItem(&scalar, "plain_lo", false, 8, 41, 2, false);
  EXPECT_EQ(place.SizeM, 42);  // neither array, string nor structure
}

TEST_F(DataPlaceTest, RealItemsByKey) {
  struct {
    const char* key;
    bool real;
  } cases[] = {{"x_F32", true},      {"x_F64", true},        {"x_F32_F64", false}, {"x_U08_F32", false},
               {"x_ADR_F64", false}, {"x_IADRB_F32", false}, {"x_S16", false},     {"x_F32x", false}};
  for (const auto& c : cases)
    EXPECT_EQ(cv::TASTRamItem(nullptr, false, 32, 0, c.key).IsReal, c.real) << c.key;
  EXPECT_TRUE(cv::TASTRamItem(nullptr, true, 32, 0, "x_U08").IsReal);
}

TEST_F(DataPlaceTest, FloatingPointRegistersOfTheMicrochipMode) {
  cv::TAST tree;
  Select("PICBasic PRO");  // floating-point mode microchip
  place.SetupRegisterNames(tree);
  ASSERT_EQ(ram.AbsoluteItems().size(), 2u);
  EXPECT_EQ(ram.AbsoluteItems()[0]->Key, "FP_REGA");
  EXPECT_EQ(ram.AbsoluteItems()[0]->Address, 16);
  EXPECT_EQ(ram.AbsoluteItems()[1]->Key, "FP_REGB");
  EXPECT_EQ(ram.AbsoluteItems()[1]->Address, 20);
  EXPECT_TRUE(ram.AbsoluteItems()[1]->IsReal);
  Select("Corvane 16");  // native_ieee: no registers
  place.SetupRegisterNames(tree);
  EXPECT_TRUE(ram.AbsoluteItems().empty());
}

TEST_F(DataPlaceTest, RamFigures) {
  struct {
    const char* row;
    int32_t start, extra, usedOf100;
  } cases[] = {{"Corvane 8", 25, 0, 125},
               {"PICBasic PRO", 35, 0, 135},
               {"Corvane 16", 2048, 20, 120},
               {"Corvane 32", 0, 20, 120}};
  for (const auto& c : cases) {
    Select(c.row);
    ram.RAMUsedBytes = 100;
    ram.ClassSizeFAccess = 7;
    EXPECT_EQ(ram.RAMStart(), c.start) << c.row;
    EXPECT_EQ(ram.RAMExtra(), c.extra) << c.row;
    EXPECT_EQ(ram.RAMUsed(), c.usedOf100) << c.row;
    EXPECT_EQ(ram.AccessRAMUsed(), c.start + 7) << c.row;
  }
}

TEST_F(DataPlaceTest, ResetAndModuleSize) {
  place.AddItem(nullptr, "m", false, 16, 0, 2, false);
  place.TrackModuleSize(10);
  place.TrackModuleSize(4);
  EXPECT_EQ(place.SizeM, 10);
  ram.RAMUsedBytes = 50;
  ram.SetRamMax(3936);
  place.Reset();
  EXPECT_EQ(place.SizeM, 0);
  EXPECT_EQ(ram.RAMUsedBytes, 0);
  EXPECT_FALSE(ram.HasItems());
  EXPECT_EQ(ram.RamMax(), 3936);  // the device's size is the preprocessor store's to set
  place.AddItem(nullptr, "m", false, 16, 0, 2, false);  // the key is free again
  EXPECT_EQ(ram.ModuleItems().size(), 1u);
}

// A frame class spans its frames whole, also the temporaries a procedure reserved that no
// statement names in the end: the module variables are laid out after them, never over them.
TEST_F(DataPlaceTest, FrameClassesSpanTheFrameAreas) {
  place.AddItem(nullptr, "P0_U08", false, 8, 0, 5, false);  // one byte of frame items
  place.AddItem(nullptr, "M0_U08", false, 8, 0, 2, false);
  place.TrackFrameSizes(6, 2);
  place.TrackFrameSizes(1, 0);  // never shrinks
  EXPECT_EQ(place.SizeF, 6);
  EXPECT_EQ(place.SizeFAccess, 2);
  std::vector<std::string> lines;
  place.WriteData(nullptr, lines);
  // Access-frame class 0..1, frame class 2..7, the module variable at 8.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   P0_U08,2,Byte"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   M0_U08,8,Byte"), lines.end());
}

TEST_F(DataPlaceTest, ModuleItemGetsItsFinalAddressOnce) {
  cv::TSym v("v");
  v.address = 4;
  cv::TASTRamItem item(&v, false, 8, 4, "v");
  item.FixSymbolAddress(100);
  item.FixSymbolAddress(100);
  EXPECT_EQ(v.finalAddress, 104);
  EXPECT_EQ(v.address, 4);  // the offset within the class stays as laid out
  item.MarkDeclared();
  EXPECT_EQ(v.absoluteDebugAddress, 1);
}

}  // namespace
