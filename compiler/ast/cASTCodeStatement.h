#pragma once
// TASTCodeStatement: one three-address statement of the intermediate code list, an opcode with up
// to three operand places, and the base class of the back-end renderers. The code list creates
// every statement as an object of the renderer class of the selected toolsuite kind, so each
// statement renders itself in that back end's language.
//
// Design choice: the statement neither owns its places nor its neighbours (the code list owns
// both). The place classes belong to code generation, so the two label tests ask them through
// one query that code generation installs (SetLabelPlaceQuery); until it is installed no place
// counts as a label.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Object.h"

namespace cv {

class TASTPlace;  // operand place (code generation)

// What a statement needs to know of its first place.
struct TASTLabelPlaceInfo {
  bool isLabel = false;         // a label place (TASTPlaceLabel or a descendant)
  bool isLabelComment = false;  // a label-comment place (TASTPlaceLabelComment)
  bool keep = false;            // the label's keep flag
};
using TASTLabelPlaceQuery = std::function<TASTLabelPlaceInfo(const TASTPlace&)>;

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

  // Installed by the place classes; an empty query forgets the installed one.
  static void SetLabelPlaceQuery(TASTLabelPlaceQuery query);

 private:
  TASTLabelPlaceInfo FirstPlaceInfo() const;
};

}  // namespace cv
