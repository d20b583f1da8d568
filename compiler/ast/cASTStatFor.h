#pragma once
// TASTStatForNext: the statement node of FOR counter = start TO finish [STEP step] ... NEXT
// [counter]. It checks the counter and the bounds, decides the counting direction, removes loops
// that never run and reduces loops that run once, and generates a counting loop that cannot run
// past the end of the counter's range: when the TO value lies so close to the end of the range
// that one more step would wrap the counter round, a guard after the step leaves the loop instead
// of the test at the top.
//
// Design choice: the loop's three values (TO, STEP and the guard) are computed once before the
// loop into places that the loop test and the step read; constants are used directly, anything
// else is held in a long-lived temporary for the whole loop.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTStat.h"

namespace cv {

class TASTStatForNext : public TASTStatBlock {
 public:
  TASTStatForNext(TASTNode* parent, TPosition position);
  ~TASTStatForNext() override;

  // Counting directions.
  static constexpr uint8_t kUndecided = 0;
  static constexpr uint8_t kUp = 1;
  static constexpr uint8_t kDown = 2;

  // Each stores the expression and rewrites it (members, extended commands, folding).
  void SetVariable(std::unique_ptr<TASTExp> expression);
  void SetStart(std::unique_ptr<TASTExp> expression);
  void SetFinish(std::unique_ptr<TASTExp> expression);
  void SetStep(std::unique_ptr<TASTExp> expression);
  // The name written after NEXT: error 6 when it is unknown, 174 when it is not the counter.
  void CheckNextVariable(const std::string& name, TPosition position);

  TASTExp* Counter() const { return counter_.get(); }
  TASTExp* Start() const { return start_.get(); }
  TASTExp* Finish() const { return finish_.get(); }
  TASTExp* Step() const { return step_.get(); }
  uint8_t Direction() const { return direction_; }
  bool Guard() const { return guard_ != 0; }
  bool TestAtTop() const { return testAtTop_ != 0; }
  bool SinglePass() const { return singlePass_ != 0; }
  // Counter, start and finish are present.
  bool IsComplete() const;

  // ---- passes ----
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void AnalyseAccess(TCodeList& code) override;
  void CollectCallOrder(TCodeList& code) override;
  void CountUse(bool increment) override;
  bool IsUsed() override;
  void PropagateSizes() override;
  void BuildCallGraph(TCodeList& code) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 private:
  void Store(std::unique_ptr<TASTExp>& field, std::unique_ptr<TASTExp> expression);
  // The loop withdraws its uses and is marked dead.
  void Remove();
  void GenerateStep(TCodeList& code, TASTPlace* counterPlace, TASTPlace* endLabel);
  // The expression whose value is the step place: the step, or the k of a step -k that lowers an
  // unsigned counter.
  TASTExp* StepValue() const;
  // A guard follows the step (a TO value close to the end of the range, or one known only at run
  // time).
  bool GuardNeeded() const;

  std::unique_ptr<TASTExp> counter_;
  std::unique_ptr<TASTExp> start_;
  std::unique_ptr<TASTExp> finish_;
  std::unique_ptr<TASTExp> step_;
  uint8_t direction_ = kUndecided;
  TASTPlace* finishPlace_ = nullptr;
  TASTPlace* stepPlace_ = nullptr;
  TASTPlace* forNextLabel_ = nullptr;
  TASTPlace* guardPlace_ = nullptr;
  TASTPlace* continueLabel_ = nullptr;
  uint8_t finishInTemp_ = 0;
  uint8_t stepInTemp_ = 0;
  uint8_t guard_ = 0;
  uint8_t testAtTop_ = 1;
  uint8_t singlePass_ = 0;
  uint8_t guardInTemp_ = 0;
  uint8_t stepGiven_ = 0;
};

}  // namespace cv
