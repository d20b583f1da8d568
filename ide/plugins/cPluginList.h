#pragma once
// The list of plug-in descriptors the plug-in manager works from: every readable <name>.zrp below
// the user plug-in folder, each with its program resolved, sorted by its submenu (or its caption
// when it sits in no submenu). The list owns its descriptors. It also answers the manager's
// 500 ms question whether the set of descriptors on disk has changed since it was read.
//
// The design choice a reader needs: the folder walk is depth first in the order the folders list
// their entries (byte order here), a directory is searched even when its name ends in ".zrp", and
// a directory reached twice through links is searched once, so a link cycle cannot hang the IDE.
// The plug-in pictures that a reload also rebuilds belong to the toolbar and are not made here.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/plugins/cPlugin.h"

namespace ide {

class TPluginList {
 public:
  // Nothing is read until Reload.
  TPluginList() = default;
  explicit TPluginList(std::string folder, TPluginFolders folders)
      : folder_(std::move(folder)), folders_(std::move(folders)) {}

  // The folder tree searched (UserPluginFolder by default) and the macro folders of the programs.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  void SetFolders(TPluginFolders folders) { folders_ = std::move(folders); }
  const std::string& Folder() const { return folder_; }

  // Frees the list and reads the folder tree again.
  void Reload();
  int Count() const { return static_cast<int>(items_.size()); }
  // The entry at a position; none outside the list.
  TPlugin* Item(int index) const;
  // First descriptor whose caption equals the text exactly (letter case counts), else none.
  TPlugin* FindByCaption(const std::string& caption) const;
  // The descriptor itself when it is in the list, else none.
  TPlugin* Contains(const TPlugin* descriptor) const;
  // Appends, in list order, the caption of every descriptor that can program a chip.
  void ListProgrammerPlugins(std::vector<std::string>& list) const;
  // True when a listed descriptor's file is gone or changed, or when the tree now holds a different
  // number of descriptor files than the list.
  bool HasChanged() const;

  // The descriptor files below a folder, depth first.
  static std::vector<std::string> ScanFolder(const std::string& folder);
  // The sort key: the submenu when it is not blank, else the caption.
  static const std::string& SortKey(const TPlugin& p);

 private:
  std::string folder_;
  std::optional<TPluginFolders> folders_;
  std::vector<std::unique_ptr<TPlugin>> items_;
};

}  // namespace ide
