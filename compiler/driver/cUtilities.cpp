// Version facts compiled into the driver library from the project version of the build
// (CORVANE_VERSION_* definitions of compiler/driver/CMakeLists.txt).
#include "compiler/driver/cUtilities.h"

namespace cv {

namespace {

#if defined(CORVANE_VERSION_MAJOR)
constexpr bool kHasVersion = true;
constexpr std::array<int, 4> kVersion = {CORVANE_VERSION_MAJOR, CORVANE_VERSION_MINOR,
                                         CORVANE_VERSION_RELEASE, CORVANE_VERSION_BUILD};
// The same numbers as a stamp in the program file, where the IDE reads the version of a
// toolsuite program without running it (what a version resource is on Windows).
#define CV_TEXT(x) #x
#define CV_NUMBER(x) CV_TEXT(x)
[[gnu::used]] const char kVersionStamp[] =
    "CORVANE-FILE-VERSION:" CV_NUMBER(CORVANE_VERSION_MAJOR) "." CV_NUMBER(
        CORVANE_VERSION_MINOR) "." CV_NUMBER(CORVANE_VERSION_RELEASE) "." CV_NUMBER(CORVANE_VERSION_BUILD);
#else
constexpr bool kHasVersion = false;
constexpr std::array<int, 4> kVersion = {0, 0, 0, 0};
#endif

}  // namespace

bool GetFileVersionNumbers(std::array<int, 4>& numbers) {
  numbers = kVersion;
  return kHasVersion;
}

std::string GetVersionString() {
  std::array<int, 4> n{};
  if (!GetFileVersionNumbers(n)) return "0.0.0.0";
  return std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) + "." +
         std::to_string(n[3]);
}

std::string GetFileDescription() {
  return kHasVersion ? "Corvane BASIC Compiler" : "";
}

std::string GetLegalCopyright() {
  return kHasVersion ? "Copyright (C) Ostrale UK" : "";
}

}  // namespace cv
