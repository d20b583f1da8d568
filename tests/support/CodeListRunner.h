#pragma once
// A test-only evaluator of the intermediate code list: it runs the moves, the integer arithmetic,
// the compare-and-branch statements and the jumps of a TASTCode on a store of sized, signed or
// unsigned values, so that a test can count how often a loop body runs and read the final values
// of variables before any back end renders the code.
//
// Design choice: a value lives under the storage its place names (a symbol for an identifier
// place, the storage class and address for a temporary), masked to the place's size; it is read
// back through the reading place's size and signedness, as the hardware would see those bits.
// Labels named "TRACE" record the traced symbol's value each time execution passes them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "compiler/ast/cSymbol.h"

namespace cv {
class TASTCode;
class TASTCodeStatement;
class TASTPlace;
}  // namespace cv

namespace cvtest {

struct TRunResult {
  bool ended = false;          // reached the end of the list within the step budget
  int64_t steps = 0;           // statements executed
  std::string error;           // an opcode or place the runner does not know, or a missing label
  std::vector<int64_t> trace;  // the traced symbol's value at each "TRACE" label passed
};

class TCodeListRunner {
 public:
  explicit TCodeListRunner(const cv::TASTCode& code);

  // The variable's value, written and read with its symbol's size and signedness.
  void Set(const cv::TSym* symbol, int64_t value);
  int64_t Get(const cv::TSym* symbol) const;

  TRunResult Run(int64_t maxSteps, const cv::TSym* traced = nullptr);

 private:
  std::string Key(const cv::TASTPlace* place) const;
  bool Read(const cv::TASTPlace* place, int64_t& value, std::string& error) const;
  bool Write(const cv::TASTPlace* place, int64_t value, bool signExtend, std::string& error);

  const cv::TASTCode& code_;
  std::map<std::string, uint64_t> store_;
  std::map<std::string, const cv::TASTCodeStatement*> labels_;
};

}  // namespace cvtest
