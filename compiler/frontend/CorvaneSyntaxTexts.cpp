// The grammar texts: the declaration pass's production texts are a plain array by number (159
// on); the terminals' texts come from the one terminal list. The syntax message table itself is the
// diagnostics'; it gets the terminal spelling from here.
#include "compiler/frontend/CorvaneSyntaxTexts.h"

#include <iterator>

#include "compiler/driver/cASTErrorText.h"

namespace cv {

namespace {

constexpr int kFirstPassProduction = 159;

// The declaration pass's texts from 159. Numbers with two decision points repeat the text.
constexpr const char* kPassProductionTexts[] = {
    "invalid _factor_exp",                                   // 159
    "invalid cexp",                                          // 160
    "invalid cexp_prec_02",                                  // 161
    "invalid cexp_prec_03",                                  // 162
    "invalid cexp_prec_06",                                  // 163
    "invalid cexp_prec_08",                                  // 164
    "invalid cexp_prec_11",                                  // 165
    "invalid cexp_prec_12",                                  // 166
    "invalid _stat_for_control",                             // 167
    "invalid _do_loop",                                      // 168
    "invalid _stat_do",                                      // 169
    "invalid cexp_prec_09",                                  // 170
    "invalid _case_clause",                                  // 171
    "invalid _case_items",                                   // 172
    "invalid _single_if",                                    // 173
    "invalid _stat_continue_kind",                           // 174
    "invalid _stat_exit_kind",                               // 175
    "invalid _param_item",                                   // 176
    "invalid _type_cast_item",                               // 177
    "invalid system_proc",                                   // 178
    "invalid _deref_factor_exp",                             // 179
    "invalid _designator",                                   // 180
    "invalid _binop",                                        // 181
    "invalid _stat_assign",                                  // 182
    "invalid _stat_assign",                                  // 183
    "invalid _assignment",                                   // 184
    "this symbol not expected in _stat_single_raise_event",  // 185
    "this symbol not expected in _stat_single_call",         // 186
    "invalid _stat_interrupt",                               // 187
    "invalid _stat_loop",                                    // 188
    "invalid _stat_if",                                      // 189
    "invalid _stat_call",                                    // 190
    "invalid _stat_branch",                                  // 191
    "invalid _dec_dim_block",                                // 192
    "invalid _stat_single",                                  // 193
    "invalid _block_stat_single",                            // 194
    "invalid sub_param_passby",                              // 195
    "invalid sub_param_item",                                // 196
    "invalid func_type_with_bounds",                         // 197
    "invalid func_type_with_bounds",                         // 198
    "invalid formal_type",                                   // 199
    "this symbol not expected in func",                      // 200
    "this symbol not expected in sub",                       // 201
    "invalid func_type",                                     // 202
    "invalid dec_dim_with_typecast",                         // 203
    "invalid dec_deref",                                     // 204
    "invalid dec_deref",                                     // 205
    "invalid dec_init",                                      // 206
    "invalid dec_dim_type",                                  // 207
    "invalid _dec_dim_with_typecast",                        // 208
    "invalid _dec_deref",                                    // 209
    "invalid _dec_deref",                                    // 210
    "invalid _dec_type_with_bounds",                         // 211
    "invalid _dec_type_with_bounds",                         // 212
    "invalid _dec_dim_type",                                 // 213
    "invalid _dec_init",                                     // 214
    "invalid dec_structure_deref",                           // 215
    "invalid dec_structure_deref",                           // 216
    "invalid dec_type_with_bounds",                          // 217
    "invalid dec_type_with_bounds",                          // 218
    "invalid dec_structure_dim_type",                        // 219
    "invalid dec_structure_dim",                             // 220
    "invalid dec_structure_access",                          // 221
    "invalid dec_structure_item",                            // 222
    "invalid dec_enum_type",                                 // 223
    "invalid dec_type_number",                               // 224
    "invalid _dec_eeprom_address",                           // 225
    "this symbol not expected in dec_new_type_type",         // 226
    "invalid dec_new_type_type",                             // 227
    "invalid dec_con_array",                                 // 228
    "invalid dec_con_single",                                // 229
    "invalid dec_con_item",                                  // 230
    "invalid dec_type",                                      // 231
    "invalid _dec_con_array",                                // 232
    "invalid _dec_con_single",                               // 233
    "invalid _dec_con_item",                                 // 234
    "this symbol not expected in _dec_const",                // 235
    "invalid _dec_fuse_option_value",                        // 236
    "invalid _dec_fuse_assign",                              // 237
    "invalid _dec_fuse_single",                              // 238
    "this symbol not expected in dec_event",                 // 239
    "invalid dec_sub_or_func",                               // 240
    "invalid ext_sub_or_func",                               // 241
    "this symbol not expected in dec_interrupt",             // 242
    "this symbol not expected in dec_multi_sub_or_func",     // 243
    "this symbol not expected in dec_structure",             // 244
    "this symbol not expected in dec_new_type",              // 245
    "this symbol not expected in dec_const",                 // 246
    "this symbol not expected in _dec_eeprom",               // 247
    "this symbol not expected in dec_system",                // 248
    "this symbol not expected in _dec_fuse",                 // 249
    "invalid dec_import",                                    // 250
    "invalid access_dec",                                    // 251
    "invalid access_modifier",                               // 252
    "invalid dec_single",                                    // 253
    "invalid newline",                                       // 254
    "invalid CorvanePass",                                   // 255
    "invalid number",                                        // 256
};
constexpr int kLastPassProduction =
    kFirstPassProduction + static_cast<int>(std::size(kPassProductionTexts)) - 1;
static_assert(kLastPassProduction == 256, "the pass's production numbers end at 256");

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

void RegisterSyntaxTerminals() {
  SetSyntaxTerminalSource([](uint32_t terminal) {
    // The spelling as written, without quotes, for the terminals the table names (8 to 157).
    if (terminal < 8 || terminal > static_cast<uint32_t>(kLastTerminal)) return std::string();
    return std::string(TerminalName(static_cast<int>(terminal)));
  });
}

std::string BasicTerminalMessageText(int number) {
  if (number < 0 || number > kErrorToken) return {};
  return SyntaxErrorText(static_cast<uint32_t>(ToPassNumber(number, TCorvaneNumbering::Basic)));
}

}  // namespace cv
