// tsCorvane32: runs the 32-bit tool chain on a generated C file and writes `<source>.qve`.
// The exit code is always 0; the results file is the answer.
#include <cstdio>

#include "dodevurer/ts32/UnitMain.h"
#include "platform/Paths.h"
#include "platform/Termination.h"

int main(int argc, char** argv) {
  plat::InstallTerminationHandlers();
  ts::ts32::TForm1 form(std::vector<std::string>(argv, argv + argc), plat::ExecutableFolder());
  std::printf("%s\n", form.LabelName().c_str());
  form.OnCaption = [](const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
  };
  form.TimerTimer();  // its working folders are gone when it returns
  plat::ExitIfTerminated();
  return 0;
}
