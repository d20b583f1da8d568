// The help commands and the About box's version line, with a recording desktop so nothing opens:
// topics as "file://" addresses with the topic after "#", the language reference or its online
// page, and the version line with and without the driver's numbers.
#include "ide/main/cHelp.h"

#include <gtest/gtest.h>

#include "compiler/driver/cOS.h"
#include "gui/cDesktop.h"
#include "ide/main/TFormAbout.h"
#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

class Help : public ::testing::Test {
 protected:
  Help() {
    dir_.write("local.token", "");
    cv::SetProgramFolder(dir_.path());
    auto desktop = std::make_unique<ide::TRecordingDesktop>();
    desktop_ = desktop.get();
    previous_ = ide::SetDesktop(std::move(desktop));
  }
  ~Help() override {
    ide::SetDesktop(std::move(previous_));
    cv::SetProgramFolder("");
  }
  cvtest::ScratchDir dir_;
  ide::TRecordingDesktop* desktop_ = nullptr;
  std::unique_ptr<ide::TDesktop> previous_;
};

TEST_F(Help, TopicsOpenAsAnchorsOfTheHelpPage) {
  ide::OpenIdeHelpTopic(ide::kTopicTabHighlighter);
  ide::OpenHelpTopic("/opt/kit dir/Help/Other.HTML", ide::kWindowMessage, ide::kTopicFilePermission);
  // A compiled-help file is handed over as a file, without its topic.
  ide::OpenHelpTopic("/opt/kit/Help/Quorvel.CHM", ide::kWindowContext, ide::kTopicPrintPreview);
  ASSERT_EQ(desktop_->opened.size(), 3u);
  EXPECT_EQ(desktop_->opened[0], "file://" + dir_.path() + "/Help/Quorvel.html#ide_TabHighlighter.htm");
  EXPECT_EQ(desktop_->opened[1], "file:///opt/kit%20dir/Help/Other.HTML#ide_FilePermission.htm");
  EXPECT_EQ(desktop_->opened[2], "/opt/kit/Help/Quorvel.CHM");
}

TEST_F(Help, TheLanguageReferenceOpensWhenPresentElseItsOnlinePage) {
  ide::OpenLanguageReference();
  const std::string pdf = dir_.write("docs/corvane.pdf", "%PDF-1.4");
  ide::OpenLanguageReference();
  ide::OpenProductHomePage();
  ide::OpenForum();
  EXPECT_EQ(desktop_->opened,
            (std::vector<std::string>{ide::WebAddresses().onlineReference, pdf,
                                      ide::WebAddresses().productHome, ide::WebAddresses().forum}));
  // Every address the menu and the About box carry is one the desktop service hands on.
  for (const char* address : {ide::WebAddresses().productHome, ide::WebAddresses().makerHome,
                              ide::WebAddresses().forum, ide::WebAddresses().onlineReference})
    EXPECT_TRUE(ide::IsOpenableAddress(address)) << address;
}

TEST(HelpPage, TheKitsHelpPageHoldsAnAnchorForEveryTopic) {
  std::string page;
  ASSERT_TRUE(plat::ReadFileBytes(cvtest::KitDir() + "/Help/Quorvel.html", page));
  for (const char* topic : {ide::kTopicCompileOptions, ide::kTopicTabGeneral, ide::kTopicTabHighlighter,
                            ide::kTopicTabHeader, ide::kTopicTabOnlineUpdate, ide::kTopicFilePermissionPlugin,
                            ide::kTopicFilePermission, ide::kTopicPrintPreview})
    EXPECT_NE(page.find(std::string("id=\"") + topic + "\""), std::string::npos) << topic;
}

TEST(AboutVersion, TheDriverPartShowsOnlyForTheNativeKindsWithVersionFacts) {
  const std::array<int, 4> ide{2, 1, 0, 7};
  const std::array<int, 4> driver{3, 4, 5, 6};
  struct Case {
    std::optional<std::array<int, 4>> ide;
    int kind;
    std::optional<std::array<int, 4>> driver;
    std::string expected;
  };
  const Case cases[] = {
      {ide, 0, driver, "Version 2.1.0.7 - ZAD 3.4.5.6"},
      {ide, 0, std::nullopt, "Version 2.1.0.7"},
      {ide, 6, driver, "Version 2.1.0.7"},
      {ide, 4, driver, "Version 2.1.0.7"},
      {ide, 7, driver, "Version 2.1.0.7 - ZAD 3.4.5.6"},
      {std::nullopt, 0, driver, "Version E 2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ide::AboutVersionText(c.ide, c.kind, c.driver, 2), c.expected) << "kind " << c.kind;
}

TEST(AboutVersion, TheStampOfAProgramFileIsFoundAmongItsBytes) {
  cvtest::ScratchDir dir;
  std::string bytes(
      "\x7f"
      "ELF\0\0junk",
      10);
  bytes += "CORVANE-FILE-VERSION:1.2";  // cut short: not a stamp
  bytes += std::string("\0", 1) + "CORVANE-FILE-VERSION:0.1.0.12" + std::string("\0tail", 5);
  EXPECT_EQ(ide::GetFileVersionNumbers(dir.write("prog", bytes)), (std::array<int, 4>{0, 1, 0, 12}));
  EXPECT_FALSE(ide::GetFileVersionNumbers(dir.write("plain", "no stamp here")).has_value());
  EXPECT_FALSE(ide::GetFileVersionNumbers(dir.file("missing")).has_value());
}

}  // namespace
