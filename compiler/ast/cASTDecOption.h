#pragma once
// Option declarations: TASTDecOption holds what DECLARE options and CONFIG fuses share, the
// allowed values (TASTDecOpItem), the matching of an assigned value against them (a preprocessor
// #OPTION may stand for an allowed name) and the value text the back end receives.
// TASTDecDeclare writes its "DECLARE name = value" line, TASTDecFuse its configuration line in
// the syntax of the selected toolsuite.
//
// Design choice: the state of an option lives on its symbol, which every declaration and
// assignment of the same name binds to: the node that defined the allowed values (only it writes
// output), the node that assigned last, the output name and the value text. Each option node is
// one statement of the source, so a diagnostic always points at the statement that caused it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTDecOpItem.h"

namespace cv {

class TASTDecOption : public TASTDecFixed {
 public:
  TASTDecOption(TASTNode* parent, TPosition declPosition, uint8_t visibility, const std::string& optionName);
  ~TASTDecOption() override;

  uint8_t visibility = kScopePrivate;
  std::vector<std::unique_ptr<TASTDecOpItem>> allowedValues;
  // The value texts this node assigned to a fuse that writes into another symbol: sorted, each
  // text once, both without regard to letter case.
  std::vector<std::string> assignedValues;

  // Binds to an existing option of the name (climbing) or declares a new one in the nearest
  // table; a same-named symbol of another kind is error 10.
  void Declare(const std::string& declaredName, TASTNode* declaringNode, uint8_t declVisibility) override;

  // The allowed values; both take ownership. Errors 10, 16, 131, 132.
  void AddAllowedValue(std::unique_ptr<TASTExp> value);
  void AddAllowedRange(std::unique_ptr<TASTExp> low, std::unique_ptr<TASTExp> high);
  void ClearValues();
  // Assigns a value that must be one of the allowed values (errors 6, 130).
  void SetValue(std::unique_ptr<TASTExp> value) override;
  virtual void SetOutputName(const std::string& outputName);
  virtual void SetTarget(std::unique_ptr<TASTExp> target);

  // True when the expression is one of this node's allowed values, or names a preprocessor
  // option (the expression's name text then becomes the option's value).
  bool MatchesAllowed(TASTExp& value);
  // The text the back end receives for a matched value; false (error 130) for a port name that
  // does not start with its port's name.
  bool ValueText(const TASTExp& value, std::string& text) const;

 protected:
  // The symbol's defining node, when it is an option node.
  TASTDecOption* DefiningNode() const;
  void AddAssignedValue(const std::string& text);
  // SetTarget of the two kinds: the target must be an option of the given kind member.
  void BindTarget(std::unique_ptr<TASTExp> target, int kindMember);
};

class TASTDecDeclare : public TASTDecOption {
 public:
  // A DECLARE option: kind set {5, 7}; error 1 when the name is already a fuse.
  TASTDecDeclare(TASTNode* parent, TPosition declPosition, uint8_t visibility, const std::string& optionName);
  void SetTarget(std::unique_ptr<TASTExp> target) override;
  void GenerateDeclares(TCodeList& code) override;
};

class TASTDecFuse : public TASTDecOption {
 public:
  // A CONFIG fuse: kind set {5, 6}; error 1 when the name is already a DECLARE option.
  TASTDecFuse(TASTNode* parent, TPosition declPosition, uint8_t visibility, const std::string& optionName);
  void SetTarget(std::unique_ptr<TASTExp> target) override;
  void GenerateConfig(TCodeList& code) override;
};

class TAST;

// The value text assigned to the CONFIG fuse of that name (found from the main unit, through its
// imports, without regard to letter case); nothing when no such fuse exists or none was assigned.
std::optional<std::string> ConfigFuseValue(TAST& tree, const std::string& fuseName);

// The value texts of a fuse as one text, joined by the separator.
std::string JoinValues(const std::vector<std::string>& values, const std::string& separator);

}  // namespace cv
