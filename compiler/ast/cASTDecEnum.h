#pragma once
// TASTDecEnum: an ENUM declaration, a named type whose members are constants numbered in order.
// A member without a value takes the next value; a member with a value sets the count on from it
// (a real value is truncated toward zero). The underlying type (Byte unless "As" names another)
// gives the enumeration's size and signedness and is every member's typecast.
//
// Design choice: the numbering happens as each member is added, so the parser's order is the
// only order and a member's value is known as soon as it is declared.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTList.h"

namespace cv {

class TASTDecEnum : public TASTDecIDScope {
 public:
  TASTDecEnum(TASTNode* parent, TPosition declPosition, uint8_t visibility, const std::string& enumName);

  TASTList members{this};
  TSym* underlyingType = nullptr;
  int32_t nextValue = 0;

  // The named type of the root's table becomes the underlying type (nothing when not found).
  void SetBaseType(const std::string& typeName);
  // A constant (TASTDecConst): typecast, numbered and appended; any other node is freed.
  TASTNode* AddMember(std::unique_ptr<TASTNode> node) override;

  // ---- passes ----
  void Explore(TASTExplorer& explorer) override;
  void Resolve() override;
  void CheckTypes() override;
};

}  // namespace cv
