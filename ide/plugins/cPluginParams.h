#pragma once
// The per-file parameters of a plug-in: a section named by the plug-in's caption in a source's
// project file `<base>.cvp`, with the caption and picture of the redirect submenu, the parameter
// sets ("Param0", "Param1", ...) and the chosen one ("ParamSelected"). Paths in the parameter values
// are stored folded ("$PLUGIN", "$IDE" and "$COMPILER" in place of the three folders) and read
// expanded, so a project moves with the kit.
//
// The design choice a reader needs: every operation works on the source's path alone, reads the
// project file afresh and does nothing (or gives the default) when that file does not exist, so
// the editor's menus and the plug-in requests never create a project file by asking.
#include <string>
#include <vector>

namespace ide {

// The three folders a value is folded against.
struct TPluginParamFolders {
  std::string plugin;    // PluginFolder, inside program
  std::string program;   // ProgramFolder
  std::string compiler;  // the compiler folder
  static TPluginParamFolders OfKit();
};

std::string FoldPluginPath(const std::string& text, const TPluginParamFolders& folders);
std::string ExpandPluginPath(const std::string& text, const TPluginParamFolders& folders);

class TPluginParams {
 public:
  // The parameters of the source file at sourcePath (its project file beside it).
  explicit TPluginParams(const std::string& sourcePath,
                         TPluginParamFolders folders = TPluginParamFolders::OfKit());

  const std::string& ProjectFile() const { return projectFile_; }
  // Cleans the section once when its "ParamValidate" is set: values folded again, and with
  // "ParamFileValidate" only the paths that exist, renumbered without gaps.
  void Validate(const std::string& plugin) const;
  // Appends the expanded value of each numbered parameter whose trimmed value is not empty.
  void Params(const std::string& plugin, std::vector<std::string>& list) const;
  std::string Selected(const std::string& plugin) const;
  std::string DefaultName(const std::string& plugin) const;
  std::string PopUpName(const std::string& plugin) const;
  int PopUpImageIndex(const std::string& plugin) const;
  void SetSelected(const std::string& plugin, const std::string& value) const;

 private:
  std::string projectFile_;
  TPluginParamFolders folders_;
};

}  // namespace ide
