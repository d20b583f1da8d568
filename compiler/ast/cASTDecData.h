#pragma once
// TASTDecData: the declaration node of an EEPROM data block (EEPROM [(address)] [label] = {item
// [As type], ...}). It checks the items against the device's EEPROM size ("_eeprom"), gives the
// label the block's start address as an ordinal constant, and writes the bytes into the EEPROM
// image of the constant placement after code generation.
//
// Design choice: the items are kept as constant expressions with their sizes rounded up to whole
// bytes, so the data size, the range check and the writer all count the same bytes.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTExp.h"
#include "compiler/ast/cASTList.h"

namespace cv {

class TASTDecData : public TASTDec {
 public:
  TASTDecData(TASTNode* parent, TPosition position);
  ~TASTDecData() override;

  // The block's label (a blank name is ignored; error 10 when the name is taken).
  void SetName(const std::string& name, TPosition position);
  // The start address: an ordinal constant (error 18 when negative), else error 21.
  void SetAddress(std::unique_ptr<TASTExp> expression);
  // An item, folded and rounded up to whole bytes; the first gives the block its position.
  void AddItem(std::unique_ptr<TASTExp> expression);
  // Converts the last item to the named type (errors 32 and 102).
  void SetItemType(const std::string& typeName, TPosition position);
  // Start address (0 when none) plus the data size in bytes.
  int32_t EndAddress() const;

  TSym* LabelSymbol() const { return label_; }
  TASTExp* Address() const { return address_.get(); }
  TASTList& Items() { return items_; }
  // The EEPROM size in bytes ("_eeprom"); 0 or below: no EEPROM.
  static int64_t EepromSize();

  int32_t StorageBits() override;
  int32_t VariableBits() override { return 0; }

  // ---- passes ----
  void Resolve() override {}
  void CheckTypes() override;
  void WriteConstData(TCodeList& code) override;

 private:
  void Report(int number, TPosition at, std::string_view extra = {}) const;
  TSym* label_ = nullptr;
  std::unique_ptr<TASTExp> address_;
  TASTList items_{this};
  bool positioned_ = false;
};

}  // namespace cv
