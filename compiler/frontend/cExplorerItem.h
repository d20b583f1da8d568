#pragma once
// The code-explorer tree: TExplorerNode holds the data of one entry (name, detail text, images,
// marks, source position), TExplorerItem places it in the tree, and TExplorerStack is the stack of
// name scopes the builder looks its groups and file entries up in.
//
// Design choice: an item owns its children, which form a doubly linked list with a running
// Index; adding a child hands its ownership to the parent and removing one hands it back to the
// caller, so a child is freed exactly once whichever way it leaves the tree.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/driver/cSymTable.h"
#include "platform/Object.h"

namespace cv {

class TExplorerItem;

// The kinds of an entry.
inline constexpr uint8_t kExplorerEntry = 0;      // a declaration or a file
inline constexpr uint8_t kExplorerGroup = 1;      // a group header
inline constexpr uint8_t kExplorerOverloads = 2;  // one name with its overloads under it

// Image indexes of the entries.
inline constexpr int32_t kImageGroup = 1;
inline constexpr int32_t kImageSelected = 0;
inline constexpr int32_t kImageGroupOpen = 2;
inline constexpr int32_t kImageFile = 3;
inline constexpr int32_t kImageFileOpen = 4;
inline constexpr int32_t kImageConstant = 5;
inline constexpr int32_t kImageEnumeration = 6;
inline constexpr int32_t kImageStructure = 7;
inline constexpr int32_t kImageVariable = 8;
inline constexpr int32_t kImageVariableAt = 9;  // placed at an address or over another variable
inline constexpr int32_t kImageSub = 10;
inline constexpr int32_t kImageFunction = 11;
inline constexpr int32_t kImageMacro = 12;
inline constexpr int32_t kImageInterrupt = 13;
inline constexpr int32_t kImagePublicShift = 9;  // added to a public entry's image and open image

// Where a declaration stands: zero-based column, then zero-based line.
struct TExplorerPosition {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TExplorerPosition&) const = default;
};

class TExplorerNode : public plat::TObject {
 public:
  uint8_t kind = kExplorerEntry;
  std::string name;
  std::string detail;     // " = value", " As type" or a parameter list
  int32_t display = 1;    // interpreted by the host
  std::string stateKey;   // set by TExplorerItem::StateKey
  bool isFile = false;    // the entry of an imported or explored source file
  bool inImport = false;  // made while an imported file's entry was the container
  bool expanded = false;  // a group starts expanded when no state was stored
  std::string fileName;   // empty for compiled-library files
  int32_t image = -1;
  int32_t selectedImage = -1;
  int32_t openImage = -1;
  bool isPublic = false;
  bool topLevel = false;
  TExplorerPosition position;
  bool systemImport = false;  // a file entry from the library's system import list

  // Stores the file name; a file entry also learns whether the file is a system import.
  void SetFileName(std::string_view file);
  // Copies every field except the sibling links.
  void Assign(const TExplorerNode& other);

  TExplorerItem* Previous() const { return previous_; }
  TExplorerItem* Next() const { return next_; }
  void SetPrevious(TExplorerItem* item) { previous_ = item; }
  void SetNext(TExplorerItem* item) { next_ = item; }

 private:
  TExplorerItem* previous_ = nullptr;
  TExplorerItem* next_ = nullptr;
};

class TExplorerItem : public TExplorerNode {
 public:
  explicit TExplorerItem(TExplorerItem* parent = nullptr) : parent_(parent) {}
  ~TExplorerItem() override;
  TExplorerItem(const TExplorerItem&) = delete;
  TExplorerItem& operator=(const TExplorerItem&) = delete;

  TExplorerItem* Parent() const { return parent_; }
  void SetParent(TExplorerItem* parent) { parent_ = parent; }
  TExplorerItem* FirstChild() const { return firstChild_; }
  TExplorerItem* LastChild() const { return lastChild_; }
  void SetFirstChild(TExplorerItem* item) { firstChild_ = item; }
  void SetLastChild(TExplorerItem* item) { lastChild_ = item; }
  int32_t ChildCount() const { return childCount_; }
  int32_t Index() const { return index_; }

  // Appends the child after the last one with the next index and takes it over. The child's
  // parent is left as it is: callers set it.
  TExplorerItem* AddChild(std::unique_ptr<TExplorerItem> child);
  // Unlinks a child, renumbers the later siblings and hands the child back (null when the item
  // is not a child of this one).
  [[nodiscard]] std::unique_ptr<TExplorerItem> RemoveChild(TExplorerItem* child);
  // Frees all children.
  void Clear();
  // The other item's fields, then a fresh copy of its whole subtree appended to the children.
  void Assign(const TExplorerItem& other);
  // At least one child is not a system-import entry.
  bool HasUserChild() const;
  // Removes the groups and overload containers below the first level that hold no user entry.
  void Prune();
  // "<ancestors><index>(<name>)" for an item with a user child, else empty; also stored.
  const std::string& StateKey();

 private:
  TExplorerItem* parent_ = nullptr;
  TExplorerItem* firstChild_ = nullptr;
  TExplorerItem* lastChild_ = nullptr;
  int32_t childCount_ = 0;
  int32_t index_ = 0;
};

// A stack of name scopes, each a case-insensitive table of 193 buckets from a name to an item
// (the items are not owned by the tables).
class TExplorerStack : public plat::TObject {
 public:
  TExplorerStack();
  // Tables minus one: 0 with one table.
  int32_t Depth() const { return static_cast<int32_t>(tables_.size()) - 1; }
  void Clear();
  void Reset();
  void Push();
  void Pop();
  TExplorerItem* Find(std::string_view name) const;
  void Add(std::string_view name, TExplorerItem* item);

 private:
  std::vector<std::unique_ptr<TSymTable>> tables_;
};

}  // namespace cv
