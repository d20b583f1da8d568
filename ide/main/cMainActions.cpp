// The main window's own rows of the command table: the menu bar's menus, the View menu with its
// Toolbars sub-menu, the Help menu, and the items of the Standard, Compile and Program, toolsuite
// and History toolbars, each in the order the user sees it.
#include "ide/main/cMainActions.h"

#include <algorithm>

namespace ide {

namespace {

std::vector<TActionRow> BuiltInRows() {
  return {
      // File
      {kMenuFile, "FileNew", "&New", afNone, "Ctrl+N"},
      {kMenuFile, "FileOpen", "&Open...", afNone, "Ctrl+O"},
      {kMenuFile, "FileSave", "&Save", afDisabled, "Ctrl+S"},
      {kMenuFile, "FileSaveAs", "Save &As...", afNone, ""},
      {kMenuFile, "FileSaveAll", "Sa&ve All", afDisabled, "Ctrl+Shift+S"},
      {kMenuFile, "", "", afSeparator, ""},
      {kMenuFile, "FileClose", "&Close", afNone, "Ctrl+F4"},
      {kMenuFile, "FileCloseAll", "Close A&ll", afNone, ""},
      {kMenuFile, "", "", afSeparator, ""},
      {kMenuFile, "&Reopen", "&Reopen", afSubmenu, ""},
      {kMenuFile, "", "", afSeparator, ""},
      {kMenuFile, "FilePrintPreview", "Print Pre&view...", afNone, ""},
      {kMenuFile, "FilePrint", "&Print", afNone, ""},
      {kMenuFile, "FilePrintSetup", "Print Set&up...", afNone, ""},
      {kMenuFile, "", "", afSeparator, ""},
      {kMenuFile, "FileExit", "E&xit", afNone, ""},
      // Edit
      {kMenuEdit, "EditUndo", "&Undo", afNone, "Ctrl+Z"},
      {kMenuEdit, "EditRedo", "&Redo", afNone, "Ctrl+Y"},
      {kMenuEdit, "", "", afSeparator, ""},
      {kMenuEdit, "EditCut", "&Cut", afNone, "Ctrl+X"},
      {kMenuEdit, "EditCopy", "C&opy", afNone, "Ctrl+C"},
      {kMenuEdit, "EditPaste", "&Paste", afNone, "Ctrl+V"},
      {kMenuEdit, "EditDelete", "&Delete", afNone, "Ctrl+Del"},
      {kMenuEdit, "", "", afSeparator, ""},
      {kMenuEdit, "EditSelectAll", "&Select All", afNone, "Ctrl+A"},
      {kMenuEdit, "Change C&ase", "Change C&ase", afSubmenu, ""},
      {kMenuEdit, "", "", afSeparator, ""},
      {kMenuEdit, "EditFind", "&Find...", afNone, "Ctrl+F"},
      {kMenuEdit, "EditReplace", "&Replace...", afNone, "Ctrl+R"},
      {kMenuEdit, "EditFindNext", "Find &Next", afNone, "F3"},
      // Edit, Change Case (also in the editor's context menu)
      {"Edit/Change C&ase", "EditUppercase", "&Uppercase", afNone, ""},
      {"Edit/Change C&ase", "EditLowercase", "&Lowercase", afNone, ""},
      {"Edit/Change C&ase", "EditCapitaliseSentence", "Capitalise &Sentence", afNone, ""},
      {"Edit/Change C&ase", "EditCapitaliseWords", "Capitalise &Words", afNone, ""},
      // View
      {kMenuView, "ViewCompileOptions", "&Compile and Program Options...", afNone, ""},
      {kMenuView, "ViewEditorOptions", "&Editor Options...", afNone, ""},
      {kMenuView, "", "", afSeparator, ""},
      {kMenuView, "ViewExplorer", "E&xplorer...", afCheckable, ""},
      {kMenuView, "ViewResults", "&Results...", afCheckable, ""},
      {kMenuView, "ViewSplit", "Split Code Window...", afCheckable, ""},
      {kMenuView, "", "", afSeparator, ""},
      {kMenuView, "ViewLoaderInfo", "&Loader Information...", afHidden, ""},
      {kMenuView, "ViewLoaderInfoSep", "", afSeparator | afHidden, ""},
      {kMenuView, "ViewIMC", "View IMC...", afHidden, ""},
      {kMenuView, "ViewRemarks", "Generate REMARK and ON ERROR", afCheckable, ""},
      {kMenuView, "ViewDebugOptions", "Debug Options", afHidden, ""},
      {kMenuView, "ViewDebugOptions2", "Debug Options", afHidden, ""},
      {kMenuView, "", "", afSeparator, ""},
      {kMenuView, "&Toolbars", "&Toolbars", afSubmenu, ""},
      // View, Toolbars
      {kMenuToolbars, "ToggleStandard", "Standard", afCheckable, ""},
      {kMenuToolbars, "ToggleCompileProgram", "Compile and Program", afCheckable, ""},
      {kMenuToolbars, "ToggleTools", "Dodevurer", afCheckable, ""},
      {kMenuToolbars, "ToggleHistory", "File History", afCheckable, ""},
      {kMenuToolbars, "TogglePlugin", "Plugin", afCheckable, ""},
      {kMenuToolbars, "", "", afSeparator, ""},
      {kMenuToolbars, "LargeIcons", "&Large Icons", afCheckable, ""},
      {kMenuToolbars, "GrayIcons", "Gray Icons", afCheckable, ""},
      {kMenuToolbars, "ShowCaptions", "Show Captions", afCheckable, ""},
      {kMenuToolbars, "LockToolbars", "Lock Toolbars", afCheckable, ""},
      {kMenuToolbars, "", "", afSeparator, ""},
      {kMenuToolbars, "CustomisePlugins", "Customise Plugins...", afNone, ""},
      // Help
      {kMenuHelp, "HelpReference", "Language Reference Guide...", afNone, ""},
      {kMenuHelp, "", "", afSeparator, ""},
      {kMenuHelp, "HelpHomepage", "Corvane Homepage...", afNone, ""},
      {kMenuHelp, "HelpForum", "Online &Forum...", afNone, ""},
      {kMenuHelp, "", "", afSeparator, ""},
      {kMenuHelp, "HelpAbout", "&About...", afNone, ""},
      // Toolbars
      {"ToolbarStandard", "FileNew", "New", afNone, ""},
      {"ToolbarStandard", "FileOpen", "Open", afNone, ""},
      {"ToolbarStandard", "FileSave", "Save", afDisabled, ""},
      {"ToolbarStandard", "", "", afSeparator, ""},
      {"ToolbarStandard", "EditCut", "Cut", afNone, ""},
      {"ToolbarStandard", "EditCopy", "Copy", afNone, ""},
      {"ToolbarStandard", "EditPaste", "Paste", afDisabled, ""},
      {"ToolbarStandard", "", "", afSeparator, ""},
      {"ToolbarStandard", "EditUndo", "Undo", afHidden, ""},
      {"ToolbarStandard", "EditRedo", "Redo", afHidden, ""},
      {"ToolbarStandard", "", "", afSeparator, ""},
      {"ToolbarStandard", "PrintDirect", "Print", afHidden, ""},
      {"ToolbarCompileProgram", "CompileOnlyF9", "Compile Only (F9)", afHidden, ""},
      {"ToolbarCompileProgram", "", "", afSeparator, ""},
      {"ToolbarCompileProgram", "Build", "Build", afDropDown, ""},
      {"ToolbarCompileProgram", "", "", afSeparator, ""},
      {"ToolbarCompileProgram", "LoaderRead", "Loader Read", afHidden, ""},
      {"ToolbarCompileProgram", "LoaderVerify", "Loader Verify", afHidden, ""},
      {"ToolbarCompileProgram", "LoaderErase", "Loader Erase MCU", afHidden, ""},
      {"ToolbarCompileProgram", "LoaderInformation", "Loader Information", afHidden, ""},
      // The Build button's drop-down menu.
      {"Build/Options", "BuildCompileOnly", "Compile Only", afCheckable | afChecked, ""},
      {"Build/Options", "BuildCompileProgram", "Compile and Program", afCheckable, ""},
      {"Build/Options", "", "", afSeparator, ""},
      {"Build/Options", "InstallProgrammer", "&Install New Programmer...", afNone, ""},
      // The editor's context menu.
      {"EditorPopup", "EditUndo", "&Undo", afNone, ""},
      {"EditorPopup", "EditRedo", "&Redo", afNone, ""},
      {"EditorPopup", "", "", afSeparator, ""},
      {"EditorPopup", "EditCut", "&Cut", afNone, ""},
      {"EditorPopup", "EditCopy", "C&opy", afNone, ""},
      {"EditorPopup", "EditPaste", "&Paste", afNone, ""},
      {"EditorPopup", "EditDelete", "&Delete", afNone, ""},
      {"EditorPopup", "", "", afSeparator, ""},
      {"EditorPopup", "EditSelectAll", "&Select All", afNone, ""},
      {"EditorPopup", "Change C&ase", "Change C&ase", afSubmenu, ""},
      {"EditorPopup", "", "", afSeparator, ""},
      {"EditorPopup", "PopupResults", "&Results...", afCheckable, ""},
      {"EditorPopup", "PopupExplorer", "Code E&xplorer...", afCheckable, ""},
      {"EditorPopup", "PopupProgrammer", "Programmer", afSubmenu, ""},
      {"EditorPopup", "", "", afSeparator, ""},
      {"EditorPopup", "ViewIMC", "View IMC...", afHidden, ""},
      {"EditorPopup", "ViewRemarks", "Generate REMARK and ON ERROR", afCheckable, ""},
      {"EditorPopup", "PopupDebugOptions", "Debug Options", afSubmenu, ""},
      {"EditorPopup", "", "", afSeparator, ""},
      {"EditorPopup", "PopupCopyToUserLibrary", "Copy to User Library", afDisabled, ""},
      {"EditorPopup", "PopupClosePage", "C&lose Page", afNone, ""},
      {"EditorPopup/Change C&ase", "EditUppercase", "&Uppercase", afNone, ""},
      {"EditorPopup/Change C&ase", "EditLowercase", "&Lowercase", afNone, ""},
      {"EditorPopup/Change C&ase", "EditCapitaliseSentence", "Capitalise &Sentence", afNone, ""},
      {"EditorPopup/Change C&ase", "EditCapitaliseWords", "Capitalise &Words", afNone, ""},
      // The menus of the panels' title toolbars.
      {"ProgramMenu", "ViewSplit", "Split Code Window...", afCheckable, ""},
      {"ResultsClose", "ResultsToggleView", "Toggle View", afNone, ""},
      {"ResultsClose", "ResultsCloseItem", "Close Results", afNone, ""},
      {"ToolbarExpHistory", "HistoryBack", "Back", afDisabled, ""},
      {"ToolbarExpHistory", "HistoryForward", "Forward", afDisabled, ""},
  };
}

std::vector<TActionRow>& Table() {
  static std::vector<TActionRow> table = BuiltInRows();
  return table;
}

}  // namespace

const std::vector<TToolbarDef>& ToolbarDefinitions() {
  static const std::vector<TToolbarDef> defs = {
      {"ToolbarMenu", "Menu"},
      {"ToolbarStandard", "Standard"},
      {"ToolbarCompileProgram", "Compile and Program"},
      {"ToolbarTools", "ToolbarTools"},
      {"ToolbarTab", ""},
      {"ToolbarExpHistory", "History Toolbar"},
      {"ToolbarPlugin", "Plugin Toolbar"},
  };
  return defs;
}

const std::vector<TActionRow>& MainActionRows() {
  return Table();
}

void AddActionRows(const std::vector<TActionRow>& rows) {
  auto& table = Table();
  for (const TActionRow& row : rows) {
    auto last = std::find_if(table.rbegin(), table.rend(),
                             [&](const TActionRow& r) { return r.container == row.container; });
    table.insert(last == table.rend() ? table.end() : last.base(), row);
  }
}

std::vector<TActionRow> RowsOf(const std::string& container) {
  std::vector<TActionRow> rows;
  for (const TActionRow& row : Table())
    if (row.container == container) rows.push_back(row);
  return rows;
}

}  // namespace ide
