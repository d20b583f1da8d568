#pragma once
// TASTCode: the intermediate code list of one compilation. The whole generated program as a
// doubly linked list of three-address statements (an opcode and up to three places), together with
// the factory of every operand place, the register scopes in which temporaries are reserved, the
// frame and offset counters and the stacks that code generation carries from node to node (Exit
// and Continue targets, the procedure and the module being generated).
//
// Design choice: the list is back-end neutral. A statement is created as an object of the renderer
// class of the toolsuite kind selected at that moment (the statement-class table below), and each
// statement renders itself; the list only orders, owns and walks them. The list owns every
// statement and every place its factories make; statements share places and never free them.
//
// Each list carries the device's protected RAM ranges (Bank), loaded when the list is created,
// after preprocessing; frame placement and the RAM layout step over them.
//
// The list is the syntax tree's code list (TCodeList, compiler/ast/cCodeList.h): the nodes' code
// passes reach it only through that interface, and the code of the nodes that is made of places
// (identifiers, built-in and extended commands, modules and the program frame) is written here,
// in the units named beside each override.
//
// The opcode numbers (cASTOpcodes.h) are the one operation numbering of the compiler: the operator
// codes of expression nodes, the opcodes of statements and the kind codes of system identifiers.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compiler/ast/cAST.h"
#include "compiler/ast/cASTOpcodes.h"
#include "compiler/ast/cASTRegisterScope.h"
#include "compiler/ast/cCodeList.h"
#include "compiler/codegen/cASTBank.h"
#include "compiler/codegen/cASTCodeStatement.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/driver/cPosition.h"
#include "platform/Object.h"

namespace cv {

class TASTNode;

// The statement-class table: how a statement of a toolsuite kind is created. Each renderer module
// installs its class for its kinds; a kind without one gets the base class, whose text is empty.
using TStatementMaker = TASTCodeStatement* (*)(uint8_t opcode, TASTPlace* dest, TASTPlace* op1,
                                               TASTPlace* op2);
// Installs a maker for a kind (0 to 6) and answers the one it replaces (null for the base class).
TStatementMaker SetStatementClass(uint8_t kind, TStatementMaker maker);
// A new statement of the class of the given kind.
TASTCodeStatement* CreateStatementOfKind(uint8_t kind, uint8_t opcode, TASTPlace* dest, TASTPlace* op1,
                                         TASTPlace* op2);

class TASTCode : public plat::TObject, public TCodeList {
 public:
  TASTCode();
  ~TASTCode() override;
  TASTCode(const TASTCode&) = delete;
  TASTCode& operator=(const TASTCode&) = delete;

  // --- The list ---------------------------------------------------------------------------------
  // The module files by the file index of the tree's positions (TAST.GetModuleFiles).
  std::vector<TModuleFile> SourceFiles;
  int32_t CurrentFileIndex = -1;  // file whose lines CurrentFileLines holds
  std::vector<std::string> CurrentFileLines;
  uint8_t OptimiseEnabled = 1;
  uint8_t IndexReuseEnabled = 1;
  TASTPlace* FirstPlace = nullptr;  // every place made through the list, linked by NextOwned
  TASTPlace* LastPlace = nullptr;
  TASTCodeStatement* FirstStatement = nullptr;
  TASTCodeStatement* LastStatement = nullptr;

  void AppendStatement(TASTCodeStatement* statement);
  // A statement of the selected toolsuite kind's class, appended and answered.
  TASTCodeStatement* AddStatement(uint8_t opcode, TASTPlace* dest, TASTPlace* op1 = nullptr,
                                  TASTPlace* op2 = nullptr) override;
  TASTCodeStatement* AddLabel(TASTPlace* place) override;
  void RemoveStatement(TASTCodeStatement* statement);
  void DeleteLastStatement() override;
  TASTCodeStatement* LastStatementAdded() const override { return LastStatement; }
  // The last statement that is not a text line or marker is a procedure return (opcode 36).
  bool EndsWithProcReturn() const override;
  TASTCodeStatement* AddText(const std::string& text) override;
  void AddAsmLine(const std::string& text, const std::string& clobber = {}) override;
  void AddAsmVolatile(const std::string& operands) override;
  void AddMarker(const std::string& text);
  std::string FormatComment(const std::string& text, bool asAssembler) const;
  // Source comments and the debugger marker of a node's position (line, then column).
  void AddSourceLine(int32_t fileIndex, TPosition position) override;
  void AddSystemDefine(const std::string& text) override;
  void AssignRegisterBit(TSym& reg, int32_t bit, int32_t value) override;
  // The inline copy of a generated procedure body (cASTProcCode.cpp).
  void CopyInline(TASTCodeStatement* start, TASTCodeStatement* end) override;
  void ClearCopyMarks(TASTCodeStatement* start, TASTCodeStatement* end) override;
  void HideStatements(TASTCodeStatement* first, TASTCodeStatement* last) override;
  // Converts the markers and appends the text of every emitted statement to the list.
  void Render(std::vector<std::string>& lines);
  static std::string ShortenText(const std::string& text);

  // --- Peephole optimiser (cASTCodeOptimise.cpp) ------------------------------------------------
  // Rewrites the list once, before index-register reuse and rendering; nothing happens unless
  // OptimiseEnabled is set.
  void Optimise();

  // --- Index-register reuse (cASTCodeIndexReuse.cpp) --------------------------------------------
  // Binds short-lived pointer temporaries to the index registers "a0" (destination side) and "a1"
  // (source side); nothing happens unless IndexReuseEnabled is set.
  void ReuseIndexRegisters();
  void ReuseA0ForStore(TASTCodeStatement* statement);
  void ReuseA1ForLoad(TASTCodeStatement* statement);
  void ReuseA0Backward(TASTCodeStatement* statement);
  void ReuseStringPointers(TASTCodeStatement* statement);
  void FoldPointerAdd(TASTCodeStatement* statement);
  // Replaces, in each statement of the list, the first place and operand 1 whose text equals the
  // key by a target of the register; operand 2 is never replaced.
  void Retarget(const std::string& key, const std::string& registerName,
                const std::vector<TASTCodeStatement*>& statements);
  // Every place the statement has is Optimisable; a missing statement counts as such.
  static bool AllPlacesOptimisable(const TASTCodeStatement* statement);

  // --- Temporaries and register scopes ---------------------------------------------------------
  TASTRegisterScopeStack RegisterScopes;
  uint8_t InFrameProc = 0;    // temporaries go into the current procedure's frame
  uint8_t AccessContext = 0;  // stored for the identifier expressions
  uint8_t CalleeContext = 0;  // stored for the identifier expressions

  TASTRegisterScope* PushRegisterScope() override;
  void PopRegisterScope() override;
  void SetInterruptContext(uint8_t context) override;
  uint8_t InterruptContext() const override;
  void ReserveTemp(int32_t bits) override;
  void ReserveLongTemp(int32_t bits) override;
  void FreeTemps() override;
  void FreeLastLongTemp() override;
  int32_t TempHighWater() const override;
  // The access walk's flags are the identifiers' callee and access contexts.
  bool CalledFromInterrupt() const override { return CalleeContext != 0; }
  void SetCalledFromInterrupt(bool flag) override { CalleeContext = flag ? 1 : 0; }
  bool InHandler() const override { return AccessContext != 0; }
  void SetInHandler(bool flag) override { AccessContext = flag ? 1 : 0; }
  bool InCalledBody() const override { return AccessContext != 0 || CalleeContext != 0; }
  uint8_t SwapAddressContext(uint8_t flag) override;

  // --- Place factories --------------------------------------------------------------------------
  TASTPlaceTMPData* NewTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned, int32_t bits) override;
  TASTPlaceTMPData* NewLongTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                                int32_t bits) override;
  TASTPlaceTMPAddress* NewAddressTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                                      int32_t pointedToBits, int32_t bits) override;
  TASTPlaceID* NewIdPlace(TSym* symbol, int32_t bits, bool isSigned) override;
  TASTPlace* SignedCopy(const TASTPlace* place) override;
  TASTPlace* CopyAtAddress(const TASTPlace* place, int32_t address) override;
  TASTPlaceID* CopyIdPlace(const TASTPlace* place);
  TASTPlaceTMPData* CopyTempPlace(const TASTPlace* place);
  TASTPlaceOperandAddress* CopyPlaceResized(const TASTPlace* place, int32_t bits, bool isSigned);
  TASTPlaceTMPAddress* CopyAsAddressTemp(const TASTPlace* place);
  TASTPlaceTMPAddressTarget* NewTargetTemp(const std::string& registerName, const TASTPlace* place);
  TASTPlaceSystemDefine* NewSystemDefine(const std::string& text);
  TASTPlaceBitplace* NewBitPlace(bool asMask, int64_t bitNumber);
  TASTPlaceLiteralString* NewStringLiteral(const std::string& text, int32_t bits) override;
  TASTPlaceLiteralChar* NewCharLiteral(uint8_t code) override;
  TASTPlaceLiteralOrdinal* NewTypedOrdinalLiteral(int32_t bits, bool isSigned, int64_t value) override;
  TASTPlaceLiteralOrdinal* NewOrdinalLiteral(int64_t value) override;
  TASTPlaceLiteralReal* NewRealLiteral(long double value) override;
  TASTPlaceLabel* NewLabel(const std::string& prefix, bool makeUnique) override;
  TASTPlaceLabel* NewProcLabel(const std::string& name, uint8_t kindByte) override;
  TASTPlaceLabel* NewInterruptLabel(const std::string& name, const std::string& vectorText,
                                    const std::string& priorityText) override;

  // --- What the nodes ask of places (cASTPlace.cpp) ---------------------------------------------
  std::string PlaceText(const TASTPlace* place) const override;
  std::string PlaceByteText(TASTPlace* place, int32_t byteOffset) override;
  void RegisterStorage(TASTPlace* place) override;
  void SetReferenceMode(TASTPlace* place, uint8_t mode) override;
  void SetLabelKept(TASTPlace* place, bool kept) override;
  bool IsIndexed(const TASTPlace* place) const override;
  bool IsIndirect(const TASTPlace* place) const override;
  bool IsOrdinalLiteral(const TASTPlace* place) const override;
  std::string PinLatchName(const TASTPlace* place) const override;
  void MoveToRegister(TASTPlace* place, const std::string& name, TSym* latch) override;
  int32_t RamStart() const override;

  // --- The code of nodes made of places ---------------------------------------------------------
  // Identifiers (cASTExpIDCode.cpp), built-in commands (cASTExpIDSystemCode.cpp), extended
  // commands (cASTExpIDExtCode.cpp), modules and the program frame (cASTModuleCode.cpp).
  void PrepareIdentifier(TASTExpID& id) override;
  void GenerateIdentifier(TASTExpID& id) override;
  bool GenerateSystemCommand(TASTExpIDSystem& command) override;
  void GenerateReturn(TASTExpIDSystem& command) override;
  bool GenerateExtendedCommand(TASTExpIDExt& command) override;
  void PrepareModule(TASTModule& module) override;
  void GenerateModule(TASTModule& module) override;
  void GenerateModuleMainBlock(TASTModule& module) override;
  // The native back ends cannot take a label of exactly 34 or 67 characters: "_" goes in front.
  static std::string NativeLabelName(const std::string& name);
  // Hands a place made elsewhere to the owned chain (once).
  template <class P>
  P* Own(P* place) {
    OwnPlace(place);
    return place;
  }

  // --- Frame and offset counters (of the current context: 0 main program, 1 interrupt) -------
  int32_t ModuleDataBytes = 0;  // bytes of module variables
  TASTBank Bank;                // the protected RAM ranges, loaded at creation
  int32_t ModuleVarOffset = 0;  // bits: running offset of module variables

  void SetFrameStartMin(int32_t bits) override { frameStartMin_[Context()] = bits; }
  int32_t FrameStartMin() const override { return frameStartMin_[Context()]; }
  void SetFrameEndMax(int32_t bits) override { frameEndMax_[Context()] = bits; }
  int32_t FrameEndMax() const override { return frameEndMax_[Context()]; }
  void SetFrameAreaSize(int32_t bits) override { frameAreaSize_[Context()] = bits; }
  int32_t FrameAreaSize() const override { return frameAreaSize_[Context()]; }
  // The frame area of a context (0 the main program, 1 interrupt), whatever the current one.
  int32_t FrameAreaSizeOf(uint8_t context) const { return frameAreaSize_[context != 0 ? 1 : 0]; }
  void SetParamOffset(int32_t bits) { paramOffset_[Context()] = bits; }
  int32_t ParamOffset() const { return paramOffset_[Context()]; }
  void SetLocalOffset(int32_t bits) { localOffset_[Context()] = bits; }
  int32_t LocalOffset() const { return localOffset_[Context()]; }
  // Bits: where the current procedure's temporaries start.
  int32_t TempFrameBase() const override { return tempFrameBase_; }
  void SetTempFrameBase(int32_t bits) override { tempFrameBase_ = bits; }
  bool FrameTemporaries() const override { return InFrameProc != 0; }
  void SetFrameTemporaries(bool on) override { InFrameProc = on ? 1 : 0; }
  int32_t Offset(TFrameCounter counter) const override;
  void SetOffset(TFrameCounter counter, int32_t bits) override;
  void ResetFrameRange() override;
  bool HasRAMData() const;
  // After the variables of one declaration list: the running parameter and local offsets of the
  // current context, the module-variable offset and the start of temporaries, each raised to the
  // next multiple of the core's word.
  void RoundFrameCounters() override;
  void SkipProtected(TSym& procedure) override { Bank.SkipProtected(procedure); }

  // --- Stacks -----------------------------------------------------------------------------------
  // A place that is no label pushes nothing.
  void PushExitLabel(TASTPlace* label, TASTNode* node) override;
  void PopExitLabel() override;
  // The label of the innermost pair whose node passes the test, null when none.
  TASTPlaceLabel* FindExitLabel(const std::function<bool(const TASTNode*)>& isOfClass) const;
  template <class C>
  TASTPlaceLabel* FindExitLabel() const {
    return FindExitLabel([](const TASTNode* n) { return dynamic_cast<const C*>(n) != nullptr; });
  }
  void PushContinueLabel(TASTPlace* label, TASTNode* loop) override;
  void PopContinueLabel() override;
  TASTPlaceLabel* FindContinueLabel(const std::function<bool(const TASTNode*)>& isOfClass) const;
  template <class C>
  TASTPlaceLabel* FindContinueLabel() const {
    return FindContinueLabel([](const TASTNode* n) { return dynamic_cast<const C*>(n) != nullptr; });
  }
  // The innermost labels of the blocks a word of EXIT and CONTINUE names.
  TASTPlaceLabel* ExitLabel(const std::string& word) const override;
  TASTPlaceLabel* ContinueLabel(const std::string& word) const override;
  size_t ExitDepth() const { return ExitLabels.size(); }
  size_t ContinueDepth() const { return ContinueLabels.size(); }

  void PushProc(int32_t id, bool isInline) override;
  void PopProc() override;
  int32_t CurrentProcId() const override;  // low 14 bits of the top entry, 0 when none
  bool IsInlineProc() const;
  void PushModule(int32_t index) override;
  void PopModule() override;
  int32_t CurrentModule() const override;  // -1 when none

 private:
  void OwnPlace(TASTPlace* place);
  // The current register scope; one is opened when code asks for a scope while none is open.
  TASTRegisterScope& Scope();
  int Context() const { return InterruptContext() != 0 ? 1 : 0; }
  TASTPlaceTMPData* NewDataTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned, int32_t bits,
                                bool longLived);
  // Places a new temporary of the given size that the current scope has just reserved.
  void PlaceTemp(TASTPlaceTMP& temp, int32_t bits);
  TASTPlaceID* NewIdPlaceChained(TSym* symbol, int32_t bits, bool isSigned, int depth);
  TASTPlaceID* CopyIdPlaceChained(const TASTPlaceID& source, int depth);
  void LoadSourceFile(int32_t fileIndex);
  void ConvertMarkers();
  // The passes of Optimise.
  void OptimiseBranchesAndPairs();
  void RemoveUnreferencedLabels();
  void RemoveEarlyReturns();
  void FoldExpressions();
  // The forward walk of ReuseA0ForStore and ReuseA1ForLoad.
  void ReuseForward(TASTCodeStatement* statement, bool loadSide);

  std::array<int32_t, 2> frameStartMin_{};
  std::array<int32_t, 2> frameEndMax_{};
  std::array<int32_t, 2> frameAreaSize_{};
  std::array<int32_t, 2> paramOffset_{};
  std::array<int32_t, 2> localOffset_{};
  int32_t tempFrameBase_ = 0;

  std::vector<TASTPlaceLabel*> ExitLabels;
  std::vector<TASTNode*> ExitNodes;
  std::vector<TASTPlaceLabel*> ContinueLabels;
  std::vector<TASTNode*> ContinueBlocks;
  std::vector<int32_t> ProcStack;
  std::vector<int32_t> ModuleStack;
};

}  // namespace cv
