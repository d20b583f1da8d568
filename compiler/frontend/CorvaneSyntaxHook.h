#pragma once
// The syntax-error hook between the language grammars and the diagnostics. The compile sequence
// gives each grammar this hook as its TCocoRGrammar::OnSyntaxError, so syntax errors never enter
// the grammar's own error list: they become ERROR lines of the diagnostics, with the syntax
// table's message, in the diagnostics' current file, at the position the framework reports.
//
// A unit of its own, so that code which only scans or parses (the IDE's explorer, the tests)
// does not link the diagnostics.
#include <cstdint>
#include <functional>

#include "compiler/frontend/CocoBase.h"

namespace cv {

class TASTError;

// `toTableNumber` takes a grammar's own error number to the syntax table's; without it the number
// is passed as it is (the declaration pass, whose numbers key the table). The main parser passes
// its own mapping, which takes its terminals back with ToPassNumber.
TSyntaxErrorEvent DiagnosticsSyntaxHook(TASTError& diagnostics,
                                        std::function<uint32_t(int)> toTableNumber = {});

}  // namespace cv
