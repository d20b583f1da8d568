// The bootloader tool for the test suite: the same run as cvloader, with every window answered at
// once and logged to the file named by CVTEST_DIALOG_LOG, and the kit folder as its program
// folder, so the suite runs it without a user and reads what each window showed.
#include <cstdlib>
#include <string>

#include "loader/cLoaderProgram.h"
#include "support/TestPaths.h"

int main(int argc, char** argv) {
  ldr::TLoaderProgramOptions options;
  if (const char* log = std::getenv("CVTEST_DIALOG_LOG")) options.answerLog = log;
  options.programFolder = cvtest::KitDir();
  return ldr::RunLoaderProgram(argc, argv, options);
}
