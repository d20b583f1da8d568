// The desktop service (see cDesktop.h).
#include "gui/cDesktop.h"

#include <QDesktopServices>
#include <QUrl>
#include <ostream>

namespace ide {

namespace {

std::unique_ptr<TDesktop>& Installed() {
  static std::unique_ptr<TDesktop> desktop;
  return desktop;
}

QUrl UrlOf(const std::string& fileOrAddress) {
  const QString text = QString::fromStdString(fileOrAddress);
  if (text.startsWith('/')) return QUrl::fromLocalFile(text);
  return QUrl(text, QUrl::StrictMode);
}

}  // namespace

bool IsOpenableAddress(const std::string& fileOrAddress) {
  if (fileOrAddress.empty()) return false;
  const QUrl url = UrlOf(fileOrAddress);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == "file" || scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool OpenDocument(const std::string& fileOrAddress) {
  if (!IsOpenableAddress(fileOrAddress)) return false;
  std::unique_ptr<TDesktop>& desktop = Installed();
  if (!desktop) desktop = std::make_unique<TQtDesktop>();
  return desktop->Open(fileOrAddress);
}

std::unique_ptr<TDesktop> SetDesktop(std::unique_ptr<TDesktop> desktop) {
  std::unique_ptr<TDesktop> previous = std::move(Installed());
  Installed() = std::move(desktop);
  return previous;
}

bool TQtDesktop::Open(const std::string& fileOrAddress) {
  return QDesktopServices::openUrl(UrlOf(fileOrAddress));
}

bool TTerminalDesktop::Open(const std::string& fileOrAddress) {
  out_ << "Open: " << fileOrAddress << '\n';
  out_.flush();
  return true;
}

}  // namespace ide
