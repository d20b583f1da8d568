// The main parser's error texts: the grammar's own text of each production number and the
// message the compiler shows for every number of the main grammar. The messages are the main
// grammar's own column, not looked up in the declaration pass's table: the two grammars number
// their productions apart.
#include <string>

#include "compiler/ast/CorvaneBasic.h"
#include "compiler/frontend/CorvaneSyntaxTexts.h"

namespace cv {

namespace {

struct TBasicErrorRow {
  int number;
  const char* grammarText;
  const char* message;
};

// clang-format off
constexpr TBasicErrorRow kRows[] = {
    {158, "not expected", "Symbol not expected"},
    {159, "invalid factor_exp", "Invalid expression"},
    {160, "invalid cexp", "Invalid expression"},
    {161, "invalid cexp_prec_02", "Invalid expression"},
    {162, "invalid cexp_prec_03", "Invalid expression"},
    {163, "invalid cexp_prec_06", "Invalid expression"},
    {164, "invalid cexp_prec_08", "Invalid expression"},
    {165, "invalid cexp_prec_11", "Invalid expression"},
    {166, "invalid cexp_prec_12", "Invalid expression"},
    {167, "invalid stat_for_control", "Invalid FOR control expression"},
    {168, "invalid do_loop", "Invalid DO loop"},
    {169, "invalid stat_do", "Invalid DO loop"},
    {170, "invalid cexp_prec_09", "Invalid expression"},
    {171, "invalid case_clause", "Invalid CASE clause"},
    {172, "invalid case_items", "Invalid CASE item"},
    {173, "invalid single_if", "Invalid IF statement"},
    {174, "invalid stat_continue_kind", "Invalid CONTINUE"},
    {175, "invalid stat_exit_kind", "Invalid EXIT"},
    {176, "invalid param_item", "Invalid expression"},
    {177, "invalid type_cast_item", "Invalid type case"},
    {178, "invalid system_proc", "Invalid system procedure"},
    {179, "invalid deref_factor_exp", "Invalid expression"},
    {180, "invalid designator", "Invalid expression"},
    {181, "invalid binop", "Invalid binary operation"},
    {182, "invalid stat_assign", "Invalid assignment"},
    {183, "invalid stat_assign", "Invalid assignment"},
    {184, "invalid assignment", "Invalid assignment"},
    {185, "invalid stat_interrupt", "Symbol not expected"},
    {186, "invalid stat_loop", "Symbol not expected"},
    {187, "invalid stat_if", "Symbol not expected"},
    {188, "invalid stat_call", "Symbol not expected"},
    {189, "invalid stat_branch", "Symbol not expected"},
    {190, "invalid dec_dim_block", "Invalid declaration"},
    {191, "invalid stat_single", "Symbol not expected"},
    {192, "invalid block_stat_single", "Symbol not expected"},
    {193, "invalid _sub_param_passby", "Symbol not expected"},
    {194, "invalid _sub_param_item", "Symbol not expected"},
    {195, "invalid _func_type_with_bounds", "Symbol not expected"},
    {196, "invalid _func_type_with_bounds", "Symbol not expected"},
    {197, "invalid _formal_type", "Invalid formal type declaration"},
    {198, "invalid _func_type", "Invalid function type"},
    {199, "invalid dec_dim_with_typecast", "Invalid declaration"},
    {200, "invalid dec_deref", "Invalid declaration"},
    {201, "invalid dec_deref", "Invalid declaration"},
    {202, "invalid dec_type_with_bounds", "Invalid declaration"},
    {203, "invalid dec_type_with_bounds", "Invalid declaration"},
    {204, "invalid dec_dim_type", "Invalid declaration"},
    {205, "invalid dec_init", "Invalid declaration initialisation"},
    {206, "invalid _dec_dim_with_typecast", "Invalid declaration"},
    {207, "invalid _dec_deref", "Invalid declaration"},
    {208, "invalid _dec_deref", "Invalid declaration"},
    {209, "invalid _dec_type_with_bounds", "Invalid declaration"},
    {210, "invalid _dec_type_with_bounds", "Invalid declaration"},
    {211, "invalid _dec_init", "Invalid declaration initialisation"},
    {212, "invalid _dec_dim_type", "Invalid declaration"},
    {213, "invalid _dec_structure_dim", "Invalid declaration"},
    {214, "invalid _dec_structure_access", "Invalid declaration"},
    {215, "invalid _dec_structure_item", "Invalid declaration"},
    {216, "invalid _dec_enum_type", "Invalid declaration"},
    {217, "invalid dec_type_number", "Invalid declaration"},
    {218, "invalid dec_eeprom_address", "Invalid declaration"},
    {219, "invalid _dec_new_type_type", "Invalid declaration"},
    {220, "invalid dec_con_array", "Invalid declaration"},
    {221, "invalid dec_con_single", "Invalid declaration"},
    {222, "invalid dec_con_item", "Invalid declaration"},
    {223, "invalid dec_type", "Invalid declaration"},
    {224, "invalid _dec_con_array", "Invalid declaration"},
    {225, "invalid _dec_con_single", "Invalid declaration"},
    {226, "invalid _dec_con_item", "Invalid declaration"},
    {227, "invalid dec_fuse_option_value", "Invalid declaration"},
    {228, "invalid dec_fuse_assign", "Invalid declaration"},
    {229, "invalid dec_fuse_single", "Invalid declaration"},
    {230, "invalid _dec_sub_or_func", "Invalid declaration"},
    {231, "invalid _ext_sub_or_func", "Invalid declaration"},
    {232, "this symbol not expected in _dec_interrupt", "Symbol not expected"},
    {233, "invalid dec_import", "Invalid import"},
    {234, "invalid access_dec", "Invalid declaration"},
    {235, "invalid access_modifier", "Invalid access modifier"},
    {236, "invalid dec_single", "Invalid declaration"},
    {237, "invalid newline", "Invalid newline"},
    {238, "invalid CorvaneBasic", "Symbol not expected"},
    {239, "invalid number", "Symbol not expected"},
};
// clang-format on

constexpr int kFirstRow = 158;
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
static_assert(kRows[0].number == kFirstRow && kRows[kRowCount - 1].number == 239);

const TBasicErrorRow* Row(int number) {
  if (number < kFirstRow || number >= kFirstRow + kRowCount) return nullptr;
  return &kRows[number - kFirstRow];
}

}  // namespace

const char* BasicProductionErrorText(int number) {
  if (number < 159) return nullptr;
  const TBasicErrorRow* row = Row(number);
  return row ? row->grammarText : nullptr;
}

std::string BasicSyntaxMessage(int number) {
  if (number >= 0 && number < kFirstRow) return BasicTerminalMessageText(number);
  const TBasicErrorRow* row = Row(number);
  return row ? row->message : "";
}

}  // namespace cv
