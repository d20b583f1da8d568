#pragma once
// The statement handlers of this build: the one place that knows every module of the translator
// that translates statements, and enters their words into the dispatcher's table.
//
// Design choice: the table is filled once per process, before the first pass, by the run; the
// dispatcher itself includes none of the handler modules, so a handler may use the dispatcher
// without an include circle.
namespace b8 {

// Enters the words of every statement module and the assignment; later calls do nothing.
void Install_statement_handlers();

}  // namespace b8
