#pragma once
// TCodeList: the intermediate code list as the syntax tree sees it. Every code pass of a node
// (call order, access analysis, preparation, generation, the interrupt and configuration passes)
// receives one, and everything a node writes or asks of code generation goes through it: the
// temporaries and register scopes, the frame counters of the current context, the labels and the
// Exit and Continue stacks, the statements and text lines, the operand places and what a node
// needs to know of them, and the code of the nodes whose code is made of places (identifiers,
// the built-in and extended commands, modules and the program frame).
//
// Design choice: the tree lies below code generation, so it cannot name the code list's class or
// its place classes; it holds places and statements only as pointers it hands back. Every
// operation here is pure virtual and the code list (TASTCode) implements all of them, so a
// missing operation is a compile error, and a reader follows a node's call to the one override.
#include <cstdint>
#include <string>

#include "compiler/ast/cSymbol.h"
#include "compiler/driver/cPosition.h"

namespace cv {

class TASTCodeStatement;  // one statement of the list (code generation)
class TASTExpID;
class TASTExpIDExt;
class TASTExpIDSystem;
class TASTModule;
class TASTNode;
class TASTPlace;  // an operand place (code generation)
class TASTRegisterScope;

// The running offsets (in bits) variables are placed at: the parameter and local offsets of
// the current context, and the module-variable offset.
enum class TFrameCounter : uint8_t { parameters, locals, module };

class TCodeList {
 public:
  virtual ~TCodeList() = default;

  // ---- temporaries and register scopes ----
  virtual TASTRegisterScope* PushRegisterScope() = 0;
  virtual void PopRegisterScope() = 0;
  // The largest total of temporaries the current scope reached (0 without a scope).
  virtual int32_t TempHighWater() const = 0;
  virtual void ReserveTemp(int32_t bits) = 0;
  virtual void ReserveLongTemp(int32_t bits) = 0;
  virtual void FreeTemps() = 0;
  virtual void FreeLastLongTemp() = 0;
  virtual TASTPlace* NewTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned, int32_t bits) = 0;
  virtual TASTPlace* NewLongTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned, int32_t bits) = 0;
  virtual TASTPlace* NewAddressTemp(const TKindSet& kindSet, uint8_t typeCode, bool isSigned,
                                    int32_t pointedToBits, int32_t bits) = 0;

  // ---- the interrupt context and the frame counters of the current context ----
  // 0 the main program, 1 an interrupt handler or ACCESS code.
  virtual uint8_t InterruptContext() const = 0;
  virtual void SetInterruptContext(uint8_t context) = 0;
  virtual int32_t FrameAreaSize() const = 0;  // bits
  virtual void SetFrameAreaSize(int32_t bits) = 0;
  virtual int32_t FrameEndMax() const = 0;  // the context's largest frame end
  virtual void SetFrameEndMax(int32_t bits) = 0;
  virtual int32_t FrameStartMin() const = 0;  // the context's smallest frame start
  virtual void SetFrameStartMin(int32_t bits) = 0;
  virtual void ResetFrameRange() = 0;
  // Bits: where the current procedure's temporaries start.
  virtual int32_t TempFrameBase() const = 0;
  virtual void SetTempFrameBase(int32_t bits) = 0;
  // While on (a procedure's body is generated), new temporaries are frame temporaries: they lie
  // in the procedure's frame from TempFrameBase on, above the frames of what it calls. Off (the
  // main block), they are working temporaries.
  virtual bool FrameTemporaries() const = 0;
  virtual void SetFrameTemporaries(bool on) = 0;
  virtual int32_t Offset(TFrameCounter counter) const = 0;
  virtual void SetOffset(TFrameCounter counter, int32_t bits) = 0;
  // Raises the running parameter and local offsets, the module-variable offset and the start of
  // temporaries each to the next multiple of the core's word, after a scope's variables.
  virtual void RoundFrameCounters() = 0;
  // Moves the procedure's frame past the device's protected RAM ranges.
  virtual void SkipProtected(TSym& procedure) = 0;

  // ---- what is generated now, and the flags of the access walk ----
  virtual void PushProc(int32_t id, bool isInline) = 0;
  virtual void PopProc() = 0;
  virtual int32_t CurrentProcId() const = 0;  // low 14 bits of the top entry, 0 when none
  virtual void PushModule(int32_t index) = 0;
  virtual void PopModule() = 0;
  virtual int32_t CurrentModule() const = 0;  // -1 when none
  // The access walk runs in a procedure called from an interrupt handler, or inside a handler.
  virtual bool CalledFromInterrupt() const = 0;
  virtual void SetCalledFromInterrupt(bool flag) = 0;
  virtual bool InHandler() const = 0;
  virtual void SetInHandler(bool flag) = 0;
  // Either of the two: the access analysis runs inside a handler's or a called procedure's body.
  virtual bool InCalledBody() const = 0;
  // Sets the address-context flag of the identifiers' access code and answers its value before.
  virtual uint8_t SwapAddressContext(uint8_t flag) = 0;

  // ---- labels and the Exit and Continue targets ----
  virtual TASTPlace* NewLabel(const std::string& prefix, bool makeUnique) = 0;
  // A procedure head (kind byte 1 for a handler, else the visibility).
  virtual TASTPlace* NewProcLabel(const std::string& name, uint8_t kindByte) = 0;
  // An interrupt head with the vector number and IPL texts.
  virtual TASTPlace* NewInterruptLabel(const std::string& name, const std::string& vectorText,
                                       const std::string& priorityText) = 0;
  virtual void PushExitLabel(TASTPlace* label, TASTNode* node) = 0;
  virtual void PopExitLabel() = 0;
  virtual void PushContinueLabel(TASTPlace* label, TASTNode* loop) = 0;
  virtual void PopContinueLabel() = 0;
  // The exit label of the innermost block of the word ("do", "for", "while", "select", "sub",
  // "function", "interrupt"), or none.
  virtual TASTPlace* ExitLabel(const std::string& word) const = 0;
  // The continue label of the innermost loop of the word ("do", "for", "while"), or none.
  virtual TASTPlace* ContinueLabel(const std::string& word) const = 0;

  // ---- statements and lines ----
  // A statement of the selected back end, appended and answered.
  virtual TASTCodeStatement* AddStatement(uint8_t opcode, TASTPlace* dest, TASTPlace* op1 = nullptr,
                                          TASTPlace* op2 = nullptr) = 0;
  virtual TASTCodeStatement* AddLabel(TASTPlace* label) = 0;
  // A verbatim line, answered.
  virtual TASTCodeStatement* AddText(const std::string& text) = 0;
  // An inline assembler line in the back end's form; an asm volatile statement of the C back end.
  virtual void AddAsmLine(const std::string& text, const std::string& clobber = {}) = 0;
  virtual void AddAsmVolatile(const std::string& operands) = 0;
  // Source comments and the debugger marker of a node's position.
  virtual void AddSourceLine(int32_t fileIndex, TPosition position) = 0;
  // A system-define place for the text, added as a statement of opcode 1 (DECLARE lines).
  virtual void AddSystemDefine(const std::string& text) = 0;
  // An assignment of the 8-bit literal value to bit `bit` of the register symbol.
  virtual void AssignRegisterBit(TSym& reg, int32_t bit, int32_t value) = 0;
  // The statement appended last, none when the list is empty.
  virtual TASTCodeStatement* LastStatementAdded() const = 0;
  virtual void DeleteLastStatement() = 0;
  // The last statement that is not a text line or marker is a procedure return.
  virtual bool EndsWithProcReturn() const = 0;
  // Copies the statements after the procedure head found from start up to (not including) end
  // as new statements of the selected back end, drops the copied return and gives the copy's
  // local labels fresh names.
  virtual void CopyInline(TASTCodeStatement* start, TASTCodeStatement* end) = 0;
  // Clears the copy marks of the labels of the statements from start up to end.
  virtual void ClearCopyMarks(TASTCodeStatement* start, TASTCodeStatement* end) = 0;
  // The statements from first up to and including last stay in the list but are not written.
  virtual void HideStatements(TASTCodeStatement* first, TASTCodeStatement* last) = 0;

  // ---- places ----
  virtual TASTPlace* NewIdPlace(TSym* symbol, int32_t bits, bool isSigned) = 0;
  // A copy of an identifier place marked signed (an unsigned counter read against a signed
  // step); the place itself when it is no identifier place.
  virtual TASTPlace* SignedCopy(const TASTPlace* place) = 0;
  // A copy of a data temporary with its address set (the frame area saved by SAVE).
  virtual TASTPlace* CopyAtAddress(const TASTPlace* place, int32_t address) = 0;
  virtual TASTPlace* NewOrdinalLiteral(int64_t value) = 0;
  virtual TASTPlace* NewTypedOrdinalLiteral(int32_t bits, bool isSigned, int64_t value) = 0;
  virtual TASTPlace* NewRealLiteral(long double value) = 0;
  virtual TASTPlace* NewCharLiteral(uint8_t code) = 0;
  virtual TASTPlace* NewStringLiteral(const std::string& text, int32_t bits) = 0;
  // The place's operand text (empty for none), and the text of its byte at a byte offset. A text
  // line that names a byte of a place this way (a handler's save area) gets the byte declared,
  // as a statement's operand is.
  virtual std::string PlaceText(const TASTPlace* place) const = 0;
  virtual std::string PlaceByteText(TASTPlace* place, int32_t byteOffset) = 0;
  virtual void RegisterStorage(TASTPlace* place) = 0;
  // The reference mode (access mode) of a place with storage; other places are left alone.
  virtual void SetReferenceMode(TASTPlace* place, uint8_t mode) = 0;
  virtual void SetLabelKept(TASTPlace* place, bool kept) = 0;
  // The place is reached through an index (an array element) or a pointer.
  virtual bool IsIndexed(const TASTPlace* place) const = 0;
  virtual bool IsIndirect(const TASTPlace* place) const = 0;
  // The place is an ordinal literal (a bound known at compile time).
  virtual bool IsOrdinalLiteral(const TASTPlace* place) const = 0;
  // A variable place of a port pin: its latch name (empty for other places), and the renaming of
  // the place onto the latch register.
  virtual std::string PinLatchName(const TASTPlace* place) const = 0;
  virtual void MoveToRegister(TASTPlace* place, const std::string& name, TSym* latch) = 0;
  // The first user RAM byte.
  virtual int32_t RamStart() const = 0;

  // ---- the code of nodes that is made of places ----
  // An identifier's data access, call, cast, computed call or pointer-register code.
  virtual void PrepareIdentifier(TASTExpID& id) = 0;
  virtual void GenerateIdentifier(TASTExpID& id) = 0;
  // The register-level code of a built-in command (pins, ERASE, ADDRESSOF, BITOF, UBOUND, the
  // delays of the C back end): true when it was written here.
  virtual bool GenerateSystemCommand(TASTExpIDSystem& command) = 0;
  // The return code of the procedure that encloses a RETURN.
  virtual void GenerateReturn(TASTExpIDSystem& command) = 0;
  // The code of an extended command: true when it was written here, else the routine is called.
  virtual bool GenerateExtendedCommand(TASTExpIDExt& command) = 0;
  // The code passes of a module, and of the program with its frame (entry label, run-time
  // defines, library includes, start-up and end).
  virtual void PrepareModule(TASTModule& module) = 0;
  virtual void GenerateModule(TASTModule& module) = 0;
  virtual void GenerateModuleMainBlock(TASTModule& module) = 0;
};

}  // namespace cv
