// Enters the words of every statement module into the dispatcher's table (see Statement_handlers.h).
#include "backend8/run/Statement_handlers.h"

#include "backend8/translator/Assignments.h"
#include "backend8/translator/Condition_parser.h"
#include "backend8/translator/Data_tables.h"
#include "backend8/translator/Declarations.h"
#include "backend8/translator/Delay_generator.h"
#include "backend8/translator/Indirect_moves.h"
#include "backend8/translator/Inline_assembler.h"

namespace b8 {

void Install_statement_handlers() {
  static const bool installed = [] {
    Register_declaration_statements();
    Register_data_table_statements();
    Register_condition_statements();
    Register_inline_assembler_statements();
    Register_delay_statements();
    Register_indirect_moves();
    Register_assignment_statement();
    return true;
  }();
  (void)installed;
}

}  // namespace b8
