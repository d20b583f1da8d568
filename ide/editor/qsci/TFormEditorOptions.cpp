// The editor options dialog and ShowEditorOptions.
#include "ide/editor/qsci/TFormEditorOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ide/editor/core/LexerScanner.h"
#include "ide/editor/core/SynVB.h"
#include "ide/editor/qsci/EditorColors.h"
#include "ide/editor/qsci/TEditorViews.h"
#include "ide/editor/qsci/TSyntaxLexer.h"
#include "platform/Settings.h"
#include "platform/Text.h"

namespace ide {

namespace {

struct TOptionBox {
  const char* name;
  const char* caption;
  bool TEditorOptions::*value;
};

// The check boxes of the General page, in their order on the page.
constexpr TOptionBox kGeneralBoxes[] = {
    {"AutoError", "Automatically jump to first compilation error", &TEditorOptions::AutoError},
    {"OpenLastFile", "Open last file(s) when application starts", &TEditorOptions::OpenLastFile},
    {"ShowLineNumbers", "Show line numbers in left gutter", &TEditorOptions::ShowLineNumbers},
    {"ShowRightGutter", "Show right gutter at...", &TEditorOptions::ShowRightGutter},
    {"SmartCaret", "Use smart caret", &TEditorOptions::SmartCaret},
    {"SpaceToTab", "Convert tab character to spaces...", &TEditorOptions::SpaceToTab},
    {"AutoIndent", "Automatically indent", &TEditorOptions::AutoIndent},
    {"FullTitleFilename", "Display full filename path in application title bar",
     &TEditorOptions::FullTitleFilename},
    {"FileChangePrompt", "Prompt if file reload required", &TEditorOptions::FileChangePrompt},
    {"AutoSelect", "Automatically select variable on code explorer click", &TEditorOptions::AutoSelect},
    {"UndoAfterSave", "Undo after save", &TEditorOptions::UndoAfterSave},
    {"FullSummary", "Display full summary after successful compile", &TEditorOptions::FullSummary},
};
constexpr TOptionBox kHeaderBox = {"HeaderAuto", "Insert automatically into a new document",
                                   &TEditorOptions::HeaderAuto};

constexpr const char* kHelpTopics[] = {"ide_TabGeneral.htm", "ide_TabHighlighter.htm", "ide_TabHeader.htm"};
constexpr const char* kKeywordFormats[] = {"Default", "As Typed", "All Uppercase", "All Lowercase"};
constexpr int kSmallestSize = 6, kLargestSize = 16;

std::string Bytes(const QString& s) {
  return EncodeText(s);
}

// A colour swatch 16 pixels wide, framed in black.
QIcon Swatch(TColor color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const QColor c = ToQColor(color);
  if (c.isValid()) painter.fillRect(0, 0, 16, 12, c);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 15, 11);
  return QIcon(pixmap);
}

}  // namespace

TFormEditorOptions::TFormEditorOptions(plat::Settings& store, QWidget* parent,
                                       std::function<bool(std::string_view)> fontInstalled)
    : QDialog(parent), store_(store) {
  setWindowTitle(QStringLiteral("Options"));
  if (!fontInstalled) {
    fontInstalled = [](std::string_view name) {
      return QFontDatabase::families().contains(
          QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    };
  }
  settings_ = DefaultEditorSettings(fontInstalled);
  pages_ = new QTabWidget(this);
  pages_->addTab(BuildGeneralPage(), QStringLiteral("General"));
  pages_->addTab(BuildHighlighterPage(), QStringLiteral("Highlighter"));
  pages_->addTab(BuildHeaderPage(), QStringLiteral("Header"));
  connect(pages_, &QTabWidget::currentChanged, this, [this] { UpdatePreview(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    StoreControls();
    SaveToRegistry();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons);
  LoadEditorSettings(store_, settings_);
  FillColorList(foreground_);
  FillColorList(background_);
  LoadControls();
}

QWidget* TFormEditorOptions::BuildGeneralPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  for (const TOptionBox& b : kGeneralBoxes) {
    auto* box = new QCheckBox(QString::fromLatin1(b.caption), page);
    optionBoxes_.emplace_back(b.name, box);
    if (b.value == &TEditorOptions::ShowRightGutter || b.value == &TEditorOptions::SpaceToTab) {
      auto* row = new QHBoxLayout;
      auto* spin = new QSpinBox(page);
      const bool gutter = b.value == &TEditorOptions::ShowRightGutter;
      spin->setRange(gutter ? kRightGutterMin : kTabWidthMin, gutter ? kRightGutterMax : kTabWidthMax);
      (gutter ? rightGutter_ : tabWidth_) = spin;
      row->addWidget(box);
      row->addWidget(spin);
      row->addWidget(new QLabel(gutter ? QStringLiteral("characters") : QStringLiteral("spaces"), page));
      row->addStretch();
      layout->addLayout(row);
    } else {
      layout->addWidget(box);
    }
    if (b.value == &TEditorOptions::SmartCaret) box->setVisible(false);  // present but never visible
  }
  layout->addStretch();
  return page;
}

QWidget* TFormEditorOptions::BuildHighlighterPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  styles_ = new QListWidget(page);
  for (const TLexerStyle& s : settings_.master.styles) styles_->addItem(QString::fromStdString(s.name));
  foreground_ = new QComboBox(page);
  background_ = new QComboBox(page);
  bold_ = new QCheckBox(QStringLiteral("Bold"), page);
  italic_ = new QCheckBox(QStringLiteral("Italic"), page);
  underline_ = new QCheckBox(QStringLiteral("Underline"), page);
  auto* styleBox = new QGroupBox(QStringLiteral("Styles"), page);
  auto* styleLayout = new QGridLayout(styleBox);
  styleLayout->addWidget(styles_, 0, 0, 6, 1);
  styleLayout->addWidget(new QLabel(QStringLiteral("Foreground Color"), styleBox), 0, 1);
  styleLayout->addWidget(foreground_, 1, 1);
  styleLayout->addWidget(new QLabel(QStringLiteral("Background Color"), styleBox), 2, 1);
  styleLayout->addWidget(background_, 3, 1);
  auto* fontStyles = new QHBoxLayout;
  fontStyles->addWidget(bold_);
  fontStyles->addWidget(italic_);
  fontStyles->addWidget(underline_);
  styleLayout->addLayout(fontStyles, 4, 1);
  grid->addWidget(styleBox, 0, 0, 1, 2);

  fontList_ = new QComboBox(page);
  fontList_->addItems(QFontDatabase::families());
  sizeList_ = new QComboBox(page);
  for (int size = kSmallestSize; size <= kLargestSize; ++size)
    sizeList_->addItem(QStringLiteral("%1 pt").arg(size));
  auto* fontBox = new QGroupBox(QStringLiteral("Font"), page);
  auto* fontLayout = new QHBoxLayout(fontBox);
  fontLayout->addWidget(fontList_, 1);
  fontLayout->addWidget(sizeList_);
  grid->addWidget(fontBox, 1, 0);

  keywordFormat_ = new QComboBox(page);
  for (const char* f : kKeywordFormats) keywordFormat_->addItem(QString::fromLatin1(f));
  auto* keywordBox = new QGroupBox(QStringLiteral("Keyword Formatting"), page);
  (new QVBoxLayout(keywordBox))->addWidget(keywordFormat_);
  grid->addWidget(keywordBox, 1, 1);

  folding_ = new QListWidget(page);
  for (const TFoldConstruct& c : settings_.master.constructs)
    folding_->addItem(QString::fromStdString(c.name));
  foldEnabled_ = new QCheckBox(QStringLiteral("Enabled"), page);
  staple_ = new QCheckBox(QStringLiteral("Show Staple Line"), page);
  auto* foldBox = new QGroupBox(QStringLiteral("Code Folding"), page);
  auto* foldLayout = new QGridLayout(foldBox);
  foldLayout->addWidget(folding_, 0, 0, 3, 1);
  foldLayout->addWidget(foldEnabled_, 0, 1);
  foldLayout->addWidget(staple_, 1, 1);
  grid->addWidget(foldBox, 2, 0, 1, 2);

  connect(styles_, &QListWidget::currentRowChanged, this, [this] { ShowSelectedStyle(); });
  connect(folding_, &QListWidget::currentRowChanged, this, [this] { ShowSelectedConstruct(); });
  connect(foreground_, &QComboBox::activated, this, [this](int index) {
    if (TLexerStyle* s = SelectedStyle()) s->color = foreground_->itemData(index).toUInt();
  });
  connect(background_, &QComboBox::activated, this, [this](int index) {
    if (TLexerStyle* s = SelectedStyle()) s->bgColor = background_->itemData(index).toUInt();
  });
  for (QCheckBox* box : {bold_, italic_, underline_})
    connect(box, &QCheckBox::clicked, this, [this] { SetFontStyleFromBoxes(); });
  connect(foldEnabled_, &QCheckBox::clicked, this, [this](bool on) {
    if (TFoldConstruct* c = SelectedConstruct()) c->enabled = on;
  });
  connect(staple_, &QCheckBox::clicked, this, [this](bool on) {
    if (TFoldConstruct* c = SelectedConstruct()) c->drawStaple = on;
  });
  connect(fontList_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!loading_ && index >= 0) settings_.fontName = Bytes(fontList_->itemText(index));
  });
  connect(sizeList_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!loading_ && index >= 0) settings_.fontSize = kSmallestSize + index;
  });
  connect(keywordFormat_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (loading_ || index < 0) return;
    settings_.options.SymbolFormat = index;
    emit symbolFormatChanged(index);
  });
  return page;
}

QWidget* TFormEditorOptions::BuildHeaderPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* headerAuto = new QCheckBox(QString::fromLatin1(kHeaderBox.caption), page);
  optionBoxes_.emplace_back(kHeaderBox.name, headerAuto);
  author_ = new QLineEdit(page);
  author_->setMaxLength(kAuthorMaxLength);
  copyright_ = new QLineEdit(page);
  copyright_->setMaxLength(kCopyrightMaxLength);
  preview_ = new QPlainTextEdit(page);
  preview_->setReadOnly(true);
  preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont previewFont(TSyntaxLexer::InstalledFamilyOr("Courier New"), 8);
  previewFont.setStyleHint(QFont::TypeWriter);
  preview_->setFont(previewFont);
  layout->addWidget(headerAuto, 0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Author:"), page), 1, 0);
  layout->addWidget(author_, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Copyright:"), page), 2, 0);
  layout->addWidget(copyright_, 2, 1);
  layout->addWidget(preview_, 3, 0, 1, 2);
  connect(author_, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
  connect(copyright_, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
  return page;
}

void TFormEditorOptions::FillColorList(QComboBox* list) {
  list->clear();
  for (const TNamedColor& c : NamedColors())
    list->addItem(Swatch(c.color), QString::fromLatin1(c.name),
                  QVariant::fromValue(static_cast<uint>(c.color)));
}

QCheckBox* TFormEditorOptions::OptionBox(const char* name) const {
  for (const auto& [n, box] : optionBoxes_)
    if (std::string(n) == name) return box;
  return nullptr;
}

TLexerStyle* TFormEditorOptions::SelectedStyle() {
  const int row = styles_->currentRow();
  return row >= 0 && row < static_cast<int>(settings_.master.styles.size()) ? &settings_.master.styles[row]
                                                                            : nullptr;
}

TFoldConstruct* TFormEditorOptions::SelectedConstruct() {
  const int row = folding_->currentRow();
  return row >= 0 && row < static_cast<int>(settings_.master.constructs.size())
             ? &settings_.master.constructs[row]
             : nullptr;
}

void TFormEditorOptions::ShowSelectedStyle() {
  const TLexerStyle* s = SelectedStyle();
  if (!s) return;
  foreground_->setCurrentIndex(NamedColorIndex(s->color));  // a colour without a name selects no entry
  background_->setCurrentIndex(NamedColorIndex(s->bgColor));
  bold_->setChecked(s->fontStyles & fsBold);
  italic_->setChecked(s->fontStyles & fsItalic);
  underline_->setChecked(s->fontStyles & fsUnderline);
}

void TFormEditorOptions::ShowSelectedConstruct() {
  const TFoldConstruct* c = SelectedConstruct();
  if (!c) return;
  foldEnabled_->setChecked(c->enabled);
  staple_->setChecked(c->drawStaple);
}

void TFormEditorOptions::SetFontStyleFromBoxes() {
  TLexerStyle* s = SelectedStyle();
  if (!s) return;
  s->fontStyles = (bold_->isChecked() ? fsBold : 0) | (italic_->isChecked() ? fsItalic : 0) |
                  (underline_->isChecked() ? fsUnderline : 0);
}

void TFormEditorOptions::LoadControls() {
  loading_ = true;
  const TEditorOptions& o = settings_.options;
  for (const TOptionBox& b : kGeneralBoxes) OptionBox(b.name)->setChecked(o.*b.value);
  OptionBox(kHeaderBox.name)->setChecked(o.*kHeaderBox.value);
  rightGutter_->setValue(ClampedRightGutterWidth(o.RightGutterWidth));
  tabWidth_->setValue(ClampedTabWidth(o.TabWidth));
  author_->setText(DecodeText(o.Author));
  copyright_->setText(DecodeText(o.Copyright));
  keywordFormat_->setCurrentIndex(o.SymbolFormat >= 0 && o.SymbolFormat < 4 ? o.SymbolFormat : -1);
  const int sizeIndex = settings_.fontSize - kSmallestSize;
  sizeList_->setCurrentIndex(sizeIndex >= 0 && sizeIndex < sizeList_->count() ? sizeIndex : -1);
  const int fontIndex = fontList_->findText(DecodeText(settings_.fontName));
  // A stored font that is not installed shows no choice: only a choice changes the font.
  fontList_->setCurrentIndex(fontIndex);
  if (styles_->currentRow() < 0) styles_->setCurrentRow(0);
  if (folding_->currentRow() < 0) folding_->setCurrentRow(0);
  loading_ = false;
  ShowSelectedStyle();
  ShowSelectedConstruct();
  UpdatePreview();
}

void TFormEditorOptions::StoreControls() {
  TEditorOptions& o = settings_.options;
  for (const TOptionBox& b : kGeneralBoxes) o.*b.value = OptionBox(b.name)->isChecked();
  o.*kHeaderBox.value = OptionBox(kHeaderBox.name)->isChecked();
  o.RightGutterWidth = rightGutter_->value();
  o.TabWidth = tabWidth_->value();
  o.Author = Bytes(author_->text());
  o.Copyright = Bytes(copyright_->text());
  if (keywordFormat_->currentIndex() >= 0) o.SymbolFormat = keywordFormat_->currentIndex();
  if (fontList_->currentIndex() >= 0) settings_.fontName = Bytes(fontList_->currentText());
  if (sizeList_->currentIndex() >= 0) settings_.fontSize = kSmallestSize + sizeList_->currentIndex();
}

void TFormEditorOptions::SaveToRegistry() {
  SaveEditorSettings(store_, settings_);
}

std::vector<std::string> TFormEditorOptions::HeaderPreview() const {
  const QDate today = QDate::currentDate();
  return ProgramHeader("untitled.bas", Bytes(author_->text()), Bytes(copyright_->text()), today.year(),
                       Bytes(QLocale::system().toString(today, QLocale::ShortFormat)));
}

void TFormEditorOptions::UpdatePreview() {
  if (!preview_) return;
  preview_->setPlainText(DecodeText(plat::JoinCrLf(HeaderPreview())).replace(QStringLiteral("\r\n"), "\n"));
  // Drawn in the text colour and font style of the "Comment" style.
  const TLexerStyle& comment = settings_.master.styles[bsComment];
  QFont font = preview_->font();
  font.setBold(comment.fontStyles & fsBold);
  font.setItalic(comment.fontStyles & fsItalic);
  font.setUnderline(comment.fontStyles & fsUnderline);
  preview_->setFont(font);
  QPalette palette = preview_->palette();
  palette.setColor(QPalette::Text, ToQColor(comment.color, clWindowText));
  preview_->setPalette(palette);
}

void TFormEditorOptions::showEvent(QShowEvent* event) {
  LoadControls();
  QDialog::showEvent(event);
  if (auto* box = findChild<QDialogButtonBox*>()) box->button(QDialogButtonBox::Ok)->setFocus();
}

void TFormEditorOptions::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && help_) {
    const int page = pages_->currentIndex();
    help_(kHelpTopics[page >= 0 && page < 3 ? page : 0]);
    return;
  }
  QDialog::keyPressEvent(event);
}

bool ShowEditorOptions(TFormEditorOptions& dialog, TEditorViews& views) {
  views.SyntaxToOptions(dialog.Settings());
  const int symbolFormat = dialog.Options().SymbolFormat;
  const QMetaObject::Connection live = QObject::connect(&dialog, &TFormEditorOptions::symbolFormatChanged,
                                                        &views, [&views] { views.RefreshKeywordDisplay(); });
  const bool ok = dialog.exec() == QDialog::Accepted;
  QObject::disconnect(live);
  if (ok) {
    views.OptionsToSyntax(dialog.Settings());
  } else {
    views.SyntaxToOptions(dialog.Settings());
    dialog.Settings().options.SymbolFormat = symbolFormat;
  }
  views.RefreshKeywordDisplay();
  return ok;
}

}  // namespace ide
