// Constant arrays in program memory: the program-memory variable, the elements as the element
// type reads them, the table lines of byte, word, string and bit arrays per back end, labels of
// elements read on their own, and the checks with their numbers.
#include "compiler/ast/cASTDecConstArray.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "StatTestKit.h"
#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTConstPlace.h"
#include "compiler/ast/cASTUnique.h"
#include "platform/Text.h"

namespace {

using exptest::Ord;
using exptest::Real;
using exptest::Str;
using Lines = std::vector<std::string>;

class ConstArrays : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::ASTError().Clear();
    cv::ConstPlace().Reset();
    cv::ASTUnique().Reset();
    kit_.Select("Corvane 8");
  }
  void TearDown() override {
    cv::ConstPlace().Reset();
    cv::ASTError().Clear();
  }

  // CONST name() As type = {elements}, with its variable block filed in the tree.
  cv::TASTDecConstArray& Array(const char* type, std::vector<std::unique_ptr<cv::TASTExp>> elements,
                               std::unique_ptr<cv::TASTExp> length = nullptr, const std::string& name = "T") {
    auto array =
        std::make_unique<cv::TASTDecConstArray>(&tree_, cv::TPosition{3, 7}, cv::kScopePrivate, name);
    array->SetLength(std::move(length));
    array->SetElementType(type, {3, 14});
    int column = 20;
    for (auto& e : elements) {
      e->position = {3, column};
      column += 4;
      array->AddElement(std::move(e));
    }
    std::unique_ptr<cv::TASTNode> block = array->CreateVarBlock();
    if (block) blocks_.push_back(std::move(block));
    arrays_.push_back(std::move(array));
    return *arrays_.back();
  }
  template <class... E>
  static std::vector<std::unique_ptr<cv::TASTExp>> Elements(E... values) {
    std::vector<std::unique_ptr<cv::TASTExp>> out;
    (out.push_back(Ord(values)), ...);
    return out;
  }
  Lines Table(const cv::TASTDecConstArray& array) const {
    Lines lines;
    array.TableLines(lines);
    return lines;
  }

  asttest::SuiteKit kit_;
  cv::TAST tree_;
  std::vector<std::unique_ptr<cv::TASTNode>> blocks_;
  std::vector<std::unique_ptr<cv::TASTDecConstArray>> arrays_;
};

TEST_F(ConstArrays, DeclaresAProgramMemoryArrayWithItsOwnLabel) {
  cv::TASTDecConstArray& array = Array("Byte", Elements(1, 2, 3));
  cv::TSym* s = array.symbol;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, "T");
  EXPECT_EQ(s->constArrayNode, &array);
  EXPECT_TRUE(s->Holds(cv::kind::kProgramMemory));
  EXPECT_EQ(s->elementCount, 3);
  EXPECT_EQ(s->dataLabel.rfind("_DB_T_", 0), 0u) << s->dataLabel;
  // A second array of the same name gets another label.
  cv::TASTDecConstArray& other = Array("Byte", Elements(4), nullptr, "T");
  ASSERT_NE(other.symbol, nullptr);
  EXPECT_NE(other.symbol->dataLabel, s->dataLabel);
  EXPECT_EQ(Table(array), (Lines{s->dataLabel + ":", "CDATA $01, $02, $03"}));
}

TEST_F(ConstArrays, ElementsAreStoredAsTheElementTypeReadsThem) {
  {
    SCOPED_TRACE("UShort {\"AB\"}: the first character in the low byte");
    std::vector<std::unique_ptr<cv::TASTExp>> e;
    e.push_back(Str("AB"));
    cv::TASTDecConstArray& array = Array("UShort", std::move(e));
    auto first = array.ElementConstant(0);
    ASSERT_NE(cv::AsOrdinalConstant(first.get()), nullptr);
    EXPECT_EQ(cv::AsOrdinalConstant(first.get())->Value, 0x4241);
    EXPECT_EQ(first->GetBitSize(), 16);
    EXPECT_EQ(Table(array).back(), "CDATA $41, $42");
  }
  {
    SCOPED_TRACE("Single {1, -2}");
    cv::TASTDecConstArray& array = Array("Single", Elements(1, -2));
    ASSERT_NE(cv::AsRealConstant(array.ElementConstant(0).get()), nullptr);
    EXPECT_EQ(cv::AsRealConstant(array.ElementConstant(0).get())->Value, 1.0L);
    EXPECT_EQ(cv::AsRealConstant(array.ElementConstant(1).get())->Value, -2.0L);
    EXPECT_EQ(array.ElementConstant(2), nullptr);
    EXPECT_EQ(array.ElementConstant(-1), nullptr);
  }
}

TEST_F(ConstArrays, TableLinesOfEachLayout) {
  {
    SCOPED_TRACE("seventeen Bytes: sixteen to a line");
    cv::TASTDecConstArray& array =
        Array("Byte", Elements(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17));
    const Lines lines = Table(array);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("CDATA $01, $02", 0), 0u);
    EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "$10");
    EXPECT_EQ(lines[2], "      $11");
  }
  {
    SCOPED_TRACE("UShort: eight elements to a line");
    cv::TASTDecConstArray& array = Array("UShort", Elements(0x102, 0x304, 5, 6, 7, 8, 9, 10, 0xABCD));
    const Lines lines = Table(array);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].rfind("CDATA $02, $01, $04, $03, $05, $00", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "      $CD, $AB");
  }
  {
    SCOPED_TRACE("String {\"AB\", \"C\"}: one padded line per element");
    std::vector<std::unique_ptr<cv::TASTExp>> e;
    e.push_back(Str("AB"));
    e.push_back(Str("C"));
    cv::TASTDecConstArray& array = Array("String", std::move(e));
    EXPECT_EQ(array.StringElementBytes(), 4);
    const Lines lines = Table(array);
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
              (Lines{"CDATA $41, $42, $00, $00", "      $43, $00, $00, $00"}));
  }
  {
    SCOPED_TRACE("Bit {1, 0, 1, 1, 0, 0, 0, 0, 1}: packed, element k in bit k mod 8");
    cv::TASTDecConstArray& array = Array("Bit", Elements(1, 0, 1, 1, 0, 0, 0, 0, 1));
    EXPECT_EQ(Table(array).back(), "CDATA $0D, $01");
  }
}

TEST_F(ConstArrays, AnElementReadOnItsOwnGetsALabel) {
  cv::TASTDecConstArray& array = Array("Byte", Elements(1, 2, 3, 4));
  const std::string label = array.symbol->dataLabel;
  cv::ConstPlace().MarkElementUsed(label, 2);
  EXPECT_EQ(Table(array), (Lines{label + ":", "CDATA $01, $02", label + "#2:", "CDATA $03, $04"}));
  kit_.Select("Corvane 16");  // the separator of the C back end
  cv::ConstPlace().MarkElementUsed(label, 3);
  EXPECT_EQ(Table(array), (Lines{label + ":", "CDATA $01, $02, $03", label + "_3:", "CDATA $04"}));
}

TEST_F(ConstArrays, OnlyAUsedArrayWritesItsTable) {
  cv::TASTDecConstArray& array = Array("Byte", Elements(9));
  cv::TASTCode code;
  array.WriteConstData(code);
  EXPECT_TRUE(cv::ConstPlace().ArrayLines().empty());
  array.symbol->useCount = 1;
  array.WriteConstData(code);
  EXPECT_EQ(cv::ConstPlace().ArrayLines().size(), 2u);
}

TEST_F(ConstArrays, FaultyArraysReportTheirNumbers) {
  struct TCase {
    const char* what;
    const char* type;
    std::function<std::vector<std::unique_ptr<cv::TASTExp>>()> elements;
    int64_t length;  // 0: none given
    int error;
    int column;
  };
  const TCase cases[] = {
      {"a length of 4 with 3 elements", "Byte", [] { return Elements(1, 2, 3); }, 4, 127, 7},
      {"256 in a Byte array", "Byte", [] { return Elements(1, 256); }, 0, 45, 24},
      {"-1 in a Byte array", "Byte", [] { return Elements(-1); }, 0, 45, 20},
      {"\"AB\" in a Char array", "Char",
       [] {
         std::vector<std::unique_ptr<cv::TASTExp>> e;
         e.push_back(Str("AB"));
         return e;
       },
       0, 128, 20},
      {"an unknown type", "Zorg", [] { return Elements(1); }, 0, 34, 14},
      {"a well-formed Short array", "Short", [] { return Elements(-300, 300); }, 2, -1, 0},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    cv::TASTDecConstArray& array =
        Array(c.type, c.elements(), c.length > 0 ? Ord(c.length) : nullptr, "F" + std::to_string(n++));
    array.Resolve();
    array.CheckTypes();
    EXPECT_EQ(stattest::FirstReported({127, 45, 128, 34}), c.error) << plat::JoinCrLf(asttest::Diagnostics());
    if (c.column > 0) {
      EXPECT_EQ(cv::ASTError().Lines().front().position.column, c.column)
          << cv::ASTError().Lines().front().text;
    }
  }
}

TEST_F(ConstArrays, TheTypeNameThatFitsAllElements) {
  struct TCase {
    std::function<std::vector<std::unique_ptr<cv::TASTExp>>()> elements;
    const char* name;
  };
  const TCase cases[] = {
      {[] { return Elements(1, 200); }, "byte"},
      {[] { return Elements(1, 2000); }, "ushort"},
      {[] { return Elements(-1, 100); }, "sbyte"},
      {[] { return Elements(-1, 1000); }, "short"},
      {[] { return Elements(70000); }, "uinteger"},
      {[] {
         std::vector<std::unique_ptr<cv::TASTExp>> e;
         e.push_back(Ord(1));
         e.push_back(Real(0.5L));
         return e;
       },
       "single"},
      {[] {
         std::vector<std::unique_ptr<cv::TASTExp>> e;
         e.push_back(Str("A"));
         e.push_back(Str("BC"));
         return e;
       },
       "string"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    cv::TASTDecConstArray array(&tree_, {3, 7}, cv::kScopePrivate, "U");
    for (auto& e : c.elements()) array.AddElement(std::move(e));
    EXPECT_EQ(array.ElementTypeName(), c.name);
  }
}

}  // namespace
