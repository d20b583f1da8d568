// WITH and SAVE ... RESTORE: names found through WITH targets, the target check, the SAVE checks
// with their numbers, the variables saved and restored around the body (run on the code-list
// runner), storage saved once, and the hardware context of SAVE 0 per core.
#include "compiler/ast/cASTStatWith.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "StatTestKit.h"
#include "compiler/ast/cASTDecProc.h"
#include "support/CodeListRunner.h"

namespace {

using exptest::Ord;
using exptest::TVar;
using Lines = std::vector<std::string>;

class ContextBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    cv::ASTError().Clear();
    kit_.Select("Corvane 8");
    sub_ = std::make_unique<cv::TASTDecSub>(cv::TKindSet{}, cv::TPosition{1, 5}, cv::kScopePrivate, "Work",
                                            &scope_);
    sub_->symbol->useCount = 1;
  }
  void TearDown() override { cv::ASTError().Clear(); }
  cv::TSym* Declare(cv::TASTNode& in, const char* name, cv::TKindSet kinds = {cv::kind::kVariable}) {
    auto s = std::make_unique<cv::TSym>(name);
    s->kinds = kinds;
    s->baseType = cv::basetype::kOrdinal;
    s->elementSize = 8;
    s->useCount = 1;
    return in.AddSymbol(std::move(s));
  }
  std::unique_ptr<TVar> Ref(cv::TSym* s, cv::TPosition at = {4, 6}) { return std::make_unique<TVar>(s, at); }
  // SAVE items ... RESTORE inside the sub, with the body statements given.
  std::unique_ptr<cv::TASTStatSave> Save(std::vector<std::unique_ptr<cv::TASTExp>> items,
                                         cv::TASTNode* parent = nullptr) {
    auto save =
        std::make_unique<cv::TASTStatSave>(parent != nullptr ? parent : sub_.get(), cv::TPosition{4, 1});
    for (auto& item : items) save->AddItem(std::move(item));
    return save;
  }
  static std::vector<std::unique_ptr<cv::TASTExp>> Items() { return {}; }
  template <class... T>
  static std::vector<std::unique_ptr<cv::TASTExp>> Items(std::unique_ptr<T>... items) {
    std::vector<std::unique_ptr<cv::TASTExp>> out;
    (out.push_back(std::move(items)), ...);
    return out;
  }
  // The statements as "opcode symbol-name" (the first place's symbol, or its text).
  static Lines Shape(const cv::TASTCode& code, bool source = false) {
    Lines out;
    for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
      if (s->opcode != cv::opAssign && s->opcode != cv::opBlockCopy) continue;
      const cv::TASTPlace* p = source ? s->operand1 : s->firstPlace;
      const auto* id = dynamic_cast<const cv::TASTPlaceID*>(p);
      out.push_back(std::to_string(s->opcode) + " " +
                    (id != nullptr ? id->Symbol->name : std::string("temp")));
    }
    return out;
  }

  asttest::SuiteKit kit_;
  stattest::TScope scope_;
  std::unique_ptr<cv::TASTDecSub> sub_;
};

TEST_F(ContextBlocks, WithFindsMembersThroughItsTargets) {
  stattest::TScope pointScope;
  cv::TSym* member = Declare(pointScope, "x");
  cv::TSym* point = Declare(scope_, "Point", {cv::kind::kType});
  point->declaringNode = &pointScope;
  cv::TSym* p = Declare(scope_, "p");
  p->elementType = point;
  stattest::TScope libScope;
  cv::TSym* exported = Declare(libScope, "z");
  cv::TSym* lib = Declare(scope_, "Lib", {cv::kind::kModule});
  lib->declaringNode = &libScope;
  cv::TSym* outer = Declare(scope_, "y");

  cv::TASTStatWith with(&scope_, {4, 1});
  with.AddItem(Ref(lib));
  with.AddItem(Ref(p));
  EXPECT_EQ(with.FindSymbol("z"), exported);
  EXPECT_EQ(with.FindSymbol("x"), member);
  EXPECT_EQ(member->withLink, with.Targets().Last());
  EXPECT_EQ(with.FindSymbol("y"), outer);
  EXPECT_EQ(with.FindSymbol("nowhere"), nullptr);
}

TEST_F(ContextBlocks, AWithTargetMustBeAVariableOrAModule) {
  for (bool constant : {false, true}) {
    cv::ASTError().Clear();
    cv::TASTStatWith with(&scope_, {4, 1});
    with.AddItem(
        Ref(Declare(scope_, constant ? "k" : "v", {constant ? cv::kind::kConstant : cv::kind::kVariable})));
    with.CheckTypes();
    EXPECT_EQ(stattest::Reported(4), constant);
  }
}

TEST_F(ContextBlocks, SaveChecksItsPlaceAndItsItems) {
  struct TCase {
    const char* what;
    std::function<std::unique_ptr<cv::TASTExp>()> item;
    bool moduleLevel;
    int error;
  };
  const TCase cases[] = {
      {"at module level", [&] { return Ref(Declare(scope_, "a")); }, true, 157},
      {"SAVE 1", [] { return Ord(1); }, false, 9},
      {"SAVE 0", [] { return Ord(0); }, false, -1},
      {"a name that is not bound", [] { return std::make_unique<cv::TASTExp>(nullptr); }, false, 11},
      {"the enclosing sub", [&] { return Ref(sub_->symbol); }, false, 158},
      {"a constant", [&] { return Ref(Declare(scope_, "k", {cv::kind::kConstant})); }, false, 82},
      {"a variable", [&] { return Ref(Declare(scope_, "b")); }, false, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    cv::ASTError().Clear();
    auto save = Save(Items(c.item()), c.moduleLevel ? &scope_ : nullptr);
    save->CheckTypes();
    EXPECT_EQ(stattest::FirstReported({157, 9, 11, 158, 82}), c.error);
  }
}

TEST_F(ContextBlocks, SavedVariablesAreRestoredAfterTheBody) {
  cv::TSym* x = Declare(scope_, "x");
  cv::TSym* unused = Declare(scope_, "unused");
  unused->useCount = 0;
  auto save = Save(Items(Ref(x), Ref(unused)));
  save->AddItem(std::unique_ptr<cv::TASTNode>(std::make_unique<stattest::TSet>(save.get(), x, 5)));
  save->Resolve();
  EXPECT_FALSE(save->IsDead());
  cv::TASTCode code;
  stattest::Emit(*save, code);
  EXPECT_EQ(Shape(code), (Lines{"32 temp", "32 x", "32 x"}));  // save, the body, restore
  cvtest::TCodeListRunner runner(code);
  runner.Set(x, 9);
  ASSERT_TRUE(runner.Run(100).ended);
  EXPECT_EQ(runner.Get(x), 9);
}

TEST_F(ContextBlocks, StorageIsSavedOnce) {
  cv::TSym* reg = Declare(scope_, "REG");
  cv::TSym* alias = Declare(scope_, "REGALIAS");
  alias->baseVariable = reg;
  auto save = Save(Items(Ref(reg), Ref(alias)));
  save->AddItem(std::unique_ptr<cv::TASTNode>(std::make_unique<stattest::TSet>(save.get(), reg, 1)));
  save->Resolve();
  cv::TASTCode code;
  stattest::Emit(*save, code);
  EXPECT_EQ(Shape(code), (Lines{"32 temp", "32 REG", "32 REG"}));
}

TEST_F(ContextBlocks, AnEmptySaveIsDead) {
  auto save = Save(Items(Ref(Declare(scope_, "x"))));
  save->Resolve();
  EXPECT_TRUE(save->IsDead());
  cv::TASTCode code;
  stattest::Emit(*save, code);
  EXPECT_EQ(code.FirstStatement, nullptr);
}

TEST_F(ContextBlocks, SaveZeroKeepsTheHardwareContextOfEachCore) {
  cv::TSym* x = Declare(scope_, "x");
  for (const char* name : {"FSR0L", "FSR0H", "FSR1L", "FSR1H", "PRODL", "PRODH"}) Declare(scope_, name);
  auto body = [&](cv::TASTStatSave& save) {
    save.AddItem(std::unique_ptr<cv::TASTNode>(std::make_unique<stattest::TSet>(&save, x, 1)));
    save.Resolve();
  };
  {
    SCOPED_TRACE("8-bit");
    auto save = Save(Items(Ord(0)));
    body(*save);
    cv::TASTCode code;
    stattest::Emit(*save, code);
    EXPECT_EQ(Shape(code, true), (Lines{"32 FSR0L", "32 FSR0H", "32 FSR1L", "32 FSR1H", "33 temp", "32 PRODL",
                                        "32 PRODH", "32 temp", "32 temp", "32 temp", "33 temp", "32 temp",
                                        "32 temp", "32 temp", "32 temp"}));
    EXPECT_EQ(Shape(code),
              (Lines{"32 temp", "32 temp", "32 temp", "32 temp", "33 temp", "32 temp", "32 temp", "32 x",
                     "32 PRODH", "32 PRODL", "33 temp", "32 FSR1H", "32 FSR1L", "32 FSR0H", "32 FSR0L"}));
  }
  {
    SCOPED_TRACE("PICBasic PRO: PRODL only");
    kit_.Select("PICBasic PRO");
    auto save = Save(Items(Ord(0)));
    body(*save);
    cv::TASTCode code;
    stattest::Emit(*save, code);
    const Lines shape = Shape(code, true);
    EXPECT_EQ(std::count(shape.begin(), shape.end(), "32 PRODH"), 0);
    EXPECT_EQ(std::count(shape.begin(), shape.end(), "32 PRODL"), 1);
  }
  {
    SCOPED_TRACE("16-bit core");
    kit_.Select("Corvane 16");
    auto save = Save(Items(Ord(0)));
    body(*save);
    cv::TASTCode code;
    stattest::Emit(*save, code);
    Lines texts;
    for (const cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next)
      if (auto* t = dynamic_cast<const cv::TASTPlaceLabelComment*>(s->firstPlace)) texts.push_back(t->Name);
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts.front(), "   asm volatile(\"mov.d w0,[w15++]\");");
    EXPECT_EQ(texts[6], "   asm volatile(\"mov.d w12,[w15++]\");");
    EXPECT_EQ(texts[7], "   asm volatile(\"mov.d [--w15],w12\");");
    EXPECT_EQ(texts.back(), "   asm volatile(\"mov.d [--w15],w0\");");
  }
  {
    SCOPED_TRACE("32-bit core: nothing");
    kit_.Select("Corvane 32");
    auto save = Save(Items(Ord(0)));
    body(*save);
    cv::TASTCode code;
    stattest::Emit(*save, code);
    EXPECT_EQ(Shape(code), (Lines{"32 x"}));
  }
}

}  // namespace
