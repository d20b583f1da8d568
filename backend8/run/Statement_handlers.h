#pragma once
// The statement handlers of this build: the one place that knows every module of the translator
// that translates statements, and enters their words into the dispatcher's table; with them the
// arithmetic's operation dispatcher goes into the expression evaluator below it.
//
// Design choice: the table is filled once per process, before the first pass, by the run; the
// dispatcher itself includes none of the handler modules, so a handler may use the dispatcher
// without an include circle.
namespace b8 {

// Enters the words of every statement module, the assignment and the operation dispatcher;
// later calls do nothing.
void Install_statement_handlers();

}  // namespace b8
