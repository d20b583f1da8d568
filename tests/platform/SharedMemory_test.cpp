// Named blocks and mutexes: sharing by name, the existing size winning, life ending with the last
// handle, the lock between handles and processes, a dead holder releasing the lock and ending the
// object's life, and the privacy of what lies in /dev/shm. Every test works in a runtime folder of
// its own, which is the objects' name space.
#include "platform/SharedMemory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "platform/Paths.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using Clock = std::chrono::steady_clock;

class Named : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    ASSERT_FALSE(plat::NamedObjectFolder().empty());
  }
  std::vector<std::string> LockFiles() const { return plat::ListDirectory(plat::NamedObjectFolder()); }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
};

// A child process that opens a mutex and a block by name, takes the mutex, writes a byte into the
// block, reports through the pipe and then waits to be killed, never releasing anything.
pid_t StartHolder(const char* mutexName, const char* blockName, int& readFd) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    plat::NamedMutex mutex;
    plat::SharedBlock block;
    const bool ok = mutex.Open(mutexName) && mutex.Lock(0) && block.Open(blockName, 64);
    if (ok) block.Data()[0] = 0x5A;
    const char report = ok ? 'y' : 'n';
    (void)!::write(fds[1], &report, 1);
    for (;;) ::pause();
  }
  ::close(fds[1]);
  readFd = fds[0];
  return pid;
}

void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

TEST_F(Named, ABlockIsSharedByNameAndKeepsTheSizeItWasCreatedWith) {
  plat::SharedBlock first;
  ASSERT_TRUE(first.Open("PluginManagerGIB", 4095));
  EXPECT_FALSE(first.ExistedBefore());
  ASSERT_EQ(first.Size(), 4095u);
  for (size_t i = 0; i < first.Size(); ++i) ASSERT_EQ(first.Data()[i], 0) << "a new block is zero-filled";
  std::memcpy(first.Data(), "abc", 4);

  plat::SharedBlock second;
  ASSERT_TRUE(second.Open("PluginManagerGIB", 65535));
  EXPECT_TRUE(second.ExistedBefore());
  EXPECT_EQ(second.Size(), 4095u) << "the existing size stays in force";
  EXPECT_STREQ(reinterpret_cast<const char*>(second.Data()), "abc");
  second.Data()[10] = 7;
  EXPECT_EQ(first.Data()[10], 7);

  plat::SharedBlock other;
  ASSERT_TRUE(other.Open("PIB_1", 16));
  EXPECT_FALSE(other.ExistedBefore()) << "another name is another block";
}

TEST_F(Named, ABlockEndsWithItsLastHandleAndStartsAfreshAfterwards) {
  {
    plat::SharedBlock a, b;
    ASSERT_TRUE(a.Open("PIB_7", 32));
    ASSERT_TRUE(b.Open("PIB_7", 32));
    a.Data()[0] = 1;
    a.Close();
    EXPECT_EQ(b.Data()[0], 1) << "still alive while one handle is open";
    plat::SharedBlock c;
    ASSERT_TRUE(c.Open("PIB_7", 32, false));
    EXPECT_TRUE(c.ExistedBefore());
  }
  EXPECT_TRUE(LockFiles().empty()) << "the last handle removes the lock file";
  plat::SharedBlock again;
  EXPECT_FALSE(again.Open("PIB_7", 32, false)) << "a block nobody holds is not opened without create";
  EXPECT_FALSE(again.IsOpen());
  ASSERT_TRUE(again.Open("PIB_7", 32));
  EXPECT_FALSE(again.ExistedBefore());
  EXPECT_EQ(again.Data()[0], 0);
}

TEST_F(Named, BadNamesAndSizesLeaveTheObjectClosed) {
  plat::SharedBlock block;
  EXPECT_FALSE(block.Open("", 16));
  EXPECT_FALSE(block.Open("Fresh", 0)) << "a new block needs a size";
  EXPECT_FALSE(block.IsOpen());
  EXPECT_EQ(block.Data(), nullptr);
  EXPECT_EQ(block.Size(), 0u);
  plat::NamedMutex mutex;
  EXPECT_FALSE(mutex.Open(""));
  EXPECT_FALSE(mutex.Lock(0));
  EXPECT_FALSE(mutex.Unlock());
}

TEST_F(Named, NamesWithAnyBytesStayApart) {
  // Names are case-sensitive and may hold separators; escaping must not make two names one.
  plat::SharedBlock a, b, c, d;
  ASSERT_TRUE(a.Open("Local\\Name/1", 8));
  ASSERT_TRUE(b.Open("Local%5CName%2F1", 8));
  ASSERT_TRUE(c.Open("local\\name/1", 8));
  ASSERT_TRUE(d.Open(std::string(300, 'x'), 8));
  EXPECT_FALSE(b.ExistedBefore());
  EXPECT_FALSE(c.ExistedBefore());
  a.Data()[0] = 1;
  EXPECT_EQ(b.Data()[0], 0);
  EXPECT_EQ(c.Data()[0], 0);
  plat::SharedBlock d2;
  ASSERT_TRUE(d2.Open(std::string(300, 'x'), 8));
  EXPECT_TRUE(d2.ExistedBefore()) << "a long name is found again";
  plat::SharedBlock e;
  ASSERT_TRUE(e.Open(std::string(299, 'x') + "y", 8));
  EXPECT_FALSE(e.ExistedBefore()) << "long names that share their head stay apart";
}

TEST_F(Named, TheBlockInSharedMemoryIsPrivateToTheUser) {
  plat::SharedBlock block;
  ASSERT_TRUE(block.Open("PrivateBlock", 128));
  bool found = false;
  for (const std::string& name : plat::ListDirectory("/dev/shm")) {
    if (name.find("PrivateBlock") == std::string::npos) continue;
    struct stat st {};
    ASSERT_EQ(::stat(("/dev/shm/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    if (name.find(std::to_string(::geteuid())) != std::string::npos) found = true;
  }
  EXPECT_TRUE(found);
  block.Close();
  for (const std::string& name : plat::ListDirectory("/dev/shm"))
    EXPECT_EQ(name.find("PrivateBlock"), std::string::npos) << "the last close removes the object";
}

TEST_F(Named, AMutexIsOwnedByOneHandleAtATime) {
  plat::NamedMutex a, b;
  ASSERT_TRUE(a.Open("Mutex_42"));
  EXPECT_FALSE(a.ExistedBefore());
  ASSERT_TRUE(b.Open("Mutex_42"));
  EXPECT_TRUE(b.ExistedBefore());

  EXPECT_FALSE(a.Unlock()) << "releasing a mutex one does not own is refused";
  ASSERT_TRUE(a.Lock(0));
  ASSERT_TRUE(a.Lock(0)) << "ownership nests";
  EXPECT_FALSE(b.Lock(0));
  const auto start = Clock::now();
  EXPECT_FALSE(b.Lock(60));
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60)) << "the wait lasts its time";
  EXPECT_TRUE(a.Unlock());
  EXPECT_FALSE(b.Lock(0)) << "one level is still owned";
  EXPECT_TRUE(a.Unlock());
  EXPECT_TRUE(b.Lock(0));
  EXPECT_FALSE(a.Lock(0));
  b.Close();
  EXPECT_TRUE(a.Lock(0)) << "closing a handle gives its ownership up";
}

TEST_F(Named, AMutexExistsOnlyWhileSomeoneHoldsIt) {
  plat::NamedMutex probe;
  EXPECT_FALSE(probe.Open("Mutex_9", false));
  {
    plat::NamedMutex ide;
    ASSERT_TRUE(ide.Open("Mutex_9"));
    ASSERT_TRUE(probe.Open("Mutex_9", false));
    EXPECT_TRUE(probe.ExistedBefore());
    probe.Close();
  }
  ASSERT_TRUE(probe.Open("Mutex_9"));
  EXPECT_FALSE(probe.ExistedBefore()) << "the last handle closed: the mutex did not exist any more";
}

TEST_F(Named, AHolderThatDiesReleasesTheMutexAndEndsTheObjects) {
  int fd = -1;
  const pid_t child = StartHolder("Mutex_77", "PIB_77", fd);
  ASSERT_GT(child, 0);
  char report = 0;
  ASSERT_EQ(::read(fd, &report, 1), 1);
  ::close(fd);
  ASSERT_EQ(report, 'y');

  {
    plat::NamedMutex waiting;
    ASSERT_TRUE(waiting.Open("Mutex_77"));
    EXPECT_TRUE(waiting.ExistedBefore());
    EXPECT_FALSE(waiting.Lock(20)) << "the other process owns it";
    plat::SharedBlock block;
    ASSERT_TRUE(block.Open("PIB_77", 64, false));
    EXPECT_EQ(block.Data()[0], 0x5A);
    Kill(child);
    EXPECT_TRUE(waiting.Lock(500)) << "a dead holder releases the mutex";
  }
  plat::NamedMutex after;
  ASSERT_TRUE(after.Open("Mutex_77"));
  EXPECT_FALSE(after.ExistedBefore());
  plat::SharedBlock block;
  EXPECT_FALSE(block.Open("PIB_77", 64, false)) << "the dead process's block died with it";
  ASSERT_TRUE(block.Open("PIB_77", 64));
  EXPECT_FALSE(block.ExistedBefore());
  EXPECT_EQ(block.Data()[0], 0) << "a block left by a dead process is not reused";
}

TEST_F(Named, ARuntimeFolderOpenToOthersIsNotTheNameSpace) {
  const std::string open = scratch_.file("open");
  ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
  const std::string root = open + "/corvane";
  ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
  ::chmod(root.c_str(), 0755);
  env_.set("XDG_RUNTIME_DIR", open);
  const std::string folder = plat::NamedObjectFolder();
  EXPECT_NE(folder.rfind(root, 0), 0u) << "a root that others can read is never used: " << folder;
}

TEST_F(Named, ProcessesThatOpenAtOnceShareOneBlock) {
  // Children start together on a signal, open the same block and mutex, count themselves in under
  // the mutex and stay until released; exactly one of them may have created the block.
  constexpr int kChildren = 6;
  int go[2], reports[2], release[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(reports), 0);
  ASSERT_EQ(::pipe(release), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < kChildren; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(go[1]);
      ::close(reports[0]);
      ::close(release[1]);
      char c;
      (void)!::read(go[0], &c, 1);
      plat::NamedMutex mutex;
      plat::SharedBlock block;
      char report = 'e';
      if (mutex.Open("RaceMutex") && block.Open("Race", 64) && mutex.Lock(2000)) {
        block.Data()[0] = static_cast<uint8_t>(block.Data()[0] + 1);
        mutex.Unlock();
        report = block.ExistedBefore() ? 'o' : 'c';
      }
      (void)!::write(reports[1], &report, 1);
      (void)!::read(release[0], &c, 1);  // returns when the parent closes its end
      ::_exit(0);
    }
    children.push_back(pid);
  }
  ::close(go[0]);
  ::close(reports[1]);
  ::close(release[0]);
  ::close(go[1]);  // every child reads the end of the pipe at once
  int created = 0, opened = 0;
  for (int i = 0; i < kChildren; ++i) {
    char r = 0;
    ASSERT_EQ(::read(reports[0], &r, 1), 1);
    if (r == 'c') ++created;
    if (r == 'o') ++opened;
  }
  EXPECT_EQ(created, 1);
  EXPECT_EQ(opened, kChildren - 1);
  {
    plat::SharedBlock block;
    ASSERT_TRUE(block.Open("Race", 64, false));
    EXPECT_EQ(block.Data()[0], kChildren) << "every child counted itself into the same block";
  }
  ::close(release[1]);
  for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
  ::close(reports[0]);
  // The children ended without closing anything: the block ended with them all the same.
  plat::SharedBlock after;
  EXPECT_FALSE(after.Open("Race", 64, false));
}

}  // namespace
