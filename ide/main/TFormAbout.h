#pragma once
// TFormAbout, the About box: the product logo with its registered mark, the links to the
// product's and the maker's home pages, the copyright and a short legal notice, and the version
// line of the IDE with, for the native 8-bit toolsuite, the version of its driver program.
//
// The design choice a reader needs: the version line is computed by AboutVersionText from plain
// numbers each time the box is shown, so the rule (which toolsuite kinds add the driver's numbers,
// what shows without version facts) is tested without reading any program file.
#include <QDialog>
#include <array>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace ide {

inline constexpr int kAboutWidth = 367, kAboutHeight = 200;

// The version line: "Version a.b.c.d", then " - ZAD " + the driver's four numbers when the
// toolsuite kind is 0 or above 6 and the driver carries version facts; "Version E " + the last
// error code when the IDE itself has none.
std::string AboutVersionText(const std::optional<std::array<int, 4>>& ideVersion, int dodevurerKind,
                             const std::optional<std::array<int, 4>>& driverVersion, int lastError = 0);

// The version facts a program file carries: the numbers of the stamp the kit's programs hold
// ("CORVANE-FILE-VERSION:" followed by "a.b.c.d"); none for a file without one.
std::optional<std::array<int, 4>> GetFileVersionNumbers(const std::string& path);

class TFormAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAbout(QWidget* parent = nullptr);

  // Fills the texts as showing does (tests and the Help menu call it before exec).
  void FillTexts();

  QLabel* VersionLabel() const { return labelIDE_; }
  QLabel* LinkLabel() const { return label1_; }
  QLabel* CopyrightLabel() const { return labelOstrale_; }
  QLabel* LogoLabel() const { return imageMain_; }
  QLabel* DebugModeLabel() const { return labelDM_; }
  QLabel* BetaLabel() const { return labelInfo_; }
  QPushButton* OkButton() const { return buttonOK_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* imageMain_;
  QLabel* registered_;
  QLabel* label1_;
  QLabel* labelOstrale_;
  QLabel* legal_;
  QLabel* labelIDE_;
  QLabel* labelDM_;
  QLabel* labelInfo_;
  QPushButton* buttonOK_;
};

}  // namespace ide
