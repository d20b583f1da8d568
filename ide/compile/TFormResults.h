#pragma once
// TFormResults, the results panel: either the success summary of the last compile (device and
// clock, program and data memory with two bars that grow over 250 ms, the build version and the
// date of the HEX image) or the list of the compiler's messages, one line per results item, from
// which a click leads to the source line.
//
// The design choice a reader needs: the panel never reads files itself; it shows what the
// process's TCompilerResults holds (LoadProjectResults only asks that object to read a source's
// project file), so the compile command and a tab change refill it the same way.
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QStandardItemModel;
class QTreeView;

namespace cv {
class TCompilerResults;
}

namespace ide {

// The data of one line of the message tree.
struct ResultsNode {
  std::string Text;
  std::string FileName;
  int32_t Line = 0;
  int32_t Column = 0;
  int32_t Kind = 0;
  int32_t ImageIndex = 0;
  int32_t BackColour = 0;  // 0x00BBGGRR
  int32_t TextColour = 0;
};

// A colour value 0x00BBGGRR as Qt's colour.
QColor ColourOfValue(int32_t value);

class TResultsBar : public QWidget {
 public:
  explicit TResultsBar(const QString& name, QWidget* parent);
  double current = 0;
  double target = 0;
  double step = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFormResults : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTimerInterval = 10;
  static constexpr int kAnimationMs = 250;
  static constexpr int kBarPictureWidth = 104;

  explicit TFormResults(QWidget* parent = nullptr);

  bool HasSuccess() const;
  bool HasMessages() const;
  bool HasAnything() const { return HasSuccess() || HasMessages(); }

  // View 0 the message list, 1 the success summary.
  int View() const { return view_; }
  void ShowView(int view);
  bool CanToggle() const;
  void Toggle();

  void ClearTree();
  void Refill();
  void LoadProjectResults(const std::string& sourcePath);
  void SetVersionText(const std::string& text);
  void FillSuccess();
  // "<n> program bytes used, <m> variable bytes used".
  std::string SuccessSummary() const;
  // The first error line, else the first warning line.
  std::optional<ResultsNode> FirstProblemItem() const;

  // The lines of the tree as they are shown.
  int LineCount() const;
  ResultsNode Node(int row) const;

  std::function<void(const ResultsNode&)> OnItemClick;
  std::function<void()> OnToggle;
  std::function<void()> OnVersionClick;

  QWidget* PanelSuccess() const { return panelSuccess_; }
  QWidget* PanelFail() const { return panelFail_; }
  QTreeView* Tree() const { return tree_; }
  QLabel* Label(const std::string& name) const;
  TResultsBar* CodeBar() const { return barCode_; }
  TResultsBar* DataBar() const { return barData_; }
  QTimer& Timer() { return timer_; }
  // One tick of the bar animation.
  void TimerTick();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceRightLabels();
  void Underline(bool on);
  const cv::TCompilerResults& Results() const;

  QWidget* panelSuccess_ = nullptr;
  QWidget* panelFail_ = nullptr;
  QLabel* labelTitle_ = nullptr;
  QLabel* labelVersion_ = nullptr;
  QLabel* labelDate_ = nullptr;
  QLabel* labelTime_ = nullptr;
  QLabel* labelCode_ = nullptr;
  QLabel* labelData_ = nullptr;
  TResultsBar* barCode_ = nullptr;
  TResultsBar* barData_ = nullptr;
  QTreeView* tree_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QTimer timer_;
  int view_ = 1;
  std::string versionText_;
};

}  // namespace ide
