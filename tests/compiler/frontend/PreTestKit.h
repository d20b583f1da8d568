#pragma once
// Shared pieces of the preprocessor-store tests: a store with a diagnostics list of its own and a
// file scope over an in-memory line list, value makers, and a stand-in kit folder whose toolsuite
// programs let a test select a toolsuite of any core.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTErrorText.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/cPreControl.h"
#include "support/TestPaths.h"

namespace pretest {

using cv::TPosition;
using cv::TPreValue;

// A kit folder holding empty stand-ins for four toolsuite programs, made the program folder for
// the test's lifetime, so the toolsuite table has rows for cores 0, 1 and 2.
class SuiteKit {
 public:
  SuiteKit() {
    for (const char* program : {"Corvane08", "tsPBP", "tsCorvane16", "tsCorvane32"})
      dir_.write(std::string("bin/") + program, "");
    cv::SetProgramFolder(dir_.path());
    cv::ResetDodevurerTable();
  }
  ~SuiteKit() {
    cv::SetProgramFolder("");
    cv::ResetDodevurerTable();
  }
  // Selects a toolsuite by display name and, when given, a board.
  static void Select(const std::string& name, int32_t board = -1) {
    ASSERT_TRUE(cv::SelectDodevurer(name)) << name;
    if (board >= 0) cv::SetDodevurerBoardId(board);
  }

 private:
  cvtest::ScratchDir dir_;
};

// A store of its own over a diagnostics list of its own; the file "main.bas" is open in a file
// scope over `lines`.
class StoreFixture : public ::testing::Test {
 protected:
  static constexpr const char* kFile = "/work/main.bas";

  StoreFixture() : pre(&diagnostics), store(project, pre) {
    lines.assign(40, "text");
    store.PushFileScope(kFile, &lines);
  }

  // Value makers.
  static TPreValue Ord(int64_t v, TPosition p = {1, 1}) {
    return std::make_unique<cv::TPreExpOrdinal>(v, cv::kPreKindOrdinal, p);
  }
  static TPreValue Bool(bool v, TPosition p = {1, 1}) { return cv::TPreExpOrdinal::Boolean(v, p); }
  static TPreValue Real(long double v, TPosition p = {1, 1}) {
    return std::make_unique<cv::TPreExpReal>(v, p);
  }
  static TPreValue Str(const std::string& v, TPosition p = {1, 1}) { return cv::TPreExpString::Raw(v, p); }
  static TPreValue Empty(TPosition p = {1, 1}) { return std::make_unique<cv::TPreExp>(p); }

  // The expected diagnostic line of a general error in the current file.
  std::string Err(int number, TPosition pos, const std::string& extra = "") const {
    return cv::TASTError::FormatLine(cv::TASTError::THead::Error, diagnostics.CurrentFile(), pos,
                                     cv::SemanticErrorText(number, extra));
  }
  std::vector<std::string> Lines() const { return diagnostics.LineTexts(); }

  // #DEFINE / #OPTION shorthands at line 2.
  cv::TPreSym* Define(const std::string& name, TPreValue v = nullptr) {
    return store.OptionDirective(name, std::move(v), false, false, {2, 1});
  }
  cv::TPreSym* Option(const std::string& name, TPreValue v = nullptr) {
    return store.OptionDirective(name, std::move(v), false, true, {2, 1});
  }
  void Const(const std::string& name, TPreValue v) { store.ConstDirective(name, std::move(v), {2, 1}); }

  cv::TASTError diagnostics;
  cv::TPreError pre;
  cv::TProject project;
  cv::TPreControl store;
  std::vector<std::string> lines;
};

}  // namespace pretest
