// ERASE read back from the code list: assignments of 0 to scalars, the clear routine with a byte
// count for wide items, strings and arrays, and the 24-bit item cleared byte by byte on every core.
#include "compiler/codegen/cASTExpIDSystemCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/ast/IdTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"

namespace {

using cv::TASTPlace;
using decltest::Lines;
using idtest::IdTree;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

// A place as name+offset:size, a literal as #value.
std::string Key(const TASTPlace* p) {
  if (auto* literal = dynamic_cast<const cv::TASTPlaceLiteralOrdinal*>(p))
    return "#" + std::to_string(literal->Value);
  if (auto* o = dynamic_cast<const cv::TASTPlaceOperandAddress*>(p))
    return o->Name + "+" + std::to_string(o->ByteOffset) + ":" + std::to_string(o->SizeBits);
  return p == nullptr ? "-" : p->GetText();
}

std::vector<std::string> Statements(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    if (s->opcode == cv::opLabel) continue;  // line markers
    std::string line = std::to_string(s->opcode) + " " + Key(s->firstPlace);
    if (s->operand1 != nullptr) line += " " + Key(s->operand1);
    out.push_back(line);
  }
  return out;
}

struct EraseCase {
  const char* what;
  const char* suite;
  int32_t elementSize;
  int32_t count;   // array elements, 0 for a scalar
  int32_t length;  // string length, 0 for none
  std::vector<std::string> statements;
};

TEST(SystemIdentifierCode, EraseClearsEachFormOfItem) {
  const std::vector<EraseCase> cases = {
      {"a byte", "Corvane 8", 8, 0, 0, {"32 v+0:8 #0"}},
      {"a word", "Corvane 16", 16, 0, 0, {"32 v+0:16 #0"}},
      {"a 64-bit item", "Corvane 8", 64, 0, 0, {"57 v+0:64 #8"}},
      {"a 24-bit item on the 8-bit core",
       "Corvane 8",
       24,
       0,
       0,
       {"32 v+0:8 #0", "32 v+1:8 #0", "32 v+2:8 #0"}},
      // Three bytes stay three bytes on the wider cores: no store reaches the neighbour.
      {"a 24-bit item on the 16-bit core",
       "Corvane 16",
       24,
       0,
       0,
       {"32 v+0:8 #0", "32 v+1:8 #0", "32 v+2:8 #0"}},
      {"a 24-bit item on the 32-bit core",
       "Corvane 32",
       24,
       0,
       0,
       {"32 v+0:8 #0", "32 v+1:8 #0", "32 v+2:8 #0"}},
      // A whole string written is reached through its address temporary; one clear call.
      {"a string", "Corvane 8", 8, 0, 20, {"32 A02+0:16 v+0:160", "57 A02+0:16 #1"}},
  };
  for (const EraseCase& c : cases) {
    IdTree tree(c.suite);
    const bool string = c.length > 0;
    tree.Data("v", {string ? kind::kString : (c.count > 0 ? kind::kArray : kind::kVariable)},
              string ? basetype::kChar : basetype::kOrdinal, c.elementSize, c.count, c.length);
    auto node = std::make_unique<cv::TASTExpIDSystem>(tree.module.get(), cv::TPosition{4, 2}, "Erase",
                                                      cv::syskind::kErase);
    node->AddArgument(tree.Id("v"));
    node->BindSymbol(false);
    node->Resolve();
    node->CheckTypes();
    ASSERT_TRUE(Lines().empty()) << c.what << ": " << ::testing::PrintToString(Lines());
    cv::TASTCode code;
    node->PrepareCode(code);
    node->Generate(code);
    EXPECT_EQ(Statements(code), c.statements) << c.what;
  }
}

}  // namespace
