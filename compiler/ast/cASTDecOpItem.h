#pragma once
// The allowed values of an option declaration: one TASTDecOpItem per value or range. The option
// asks its items whether an expression is one of its values (Matches) when a value is assigned
// and when a new allowed value is added (a duplicate is an error).
//
// Design choice: an item copies what it needs out of the expression it is made from (type code,
// value, text or name), so the option can free its expressions at once and the items never point
// into the tree.
#include <cstdint>
#include <string>

#include "compiler/ast/cASTExp.h"
#include "platform/Object.h"

namespace cv {

class TASTExpConstOrdinal;
class TASTExpConstReal;
class TASTExpConstString;

class TASTDecOpItem : public plat::TObject {
 public:
  explicit TASTDecOpItem(uint8_t typeCode = 0) : typeCode(typeCode) {}
  // The base item matches nothing.
  virtual bool Matches(const TASTExp* expression) const;

  uint8_t typeCode = 0;  // 1 Boolean, 2 Char, 3 ordinal, 4 real, 5 string; 0 for a name
};

class TASTDecOpOrdinal : public TASTDecOpItem {
 public:
  explicit TASTDecOpOrdinal(const TASTExpConstOrdinal& constant);
  bool Matches(const TASTExp* expression) const override;
  int64_t value = 0;
};

class TASTDecOpOrdinalRanged : public TASTDecOpItem {
 public:
  TASTDecOpOrdinalRanged(const TASTExpConstOrdinal& low, const TASTExpConstOrdinal& high);
  bool Matches(const TASTExp* expression) const override;
  int64_t low = 0;
  int64_t high = 0;
};

class TASTDecOpReal : public TASTDecOpItem {
 public:
  explicit TASTDecOpReal(const TASTExpConstReal& constant);
  bool Matches(const TASTExp* expression) const override;
  long double value = 0;
};

class TASTDecOpString : public TASTDecOpItem {
 public:
  explicit TASTDecOpString(const TASTExpConstString& constant);
  bool Matches(const TASTExp* expression) const override;
  std::string text;
};

class TASTDecOpVariant : public TASTDecOpItem {
 public:
  // An identifier that names no declaration of its own: its name as written.
  explicit TASTDecOpVariant(const TASTExp& identifier);
  bool Matches(const TASTExp* expression) const override;
  std::string name;
};

class TASTDecOpPort : public TASTDecOpItem {
 public:
  // pin false: "port" (a port register itself); true: "portpin" (one bit of a port).
  TASTDecOpPort(const TASTExp& expression, bool pin);
  bool Matches(const TASTExp* expression) const override;
  uint8_t pinFlag = 0;
};

}  // namespace cv
