// The main window; see the header.
#include "ide/main/TMainForm.h"
#include "ide/main/TMainFormProgrammer.h"

#include "ide/compile/TCompilerInterface.h"
#include "ide/compile/TFormOptions.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cFileTypes.h"
#include "compiler/driver/cOS.h"
#include "gui/cDialogs.h"
#include "ide/editor/qsci/TFormEditorOptions.h"
#include "ide/editor/qsci/TSynMemo.h"
#include "ide/explorer/TFormExplorer.h"
#include "ide/main/TFormAbout.h"
#include "ide/main/cHelp.h"
#include "ide/plugins/cPluginMgr.h"
#include "ide/shell/TIpcWindow.h"
#include "ide/shell/cStartup.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

QColor PictureColor(int index) {
  switch (index) {
    case spNeutral:
      return QColor(46, 160, 67);
    case spBusy:
      return QColor(45, 110, 200);
    case spWarning:
      return QColor(242, 158, 2);
    case spError:
      return QColor(200, 30, 30);
    default:
      return QColor(110, 110, 110);
  }
}

}  // namespace

QPixmap StatusPicture(int index) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = PictureColor(index);
  if (index == spCaret) {
    painter.setPen(QPen(color, 2));
    painter.drawLine(8, 2, 8, 14);
    painter.drawLine(5, 2, 11, 2);
    painter.drawLine(5, 14, 11, 14);
    return picture;
  }
  QRadialGradient gradient(6, 6, 9);
  gradient.setColorAt(0, color.lighter(160));
  gradient.setColorAt(1, color);
  painter.setBrush(gradient);
  painter.setPen(color.darker(130));
  painter.drawEllipse(QRectF(2, 2, 12, 12));
  return picture;
}

std::optional<TResourceWarning> LowResourceWarning(int systemPercent, int gdiPercent, int userPercent) {
  const int lowest = std::min({systemPercent, gdiPercent, userPercent});
  if (lowest >= 16) return std::nullopt;
  TResourceWarning w;
  w.dangerous = lowest < 6;
  w.message = w.dangerous ? "Your system is running DANGEROUSLY low on system resources. You should exit \r\n"
                            "the IDE IMMEDIATELY and free some system resources before continuing."
                          : "Your system is running low on system resources. You should exit \r\n"
                            "the IDE now and free some system resources before continuing.";
  w.note = " SYSTEM " + std::to_string(systemPercent) + "% : GDI " + std::to_string(gdiPercent) + "%";
  return w;
}

int FreeResourcePercent(int) {
  return 100;
}

// ---- title strips ---------------------------------------------------------------------------

TTitleStrip::TTitleStrip(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  setFixedHeight(kHeight);
  caption_ = new QLabel(caption, this);
  caption_->setGeometry(6, 0, 300, kHeight - 1);
  toolbar_ = new QToolBar(this);
  toolbar_->setIconSize(QSize(12, 12));
  toolbar_->setStyleSheet("QToolBar { border: 0px; background: transparent; }");
}

void TTitleStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionToolBar option;
  option.initFrom(this);
  option.rect = rect();
  option.state |= QStyle::State_Horizontal;
  style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

void TTitleStrip::resizeEvent(QResizeEvent*) {
  // The title toolbar ends 1 pixel left of the strip's right edge.
  const QSize size = toolbar_->sizeHint();
  toolbar_->setGeometry(width() - 1 - size.width(), 0, size.width(), kHeight - 1);
}

// ---- creation -------------------------------------------------------------------------------

TMainForm::TMainForm(plat::Settings& store, std::vector<std::string> args, QWidget* parent)
    : QMainWindow(parent), store_(store), args_(std::move(args)) {
  setObjectName("MainForm");
  setWindowTitle(kApplicationTitle);
  // The toolsuite chosen last time, before the buttons show it.
  cv::LoadDodevurerSetting(store_);

  BuildCommands();
  BuildToolbars();
  BuildPanels();
  BuildStatusBar();

  editorOptions_ = new TFormEditorOptions(store_, this);
  about_ = new TFormAbout(this);
  // The endpoint other programs send to; every message passes the application's hook first.
  messageWindow_ = new TIpcWindow({}, 0, this);
  CreatePluginHost();

  // Creation steps: the hidden View items, the build mode, the dock background.
  for (const char* name : {"ViewIMC", "ViewDebugOptions", "ViewDebugOptions2"})
    Action(name)->setVisible(false);
  compileOnly_ = false;
  UpdateDockBackground();
  ApplyHintAppearance();
  statusPicture_->setPixmap(StatusPicture(spNeutral));
  statusPanels_[1]->setText(views_->CaretText());
  currentTab_ = -1;

  // The toolsuite names and the selected one.
  dodevurerNames_ = cv::ListDodevurerNames();
  dodevurerIndex_ = 0;
  const std::string ident = cv::GetDodevurerIdent(' ');
  for (size_t i = 0; i < dodevurerNames_.size(); ++i)
    if (plat::LowerAscii(dodevurerNames_[i]) == ident) dodevurerIndex_ = static_cast<int>(i);
  if (!dodevurerNames_.empty())
    speedTools_->setText(QString::fromStdString(dodevurerNames_[dodevurerIndex_]));
  UpdateDodevurerButtons();

  // The user library's folder (its list is the library explorer's); errors are ignored.
  plat::CreateDirectories(cv::UserLibraryFolder());

  BuildFileParts();
  BuildEditorParts();
  BuildCompileParts();
  BuildProgrammerParts();
  BuildExplorerParts();
  ConnectPluginHooks();
  ConnectCommands();
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::AppIdle);
}

TMainForm::~TMainForm() {
  EndProgrammers();
  EndReparseForDestruction();
  CompilerInterface().SaveSettings(store_);
  if (options_) options_->SaveSettings();  // as its own end would, but before the one flush
  // What the closed window and its parts saved reaches the file in one write, at the exit.
  store_.Flush();
  // The line marks belong to the file items, which go before the views.
  if (views_) views_->SetPageMarks(nullptr);
}

QAction* TMainForm::ActionFor(const TActionRow& row, bool forToolbar) {
  auto found = actions_.find(row.name);
  if (found == actions_.end()) {
    auto* action = new QAction(QString::fromStdString(row.caption), this);
    action->setObjectName(QString::fromStdString(row.name));
    action->setCheckable(row.flags & afCheckable);
    action->setChecked(row.flags & afChecked);
    action->setEnabled(!(row.flags & afDisabled));
    action->setVisible(!(row.flags & afHidden));
    if (!row.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(row.shortcut)));
    if (forToolbar) action->setIconText(QString::fromStdString(row.caption));
    actions_[row.name] = action;
    return action;
  }
  QAction* shared = found->second;
  if (forToolbar && (row.flags & afHidden) && shared->isVisible()) {
    // Hidden on the toolbar but shown in its menu: the button is an item of its own that
    // follows the command's enabled state and runs it.
    auto* item = new QAction(QString::fromStdString(row.caption), this);
    item->setObjectName(QString::fromStdString(row.container + "/" + row.name));
    item->setVisible(false);
    item->setEnabled(shared->isEnabled());
    connect(item, &QAction::triggered, shared, &QAction::trigger);
    connect(shared, &QAction::changed, item, [item, shared] { item->setEnabled(shared->isEnabled()); });
    actions_[row.container + "/" + row.name] = item;
    return item;
  }
  if (forToolbar) shared->setIconText(QString::fromStdString(row.caption));
  return shared;
}

QMenu* TMainForm::MenuFor(const std::string& container) {
  auto found = menus_.find(container);
  if (found != menus_.end()) return found->second;
  const size_t slash = container.rfind('/');
  const std::string title = slash == std::string::npos ? container : container.substr(slash + 1);
  auto* menu = new QMenu(QString::fromStdString(title), this);
  menu->setObjectName(QString::fromStdString(container));
  menus_[container] = menu;
  return menu;
}

void TMainForm::BuildCommands() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName("MenuBar");
  menuBar_->setNativeMenuBar(false);
  for (const char* name : {kMenuFile, kMenuEdit, kMenuView, kMenuProject, kMenuPlugin, kMenuHelp})
    menuBar_->addMenu(MenuFor(name));
  // Menu rows first, so the commands take their menu captions; toolbar rows come later.
  for (const TActionRow& row : MainActionRows()) {
    if (row.container.rfind("Toolbar", 0) == 0) continue;
    QMenu* menu = MenuFor(row.container);
    if (row.flags & afSeparator) {
      QAction* separator = menu->addSeparator();
      if (!row.name.empty()) {
        separator->setObjectName(QString::fromStdString(row.name));
        separator->setVisible(!(row.flags & afHidden));
        actions_[row.name] = separator;
      }
    } else if (row.flags & afSubmenu) {
      QMenu* sub = MenuFor(row.container + "/" + row.name);
      sub->setTitle(QString::fromStdString(row.caption));
      menu->addMenu(sub);
    } else {
      menu->addAction(ActionFor(row, false));
    }
  }
}

void TMainForm::BuildToolbars() {
  for (const TToolbarDef& def : ToolbarDefinitions()) {
    auto* bar = new QToolBar(QString::fromLatin1(def.caption), this);
    bar->setObjectName(def.name);
    const bool tools = std::string(def.name) == "ToolbarTools";
    bar->setFloatable(tools);
    if (!tools) bar->setAllowedAreas(Qt::TopToolBarArea);
    bar->setIconSize(QSize(16, 16));
    toolbars_[def.name] = bar;
    if (std::string(def.name) == "ToolbarTab") addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar);
    if (std::string(def.name) == "ToolbarMenu") addToolBarBreak(Qt::TopToolBarArea);
  }
  toolbars_["ToolbarMenu"]->addWidget(menuBar_);

  for (const TActionRow& row : MainActionRows()) {
    if (row.container.rfind("Toolbar", 0) != 0) continue;
    QToolBar* bar = Toolbar(row.container);
    if (!bar) continue;
    if (row.flags & afSeparator) {
      bar->addSeparator();
      continue;
    }
    QAction* action = ActionFor(row, true);
    bar->addAction(action);
    if (row.flags & afDropDown) {
      action->setMenu(MenuFor(row.name + "/Options"));
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
  }
  const struct {
    const char* name;
    QStyle::StandardPixmap icon;
  } icons[] = {{"FileNew", QStyle::SP_FileIcon},
               {"FileOpen", QStyle::SP_DialogOpenButton},
               {"FileSave", QStyle::SP_DialogSaveButton},
               {"HistoryBack", QStyle::SP_ArrowBack},
               {"HistoryForward", QStyle::SP_ArrowForward},
               {"Build", QStyle::SP_MediaPlay}};
  for (const auto& icon : icons) Action(icon.name)->setIcon(style()->standardIcon(icon.icon));

  // The toolsuite part and the board part of ToolbarTools.
  QToolBar* tools = Toolbar("ToolbarTools");
  toolsLabelItem_ = tools->addWidget(new QLabel(" Compiler", tools));
  speedTools_ = new QToolButton(tools);
  speedTools_->setObjectName("SpeedTools");
  speedTools_->setText("Unknown");
  toolsButtonItem_ = tools->addWidget(speedTools_);
  toolsSeparatorItem_ = tools->addSeparator();
  boardLabel_ = new QLabel(" Target Board", tools);
  tools->addWidget(boardLabel_);
  speedBoard_ = new QToolButton(tools);
  speedBoard_->setObjectName("SpeedBoardID");
  tools->addWidget(speedBoard_);
  Toolbar("ToolbarPlugin")->setVisible(false);

  for (auto& [name, bar] : toolbars_) {
    bar->setContextMenuPolicy(Qt::DefaultContextMenu);
    (void)name;
  }
}

void TMainForm::BuildPanels() {
  auto makePanel = [this](const char* name, const char* stripName, const char* caption) {
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* strip = new TTitleStrip(stripName, caption, panel);
    layout->addWidget(strip);
    panels_[name] = panel;
    strips_[name] = strip;
    return std::pair{panel, layout};
  };
  auto addClose = [this](TTitleStrip* strip, const char* objectName) {
    QAction* close =
        strip->TitleToolbar()->addAction(style()->standardIcon(QStyle::SP_TitleBarCloseButton), "Close");
    close->setObjectName(objectName);
    close->setToolTip("Close");
    actions_[objectName] = close;
    return close;
  };

  auto [explorer, explorerLayout] = makePanel("PanelDockExplorer", "PaintBoxTitleExplorer", "Code Explorer");
  explorer->setMinimumWidth(kExplorerMinWidth);
  auto* explorerHost = new QWidget(explorer);
  explorerHost->setObjectName("ExplorerHost");
  explorerLayout->addWidget(explorerHost, 1);
  auto* libExp = new QWidget(explorer);
  libExp->setObjectName("PanelDockLibExp");
  libExp->hide();
  explorerLayout->addWidget(libExp);
  panels_["PanelDockLibExp"] = libExp;
  connect(addClose(strips_["PanelDockExplorer"], "ExplorerClose"), &QAction::triggered, this,
          &TMainForm::HideExplorer);

  auto [program, programLayout] = makePanel("PanelDockProgram", "PaintBoxTitleProgram", "");
  codeSplitter_ = new QSplitter(Qt::Vertical, program);
  codeSplitter_->setObjectName("Splitter");
  upper_ = new TSynMemo(codeSplitter_);
  upper_->setObjectName("SynMemo_01");
  lower_ = new TSynMemo(codeSplitter_);
  lower_->setObjectName("SynMemo_02");
  codeSplitter_->addWidget(upper_);
  codeSplitter_->addWidget(lower_);
  programLayout->addWidget(codeSplitter_, 1);
  views_ = std::make_unique<TEditorViews>(*upper_, *lower_);
  auto* programMenuButton = new QToolButton(strips_["PanelDockProgram"]->TitleToolbar());
  programMenuButton->setMenu(MenuFor("ProgramMenu"));
  programMenuButton->setPopupMode(QToolButton::InstantPopup);
  programMenuButton->setText("Program");
  strips_["PanelDockProgram"]->TitleToolbar()->addWidget(programMenuButton);

  auto [results, resultsLayout] = makePanel("PanelDockResults", "PaintBoxTitleResults", "Results");
  results->setMinimumHeight(kResultsMinHeight);
  auto* resultsHost = new QWidget(results);
  resultsHost->setObjectName("ResultsHost");
  resultsLayout->addWidget(resultsHost, 1);
  QToolButton* resultsMenuButton = new QToolButton(strips_["PanelDockResults"]->TitleToolbar());
  connect(Action("ResultsCloseItem"), &QAction::triggered, this, &TMainForm::HideResults);
  resultsMenuButton->setMenu(MenuFor("ResultsClose"));
  resultsMenuButton->setPopupMode(QToolButton::InstantPopup);
  resultsMenuButton->setText("Results");
  strips_["PanelDockResults"]->TitleToolbar()->addWidget(resultsMenuButton);
  connect(addClose(strips_["PanelDockResults"], "ResultsCloseButton"), &QAction::triggered, this,
          &TMainForm::HideResults);

  splitterBottom_ = new QSplitter(Qt::Vertical);
  splitterBottom_->setObjectName("SplitterBottom");
  splitterBottom_->addWidget(program);
  splitterBottom_->addWidget(results);
  splitterBottom_->setCollapsible(1, false);
  splitterBottom_->setStretchFactor(0, 1);
  splitterLeft_ = new QSplitter(Qt::Horizontal);
  splitterLeft_->setObjectName("SplitterLeft");
  splitterLeft_->addWidget(explorer);
  splitterLeft_->addWidget(splitterBottom_);
  splitterLeft_->setCollapsible(0, false);
  splitterLeft_->setStretchFactor(1, 1);
  for (QSplitter* s : {splitterLeft_, splitterBottom_, codeSplitter_}) {
    s->setHandleWidth(kSplitterWidth);
    s->setOpaqueResize(true);
  }
  setCentralWidget(splitterLeft_);
}

void TMainForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setSizeGripEnabled(false);
  auto* first = new QWidget(bar);
  auto* firstLayout = new QHBoxLayout(first);
  firstLayout->setContentsMargins(2, 0, 2, 0);
  firstLayout->setSpacing(4);
  statusPicture_ = new QLabel(first);
  statusPicture_->setFixedSize(16, 16);
  statusPanels_[0] = new QLabel("Ready", first);
  firstLayout->addWidget(statusPicture_);
  firstLayout->addWidget(statusPanels_[0], 1);
  first->setFixedWidth(kStatusWidths[0]);
  bar->addWidget(first);
  const char* texts[] = {"", "", " CAP", " OVR", ""};
  for (int i = 1; i < 5; ++i) {
    statusPanels_[i] = new QLabel(texts[i], bar);
    statusPanels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    if (i < 4)
      statusPanels_[i]->setFixedWidth(kStatusWidths[i]);
    else
      statusPanels_[i]->setMinimumWidth(kStatusWidths[i]);
    bar->addWidget(statusPanels_[i], i == 4 ? 1 : 0);
  }
  statusPanels_[0]->setObjectName("StatusPanel0");
  statusPanels_[2]->setEnabled(false);
  statusPanels_[3]->setEnabled(false);
  bar->installEventFilter(this);
}

void TMainForm::ConnectCommands() {
  connect(Action("FileExit"), &QAction::triggered, this, &QWidget::close);
  ConnectFileCommands();
  ConnectEditorCommands();

  connect(Menu(kMenuView), &QMenu::aboutToShow, this, &TMainForm::PopViewPopup);
  connect(Menu(kMenuToolbars), &QMenu::aboutToShow, this, &TMainForm::PopToolbarsPopup);
  connect(Action("ViewEditorOptions"), &QAction::triggered, this, &TMainForm::EditorOptionsClick);
  connect(Action("ViewExplorer"), &QAction::triggered, this,
          [this] { ExplorerShown() ? HideExplorer() : ShowExplorer(); });
  connect(Action("ViewResults"), &QAction::triggered, this,
          [this] { ResultsShown() ? HideResults() : ShowResults(); });
  connect(Action("ViewSplit"), &QAction::triggered, this, [this](bool on) { SetSplitCodeWindow(on); });

  const std::pair<const char*, const char*> toggles[] = {{"ToggleStandard", "ToolbarStandard"},
                                                         {"ToggleCompileProgram", "ToolbarCompileProgram"},
                                                         {"ToggleTools", "ToolbarTools"},
                                                         {"ToggleHistory", "ToolbarExpHistory"},
                                                         {"TogglePlugin", "ToolbarPlugin"}};
  for (const auto& [item, bar] : toggles) {
    QToolBar* toolbar = Toolbar(bar);
    connect(Action(item), &QAction::triggered, toolbar,
            [toolbar] { toolbar->setVisible(!toolbar->isVisible()); });
  }
  connect(Action("LargeIcons"), &QAction::triggered, this, [this] {
    auto& o = editorOptions_->Settings().options;
    o.LargeIcons = !o.LargeIcons;
    SetLargeToolbarIcons(o.LargeIcons);
  });
  connect(Action("GrayIcons"), &QAction::triggered, this, [this] {
    auto& o = editorOptions_->Settings().options;
    o.GrayIcons = !o.GrayIcons;
  });
  connect(Action("ShowCaptions"), &QAction::triggered, this, [this] {
    auto& o = editorOptions_->Settings().options;
    o.ToolbarCaptions = !o.ToolbarCaptions;
    ShowToolbarCaptions(o.ToolbarCaptions);
  });
  connect(Action("LockToolbars"), &QAction::triggered, this, [this] {
    auto& o = editorOptions_->Settings().options;
    o.ToolbarIsLocked = !o.ToolbarIsLocked;
    SetToolbarsLocked(o.ToolbarIsLocked);
  });

  connect(speedTools_, &QToolButton::clicked, this, &TMainForm::SpeedToolsClick);
  connect(speedBoard_, &QToolButton::clicked, this, &TMainForm::SpeedBoardIDClick);

  connect(Action("BuildCompileOnly"), &QAction::triggered, this, [this] {
    compileOnly_ = true;
    Action("BuildCompileOnly")->setChecked(true);
    Action("BuildCompileProgram")->setChecked(false);
  });
  connect(Action("BuildCompileProgram"), &QAction::triggered, this, [this] {
    compileOnly_ = false;
    Action("BuildCompileOnly")->setChecked(false);
    Action("BuildCompileProgram")->setChecked(true);
  });

  connect(Action("HelpReference"), &QAction::triggered, this, [] { OpenLanguageReference(); });
  connect(Action("HelpHomepage"), &QAction::triggered, this, [] { OpenProductHomePage(); });
  connect(Action("HelpForum"), &QAction::triggered, this, [] { OpenForum(); });
  connect(Action("HelpAbout"), &QAction::triggered, this, &TMainForm::ShowAbout);
  editorOptions_->SetHelpHandler([](const std::string& topic) { OpenIdeHelpTopic(topic); });

  connect(views_.get(), &TEditorViews::caretTextChanged, this,
          [this](const QString& text) { statusPanels_[1]->setText(text); });
}

// ---- named parts ----------------------------------------------------------------------------

QAction* TMainForm::Action(const std::string& name) const {
  auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

QMenu* TMainForm::Menu(const std::string& path) const {
  auto found = menus_.find(path);
  return found == menus_.end() ? nullptr : found->second;
}

QToolBar* TMainForm::Toolbar(const std::string& name) const {
  auto found = toolbars_.find(name);
  return found == toolbars_.end() ? nullptr : found->second;
}

QWidget* TMainForm::Panel(const std::string& name) const {
  auto found = panels_.find(name);
  return found == panels_.end() ? nullptr : found->second;
}

TTitleStrip* TMainForm::TitleStrip(const std::string& panelName) const {
  auto found = strips_.find(panelName);
  return found == strips_.end() ? nullptr : found->second;
}

// ---- status and title -----------------------------------------------------------------------

void TMainForm::ShowStatus(const QString& message, int picture) {
  statusPictureIndex_ = std::clamp(picture, 0, 3);
  statusPanels_[0]->setText(message);
  statusPicture_->setPixmap(StatusPicture(statusPictureIndex_));
}

void TMainForm::UpdateTitle() {
  const std::string file = CurrentFile();
  if (file.empty()) {
    setWindowTitle(kApplicationTitle);
    return;
  }
  const bool full = editorOptions_->Options().FullTitleFilename;
  setWindowTitle(QString::fromStdString(std::string(kApplicationTitle) + " - " +
                                        (full ? file : plat::ExtractFileName(file))));
}

// ---- panels ---------------------------------------------------------------------------------

bool TMainForm::ExplorerShown() const {
  return !Panel("PanelDockExplorer")->isHidden();
}

bool TMainForm::ResultsShown() const {
  return !Panel("PanelDockResults")->isHidden();
}

void TMainForm::ShowExplorer() {
  if (ExplorerShown()) return;
  Panel("PanelDockExplorer")->show();
}

void TMainForm::HideExplorer() {
  if (ExplorerShown()) Panel("PanelDockExplorer")->hide();
}

void TMainForm::ShowResults() {
  if (!ResultsShown() && resultsHoldAnything_ && resultsHoldAnything_()) Panel("PanelDockResults")->show();
  upper_->setFocus();
}

void TMainForm::HideResults() {
  QWidget* panel = Panel("PanelDockResults");
  // The shown file keeps the height the panel had, for the next time it is shown.
  if (shownItem_ && ResultsShown() && panel->height() > 0) shownItem_->resultsHeight = panel->height();
  panel->hide();
}

void TMainForm::SetSplitCodeWindow(bool split) {
  Action("ViewSplit")->setChecked(split);
  const int available = std::max(0, codeSplitter_->height() - codeSplitter_->handleWidth());
  if (split) {
    QWidget* program = Panel("PanelDockProgram");
    const int lower = std::max(
        0, (program->height() - TitleStrip("PanelDockProgram")->height() - codeSplitter_->handleWidth()) / 2);
    codeSplitter_->setSizes({std::max(0, available - lower), lower});
  } else {
    codeSplitter_->setSizes({available, 0});
  }
}

void TMainForm::ToggleSplitCodeWindow() {
  SetSplitCodeWindow(!Action("ViewSplit")->isChecked());
}

// ---- toolbars -------------------------------------------------------------------------------

void TMainForm::ShowToolbarCaptions(bool on) {
  for (const char* name : {"ToolbarStandard", "ToolbarCompileProgram", "ToolbarTools", "ToolbarPlugin"})
    Toolbar(name)->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void TMainForm::SetLargeToolbarIcons(bool on) {
  const QSize size = on ? QSize(24, 24) : QSize(16, 16);
  for (const char* name : {"ToolbarStandard", "ToolbarCompileProgram", "ToolbarExpHistory", "ToolbarPlugin"})
    Toolbar(name)->setIconSize(size);
}

void TMainForm::SetToolbarsLocked(bool locked) {
  for (auto& [name, bar] : toolbars_) {
    (void)name;
    bar->setMovable(!locked);
  }
}

QMenu* TMainForm::createPopupMenu() {
  // A right click on a toolbar opens the items of "&Toolbars".
  PopToolbarsPopup();
  auto* menu = new QMenu(this);
  menu->addActions(Menu(kMenuToolbars)->actions());
  return menu;
}

void TMainForm::PopToolbarsPopup() {
  const std::pair<const char*, const char*> toggles[] = {{"ToggleStandard", "ToolbarStandard"},
                                                         {"ToggleCompileProgram", "ToolbarCompileProgram"},
                                                         {"ToggleTools", "ToolbarTools"},
                                                         {"ToggleHistory", "ToolbarExpHistory"},
                                                         {"TogglePlugin", "ToolbarPlugin"}};
  for (const auto& [item, bar] : toggles) Action(item)->setChecked(!Toolbar(bar)->isHidden());
  Action("TogglePlugin")->setEnabled(!Toolbar("ToolbarPlugin")->actions().isEmpty());
  const TEditorOptions& o = editorOptions_->Options();
  Action("LargeIcons")->setChecked(o.LargeIcons);
  Action("GrayIcons")->setChecked(o.GrayIcons);
  Action("ShowCaptions")->setChecked(o.ToolbarCaptions);
  Action("LockToolbars")->setChecked(o.ToolbarIsLocked);
}

void TMainForm::PopViewPopup() {
  const QList<int> sizes = codeSplitter_->sizes();
  Action("ViewSplit")->setChecked(sizes.size() > 1 && sizes[1] > 0);
  Action("ViewExplorer")->setChecked(ExplorerShown());
  Action("ViewLoaderInfo")->setVisible(LoaderExists());
  Action("ViewLoaderInfoSep")->setVisible(LoaderExists());
  Action("ViewResults")->setEnabled(resultsHoldAnything_ && resultsHoldAnything_());
  Action("ViewResults")->setChecked(ResultsShown());
  const uint8_t kind = cv::GetDodevurerKind();
  if (cv::WritesReadableSource(kind)) {
    for (const char* name : {"ViewDebugOptions", "ViewDebugOptions2"}) {
      Action(name)->setVisible(false);
      Action(name)->setEnabled(false);
    }
    Action("ViewIMC")->setEnabled(false);
    const std::string file = CurrentFile();
    if (!file.empty() && !cv::IsGeneratedSourceFile(file)) {
      const bool generated = plat::FileExists(cv::IntermediateFile(file, kind));
      for (const char* name : {"ViewIMC", "ViewRemarks", "ViewDebugOptions", "ViewDebugOptions2"})
        Action(name)->setEnabled(generated);
    }
  }
}

void TMainForm::UpdateDockBackground() {
  // Visual styles are in use: the dock takes the style's own background.
  dockLightening_ = 0.93;
}

// ---- toolsuite and board --------------------------------------------------------------------

void TMainForm::UpdateDodevurerButtons() {
  const bool boards = cv::BoardCount() > 0;
  speedBoard_->setEnabled(boards);
  boardLabel_->setEnabled(boards);
  speedBoard_->setText(QString::fromStdString(cv::GetBoardName()));
}

void TMainForm::SpeedToolsClick() {
  if (dodevurerNames_.empty()) return;
  dodevurerIndex_ = (dodevurerIndex_ + 1) % static_cast<int>(dodevurerNames_.size());
  const std::string& name = dodevurerNames_[dodevurerIndex_];
  speedTools_->setText(QString::fromStdString(name));
  cv::SelectDodevurer(plat::LowerAscii(name));
  UpdateDodevurerButtons();
  // A generated page is coloured as the new toolsuite's output, and the explorer shows what the
  // new toolsuite imports.
  ChooseHighlighter();
  upper_->setFocus();
  RequestReparse(false);
  emit dodevurerChanged();
}

void TMainForm::SpeedBoardIDClick() {
  cv::SetDodevurerBoardId(cv::NextBoardId());
  speedBoard_->setText(QString::fromStdString(cv::GetBoardName()));
  RequestReparse(false);
  emit boardChanged();
}

// ---- settings -------------------------------------------------------------------------------

void TMainForm::LoadFromRegistry() {
  // 1. The toolbar layout, when one was saved; one that does not restore leaves the defaults.
  if (auto layout = ReadToolbarLayout(store_)) {
    restoreState(
        QByteArray(reinterpret_cast<const char*>(layout->data()), static_cast<qsizetype>(layout->size())));
    SetToolbarsLocked(editorOptions_->Options().ToolbarIsLocked);
  }
  // With one toolsuite the board part stays reachable, whatever the layout said.
  if (dodevurerNames_.size() < 2) Toolbar("ToolbarTools")->setVisible(true);

  // 2.-4. First use and placement.
  const bool firstUse = IsFirstUse(store_);
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                        : QRect(0, 0, 1024, 768);
  const TWindowPlacement placement = ReadPlacement(store_, DefaultPlacement(screen.width(), screen.height()));
  setGeometry(placement.left, placement.top, placement.width, placement.height);
  if (placement.maximized) setWindowState(windowState() | Qt::WindowMaximized);

  // 5. The file history.
  fileHistory_ = ReadFileHistory(store_);

  // 6. The files open at the last exit.
  if (editorOptions_->Options().OpenLastFile && store_.KeyExists(kFileItemsKey)) {
    for (const std::string& file : FilesToReopen(ReadFileItems(store_), OpenFiles())) {
      AddFileTab(file);
      AddToFileHistory(fileHistory_, file);
    }
    if (!items_.empty()) SelectTab(0);
  }

  // 7. The last file, or the file named on the command line.
  const TEditorValues editor = ReadEditorValues(store_);
  bool selected = false;
  if (args_.empty()) {
    const std::vector<std::string> open = OpenFiles();
    auto found = std::find(open.begin(), open.end(), editor.lastFile);
    if (!editor.lastFile.empty() && found != open.end()) {
      SelectTab(static_cast<int>(found - open.begin()));
      selected = true;
    }
  } else {
    const std::string file = plat::Trim(args_.front());
    if (plat::FileExists(file)) {
      OpenOrActivate(file);
      AddToFileHistory(fileHistory_, file);
      selected = true;
    }
  }
  if (!selected && !items_.empty()) SelectTab(0);
  if (!items_.empty()) ShowCurrentItem();
  compileOnly_ = editor.compileOnly;
  Action("BuildCompileOnly")->setChecked(compileOnly_);
  Action("BuildCompileProgram")->setChecked(!compileOnly_);

  // 8.-9.
  if (firstUse) setWindowState(windowState() | Qt::WindowMaximized);
  UpdateTitle();
}

void TMainForm::SaveToRegistry() {
  store_.WriteInteger(kIdeKey, kFirstUseValue, 0);

  TInstallValues install;
  install.instance = plat::ExtractFileName(QCoreApplication::applicationFilePath().toStdString());
  install.ide = cv::ProgramFolder();
  install.compiler = cv::ChildNoCase(cv::ProgramFolder(), "bin");
  install.plugin = cv::ProgramPluginFolder();
  install.pluginUser = cv::UserPluginFolder();
  install.include = cv::IncludesFolder();
  install.library = cv::LibraryFolder();
  install.libraryUser = cv::UserLibraryFolder();
  WriteInstallKey(store_, install);

  const QByteArray layout = saveState();
  WriteToolbarLayout(store_, std::vector<uint8_t>(layout.begin(), layout.end()));
  if (dodevurerNames_.size() < 2 && store_.KeyExists(kToolbarToolsKey))
    store_.WriteString(kToolbarToolsKey, "Visible", "1");

  TWindowPlacement placement;
  placement.maximized = isMaximized();
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  placement.left = normal.x();
  placement.top = normal.y();
  placement.width = normal.width();
  placement.height = normal.height();
  WritePlacement(store_, placement);

  WriteFileHistory(store_, fileHistory_);
  WriteFileItems(store_, closedFiles_);
  WriteEditorValues(store_, {lastFile_, compileOnly_});
  cv::SaveDodevurerSetting(store_);
  editorOptions_->SaveToRegistry();
}

// ---- life -----------------------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
}

void TMainForm::FormShow() {
  const TEditorOptions& o = editorOptions_->Options();
  SetLargeToolbarIcons(o.LargeIcons);
  ShowToolbarCaptions(o.ToolbarCaptions);
  SetToolbarsLocked(o.ToolbarIsLocked);
  views_->OptionsToSyntax(editorOptions_->Settings());
  upper_->setFocus();
  HideResults();
  // Without a file there is always one to type into: a new untitled file, as File New opens it.
  if (ItemCount() == 0) FileNewClick();
  Action("EditRedo")->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  reparseBlocked_ = false;
  // The first re-parse follows from the timer.
  TimerExplore()->start();
  LoadAllProjects();
  // The lower view starts collapsed, once the panel has its size.
  QTimer::singleShot(0, this, [this] { SetSplitCodeWindow(false); });
  SetSplitCodeWindow(false);
  if (dodevurerNames_.size() < 2) {
    toolsLabelItem_->setVisible(false);
    toolsButtonItem_->setVisible(false);
    toolsSeparatorItem_->setVisible(false);
    Action("ToggleTools")->setVisible(false);
  }
  ProgrammerFormShow();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  reparseBlocked_ = true;
  lastFile_ = CurrentFile();
  // Every tab is closed in order (a changed file asks first); the closed files are the ones the
  // next start opens again.
  SaveAllProjects();
  if (!CloseAll(true)) {
    // Cancelled: the window stays open with the tabs after the cancelled one.
    reparseBlocked_ = false;
    event->ignore();
    return;
  }
  SaveToRegistry();
  explorer_->SaveSettings(store_);
  closing_ = true;
  StopReparse();
  if (pluginMgr_) {
    pluginMgr_->Toolbar().SaveToRegistry(store_);
    pluginMgr_->Shutdown();
  }
  event->accept();
}

void TMainForm::paintEvent(QPaintEvent* event) {
  UpdateDockBackground();
  // The free-resource check belongs to drawing without visual styles; they are always in use.
  QMainWindow::paintEvent(event);
}

void TMainForm::CheckResources() {
  auto warning = LowResourceWarning(FreeResourcePercent(0), FreeResourcePercent(1), FreeResourcePercent(2));
  if (!warning) return;
  statusPanels_[4]->setText(QString::fromStdString(warning->note));
  ShowMessageBox(warning->message, mtInformation, {mbOK});
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) AppActivate();
}

void TMainForm::AppActivate() {
  if (!activated_) {
    activated_ = true;
    raise();
    // The auto-start plug-ins, once, half a second after the first activation.
    QTimer::singleShot(500, this, [this] {
      if (pluginMgr_) pluginMgr_->StartAutoPlugins();
    });
  }
  CheckAllFilesChanged();
}

void TMainForm::AppIdle() {
  statusPanels_[3]->setEnabled(views_->ActiveView().overwriteMode());
  // The platform gives no Caps Lock state: " CAP" stays disabled.
  statusPanels_[2]->setEnabled(false);
}

void TMainForm::StatusBarClick() {
  if (ResultsShown()) return;
  if (!CurrentFile().empty() && resultsHoldAnything_ && resultsHoldAnything_()) ShowResults();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (FileEventFilter(watched, event)) return true;
  if (watched == statusBar() && event->type() == QEvent::MouseButtonRelease) StatusBarClick();
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ShowAbout() {
  about_->exec();
}

}  // namespace ide
