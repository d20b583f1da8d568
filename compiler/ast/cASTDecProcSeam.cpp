// The procedure share of a call, installed into the identifier expressions' seam
// (ExpProcedureServices): overload choice, argument checks and binding, string fitting, the
// formals and their defaults, inline copies, callees, the event-handler marks, and the member
// calls a compound sub's call is expanded into.
//
// Design choice: the seam passes symbols and plain nodes, so every entry first finds the
// procedure declaration behind them and does nothing for anything else; a compound call keeps
// its expansion state (the member cursor is the compound's, the argument cursor is the call's)
// only between StartCompoundCalls and the last NextCompoundCall.
#include <cstdint>
#include <map>
#include <memory>

#include "compiler/ast/cASTDecConstArray.h"
#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpExt.h"
#include "compiler/ast/cASTExpID.h"
#include "compiler/ast/cASTISR.h"

namespace cv {

namespace {

TASTDecProc* ProcOf(TSym* symbol) {
  return symbol != nullptr ? dynamic_cast<TASTDecProc*>(symbol->declaringNode) : nullptr;
}
TASTDecProc* ProcOf(TASTNode* node) {
  return dynamic_cast<TASTDecProc*>(node);
}

// The arguments a compound call still has to hand out, by call.
std::map<const TASTExpID*, int32_t>& CompoundCursors() {
  static std::map<const TASTExpID*, int32_t> cursors;
  return cursors;
}

TASTDecProcMulti* CompoundOf(const TASTExpID& call) {
  return call.Symbol != nullptr ? dynamic_cast<TASTDecProcMulti*>(call.Symbol->declaringNode) : nullptr;
}

std::unique_ptr<TASTExp> MemberCall(TASTExpID& call, TSym* member, bool withArgument) {
  auto made = std::make_unique<TASTExpID>(call.Parent(), call.position, member->name);
  made->SetSymbol(member);
  if (withArgument)
    if (TASTLink* first = call.Arguments.First()) {
      std::unique_ptr<TASTLink> taken = call.Arguments.Unlink(first);
      std::unique_ptr<TASTExp> argument(static_cast<TASTExp*>(taken.release()));
      made->AddArgument(argument);
    }
  return made;
}

}  // namespace

void InstallProcedureCallServices() {
  TASTExpProcedureServices& s = ExpProcedureServices();
  // An element of a constant array read with a constant index becomes that element's constant.
  s.elementConstant = [](TSym* array, int64_t index, TASTNode* parent, TPosition at) {
    std::unique_ptr<TASTExp> element;
    auto* constants = array != nullptr ? dynamic_cast<TASTDecConstArray*>(array->constArrayNode) : nullptr;
    if (constants != nullptr && index >= 0 && index <= INT32_MAX)
      element = constants->ElementConstant(static_cast<int32_t>(index));
    if (element) {
      element->SetParent(parent);
      element->position = at;
    }
    return element;
  };
  // A "[...]" list passed to a sub or function of the program (error 72 where it is passed).
  s.isBracketedList = [](const TASTExp& argument) {
    return dynamic_cast<const TASTExpExt*>(&argument) != nullptr;
  };
  s.selectOverload = [](TSym* procedure, TASTExpID& call, TASTList& arguments) {
    TASTDecProc* proc = ProcOf(procedure);
    return proc != nullptr ? proc->SelectOverload(call, arguments) : procedure;
  };
  s.checkArguments = [](TSym* procedure, TASTExpID& call, TASTList& arguments) {
    if (TASTDecProc* proc = ProcOf(procedure)) proc->CheckArguments(call, arguments);
  };
  s.bindArguments = [](TSym* procedure, TASTExpID& call, TASTList& arguments) {
    if (TASTDecProc* proc = ProcOf(procedure)) proc->BindArguments(call, arguments);
  };
  s.fitStringArguments = [](TSym* procedure, TASTExpID& call, TASTList& arguments, bool& changed) {
    if (TASTDecProc* proc = ProcOf(procedure)) proc->FitStringArguments(call, arguments, changed);
  };
  s.propagateSizes = [](TASTNode* procedure) {
    if (TASTDecProc* proc = ProcOf(procedure)) proc->PropagateSizes();
  };
  s.formals = [](TASTNode* procedure) {
    std::vector<TASTNode*> out;
    if (TASTDecProc* proc = ProcOf(procedure))
      for (TASTDecFormalID* f = proc->FirstFormal(); f != nullptr; f = proc->NextFormal(f)) out.push_back(f);
    return out;
  };
  s.isInline = [](TASTNode* procedure) {
    TASTDecProc* proc = ProcOf(procedure);
    return proc != nullptr && proc->IsInline();
  };
  s.copyInlineCode = [](TASTNode* procedure, TASTCode& code) {
    if (TASTDecProc* proc = ProcOf(procedure)) proc->CopyInlineCode(code);
  };
  s.isParameterOnly = [](TASTNode* procedure) {
    TASTDecProc* proc = ProcOf(procedure);
    return proc != nullptr && proc->IsParameterOnly();
  };
  s.addCallee = [](TASTNode* procedure, TASTNode* callee) {
    TASTDecProc* proc = ProcOf(procedure);
    if (proc != nullptr) proc->AddCallee(ProcOf(callee));
  };
  s.calleeList = [](TASTNode* procedure) -> TASTCalleeList* {
    TASTDecProc* proc = ProcOf(procedure);
    return proc != nullptr ? &proc->ArgumentCallees() : nullptr;
  };
  s.analyseAccessOnCall = [](TASTNode* procedure, TASTCode& code) {
    if (TASTDecProc* proc = ProcOf(procedure)) proc->AnalyseAccessOnCall(code);
  };
  s.collectCallOrderOnCall = [](TASTNode* procedure, TASTCode& code) {
    if (TASTDecProc* proc = ProcOf(procedure)) proc->CollectCallOrderOnCall(code);
  };
  s.handlesEvent = [](TASTNode* procedure) {
    auto* sub = dynamic_cast<TASTDecSub*>(procedure);
    return sub != nullptr && sub->HandledEvent() != nullptr;
  };
  s.markCallsEventHandlers = [](TASTNode* interrupt) {
    if (auto* handler = dynamic_cast<TASTDecInterrupt*>(interrupt)) handler->callsEventHandlers = true;
  };
  s.markEventHandlersFromMain = [] { ASTISR().eventHandlerCalledFromMain = true; };
  s.startCompound = [](TASTExpID& call) {
    if (TASTDecProcMulti* compound = CompoundOf(call)) {
      compound->Rewind();
      CompoundCursors()[&call] = 0;
    }
  };
  s.nextCompound = [](TASTExpID& call) -> std::unique_ptr<TASTExp> {
    TASTDecProcMulti* compound = CompoundOf(call);
    auto cursor = CompoundCursors().find(&call);
    if (compound == nullptr || cursor == CompoundCursors().end()) return nullptr;
    // While arguments remain: the current member, with the next argument when it takes one.
    if (call.Arguments.First() != nullptr) {
      const bool takes = compound->CurrentTakesArgument();
      if (TSym* member = compound->CurrentMember()) return MemberCall(call, member, takes);
    }
    // Then the members after the parameterised one, without arguments.
    if (TSym* member = compound->NextMember()) return MemberCall(call, member, false);
    CompoundCursors().erase(cursor);
    return nullptr;
  };
  s.prepareDefault = [](TASTNode* formal, TASTCode& code) {
    if (auto* f = dynamic_cast<TASTDecFormalID*>(formal); f != nullptr && f->defaultValue != nullptr)
      f->defaultValue->PrepareCode(code);
  };
  s.generateDefault = [](TASTNode* formal, TASTCode& code) {
    if (auto* f = dynamic_cast<TASTDecFormalID*>(formal)) f->GenerateDefault(code);
  };
  s.defaultPlace = [](TASTNode* formal) -> TASTPlace* {
    auto* f = dynamic_cast<TASTDecFormalID*>(formal);
    return f != nullptr ? f->DefaultPlace() : nullptr;
  };
}

}  // namespace cv
