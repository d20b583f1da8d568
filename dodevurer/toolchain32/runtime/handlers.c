/* Default handlers that a program may replace with its own function of the same name. The
 * general exception handler is entered in exception mode and must never return. */
void __attribute__((weak, noreturn)) _general_exception_handler(void) {
  for (;;) {
  }
}
