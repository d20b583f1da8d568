#pragma once
// TASTDecStruct: a STRUCTURE declaration, a named type whose members are variable blocks. Its
// symbol is a type (base type code 6) whose size is the laid-out size of the members. The built-in
// types with parts (Byte with its Bits, UShort with Byte0 and HighByte ...) are structures too,
// made by the tree root through CreateBuiltin, with members added by AddBuiltinMember.
//
// Design choice: every added member block lays the whole structure out again, so the symbol's
// size and the members' bit offsets are right after each member line and a later line can alias a
// member already laid out. Blocks of plain 1-bit members are kept apart (bit blocks) and laid out
// after all other members, so bits pack together behind the wider members.
#include <cstdint>
#include <memory>
#include <string>

#include "compiler/ast/cASTDec.h"
#include "compiler/ast/cASTList.h"

namespace cv {

class TAST;

class TASTDecStruct : public TASTDecIDScope {
 public:
  TASTDecStruct(TASTNode* parent, TPosition declPosition, uint8_t visibility, const std::string& structName);
  // The built-in form, declared in the root: object byte 0, kind set {9}, the given size,
  // signedness and base type code.
  static std::unique_ptr<TASTDecStruct> CreateBuiltin(TAST& root, int32_t bits, bool isSigned,
                                                      uint8_t baseType, uint8_t visibility,
                                                      const std::string& structName);

  TASTList memberBlocks{this};
  TASTList bitBlocks{this};

  // A member block (error 11 and freed for any other node); the structure is laid out again.
  TASTNode* AddMember(std::unique_ptr<TASTNode> node) override;
  // A member block of a built-in type, appended without splitting or layout.
  TASTNode* AddBuiltinMember(std::unique_ptr<TASTNode> node);
  // Reorders (cores 1 and 2), assigns the members' bit offsets and sets the symbol's size.
  void LayOut();
  // The member at exactly the bit offset, else the member before the first one past it.
  TSym* MemberAtOffset(int32_t bitOffset) const;

  // ---- passes ----
  void Explore(TASTExplorer& explorer) override;
  void Dump(std::vector<std::string>& lines) override;
  void Resolve() override;
  void CheckTypes() override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void PrepareCode(TCodeList& code) override;
  void Generate(TCodeList& code) override;

 private:
  // Set by LayOut when the members together pass the size limit of one declaration.
  bool oversized_ = false;
  TASTDecStruct(TASTNode* parent);
};

// The member entry at the bit offset of a structure type (MemberAtOffset of its declaration);
// none for a type that no structure declares.
TSym* StructureMemberAtOffset(const TSym* structureType, int32_t bitOffset);

}  // namespace cv
