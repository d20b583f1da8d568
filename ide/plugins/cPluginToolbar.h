#pragma once
// The plug-in toolbar's model: the picture strips of the descriptors that sit on the toolbar (24 and
// 16 pixels, each with a faded copy for disabled buttons), and the ordered list of toolbar entries
// (buttons and separators) with its storage in the settings store and its default layout.
//
// The design choice a reader needs: an entry names its descriptor by path, never by pointer, so the
// list survives every reload of the descriptors; whatever changes the toolbar writes the descriptors'
// OnToolbar flag back to their files, and an operation whose save fails leaves the list as it was.
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ide/plugins/cPluginList.h"

namespace plat {
class Settings;
}

namespace ide {

inline constexpr const char* kPluginToolbarKey = "\\Software\\OstraleUK\\CorvaneIDE\\PluginToolbarConfig";

struct TPluginStrips {
  QImage large, largeFaded, small, smallFaded;
  int count = 0;  // pictures drawn
};
// Builds the strips for the descriptors with OnToolbar, in list order; sets every descriptor's
// HasIcon and, for those drawn, ImageIndex. Icons come from "<descriptor>.ico", then an ".ico" of the
// descriptor's name in userPluginFolder, then the program's desktop icon.
TPluginStrips BuildPluginPictures(TPluginList& list, const std::string& userPluginFolder);

struct TPluginSpeed {
  enum : int32_t { kButton = 0, kSeparator = 1 };
  int32_t Kind = kButton;
  std::string DescriptorPath;
  std::string Caption;
  int32_t ImageIndex = -1;
};

class TPluginToolbar {
 public:
  explicit TPluginToolbar(TPluginList* list = nullptr, std::string userPluginFolder = {})
      : list_(list), userPluginFolder_(std::move(userPluginFolder)) {}
  void SetList(TPluginList* list) { list_ = list; }

  int Count() const { return static_cast<int>(items_.size()); }
  TPluginSpeed* Item(int index) const;
  int ButtonCount() const;
  int IndexOf(const TPluginSpeed* entry) const;
  TPlugin* FindDescriptor(const std::string& path) const;
  TPluginSpeed* FindEntry(const TPlugin* descriptor) const;
  void AddSeparator();
  bool AddPlugin(TPlugin* descriptor);
  bool RemoveEntry(TPluginSpeed* entry);
  bool MoveLater(TPluginSpeed* entry);
  bool MoveEarlier(TPluginSpeed* entry);
  void Synchronise();
  void UseDefaultLayout();
  bool Reset();
  void Clear() { items_.clear(); }
  void SaveToRegistry(plat::Settings& store) const;
  void LoadFromRegistry(const plat::Settings& store);

  // The built-in layout's rows: "SEP" or a descriptor path relative to the user plug-in folder.
  static const std::vector<std::string>& DefaultRows();

 private:
  void AppendButton(const TPlugin& descriptor);

  TPluginList* list_;
  std::string userPluginFolder_;
  std::vector<std::unique_ptr<TPluginSpeed>> items_;
};

}  // namespace ide
