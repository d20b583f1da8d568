// The main window's editor: the editing commands in the Edit menu, on the toolbar and in the
// editor's context menu, the events of the two editor views (function keys, Ctrl+Tab, the Shift
// flag and the selection reported to the plug-ins, the explorer timer), the preparation of the
// context menu, the options dialog's effect on toolbars and title, and the three print commands.
//
// The design choice a reader needs: the commands themselves are the editor layer's
// (TEditorCommands); the main window's actions of the same names only trigger them and take their
// enabled states, so a menu item, its toolbar button and its context-menu item can never
// disagree. What later modules do on these events (compile, program, re-parse, plug-in events)
// reaches them through EditorHooks() and the named actions of FunctionKeyRoutes().
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QTimer>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cProject.h"
#include "ide/editor/qsci/TEditorCommands.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TFormPreview.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/main/TMainForm.h"
#include "ide/main/cHelp.h"
#include "platform/Paths.h"

namespace ide {

namespace {

// The main window's actions that run an editor command.
struct TCommandLink {
  const char* action;
  TEditorCommands::TCommand command;
};
constexpr TCommandLink kCommandLinks[] = {
    {"EditUndo", TEditorCommands::cmUndo},
    {"EditRedo", TEditorCommands::cmRedo},
    {"EditCut", TEditorCommands::cmCut},
    {"EditCopy", TEditorCommands::cmCopy},
    {"EditPaste", TEditorCommands::cmPaste},
    {"EditDelete", TEditorCommands::cmDelete},
    {"EditSelectAll", TEditorCommands::cmSelectAll},
    {"EditUppercase", TEditorCommands::cmUppercase},
    {"EditLowercase", TEditorCommands::cmLowercase},
    {"EditCapitaliseSentence", TEditorCommands::cmCapitaliseSentence},
    {"EditCapitaliseWords", TEditorCommands::cmCapitaliseWords},
    {"EditFind", TEditorCommands::cmFind},
    {"EditReplace", TEditorCommands::cmReplace},
    {"EditFindNext", TEditorCommands::cmFindNext},
};

constexpr const char* kChangeCaseMenus[] = {"Edit/Change C&ase", "EditorPopup/Change C&ase"};

}  // namespace

void TMainForm::BuildEditorParts() {
  editorCommands_ = new TEditorCommands(*views_, this);
  preview_ = new TFormPreview(this);
  preview_->SetHelpHandler([](const std::string& topic) { OpenIdeHelpTopic(topic); });
  preview_->SetAboutHandler([this] { ShowAbout(); });
  preview_->SetPrinterSetup([this](QPrinter& printer) {
    QPageSetupDialog setup(&printer, this);
    setup.exec();
  });
  // The commands that the function keys run; the compile and program modules connect to them.
  for (const TKeyRoute& route : FunctionKeyRoutes()) {
    auto* action = new QAction(QString::fromLatin1(route.command), this);
    action->setObjectName(QString::fromLatin1(route.command));
    actions_[route.command] = action;
  }
  Menu("EditorPopup/PopupProgrammer")->menuAction()->setVisible(false);
  Menu("EditorPopup/PopupProgrammer")->menuAction()->setObjectName("PopupProgrammer");
}

void TMainForm::ConnectEditorCommands() {
  for (const TCommandLink& link : kCommandLinks) {
    QAction* action = Action(link.action);
    QAction* command = editorCommands_->Action(link.command);
    connect(action, &QAction::triggered, command, &QAction::trigger);
    connect(command, &QAction::changed, action,
            [action, command] { action->setEnabled(command->isEnabled()); });
    action->setEnabled(command->isEnabled());
  }
  connect(editorCommands_, &TEditorCommands::explorerRefreshRequested, this, [this] {
    if (editorHooks_.explorerRefresh) editorHooks_.explorerRefresh();
  });
  connect(Menu(kMenuEdit), &QMenu::aboutToShow, this, &TMainForm::UpdateEditorStates);

  connect(Action("FilePrintPreview"), &QAction::triggered, this, &TMainForm::PrintPreview);
  connect(Action("FilePrint"), &QAction::triggered, this, &TMainForm::PrintWithDialog);
  connect(Action("FilePrintSetup"), &QAction::triggered, this, [this] {
    PreparePrint();
    preview_->RunPrinterSetup();
  });
  connect(Action("PrintDirect"), &QAction::triggered, this, &TMainForm::PrintDirect);
  connect(Action("PopupClosePage"), &QAction::triggered, this, [this] { CloseFile(CurrentItem()); });
  connect(Action("PopupResults"), &QAction::triggered, this,
          [this] { ResultsShown() ? HideResults() : ShowResults(); });
  connect(Action("PopupExplorer"), &QAction::triggered, this,
          [this] { ExplorerShown() ? HideExplorer() : ShowExplorer(); });
  connect(Action("PopupCopyToUserLibrary"), &QAction::triggered, this, [this] {
    if (editorHooks_.copyToUserLibrary) editorHooks_.copyToUserLibrary();
  });

  for (TSynMemo* view : {upper_, lower_}) {
    connect(view, &TSynMemo::functionKeyPressed, this, [this](int key) {
      if (const char* command = CommandOfKey(key))
        if (QAction* action = Action(command)) action->trigger();
    });
    connect(view, &TSynMemo::nextPageRequested, this, &TMainForm::NextPage);
    connect(view, &TSynMemo::keyPressedInView, this, [this] {
      if (editorHooks_.stopExplorerTimer) editorHooks_.stopExplorerTimer();
    });
    connect(view, &TSynMemo::keyReleasedInView, this, [this] {
      if (editorHooks_.restartExplorerTimer) editorHooks_.restartExplorerTimer();
    });
    connect(view, &TSynMemo::selectionToReport, this, [this, view] {
      if (editorHooks_.reportSelection) editorHooks_.reportSelection(view->SelectedBytes());
    });
    connect(view, &QsciScintilla::selectionChanged, this, [this] {
      UpdateEditorStates();
      statusPanels_[1]->setText(views_->CaretText());
    });
    connect(view, &TSynMemo::contextMenuRequested, this, [this](const QPoint& at) {
      PrepareEditorContextMenu();
      Menu("EditorPopup")->popup(at);
    });
  }
  connect(upper_, &QsciScintilla::textChanged, this,
          [this] { statusPanels_[1]->setText(views_->CaretText()); });
}

void TMainForm::UpdateEditorStates() {
  editorCommands_->UpdateStates();
  const bool selection = editorCommands_->Action(TEditorCommands::cmUppercase)->isEnabled();
  for (const char* menu : kChangeCaseMenus) Menu(menu)->menuAction()->setEnabled(selection);
}

void TMainForm::NextPage() {
  // Ctrl+Tab: after the last page the first.
  if (ItemCount() < 1) return;
  history_.Push(CurrentFile());
  StoreEditorState();
  SelectTab((currentTab_ + 1) % ItemCount());
  ShowCurrentItem();
}

void TMainForm::PrepareEditorContextMenu() {
  // 1. Command states.
  UpdateEditorStates();
  // 2. Results and explorer.
  Action("PopupResults")->setEnabled(resultsHoldAnything_ && resultsHoldAnything_());
  Action("PopupResults")->setChecked(ResultsShown());
  Action("PopupExplorer")->setChecked(ExplorerShown());
  // 3. The programmer plug-in submenu.
  QMenu* programmer = Menu("EditorPopup/PopupProgrammer");
  const std::optional<TRedirectPlugin> redirect =
      editorHooks_.redirectPlugin ? editorHooks_.redirectPlugin() : std::nullopt;
  const TProgrammerSubmenu plan =
      ProgrammerSubmenu(redirect ? &*redirect : nullptr, CurrentItem() != nullptr);
  programmer->menuAction()->setVisible(plan.visible);
  if (plan.visible) {
    // The submenu's hint names the plug-in; the items (the file's default parameter, the
    // parameter sets, the plug-in's boards) come from the programmer module.
    programmer->clear();
    programmer->setTitle(QString::fromStdString(plan.caption));
    programmer->setToolTip(QString::fromStdString(plan.hint));
    programmer->menuAction()->setData(plan.image);
    if (editorHooks_.pluginImage) programmer->setIcon(editorHooks_.pluginImage(plan.image));
    FillRedirectSubmenu(plan.hint, CurrentItem(), plan.entries, programmer);
  }
  // 4. The generated source's items of the toolsuites that translate into another language.
  QAction* debugOptions = PopupDebugOptionsItem();
  const uint8_t kind = cv::GetDodevurerKind();
  if (cv::WritesReadableSource(kind)) {
    for (QAction* item : {debugOptions, Action("ViewDebugOptions"), Action("ViewDebugOptions2")}) {
      item->setVisible(false);
      item->setEnabled(false);
    }
    Action("ViewIMC")->setEnabled(false);
    const std::string file = CurrentItem() ? CurrentFile() : std::string();
    if (!file.empty() && !cv::IsGeneratedSourceFile(file)) {
      const bool generated = plat::FileExists(CurrentFileWithExtension(cv::GeneratedFileExtension()));
      for (QAction* item : {Action("ViewIMC"), Action("ViewRemarks"), debugOptions,
                            Action("ViewDebugOptions"), Action("ViewDebugOptions2")})
        item->setEnabled(generated);
    }
  }
  PrepareGeneratedSourceItems();
  // 5. Copy to User Library.
  Action("PopupCopyToUserLibrary")
      ->setEnabled(editorHooks_.canCopyToUserLibrary && editorHooks_.canCopyToUserLibrary());
}

std::string TMainForm::CurrentFileWithExtension(const std::string& extension) const {
  return CurrentItem() ? WithExtension(CurrentFile(), extension) : std::string();
}

std::string TMainForm::CurrentDevice() const {
  const std::string parsed = editorHooks_.explorerDevice ? editorHooks_.explorerDevice() : std::string();
  return parsed.empty() ? cv::Project().GetDevice() : parsed;
}

void TMainForm::EditorOptionsClick() {
  const bool ok = ShowEditorOptions(*editorOptions_, *views_);
  if (ok) {
    const TEditorOptions& o = editorOptions_->Options();
    SetLargeToolbarIcons(o.LargeIcons);
    if (editorHooks_.grayIcons) editorHooks_.grayIcons(o.GrayIcons);
    ShowToolbarCaptions(o.ToolbarCaptions);
    UpdateTitle();
    if (editorHooks_.explorerRefresh) editorHooks_.explorerRefresh();
  }
  if (editorHooks_.refreshLoaderButtons) editorHooks_.refreshLoaderButtons();
}

void TMainForm::PreparePrint() {
  StoreEditorState();
  preview_->SetFileName(CurrentFile());
  preview_->SetMemo(upper_);
}

void TMainForm::PrintPreview() {
  PreparePrint();
  preview_->exec();
}

void TMainForm::PrintWithDialog() {
  PreparePrint();
  preview_->PrintWithDialog();
}

void TMainForm::PrintDirect() {
  PreparePrint();
  preview_->PrintAll();
}

}  // namespace ide
