#pragma once
// TFormSelectCom, the small modal picker of one serial port present on the machine; the wizard
// uses it to fill the "<com#>" placeholder of a programmer's parameters.
//
// The design choice a reader needs: the list is filled before the window is run (and again when
// it shows), and Ok's rule lives in ButtonOkClick, so a caller that runs the picker through the
// dialog service gets the same SelectedPort whether the window was shown or answered by a script.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace ide {

class TFormSelectCom : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSelectCom(QWidget* parent = nullptr);

  // The ports present; QSerialPortInfo's list unless a caller sets another source.
  std::function<std::vector<std::string>()> PortSource;

  // Fills the list: the ports, or the disabled single item "No com ports found"; the first is
  // selected.
  void FillList();
  void ListPorts(std::vector<std::string>& list) const;
  // Takes the selection ("No com ports found" gives none) and closes with OK.
  void ButtonOkClick();

  std::string SelectedPort;
  QComboBox* Combo() const { return combo_; }
  QPushButton* ButtonOk() const { return ok_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* label_;
  QComboBox* combo_;
  QPushButton* ok_;
};

// Runs the picker modally for parameters that hold "<com#>": the first one becomes the chosen
// port, or the stand-in port when none was chosen or the picker was closed. Parameters without
// the placeholder come back unchanged and nothing is shown.
std::string ChooseComPort(const std::string& params, QWidget* parent,
                          const std::function<std::vector<std::string>()>& ports = {});

}  // namespace ide
