/* Host run-time of the stand-in PIC32 (see peripheral/system.h): the program's entry point maps
 * the PIC32's RAM and special function registers at their own addresses, runs main, and at the
 * end of main writes the RAM from SYSTEM_RAM (0xA0000000) to USER_RAM_END to standard output as one line of
 * hexadecimal bytes, "RAM " first, then a line with the calls of the system services. Linux
 * system calls are made directly (int 0x80), since the program has no C library. */

/* The generated file's address lines define SYSTEM_RAM and USER_RAM_END as symbols of its own
 * object only, so the test that builds the program passes the end of RAM to this file. */
#ifndef CV_HOST_RAM_END
#error "compile with -DCV_HOST_RAM_END=<the file's USER_RAM_END>"
#endif
#define CV_HOST_SYSTEM_RAM 0xA0000000ul
int main(void);

static long cv_syscall(long n, long a, long b, long c) {
  long r;
  __asm__ volatile("int $0x80" : "=a"(r) : "a"(n), "b"(a), "c"(b), "d"(c) : "memory");
  return r;
}

static long cv_mmap(unsigned long address, unsigned long bytes) {
  /* The old mmap call takes its six arguments in memory: address, length, read | write,
   * private | anonymous | fixed-noreplace, no file, offset 0. */
  const long args[6] = {(long)address, (long)bytes, 3, 0x02 | 0x20 | 0x100000, -1, 0};
  return cv_syscall(90, (long)args, 0, 0);
}

static void cv_exit(int code) {
  for (;;) cv_syscall(1, code, 0, 0);
}

static void cv_write(const char* text, unsigned long n) {
  cv_syscall(4, 1, (long)text, (long)n);
}

static unsigned int cv_clock, cv_pb_div, cv_multi_vectored, cv_timer;

unsigned int SYSTEMConfigPerformance(unsigned int sys_clock) {
  cv_clock = sys_clock;
  return sys_clock;
}
void __cv32_set_pb_div(unsigned int div) {
  cv_pb_div = div;
}
void INTEnableSystemMultiVectoredInt(void) {
  cv_multi_vectored = 1;
}
unsigned int __cv_host_core_timer(void) {
  return cv_timer++;
}

static void cv_write_hex(unsigned int value, int digits) {
  char text[8];
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[i] = "0123456789abcdef"[value & 15];
  cv_write(text, (unsigned long)digits);
}

void __cv_host_end(void) {
  const volatile unsigned char* p = (const volatile unsigned char*)CV_HOST_SYSTEM_RAM;
  cv_write("RAM ", 4);
  for (; p < (const volatile unsigned char*)(CV_HOST_RAM_END); ++p) cv_write_hex(*p, 2);
  cv_write("\nSYS ", 5);
  cv_write_hex(cv_clock, 8);
  cv_write(" ", 1);
  cv_write_hex(cv_pb_div, 1);
  cv_write(" ", 1);
  cv_write_hex(cv_multi_vectored, 1);
  cv_write(" ", 1);
  cv_write_hex(cv_timer, 8);
  cv_write("\n", 1);
  cv_exit(0);
}

void __cv_host_start(void) {
  /* RAM (the largest PIC32MX has 128 KiB) and the special function registers. */
  if (cv_mmap(CV_HOST_SYSTEM_RAM, 0x20000ul) != (long)CV_HOST_SYSTEM_RAM) cv_exit(90);
  if (cv_mmap(0xBF800000ul, 0x100000ul) != (long)0xBF800000ul) cv_exit(91);
  main();
  cv_write("main returned\n", 14);
  cv_exit(92);
}

__asm__(".text\n.global _start\n_start:\n\tand $-16, %esp\n\tcall __cv_host_start\n\thlt\n");
