// The guard and the hand-over hook inside one process, for the block contents that two real
// processes (cStartup_test) cannot easily arrange: a block without a zero byte, a block that was
// created earlier with another size, and messages other than the hand-over. Two guard objects in
// one process behave as two processes do: each holds its own share of the named objects.
#include "ide/shell/cSingleInstance.h"

#include <gtest/gtest.h>

#include <sstream>

#include "plugins/common/cRequestBlock.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

class Guard : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_RUNTIME_DIR", dir_.path());
    env_.set("XDG_CONFIG_HOME", dir_.file("config"));
    env_.set("TMPDIR", dir_.file("tmp"));
    env_.unset("CORVANE_IPC_FOLDER");
  }
  // Actions that record what the hook did.
  ide::THandOverActions Recording() {
    ide::THandOverActions a;
    a.fileExists = [](const std::string& name) { return !name.empty(); };
    a.openOrActivate = [this](const std::string& name) { opened_.push_back(name); };
    a.restoreIfMinimized = [this] { ++restored_; };
    a.forceForeground = [this] { ++forward_; };
    return a;
  }
  plat::IpcMessage HandOver(const ide::TSingleInstance& g) const {
    plat::IpcMessage m;
    m.message = g.HandOverMessage();
    return m;
  }
  std::string RawBlock(size_t count) {
    plg::TRequestBlock b;
    if (!b.Open(ide::kHandOverBlockName)) return "<closed>";
    b.Reset();
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(b.ReadByte());
    return bytes;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  std::vector<std::string> opened_;
  int restored_ = 0;
  int forward_ = 0;
};

TEST_F(Guard, TheFirstHoldsTheGuardAndTheSecondWritesItsRequest) {
  std::ostringstream notes;
  ide::TSingleInstance first;
  first.Run({"/ignored/in/the/first.bas"}, notes);
  EXPECT_TRUE(first.IsFirstInstance());
  EXPECT_EQ(first.MutexCreationCode(), ide::kMutexCreatedNew);
  EXPECT_EQ(first.HandOverText(), "");
  ASSERT_TRUE(first.Block() && first.Block()->IsOpen());
  EXPECT_EQ(first.Block()->MappedSize(), 512u);

  ide::TSingleInstance second;
  second.Run({"/work/x y.bas", "-ignored"}, notes);
  EXPECT_FALSE(second.IsFirstInstance());
  EXPECT_EQ(second.MutexCreationCode(), ide::kMutexAlreadyExists);
  EXPECT_EQ(RawBlock(16), std::string("\1/work/x y.bas\0\0", 16)) << "flag, name as given, zero byte";
  EXPECT_EQ(notes.str(), "");

  // Other messages pass the hook untouched; the hand-over acts once and clears the flag.
  plat::IpcMessage other;
  other.message = 0xC101;
  EXPECT_FALSE(first.AppMessage(other, Recording()));
  EXPECT_TRUE(first.AppMessage(HandOver(first), Recording()));
  EXPECT_TRUE(first.AppMessage(HandOver(first), Recording()));
  EXPECT_EQ(opened_, std::vector<std::string>{"/work/x y.bas"});
  EXPECT_EQ(restored_, 1);
  EXPECT_EQ(forward_, 1);
  EXPECT_EQ(RawBlock(1), std::string(1, '\0'));

  // Once the first has gone, the next start is a first instance again.
  first.Close();
  second.Close();
  ide::TSingleInstance third;
  third.Run({}, notes);
  EXPECT_TRUE(third.IsFirstInstance());
}

TEST_F(Guard, AHandOverBlockWithoutAZeroByteOpensNothing) {
  std::ostringstream notes;
  ide::TSingleInstance first;
  first.Run({}, notes);
  {
    plg::TRequestBlock b;
    ASSERT_TRUE(b.Open(ide::kHandOverBlockName));
    b.Reset();
    b.WriteByte(1);
    for (int i = 1; i < 512; ++i) b.WriteByte('a');
  }
  EXPECT_TRUE(first.AppMessage(HandOver(first), Recording()));
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(forward_, 1) << "the running IDE still comes forward";
  EXPECT_EQ(RawBlock(1), std::string(1, '\0'));
}

TEST_F(Guard, ABlockCreatedEarlierWithAnotherSizeTakesOnlyNamesThatFitIt) {
  ide::TMMServer early(ide::kHandOverBlockName, 16);  // a block that exists with 16 bytes
  ASSERT_TRUE(early.IsOpen());
  std::ostringstream notes;
  ide::TSingleInstance first;
  first.Run({}, notes);
  EXPECT_EQ(first.Block()->MappedSize(), 16u);

  struct Case {
    std::string name;
    std::string handedOver;
  };
  const Case cases[] = {
      {"/a/b/c/d/e.bas", "/a/b/c/d/e.bas"},  // 14 bytes: flag + name + zero fill the 16
      {"/a/b/c/d/ef.bas", ""},               // one byte more: handed over empty, not cut
  };
  for (const Case& c : cases) {
    std::ostringstream said;
    ide::TSingleInstance second;
    second.Run({c.name}, said);
    EXPECT_EQ(second.HandOverText(), c.handedOver) << c.name;
    EXPECT_EQ(said.str().find("longer than 14 bytes") != std::string::npos, c.handedOver.empty())
        << said.str();
    opened_.clear();
    first.AppMessage(HandOver(first), Recording());
    EXPECT_EQ(opened_, c.handedOver.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.name});
  }
}

}  // namespace
