// The user-library archiver program bin/unzip/7z: "7z x <zip> -o<folder> *.* -r -y".
#include <clocale>
#include <string>
#include <vector>

#include "ide/unzip/cArchiveExtract.h"

int main(int argc, char** argv) {
  // Entry names stored as UTF-8 are converted through the locale.
  std::setlocale(LC_ALL, "C.UTF-8");
  std::vector<std::string> args(argv + 1, argv + argc);
  return ide::RunArchiver(args);
}
