#pragma once
// TAlphaPaint: a picture control used as a button or status picture. It shows Image, ImageDown
// while the mouse button is held on it (only when ImageDown has a picture) and ImageDisabled
// while disabled (only when that picture is at least 1 x 1), drawn with its alpha channel
// through the program's drawing unit, grey with Desaturate.
//
// The control paints onto a picture of its own background colour and shows the result, since a
// Qt painter cannot read back what lies under the control. Pictures are copied when assigned.
#include <QImage>
#include <QWidget>
#include <functional>

namespace ide {

class TAlphaPaint : public QWidget {
 public:
  enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
  enum class TState { Normal, Pressed };
  using TMouseHandler = std::function<void(QMouseEvent&)>;

  explicit TAlphaPaint(QWidget* parent = nullptr);

  void SetImage(const QImage& image);
  void SetImageDown(const QImage& image);
  void SetImageDisabled(const QImage& image);
  const QImage& Image() const { return image_; }
  const QImage& ImageDown() const { return imageDown_; }
  const QImage& ImageDisabled() const { return imageDisabled_; }

  void SetAlphaBlending(bool on);
  bool AlphaBlending() const { return alphaBlending_; }
  void SetDesaturate(bool on);
  bool Desaturate() const { return desaturate_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  bool AutoSize() const { return autoSize_; }
  void SetDisableMouseEvents(bool on) { disableMouseEvents_ = on; }
  bool DisableMouseEvents() const { return disableMouseEvents_; }
  void SetAlign(TAlign align) { align_ = align; }
  TAlign Align() const { return align_; }

  TState State() const { return state_; }
  // The picture the control shows in its present state.
  const QImage& CurrentPicture() const;
  // What the control draws, as a picture of its own size.
  QImage Render() const;

  // Called after the control has handled the event (unless DisableMouseEvents).
  TMouseHandler OnMouseDown, OnMouseUp, OnMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QImage image_, imageDown_, imageDisabled_;
  bool alphaBlending_ = true;
  bool desaturate_ = false;
  bool autoSize_ = false;
  bool disableMouseEvents_ = false;
  TAlign align_ = TAlign::alNone;
  TState state_ = TState::Normal;
};

}  // namespace ide
