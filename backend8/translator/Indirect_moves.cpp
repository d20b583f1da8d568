// The indirect, pointer and code-memory members (see Indirect_moves.h).
#include "backend8/translator/Indirect_moves.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_evaluator.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Composite_moves.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"
#include "backend8/translator/Operand_readers.h"
#include "backend8/translator/Statement_dispatcher.h"

namespace b8 {

namespace {

using Ops = Indirect_operands;

// The operands of a move word, in statement order.
enum class Form {
  None,
  Evaluated,        // one word, evaluated
  Evaluated_rest,   // a word evaluated, a comma, the rest of the statement as written
  Two_evaluated,    // two words evaluated, a comma between
  Two_written,      // two words as written (each evaluated for its reports), a comma between
  Three_evaluated,  // three words evaluated, commas between
  Written,          // one word as written
};

std::string S(std::string_view v) {
  return std::string(v);
}

// The bytes of a constant's value, lowest first, as decimal texts.
std::string Constant_byte(std::string_view c, int i) {
  return std::to_string((Read_constant(c) >> (8 * i)) & 255);
}

// --- Block loops ---

// Loop bodies with their size: the branch distances of both loops follow from it.
enum class Body { Clear, Copy, Code_read };

void Write_body(Body b) {
  switch (b) {
    case Body::Clear:
      Emit_CLRF("POSTINC0");
      break;
    case Body::Copy:
      Emit_MOVFF("POSTINC1", "POSTINC0");
      break;
    case Body::Code_read:
      Emit_TBLRD("*+");
      Emit_MOVFF("TABLAT", "POSTINC0");
      break;
  }
}

int Body_bytes(Body b) {
  return b == Body::Clear ? 2 : b == Body::Copy ? 4 : 6;
}

std::string Back(int bytes) {
  return "$ - " + std::to_string(bytes);
}

// 8-bit count in W: Movlw n, the body, Decfsz WREG and the branch back to the body. A count of 0
// runs the body 256 times.
void Count_loop_8(std::string_view count, Body body) {
  Move_CA(count);
  Write_body(body);
  Emit_DECFSZ("WREG", 1);
  Emit_pseudo_BRA(Back(Body_bytes(body) + 2));
}

// 16-bit count in PRODH:PRODL, tested for 0 before every pass: a count of 0 runs the body no time.
void Count_loop_16(Body body) {
  const int b = Body_bytes(body);
  Emit_MOVF("PRODL", 0);
  Emit_IORWF("PRODH", 0);
  Emit_BTFSC("STATUS", 2);
  Emit_pseudo_BRA("$ + " + std::to_string(b + 10));
  Write_body(body);
  Emit_DECF("PRODL", 1);
  Emit_MOVLW("0");
  Emit_SUBWFB("PRODH", 1);
  Emit_pseudo_BRA(Back(b + 14));
}

void Constant_count_16(std::string_view count) {
  const uint32_t v = Read_constant(count) & 0xFFFF;
  Move_CB(std::to_string(v >> 8), "PRODH");
  Move_CB(std::to_string(v & 255), "PRODL");
}

void Variable_count_16(std::string_view count) {
  Emit_MOVFF(High_byte_name(count), "PRODH");
  Emit_MOVFF(count, "PRODL");
}

// --- Single moves ---

void Clear_postinc0(int times) {
  for (int i = 0; i < times; ++i) Emit_CLRF("POSTINC0");
}

void Copy_postinc(int times) {
  for (int i = 0; i < times; ++i) Move_BB("POSTINC1", "POSTINC0");
}

// One program-memory byte into the FSR0 destination.
void Read_code_to_pointer(int times) {
  for (int i = 0; i < times; ++i) {
    Emit_TBLRD("*+");
    Emit_MOVFF("TABLAT", "POSTINC0");
  }
}

void Read_code_to(std::string_view v) {
  Emit_TBLRD("*+");
  Move_BB("TABLAT", v);
}

// --- Bits through a pointer ---

void Pointer_from(std::string_view b) {
  Move_BB(High_byte_name(b), "FSR0H");
  Move_BB(b, "FSR0L");
}

// The carry from bit 0 of the value, then the routine that copies it into the masked bit.
void Carry_from_value(std::string_view x, bool constant) {
  if (constant) {
    Emit_MOVLW(x);
    Emit_RRCF("WREG", 1);
  } else {
    Emit_RRCF(x, 0);
  }
  Call_routine("QB_CTOIND");
}

void Set_bit_by_index(const Ops& o, bool constant_value) {
  Request_routine(Routine::QB_INDTOBIT);
  Request_routine(Routine::QB_CTOIND);
  Pointer_from(o.first);
  Move_BA(o.second);
  Call_routine("QB_INDTOBIT");
  Carry_from_value(o.third, constant_value);
}

void Set_bit_by_mask(const Ops& o, bool constant_value) {
  Request_routine(Routine::QB_CTOIND);
  Pointer_from(o.first);
  Move_CB(o.second, "QB_SV0");
  Carry_from_value(o.third, constant_value);
}

void Get_bit_by_index(const Ops& o) {
  Request_routine(Routine::QB_GETA_BIT);
  Pointer_from(o.first);
  Move_BA(o.second);
  Call_routine("QB_GETA_BIT");
  Emit_MOVWF(o.third);
}

void Get_bit_by_mask(const Ops& o) {
  Pointer_from(o.first);
  Emit_CLRF(o.third);
  Emit_MOVLW(o.second);
  Emit_ANDWF("INDF0", 0);
  Select_bank(o.third);  // before the skip: nothing may stand between it and the Bsf
  Emit_BTFSS("STATUS", 2);
  Emit_BSF(o.third, 0);
}

using Member = std::function<void(const Ops&)>;

// A statement word of this module: how its operands are read, and the member that writes its
// sequence.
struct Move_word {
  Form form;
  Member member;
};

const std::unordered_map<std::string, Move_word>& Members() {
  static const std::unordered_map<std::string, Move_word> table = [] {
    std::unordered_map<std::string, Move_word> t;
    // Block clears and copies.
    t["CLEAR#VAR_C08"] = {Form::Evaluated, [](const Ops& o) { Count_loop_8(o.first, Body::Clear); }};
    t["CLEAR#VAR_C16"] = {Form::Evaluated, [](const Ops& o) {
                            Constant_count_16(o.first);
                            Count_loop_16(Body::Clear);
                          }};
    t["CLEAR#VAR_R16"] = {Form::Evaluated, [](const Ops& o) {
                            Variable_count_16(o.first);
                            Count_loop_16(Body::Clear);
                          }};
    t["MOVE#II_C08"] = {Form::Evaluated, [](const Ops& o) { Count_loop_8(o.first, Body::Copy); }};
    t["MOVE#II_C16"] = {Form::Evaluated, [](const Ops& o) {
                          Constant_count_16(o.first);
                          Count_loop_16(Body::Copy);
                        }};
    t["MOVE#II_R16"] = {Form::Evaluated, [](const Ops& o) {
                          Variable_count_16(o.first);
                          Count_loop_16(Body::Copy);
                        }};
    t["CODEMOVE#II_C08"] = {Form::Evaluated, [](const Ops& o) { Count_loop_8(o.first, Body::Code_read); }};
    t["CODEMOVE#II_C16"] = {Form::Evaluated, [](const Ops& o) {
                              Constant_count_16(o.first);
                              Count_loop_16(Body::Code_read);
                            }};
    t["CODEMOVE#II_R16"] = {Form::Evaluated, [](const Ops& o) {
                              Variable_count_16(o.first);
                              Count_loop_16(Body::Code_read);
                            }};

    // A RAM variable to the FSR0 destination.
    t["MOVE#RI_0808"] = {Form::Evaluated, [](const Ops& o) { Move_BB(o.first, "INDF0"); }};
    t["MOVE#RI_0816"] = {Form::Evaluated, [](const Ops& o) {
                           Move_BB(o.first, "POSTINC0");
                           Clear_postinc0(1);
                         }};
    t["MOVE#RI_0832"] = {Form::Evaluated, [](const Ops& o) {
                           Move_BB(o.first, "POSTINC0");
                           Clear_postinc0(3);
                         }};
    t["MOVE#RI_1616"] = {Form::Evaluated, [](const Ops& o) {
                           Move_BB(o.first, "POSTINC0");
                           Move_BB(High_byte_name(o.first), "POSTINC0");
                         }};
    t["MOVE#RI_1632"] = {Form::Evaluated, [](const Ops& o) {
                           Move_BB(o.first, "POSTINC0");
                           Move_BB(High_byte_name(o.first), "POSTINC0");
                           Clear_postinc0(2);
                         }};
    t["MOVE#RI_3232"] = {Form::Evaluated, [](const Ops& o) {
                           for (const std::string& b : {S(o.first), High_byte_name(o.first),
                                                        Byte_name(o.first, 2), Byte_name(o.first, 3)})
                             Move_BB(b, "POSTINC0");
                         }};

    // A constant to the FSR0 destination.
    t["MOVE#CI_0808"] = {Form::Evaluated, [](const Ops& o) { Move_CB(o.first, "INDF0"); }};
    t["MOVE#CI_0816"] = {Form::Evaluated, [](const Ops& o) {
                           Move_CB(o.first, "POSTINC0");
                           Clear_postinc0(1);
                         }};
    t["MOVE#CI_0832"] = {Form::Evaluated, [](const Ops& o) {
                           Move_CB(o.first, "POSTINC0");
                           Clear_postinc0(3);
                         }};
    t["MOVE#CI_1616"] = {Form::Evaluated, [](const Ops& o) {
                           for (int i = 0; i < 2; ++i) Move_CB(Constant_byte(o.first, i), "POSTINC0");
                         }};
    t["MOVE#CI_1632"] = {Form::Evaluated, [](const Ops& o) {
                           for (int i = 0; i < 2; ++i) Move_CB(Constant_byte(o.first, i), "POSTINC0");
                           Clear_postinc0(2);
                         }};
    t["MOVE#CI_3232"] = {Form::Evaluated, [](const Ops& o) {
                           for (int i = 0; i < 4; ++i) Move_CB(Constant_byte(o.first, i), "POSTINC0");
                         }};

    // The FSR1 source to the FSR0 destination.
    t["MOVE#II_0808"] = {Form::None, [](const Ops&) { Copy_postinc(1); }};
    t["MOVE#II_0816"] = {Form::None, [](const Ops&) {
                           Copy_postinc(1);
                           Clear_postinc0(1);
                         }};
    t["MOVE#II_0832"] = {Form::None, [](const Ops&) {
                           Copy_postinc(1);
                           Clear_postinc0(3);
                         }};
    t["MOVE#II_1616"] = {Form::None, [](const Ops&) { Copy_postinc(2); }};
    t["MOVE#II_1632"] = {Form::None, [](const Ops&) {
                           Copy_postinc(2);
                           Clear_postinc0(2);
                         }};
    t["MOVE#II_3232"] = {Form::None, [](const Ops&) { Copy_postinc(4); }};

    // The FSR1 source to a RAM variable.
    t["MOVE#IR_0808"] = {Form::Evaluated, [](const Ops& o) { Move_BB("INDF1", o.first); }};
    t["MOVE#IR_0816"] = {Form::Evaluated, [](const Ops& o) {
                           Move_BB("INDF1", o.first);
                           Emit_CLRF(High_byte_name(o.first));
                         }};
    t["MOVE#IR_0832"] = {
        Form::Evaluated, [](const Ops& o) {
          Move_BB("INDF1", o.first);
          for (const std::string& b : {High_byte_name(o.first), Byte_name(o.first, 2), Byte_name(o.first, 3)})
            Emit_CLRF(b);
        }};
    t["MOVE#IR_1616"] = {Form::Evaluated, [](const Ops& o) {
                           Move_BB("POSTINC1", o.first);
                           Move_BB("POSTINC1", High_byte_name(o.first));
                         }};
    t["MOVE#IR_1632"] = {Form::Evaluated, [](const Ops& o) {
                           Move_BB("POSTINC1", o.first);
                           Move_BB("POSTINC1", High_byte_name(o.first));
                           Emit_CLRF(Byte_name(o.first, 2));
                           Emit_CLRF(Byte_name(o.first, 3));
                         }};
    t["MOVE#IR_3232"] = {Form::Evaluated, [](const Ops& o) {
                           for (const std::string& b : {S(o.first), High_byte_name(o.first),
                                                        Byte_name(o.first, 2), Byte_name(o.first, 3)})
                             Move_BB("POSTINC1", b);
                         }};

    // Program memory to the FSR0 destination.
    t["CODEMOVE#II_0808"] = {Form::None, [](const Ops&) { Read_code_to_pointer(1); }};
    t["CODEMOVE#II_0816"] = {Form::None, [](const Ops&) {
                               Read_code_to_pointer(1);
                               Emit_CLRF("INDF0");
                             }};
    t["CODEMOVE#II_0832"] = {Form::None, [](const Ops&) {
                               Read_code_to_pointer(1);
                               Clear_postinc0(2);
                               Emit_CLRF("INDF0");
                             }};
    t["CODEMOVE#II_1616"] = {Form::None, [](const Ops&) { Read_code_to_pointer(2); }};
    t["CODEMOVE#II_1632"] = {Form::None, [](const Ops&) {
                               Read_code_to_pointer(2);
                               Clear_postinc0(1);
                               Emit_CLRF("INDF0");
                             }};
    t["CODEMOVE#II_3232"] = {Form::None, [](const Ops&) { Read_code_to_pointer(4); }};

    // Program memory to a RAM variable.
    t["CODEMOVE#IR_0808"] = {Form::Evaluated, [](const Ops& o) { Read_code_to(o.first); }};
    t["CODEMOVE#IR_0816"] = {Form::Evaluated, [](const Ops& o) {
                               Emit_TBLRD("*+");
                               Move_BW("TABLAT", o.first);
                             }};
    t["CODEMOVE#IR_0832"] = {Form::Evaluated, [](const Ops& o) {
                               Emit_TBLRD("*+");
                               Move_BD("TABLAT", o.first);
                             }};
    t["CODEMOVE#IR_1616"] = {Form::Evaluated, [](const Ops& o) {
                               Read_code_to(o.first);
                               Read_code_to(High_byte_name(o.first));
                             }};
    t["CODEMOVE#IR_1632"] = {Form::Evaluated, [](const Ops& o) {
                               Read_code_to(o.first);
                               Read_code_to(High_byte_name(o.first));
                               Emit_CLRF(Byte_name(o.first, 2));
                               Emit_CLRF(Byte_name(o.first, 3));
                             }};
    t["CODEMOVE#IR_3232"] = {Form::Evaluated, [](const Ops& o) {
                               for (const std::string& b : {S(o.first), High_byte_name(o.first),
                                                            Byte_name(o.first, 2), Byte_name(o.first, 3)})
                                 Read_code_to(b);
                             }};

    // Sign extension of the source (first) into the destination (second).
    t["SIGN#EXTEND_0816"] = {Form::Two_written, [](const Ops& o) {
                               Emit_MOVFF(o.first, o.second);
                               Emit_CLRF(High_byte_name(o.second));
                               Emit_BTFSC_after_bank_select(o.second, 7);
                               Emit_DECF(High_byte_name(o.second), 1);
                             }};
    t["SIGN#EXTEND_0832"] = {Form::Two_written, [](const Ops& o) {
                               Emit_MOVFF(o.first, o.second);
                               Emit_MOVLW("0");
                               Emit_BTFSC_after_bank_select(o.second, 7);
                               Emit_MOVLW("255");
                               for (const std::string& b : {High_byte_name(o.second), Byte_name(o.second, 2),
                                                            Byte_name(o.second, 3)})
                                 Emit_MOVWF(b);
                             }};
    t["SIGN#EXTEND_1632"] = {Form::Two_written, [](const Ops& o) {
                               Emit_MOVFF(o.first, o.second);
                               Emit_MOVFF(High_byte_name(o.first), High_byte_name(o.second));
                               Emit_MOVLW("0");
                               Emit_BTFSC_after_bank_select(High_byte_name(o.second), 7);
                               Emit_MOVLW("255");
                               Emit_MOVWF(Byte_name(o.second, 2));
                               Emit_MOVWF(Byte_name(o.second, 3));
                             }};

    // Bits through a pointer: base, index or mask, value or destination.
    t["SET#BIT"] = {Form::Three_evaluated, [](const Ops& o) { Set_bit_by_index(o, false); }};
    t["SET#BIT_C08"] = {Form::Three_evaluated, [](const Ops& o) { Set_bit_by_index(o, true); }};
    t["SET#BITCONST"] = {Form::Three_evaluated, [](const Ops& o) { Set_bit_by_mask(o, false); }};
    t["SET#BITCONST_C08"] = {Form::Three_evaluated, [](const Ops& o) { Set_bit_by_mask(o, true); }};
    t["GET#BIT"] = {Form::Three_evaluated, Get_bit_by_index};
    t["GET#BITCONST"] = {Form::Three_evaluated, Get_bit_by_mask};

    // Pointers and program-memory addresses.
    t["LOAD#EA"] = {Form::Evaluated_rest, [](const Ops& o) { Emit_LFSR(o.first, o.second); }};
    t["LOAD#ADDR"] = {Form::Two_evaluated, [](const Ops& o) { Move_WW(o.second, o.first); }};
    // The table pointer's upper byte is set with the other two: left as it was, a read goes to
    // whatever 64 KB segment an earlier statement or an Asm block chose. A label gives its own
    // upper byte where program memory goes past 64 KB (it is 0 below); an address held in a word
    // lies in the first 64 KB.
    t["CODELOAD#EA"] = {Form::Written, [](const Ops& o) {
                          Emit_MOVLW("((" + S(o.first) + " >> 8) & 255)");
                          Emit_MOVWF("TBLPTRH");
                          Emit_MOVLW("(" + S(o.first) + " & 255)");
                          Emit_MOVWF("TBLPTRL");
                          if (State.ROM_size > 0x10000) {
                            Emit_MOVLW("upper " + S(o.first));
                            Emit_MOVWF("TBLPTRU");
                          } else {
                            Emit_CLRF("TBLPTRU");
                          }
                        }};
    t["CODELOAD#ADDR"] = {Form::Evaluated, [](const Ops& o) {
                            Emit_MOVFF(High_byte_name(o.first), "TBLPTRH");
                            Emit_MOVFF(o.first, "TBLPTRL");
                            Emit_CLRF("TBLPTRU");
                          }};
    t["CODEPTR"] = {Form::Two_evaluated, [](const Ops& o) { Move_expression_to_word(o.first, o.second); }};
    t["CODE#PTR"] = {Form::None, [](const Ops&) {
                       // Program-memory reads need EEPGD only on devices whose EECON1 also serves a data
                       // EEPROM.
                       if (Find_variable_row("EECON1") < 0 || State.EEPROM_size == 0) return;
                       Emit_CLRF("EECON1");
                       Emit_line("    Bsf EECON1,EEPGD,0");
                     }};
    // Bits of program memory have no sequence of their own: the operands are read, nothing is
    // written.
    t["CODEGET#BIT"] = {Form::Three_evaluated, [](const Ops&) {}};
    t["CODEGET#BITCONST"] = {Form::Three_evaluated, [](const Ops&) {}};
    return t;
  }();
  return table;
}

// Reads the operands of the word by its form, then calls its member.
void Move_statement(const Move_word& entry) {
  std::string a;
  std::string b;
  std::string c;
  bool ok = true;
  switch (entry.form) {
    case Form::None:
      break;
    case Form::Evaluated:
      ok = Read_evaluated_operand(a);
      break;
    case Form::Evaluated_rest:
      ok = Read_evaluated_operand(a) && Expect_comma();
      if (ok) b = Read_rest();
      break;
    case Form::Two_evaluated:
      ok = Read_evaluated_operand(a) && Expect_comma() && Read_evaluated_operand(b);
      break;
    case Form::Two_written:
      ok = Read_written_operand(a, true) && Expect_comma() && Read_written_operand(b, true);
      break;
    case Form::Three_evaluated:
      ok = Read_evaluated_operand(a) && Expect_comma() && Read_evaluated_operand(b) && Expect_comma() &&
           Read_evaluated_operand(c);
      break;
    case Form::Written:
      ok = Read_written_operand(a, false);
      break;
  }
  if (ok) entry.member(Indirect_operands{a, b, c});
}

}  // namespace

void Indirect_move(std::string_view word, const Indirect_operands& operands) {
  auto it = Members().find(std::string(word));
  if (it != Members().end()) it->second.member(operands);
}

void Register_indirect_moves() {
  for (const auto& [word, entry] : Members()) {
    const Move_word* e = &entry;
    Register_statement(Statement_group::Moves, [e](int) { Move_statement(*e); }, {word});
  }
}

}  // namespace b8
