#pragma once
// The items of the macro model: a declaration (TPreMacroDec) with its parameters, the body as read
// and the places where the body names a parameter; and a call (TPreMacroCall) with its argument
// texts and the declaration it resolves to. Expanding a declaration for a call pastes the call's
// argument texts over the parameter occurrences of the body.
//
// Design choice: a call holds a plain pointer to its declaration (`link`), never owning it; the
// module that holds the declaration outlives every call of the macro pass.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/frontend/cPreArg.h"
#include "platform/Object.h"

namespace cv {

class TPreMacroItem : public plat::TObject {
 public:
  bool isPublic = false;
  TPreMacroItem* link = nullptr;  // the declaration a call resolves to; null for declarations
  std::string name;               // as written
  std::string alias;              // the name of an alias declaration (dim x as Macro)
  std::vector<std::unique_ptr<TPreArg>> arguments;  // parameters or argument texts
  std::string expandedText;                         // a declaration's body after parameter substitution
  std::string text;                                 // a declaration's body as read; a call's name
  int32_t line = 0;                                 // position of a call's name
  int32_t column = 0;
  int32_t startOffset = 0;  // declaration: first body character; call: the name's first character
  int32_t endOffset = 0;    // declaration: the closing "end"; call: 1-based place of its last character

  // Links the item to a declaration.
  virtual void Link(TPreMacroItem* declaration) { link = declaration; }

  // The alias when one is set, else the name.
  const std::string& VisibleName() const { return alias.empty() ? name : alias; }
  // An alias is set and differs from the name, ignoring case.
  bool IsAlias() const;
  void SetPublic(bool flag) { isPublic = flag; }
  bool IsPublic() const { return isPublic; }
  // Adds an argument, trimmed.
  void AddArg(const std::string& argText, int32_t offset = 0);
  int ArgCount() const { return static_cast<int>(arguments.size()); }
  // The index of the argument whose text equals the name, ignoring case; -1 when none.
  int FindParam(const std::string& paramName) const;
  void GetArgTexts(std::vector<std::string>& list) const;
  void ClearArgs() { arguments.clear(); }
  // Copies link, names, arguments (as new objects), offsets, texts, position and the public flag.
  void Assign(const TPreMacroItem& source);
  // The text a call stands for: follows the links, each relinked so that the declaration is
  // expanded with this item's arguments, and gives the last item's expanded text.
  std::string ResolvedText();
};

class TPreMacroCall;

class TPreMacroDec : public TPreMacroItem {
 public:
  std::vector<std::unique_ptr<TPreMacroCall>> calls;  // calls inside the body (stays empty)
  std::vector<std::unique_ptr<TPreArg>> occurrences;  // parameter names found in the body

  // Also copies the calls and the occurrences.
  void Assign(const TPreMacroDec& source);
  void Clear();
  void AddOccurrence(const std::string& paramName, int32_t offset);
  void AddCall(std::unique_ptr<TPreMacroCall> call);
  // The argument at the index of the first parameter named so, ignoring case; "" when there is
  // none, or the call has fewer arguments.
  std::string ArgumentFor(const std::vector<std::string>& argTexts, const std::string& paramName) const;
  // Fills the expanded text: the body up to the closing "end", each parameter occurrence replaced
  // by its argument, control characters and blanks trimmed.
  void Expand(const std::vector<std::string>& argTexts);
};

class TPreMacroCall : public TPreMacroItem {
 public:
  // Links the call and expands the declaration with this call's arguments.
  void Link(TPreMacroItem* declaration) override;
};

}  // namespace cv
