#pragma once
// TMainForm, the IDE's main window: the toolbar dock with the menu bar and the toolbars, the
// three docked panels (code explorer left, program in the middle, results at the bottom) with
// their title strips and 6-pixel splitters, the split code window (two editor views on one
// document, the lower one collapsed until the user splits), the toolsuite and board buttons, the
// status bar with its five panels, and the window's settings, read once at start and written
// once at exit.
//
// The design choice a reader needs: menus and toolbars are built from the one command table
// (cMainActions.h), so every item exists once as a named QAction (Action("FileSave")) that later
// modules connect to; the window's own life follows the creation, show, activation, idle, close
// and destruction steps, each in its own handler, and the settings rules live in cMainSettings.h.
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ide/editor/qsci/TEditorViews.h"
#include "ide/explorer/TExplorerThread.h"
#include "ide/files/TFileItem.h"
#include "ide/files/TNavigationHistory.h"
#include "ide/main/cEditorMenu.h"
#include "ide/main/cMainActions.h"
#include "ide/main/cMainSettings.h"

class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class QTimer;
class QToolButton;

namespace plat {
class Settings;
}
namespace cv {
class TPreprocessor;
class TExplorerItem;
}  // namespace cv

namespace ide {

class TFormAbout;
class TIpcWindow;
class TPluginMgr;
class TPluginProcess;
class TFormPluginToolbar;
class TEditorCommands;
class TFormEditorOptions;
class TFormPreview;
class TFormBuildVersion;
class TFormResults;
class TFormOptions;
class TCompilerInterface;
class TCompilerHook;
struct ResultsNode;
class TSynMemo;
class TFormExplorer;
class TLibraryExplorer;
struct TProgrammerState;
enum class TLoaderItem;

// The status pictures of the first panel: neutral, busy or messages, warnings, errors; picture 4
// is the caret panel's.
enum TStatusPicture { spNeutral = 0, spBusy = 1, spWarning = 2, spError = 3, spCaret = 4 };
QPixmap StatusPicture(int index);

// The free-resource warning: empty while every figure is 16 or above.
struct TResourceWarning {
  std::string message;
  std::string note;  // status panel 4: " SYSTEM n% : GDI n%"
  bool dangerous = false;
};
std::optional<TResourceWarning> LowResourceWarning(int systemPercent, int gdiPercent, int userPercent);
// The free percentage of a resource kind; 100, since the system has no such measure.
int FreeResourcePercent(int kind);

// A panel's title strip: drawn as a toolbar by the style, a button-shadow line along its bottom
// edge, a caption at the left and the panel's title toolbar at the right.
class TTitleStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 25;
  TTitleStrip(const QString& objectName, const QString& caption, QWidget* parent);
  QLabel* Caption() const { return caption_; }
  QToolBar* TitleToolbar() const { return toolbar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* caption_;
  QToolBar* toolbar_;
};

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kSplitterWidth = 6;
  static constexpr int kExplorerMinWidth = 120;
  static constexpr int kResultsMinHeight = 46;
  static constexpr int kStatusWidths[5] = {348, 116, 30, 30, 226};

  // Creation (FormCreate). The store is the user's settings store; args the program's
  // arguments after its name.
  explicit TMainForm(plat::Settings& store, std::vector<std::string> args = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  void LoadFromRegistry();
  void SaveToRegistry();

  // The status line: message and picture of the current file.
  void ShowStatus(const QString& message, int picture);
  void UpdateTitle();

  // ---- source files and tabs (TMainFormFiles.cpp) ----
  // The open files in tab order; the current one (null, index -1 without tabs).
  int ItemCount() const { return static_cast<int>(items_.size()); }
  TFileItem* Item(int index) const;
  TFileItem* CurrentItem() const { return Item(currentTab_); }
  int CurrentTab() const { return currentTab_; }
  int IndexOf(const TFileItem* item) const;
  std::vector<std::string> OpenFiles() const;
  std::string CurrentFile() const;
  QAction* TabOf(const TFileItem* item) const;
  const std::vector<std::string>& FileHistory() const { return fileHistory_; }
  const std::vector<std::string>& ClosedFiles() const { return closedFiles_; }
  void AddToHistory(const std::string& path);
  static bool IsUntitled(const std::string& path);
  std::string NextUntitledName() const;

  void StoreEditorState();
  void ShowCurrentItem();
  void SelectTab(int index);
  void AddTab(TFileItem* item);
  void OpenInNewTab(const std::string& path, bool isNew);
  void AddFileTab(const std::string& path);
  bool ActivateIfOpen(const std::string& path);
  void OpenOrActivate(const std::string& path);
  void ShowModified(bool modified);
  void ShowCaretPosition();
  void ChooseHighlighter();
  void InsertHeaderTemplate(const std::string& name);
  void InsertAutoHeader();

  // The File menu.
  void FileNewClick();
  void FileOpenClick();
  bool DoFileSave(TFileItem* item);
  bool DoFileSaveAs(TFileItem* item);
  bool DoFileSaveAll();
  bool CloseCurrent(bool withCancel);
  bool CloseItem(TFileItem* item, bool withCancel);
  void CloseFile(TFileItem* item);
  bool CloseAll(bool withCancel);
  void FileCloseAllClick();
  // Opening the File menu refills "&Reopen"; the paths it shows.
  void OnFilePopup();
  std::vector<std::string> ReopenList() const;
  void MRUListClick(const std::string& path);
  // A click on a file tab.
  void TabItemClick(TFileItem* item);
  // Dropped names (files and folders) on an editor view.
  void OnDropFiles(const std::vector<std::string>& names);

  // Files changed on disk, the file label, the build root.
  bool CheckFileChanged(TFileItem* item);
  void CheckAllFilesChanged();
  void UpdateFileLabel();
  void LabelProgramDblClick();
  QLabel* LabelProgram() const { return labelProgram_; }
  QLabel* AlphaReadOnly() const { return alphaReadOnly_; }
  QLabel* AlphaBuild() const { return alphaBuild_; }
  void SwitchToBuildRoot();
  // After a compile: back to the tab left for the build root when the results hold a success
  // summary and no messages.
  void ReturnFromBuildRoot(bool successWithoutMessages, bool programmingRedirected = false);
  // Whether the current file is a module, not a program (the explorer answers).
  void SetCurrentIsModuleQuery(std::function<bool()> query) { currentIsModule_ = std::move(query); }

  // Project files and version numbers.
  void SaveAllProjects();
  void LoadAllProjects();
  // The entries "ORD,name,value" and "STR,name,text" that predefine the version symbols; empty
  // without a current file.
  std::vector<std::string> VersionSymbolEntries() const;
  // Before every background re-parse and every compile: the preprocessor's host defines emptied,
  // then the version symbols of the current file (enabled or not) and of the IDE's own version.
  void PredefineVersionSymbols(cv::TPreprocessor& preprocessor) const;
  void EditVersion();
  TFormBuildVersion* VersionDialog() const { return versionDialog_; }
  // The results window's version text.
  const std::string& VersionText() const { return versionText_; }

  TNavigationHistory& NavigationHistory() { return history_; }

  bool CompileOnly() const { return compileOnly_; }

  // ---- editor commands, context menu and printing (TMainFormEditor.cpp) ----
  // What the modules built later do on the editor's events; each may stay empty.
  struct TEditorHooks {
    std::function<void()> stopExplorerTimer;                  // a key went down in a view
    std::function<void()> restartExplorerTimer;               // a key other than paging or an arrow came up
    std::function<void()> explorerRefresh;                    // the delayed re-parse after an edit
    std::function<void(const std::string&)> reportSelection;  // plug-in event 8, the selected bytes
    std::function<std::optional<TRedirectPlugin>()> redirectPlugin;  // none: programming not redirected
    std::function<QIcon(int image)> pluginImage;                     // the plug-in image list
    std::function<bool()> canCopyToUserLibrary;
    std::function<void()> copyToUserLibrary;
    std::function<std::string()> explorerDevice;  // the device of the explorer's last parse
    std::function<void(bool)> grayIcons;          // the toolbars' grey icons
    std::function<void()> refreshLoaderButtons;
  };
  TEditorHooks& EditorHooks() { return editorHooks_; }
  TEditorCommands& EditorCommands() const { return *editorCommands_; }
  // Command states, as opening the Edit menu or the context menu and a selection change set them.
  void UpdateEditorStates();
  // Prepares the editor's context menu ("EditorPopup") as each opening does.
  void PrepareEditorContextMenu();
  // Ctrl+Tab in a view: the next page, after the last the first.
  void NextPage();
  // "&Editor Options..." and what OK changes in the window.
  void EditorOptionsClick();
  // The print commands, on the current page's text in the upper view.
  TFormPreview* PreviewForm() const { return preview_; }
  void PrintPreview();
  void PrintWithDialog();
  void PrintDirect();
  // The current page's file name with another extension (with its point); empty without a page.
  std::string CurrentFileWithExtension(const std::string& extension) const;
  // The device of the explorer's last parse, else the project's device.
  std::string CurrentDevice() const;

  // ---- compiling (TMainFormCompile.cpp) ----
  // The compile command; true when the compiler ran and the results hold no error.
  bool Compile();
  bool SyntaxCheck();
  void OfferCompileForMissingHex();
  void UpdateCompileHints();
  std::string HexFileName() const;
  std::string AsmFileName() const;
  void ProjectCompileClick();
  void ProjectCompileProgramClick();
  void SpeedProgram();
  void ProjectSyntaxOnlyClick();
  void SpeedCompileProgramClick();
  void CoffGenerationStarted();
  void CoffGenerationDone();
  void PopViewIMCClick();
  TFormResults* Results() const { return results_; }
  TFormOptions* OptionsDialog() const { return options_; }
  // The progress window and assembler fix-up of a running compile (the compiler's window hook).
  TCompilerHook& CompilerHook() const { return *compilerHook_; }
  // The context menu's items of the generated source and the debug options, by toolsuite kind.
  void PrepareGeneratedSourceItems();
  // The editor pop-up's entry of the Debug Options submenu (hidden; never shown).
  QAction* PopupDebugOptionsItem() const { return popupDebugItem_; }
  // Showing a file also loads its results and lays out the results panel, except during a jump
  // from the results panel.
  bool PanelsFollowFile() const { return panelsFollowFile_; }
  // The results of the shown item (its project file) in the results panel, in its view.
  void LoadItemResults(TFileItem& item);
  // What the modules built later do for the compile command; each may stay empty.
  struct TCompileHooks {
    // Plug-in event 256 before the compiler runs: -1 no answer, 0 cancel, any other value fail.
    std::function<int()> compileStarting;
    std::function<void(int event)> raiseEvent;  // IDE events 4 (succeeded) and 5 (failed)
    std::function<void()> stopReparse;          // waits for a running re-parse to end
    std::function<void()> requestReparse;
    std::function<void()> refreshPluginToolbar;
    std::function<void(const ResultsNode&)> goToResultsItem;
    std::function<void(const std::string& hexFile, const std::string& device)> programHexFile;
    std::function<bool()> pluginRedirect;   // TProgrammer.PluginRedirect
    std::function<bool()> exploreIncludes;  // the explorer's ExploreIncludes setting
  };
  TCompileHooks& CompileHooks() { return compileHooks_; }
  bool ReparseBlocked() const { return reparseBlocked_; }
  // Plug-ins (TMainFormPlugins.cpp): the manager, filling a process with the current file, the
  // "Plu&gin" menu, and the IDE's events for the running plug-ins.
  TPluginMgr* PluginMgr() const { return pluginMgr_.get(); }
  void FillPluginProcess(TPluginProcess& process);
  void RefreshPlugins();
  void BuildPluginMenu();
  void UpdatePluginMenuStates(QMenu* menu);
  // Raises an IDE event; for the synchronous events 256 and 257 the plug-ins' answer: -1 when none
  // answered, else the byte of set request 256 (1 for 257).
  int PluginEvent(int32_t code);
  // The plug-in requests (TMainFormPluginRequests.cpp): the get and set requests beyond the
  // manager's own, and the texts of get requests 0x800B-0x800D.
  void PluginGetRequest(int32_t code, TPluginProcess& process);
  void PluginSetRequest(int32_t code, TPluginProcess& process);
  void PluginFileText(TPluginProcess& process);
  void PluginRtfText(TPluginProcess& process);
  void PluginSelectedText(TPluginProcess& process);
  // The programmer redirect (TMainFormPlugins.cpp): the check, the start of the redirect plug-in,
  // a click on a programming plug-in's item, and set request 21 (a programmer or a plug-in by name).
  bool CheckPluginRedirect();
  bool StartRedirectPlugin();
  void RedirectItemClick(const std::string& caption);
  bool SelectProgrammerByName(const std::string& name);
  // The editor's programmer submenu of the redirect plug-in: check marks by each item's hint when
  // it opens, and a click on an item (the plug-in's name and the item's hint).
  void RedirectSubmenuPopup(QMenu* submenu);
  void RedirectParamClick(const std::string& plugin, const std::string& hint);
  // The plug-in toolbar: its buttons from the toolbar's entries and the pictures, their states by
  // the enable rules, a click, and "Customise Plugins".
  void BuildPluginToolbar();
  void UpdatePluginToolbarStates();
  void PluginToolbarClick(int entry);
  void CustomisePlugins();
  TFormPluginToolbar* PluginToolbarDialog() const { return pluginToolbarDialog_; }

  // Panels.
  void ShowExplorer();
  void HideExplorer();
  void ShowResults();
  void HideResults();
  bool ExplorerShown() const;
  bool ResultsShown() const;
  // Whether the results hold a success summary or messages (the results module answers).
  void SetResultsQuery(std::function<bool()> query) { resultsHoldAnything_ = std::move(query); }

  // The split code window: toggles it, as the View menu item does.
  void ToggleSplitCodeWindow();
  void SetSplitCodeWindow(bool split);

  // Toolbar options of the Toolbars menu.
  void ShowToolbarCaptions(bool on);
  void SetLargeToolbarIcons(bool on);
  void SetToolbarsLocked(bool locked);

  // The toolsuite and board buttons.
  void SpeedToolsClick();
  void SpeedBoardIDClick();
  const std::vector<std::string>& DodevurerNames() const { return dodevurerNames_; }
  int DodevurerIndex() const { return dodevurerIndex_; }

  // Menu states, as opening the View and Toolbars menus sets them.
  void PopViewPopup();
  void PopToolbarsPopup();

  // The dock background (themes are in use: no picture, lightening factor 0.93).
  void UpdateDockBackground();
  double DockLighteningFactor() const { return dockLightening_; }

  // The Help menu's About command.
  void ShowAbout();
  TFormAbout* AboutBox() const { return about_; }
  TFormEditorOptions* EditorOptions() const { return editorOptions_; }

  // Named parts, for the modules that connect to them and for the tests.
  QAction* Action(const std::string& name) const;
  QMenu* Menu(const std::string& path) const;
  QToolBar* Toolbar(const std::string& name) const;
  QWidget* Panel(const std::string& name) const;
  TTitleStrip* TitleStrip(const std::string& panelName) const;
  QSplitter* CodeSplitter() const { return codeSplitter_; }
  TSynMemo& UpperView() const { return *upper_; }
  TSynMemo& LowerView() const { return *lower_; }
  TEditorViews& Views() const { return *views_; }
  QToolButton* ToolsButton() const { return speedTools_; }
  QToolButton* BoardButton() const { return speedBoard_; }
  QLabel* StatusPanel(int index) const { return statusPanels_[index]; }
  QLabel* StatusPictureLabel() const { return statusPicture_; }
  // The window's endpoint for messages from other programs (hand-overs, plug-ins).
  TIpcWindow* MessageWindow() const { return messageWindow_; }
  int StatusPictureIndex() const { return statusPictureIndex_; }

  // The idle step (the event loop runs it before it waits): the OVR and CAP panels.
  void AppIdle();

  // ---- background re-parse of the current file (TMainFormExplorer.cpp) ----
  // A re-parse starts now, or 500 ms later when one still runs; busy clears the explorer first.
  void RequestReparse(bool busy);
  void StartReparse();
  // Before a compile and at close: waits for a running re-parse with the event loop running.
  void StopReparse();
  // The thread's source of file texts (main thread): an open file's text, saved or not.
  bool ProvideFileText(const std::string& path, std::vector<std::string>& lines);
  void ReparseDone(TExplorerThread& thread);
  bool CurrentIsModule() const;
  QTimer* TimerExplore() const { return timerExplore_; }
  TExplorerThread* ReparseThread() const { return reparseThread_; }
  bool ReparseBusy() const { return reparseBusy_; }
  int ReparsesStarted() const { return reparsesStarted_; }
  // Called with each new re-parse thread just before it starts.
  void SetReparseStarting(std::function<void(TExplorerThread&)> hook) { reparseStarting_ = std::move(hook); }
  // The explorer's auto-expand flags, copied into each re-parse's model.
  TExplorerAutoExpand& ExplorerAutoExpand() { return explorerAutoExpand_; }
  TFormExplorer* Explorer() const { return explorer_; }
  // The explorer's click: a module opens its file; a declaration moves the caret to it (in its
  // declaring file when that is another one).
  void ExplorerNodeClick(cv::TExplorerItem* item);
  void RefreshExplorerView();
  // The lower view when it has the focus and a height, else the upper view.
  TSynMemo& ActiveEditor() const;
  // Marks a line (counted from 1; 0 or less marks nothing) in the colours of a message kind;
  // the next caret move removes the mark.
  void MarkLine(int line, uint32_t backColor, uint32_t textColor);
  // A click on a results message: its file opened or made current, the line unfolded, the caret
  // on line and column (from 1), the line marked.
  void GoToResultsItem(const std::string& file, int line, int column, uint32_t backColor, uint32_t textColor);

  // ---- the user library panel (TMainFormExplorer.cpp) ----
  void ShowUserLibrary();
  void HideUserLibrary();
  bool UserLibraryShown() const;
  // Starts the archiver on the zip into the user library without waiting; true when it started.
  bool UnzipToUserLibrary(const std::string& zip);
  // A zip dropped on the editor: unzipped, with the note in status panel 4; false (and the red
  // note) when the archiver could not start.
  bool InstallDroppedZip(const std::string& zip);
  bool CanCopyToUserLibrary() const;
  void CopyToUserLibrary();
  TLibraryExplorer* LibraryExplorer() const { return libraryExplorer_; }
  QTimer* StatusEraseTimer() const { return statusEraseTimer_; }

  // ---- programmers (TMainFormProgrammer.cpp) ----
  // The program command: true when a plug-in did the programming through the redirect.
  bool ProgramHexFile(const std::string& hexFile, const std::string& device);
  bool LocateLoader();
  bool LoaderExists() const;
  bool LoaderIsCurrentProgrammer() const;
  void UpdateLoaderButtons();
  // The loader's information runs: the View menu item and the four toolbar items.
  void RunLoader(TLoaderItem item);
  void TimerPollLoaderTimer();
  // The Build item's drop-down: the programmers and the plug-ins that can program.
  void SpeedCompileProgramPopup();
  void PopupProgrammerClick(const std::string& displayName, bool wasChecked);
  void ProgInstallClick();
  void ProgEditClick();
  // The items of the redirect submenu: the file's default parameter, the parameter sets, the
  // boards beside the plug-in's descriptor. Each item carries its hint as its data (and status
  // tip); a click goes to TProgrammerHooks::redirectParamClick.
  void FillRedirectSubmenu(const std::string& pluginName, const TFileItem* file,
                           const std::vector<std::string>& parameterSets, QMenu* submenu);
  static bool SubmenuHasHint(const std::string& hint, const QMenu* submenu);
  TProgrammerState& Programmer() const { return *programmer_; }

 signals:
  // A re-parse handed its model over to the current file; the explorer redraws.
  void explorerModelChanged();
  void dodevurerChanged();
  void boardChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  QMenu* createPopupMenu() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCommands();
  void BuildToolbars();
  void BuildPanels();
  void BuildStatusBar();
  void ConnectCommands();
  void FormShow();
  void AppActivate();
  void StatusBarClick();
  void UpdateDodevurerButtons();
  void CheckResources();
  QMenu* MenuFor(const std::string& container);
  QAction* ActionFor(const TActionRow& row, bool forToolbar);

  plat::Settings& store_;
  std::vector<std::string> args_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::map<std::string, QToolBar*> toolbars_;
  std::map<std::string, QWidget*> panels_;
  std::map<std::string, TTitleStrip*> strips_;
  QMenuBar* menuBar_ = nullptr;
  QAction* popupDebugItem_ = nullptr;
  QSplitter* splitterLeft_ = nullptr;
  QSplitter* splitterBottom_ = nullptr;
  QSplitter* codeSplitter_ = nullptr;
  TSynMemo* upper_ = nullptr;
  TSynMemo* lower_ = nullptr;
  std::unique_ptr<TEditorViews> views_;
  QToolButton* speedTools_ = nullptr;
  QToolButton* speedBoard_ = nullptr;
  QAction* toolsLabelItem_ = nullptr;
  QAction* toolsButtonItem_ = nullptr;
  QAction* toolsSeparatorItem_ = nullptr;
  QLabel* boardLabel_ = nullptr;
  QLabel* statusPanels_[5] = {};
  QLabel* statusPicture_ = nullptr;
  int statusPictureIndex_ = spNeutral;
  TFormAbout* about_ = nullptr;
  TIpcWindow* messageWindow_ = nullptr;
  std::unique_ptr<TPluginMgr> pluginMgr_;
  void CreatePluginHost();
  void ConnectPluginHooks();
  void ConnectPluginRequests();
  // The table of plug-in request handlers (TMainFormPluginRequests.cpp) works on the editor views,
  // the files and the programmers of the window.
  friend struct TPluginRequests;
  TFileItem* FindPluginItem(const std::string& path) const;
  std::vector<std::string> ProgrammerNames();
  std::string PluginRtf() const;
  void InsertPluginText(const std::string& text, std::optional<std::pair<int64_t, int64_t>> at);
  int pluginAnswer_ = -1;
  TFormPluginToolbar* pluginToolbarDialog_ = nullptr;
  TFormEditorOptions* editorOptions_ = nullptr;
  std::function<bool()> resultsHoldAnything_;

  std::vector<std::string> dodevurerNames_;
  int dodevurerIndex_ = 0;
  bool compileOnly_ = false;
  std::vector<std::string> closedFiles_;
  // The editor (TMainFormEditor.cpp).
  void BuildEditorParts();
  void ConnectEditorCommands();
  void PreparePrint();
  TEditorCommands* editorCommands_ = nullptr;
  TFormPreview* preview_ = nullptr;
  TEditorHooks editorHooks_;
  // Compiling (TMainFormCompile.cpp).
  void BuildCompileParts();
  bool CompileCurrent();
  TFormResults* results_ = nullptr;
  TFormOptions* options_ = nullptr;
  TCompileHooks compileHooks_;
  std::shared_ptr<TCompilerHook> compilerHook_;
  bool panelsFollowFile_ = true;
  // Source files (TMainFormFiles.cpp).
  void BuildFileParts();
  void ConnectFileCommands();
  void SetTabCaptions();
  void RemoveTab(int index);
  bool SaveQuestion(TFileItem* item, bool withCancel, bool& proceed);
  void ShowReadOnly(const std::string& name, bool systemFile);
  void ShowWritable(const std::string& name);
  std::vector<std::unique_ptr<TFileItem>> items_;
  std::vector<QAction*> tabs_;
  int currentTab_ = -1;
  bool tabChanged_ = false;
  int buildRootReturn_ = -1;
  TNavigationHistory history_;
  QLabel* labelProgram_ = nullptr;
  QLabel* alphaReadOnly_ = nullptr;
  QLabel* alphaBuild_ = nullptr;
  TFormBuildVersion* versionDialog_ = nullptr;
  std::string versionText_;
  std::string openFolder_;
  std::string saveFolder_;
  std::function<bool()> currentIsModule_;
  bool checkingFiles_ = false;
  TFileItem* shownItem_ = nullptr;  // the item whose text the buffer holds
  // The shown item's modified mark when the buffer cannot carry it: the control can clear its
  // modified state but not set it, and a text brought in is unmodified.
  bool forcedModified_ = false;
  bool BufferModified() const;
  bool FileEventFilter(QObject* watched, QEvent* event);
  std::string lastFile_;
  std::vector<std::string> fileHistory_;
  bool reparseBlocked_ = true;
  void BuildExplorerParts();
  void EndReparseForDestruction();
  bool destroying_ = false;
  QTimer* timerExplore_ = nullptr;
  TExplorerThread* reparseThread_ = nullptr;
  bool reparseBusy_ = false;
  bool explorerUpdateDue_ = false;
  int reparsesStarted_ = 0;
  std::function<void(TExplorerThread&)> reparseStarting_;
  TExplorerAutoExpand explorerAutoExpand_;
  TFormExplorer* explorer_ = nullptr;
  TLibraryExplorer* libraryExplorer_ = nullptr;
  QTimer* statusEraseTimer_ = nullptr;
  void ShowLibraryNote(const std::string& text, bool error);
  void BuildLibraryParts();
  bool closing_ = false;
  bool shown_ = false;
  bool activated_ = false;
  double dockLightening_ = 0.93;
  // Programmers (TMainFormProgrammer.cpp).
  void BuildProgrammerParts();
  void ProgrammerFormShow();
  void EndProgrammers();
  std::unique_ptr<TProgrammerState> programmer_;
};

}  // namespace ide
