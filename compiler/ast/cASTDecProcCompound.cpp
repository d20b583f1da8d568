// The expansion of a compound sub's call: one member call per argument, handed out in turn.
//
// Design choice: a compound call keeps its expansion state only between StartCompoundMembers and
// the last NextCompoundMember; the member cursor is the compound declaration's, the argument
// cursor is the call's (the arguments are taken from its list as the member calls are made).
#include <cstdint>
#include <map>
#include <memory>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpID.h"

namespace cv {

namespace {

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

void StartCompoundMembers(TASTExpID& call) {
  if (TASTDecProcMulti* compound = CompoundOf(call)) {
    compound->Rewind();
    CompoundCursors()[&call] = 0;
  }
}

std::unique_ptr<TASTExp> NextCompoundMember(TASTExpID& call) {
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
}

}  // namespace cv
