#pragma once
// TASTCodeStatement: one three-address statement of the intermediate code list, an opcode with up
// to three operand places, and the base class of the back-end renderers. The code list creates
// every statement as an object of the renderer class of the selected toolsuite kind, so each
// statement renders itself in that back end's language.
//
// The syntax tree holds statements only as marks the code list hands it (TCodeList), so the class
// lives with the place classes it reads.
//
// Design choice: the statement neither owns its places nor its neighbours (the code list owns
// both).
#include <cstdint>
#include <string>

#include "platform/Object.h"

namespace cv {

class TASTPlace;

class TASTCodeStatement : public plat::TObject {
 public:
  TASTCodeStatement(uint8_t opcode, TASTPlace* first, TASTPlace* operand1, TASTPlace* operand2)
      : opcode(opcode), firstPlace(first), operand1(operand1), operand2(operand2) {}
  // The label statement: opcode 0, the label as first place, no operands.
  explicit TASTCodeStatement(TASTPlace* label) : TASTCodeStatement(0, label, nullptr, nullptr) {}
  TASTCodeStatement(const TASTCodeStatement&) = delete;
  TASTCodeStatement& operator=(const TASTCodeStatement&) = delete;

  // The statement as one line of the back end's language; the base gives an empty text.
  virtual void Render(std::string& text);
  // The statement as an expression text; the base renders the statement.
  virtual void RenderExpression(std::string& text);

  // The first place is a label place but no label-comment place, and both operands are empty.
  bool IsPlainLabel() const;
  // The keep flag of the first place when that is a label place, else false.
  bool IsKeptLabel() const;

  TASTCodeStatement* next = nullptr;
  TASTCodeStatement* previous = nullptr;
  uint8_t opcode = 0;
  TASTPlace* firstPlace = nullptr;
  TASTPlace* operand1 = nullptr;
  TASTPlace* operand2 = nullptr;
  uint8_t emit = 1;
};

}  // namespace cv
