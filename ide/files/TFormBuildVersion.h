#pragma once
// The version dialog "Version Information": major, minor, release and build in spin boxes
// (0 to the rollover value, wrapping), the rollover value (9 to 255, not wrapping), the check box
// "Enable version information", "OK" and "Cancel".
//
// The design choice a reader needs: the fields are spin boxes, so the editing keys (arrows,
// Delete, Backspace, Home, End) work as everywhere and only digits are typed in; OK still corrects
// each number field from its text (ClampField), since a field can hold a number above a rollover
// lowered after it was typed.
#include <QDialog>
#include <string_view>

#include "ide/files/TFileItem.h"

class QCheckBox;
class QSpinBox;

namespace ide {

class TFormBuildVersion : public QDialog {
  Q_OBJECT

 public:
  explicit TFormBuildVersion(QWidget* parent = nullptr);

  // Step 1: the rollover sets each number's maximum; the check box and the numbers follow.
  void Load(const TVersionNumbers& version);
  // The values after OK: the corrected numbers, the rollover and the check box.
  TVersionNumbers Values() const;
  // Text that is not a number, or a negative number, gives 0; a number above the rollover gives
  // the rollover.
  static int ClampField(std::string_view text, int rollover);
  // OK's step: corrects the four number fields.
  void ClampFields();

  QSpinBox* Number(int index) const { return numbers_[index]; }  // 0 major ... 3 build
  QSpinBox* Rollover() const { return rollover_; }
  QCheckBox* EnableBox() const { return enable_; }

 private:
  QSpinBox* numbers_[4] = {};
  QSpinBox* rollover_ = nullptr;
  QCheckBox* enable_ = nullptr;
};

}  // namespace ide
