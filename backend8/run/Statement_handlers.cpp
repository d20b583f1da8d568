// Enters the words of every statement module into the dispatcher's table and the arithmetic's
// operation dispatcher into the expression evaluator (see Statement_handlers.h).
#include "backend8/run/Statement_handlers.h"

#include "backend8/arithmetic/Integer_maths.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/translator/Assignments.h"
#include "backend8/translator/Condition_parser.h"
#include "backend8/translator/Data_tables.h"
#include "backend8/translator/Declarations.h"
#include "backend8/translator/Delay_generator.h"
#include "backend8/translator/Indirect_moves.h"
#include "backend8/translator/Inline_assembler.h"
#include "backend8/translator/String_statements.h"

namespace b8 {

void Install_statement_handlers() {
  static const bool installed = [] {
    Register_declaration_statements();
    Register_data_table_statements();
    Register_condition_statements();
    Register_inline_assembler_statements();
    Register_delay_statements();
    Register_indirect_moves();
    Register_string_statements();
    Register_assignment_statement();
    Set_standard_operation_dispatcher(Dispatch_operation);
    return true;
  }();
  (void)installed;
}

}  // namespace b8
