// The serial port on termios. Opening takes the device exclusively (an advisory lock, which every
// other well-behaved serial program honours, and TIOCEXCL), puts it into raw mode with the
// requested baud rate and lowers DTR and RTS, so both reset lines start low. Reads never block:
// VMIN and VTIME are 0 and the descriptor is non-blocking; a read with a time-out waits in
// poll() instead of spinning on the queue, which gives the same latency without burning a core.
//
// A pseudo-terminal refuses the modem-control calls: lowering the lines at open and SetLine
// simply report that, and nothing treats it as a failure of the port.
#include "loader/cCom.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace ldr {

// ---- the rules every port shares ------------------------------------------------------------

bool TComPort::Open() {
  if (IsOpen()) return false;
  if (!DoOpen()) return false;
  BytesWritten = 0;
  BytesRead = 0;
  return true;
}

void TComPort::Close() {
  if (IsOpen()) DoClose();
}

bool TComPort::DataWaiting() {
  return IsOpen() && DoDataWaiting();
}

bool TComPort::WriteByte(uint8_t value) {
  if (!IsOpen() || !DoWrite(value)) return false;
  ++BytesWritten;
  return true;
}

uint8_t TComPort::ReadWaitingByte() {
  if (!IsOpen() || !DoDataWaiting()) return 0;
  uint8_t value = 0;
  if (!DoRead(value)) return 0;
  ++BytesRead;
  return value;
}

bool TComPort::ReadByte(uint8_t& place, int timeoutMs) {
  if (!IsOpen()) return false;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto limit = std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    if (DoDataWaiting()) {
      place = ReadWaitingByte();
      return true;
    }
    const auto passed = Clock::now() - start;
    if (passed > limit) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - passed).count() + 1;
    DoWaitForData(static_cast<int>(left));
  }
}

void TComPort::PurgeOutput() {
  if (IsOpen()) DoPurge(false);
}

void TComPort::PurgeAll() {
  if (IsOpen()) DoPurge(true);
}

bool TComPort::SetLine(TLineFunction function) {
  return IsOpen() && DoSetLine(function);
}

// ---- termios ------------------------------------------------------------------------------

namespace {

speed_t SpeedConstant(uint32_t baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    case 460800:
      return B460800;
    case 500000:
      return B500000;
    case 576000:
      return B576000;
    case 921600:
      return B921600;
    case 1000000:
      return B1000000;
    default:
      return 0;
  }
}

// Raw 8N1 without flow control; reads return at once with what is there.
void MakeRaw(termios& t) {
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
}

}  // namespace

TCom::~TCom() {
  Close();
}

std::string TCom::DevicePath(const std::string& port) {
  if (!port.empty() && port[0] == '/') return port;
  return "/dev/" + port;
}

bool TCom::DoOpen() {
  const std::string path = DevicePath(Port);
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  auto refuse = [&]() {
    ::close(fd);
    return false;
  };
  if (!::isatty(fd)) return refuse();
  // Without sharing: another program holding the port keeps it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse();
  ::ioctl(fd, TIOCEXCL);

  termios t{};
  if (::tcgetattr(fd, &t) != 0) return refuse();
  MakeRaw(t);
  const speed_t speed = SpeedConstant(BaudRate);
  if (speed != 0) {
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
  }
  // A refused baud rate is not a failure of the port; the raw mode itself is required.
  if (::tcsetattr(fd, TCSANOW, &t) != 0) {
    termios plain{};
    if (::tcgetattr(fd, &plain) != 0) return refuse();
    MakeRaw(plain);
    if (::tcsetattr(fd, TCSANOW, &plain) != 0) return refuse();
  }
  if (speed == 0) SetCustomBaudRate(fd, BaudRate);

  int lines = TIOCM_DTR | TIOCM_RTS;
  ::ioctl(fd, TIOCMBIC, &lines);  // refused by a pseudo-terminal, which has no lines
  fd_ = fd;
  return true;
}

void TCom::DoClose() {
  ::ioctl(fd_, TIOCNXCL);
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool TCom::DoDataWaiting() {
  int count = 0;
  return ::ioctl(fd_, FIONREAD, &count) == 0 && count > 0;
}

bool TCom::DoWrite(uint8_t value) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(WriteTimeout, 0));
  for (;;) {
    const ssize_t n = ::write(fd_, &value, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(left));
  }
}

bool TCom::DoRead(uint8_t& value) {
  for (;;) {
    const ssize_t n = ::read(fd_, &value, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

void TCom::DoWaitForData(int ms) {
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, std::max(ms, 0));
  // A hung-up line reports itself ready at once; do not turn that into a busy loop.
  if (ready > 0 && (p.revents & POLLIN) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 5)));
}

void TCom::DoPurge(bool input) {
  ::tcflush(fd_, input ? TCIOFLUSH : TCOFLUSH);
}

bool TCom::DoSetLine(TLineFunction function) {
  int bits = 0;
  unsigned long request = TIOCMBIS;
  switch (function) {
    case TLineFunction::SetDtr:
      bits = TIOCM_DTR;
      break;
    case TLineFunction::ClrDtr:
      bits = TIOCM_DTR;
      request = TIOCMBIC;
      break;
    case TLineFunction::SetRts:
      bits = TIOCM_RTS;
      break;
    case TLineFunction::ClrRts:
      bits = TIOCM_RTS;
      request = TIOCMBIC;
      break;
  }
  return ::ioctl(fd_, request, &bits) == 0;
}

}  // namespace ldr
