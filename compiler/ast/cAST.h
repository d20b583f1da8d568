#pragma once
// TAST: the root of the syntax tree of one compilation. It owns the global symbol table with the
// built-in types, system names and constants, the main unit (the program module) and the scope
// stack through which the parsers file every node they create. It keeps the module files in the
// order of their first registration (their indexes appear in positions, listings and debug
// output), the module registry, and the declaration registry that lets the main parser find the
// nodes of the declaration pass again by module name and source position. It receives every
// pass from the compile sequence and hands it to the main unit, framing the code passes with
// working-register scopes, the configuration bracket and the interrupt vectors. It also turns the
// names and literals of constant expressions into expression nodes for the parsers.
//
// One TAST lives for the whole run of the compiler; Clear resets it before each compilation.
//
// Design choices:
//  - Filing hands node ownership to the tree: AddToScope and its companions take the node as a
//    unique_ptr and answer it when it was filed, or none when it was refused and freed (a refused
//    node is always freed, never leaked).
//  - The scope objects are reached through their roles (cASTRoles.h), the code list of the code
//    passes through its interface (TCodeList).
//  - Modules and declarations are registered in two tables, so a source path can never be taken
//    for a declaration key or the other way round.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/ast/cASTBuiltins.h"
#include "compiler/ast/cASTList.h"
#include "compiler/ast/cASTNode.h"
#include "compiler/ast/cASTRoles.h"

namespace cv {

// One entry of the scope stack.
class TASTScopeItem : public TASTLink {
 public:
  TASTScopeItem(TASTNode* parent, TASTNode* scope)
      : TASTLink(parent, 0), scope(scope), module(dynamic_cast<IASTModuleScope*>(scope)) {}
  TASTNode* scope;  // not owned
  // The scope's module role, or none: taken once here, since every node filed asks the stack
  // for its module file.
  IASTModuleScope* module;
  // The roles that take a node filed into a scope that is not a module, taken on the first
  // filing (many scopes never take one).
  IASTMemberScope* Members() {
    TakeRoles();
    return members_;
  }
  IASTStatementScope* Statements() {
    TakeRoles();
    return statements_;
  }

 private:
  void TakeRoles() {
    if (rolesTaken_) return;
    members_ = dynamic_cast<IASTMemberScope*>(scope);
    statements_ = dynamic_cast<IASTStatementScope*>(scope);
    rolesTaken_ = true;
  }
  IASTMemberScope* members_ = nullptr;
  IASTStatementScope* statements_ = nullptr;
  bool rolesTaken_ = false;
};

// One module file: its source path and the module registered with it.
struct TModuleFile {
  std::string path;
  TASTNode* module = nullptr;
};

// A label statement that declared its name, with the procedure and module it lies in. The two
// are compared, never followed: a record may outlive a node the parser dropped.
struct TDeclaredLabel {
  std::string name;
  const TASTNode* procedure = nullptr;
  const TASTNode* module = nullptr;
};

// One entry of a qualified name in a constant expression ("Module.Name").
struct TPathEntry {
  std::string text;
  TPosition position;
};

class TAST : public TASTNode {
 public:
  TAST();
  ~TAST() override;

  // ---- reset ----
  // Empties the whole tree and registers the built-ins again (see the pass table below).
  void Clear() override;
  // Between the declaration pass and the main parse: the module files and the scope stack are
  // emptied (the root pushed again); modules and declaration registrations stay.
  void ResetModuleFiles();

  // ---- scope stack ----
  void PushScope(TASTNode* scope);
  // Remembers the top object as the last closed scope; the bottom entry (the root) stays.
  void PopScope();
  TASTNode* CurrentScope() const;
  TASTNode* LastClosedScope() const { return lastClosedScope_; }
  size_t ScopeDepth() const { return static_cast<size_t>(scopeCount_); }
  // Innermost scope object of the class, from the top down.
  template <class T>
  T* FindScope() const {
    for (TASTLink* item = scopeStack_.Last(); item != nullptr; item = item->Previous())
      if (auto* hit = dynamic_cast<T*>(static_cast<TASTScopeItem*>(item)->scope)) return hit;
    return nullptr;
  }
  // The innermost module on the stack, or none; and its module role.
  TASTNode* CurrentModule() const;
  IASTModuleScope* CurrentModuleRole() const;
  // From the top down, the first module whose source path is a registered module file gives its
  // index; -1 when none.
  int32_t CurrentFileIndex() const;

  // ---- filing the parsers' nodes ----
  TASTNode* AddToScope(std::unique_ptr<TASTNode> node);
  TASTNode* AddToModuleScope(std::unique_ptr<TASTNode> node);
  TASTNode* AddStaticAssignToScope(std::unique_ptr<TASTNode> assignment);
  void CreateLabel();
  // The procedure being defined is on top of the stack. When the module below it holds an
  // earlier declaration of it, that node takes the new one's place on the stack, the new node
  // (held by the caller until filed) leaves its overload set and is freed, and the earlier node
  // is answered; otherwise the given node.
  TASTNode* MergePrototype(std::unique_ptr<TASTNode>& procedure);

  // ---- module files and modules ----
  void AddModuleFile(const std::string& path, TASTNode* module);
  TASTNode* FindModuleFile(std::string_view path) const;
  int32_t ModuleFileIndex(std::string_view path) const;
  void GetModuleFiles(std::vector<TModuleFile>& list) const { list = moduleFiles_; }
  const std::vector<TModuleFile>& ModuleFiles() const { return moduleFiles_; }
  void AddModule(TASTNode* module);
  TASTNode* FindModule(std::string_view path) const;

  // ---- declarations shared by both parses ----
  void RegisterDeclaration(TASTNode* node);
  TASTNode* FindDeclaration(TPosition position) const;
  // The key a node at a position gets in the current module ("Name.column.line"); empty when no
  // module is open.
  std::string DeclarationKey(TPosition position) const;

  // ---- labels ----
  // Every label declared in this tree, so a GOTO that cannot see a label can tell one of another
  // procedure or module from a name no label has; emptied with the tree.
  void NoteDeclaredLabel(TDeclaredLabel label) { declaredLabels_.push_back(std::move(label)); }
  const std::vector<TDeclaredLabel>& DeclaredLabels() const { return declaredLabels_; }

  // ---- constant expressions ----
  void SetAbsoluteParsing(bool flag) { absoluteParsing_ = flag ? 1 : 0; }
  bool AbsoluteParsing() const { return absoluteParsing_ != 0; }
  // Token kinds: 0 identifier, 2 character code, 3 ordinal, 4 real, 5 string.
  std::unique_ptr<TASTLink> CreateConstFactor(const std::string& text, int tokenKind,
                                              const std::vector<TPathEntry>* path, TPosition position);
  std::unique_ptr<TASTLink> ConstantByName(const std::string& name, TPosition position);
  std::unique_ptr<TASTLink> SizeOfConstant(const std::string& name, TPosition position);
  static bool IsPreprocessorConstant(const std::string& name);
  std::unique_ptr<TASTLink> PreprocessorConstant(const std::string& name, TPosition position);
  // Trimmed, a leading "#" dropped; hexadecimal when a letter a-f appears, else decimal; the
  // byte when the number is below 256.
  static std::optional<uint8_t> ParseCharCode(std::string_view text);

  // ---- built-ins ----
  void RegisterBuiltins();
  // A type of the built-in table: a structure node (kept in the built-in list) or a bare symbol.
  void RegisterBuiltinType(const TBuiltinType& type);
  void AddConversionMember(const TBuiltinConversionView& view);
  TSym* RegisterSystemName(const TSystemName& name);
  void RegisterBuiltinConstant(const TBuiltinConstant& constant);
  TASTList& BuiltinDeclarations() { return builtins_; }

  // ---- output ----
  void ListHardwareRegisters(std::vector<std::string>& lines);

  // ---- state ----
  TASTNode* MainUnit() const { return mainUnit_.get(); }
  uint8_t DeclarationPass = 0;  // set by the compile sequence while the declaration pass runs
  int32_t PassNumber = 0;       // 1 declaration pass, 2 main parse (set by the parsers), 0 after Clear
  int32_t WorkingRegisterMark() const { return workingRegisterMark_; }

  // ---- passes of the root (nothing without a main unit) ----
  void Explore(TASTExplorer& explorer) override;
  void Dump(std::vector<std::string>& lines) override;
  void ResolveDeclarations() override;
  void Resolve() override;
  void CheckTypes() override;
  void Optimise() override;
  void CollectCallOrder(TCodeList& code) override;
  void AnalyseAccess(TCodeList& code) override;
  void AddDebugInfo(TDebugInfo& debug) override;
  void PrepareCode(TCodeList& code) override;
  void BuildCallGraph(TCodeList& code) override;
  void Generate(TCodeList& code) override;
  void GenerateMainBlock(TCodeList& code) override;
  void GenerateConfig(TCodeList& code) override;
  void GenerateDeclares(TCodeList& code) override;
  void WriteConstData(TCodeList& code) override;

 private:
  IASTModuleScope* MainModule() const;
  void SetMainUnitFlag() const;
  void ResetScopeStack();
  // Frees the main unit and the built-in declarations, then empties the registries.
  void ReleaseTree();
  void ClearDeclarationRegistry();
  std::unique_ptr<TASTLink> EmptyExpression(TPosition position);
  std::unique_ptr<TASTLink> ValueOfSymbol(TSym& symbol, TPosition position, bool reportErrors);
  TSym* LookUpConstantSymbol(const std::string& name);
  void SystemError(const char* routine);

  std::unique_ptr<TASTNode> mainUnit_;
  std::vector<std::unique_ptr<TASTNode>> formerUnits_;  // earlier main units of one compilation
  TASTList builtins_;
  TASTList scopeStack_;
  int32_t scopeCount_ = 0;
  TASTNode* lastClosedScope_ = nullptr;
  TSymTable moduleFileTable_{TSymTable::kSmall};
  std::vector<TModuleFile> moduleFiles_;
  int32_t workingRegisterMark_ = 0;
  TSymTable moduleTable_{TSymTable::kLarge};
  TSymTable declarationTable_{TSymTable::kLarge};
  std::vector<TDeclaredLabel> declaredLabels_;
  uint8_t absoluteParsing_ = 0;
};

}  // namespace cv
