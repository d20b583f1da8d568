// Static frame placement over small call graphs: a caller's frame starts above everything it
// calls (frame end + 8, taken up to the core's unit), procedures that never call each other
// share memory, cycles end, the ACCESS context keeps its own frames, and address-taken subs and
// handlers take their frames from the interrupt manager's level. Every graph is also checked for
// the property that matters: no two frames that can be live at once overlap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "ProcTestKit.h"
#include "compiler/frontend/cCompilerOptions.h"

namespace {

using cv::TASTDecProc;
using cv::TASTDecSub;
using cv::TSym;
using proctest::ProcTree;

// Every procedure reachable from p through calls, p excluded.
void Reachable(TASTDecProc* p, std::set<TASTDecProc*>& seen) {
  for (TASTDecProc* callee : p->Callees())
    if (seen.insert(callee).second) Reachable(callee, seen);
}

// A caller and anything it can reach in the same context are live at once: their bit ranges
// [base, end] must be disjoint.
void ExpectNoLiveOverlap(const std::vector<TASTDecProc*>& procs,
                         const std::map<TASTDecProc*, std::vector<TASTDecProc*>>& graph) {
  for (TASTDecProc* caller : procs) {
    std::set<TASTDecProc*> live;
    std::function<void(TASTDecProc*)> walk = [&](TASTDecProc* p) {
      auto it = graph.find(p);
      if (it == graph.end()) return;
      for (TASTDecProc* q : it->second)
        if (live.insert(q).second) walk(q);
    };
    walk(caller);
    const TSym& a = *caller->symbol;
    for (TASTDecProc* callee : live) {
      if (callee == caller || callee->Access() != caller->Access()) continue;
      const TSym& b = *callee->symbol;
      if (a.FrameSize() == 0 || b.FrameSize() == 0) continue;
      const bool disjoint = a.FrameEnd() < b.frameBase || b.FrameEnd() < a.frameBase;
      EXPECT_TRUE(disjoint) << caller->name << " [" << a.frameBase << ", " << a.FrameEnd() << "] overlaps "
                            << callee->name << " [" << b.frameBase << ", " << b.FrameEnd() << "]";
    }
  }
}

struct TGraph {
  std::map<TASTDecProc*, std::vector<TASTDecProc*>> edges;
  void Call(TASTDecProc* caller, TASTDecProc* callee) {
    caller->AddCallee(callee);
    edges[caller].push_back(callee);
  }
};

TEST(ProcedureFrames, ACallerStartsAboveItsCalleeTakenUpToTheCoresUnit) {
  // B has one Byte local: its locals area is the core's word (8, 16 or 32 bits) at 0; A starts
  // above it, at the next unit of the core.
  struct TCase {
    const char* suite;
    int32_t locals;
    int32_t callerBase;
  } cases[] = {{"Corvane 8", 8, 8}, {"Corvane 16", 16, 16}, {"Corvane 32", 32, 32}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.suite);
    ProcTree tree(c.suite);
    TASTDecSub* a = tree.Proc("A");
    TASTDecSub* b = tree.Proc("B");
    tree.Local(a, "x", "Byte");
    tree.Local(b, "y", "Byte");
    tree.Passes();
    ProcTree::Use(a);
    ProcTree::Use(b);
    TGraph g;
    g.Call(a, b);
    cv::TASTCode code;
    b->PrepareCode(code);
    a->PrepareCode(code);
    EXPECT_EQ(b->symbol->frameBase, 0);
    EXPECT_EQ(b->symbol->localsArea, c.locals);
    EXPECT_EQ(a->symbol->frameBase, c.callerBase);
    EXPECT_TRUE(a->FramePlaced());
    EXPECT_GE(code.FrameAreaSize(), a->symbol->FrameEnd() + 8);
    ExpectNoLiveOverlap({a, b}, g.edges);
  }
}

// The locals area counts the locals the body uses; one it never names takes no room.
TEST(ProcedureFrames, OnlyUsedLocalsTakeRoomInTheFrame) {
  ProcTree tree;
  TASTDecSub* p = tree.Proc("P");
  tree.Local(p, "used", "UShort");
  tree.Local(p, "idle", "UInteger", false);
  tree.Passes();
  EXPECT_EQ(p->symbol->localsArea, 16);
}

TEST(ProcedureFrames, ProceduresThatNeverCallEachOtherShareTheirMemory) {
  ProcTree tree;
  TASTDecSub* left = tree.Proc("Left");
  TASTDecSub* right = tree.Proc("Right");
  tree.Param(left, "n", "UShort");
  tree.Local(right, "w", "UInteger");
  tree.Passes();
  ProcTree::Use(left);
  ProcTree::Use(right);
  cv::TASTCode code;
  left->PrepareCode(code);
  right->PrepareCode(code);
  EXPECT_EQ(left->symbol->frameBase, 0);
  EXPECT_EQ(right->symbol->frameBase, 0);
  EXPECT_EQ(left->symbol->parameterArea, 16);
  EXPECT_EQ(right->symbol->localsArea, 32);
  // The frame area holds the larger of the two.
  EXPECT_EQ(code.FrameAreaSize(), 32);
}

TEST(ProcedureFrames, ADiamondPlacesEveryCallerAboveAllItReachesAndSiblingsShareABase) {
  // Main -> A, Main -> B, A -> C, B -> C; prepared caller first, so callees are prepared on the
  // way.
  ProcTree tree;
  TASTDecSub* main = tree.Proc("Top");
  TASTDecSub* a = tree.Proc("A");
  TASTDecSub* b = tree.Proc("B");
  TASTDecSub* c = tree.Proc("C");
  tree.Param(c, "v", "UInteger");
  tree.Local(c, "t", "UShort");
  tree.Local(a, "x", "Byte");
  tree.Param(b, "p", "UShort");
  tree.Local(main, "m", "Byte");
  tree.Passes();
  for (TASTDecProc* p : {static_cast<TASTDecProc*>(main), static_cast<TASTDecProc*>(a),
                         static_cast<TASTDecProc*>(b), static_cast<TASTDecProc*>(c)})
    ProcTree::Use(p);
  TGraph g;
  g.Call(main, a);
  g.Call(main, b);
  g.Call(a, c);
  g.Call(b, c);
  cv::TASTCode code;
  main->PrepareCode(code);
  EXPECT_TRUE(a->Prepared());
  EXPECT_TRUE(b->Prepared());
  EXPECT_TRUE(c->Prepared());
  EXPECT_EQ(c->symbol->frameBase, 0);
  EXPECT_EQ(c->symbol->FrameEnd(), 40);  // 32 + 16 bits, last byte at 40
  EXPECT_EQ(a->symbol->frameBase, 48);
  EXPECT_EQ(b->symbol->frameBase, 48);  // A and B never call each other
  EXPECT_EQ(main->symbol->frameBase, 64);
  ExpectNoLiveOverlap({main, a, b, c}, g.edges);
}

TEST(ProcedureFrames, ACallCycleIsPlacedOnceWithoutEndlessPreparation) {
  ProcTree tree;
  TASTDecSub* a = tree.Proc("A");
  TASTDecSub* b = tree.Proc("B");
  tree.Local(a, "x", "Byte");
  tree.Local(b, "y", "UShort");
  tree.Passes();
  ProcTree::Use(a);
  ProcTree::Use(b);
  a->AddCallee(b);
  b->AddCallee(a);
  a->AddCallee(a);  // never kept
  EXPECT_EQ(a->Callees().size(), 1u);
  cv::TASTCode code;
  a->PrepareCode(code);
  EXPECT_TRUE(a->Prepared());
  EXPECT_TRUE(b->Prepared());
  // B was prepared first and lost A from its list: A lies above B.
  EXPECT_TRUE(b->Callees().empty());
  EXPECT_EQ(b->symbol->frameBase, 0);
  EXPECT_EQ(a->symbol->frameBase, 16);
}

TEST(ProcedureFrames, ACalleeOfTheOtherAccessContextDoesNotRaiseTheCaller) {
  ProcTree tree;
  TASTDecSub* caller = tree.Proc("Caller");
  TASTDecSub* fast = tree.Proc("Fast");
  fast->SetAccess(true);
  tree.Local(caller, "x", "Byte");
  tree.Local(fast, "y", "UInteger");
  tree.Passes();
  ProcTree::Use(caller);
  ProcTree::Use(fast);
  caller->AddCallee(fast);
  cv::TASTCode code;
  caller->PrepareCode(code);
  EXPECT_TRUE(fast->Prepared());
  EXPECT_EQ(fast->symbol->accessByte, 1);
  EXPECT_EQ(caller->symbol->frameBase, 0);
  EXPECT_EQ(fast->symbol->frameBase, 0);
}

TEST(ProcedureFrames, AFunctionsFrameHoldsParametersLocalsTheResultAndTemporaries) {
  ProcTree tree;
  auto* f = tree.Proc<cv::TASTDecFunc>("Twice");
  tree.Param(f, "n", "UShort");
  tree.Local(f, "t", "Byte");
  f->SetResultType("UInteger", nullptr, {10, 40});
  tree.Passes();
  ProcTree::Use(f);
  EXPECT_EQ(f->symbol->storageClass, cv::storage::kFunctionResult);
  EXPECT_EQ(f->symbol->ResultSize(), 32);
  EXPECT_EQ(f->symbol->FrameSize(), 16 + 8 + 32);
  // The result lies at LocalsEnd, the temporaries start after it.
  EXPECT_EQ(f->symbol->LocalsEnd(), 24);
  EXPECT_EQ(f->symbol->ResultOffset(), 56);
  cv::TASTCode code;
  f->PrepareCode(code);
  f->Generate(code);
  EXPECT_TRUE(f->Generated());
  EXPECT_EQ(f->symbol->address, 3);
}

TEST(ProcedureFrames, UnusedProceduresAreNeitherPreparedNorPlaced) {
  ProcTree tree;
  TASTDecSub* idle = tree.Proc("Idle");
  tree.Local(idle, "x", "Byte");
  tree.Passes();
  cv::TASTCode code;
  idle->PrepareCode(code);
  EXPECT_FALSE(idle->Prepared());
  EXPECT_FALSE(idle->FramePlaced());
  EXPECT_EQ(code.FrameAreaSize(), 0);
}

TEST(ProcedureFrames, AnAddressTakenSubRegistersForInterruptContextAndStartsAtItsLevelsFrameArea) {
  ProcTree tree;
  TASTDecSub* worker = tree.Proc("Worker");
  tree.Local(worker, "x", "UShort");
  tree.Passes();
  ProcTree::Use(worker);
  worker->symbol->kinds.Add(cv::kind::kEventReference);
  cv::TASTCode code;
  // Something already lives in the interrupt context's frame area.
  code.SetInterruptContext(1);
  code.SetFrameAreaSize(48);
  code.SetInterruptContext(0);
  worker->PrepareCode(code);
  ASSERT_EQ(cv::ASTISR().CalledLevels().size(), 1u);
  EXPECT_EQ(cv::ASTISR().CalledLevels().front()->levelKind, cv::kCalledLevel);
  worker->symbol->interruptFrameSelector = 1;
  cv::ASTISR().PrepareInterruptCode(code);
  EXPECT_EQ(cv::ASTISR().LevelFrameBase(worker->symbol), 48);
  EXPECT_EQ(worker->symbol->frameBase, 48);
  code.SetInterruptContext(1);
  EXPECT_EQ(code.FrameAreaSize(), worker->symbol->FrameEnd() + 8);
}

TEST(ProcedureFrames, AHandlersFrameLiesInTheInterruptAreaAboveItsAccessCallees) {
  // Main calls Work; the handler Tick calls the ACCESS sub Quick. An interrupt can come at any
  // moment, so Tick must not share memory with Main or Work: its frame lies in the interrupt
  // context's area (RAM placement's access-frame class), as Quick's does, above Quick's.
  ProcTree tree;
  TASTDecSub* main = tree.Proc("Top");
  TASTDecSub* work = tree.Proc("Work");
  TASTDecSub* quick = tree.Proc("Quick");
  quick->SetAccess(true);
  cv::TASTDecInterrupt* tick = tree.Handler("Tick");
  tick->SetVectorArgument(decltest::Ord(2));
  tree.Local(main, "m", "UShort");
  tree.Local(work, "w", "UInteger");
  tree.Local(quick, "q", "UShort");
  tree.Local(tick, "t", "Byte");
  tree.Passes();
  for (TASTDecProc* p : std::vector<TASTDecProc*>{main, work, quick, tick}) ProcTree::Use(p);
  main->AddCallee(work);
  tick->AddCallee(quick);
  cv::ASTISR().AddLevel(2, tick->symbol, tick, 2);
  cv::TASTCode code;
  main->PrepareCode(code);
  tick->PrepareCode(code);
  EXPECT_TRUE(quick->Prepared());
  const int32_t mainArea = code.FrameAreaSize();
  EXPECT_EQ(mainArea, main->symbol->FrameEnd() + 8);
  // Quick was placed in the ACCESS context's area.
  code.SetInterruptContext(1);
  const int32_t accessArea = code.FrameAreaSize();
  EXPECT_GE(accessArea, quick->symbol->FrameEnd() + 8);
  code.SetInterruptContext(0);
  cv::ASTISR().PrepareInterruptCode(code);
  EXPECT_GE(tick->symbol->frameBase, accessArea);
  EXPECT_GT(tick->symbol->frameBase, quick->symbol->FrameEnd());
  // The main program's area is Main's and Work's alone; the interrupt area now holds Tick too.
  code.SetInterruptContext(0);
  EXPECT_EQ(code.FrameAreaSize(), mainArea);
  code.SetInterruptContext(1);
  EXPECT_EQ(code.FrameAreaSize(), tick->symbol->FrameEnd() + 8);
}

TEST(ProcedureFrames, HandlersOfTwoPrioritiesStackTheirFrames) {
  // The high-priority handler may break into the low one: the levels are prepared lowest first,
  // and each handler's frame starts where the frames prepared before it end.
  ProcTree tree;
  cv::TASTDecInterrupt* low = tree.Handler("Slow");
  low->SetVectorArgument(decltest::Ord(1));
  cv::TASTDecInterrupt* high = tree.Handler("Fast");
  high->SetVectorArgument(decltest::Ord(2));
  tree.Local(low, "a", "UInteger");
  tree.Local(high, "b", "UShort");
  tree.Passes();
  for (TASTDecProc* p : std::vector<TASTDecProc*>{low, high}) ProcTree::Use(p);
  cv::ASTISR().AddLevel(1, low->symbol, low, 1);
  cv::ASTISR().AddLevel(2, high->symbol, high, 2);
  cv::TASTCode code;
  low->PrepareCode(code);
  high->PrepareCode(code);
  cv::ASTISR().PrepareInterruptCode(code);
  EXPECT_EQ(low->symbol->frameBase, 0);
  EXPECT_GT(high->symbol->frameBase, low->symbol->FrameEnd());
  code.SetInterruptContext(1);
  EXPECT_EQ(code.FrameAreaSize(), high->symbol->FrameEnd() + 8);
}

}  // namespace

namespace {

// The statements of a code list as short texts: "label NAME", "text TEXT" or "op N".
std::vector<std::string> Listing(const cv::TASTCode& code) {
  std::vector<std::string> out;
  for (cv::TASTCodeStatement* s = code.FirstStatement; s != nullptr; s = s->next) {
    if (auto* text = dynamic_cast<cv::TASTPlaceLabelComment*>(s->firstPlace))
      out.push_back("text " + text->Name);
    else if (auto* label = dynamic_cast<cv::TASTPlaceLabel*>(s->firstPlace);
             label != nullptr && s->opcode == 0)
      out.push_back("label " + label->Name + (label->ProcHead ? " head" : ""));
    else
      out.push_back("op " + std::to_string(s->opcode));
  }
  return out;
}

class DebugOptions {
 public:
  DebugOptions(bool debug, bool isis) : debug_(cv::Options().debug), isis_(cv::Options().isisDebug) {
    cv::Options().debug = debug;
    cv::Options().isisDebug = isis;
  }
  ~DebugOptions() {
    cv::Options().debug = debug_;
    cv::Options().isisDebug = isis_;
  }
  DebugOptions(const DebugOptions&) = delete;
  DebugOptions& operator=(const DebugOptions&) = delete;

 private:
  bool debug_, isis_;
};

TEST(ProcedureCode, ASubIsItsHeadLabelBodyEndLabelAndOneReturnWithADebugNopWhenAsked) {
  struct TCase {
    bool debug, isis;
    std::vector<std::string> tail;
  } cases[] = {
      {false, false, {"op 36"}},
      {true, false, {"op 36"}},
      {true, true, {"text    asm volatile(\"nop\");", "op 36"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.debug) + std::to_string(c.isis));
    ProcTree tree("Corvane 16");
    DebugOptions options(c.debug, c.isis);
    TASTDecSub* sub = tree.Proc("Step", cv::kScopePublic, 10);
    tree.Local(sub, "x", "Byte");
    tree.Passes();
    ProcTree::Use(sub);
    cv::TASTCode code;
    sub->PrepareCode(code);
    sub->Generate(code);
    sub->Generate(code);  // once only
    std::vector<std::string> expected{"text  ", "label PROC_" + sub->symbol->codeName + " head"};
    const std::vector<std::string> listing = Listing(code);
    ASSERT_GE(listing.size(), 3u + c.tail.size());
    EXPECT_EQ(listing[0], expected[0]);
    EXPECT_EQ(listing[1], expected[1]);
    EXPECT_EQ(listing[listing.size() - c.tail.size() - 1].rfind("label END_PROC_", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(listing.end() - static_cast<long>(c.tail.size()), listing.end()),
              c.tail);
    for (const std::string& line : decltest::Lines())
      EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
  }
}

}  // namespace
