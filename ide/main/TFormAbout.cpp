// The About box; see the header.
#include "ide/main/TFormAbout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <fstream>
#include <iterator>

#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cUtilities.h"
#include "gui/cDesktop.h"
#include "gui/cUiFont.h"
#include "ide/main/cHelp.h"

namespace ide {

namespace {

constexpr const char* kVersionStamp = "CORVANE-FILE-VERSION:";

std::string Joined(const std::array<int, 4>& n) {
  return std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) + "." +
         std::to_string(n[3]);
}

// The logo: the product name on a blue gradient, drawn so the kit needs no picture file.
QPixmap LogoPicture() {
  QPixmap picture(180, 44);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient gradient(0, 0, 0, 44);
  gradient.setColorAt(0, QColor(40, 96, 176));
  gradient.setColorAt(1, QColor(14, 48, 112));
  painter.setBrush(gradient);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(0, 2, 178, 40), 6, 6);
  QFont font = plg::UiFont();
  font.setPixelSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 2, 178, 40), Qt::AlignCenter, "Corvane BASIC");
  return picture;
}

// The driver's version is shown for the native back end, and for a kind that no row of the table
// names (a driver of its own).
bool ShowsDriverVersion(int dodevurerKind) {
  return dodevurerKind == cv::dkNative || dodevurerKind >= cv::kDodevurerKindCount;
}

}  // namespace

std::string AboutVersionText(const std::optional<std::array<int, 4>>& ideVersion, int dodevurerKind,
                             const std::optional<std::array<int, 4>>& driverVersion, int lastError) {
  if (!ideVersion) return "Version E " + std::to_string(lastError);
  std::string text = "Version " + Joined(*ideVersion);
  if (ShowsDriverVersion(dodevurerKind) && driverVersion) text += " - ZAD " + Joined(*driverVersion);
  return text;
}

std::optional<std::array<int, 4>> GetFileVersionNumbers(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string stamp = kVersionStamp;
  for (size_t at = bytes.find(stamp); at != std::string::npos; at = bytes.find(stamp, at + 1)) {
    std::array<int, 4> n{};
    size_t p = at + stamp.size();
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) {
      size_t digits = 0;
      long value = 0;
      while (p < bytes.size() && bytes[p] >= '0' && bytes[p] <= '9' && digits < 6) {
        value = value * 10 + (bytes[p] - '0');
        ++p;
        ++digits;
      }
      ok = digits > 0;
      n[i] = static_cast<int>(value);
      if (ok && i < 3) {
        ok = p < bytes.size() && bytes[p] == '.';
        ++p;
      }
    }
    if (ok) return n;
  }
  return std::nullopt;
}

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("FormAbout");
  setWindowTitle("About");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(kAboutWidth, kAboutHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  imageMain_ = new QLabel(this);
  imageMain_->setObjectName("ImageMain");
  imageMain_->setPixmap(LogoPicture());
  imageMain_->setGeometry(12, 10, 180, 44);
  imageMain_->setToolTip(ide::WebAddresses().productHome);
  imageMain_->setCursor(Qt::PointingHandCursor);

  registered_ = new QLabel(QString::fromUtf8("\u00ae"), this);
  registered_->setGeometry(194, 10, 12, 14);

  label1_ = new QLabel(QString::fromLatin1(ide::WebAddresses().productHome), this);
  label1_->setObjectName("Label1");
  label1_->setGeometry(12, 58, 340, 16);
  label1_->setToolTip(ide::WebAddresses().productHome);
  label1_->setStyleSheet("color: #1f4fa0; text-decoration: underline;");
  label1_->setCursor(Qt::PointingHandCursor);

  labelOstrale_ =
      new QLabel(QString::fromStdString(cv::GetLegalCopyright().empty() ? "Copyright (C) Ostrale UK"
                                                                        : cv::GetLegalCopyright()),
                 this);
  labelOstrale_->setObjectName("LabelOstrale");
  labelOstrale_->setGeometry(12, 78, 340, 16);
  labelOstrale_->setToolTip(ide::WebAddresses().makerHome);
  labelOstrale_->setCursor(Qt::PointingHandCursor);

  legal_ = new QLabel(
      "Protected by copyright law. Copying or handing on this program is allowed only as its "
      "licence states.",
      this);
  legal_->setWordWrap(true);
  legal_->setGeometry(12, 96, 343, 36);
  legal_->setStyleSheet("color: gray;");

  labelIDE_ = new QLabel("Version 0.0.0.0", this);
  labelIDE_->setObjectName("LabelIDE");
  labelIDE_->setGeometry(12, 136, 343, 16);
  labelIDE_->setStyleSheet("color: gray;");

  labelDM_ = new QLabel("Debug mode enabled", this);
  labelDM_->setObjectName("LabelDM");
  labelDM_->setGeometry(220, 10, 135, 16);
  labelDM_->hide();
  labelInfo_ = new QLabel("BETA", this);
  labelInfo_->setObjectName("LabelInfo");
  labelInfo_->setGeometry(220, 28, 135, 16);
  labelInfo_->hide();

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(8, 156, 351, 2);

  buttonOK_ = new QPushButton("Ok", this);
  buttonOK_->setObjectName("ButtonOK");
  buttonOK_->setGeometry(kAboutWidth - 87, 166, 75, 25);
  buttonOK_->setDefault(true);
  connect(buttonOK_, &QPushButton::clicked, this, &QDialog::accept);

  for (QLabel* link : {imageMain_, label1_, labelOstrale_}) link->installEventFilter(this);
}

void TFormAbout::FillTexts() {
  for (QLabel* label : {label1_, labelOstrale_, legal_, labelIDE_}) {
    QFont font = label->font();
    font.setFamily(plg::UiFont().family());
    label->setFont(font);
  }
  std::array<int, 4> ide{};
  std::optional<std::array<int, 4>> ideVersion;
  if (cv::GetFileVersionNumbers(ide)) ideVersion = ide;
  std::optional<std::array<int, 4>> driver;
  const int kind = cv::GetDodevurerKind();
  if (ShowsDriverVersion(kind)) {
    const std::string program = cv::GetDodevurerProgramPath();
    if (!program.empty()) driver = GetFileVersionNumbers(program);
  }
  labelIDE_->setText(QString::fromStdString(AboutVersionText(ideVersion, kind, driver, 0)));
}

void TFormAbout::showEvent(QShowEvent* event) {
  FillTexts();
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

void TFormAbout::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (auto* label = qobject_cast<QLabel*>(watched)) {
      OpenDocument(label->toolTip().toStdString());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ide
