// Named blocks of the IDE: the bytes of each cell kind, records written by the IDE and read by the
// plug-in manager library's reader (and the reverse, also from another process), the existing
// block winning over a second size, the closed object, accesses at the end of the block, and the
// 500 ms lock wait against a holder in another process. Every test has a runtime folder of its
// own, which is the name space of the blocks.
#include "ide/plugins/cMMObject.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/LocalIpc.h"
#include "platform/SharedMemory.h"
#include "plugins/common/QVPluginMgr.h"
#include "plugins/common/cRequestBlock.h"
#include "support/EnvGuard.h"
#include "support/LiveProcess.h"
#include "support/TestPaths.h"

namespace {

using Clock = std::chrono::steady_clock;
using ide::TMMObject;
using ide::TMMServer;

class MMObject : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    ASSERT_FALSE(plat::NamedObjectFolder().empty());
  }
  // The raw bytes of a block, seen through a handle of its own.
  std::vector<uint8_t> Bytes(const std::string& name, size_t count) {
    plat::SharedBlock raw;
    EXPECT_TRUE(raw.Open(name, 0, false));
    if (!raw.IsOpen()) return {};
    return std::vector<uint8_t>(raw.Data(), raw.Data() + std::min(count, raw.Size()));
  }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

// One cell written at cursor 0: its bytes in the block and the cursor after it.
struct CellCase {
  const char* label;
  void (*write)(TMMObject&);
  std::vector<uint8_t> bytes;
};

TEST_F(MMObject, EachCellKindHasItsWireBytes) {
  const CellCase cases[] = {
      {"string abc", [](TMMObject& m) { m.WriteString("abc"); }, {0x61, 0x62, 0x63, 0x00}},
      {"empty string", [](TMMObject& m) { m.WriteString(""); }, {0x00}},
      {"integer 1", [](TMMObject& m) { m.WriteInteger(1); }, {0x01, 0x00, 0x00, 0x00}},
      {"integer -2", [](TMMObject& m) { m.WriteInteger(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"integer 0x12345678", [](TMMObject& m) { m.WriteInteger(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
      {"byte true", [](TMMObject& m) { m.WriteByte(1); }, {0x01}},
      {"byte 0xFF", [](TMMObject& m) { m.WriteByte(0xFF); }, {0xFF}},
      {"8-bit text", [](TMMObject& m) { m.WriteString("\xE9t\xE9"); }, {0xE9, 0x74, 0xE9, 0x00}},
  };
  int n = 0;
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = "Cell" + std::to_string(n++);
    TMMServer m(name, 64);
    ASSERT_TRUE(m.IsOpen());
    c.write(m);
    EXPECT_EQ(m.Cursor(), static_cast<int32_t>(c.bytes.size()));
    // The byte after the cell is untouched.
    std::vector<uint8_t> expected = c.bytes;
    expected.push_back(0);
    EXPECT_EQ(Bytes(name, expected.size()), expected);
  }
}

TEST_F(MMObject, ReadsBackWhatItWroteWithTheCursorMovingPerCell) {
  TMMServer m("Record", 256);
  m.Reset();
  m.WriteString("abc");
  m.WriteInteger(-70000);
  m.WriteByte(1);
  m.WriteString("");
  m.WriteInteger(5);
  EXPECT_EQ(m.Cursor(), 4 + 4 + 1 + 1 + 4);

  m.Reset();
  EXPECT_EQ(m.ReadString(), "abc");
  EXPECT_EQ(m.Cursor(), 4);
  EXPECT_EQ(m.ReadInteger(), -70000);
  EXPECT_EQ(m.ReadByte(), 1);
  EXPECT_EQ(m.ReadString(), "");
  EXPECT_EQ(m.ReadInteger(), 5);
  // Skip moves the cursor both ways.
  m.Skip(-5);
  EXPECT_EQ(m.ReadString(), "");
  m.Reset();
  m.Skip(4);
  EXPECT_EQ(m.ReadInteger(), -70000);
}

TEST_F(MMObject, TheIdeAndThePluginReaderShareTheLayout) {
  TMMServer ide("PIB_4711", 4095);
  ASSERT_TRUE(ide.IsOpen());
  // IDE -> plug-in: a record in the table's shape (window, count, then per entry id and names).
  ide.Reset();
  ASSERT_TRUE(ide.Lock());
  ide.WriteInteger(123456);
  ide.WriteInteger(2);
  ide.WriteString("Mutex_4711");
  ide.WriteByte(1);
  ide.WriteString("PIB_4711");
  EXPECT_TRUE(ide.Unlock());

  plg::TRequestBlock tool;
  ASSERT_TRUE(tool.Open("PIB_4711"));
  EXPECT_EQ(tool.Size(), 4095u);
  tool.Reset();
  ASSERT_TRUE(tool.Lock());
  EXPECT_EQ(tool.ReadInteger(), 123456);
  EXPECT_EQ(tool.ReadInteger(), 2);
  EXPECT_EQ(tool.ReadString(), "Mutex_4711");
  EXPECT_EQ(tool.ReadByte(), 1);
  EXPECT_EQ(tool.ReadString(), "PIB_4711");
  // plug-in -> IDE: an answer written over the record.
  tool.Reset();
  tool.WriteInteger(-1);
  tool.WriteString("selected text");
  tool.WriteByte(0);
  tool.WriteInteger(77);
  EXPECT_TRUE(tool.Unlock());

  ide.Reset();
  EXPECT_EQ(ide.ReadInteger(), -1);
  EXPECT_EQ(ide.ReadString(), "selected text");
  EXPECT_EQ(ide.ReadByte(), 0);
  EXPECT_EQ(ide.ReadInteger(), 77);
}

TEST_F(MMObject, AToolInAnotherProcessAnswersThroughTheBlock) {
  TMMServer ide("PIB_9", 4095);
  ASSERT_TRUE(ide.IsOpen());
  ide.WriteInteger(0x800E);
  const pid_t pid = ::fork();
  if (pid == 0) {
    plg::TRequestBlock tool;
    bool ok = tool.Open("PIB_9");
    if (ok) {
      tool.Lock();
      ok = tool.ReadInteger() == 0x800E;
      tool.Reset();
      tool.WriteInteger(ok ? 12 : -99);
      tool.WriteInteger(34);
      tool.WriteString("from the tool");
      tool.Unlock();
    }
    ::_exit(ok ? 0 : 1);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ide.Reset();
  EXPECT_TRUE(ide.Lock());
  EXPECT_EQ(ide.ReadInteger(), 12);
  EXPECT_EQ(ide.ReadInteger(), 34);
  EXPECT_EQ(ide.ReadString(), "from the tool");
  EXPECT_TRUE(ide.Unlock());
}

// The plug-in table and a request block written by the IDE side and read by the plug-in library
// in a real plug-in process (the probe program), which then answers through the library's own
// calls; the IDE side reads the answers.
TEST_F(MMObject, ThePluginLibraryInAnotherProcessReadsTheIdesRecordsAndAnswers) {
  env_.unset("CORVANE_IPC_FOLDER");
  plat::LocalIpcTestReceiver ideWindow;
  ASSERT_TRUE(ideWindow.Valid());
  std::mutex lock;
  std::vector<std::pair<int32_t, int32_t>> carets;
  std::vector<std::string> pages;
  ideWindow.OnMessage([&](const plat::IpcMessage& m) {
    TMMServer reader("PIB_31", 4096);
    reader.Reset();
    std::lock_guard<std::mutex> guard(lock);
    if (m.lParam == plg::psrCaret) {
      const int32_t column = reader.ReadInteger();
      carets.emplace_back(column, reader.ReadInteger());
    } else if (m.lParam == plg::psrOpenPage) {
      pages.push_back(reader.ReadString());
    }
  });

  cvtest::LiveProcess tool(cvtest::ToolPath("ide_startup_probe"), {"plugin-peer"}, scratch_.file("tool.err"));
  std::string line;
  ASSERT_TRUE(tool.ReadLine(line, 10000)) << scratch_.read("tool.err");
  ASSERT_EQ(line, "pid " + std::to_string(tool.Pid()));

  TMMServer table(plg::kPluginTableBlock, 8192);
  TMMServer request("PIB_31", 4096);
  ASSERT_TRUE(table.IsOpen() && request.IsOpen());
  table.Reset();
  table.Lock();
  table.WriteInteger(static_cast<int32_t>(ideWindow.Handle()));
  table.WriteInteger(2);
  for (const int32_t pid : {static_cast<int32_t>(tool.Pid()) + 100000, static_cast<int32_t>(tool.Pid())}) {
    const int32_t id = pid == tool.Pid() ? 31 : 30;
    table.WriteInteger(pid);
    table.WriteInteger(id);
    table.WriteString("Mutex_" + std::to_string(id));
    table.WriteString("PIB_" + std::to_string(id));
    table.WriteString("/tmp/data_" + std::to_string(id) + ".txt");
    table.WriteString("/tmp/sel_" + std::to_string(id) + ".txt");
  }
  table.Unlock();
  request.Reset();
  request.Lock();
  request.WriteInteger(-20260);
  request.WriteByte(0xE9);
  request.WriteString("caf\xE9 \xFF");
  request.Unlock();

  const std::string page = "/home/u/\xC4nderung.bas";
  ASSERT_TRUE(tool.WriteLine(page));
  ASSERT_TRUE(tool.ReadLine(line, 5000));
  EXPECT_EQ(line, "connected " + std::to_string(ideWindow.Handle()) + " 31 /tmp/data_31.txt")
      << "the tool finds its own entry, not the first";
  ASSERT_TRUE(tool.ReadLine(line, 5000));
  EXPECT_EQ(line, "cells -20260 233 636166E920FF");
  ASSERT_TRUE(tool.ReadLine(line, 10000));
  EXPECT_EQ(line, "done");
  EXPECT_EQ(tool.Wait(5000), 0) << scratch_.read("tool.err");

  std::lock_guard<std::mutex> guard(lock);
  EXPECT_EQ(carets, (std::vector<std::pair<int32_t, int32_t>>{{12, -34}}));
  EXPECT_EQ(pages, std::vector<std::string>{page});
}

TEST_F(MMObject, AnExistingBlockKeepsItsContentAndSize) {
  TMMServer first("PluginManagerGIB", 64);
  first.WriteInteger(42);
  first.WriteString("kept");

  // A second opener with another size reaches the same bytes.
  TMMServer bigger("PluginManagerGIB", 65535);
  ASSERT_TRUE(bigger.IsOpen());
  EXPECT_EQ(bigger.ReadInteger(), 42);
  EXPECT_EQ(bigger.ReadString(), "kept");
  // Its accesses still end at the end of the block that exists, not at the size it asked for.
  bigger.Reset();
  bigger.Skip(62);
  bigger.WriteInteger(7);
  EXPECT_EQ(bigger.Cursor(), 62);
  bigger.Skip(-62 + 100);
  EXPECT_EQ(bigger.ReadInteger(), 0);
  EXPECT_EQ(bigger.Cursor(), 100);

  // A smaller opener ends at the size it gave.
  TMMServer smaller("PluginManagerGIB", 6);
  smaller.Skip(4);
  EXPECT_EQ(smaller.ReadInteger(), 0);
  EXPECT_EQ(smaller.Cursor(), 4);
  EXPECT_EQ(smaller.ReadByte(), 'k');
}

TEST_F(MMObject, ClosedObjectsReadNothingAndIgnoreWrites) {
  TMMObject never("NeverOpened");
  // A new block of size 0 cannot be created; an empty name names nothing.
  TMMServer zero("ZeroSize", 0);
  TMMServer nameless("", 64);
  for (TMMObject* m : {&never, static_cast<TMMObject*>(&zero), static_cast<TMMObject*>(&nameless)}) {
    SCOPED_TRACE(m->Name());
    EXPECT_FALSE(m->IsOpen());
    EXPECT_EQ(m->Size(), 0);
    m->WriteInteger(5);
    m->WriteByte(5);
    m->WriteString("x");
    EXPECT_EQ(m->Cursor(), 0);
    EXPECT_EQ(m->ReadInteger(), 0);
    EXPECT_EQ(m->ReadByte(), 0);
    EXPECT_EQ(m->ReadString(), "");
    EXPECT_EQ(m->Cursor(), 0);
    EXPECT_FALSE(m->Lock());
    EXPECT_FALSE(m->Unlock());
  }
  // Nothing of the failed block was left behind for a later opener.
  plat::SharedBlock raw;
  EXPECT_FALSE(raw.Open("ZeroSize", 0, false));
}

TEST_F(MMObject, OpenTwiceChangesNothingAndCloseEndsTheBlock) {
  TMMObject m("Life");
  m.Open(32);
  ASSERT_TRUE(m.IsOpen());
  m.WriteInteger(9);
  m.Open(4096);  // already open: size and cursor stay
  EXPECT_EQ(m.Size(), 32);
  EXPECT_EQ(m.Cursor(), 4);
  m.Close();
  EXPECT_FALSE(m.IsOpen());
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Cursor(), 0);
  // The last handle closed: the block is gone, a new one starts zero-filled.
  m.Open(32);
  ASSERT_TRUE(m.IsOpen());
  EXPECT_EQ(m.ReadInteger(), 0);
}

TEST_F(MMObject, AccessesPastTheEndAreNotPerformed) {
  TMMServer m("Edge", 8);
  // An integer that would overhang: 0, cursor unchanged, no byte written.
  m.Skip(5);
  m.WriteInteger(-1);
  EXPECT_EQ(m.Cursor(), 5);
  EXPECT_EQ(m.ReadInteger(), 0);
  EXPECT_EQ(Bytes("Edge", 8), std::vector<uint8_t>(8, 0));
  // A string write is cut so that its zero byte is the last byte of the block.
  m.WriteString("overlong");
  EXPECT_EQ(m.Cursor(), 8);
  EXPECT_EQ(Bytes("Edge", 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 'o', 'v', 0}));
  m.Reset();
  m.Skip(5);
  EXPECT_EQ(m.ReadString(), "ov");
  // At the end and before the start nothing is read or written.
  for (int32_t at : {8, 9, -1, -4}) {
    SCOPED_TRACE(at);
    m.Reset();
    m.Skip(at);
    m.WriteByte(0x55);
    m.WriteString("z");
    EXPECT_EQ(m.ReadByte(), 0);
    EXPECT_EQ(m.ReadString(), "");
    EXPECT_EQ(m.Cursor(), at);
  }
  EXPECT_EQ(Bytes("Edge", 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 'o', 'v', 0}));
  // Bytes without a zero before the end are no string cell.
  m.Reset();
  for (int i = 0; i < 8; ++i) m.WriteByte('a');
  m.Reset();
  m.Skip(3);
  EXPECT_EQ(m.ReadString(), "");
  EXPECT_EQ(m.Cursor(), 3);
}

TEST_F(MMObject, TheMutexIsNamedAfterTheBlockAndNests) {
  TMMServer m("PluginManagerGIB", 64);
  ASSERT_TRUE(m.Lock());
  EXPECT_TRUE(m.Lock());
  // A peer opening "<name>Mutex" meets the same lock.
  plat::NamedMutex peer;
  ASSERT_TRUE(peer.Open("PluginManagerGIBMutex", false));
  EXPECT_FALSE(peer.Lock(0));
  EXPECT_TRUE(m.Unlock());
  EXPECT_FALSE(peer.Lock(0));
  EXPECT_TRUE(m.Unlock());
  EXPECT_FALSE(m.Unlock());  // not held any more: the release is refused
  EXPECT_TRUE(peer.Lock(0));
  EXPECT_TRUE(peer.Unlock());
}

TEST_F(MMObject, AHolderInAnotherProcessDelaysTheAccessBy500ms) {
  TMMServer m("PIB_31", 64);
  ASSERT_TRUE(m.IsOpen());
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    plat::NamedMutex held;
    const char report = held.Open("PIB_31Mutex") && held.Lock(0) ? 'y' : 'n';
    (void)!::write(fds[1], &report, 1);
    ::usleep(1500 * 1000);  // ends without releasing: the lock goes with the process
    ::_exit(0);
  }
  ASSERT_GT(pid, 0);
  ::close(fds[1]);
  char report = 0;
  ASSERT_EQ(::read(fds[0], &report, 1), 1);
  ::close(fds[0]);
  ASSERT_EQ(report, 'y');

  // The calling pattern: Reset, Lock (not obtained), the cells anyway, Unlock (refused).
  const auto start = Clock::now();
  m.Reset();
  EXPECT_FALSE(m.Lock());
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_GE(waited, 480);
  EXPECT_LT(waited, 1200);
  m.WriteInteger(3);
  m.WriteString("went ahead");
  EXPECT_FALSE(m.Unlock());
  m.Reset();
  EXPECT_EQ(m.ReadInteger(), 3);
  EXPECT_EQ(m.ReadString(), "went ahead");

  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The holder has ended: the lock comes at once.
  const auto again = Clock::now();
  EXPECT_TRUE(m.Lock());
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - again).count(), 200);
  EXPECT_TRUE(m.Unlock());
}

}  // namespace
