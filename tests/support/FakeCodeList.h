#pragma once
// Stand-ins for the two interfaces the syntax tree's passes write through, for the tests that
// watch what a node asks of them rather than what the real code list makes of it:
// TRecordingCodeList (TCodeList) and TRecordingDebugInfo (TDebugInfo).
//
// Design choice: the code list stand-in logs every call that writes or changes something, one
// line each ("AddText <text>", "SetInterruptContext 1", "RoundFrameCounters" ...), keeps the
// counters and stacks a node reads back, and makes no places: every factory answers none, as a
// code list without places would. Statements are plain statement objects it owns, so a node can
// compare the marks it is handed.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ast/cCodeList.h"
#include "compiler/ast/cDebugInfo.h"
#include "compiler/ast/cSymbol.h"
#include "compiler/codegen/cASTCodeStatement.h"

namespace cvtest {

class TRecordingCodeList : public cv::TCodeList {
 public:
  std::vector<std::string> log;    // the calls, in order
  std::vector<std::string> lines;  // the texts of AddText still in the list
  int32_t highWater = 0;           // what TempHighWater answers

  // ---- temporaries and register scopes ----
  cv::TASTRegisterScope* PushRegisterScope() override {
    Note("PushRegisterScope");
    return nullptr;
  }
  void PopRegisterScope() override { Note("PopRegisterScope"); }
  int32_t TempHighWater() const override { return highWater; }
  void ReserveTemp(int32_t bits) override { Note("ReserveTemp " + std::to_string(bits)); }
  void ReserveLongTemp(int32_t bits) override { Note("ReserveLongTemp " + std::to_string(bits)); }
  void FreeTemps() override { Note("FreeTemps"); }
  void FreeLastLongTemp() override { Note("FreeLastLongTemp"); }
  cv::TASTPlace* NewTemp(const cv::TKindSet&, uint8_t, bool, int32_t) override { return nullptr; }
  cv::TASTPlace* NewLongTemp(const cv::TKindSet&, uint8_t, bool, int32_t) override { return nullptr; }
  cv::TASTPlace* NewAddressTemp(const cv::TKindSet&, uint8_t, bool, int32_t, int32_t) override {
    return nullptr;
  }

  // ---- the interrupt context and the frame counters ----
  uint8_t InterruptContext() const override { return context_; }
  void SetInterruptContext(uint8_t context) override {
    context_ = context;
    Note("SetInterruptContext " + std::to_string(context));
  }
  int32_t FrameAreaSize() const override { return frameAreaSize_[Index()]; }
  void SetFrameAreaSize(int32_t bits) override { frameAreaSize_[Index()] = bits; }
  int32_t FrameEndMax() const override { return frameEndMax_[Index()]; }
  void SetFrameEndMax(int32_t bits) override { frameEndMax_[Index()] = bits; }
  int32_t FrameStartMin() const override { return frameStartMin_[Index()]; }
  void SetFrameStartMin(int32_t bits) override { frameStartMin_[Index()] = bits; }
  void ResetFrameRange() override { Note("ResetFrameRange"); }
  int32_t TempFrameBase() const override { return tempFrameBase_; }
  void SetTempFrameBase(int32_t bits) override { tempFrameBase_ = bits; }
  bool FrameTemporaries() const override { return frameTemporaries_; }
  void SetFrameTemporaries(bool on) override { frameTemporaries_ = on; }
  int32_t Offset(cv::TFrameCounter counter) const override {
    auto found = offsets_.find(counter);
    return found != offsets_.end() ? found->second : 0;
  }
  void SetOffset(cv::TFrameCounter counter, int32_t bits) override { offsets_[counter] = bits; }
  void RoundFrameCounters() override { Note("RoundFrameCounters"); }
  void SkipProtected(cv::TSym& procedure) override { Note("SkipProtected " + procedure.name); }

  // ---- what is generated now, and the access walk's flags ----
  void PushProc(int32_t id, bool) override { procs_.push_back(id); }
  void PopProc() override {
    if (!procs_.empty()) procs_.pop_back();
  }
  int32_t CurrentProcId() const override { return procs_.empty() ? 0 : procs_.back() & 0x3FFF; }
  void PushModule(int32_t index) override { modules_.push_back(index); }
  void PopModule() override {
    if (!modules_.empty()) modules_.pop_back();
  }
  int32_t CurrentModule() const override { return modules_.empty() ? -1 : modules_.back(); }
  bool CalledFromInterrupt() const override { return calledFromInterrupt_; }
  void SetCalledFromInterrupt(bool flag) override { calledFromInterrupt_ = flag; }
  bool InHandler() const override { return inHandler_; }
  void SetInHandler(bool flag) override { inHandler_ = flag; }
  bool InCalledBody() const override { return inHandler_ || calledFromInterrupt_; }
  uint8_t SwapAddressContext(uint8_t flag) override {
    const uint8_t before = addressContext_;
    addressContext_ = flag;
    return before;
  }

  // ---- labels and targets ----
  cv::TASTPlace* NewLabel(const std::string&, bool) override { return nullptr; }
  cv::TASTPlace* NewProcLabel(const std::string&, uint8_t) override { return nullptr; }
  cv::TASTPlace* NewInterruptLabel(const std::string&, const std::string&, const std::string&) override {
    return nullptr;
  }
  void PushExitLabel(cv::TASTPlace*, cv::TASTNode*) override { Note("PushExitLabel"); }
  void PopExitLabel() override { Note("PopExitLabel"); }
  void PushContinueLabel(cv::TASTPlace*, cv::TASTNode*) override { Note("PushContinueLabel"); }
  void PopContinueLabel() override { Note("PopContinueLabel"); }
  cv::TASTPlace* ExitLabel(const std::string&) const override { return nullptr; }
  cv::TASTPlace* ContinueLabel(const std::string&) const override { return nullptr; }

  // ---- statements and lines ----
  cv::TASTCodeStatement* AddStatement(uint8_t opcode, cv::TASTPlace* dest, cv::TASTPlace* op1,
                                      cv::TASTPlace* op2) override {
    Note("AddStatement " + std::to_string(opcode));
    return Append(std::make_unique<cv::TASTCodeStatement>(opcode, dest, op1, op2), false);
  }
  cv::TASTCodeStatement* AddLabel(cv::TASTPlace* label) override {
    Note("AddLabel");
    return Append(std::make_unique<cv::TASTCodeStatement>(label), false);
  }
  cv::TASTCodeStatement* AddText(const std::string& text) override {
    Note("AddText " + text);
    lines.push_back(text);
    return Append(std::make_unique<cv::TASTCodeStatement>(nullptr), true);
  }
  void AddAsmLine(const std::string& text, const std::string&) override { Note("AddAsmLine " + text); }
  void AddAsmVolatile(const std::string& operands) override { Note("AddAsmVolatile " + operands); }
  void AddSourceLine(int32_t fileIndex, cv::TPosition position) override {
    Note("AddSourceLine " + std::to_string(fileIndex) + " " + std::to_string(position.line));
  }
  void AddSystemDefine(const std::string& text) override { Note("AddSystemDefine " + text); }
  void AssignRegisterBit(cv::TSym& reg, int32_t bit, int32_t value) override {
    Note("AssignRegisterBit " + reg.name + "." + std::to_string(bit) + " = " + std::to_string(value));
  }
  cv::TASTCodeStatement* LastStatementAdded() const override {
    return statements_.empty() ? nullptr : statements_.back().statement.get();
  }
  void DeleteLastStatement() override {
    Note("DeleteLastStatement");
    if (statements_.empty()) return;
    if (statements_.back().text) lines.pop_back();
    statements_.pop_back();
  }
  bool EndsWithProcReturn() const override { return false; }
  void CopyInline(cv::TASTCodeStatement*, cv::TASTCodeStatement*) override { Note("CopyInline"); }
  void ClearCopyMarks(cv::TASTCodeStatement*, cv::TASTCodeStatement*) override { Note("ClearCopyMarks"); }
  void HideStatements(cv::TASTCodeStatement*, cv::TASTCodeStatement*) override { Note("HideStatements"); }

  // ---- places ----
  cv::TASTPlace* NewIdPlace(cv::TSym*, int32_t, bool) override { return nullptr; }
  cv::TASTPlace* SignedCopy(const cv::TASTPlace*) override { return nullptr; }
  cv::TASTPlace* CopyAtAddress(const cv::TASTPlace*, int32_t) override { return nullptr; }
  cv::TASTPlace* NewOrdinalLiteral(int64_t) override { return nullptr; }
  cv::TASTPlace* NewTypedOrdinalLiteral(int32_t, bool, int64_t) override { return nullptr; }
  cv::TASTPlace* NewRealLiteral(long double) override { return nullptr; }
  cv::TASTPlace* NewCharLiteral(uint8_t) override { return nullptr; }
  cv::TASTPlace* NewStringLiteral(const std::string&, int32_t) override { return nullptr; }
  std::string PlaceText(const cv::TASTPlace*) const override { return {}; }
  std::string PlaceByteText(cv::TASTPlace*, int32_t) override { return {}; }
  void RegisterStorage(cv::TASTPlace*) override {}
  void SetReferenceMode(cv::TASTPlace*, uint8_t) override {}
  void SetLabelKept(cv::TASTPlace*, bool) override {}
  bool IsIndexed(const cv::TASTPlace*) const override { return false; }
  bool IsIndirect(const cv::TASTPlace*) const override { return false; }
  bool IsOrdinalLiteral(const cv::TASTPlace*) const override { return false; }
  std::string PinLatchName(const cv::TASTPlace*) const override { return {}; }
  void MoveToRegister(cv::TASTPlace*, const std::string&, cv::TSym*) override {}
  int32_t RamStart() const override { return 0; }

  // ---- the code of nodes made of places ----
  void PrepareIdentifier(cv::TASTExpID&) override { Note("PrepareIdentifier"); }
  void GenerateIdentifier(cv::TASTExpID&) override { Note("GenerateIdentifier"); }
  bool GenerateSystemCommand(cv::TASTExpIDSystem&) override {
    Note("GenerateSystemCommand");
    return false;
  }
  void GenerateReturn(cv::TASTExpIDSystem&) override { Note("GenerateReturn"); }
  bool GenerateExtendedCommand(cv::TASTExpIDExt&) override {
    Note("GenerateExtendedCommand");
    return false;
  }
  void PrepareModule(cv::TASTModule&) override { Note("PrepareModule"); }
  void GenerateModule(cv::TASTModule&) override { Note("GenerateModule"); }
  void GenerateModuleMainBlock(cv::TASTModule&) override { Note("GenerateModuleMainBlock"); }

 private:
  struct TEntry {
    std::unique_ptr<cv::TASTCodeStatement> statement;
    bool text = false;
  };
  void Note(std::string entry) { log.push_back(std::move(entry)); }
  cv::TASTCodeStatement* Append(std::unique_ptr<cv::TASTCodeStatement> statement, bool text) {
    statements_.push_back({std::move(statement), text});
    return statements_.back().statement.get();
  }
  size_t Index() const { return context_ != 0 ? 1 : 0; }

  uint8_t context_ = 0;
  uint8_t addressContext_ = 0;
  bool calledFromInterrupt_ = false;
  bool inHandler_ = false;
  int32_t frameAreaSize_[2] = {};
  int32_t frameEndMax_[2] = {};
  int32_t frameStartMin_[2] = {};
  int32_t tempFrameBase_ = 0;
  bool frameTemporaries_ = false;
  std::map<cv::TFrameCounter, int32_t> offsets_;
  std::vector<int32_t> procs_;
  std::vector<int32_t> modules_;
  std::vector<TEntry> statements_;
};

// The debug builder stand-in: each call of the walk as one line ("module <name> <path>",
// "symbol <name>", "begin <name>", "end").
class TRecordingDebugInfo : public cv::TDebugInfo {
 public:
  std::vector<std::string> calls;

  void AddModule(cv::TSym* module, const std::string& sourcePath) override {
    calls.push_back("module " + Name(module) + " " + sourcePath);
  }
  void AddSymbol(cv::TSym* symbol) override { calls.push_back("symbol " + Name(symbol)); }
  void BeginScope(cv::TSym* symbol) override { calls.push_back("begin " + Name(symbol)); }
  void EndScope() override { calls.push_back("end"); }
  bool InInterruptContext() const override { return interruptContext_; }
  void SetInInterruptContext(bool flag) override { interruptContext_ = flag; }
  cv::TSym* DeviceModule() const override { return deviceModule_; }
  void SetDeviceModule(cv::TSym* module) override { deviceModule_ = module; }

 private:
  static std::string Name(const cv::TSym* symbol) { return symbol != nullptr ? symbol->name : "(none)"; }
  bool interruptContext_ = false;
  cv::TSym* deviceModule_ = nullptr;
};

}  // namespace cvtest
