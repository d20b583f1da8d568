#pragma once
// The services that the tree root and the node lists use of units that build on them: the code
// list and the interrupt manager (code passes), the run-time routine flags of the expression
// nodes, the constant and identifier expressions of constant expressions, the declaration nodes
// of the built-in types and constants, and the label statement. Each of those units installs its
// entries into the process-wide table (ASTRootServices) when the program starts.
//
// Design choice: an entry that is not installed does nothing and answers none, so the root can be
// created, filled and driven through its passes before those units exist (the code passes then
// only forward to the main unit). What each empty entry means is said beside it; the built-in
// types and constants fall back to bare symbols in the global table, with the sizes and kinds of
// the built-in tables but without member views.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "compiler/ast/cASTBuiltins.h"
#include "compiler/ast/cASTNode.h"

namespace cv {

class TAST;
class TASTCodeStatement;
class TSym;
class TASTModule;
class TASTPlace;

// The running offsets (in bits) variables are placed at: the parameter and local offsets of
// the current context, and the module-variable offset.
enum class TFrameCounter : uint8_t { parameters, locals, module };

// The code list (TASTCode) as the root and the declaration nodes use it.
struct TASTCodeServices {
  std::function<void(TASTCode&)> pushRegisterScope;   // TASTCode.PushRegisterScope
  std::function<void(TASTCode&)> popRegisterScope;    // TASTCode.PopRegisterScope
  std::function<int32_t(TASTCode&)> tempHighWater;    // TASTCode.TempHighWater (0 when empty)
  std::function<void(TASTCode&)> clearInterruptFlag;  // the code list's interrupt flag := 0
  // TASTCode.AddText: appends a verbatim line, answers its statement.
  std::function<TASTCodeStatement*(TASTCode&, const std::string&)> addText;
  std::function<TASTCodeStatement*(TASTCode&)> lastStatement;  // none when empty
  std::function<void(TASTCode&)> deleteLastStatement;          // TASTCode.DeleteLastStatement
  // Raises the running parameter and local offsets and the two further frame counters each to
  // the next multiple of the core's word (RoundBitsToCore), after a scope's variables.
  std::function<void(TASTCode&)> roundFrameCounters;
  // The module and the procedure id (low 14 bits) whose code is generated now.
  std::function<int32_t(TASTCode&)> currentModule;  // -1 when none
  std::function<int32_t(TASTCode&)> currentProcId;  // 0 when none
  std::function<int32_t(TASTCode&, TFrameCounter)> offset;
  std::function<void(TASTCode&, TFrameCounter, int32_t bits)> setOffset;
  // A system-define place for the text, added as a statement of opcode 1 (DECLARE lines).
  std::function<void(TASTCode&, const std::string&)> addSystemDefine;
};

// What the procedure declarations and the interrupt manager use of the code list: the frame
// counters of the current context (0 main program, 1 interrupt or ACCESS), the protected banks,
// labels, the stacks and the text lines of procedure code. Installed by the code list; an entry
// that is not installed does nothing and answers 0 or none.
struct TASTProcCodeServices {
  std::function<uint8_t(TASTCode&)> context;                      // the interrupt context byte
  std::function<void(TASTCode&, uint8_t)> setContext;             // TASTCode.SetInterruptContext
  std::function<int32_t(TASTCode&)> frameAreaSize;                // bits
  std::function<void(TASTCode&, int32_t)> setFrameAreaSize;       // bits
  std::function<int32_t(TASTCode&)> frameEndMax;                  // the context's largest frame end
  std::function<void(TASTCode&, int32_t)> setFrameEndMax;         //
  std::function<int32_t(TASTCode&)> frameStartMin;                // the context's smallest frame start
  std::function<void(TASTCode&, int32_t)> setFrameStartMin;       //
  std::function<void(TASTCode&)> resetFrameRange;                 // TASTCode.ResetFrameRange
  std::function<void(TASTCode&, TSym& procedure)> skipProtected;  // TASTBank.SkipProtected
  std::function<int32_t(TASTCode&)> tempFrameBase;                // bits: where temporaries start
  std::function<void(TASTCode&, int32_t)> setTempFrameBase;       //
  // Labels: a procedure head (kind byte 1 for a handler, else the visibility), an interrupt
  // head with the vector number and IPL texts, and a plain label (made unique on request).
  std::function<TASTPlace*(TASTCode&, const std::string&, uint8_t kindByte)> newProcLabel;
  std::function<TASTPlace*(TASTCode&, const std::string&, const std::string& vector, const std::string& ipl)>
      newInterruptLabel;
  std::function<TASTPlace*(TASTCode&, const std::string&, bool unique)> newLabel;
  std::function<void(TASTCode&, TASTPlace*)> addLabel;
  std::function<void(TASTCode&, TASTPlace*, TASTNode*)> pushExitLabel;
  std::function<void(TASTCode&)> popExitLabel;
  std::function<void(TASTCode&, int32_t id, bool isInline)> pushProc;
  std::function<void(TASTCode&)> popProc;
  std::function<void(TASTCode&, int32_t module)> pushModule;
  std::function<void(TASTCode&)> popModule;
  std::function<void(TASTCode&, uint8_t opcode)> addStatement;  // no places (returns)
  std::function<void(TASTCode&, const std::string&)> addAsmLine;
  std::function<void(TASTCode&, int32_t fileIndex, TPosition)> addSourceLine;
  std::function<bool(TASTCode&)> endsWithProcReturn;
  // A long-lived data temporary of the bits (the save areas) and a place's operand text: the
  // byte at a byte offset, or the whole place for a negative offset.
  std::function<TASTPlace*(TASTCode&, int32_t bits)> newLongTemp;
  // Reserves a long-lived temporary of the bits without a place (TASTCode.ReserveLongTemp): the
  // generation pass takes the same room a preparation pass gave a place.
  std::function<void(TASTCode&, int32_t bits)> reserveLongTemp;
  std::function<std::string(TASTCode&, TASTPlace*, int32_t byteOffset)> placeText;
  // An identifier place of the symbol (the external function's result) and its text.
  std::function<TASTPlace*(TASTCode&, TSym&, int32_t bits, bool isSigned)> newIdPlace;
  // Copies the statements after the procedure head found from start up to (not including) end
  // as new statements of the selected back end, drops the copied return and gives the copy's
  // local labels fresh names.
  std::function<void(TASTCode&, TASTCodeStatement* start, TASTCodeStatement* end)> copyInline;
  // Clears the copy marks of the statements after start up to end.
  std::function<void(TASTCode&, TASTCodeStatement* start, TASTCodeStatement* end)> clearCopyMarks;
  // The code list's called-from-interrupt and in-handler flags of the access walk.
  std::function<bool(TASTCode&)> calledFromInterrupt;
  std::function<void(TASTCode&, bool)> setCalledFromInterrupt;
  std::function<bool(TASTCode&)> inHandler;
  std::function<void(TASTCode&, bool)> setInHandler;
  // TASTCode.FreeTemps.
  std::function<void(TASTCode&)> freeTemps;
  // An assignment (opcode 32) of the 8-bit literal value to bit `bit` of the register symbol.
  std::function<void(TASTCode&, TSym& reg, int32_t bit, int32_t value)> assignRegisterBit;
};

// The interrupt manager (TASTISR).
struct TASTInterruptServices {
  std::function<void()> reset;                     // TASTISR.Reset
  std::function<void(TASTCode&)> generateVectors;  // TASTISR.GenerateVectors
};

// Expression nodes made for constant expressions; each answers a new node (a TASTExp) whose
// parent is the given node, or none.
struct TASTFixedValue {
  bool isFixed = false;             // the symbol is declared by a TASTDecFixed
  std::unique_ptr<TASTLink> value;  // a copy of its value; none when it has no usable value
};
struct TASTExpressionServices {
  // TASTExp.Create: the empty expression.
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition)> empty;
  // Ordinal, real and string constants from a literal token's text.
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition, const std::string& text)>
      ordinalFromText;
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition, const std::string& text)> realFromText;
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition, const std::string& text)>
      stringFromToken;
  // Constants from values: an ordinal with its type code, a real, a string without quotes.
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition, int64_t value, uint8_t typeCode)>
      ordinalFromValue;
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition, long double value)> realFromValue;
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition, const std::string& text)>
      stringFromValue;
  // A TASTExpID for the symbol's name, bound to it (SetSymbol, then BindSymbol).
  std::function<std::unique_ptr<TASTLink>(TASTNode* parent, TPosition, TSym& symbol)> boundIdentifier;
  // The value of a symbol declared by a TASTDecFixed, copied (real, ordinal with its type code,
  // string). Not installed: no symbol counts as fixed.
  std::function<TASTFixedValue(TSym& symbol, TASTNode* parent, TPosition)> fixedValue;
};

// The declaration nodes of the built-ins.
struct TASTBuiltinServices {
  // TASTDecStruct.CreateBuiltin with its members (TASTDecVarBlock.AddBuiltinMember,
  // TASTDecStruct.AddBuiltinMember); the structure declares its symbol in the root's table.
  std::function<std::unique_ptr<TASTLink>(TAST& root, const TBuiltinType&)> createStructure;
  // TAST.AddConversionMember: a member at offset 0 marked as a conversion view
  // (TASTDecVarBlock.MarkConversionView).
  std::function<void(TAST& root, TASTLink& structure, const TBuiltinMember&)> addConversionView;
  // A TASTDecConst with scope Global and no position, declared in the root's table.
  std::function<std::unique_ptr<TASTLink>(TAST& root, const TBuiltinConstant&)> createConstant;
};

// The debug-information builder (TDebug) as the nodes' debug walk (AddDebugInfo) uses it: the
// walk's four calls and the two values it reads and sets. Not installed, a call does nothing and
// a value answers false or none.
struct TASTDebugServices {
  std::function<void(TDebug&, TSym* module, const std::string& sourcePath)> addModule;  // TDebug.AddModule
  std::function<void(TDebug&, TSym* symbol)> addSymbol;                                 // TDebug.AddSymbol
  std::function<void(TDebug&, TSym* symbol)> beginScope;                                // TDebug.BeginScope
  std::function<void(TDebug&)> endScope;                                                // TDebug.EndScope
  std::function<bool(TDebug&)> interruptContext;  // the interrupt-context flag
  std::function<void(TDebug&, bool)> setInterruptContext;
  std::function<TSym*(TDebug&)> deviceModule;  // the device module's symbol
  std::function<void(TDebug&, TSym*)> setDeviceModule;
};

// The code passes of modules and of the program (its frame: entry label, run-time defines,
// library includes, start-up and end), written by the code list's unit. Not installed: a module
// hands each pass to its children only.
struct TASTModuleCodeServices {
  std::function<void(TASTModule&, TASTCode&)> prepareCode;
  std::function<void(TASTModule&, TASTCode&)> generate;
  std::function<void(TASTModule&, TASTCode&)> generateMainBlock;
};

struct TASTRootServices {
  TASTCodeServices code;
  TASTDebugServices debug;
  TASTModuleCodeServices modules;
  TASTInterruptServices isr;
  TASTProcCodeServices procedures;
  // ClearRuntimeRoutineFlags: the 30 run-time routine flags of the expression nodes.
  std::function<void()> clearRuntimeRoutineFlags;
  TASTExpressionServices expressions;
  TASTBuiltinServices builtins;
  // TAST.CreateLabel: when the statement is a call statement (a bare name followed by ":"), its
  // called identifier is taken over, the call freed and a TASTStatLabel at the identifier's
  // position answered; otherwise the statement is left as it is and none is answered.
  std::function<std::unique_ptr<TASTNode>(std::unique_ptr<TASTNode>& statement)> labelFromCall;
};

// The process-wide table.
TASTRootServices& ASTRootServices();

// The debug walk's calls through the table, for the nodes.
void DebugAddModule(TDebug& debug, TSym* module, const std::string& sourcePath);
void DebugAddSymbol(TDebug& debug, TSym* symbol);
void DebugBeginScope(TDebug& debug, TSym* symbol);
void DebugEndScope(TDebug& debug);
bool DebugInterruptContext(TDebug& debug);
void DebugSetInterruptContext(TDebug& debug, bool flag);
TSym* DebugDeviceModule(TDebug& debug);
void DebugSetDeviceModule(TDebug& debug, TSym* module);

}  // namespace cv
