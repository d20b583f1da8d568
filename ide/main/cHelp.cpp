// The help commands and the help file's addresses; see the header.
#include "ide/main/cHelp.h"

#include <QUrl>

#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace ide {

const TWebAddresses& WebAddresses() {
  // The kit's own pages; ".example" names stay ours until the project has a public site.
  static const TWebAddresses addresses = {
      "https://corvane.ostrale.example/",
      "https://www.ostrale.example/",
      "https://forum.ostrale.example/corvane/",
      "https://corvane.ostrale.example/reference/",
  };
  return addresses;
}

std::string HelpFile() {
  return cv::ChildNoCase(cv::ChildNoCase(cv::ProgramFolder(), "Help"), "Quorvel.html");
}

std::string LanguageReferenceFile() {
  return cv::ChildNoCase(cv::ChildNoCase(cv::ProgramFolder(), "docs"), "corvane.pdf");
}

void OpenHelpFile(const std::string& path) {
  OpenDocument(path);
}

std::string HelpTopicAddress(const std::string& path, const std::string& topic) {
  // "file://" + path + "#" + topic, with blanks and other signs of the path written as a URL
  // carries them, so a program folder with a blank in its name still opens.
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(path));
  url.setFragment(QString::fromStdString(topic));
  return url.toString(QUrl::FullyEncoded).toStdString();
}

void OpenHelpTopic(const std::string& path, const std::string& window, const std::string& topic) {
  (void)window;  // the page has one window; the name only mattered to the compiled-help viewer
  if (plat::LowerAscii(plat::ExtractFileExt(path)) == ".chm") {
    OpenDocument(path);
    return;
  }
  OpenDocument(HelpTopicAddress(path, topic));
}

void OpenIdeHelpTopic(const std::string& topic, const std::string& window) {
  OpenHelpTopic(HelpFile(), window, topic);
}

void OpenLanguageReference() {
  const std::string file = LanguageReferenceFile();
  OpenDocument(plat::FileExists(file) ? file : std::string(WebAddresses().onlineReference));
}

void OpenProductHomePage() {
  OpenDocument(WebAddresses().productHome);
}

void OpenForum() {
  OpenDocument(WebAddresses().forum);
}

}  // namespace ide
