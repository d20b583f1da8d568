// The conditional scopes of TPreControl: the scope stack, the #IF family of directives, #ERROR and
// #WARNING. Each directive blanks its own line; an inactive region is blanked when the directive
// that ends it (#ELSEIF, #ELSE or #ENDIF) is met, so a region nested in it is covered by the
// enclosing blanking and never blanks itself.
#include "compiler/frontend/cPreScope.h"

#include "compiler/frontend/cPreControl.h"

namespace cv {

using namespace pre_err;

void TPreScope::BlankLine(int32_t line) {
  if (!lines || line < 1 || static_cast<size_t>(line) > lines->size()) return;
  (*lines)[static_cast<size_t>(line) - 1].clear();
}

void TPreScope::BlankRegion(int32_t endLine) {
  if (!lines || regionStart.line < 1) return;
  for (int32_t l = regionStart.line; l <= endLine && static_cast<size_t>(l) <= lines->size(); ++l)
    (*lines)[static_cast<size_t>(l) - 1].clear();
}

// ---------------------------------------------------------------------------------------------
// Scope stack

TPreScope* TPreControl::PushFileScope(const std::string& fileName, std::vector<std::string>* lines) {
  errors_.SetCurrentFile(fileName);
  scopes_.push_back(std::make_unique<TPreScope>(fileName, lines));
  return scopes_.back().get();
}

void TPreControl::PushScope() {
  TPreScope* outer = Innermost();
  if (!outer) return;
  auto scope = std::make_unique<TPreScope>(outer->fileName, outer->lines);
  scope->insideInactive = !outer->active || outer->insideInactive;
  scopes_.push_back(std::move(scope));
}

void TPreControl::PopScope() {
  if (scopes_.empty()) return;
  scopes_.pop_back();
  if (TPreScope* s = Innermost()) errors_.SetCurrentFile(s->fileName);
}

bool TPreControl::IsScopeActive() const {
  const TPreScope* s = Innermost();
  return !s || s->active;
}

void TPreControl::SetScopeActive(bool flag) {
  if (TPreScope* s = Innermost()) s->active = flag;
}

bool TPreControl::IsInsideInactive() const {
  const TPreScope* s = Innermost();
  return s && s->insideInactive;
}

void TPreControl::SetInactive(TPosition pos) {
  TPreScope* s = Innermost();
  if (!s || !s->lines || !s->active) return;  // an inactive scope keeps its region start
  s->active = false;
  s->regionStart = pos;
}

void TPreControl::BlankDirectiveLine(TPosition pos) {
  if (TPreScope* s = Innermost()) s->BlankLine(pos.line);
}

void TPreControl::BlankInactiveRegion(TPosition endPos) {
  TPreScope* s = Innermost();
  if (s && s->lines && !s->active) s->BlankRegion(endPos.line);
}

// ---------------------------------------------------------------------------------------------
// #IF, #IFDEF, #IFNDEF, #ELSEIF, #ELSE, #ENDIF

void TPreControl::IfDirective(TPreValue condition, TPosition pos) {
  BlankDirectiveLine(pos);
  PushScope();
  if (Skipping()) return;
  if (!condition) {
    errors_.Error(kConstExpected, pos);
  } else if (!condition->IsBoolean()) {
    errors_.Error(kBooleanExpected, condition->position);
  } else if (IsTrue(*condition)) {
    if (TPreScope* s = Innermost()) s->taken = true;
  } else {
    SetInactive(condition->position);
  }
}

void TPreControl::IfDefDirective(const std::string& name, TPosition pos) {
  BlankDirectiveLine(pos);
  PushScope();
  if (Skipping()) return;
  TPreSym* sym = FindSymbol(name);
  if (!(sym && sym->IsDefinedDefine())) SetInactive(pos);
}

void TPreControl::IfNDefDirective(const std::string& name, TPosition pos) {
  BlankDirectiveLine(pos);
  PushScope();
  if (Skipping()) return;
  TPreSym* sym = FindSymbol(name);
  // An undefined define leaves the branch active; a constant or system symbol counts as defined.
  if (sym && (sym->IsConstOrSystem() || sym->IsDefinedDefine())) SetInactive(pos);
}

void TPreControl::ElseIfDirective(TPreValue condition, TPosition pos) {
  BlankDirectiveLine(pos);
  TPreScope* s = Innermost();
  if (!s || s->insideInactive) return;
  if (s->active || s->taken) {
    SetInactive(pos);
    return;
  }
  if (!condition) {
    errors_.Error(kConstExpected, pos);
  } else if (!condition->IsBoolean()) {
    errors_.Error(kBooleanExpected, condition->position);
  } else if (IsTrue(*condition)) {
    BlankInactiveRegion(pos);
    s->active = true;
    s->taken = true;
  }
}

void TPreControl::ElseDirective(TPosition pos) {
  BlankDirectiveLine(pos);
  TPreScope* s = Innermost();
  if (!s || s->insideInactive) return;
  if (s->active) {
    SetInactive(pos);
  } else if (!s->taken) {
    BlankInactiveRegion(pos);
    s->active = true;
  }
}

void TPreControl::EndIfDirective(TPosition pos) {
  BlankDirectiveLine(pos);
  TPreScope* s = Innermost();
  if (s && !s->active && !s->insideInactive) BlankInactiveRegion(pos);
  PopScope();
}

// ---------------------------------------------------------------------------------------------
// #ERROR and #WARNING

void TPreControl::MessageDirective(bool error, TPreValue text, TPreValue optionName, TPosition pos) {
  BlankDirectiveLine(pos);
  if (Skipping()) return;
  if (optionName && optionName->sourceName.empty()) {
    errors_.Error(kNotDeclared, optionName->position);
    return;
  }
  auto* message = text ? dynamic_cast<const TPreExpString*>(text.get()) : nullptr;
  if (!message || !text->IsString()) {
    // Also for #WARNING: the directive itself is faulty.
    errors_.AddErrorText("String expression expected", pos);
    return;
  }
  if (optionName) {
    // The message goes to the place that declared the option it names.
    const std::string& name = optionName->sourceName;
    const std::string file = GetSymbolFile(name);
    const TPosition at = GetSymbolPosition(name);
    if (error)
      errors_.AddErrorAt(message->value, file, at);
    else
      errors_.AddWarningAt(message->value, file, at);
  } else if (error) {
    errors_.AddErrorText(message->value, text->position);
  } else {
    errors_.AddWarningText(message->value, text->position);
  }
}

void TPreControl::ErrorDirective(TPreValue text, TPreValue optionName, TPosition pos) {
  MessageDirective(true, std::move(text), std::move(optionName), pos);
}

void TPreControl::WarningDirective(TPreValue text, TPreValue optionName, TPosition pos) {
  MessageDirective(false, std::move(text), std::move(optionName), pos);
}

}  // namespace cv
