// The image button (see cAlphaPaint.h).
#include "gui/cAlphaPaint.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/cAlphaBlend.h"

namespace ide {

TAlphaPaint::TAlphaPaint(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// A new normal picture sizes the control when AutoSize is on: the left and top stay, the width
// follows unless the control is aligned to the top or bottom, the height unless aligned left or
// right.
void TAlphaPaint::SetImage(const QImage& image) {
  image_ = image.copy();
  if (autoSize_ && image_.width() > 0 && image_.height() > 0) {
    const bool takeWidth = align_ == TAlign::alNone || align_ == TAlign::alLeft || align_ == TAlign::alRight;
    const bool takeHeight = align_ == TAlign::alNone || align_ == TAlign::alTop || align_ == TAlign::alBottom;
    resize(takeWidth ? image_.width() : width(), takeHeight ? image_.height() : height());
  }
  update();
}

void TAlphaPaint::SetImageDown(const QImage& image) {
  imageDown_ = image.copy();
  update();
}

void TAlphaPaint::SetImageDisabled(const QImage& image) {
  imageDisabled_ = image.copy();
  update();
}

void TAlphaPaint::SetAlphaBlending(bool on) {
  alphaBlending_ = on;
  update();
}

void TAlphaPaint::SetDesaturate(bool on) {
  desaturate_ = on;
  update();
}

const QImage& TAlphaPaint::CurrentPicture() const {
  if (!isEnabled() && imageDisabled_.width() >= 1 && imageDisabled_.height() >= 1) return imageDisabled_;
  if (state_ == TState::Pressed) return imageDown_;
  return image_;
}

QImage TAlphaPaint::Render() const {
  QImage canvas(size(), QImage::Format_ARGB32);
  if (canvas.isNull()) return canvas;
  canvas.fill(palette().color(backgroundRole()));
  const QImage& picture = CurrentPicture();
  if (alphaBlending_ && picture.width() > 0 && picture.height() > 0) {
    QImage copy = picture.convertToFormat(QImage::Format_ARGB32);
    if (desaturate_) {
      TAlphaUnit& unit = AlphaUnit();
      unit.SetBlendDesaturate(true);
      DrawAlphaBitmap(copy, canvas, 0, 0);
      unit.SetBlendDesaturate(false);
    } else {
      DrawAlphaBitmap(copy, canvas, 0, 0);
    }
  } else if (!picture.isNull()) {
    // Drawn as a plain bitmap: its colours as they are, the alpha channel not looked at.
    QImage opaque = picture.convertToFormat(QImage::Format_ARGB32);
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.drawImage(QRect(0, 0, picture.width(), picture.height()), opaque);
  }
  return canvas;
}

void TAlphaPaint::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Render());
}

void TAlphaPaint::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (disableMouseEvents_) return;
  if (!imageDown_.isNull()) {
    state_ = TState::Pressed;
    repaint();
  }
  if (OnMouseDown) OnMouseDown(*event);
}

void TAlphaPaint::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (disableMouseEvents_) return;
  state_ = TState::Normal;
  repaint();
  if (OnMouseUp) OnMouseUp(*event);
}

void TAlphaPaint::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (disableMouseEvents_) return;
  if (OnMouseMove) OnMouseMove(*event);
}

}  // namespace ide
