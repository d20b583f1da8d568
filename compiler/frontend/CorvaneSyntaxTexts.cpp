// The grammar texts and the syntax message table. The declaration pass's production texts are a
// plain array by number (159 on); the message table is written as the number ranges that share a
// message, so each text appears once.
#include "compiler/frontend/CorvaneSyntaxTexts.h"

#include <iterator>

namespace cv {

namespace {

constexpr int kFirstPassProduction = 159;

// The declaration pass's texts from 159. Numbers with two decision points repeat the text.
constexpr const char* kPassProductionTexts[] = {
    "invalid _factor_exp",  // 159
    "invalid cexp",  // 160
    "invalid cexp_prec_02",  // 161
    "invalid cexp_prec_03",  // 162
    "invalid cexp_prec_06",  // 163
    "invalid cexp_prec_08",  // 164
    "invalid cexp_prec_11",  // 165
    "invalid cexp_prec_12",  // 166
    "invalid _stat_for_control",  // 167
    "invalid _do_loop",  // 168
    "invalid _stat_do",  // 169
    "invalid cexp_prec_09",  // 170
    "invalid _case_clause",  // 171
    "invalid _case_items",  // 172
    "invalid _single_if",  // 173
    "invalid _stat_continue_kind",  // 174
    "invalid _stat_exit_kind",  // 175
    "invalid _param_item",  // 176
    "invalid _type_cast_item",  // 177
    "invalid system_proc",  // 178
    "invalid _deref_factor_exp",  // 179
    "invalid _designator",  // 180
    "invalid _binop",  // 181
    "invalid _stat_assign",  // 182
    "invalid _stat_assign",  // 183
    "invalid _assignment",  // 184
    "this symbol not expected in _stat_single_raise_event",  // 185
    "this symbol not expected in _stat_single_call",  // 186
    "invalid _stat_interrupt",  // 187
    "invalid _stat_loop",  // 188
    "invalid _stat_if",  // 189
    "invalid _stat_call",  // 190
    "invalid _stat_branch",  // 191
    "invalid _dec_dim_block",  // 192
    "invalid _stat_single",  // 193
    "invalid _block_stat_single",  // 194
    "invalid sub_param_passby",  // 195
    "invalid sub_param_item",  // 196
    "invalid func_type_with_bounds",  // 197
    "invalid func_type_with_bounds",  // 198
    "invalid formal_type",  // 199
    "this symbol not expected in func",  // 200
    "this symbol not expected in sub",  // 201
    "invalid func_type",  // 202
    "invalid dec_dim_with_typecast",  // 203
    "invalid dec_deref",  // 204
    "invalid dec_deref",  // 205
    "invalid dec_init",  // 206
    "invalid dec_dim_type",  // 207
    "invalid _dec_dim_with_typecast",  // 208
    "invalid _dec_deref",  // 209
    "invalid _dec_deref",  // 210
    "invalid _dec_type_with_bounds",  // 211
    "invalid _dec_type_with_bounds",  // 212
    "invalid _dec_dim_type",  // 213
    "invalid _dec_init",  // 214
    "invalid dec_structure_deref",  // 215
    "invalid dec_structure_deref",  // 216
    "invalid dec_type_with_bounds",  // 217
    "invalid dec_type_with_bounds",  // 218
    "invalid dec_structure_dim_type",  // 219
    "invalid dec_structure_dim",  // 220
    "invalid dec_structure_access",  // 221
    "invalid dec_structure_item",  // 222
    "invalid dec_enum_type",  // 223
    "invalid dec_type_number",  // 224
    "invalid _dec_eeprom_address",  // 225
    "this symbol not expected in dec_new_type_type",  // 226
    "invalid dec_new_type_type",  // 227
    "invalid dec_con_array",  // 228
    "invalid dec_con_single",  // 229
    "invalid dec_con_item",  // 230
    "invalid dec_type",  // 231
    "invalid _dec_con_array",  // 232
    "invalid _dec_con_single",  // 233
    "invalid _dec_con_item",  // 234
    "this symbol not expected in _dec_const",  // 235
    "invalid _dec_fuse_option_value",  // 236
    "invalid _dec_fuse_assign",  // 237
    "invalid _dec_fuse_single",  // 238
    "this symbol not expected in dec_event",  // 239
    "invalid dec_sub_or_func",  // 240
    "invalid ext_sub_or_func",  // 241
    "this symbol not expected in dec_interrupt",  // 242
    "this symbol not expected in dec_multi_sub_or_func",  // 243
    "this symbol not expected in dec_structure",  // 244
    "this symbol not expected in dec_new_type",  // 245
    "this symbol not expected in dec_const",  // 246
    "this symbol not expected in _dec_eeprom",  // 247
    "this symbol not expected in dec_system",  // 248
    "this symbol not expected in _dec_fuse",  // 249
    "invalid dec_import",  // 250
    "invalid access_dec",  // 251
    "invalid access_modifier",  // 252
    "invalid dec_single",  // 253
    "invalid newline",  // 254
    "invalid CorvanePass",  // 255
    "invalid number",  // 256
};
constexpr int kLastPassProduction =
    kFirstPassProduction + static_cast<int>(std::size(kPassProductionTexts)) - 1;
static_assert(kLastPassProduction == 256, "the pass's production numbers end at 256");

// Messages of the token classes 0 to 7.
constexpr const char* kTokenClassMessages[] = {
    "EOF expected",        "Identifier expected",    "String expected",        "Number expected",
    "Hex number expected", "Oct number expected",    "Binary number expected", "EOL expected",
};

struct TMessageRange {
  int first;
  int last;
  const char* text;
};

// The syntax messages of 158 to 256.
constexpr TMessageRange kSyntaxMessageRanges[] = {
    {158, 158, "Symbol not expected"},
    {159, 166, "Invalid expression"},
    {167, 167, "Invalid FOR control expression"},
    {168, 169, "Invalid DO loop"},
    {170, 170, "Invalid expression"},
    {171, 171, "Invalid CASE clause"},
    {172, 172, "Invalid CASE item"},
    {173, 173, "Invalid IF statement"},
    {174, 174, "Invalid CONTINUE"},
    {175, 175, "Invalid EXIT"},
    {176, 176, "Invalid expression"},
    {177, 177, "Invalid type case"},
    {178, 178, "Invalid system procedure"},
    {179, 180, "Invalid expression"},
    {181, 181, "Invalid binary operation"},
    {182, 184, "Invalid assignment"},
    {185, 191, "Symbol not expected"},
    {192, 192, "Invalid declaration"},
    {193, 198, "Symbol not expected"},
    {199, 199, "Invalid formal type declaration"},
    {200, 201, "Symbol not expected"},
    {202, 202, "Invalid function type"},
    {203, 209, "Invalid declaration"},
    {210, 210, "invalid _dec_deref"},
    {211, 213, "Invalid declaration"},
    {214, 214, "Invalid declaration initialisation"},
    {215, 225, "Invalid declaration"},
    {226, 226, "Symbol not expected"},
    {227, 234, "Invalid declaration"},
    {235, 235, "Symbol not expected"},
    {236, 238, "Invalid declaration"},
    {239, 239, "Symbol not expected"},
    {240, 241, "Invalid declaration"},
    {242, 249, "Symbol not expected"},
    {250, 250, "Invalid import"},
    {251, 251, "Invalid declaration"},
    {252, 252, "Invalid access modifier"},
    {253, 253, "Invalid declaration"},
    {254, 254, "Invalid newline"},
    {255, 256, "Symbol not expected"},
};

constexpr const char* kBeyondTableMessage = "Symbol not expected";

}  // namespace

std::string TerminalDisplayName(int number, TCorvaneNumbering numbering) {
  if (number < 0 || number > kLastTerminal) return {};
  const std::string_view name = TerminalName(ToPassNumber(number, numbering));
  if (number <= PassSym::tEol) return std::string(name);
  return "\"" + std::string(name) + "\"";
}

std::string TerminalErrorText(int number, TCorvaneNumbering numbering) {
  if (number == kErrorToken) return "not expected";
  if (number < 0 || number > kLastTerminal) return {};
  return TerminalDisplayName(number, numbering) + " expected";
}

const char* PassProductionErrorText(int number) {
  if (number < kFirstPassProduction || number > kLastPassProduction) return nullptr;
  return kPassProductionTexts[number - kFirstPassProduction];
}

std::string SyntaxMessageText(uint32_t number) {
  if (number <= static_cast<uint32_t>(PassSym::tEol)) return kTokenClassMessages[number];
  if (number <= static_cast<uint32_t>(kLastTerminal))
    return TerminalErrorText(static_cast<int>(number), TCorvaneNumbering::Pass);
  for (const auto& r : kSyntaxMessageRanges)
    if (number >= static_cast<uint32_t>(r.first) && number <= static_cast<uint32_t>(r.last)) return r.text;
  return kBeyondTableMessage;
}

std::string BasicTerminalMessageText(int number) {
  if (number < 0 || number > kErrorToken) return {};
  return SyntaxMessageText(static_cast<uint32_t>(ToPassNumber(number, TCorvaneNumbering::Basic)));
}

}  // namespace cv
