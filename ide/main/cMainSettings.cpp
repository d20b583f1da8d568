// The main window's settings-store rules; see the header for the layout of the keys.
#include "ide/main/cMainSettings.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

TWindowPlacement DefaultPlacement(int screenWidth, int screenHeight) {
  TWindowPlacement p;
  p.left = screenWidth / 16;
  p.top = screenHeight / 8;
  p.width = (screenWidth / 16) * 14;
  p.height = (screenHeight / 12) * 8;
  return p;
}

bool IsFirstUse(const plat::Settings& store) {
  return !store.KeyExists(kIdeKey) || !store.ReadInteger(kIdeKey, kFirstUseValue).has_value();
}

TWindowPlacement ReadPlacement(const plat::Settings& store, TWindowPlacement defaults) {
  TWindowPlacement p = defaults;
  if (!store.KeyExists(kMainWindowKey)) return p;
  if (store.ReadInteger(kMainWindowKey, "Maximized").value_or(0) != 0) {
    p.maximized = true;
    return p;
  }
  int* fields[] = {&p.top, &p.left, &p.width, &p.height};
  const char* names[] = {"Top", "Left", "Width", "Height"};
  for (int i = 0; i < 4; ++i) {
    auto v = store.ReadInteger(kMainWindowKey, names[i]);
    if (!v) break;
    *fields[i] = *v;
  }
  return p;
}

void WritePlacement(plat::Settings& store, const TWindowPlacement& placement) {
  if (placement.maximized) {
    store.WriteInteger(kMainWindowKey, "Maximized", 1);
    return;
  }
  store.WriteInteger(kMainWindowKey, "Maximized", 0);
  store.WriteInteger(kMainWindowKey, "Top", placement.top);
  store.WriteInteger(kMainWindowKey, "Left", placement.left);
  store.WriteInteger(kMainWindowKey, "Width", placement.width);
  store.WriteInteger(kMainWindowKey, "Height", placement.height);
}

std::vector<std::string> ReadFileHistory(const plat::Settings& store) {
  std::vector<std::string> history;
  if (!store.KeyExists(kFileHistoryKey)) return history;
  for (int i = 1; i <= kFileHistoryMax; ++i) {
    auto v = store.ReadString(kFileHistoryKey, std::to_string(i));
    if (!v || v->empty()) continue;
    if (std::find(history.begin(), history.end(), *v) == history.end()) history.push_back(*v);
  }
  return history;
}

void WriteFileHistory(plat::Settings& store, const std::vector<std::string>& history) {
  store.CreateKey(kFileHistoryKey);
  for (size_t i = 0; i < history.size(); ++i)
    store.WriteString(kFileHistoryKey, std::to_string(i + 1), history[i]);
}

void AddToFileHistory(std::vector<std::string>& history, const std::string& path) {
  if (path.empty()) return;
  history.erase(std::remove(history.begin(), history.end(), path), history.end());
  history.insert(history.begin(), path);
  if (history.size() > static_cast<size_t>(kFileHistoryMax)) history.resize(kFileHistoryMax);
}

std::vector<std::string> ReadFileItems(const plat::Settings& store) {
  std::vector<std::string> items;
  for (int i = 0;; ++i) {
    auto v = store.ReadString(kFileItemsKey, std::to_string(i));
    if (!v) break;
    items.push_back(*v);
  }
  return items;
}

void WriteFileItems(plat::Settings& store, const std::vector<std::string>& files) {
  store.CreateKey(kFileItemsKey);
  for (int i = 0; store.ValueExists(kFileItemsKey, std::to_string(i)); ++i)
    store.DeleteValue(kFileItemsKey, std::to_string(i));
  for (size_t i = 0; i < files.size(); ++i) store.WriteString(kFileItemsKey, std::to_string(i), files[i]);
}

bool IsDriveAPath(const std::string& path) {
  return plat::LowerAscii(plat::Trim(path)).find("a:") != std::string::npos;
}

std::vector<std::string> FilesToReopen(const std::vector<std::string>& items,
                                       const std::vector<std::string>& alreadyOpen) {
  std::vector<std::string> files;
  for (const std::string& item : items) {
    if (IsDriveAPath(item) || !plat::FileExists(item)) continue;
    if (std::find(alreadyOpen.begin(), alreadyOpen.end(), item) != alreadyOpen.end()) continue;
    if (std::find(files.begin(), files.end(), item) != files.end()) continue;
    files.push_back(item);
  }
  return files;
}

void WriteInstallKey(plat::Settings& store, const TInstallValues& v) {
  store.WriteString(kInstallKey, "Context", "Corvane IDE ");
  store.WriteString(kInstallKey, "Instance", v.instance);
  store.WriteString(kInstallKey, "IDE", v.ide);
  store.WriteString(kInstallKey, "Compiler", v.compiler);
  store.WriteString(kInstallKey, "Plugin", v.plugin);
  store.WriteString(kInstallKey, "PluginZRP", v.pluginUser);
  store.WriteString(kInstallKey, "Include", v.include);
  store.WriteString(kInstallKey, "Library", v.library);
  store.WriteString(kInstallKey, "LibraryUser", v.libraryUser);
}

TEditorValues ReadEditorValues(const plat::Settings& store) {
  TEditorValues v;
  v.lastFile = store.ReadString(kEditorKey, "LastFile").value_or("");
  v.compileOnly = store.ReadInteger(kEditorKey, "CompileOnly").value_or(0) != 0;
  return v;
}

void WriteEditorValues(plat::Settings& store, const TEditorValues& v) {
  store.WriteString(kEditorKey, "LastFile", v.lastFile);
  store.WriteInteger(kEditorKey, "CompileOnly", v.compileOnly ? 1 : 0);
}

std::optional<std::vector<uint8_t>> ReadToolbarLayout(const plat::Settings& store) {
  if (!store.KeyExists(kToolbarPluginKey)) return std::nullopt;
  return store.ReadBinary(kToolbarsKey, kLayoutValue);
}

void WriteToolbarLayout(plat::Settings& store, const std::vector<uint8_t>& layout) {
  store.WriteBinary(kToolbarsKey, kLayoutValue, layout);
  store.CreateKey(kToolbarPluginKey);
}

}  // namespace ide
