// The expansion of a compound sub's call: one member call per argument, handed out in turn. The
// member at hand that takes an argument gets the call's next argument (the compound's cursor stays
// on its last such member, which takes every argument left); a member without parameters is
// called alone, once; when the member at hand makes no call, the member after it does, alone.
//
// Design choice: the only state is the compound declaration's member cursor and the call's own
// argument list, whose arguments move into the member calls as they are made; each member call
// is an identifier bound like any other call, from the member's own scope, so its use is counted,
// its overload chosen and its arguments bound as written.
#include <memory>

#include "compiler/ast/cASTDecProc.h"
#include "compiler/ast/cASTExpID.h"

namespace cv {

namespace {

TASTDecProcMulti* CompoundOf(const TASTExpID& call) {
  return call.Symbol != nullptr ? dynamic_cast<TASTDecProcMulti*>(call.Symbol->declaringNode) : nullptr;
}

// One member's call: an identifier named after the member, found from the member's declaring
// scope (a member of another module, or an overloaded one, binds as it was declared) and moved to
// where the compound call stands once it is bound, with the call's first argument when it takes
// one.
std::unique_ptr<TASTExp> MemberCall(TASTExpID& call, const TSym& member, bool withArgument) {
  TASTNode* scope = member.declaringNode != nullptr && member.declaringNode->Parent() != nullptr
                        ? member.declaringNode->Parent()
                        : call.Parent();
  auto made = std::make_unique<TASTExpID>(scope, call.position, member.name);
  made->PendingParent = call.Parent();
  if (withArgument)
    if (TASTLink* first = call.Arguments.First()) {
      std::unique_ptr<TASTLink> taken = call.Arguments.Unlink(first);
      std::unique_ptr<TASTExp> argument(static_cast<TASTExp*>(taken.release()));
      made->AddArgument(argument);
    }
  made->BindSymbol(false);
  return made;
}

}  // namespace

void StartCompoundMembers(TASTExpID& call) {
  if (TASTDecProcMulti* compound = CompoundOf(call)) compound->Rewind();
}

std::unique_ptr<TASTExp> NextCompoundMember(TASTExpID& call) {
  TASTDecProcMulti* compound = CompoundOf(call);
  if (compound == nullptr) return nullptr;
  if (compound->CurrentTakesArgument()) {
    if (const TSym* member = compound->CurrentMember();
        member != nullptr && call.Arguments.First() != nullptr)
      return MemberCall(call, *member, true);
  } else if (const TSym* member = compound->CurrentMember()) {
    return MemberCall(call, *member, false);
  }
  if (const TSym* member = compound->NextMember()) return MemberCall(call, *member, false);
  return nullptr;
}

}  // namespace cv
