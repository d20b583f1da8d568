// The plug-in manager library against a stand-in IDE: finding this process in the IDE's table,
// each of the six functions as the request the IDE receives, texts passed byte for byte, and the
// library without an IDE, with an IDE that has gone and with a damaged table.
#include "plugins/common/QVPluginMgr.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/EnvGuard.h"
#include "support/StandInIde.h"
#include "support/TestPaths.h"

namespace {

using cvtest::IdeRequest;

class PluginManagerLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime folder is the name space of the blocks, mutexes and windows.
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    env_.unset("CORVANE_IPC_FOLDER");
  }
  void TearDown() override { plg::PluginLink().Disconnect(); }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

TEST_F(PluginManagerLibrary, WithoutAnIdeNothingIsConnectedAndNothingHappens) {
  plg::Connect(1234);
  EXPECT_EQ(plg::PluginLink().ToolWindow(), 1234);
  EXPECT_FALSE(plg::PluginLink().Attached());
  EXPECT_EQ(plg::IsConnected(), 0);
  plg::SetPageNew("Font.bas");
  plg::SetPageText("text");
  int32_t column = -5, line = -5;
  plg::GetPageCursorPos(column, line);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(line, 1);
  plg::SetPageCursorPos(1, 2);
  plg::SetPageText(nullptr);
  plg::SetPageNew(nullptr);
}

TEST_F(PluginManagerLibrary, ConnectFindsThisProcessAmongThePlugins) {
  cvtest::StandInIde ide(scratch_.path(), 5150, ::getpid(), 3);
  ASSERT_TRUE(ide.Valid());
  plg::Connect(77);
  const plg::TPluginLink& link = plg::PluginLink();
  EXPECT_TRUE(link.Attached());
  EXPECT_EQ(link.PluginID(), 5150);
  EXPECT_EQ(link.IdeWindow(), ide.Window());
  EXPECT_EQ(link.DataFile(), ide.DataFile());
  EXPECT_EQ(plg::IsConnected(), 1);
  ASSERT_TRUE(ide.WaitForRequests(1, 1000));
  const IdeRequest r = ide.Requests().front();
  EXPECT_TRUE(r.get);
  EXPECT_EQ(r.code, 0x8000);
}

TEST_F(PluginManagerLibrary, AProcessTheIdeDidNotStartIsNotConnected) {
  cvtest::StandInIde ide(scratch_.path(), 5150, ::getpid() + 1);
  ASSERT_TRUE(ide.Valid());
  plg::Connect(77);
  EXPECT_FALSE(plg::PluginLink().Attached());
  EXPECT_EQ(plg::IsConnected(), 0);
  plg::SetPageText("never sent");
  EXPECT_TRUE(ide.Requests().empty());
}

TEST_F(PluginManagerLibrary, EachFunctionIsTheRequestTheIdeServes) {
  cvtest::StandInIde ide(scratch_.path());
  ASSERT_TRUE(ide.Valid());
  ide.SetCaret(7, 42);
  plg::Connect(77);

  plg::SetPageNew("DejaVuSans.bas");
  // 8-bit text with CR LF line ends reaches the IDE as it was given.
  const std::string text = "' code for \xE9\r\nmodule X\r\n";
  plg::SetPageText(text.c_str());
  int32_t column = 0, line = 0;
  plg::GetPageCursorPos(column, line);
  plg::SetPageCursorPos(1, 45);

  EXPECT_EQ(column, 7);
  EXPECT_EQ(line, 42);
  const std::vector<IdeRequest> r = ide.Requests();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_FALSE(r[0].get);
  EXPECT_EQ(r[0].code, 3);
  EXPECT_EQ(r[0].text, "DejaVuSans.bas");
  EXPECT_FALSE(r[1].get);
  EXPECT_EQ(r[1].code, 6);
  EXPECT_EQ(r[1].text, text);
  EXPECT_TRUE(r[2].get);
  EXPECT_EQ(r[2].code, 0x800E);
  EXPECT_FALSE(r[3].get);
  EXPECT_EQ(r[3].code, 10);
  EXPECT_EQ(r[3].integers, (std::vector<int32_t>{1, 45}));
}

TEST_F(PluginManagerLibrary, TheCaretOfAnIdeWithoutAFileIsTheFirstPosition) {
  cvtest::StandInIde ide(scratch_.path());
  ASSERT_TRUE(ide.Valid());
  ide.SetCaret(9, 9);
  plg::Connect(77);
  plg::SetPageCursorPos(30, 40);  // leaves 30, 40 in the block
  ide.SetFileOpen(false);
  int32_t column = 0, line = 0;
  plg::GetPageCursorPos(column, line);
  EXPECT_EQ(column, 1) << "what an earlier request left in the block is not taken for an answer";
  EXPECT_EQ(line, 1);
}

TEST_F(PluginManagerLibrary, AnIdeThatHasGoneAnswersNothingAndCostsNoWait) {
  cvtest::StandInIde ide(scratch_.path());
  ASSERT_TRUE(ide.Valid());
  plg::Connect(77);
  ASSERT_EQ(plg::IsConnected(), 1);
  ide.CloseWindow();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(plg::IsConnected(), 0);
  plg::SetPageText("lost");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(PluginManagerLibrary, ADamagedTableConnectsNothing) {
  cvtest::StandInIde ide(scratch_.path());
  ASSERT_TRUE(ide.Valid());
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto le = [](int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return s;
  };
  const Case cases[] = {
      {"empty", ""},
      {"a huge count and nothing behind it", le(1) + le(0x7FFFFFFF)},
      {"a negative count", le(1) + le(-5)},
      {"an entry cut off inside its names", le(1) + le(1) + le(::getpid()) + le(12) + "Mutex_12"},
      {"strings that never end", le(1) + le(2) + le(1) + le(2) + std::string(65000, 'x')},
      {"our process with PluginID 0",
       le(1) + le(1) + le(::getpid()) + le(0) + std::string("M\0B\0D\0S\0", 8)},
  };
  for (const Case& c : cases) {
    ide.WriteTableBytes(c.bytes);
    plg::Connect(77);
    EXPECT_FALSE(plg::PluginLink().Attached()) << c.what;
    EXPECT_EQ(plg::IsConnected(), 0) << c.what;
  }
}

}  // namespace
