// cvloader: programs a HEX file into a board through its serial bootloader, or shows the
// bootloader's information. One run per start; the exit code tells the caller how it ended.
#include "loader/cLoaderProgram.h"

int main(int argc, char** argv) {
  return ldr::RunLoaderProgram(argc, argv);
}
