#pragma once
// The IDE's help: the language reference beside the program ("docs/corvane.pdf"), the page of
// context topics ("Help/Quorvel.html", one anchor per topic), and the web pages behind the Help
// menu and the About box. Everything is opened through the desktop service (gui/cDesktop.h),
// so tests record what would open and no browser starts.
//
// The design choice a reader needs: there is no compiled-help viewer on Linux, so the topics live
// in one HTML page of our own and a topic is an anchor in it: OpenHelpTopic hands the desktop
// "file://" + path + "#" + topic, the rule for every help file that is not a ".chm". A ".chm"
// file, should one be named, is handed over as a plain file.
#include <string>

namespace ide {

// Topics of the context help, and the windows they name.
inline constexpr const char* kTopicCompileOptions = "ide_OptionsCompileAndProgram.htm";
inline constexpr const char* kTopicTabGeneral = "ide_TabGeneral.htm";
inline constexpr const char* kTopicTabHighlighter = "ide_TabHighlighter.htm";
inline constexpr const char* kTopicTabHeader = "ide_TabHeader.htm";
inline constexpr const char* kTopicTabOnlineUpdate = "ide_TabOnlineUpdate.htm";
inline constexpr const char* kTopicFilePermissionPlugin = "ide_FilePermissionPlugin.htm";
inline constexpr const char* kTopicFilePermission = "ide_FilePermission.htm";
inline constexpr const char* kTopicPrintPreview = "ide_PrintPreview.htm";
inline constexpr const char* kWindowContext = "WindowContext";
inline constexpr const char* kWindowMessage = "WindowMessage";

// The web addresses of the Help menu and the About box.
struct TWebAddresses {
  const char* productHome;      // the product's home page
  const char* makerHome;        // the maker's home page
  const char* forum;            // the maker's forum
  const char* onlineReference;  // the online language reference
};
const TWebAddresses& WebAddresses();

// ProgramFolder + "/Help/Quorvel.html".
std::string HelpFile();
// ProgramFolder + "/docs/corvane.pdf".
std::string LanguageReferenceFile();

// Opens a help file; neither call reports a failure.
void OpenHelpFile(const std::string& path);
// The address a topic opens: "file://" + path + "#" + topic (any file that is not a ".chm").
std::string HelpTopicAddress(const std::string& path, const std::string& topic);
void OpenHelpTopic(const std::string& path, const std::string& window, const std::string& topic);
// A topic of the IDE's own help file.
void OpenIdeHelpTopic(const std::string& topic, const std::string& window = kWindowContext);

// The Help menu's commands.
void OpenLanguageReference();  // the document when present, else the online reference
void OpenProductHomePage();
void OpenForum();

}  // namespace ide
