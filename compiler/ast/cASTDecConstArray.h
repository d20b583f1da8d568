#pragma once
// TASTDecConstArray: a constant array kept in program memory, from CONST name() As type = {e1,
// ...} or from the initial-value list of an array declaration ("INIT_" + the variable's name). It
// collects the elements, checks them against the declared type and length, declares the
// program-memory array variable that code indexes (CreateVarBlock), and after code generation
// writes the element data as CDATA lines into the constant placement.
//
// Design choice: after CreateVarBlock the declaration's symbol is the program-memory variable's
// symbol, which links back to the array; element reads with a constant index fold through
// ElementConstant without touching the table.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTList.h"

namespace cv {

class TASTDecConstArray : public TASTDecID {
 public:
  TASTDecConstArray(TASTNode* parent, TPosition position, uint8_t visibility, const std::string& name);
  ~TASTDecConstArray() override;

  // The element type: the root's global table, then FindSymbol; error 34 when unknown.
  void SetElementType(const std::string& typeName, TPosition position);
  // Kept only when it is an ordinal constant above 0.
  void SetLength(std::unique_ptr<TASTExp> expression);
  void SetAbsolute(std::unique_ptr<TASTExp> expression);
  void AddElement(std::unique_ptr<TASTExp> expression);
  int32_t Count() const;
  // A type name that fits all elements ("byte", "sbyte", "single", "string", ...).
  std::string ElementTypeName() const;
  // A new constant of the element at the index, typed as the element type; none otherwise.
  std::unique_ptr<TASTExp> ElementConstant(int32_t index) const;
  // The program-memory array variable's declaration block (none without an element type).
  std::unique_ptr<TASTNode> CreateVarBlock();

  uint8_t Visibility() const { return visibility_; }
  TSym* ElementType() const { return elementType_; }
  TASTList& Elements() { return elements_; }
  TASTExp* Length() const { return length_.get(); }
  TASTExp* AbsoluteAddress() const { return absolute_.get(); }
  // The string element length in bytes (String element type).
  int32_t StringElementBytes() const;

  // ---- passes ----
  void Resolve() override;
  void CheckTypes() override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void PrepareCode(TCodeList&) override {}
  void Generate(TCodeList&) override {}
  void WriteConstData(TCodeList& code) override;

  // The table lines of the array for the selected toolsuite (the writer's work, without the
  // constant placement).
  void TableLines(std::vector<std::string>& lines) const;

 private:
  void ReportAt(int number, TPosition at, std::string_view extra = {}) const;
  uint8_t visibility_ = kScopePrivate;
  TSym* elementType_ = nullptr;
  TASTList elements_{this};
  std::unique_ptr<TASTExp> length_;
  std::unique_ptr<TASTExp> absolute_;
  TASTNode* varBlock_ = nullptr;  // not owned: the block CreateVarBlock made
};

}  // namespace cv
