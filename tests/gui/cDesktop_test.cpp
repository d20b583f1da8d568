// The desktop service: what may be handed to the desktop, and that an installed recorder takes
// every request, so no viewer or browser starts.
#include "gui/cDesktop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Desktop, FilesAndWebAddressesOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"/opt/corvane/Help/Quorvel.pdf", true},
      {"https://example.org/manual", true},
      {"http://example.org", true},
      {"mailto:support@example.org", true},
      {"file:///tmp/x.txt", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"smb://server/share", false},
      {"relative/file.txt", false},
      {"vscode://open?x", false},
  };
  for (const auto& [address, ok] : cases) EXPECT_EQ(ide::IsOpenableAddress(address), ok) << address;
}

TEST(Desktop, AnInstalledRecorderTakesTheRequests) {
  auto* recorder = new ide::TRecordingDesktop;
  auto previous = ide::SetDesktop(std::unique_ptr<ide::TDesktop>(recorder));
  EXPECT_TRUE(ide::OpenDocument("/tmp/blink.bas"));
  EXPECT_FALSE(ide::OpenDocument("ftp://example.org/x"));  // refused before the desktop
  recorder->answer = false;
  EXPECT_FALSE(ide::OpenDocument("https://example.org"));
  EXPECT_EQ(recorder->opened, (std::vector<std::string>{"/tmp/blink.bas", "https://example.org"}));

  std::ostringstream out;
  ide::SetDesktop(std::make_unique<ide::TTerminalDesktop>(out));
  EXPECT_TRUE(ide::OpenDocument("https://example.org/help"));
  EXPECT_EQ(out.str(), "Open: https://example.org/help\n");
  ide::SetDesktop(std::move(previous));
}

}  // namespace
