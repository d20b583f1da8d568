#pragma once
// Member access (a.b): the left operand is the base, the right one the member identifier. The
// node binds the member when it is made (a module's public name, a structure field, an
// enumeration value), takes the member's type, and is rewritten away early: once the member is
// bound, the member identifier itself (or a constant) takes the node's place, one level of a
// chain per rewrite. TASTExpBinDerefWith is a member access whose base comes from an enclosing
// WITH statement.
//
// Design choice: the member identifier keeps a link to its base identifier (BaseIdentifier) only
// while its address has to be computed from the base at run time; a member that can be addressed
// directly drops the link when the node is rewritten away.
#include <memory>

#include "compiler/ast/cASTExpBin.h"

namespace cv {

class TASTExpID;

class TASTExpBinDeref : public TASTExpBin {
 public:
  TASTExpBinDeref(TASTNode* parent, std::unique_ptr<TASTExp> base, std::unique_ptr<TASTExp> member,
                  TPosition position);

  // The base as written: the left operand, or for a WITH member access the WITH's target that
  // the left operand aliases.
  TASTExp* BaseExpression() const;
  // The base identifier: the base when it is an identifier, else the right operand of a base
  // member access when that is an identifier; none otherwise.
  TASTExpID* BaseOfMember() const;
  TASTExpID* MemberIdentifier() const;
  // The base identifier's FollowingMember and the member's BaseIdentifier.
  void LinkIdentifiers();

  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void RewriteMembers(std::unique_ptr<TASTExp>& node, bool& changed) override;
  uint8_t GetDeclFlag() const override;
  bool IsByReference() const override;

 protected:
  TASTExpBinDeref(TASTNode* parent, std::unique_ptr<TASTExp> base, std::unique_ptr<TASTExp> member,
                  TPosition position, bool withAccess);

 private:
  void BindMember();
  bool withAccess_ = false;
};

class TASTExpBinDerefWith : public TASTExpBinDeref {
 public:
  TASTExpBinDerefWith(TASTNode* parent, std::unique_ptr<TASTExp> base, std::unique_ptr<TASTExp> member,
                      TPosition position);

  void CheckTypes() override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;
};

}  // namespace cv
