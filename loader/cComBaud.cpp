// Baud rates that termios has no constant for ("-b" takes any number). The kernel's termios2
// carries the rate itself; its header cannot share a file with the C library's <termios.h>,
// hence this file of its own.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <cstdint>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace ldr {

bool SetCustomBaudRate(int fd, uint32_t baud) {
  if (baud == 0) return false;
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  t.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
  t.c_cflag |= BOTHER;
  t.c_ispeed = baud;
  t.c_ospeed = baud;
  return ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace ldr
