// Starting and reaping the user-library archiver (see the header).
#include "ide/explorer/cArchiver.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <set>
#include <vector>

#include "compiler/driver/cOS.h"
#include "platform/Paths.h"

extern char** environ;

namespace ide {

namespace {

std::set<pid_t>& Running() {
  static std::set<pid_t> running;
  return running;
}

void ScheduleReaping() {
  static QTimer* timer = [] {
    auto* t = new QTimer(QCoreApplication::instance());
    t->setInterval(1000);
    QObject::connect(t, &QTimer::timeout, [] {
      ReapArchivers();
      if (Running().empty()) timer->stop();
    });
    return t;
  }();
  if (!timer->isActive()) timer->start();
}

}  // namespace

std::string ArchiverPath() {
  return cv::ProgramFolder() + "/bin/unzip/7z";
}

pid_t StartArchiver(const std::string& zip, const std::string& target) {
  const std::string program = ArchiverPath();
  if (!plat::FileExists(program) || !plat::FileExists(zip)) return -1;
  std::vector<std::string> args = {program, "x", zip, "-o" + target, "*.*", "-r", "-y"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  Running().insert(pid);
  if (QCoreApplication::instance()) ScheduleReaping();
  return pid;
}

bool WaitForArchiver(pid_t pid, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || done < 0) {
      Running().erase(pid);
      return true;
    }
    if (clock.elapsed() >= milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

void ReapArchivers() {
  for (auto it = Running().begin(); it != Running().end();) {
    int status = 0;
    const pid_t done = waitpid(*it, &status, WNOHANG);
    it = (done == *it || done < 0) ? Running().erase(it) : std::next(it);
  }
}

}  // namespace ide
