// tsCorvane16: runs the 16-bit tool chain on a generated C file and writes `<source>.qve`.
// The exit code is always 0; the results file is the answer.
#include <cstdio>

#include "dodevurer/ts16/UnitMain.h"
#include "platform/Paths.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  plat::InstallTerminationHandlers();
  ts::ts16::TForm1 form(std::vector<std::string>(argv, argv + argc), plat::ExecutableFolder());
  std::printf("%s\n", ts::ts16::TForm1::LabelName());
  form.OnCaption = [](const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
  };
  form.TimerTimer();  // its working folders are gone when it returns
  plat::ExitIfTerminated();
  return 0;
}
