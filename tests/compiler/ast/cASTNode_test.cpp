#include "compiler/ast/cASTNode.h"

#include <gtest/gtest.h>

#include "AstTestKit.h"
#include "compiler/ast/cASTList.h"
#include "support/ParamName.h"

namespace {

using asttest::TCountedNode;
using asttest::TLogNode;
using cv::TASTLink;
using cv::TASTList;
using cv::TASTNode;
using cv::TSym;

TSym* Declare(TASTNode& scope, const std::string& name, uint8_t visibility = cv::kScopePrivate) {
  auto s = std::make_unique<TSym>(name);
  s->scope = visibility;
  return scope.AddSymbol(std::move(s));
}

// ---- scopes and lookups ------------------------------------------------------------------

// root (table) > module (table) > procedure (table) > block (no table)
class ScopeChain : public ::testing::Test {
 protected:
  TASTNode root{nullptr, 6151};
  TASTNode module{&root, 769};
  TASTNode procedure{&module, 193};
  TASTNode block{&procedure, 0};
};

TEST_F(ScopeChain, RootIsTheTopmostNodeWithATable) {
  EXPECT_EQ(module.Root(), &root);
  EXPECT_EQ(block.Root(), &root);
  EXPECT_EQ(block.FindRoot(), &root);
  TASTNode loose(nullptr, 0);
  TASTNode child(&loose, 5);
  EXPECT_EQ(child.Root(), nullptr) << "the topmost node has no table";
  child.SetParent(&procedure);
  EXPECT_EQ(child.Root(), &root);
  EXPECT_EQ(child.Parent(), &procedure);
}

TEST_F(ScopeChain, ANodeWithoutTableDeclaresIntoItsParentsTable) {
  TSym* s = Declare(block, "Counter");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(procedure.FindLocalSymbol("counter"), s);
  EXPECT_EQ(block.FindLocalSymbol("counter"), nullptr) << "a node without table has no local symbols";
  TASTNode orphan(nullptr, 0);
  EXPECT_EQ(orphan.AddSymbol(std::make_unique<TSym>("x")), nullptr) << "no table anywhere: nothing entered";
}

struct LookupCase {
  const char* declaredIn;  // "root", "module", "procedure"
  const char* declared;
  const char* from;  // "root", "module", "procedure", "block"
  const char* asked;
  bool found;
};

class CaseFreeLookup : public ScopeChain, public ::testing::WithParamInterface<LookupCase> {
 protected:
  TASTNode& Node(const std::string& n) {
    if (n == "root") return root;
    if (n == "module") return module;
    if (n == "procedure") return procedure;
    return block;
  }
};

TEST_P(CaseFreeLookup, FindSymbolClimbsAndIgnoresLetterCase) {
  const LookupCase& c = GetParam();
  TSym* s = Declare(Node(c.declaredIn), c.declared);
  TSym* found = Node(c.from).FindSymbol(c.asked);
  if (c.found) {
    EXPECT_EQ(found, s);
    EXPECT_EQ(found->name, c.declared) << "the declared spelling is kept";
    EXPECT_EQ(Node(c.from).FindSymbolUnfiltered(c.asked), s);
  } else {
    EXPECT_EQ(found, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseFreeLookup,
                         ::testing::Values(LookupCase{"procedure", "PortA", "block", "porta", true},
                                           LookupCase{"procedure", "PortA", "block", "PORTA", true},
                                           LookupCase{"module", "LedOn", "block", "LEDON", true},
                                           LookupCase{"root", "Byte", "block", "BYTE", true},
                                           LookupCase{"root", "Byte", "module", "byte", true},
                                           LookupCase{"procedure", "Local", "module", "local", false},
                                           LookupCase{"module", "Port_A", "block", "PortA", false},
                                           LookupCase{"module", "Temp$", "procedure", "TEMP$", true},
                                           // Only ASCII letters fold: bytes above 127 compare as they are.
                                           LookupCase{"module", "\xC4pfel", "block", "\xE4pfel", false}),
                         CVTEST_NAME_BY(asked));

TEST_F(ScopeChain, FindScopeSymbolSearchesExactlyOneScope) {
  TSym* outer = Declare(module, "Outer");
  EXPECT_EQ(procedure.FindScopeSymbol("outer"), nullptr) << "declared further out";
  EXPECT_EQ(procedure.FindSymbol("outer"), outer);
  TSym* inner = Declare(procedure, "Inner");
  EXPECT_EQ(block.FindScopeSymbol("INNER"), inner) << "a node without table asks its parent's scope";
  EXPECT_EQ(block.FindScopeSymbol("outer"), nullptr);
}

TEST_F(ScopeChain, AReferenceSymbolAnswersTheSymbolItStandsFor) {
  TSym* source = Declare(module, "Shared", cv::kScopePublic);
  auto reference = TSym::CreateReference(*source);
  reference->scope = cv::kScopeGlobal;
  root.AddSymbol(std::move(reference));
  TASTNode other(&root, 769);
  TSym* found = other.FindSymbol("SHARED");
  EXPECT_EQ(found, source);
  EXPECT_EQ(found->lookupScope, cv::kScopeGlobal) << "the reference's scope";
  // Found directly, the symbol's own scope is its lookup scope again.
  EXPECT_EQ(module.FindSymbol("shared"), source);
  EXPECT_EQ(source->lookupScope, cv::kScopePublic);
}

TEST_F(ScopeChain, BaseOperationsAnswerFalseAndFindParentOfClass) {
  TSym s("s");
  EXPECT_FALSE(block.References(&s));
  EXPECT_FALSE(block.IsUsed());
  EXPECT_FALSE(block.OverlapsSymbol(&s, true));
  TASTLink link(&block);
  EXPECT_EQ(link.FindParentOfClass<TASTLink>(), nullptr);
  EXPECT_EQ(link.FindParentOfClass<TASTNode>(), &block);
  TASTLink inner(&link);
  EXPECT_EQ(inner.FindParentOfClass<TASTLink>(), &link) << "the node itself is not tested";
}

TEST_F(ScopeChain, ClearEmptiesTheOwnTableAndFreesItsSymbols) {
  Declare(procedure, "x");
  procedure.Clear();
  EXPECT_EQ(procedure.FindLocalSymbol("x"), nullptr);
  EXPECT_EQ(procedure.OwnTable()->Count(), 0u);
}

// ---- registration entries --------------------------------------------------------------

TEST(NodeRegistration, AFreedNodeLeavesNoEntryPointingAtIt) {
  cv::TSymTable registry(193);
  cv::TSymData* entry = registry.Add("Main.3.7");
  auto node = std::make_unique<TASTNode>(nullptr, 0);
  node->AttachRegistration(entry);
  EXPECT_EQ(entry->reference, node.get());
  EXPECT_EQ(node->Registration(), entry);
  node.reset();
  EXPECT_EQ(entry->reference, nullptr);
}

TEST(NodeRegistration, AReplacingNodeTakesTheEntries) {
  cv::TSymTable registry(193);
  cv::TSymData* entry = registry.Add("Main.3.7");
  auto old = std::make_unique<TASTNode>(nullptr, 0);
  TASTNode replacement(nullptr, 0);
  old->AttachRegistration(entry);
  replacement.TakeRegistrations(*old);
  EXPECT_EQ(entry->reference, &replacement);
  EXPECT_EQ(old->Registration(), nullptr);
  old.reset();
  EXPECT_EQ(entry->reference, &replacement) << "freeing the replaced node keeps the entry";
}

// ---- lists --------------------------------------------------------------------------------

class NodeList : public ::testing::Test {
 protected:
  TASTNode parent{nullptr, 53};
  TASTList list{&parent};
  std::vector<std::string> log;
  int freed = 0;

  TLogNode* AddLog(const std::string& name, bool used = false, bool references = false) {
    return list.Append(std::make_unique<TLogNode>(&parent, name, &log, used, references));
  }
  TCountedNode* AddCounted() { return list.Append(std::make_unique<TCountedNode>(&parent, &freed)); }
  std::vector<TASTLink*> Items() const {
    std::vector<TASTLink*> out;
    for (TASTLink* i = list.First(); i != nullptr; i = TASTList::NextOf(i)) out.push_back(i);
    return out;
  }
};

TEST_F(NodeList, AddLinksInOrderAndItemsKeepTheirOwnParent) {
  auto* a = AddCounted();
  auto* b = AddCounted();
  auto* c = AddCounted();
  EXPECT_EQ(Items(), (std::vector<TASTLink*>{a, b, c}));
  EXPECT_EQ(list.Last(), c);
  EXPECT_EQ(TASTList::PrevOf(c), b);
  EXPECT_EQ(TASTList::NextOf(nullptr), nullptr);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(a->Parent(), &parent);
  EXPECT_EQ(list.Parent(), &parent);
}

TEST_F(NodeList, UnlinkKeepsTheCountAndReAddingRaisesIt) {
  auto* a = AddCounted();
  auto* b = AddCounted();
  auto* c = AddCounted();
  std::unique_ptr<TASTLink> taken = list.Unlink(b);
  ASSERT_EQ(taken.get(), b);
  EXPECT_EQ(b->Next(), nullptr);
  EXPECT_EQ(b->Previous(), nullptr);
  EXPECT_EQ(Items(), (std::vector<TASTLink*>{a, c}));
  EXPECT_EQ(list.Count(), 3) << "Unlink does not lower the count";
  list.Add(taken);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(Items(), (std::vector<TASTLink*>{a, c, b}));
  EXPECT_EQ(freed, 0);
  // The head and the tail.
  list.Unlink(a).reset();
  list.Unlink(b).reset();
  EXPECT_EQ(list.First(), c);
  EXPECT_EQ(list.Last(), c);
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(list.Unlink(nullptr), nullptr);
}

TEST_F(NodeList, UnlinkOfAnotherListsItemChangesNeither) {
  TASTList other(&parent);
  auto* foreign = other.Append(std::make_unique<TCountedNode>(&parent, &freed));
  AddCounted();
  EXPECT_EQ(list.Unlink(foreign), nullptr);
  EXPECT_EQ(other.First(), foreign);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(NodeList, ReplacePutsTheNewNodeInTheOldPlace) {
  auto* a = AddCounted();
  auto* b = AddCounted();
  auto* c = AddCounted();
  std::unique_ptr<TASTLink> fresh = std::make_unique<TCountedNode>(&parent, &freed);
  TASTLink* n = fresh.get();
  std::unique_ptr<TASTLink> old = list.Replace(b, fresh);
  EXPECT_EQ(old.get(), b);
  EXPECT_EQ(Items(), (std::vector<TASTLink*>{a, n, c}));
  EXPECT_EQ(b->Next(), nullptr);
  EXPECT_EQ(list.Count(), 3);
  std::unique_ptr<TASTLink> head = std::make_unique<TCountedNode>(&parent, &freed);
  TASTLink* h = head.get();
  list.Replace(a, head).reset();
  std::unique_ptr<TASTLink> tail = std::make_unique<TCountedNode>(&parent, &freed);
  TASTLink* t = tail.get();
  list.Replace(c, tail).reset();
  EXPECT_EQ(list.First(), h);
  EXPECT_EQ(list.Last(), t);
  EXPECT_EQ(freed, 2);
  std::unique_ptr<TASTLink> none;
  EXPECT_EQ(list.Replace(n, none), nullptr);
  EXPECT_EQ(Items().size(), 3u);
}

TEST_F(NodeList, DetachAllHandsTheItemsOverWithoutFreeingThem) {
  auto* a = AddCounted();
  auto* b = AddCounted();
  auto items = list.DetachAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].get(), a);
  EXPECT_EQ(a->Next(), b) << "the items are not unlinked";
  TASTList other(&parent);
  for (auto& item : items) other.Add(item);
  EXPECT_EQ(other.Count(), 2);
  EXPECT_EQ(freed, 0);
}

TEST_F(NodeList, ClearDeleteAndDestructionFreeTheItems) {
  AddCounted();
  auto* b = AddCounted();
  AddCounted();
  list.Delete(b);
  EXPECT_EQ(freed, 1);
  list.Clear();
  EXPECT_EQ(freed, 3);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Count(), 0);
  {
    TASTList scoped(&parent);
    scoped.Append(std::make_unique<TCountedNode>(&parent, &freed));
  }
  EXPECT_EQ(freed, 4);
}

TEST_F(NodeList, AnItemFreedDirectlyLeavesItsList) {
  auto* a = AddCounted();
  auto* b = AddCounted();
  auto* c = AddCounted();
  delete b;
  EXPECT_EQ(Items(), (std::vector<TASTLink*>{a, c}));
  delete c;
  EXPECT_EQ(list.Last(), a);
}

TEST_F(NodeList, EmptyListAnswersFalseAndRunsNothing) {
  TSym s("s");
  EXPECT_FALSE(list.References(&s));
  EXPECT_FALSE(list.IsUsed());
  list.Resolve();
  EXPECT_TRUE(log.empty());
}

TEST_F(NodeList, PassesReachEveryItemInOrder) {
  AddLog("a");
  AddLog("b");
  list.Resolve();
  list.CountUse(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Resolve", "b:Resolve", "a:CountUse-", "b:CountUse-"}));
  std::vector<std::string> lines;
  list.ListVariables(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"a=0x0000", "b=0x0000"}));
}

TEST_F(NodeList, IsUsedAndReferencesStopAtTheFirstTrueItem) {
  AddLog("a");
  AddLog("b", true, true);
  AddLog("c", true, true);
  EXPECT_TRUE(list.IsUsed());
  EXPECT_EQ(log, (std::vector<std::string>{"a:IsUsed", "b:IsUsed"})) << "later items are not asked";
  log.clear();
  TSym s("s");
  EXPECT_TRUE(list.References(&s));
  EXPECT_EQ(log, (std::vector<std::string>{"a:References", "b:References"}));
  log.clear();
  EXPECT_FALSE(list.OverlapsSymbol(&s, false)) << "a list never overlaps";
  EXPECT_TRUE(log.empty()) << "the items are not asked";
}

TEST_F(NodeList, AnItemCanAppendToTheListWhileThePassWalksIt) {
  // A pass that appends behind the item it runs on: the walk reaches the new item too.
  class TAppender : public TASTLink {
   public:
    TAppender(TASTNode* parent, TASTList* list, std::vector<std::string>* log)
        : TASTLink(parent), list_(list), log_(log) {}
    void Resolve() override {
      log_->push_back("appender");
      list_->Append(std::make_unique<TLogNode>(Parent(), "late", log_));
    }

   private:
    TASTList* list_;
    std::vector<std::string>* log_;
  };
  list.Append(std::make_unique<TAppender>(&parent, &list, &log));
  list.Resolve();
  EXPECT_EQ(log, (std::vector<std::string>{"appender", "late:Resolve"}));
}

}  // namespace
