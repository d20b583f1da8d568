// The code-explorer tree: the child list and its indexes, pruning of empty groups and overload
// containers, the state keys, the deep copy of a subtree and the scope stack. Trees are built
// from a small helper and compared as indented text, one line per item.
#include "compiler/frontend/cExplorerItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/driver/cOS.h"

namespace {

using cv::TExplorerItem;
using cv::TExplorerStack;

// A new child of parent with the given name, kind and system-import mark.
TExplorerItem* Add(TExplorerItem& parent, const std::string& name, uint8_t kind = cv::kExplorerEntry,
                   bool systemImport = false) {
  auto item = std::make_unique<TExplorerItem>(&parent);
  item->name = name;
  item->kind = kind;
  item->systemImport = systemImport;
  return parent.AddChild(std::move(item));
}

// "name[index]" per item, two blanks of indent per level; also checks that the links agree.
void Dump(const TExplorerItem& item, int level, std::string& out) {
  const TExplorerItem* previous = nullptr;
  int32_t count = 0;
  for (const TExplorerItem* child = item.FirstChild(); child; child = child->Next()) {
    EXPECT_EQ(child->Previous(), previous) << child->name;
    EXPECT_EQ(child->Parent(), &item) << child->name;
    out += std::string(level * 2, ' ') + child->name + "[" + std::to_string(child->Index()) + "]\n";
    Dump(*child, level + 1, out);
    previous = child;
    ++count;
  }
  EXPECT_EQ(item.LastChild(), previous) << item.name;
  EXPECT_EQ(item.ChildCount(), count) << item.name;
}

std::string Dump(const TExplorerItem& item) {
  std::string out;
  Dump(item, 0, out);
  return out;
}

TEST(ExplorerItem, ChildrenAreLinkedInOrderWithRunningIndexes) {
  TExplorerItem root;
  EXPECT_EQ(root.FirstChild(), nullptr);
  EXPECT_EQ(root.ChildCount(), 0);
  Add(root, "A");
  TExplorerItem* b = Add(root, "B");
  Add(*b, "B1");
  Add(root, "C");
  EXPECT_EQ(Dump(root), "A[0]\nB[1]\n  B1[0]\nC[2]\n");
  EXPECT_EQ(root.FirstChild()->Next(), b);
  EXPECT_EQ(root.LastChild()->Previous(), b);
}

TEST(ExplorerItem, RemoveChildRenumbersLaterSiblingsAndHandsTheChildBack) {
  struct Case {
    int removed;
    const char* left;
  };
  for (const Case& c : std::vector<Case>{{0, "B[0]\nC[1]\n"}, {1, "A[0]\nC[1]\n"}, {2, "A[0]\nB[1]\n"}}) {
    TExplorerItem root;
    TExplorerItem* items[] = {Add(root, "A"), Add(root, "B"), Add(root, "C")};
    std::unique_ptr<TExplorerItem> gone = root.RemoveChild(items[c.removed]);
    ASSERT_EQ(gone.get(), items[c.removed]);
    EXPECT_EQ(gone->Previous(), nullptr);
    EXPECT_EQ(gone->Next(), nullptr);
    EXPECT_EQ(Dump(root), c.left) << "removed " << c.removed;
  }
  // The last child removed leaves an empty list; an item that is not a child stays where it is.
  TExplorerItem root, other;
  TExplorerItem* only = Add(root, "Only");
  TExplorerItem* stranger = Add(other, "Stranger");
  EXPECT_EQ(root.RemoveChild(stranger), nullptr);
  EXPECT_EQ(Dump(other), "Stranger[0]\n");
  EXPECT_NE(root.RemoveChild(only), nullptr);
  EXPECT_EQ(root.FirstChild(), nullptr);
  EXPECT_EQ(root.LastChild(), nullptr);
  EXPECT_EQ(root.ChildCount(), 0);
  // Appending after a removal continues from the lowered count.
  Add(root, "Again");
  EXPECT_EQ(Dump(root), "Again[0]\n");
}

TEST(ExplorerItem, HasUserChildLooksForAnEntryThatIsNotASystemImport) {
  TExplorerItem none, systemOnly, mixed;
  EXPECT_FALSE(none.HasUserChild());
  Add(systemOnly, "sys1", cv::kExplorerEntry, true);
  Add(systemOnly, "sys2", cv::kExplorerEntry, true);
  EXPECT_FALSE(systemOnly.HasUserChild());
  Add(mixed, "sys", cv::kExplorerEntry, true);
  Add(mixed, "user");
  EXPECT_TRUE(mixed.HasUserChild());
}

TEST(ExplorerItem, PruneDropsContainersBelowTheFirstLevelThatHoldNoUserEntry) {
  TExplorerItem root;
  TExplorerItem* imports = Add(root, "Imports", cv::kExplorerGroup);  // first level: kept even empty
  Add(root, "Constants", cv::kExplorerGroup);                         // first level, empty: kept
  TExplorerItem* file = Add(*imports, "uart");
  TExplorerItem* sysGroup = Add(*file, "SysImports", cv::kExplorerGroup);
  Add(*sysGroup, "sysA", cv::kExplorerEntry, true);
  Add(*sysGroup, "sysB", cv::kExplorerEntry, true);
  TExplorerItem* userGroup = Add(*file, "Subs and Functions", cv::kExplorerGroup);
  Add(*userGroup, "Put", cv::kExplorerOverloads);  // an empty overload container
  TExplorerItem* send = Add(*userGroup, "Send", cv::kExplorerOverloads);
  Add(*send, "Send");
  Add(*file, "Empty", cv::kExplorerGroup);
  TExplorerItem* outer = Add(*file, "Outer", cv::kExplorerGroup);  // holds only an empty group
  Add(*outer, "Inner", cv::kExplorerGroup);
  Add(*file, "Entry");  // kind 0 without children: an ordinary entry, kept
  root.Prune();
  EXPECT_EQ(Dump(root),
            "Imports[0]\n"
            "  uart[0]\n"
            "    Subs and Functions[0]\n"
            "      Send[0]\n"
            "        Send[0]\n"
            "    Entry[1]\n"
            "Constants[1]\n");
}

TEST(ExplorerItem, PruneKeepsAGroupWithOneOrdinaryEntry) {
  TExplorerItem root;
  TExplorerItem* file = Add(root, "main");
  TExplorerItem* group = Add(*file, "Imports", cv::kExplorerGroup);
  Add(*group, "system", cv::kExplorerEntry, true);
  Add(*group, "mine");
  root.Prune();
  EXPECT_EQ(Dump(root), "main[0]\n  Imports[0]\n    system[0]\n    mine[1]\n");
}

TEST(ExplorerItem, StateKeyCountsAncestorsThenIndexThenName) {
  TExplorerItem root;
  TExplorerItem* top = Add(root, "Subs and Functions", cv::kExplorerGroup);
  for (const char* name : {"A", "B", "C"}) Add(*top, name);
  TExplorerItem* main = Add(*top, "Main");
  EXPECT_EQ(main->StateKey(), "");  // no children yet
  Add(*main, "sys", cv::kExplorerEntry, true);
  EXPECT_EQ(main->StateKey(), "");  // only system-import children
  Add(*main, "Body");
  EXPECT_EQ(main->StateKey(), "23(Main)");
  EXPECT_EQ(main->stateKey, "23(Main)");
  EXPECT_EQ(top->StateKey(), "10(Subs and Functions)");
  // A key that no longer applies is cleared in the item too.
  (void)main->RemoveChild(main->LastChild());
  EXPECT_EQ(main->StateKey(), "");
  EXPECT_EQ(main->stateKey, "");
}

TEST(ExplorerItem, AssignCopiesANestedSubtreeWithFreshLinks) {
  TExplorerItem source;
  source.name = "uart";
  source.isFile = true;
  source.image = cv::kImageFile;
  source.position = {4, 9};
  TExplorerItem* consts = Add(source, "Constants", cv::kExplorerGroup);
  Add(*consts, "Dropped");
  TExplorerItem* baud = Add(*consts, "Baud");
  baud->detail = " = 9600";
  Add(*consts, "Parity");
  TExplorerItem* subs = Add(source, "Subs and Functions", cv::kExplorerGroup);
  TExplorerItem* put = Add(*subs, "Put", cv::kExplorerOverloads);
  Add(*put, "Put");
  Add(*put, "Put");
  (void)consts->RemoveChild(consts->FirstChild());

  TExplorerItem parent;
  auto copyOwner = std::make_unique<TExplorerItem>(&parent);
  TExplorerItem* copy = parent.AddChild(std::move(copyOwner));
  copy->Assign(source);
  const std::string expected =
      "Constants[0]\n  Baud[0]\n  Parity[1]\nSubs and Functions[1]\n  Put[0]\n    Put[0]\n    Put[1]\n";
  EXPECT_EQ(Dump(source), expected);
  EXPECT_EQ(Dump(*copy), expected);
  EXPECT_EQ(copy->Parent(), &parent);  // its own place is kept
  EXPECT_EQ(copy->name, "uart");
  EXPECT_TRUE(copy->isFile);
  EXPECT_EQ(copy->image, cv::kImageFile);
  EXPECT_EQ(copy->position, (cv::TExplorerPosition{4, 9}));
  EXPECT_EQ(copy->FirstChild()->FirstChild()->detail, " = 9600");
  EXPECT_EQ(copy->FirstChild()->FirstChild()->kind, cv::kExplorerEntry);
  EXPECT_EQ(copy->LastChild()->FirstChild()->kind, cv::kExplorerOverloads);
  // No item is shared: changing or freeing the source leaves the copy whole.
  EXPECT_NE(copy->FirstChild(), source.FirstChild());
  source.FirstChild()->FirstChild()->name = "Changed";
  source.Clear();
  EXPECT_EQ(Dump(*copy), expected);
}

TEST(ExplorerNode, AssignCopiesTheDataButNotTheSiblingLinks) {
  TExplorerItem root;
  TExplorerItem* first = Add(root, "First");
  TExplorerItem* second = Add(root, "Second");
  first->kind = cv::kExplorerOverloads;
  first->detail = " As Byte";
  first->display = 0;
  first->stateKey = "10(First)";
  first->inImport = first->expanded = first->isPublic = first->topLevel = first->systemImport = true;
  first->fileName = "/p/a.bas";
  first->image = 19;
  first->selectedImage = 0;
  first->openImage = 19;
  first->position = {1, 2};
  cv::TExplorerNode node;
  node.Assign(*first);
  EXPECT_EQ(node.name, "First");
  EXPECT_EQ(node.kind, cv::kExplorerOverloads);
  EXPECT_EQ(node.detail, " As Byte");
  EXPECT_EQ(node.display, 0);
  EXPECT_EQ(node.stateKey, "10(First)");
  EXPECT_TRUE(node.inImport && node.expanded && node.isPublic && node.topLevel && node.systemImport);
  EXPECT_EQ(node.fileName, "/p/a.bas");
  EXPECT_EQ(node.image, 19);
  EXPECT_EQ(node.selectedImage, 0);
  EXPECT_EQ(node.openImage, 19);
  EXPECT_EQ(node.position, (cv::TExplorerPosition{1, 2}));
  EXPECT_EQ(node.Next(), nullptr);
  EXPECT_EQ(first->Next(), second);
}

TEST(ExplorerNode, OnlyAFileEntryLearnsThatItIsASystemImport) {
  const std::string systemFile = cv::LibraryFolder() + "/sys.imports/system.bas";
  cv::TExplorerNode declaration, file, userFile;
  EXPECT_EQ(declaration.image, -1);
  EXPECT_EQ(declaration.display, 1);
  declaration.SetFileName(systemFile);
  EXPECT_EQ(declaration.fileName, systemFile);
  EXPECT_FALSE(declaration.systemImport);
  file.isFile = userFile.isFile = true;
  file.SetFileName(systemFile);
  EXPECT_TRUE(file.systemImport);
  userFile.SetFileName("/home/user/project/uart.bas");
  EXPECT_FALSE(userFile.systemImport);
}

TEST(ExplorerStack, ScopesHideTheNamesOfTheScopesBelow) {
  TExplorerStack stack;
  TExplorerItem imports, constants, inner;
  EXPECT_EQ(stack.Depth(), 0);
  stack.Add("Imports", &imports);
  stack.Add("Constants", &constants);
  EXPECT_EQ(stack.Find("IMPORTS"), &imports);  // names ignore letter case
  EXPECT_EQ(stack.Find("Variables"), nullptr);
  stack.Push();
  EXPECT_EQ(stack.Depth(), 1);
  EXPECT_EQ(stack.Find("Imports"), nullptr);  // only the top scope is searched
  stack.Add("imports", &inner);
  EXPECT_EQ(stack.Find("Imports"), &inner);
  stack.Pop();
  EXPECT_EQ(stack.Find("Imports"), &imports);
  stack.Push();
  stack.Push();
  stack.Reset();
  EXPECT_EQ(stack.Depth(), 0);
  EXPECT_EQ(stack.Find("Imports"), nullptr);
  // An emptied stack answers without a scope and takes a new name into a fresh one.
  stack.Clear();
  EXPECT_EQ(stack.Depth(), -1);
  EXPECT_EQ(stack.Find("Imports"), nullptr);
  stack.Pop();
  stack.Add("Imports", &imports);
  EXPECT_EQ(stack.Depth(), 0);
  EXPECT_EQ(stack.Find("Imports"), &imports);
}

}  // namespace
