// The per-file plug-in parameters (see cPluginParams.h).
#include "ide/plugins/cPluginParams.h"

#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cOS.h"
#include "ide/compile/TCompilerInterface.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

namespace {

constexpr const char* kValidate = "ParamValidate";
constexpr const char* kPopUpName = "PopUpName";
constexpr const char* kPopUpImageIndex = "PopUpImageIndex";
constexpr const char* kDefaultName = "ParamDefaultName";
constexpr const char* kFileValidate = "ParamFileValidate";
constexpr const char* kSelected = "ParamSelected";
constexpr const char* kParam = "Param";

// Replaces the first occurrence of from + "/" by to + "/" (letter case counts).
std::string ReplaceFirst(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  const std::string needle = from + "/";
  const size_t at = text.find(needle);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + "/" + text.substr(at + needle.size());
}

std::string ReplaceFirstMacro(const std::string& text, const std::string& macro, const std::string& value) {
  const size_t at = text.find(macro);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + value + text.substr(at + macro.size());
}

std::string NoSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The numbered keys "Param0", "Param1", ... up to the first number without a key.
std::vector<std::string> NumberedParams(const plat::IniFile& ini, const std::string& plugin) {
  std::vector<std::string> values;
  for (int n = 0;; ++n) {
    const std::string key = kParam + std::to_string(n);
    if (!ini.ValueExists(plugin, key)) break;
    values.push_back(ini.ReadString(plugin, key));
  }
  return values;
}

}  // namespace

TPluginParamFolders TPluginParamFolders::OfKit() {
  return {NoSlash(cv::ProgramPluginFolder()), NoSlash(cv::ProgramFolder()),
          NoSlash(CompilerInterface().Folder)};
}

std::string FoldPluginPath(const std::string& text, const TPluginParamFolders& folders) {
  std::string s = ReplaceFirst(text, folders.plugin, "$PLUGIN");
  s = ReplaceFirst(s, folders.program, "$IDE");
  return ReplaceFirst(s, folders.compiler, "$COMPILER");
}

std::string ExpandPluginPath(const std::string& text, const TPluginParamFolders& folders) {
  std::string s = ReplaceFirstMacro(text, "$PLUGIN", folders.plugin);
  s = ReplaceFirstMacro(s, "$IDE", folders.program);
  return ReplaceFirstMacro(s, "$COMPILER", folders.compiler);
}

TPluginParams::TPluginParams(const std::string& sourcePath, TPluginParamFolders folders)
    : projectFile_(sourcePath.empty() ? std::string() : cv::SourceWithoutExtension(sourcePath) + ".cvp"),
      folders_(std::move(folders)) {}

void TPluginParams::Validate(const std::string& plugin) const {
  if (projectFile_.empty() || !plat::FileExists(projectFile_)) return;
  plat::IniFile ini(projectFile_);
  if (!ini.SectionExists(plugin) || !ini.ReadBool(plugin, kValidate, false)) return;
  const std::string popUp = ini.ReadString(plugin, kPopUpName);
  const int32_t image = ini.ReadInteger(plugin, kPopUpImageIndex, -1);
  const std::string defaultName = ini.ReadString(plugin, kDefaultName);
  const bool files = ini.ReadBool(plugin, kFileValidate, false);
  const std::string selected = ExpandPluginPath(ini.ReadString(plugin, kSelected), folders_);
  std::vector<std::string> params = NumberedParams(ini, plugin);
  for (std::string& p : params) p = ExpandPluginPath(p, folders_);

  ini.EraseSection(plugin);
  ini.WriteString(plugin, kPopUpName, popUp);
  ini.WriteInteger(plugin, kPopUpImageIndex, image);
  ini.WriteString(plugin, kDefaultName, defaultName);
  ini.WriteBool(plugin, kFileValidate, files);
  ini.WriteString(plugin, kSelected,
                  !files || plat::FileExists(selected) ? FoldPluginPath(selected, folders_) : std::string());
  // Without the file check every value keeps its number; with it the existing ones are renumbered.
  size_t kept = 0;
  for (size_t i = 0; i < params.size(); ++i) {
    if (files && !plat::FileExists(params[i])) continue;
    ini.WriteString(plugin, kParam + std::to_string(files ? kept : i), FoldPluginPath(params[i], folders_));
    ++kept;
  }
  ini.UpdateFile();
}

void TPluginParams::Params(const std::string& plugin, std::vector<std::string>& list) const {
  if (projectFile_.empty() || !plat::FileExists(projectFile_)) return;
  const plat::IniFile ini(projectFile_);
  for (const std::string& p : NumberedParams(ini, plugin))
    if (!plat::Trim(p).empty()) list.push_back(ExpandPluginPath(p, folders_));
}

std::string TPluginParams::Selected(const std::string& plugin) const {
  if (projectFile_.empty() || !plat::FileExists(projectFile_)) return {};
  const plat::IniFile ini(projectFile_);
  const std::string value = ExpandPluginPath(ini.ReadString(plugin, kSelected), folders_);
  if (ini.ReadBool(plugin, kFileValidate, false) && !plat::FileExists(value)) return {};
  return value;
}

std::string TPluginParams::DefaultName(const std::string& plugin) const {
  if (projectFile_.empty() || !plat::FileExists(projectFile_)) return {};
  return ExpandPluginPath(plat::IniFile(projectFile_).ReadString(plugin, kDefaultName), folders_);
}

std::string TPluginParams::PopUpName(const std::string& plugin) const {
  if (projectFile_.empty() || !plat::FileExists(projectFile_)) return {};
  return ExpandPluginPath(plat::IniFile(projectFile_).ReadString(plugin, kPopUpName), folders_);
}

int TPluginParams::PopUpImageIndex(const std::string& plugin) const {
  if (projectFile_.empty() || !plat::FileExists(projectFile_)) return -1;
  return plat::IniFile(projectFile_).ReadInteger(plugin, kPopUpImageIndex, -1);
}

void TPluginParams::SetSelected(const std::string& plugin, const std::string& value) const {
  if (projectFile_.empty() || !plat::FileExists(projectFile_)) return;
  plat::IniFile ini(projectFile_);
  ini.WriteString(plugin, kSelected, FoldPluginPath(value, folders_));
  ini.UpdateFile();
}

}  // namespace ide
