// Composite moves and conversions (see Composite_moves.h). Every line comes from an emitter that
// writes in pass 4 only; the moves that select a bank themselves check the pass, so that the bank
// tracker sees the same calls in pass 4 only, like the emitters.
#include "backend8/emit/Composite_moves.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "backend8/driver/Operand_scanner.h"
#include "backend8/driver/Output_gates.h"
#include "backend8/driver/Variable_tables.h"
#include "backend8/emit/Instruction_emitters.h"
#include "backend8/emit/Jump_markers.h"

namespace b8 {

namespace {

bool Output_pass() {
  return State.Pass_number == 4;
}

bool Same_address(std::string_view a, std::string_view b) {
  return Find_variable_address(a) == Find_variable_address(b);
}

// --- Number reading ---

// The text read as a real number, converted to single precision and cut toward zero.
int64_t Single_value(std::string_view text) {
  return Truncate_real(static_cast<double>(static_cast<float>(Read_real_text(text))));
}

// The text read as a real number and cut toward zero to 32 bits (signed).
int32_t Real_value(std::string_view text) {
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(Truncate_real(Read_real_text(text)))));
}

// The whole text read as a 64-bit integer (blanks around it and a sign allowed); 0 otherwise.
int64_t Integer_value(std::string_view text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  text = text.substr(b, e - b);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return 0;
  return v;
}

// The value of a constant's text: exact when the whole text is an integer (single precision
// holds only 24 bits, so 16777217 read through it would lose its low bit), otherwise the text read
// as a real number in single precision and cut toward zero.
int64_t Constant_value(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int64_t v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (!t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size()) return v;
  return Single_value(text);
}

// --- Multi-byte constant load with the repeated-literal saving ---

// Bytes from the most significant (for floats: from the HHH byte) down to the name itself. A
// Movlw is left out only when the byte just before had the same value and was itself loaded
// through W, so W always holds the value at that point.
void Load_bytes(const std::vector<std::pair<std::string, int>>& bytes) {
  int w = -1;  // value that the previous byte left in W, or none
  for (const auto& [name, value] : bytes) {
    if (value == 0) {
      Emit_CLRF(name);
      w = -1;
    } else if (value == 255) {
      Emit_SETF(name);
      w = -1;
    } else {
      if (value != w) Emit_MOVLW(std::to_string(value));
      Emit_MOVWF(name);
      w = value;
    }
  }
}

void Load_dword_value(uint32_t v, std::string_view d) {
  Load_bytes({{Byte_name(d, 3), static_cast<int>((v >> 24) & 255)},
              {Byte_name(d, 2), static_cast<int>((v >> 16) & 255)},
              {High_byte_name(d), static_cast<int>((v >> 8) & 255)},
              {std::string(d), static_cast<int>(v & 255)}});
}

// The float bytes of the text into HHH (low mantissa), HH, H and the name (exponent).
void Load_float_constant(std::string_view text, std::string_view d) {
  Float_literal_to_bytes(text);
  const auto& f = State.Float_bytes;
  Load_bytes(
      {{Byte_name(d, 3), f[3]}, {Byte_name(d, 2), f[2]}, {High_byte_name(d), f[1]}, {std::string(d), f[0]}});
}

// --- Port registers: read twice by a bit copy, so their pin level is tested before it is set ---

bool Is_port_register(std::string_view name) {
  static constexpr std::array<std::string_view, 32> kPorts = {
      "GPIO",  "PORTA", "PORTB", "PORTC", "PORTD", "PORTE", "PORTF", "PORTG", "PORTH", "PORTJ", "PORTK",
      "LATA",  "LATB",  "LATC",  "LATD",  "LATE",  "LATF",  "LATG",  "LATH",  "LATJ",  "LATK",  "TRISIO",
      "TRISA", "TRISB", "TRISC", "TRISD", "TRISE", "TRISF", "TRISG", "TRISH", "TRISJ", "TRISK"};
  for (std::string_view p : kPorts) {
    if (p == name) return true;
  }
  return false;
}

bool In_access_bank(uint32_t a) {
  return a <= State.Access_RAM_top || a >= State.Access_SFR_start;
}

}  // namespace

std::string Byte_name(std::string_view name, int j) {
  std::string text(name);
  if (j > 0) text.append(static_cast<size_t>(j), 'H');
  return text;
}

std::string High_byte_name(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPairs = {
      {{"FSR0L", "FSR0H"},
       {"FSR1L", "FSR1H"},
       {"FSR2L", "FSR2H"},
       {"TBLPTRL", "TBLPTRH"},
       {"PRODL", "PRODH"}}};
  for (const auto& [low, high] : kPairs) {
    if (name == low) return std::string(high);
  }
  return Byte_name(name, 1);
}

// --- Moves between variables ---

void Move_BB(std::string_view s, std::string_view d) {
  if (Same_address(s, d)) return;
  if (Is_WREG(s)) {
    Emit_MOVWF(d);
  } else if (Is_WREG(d)) {
    Emit_MOVF(s, 0);
  } else {
    Emit_MOVFF(s, d);
  }
}

void Move_WB(std::string_view s, std::string_view d) {
  Move_BB(s, d);
}
void Move_DB(std::string_view s, std::string_view d) {
  Move_BB(s, d);
}

void Move_WW(std::string_view s, std::string_view d) {
  if (Same_address(s, d)) return;
  Move_BB(High_byte_name(s), High_byte_name(d));
  Move_BB(s, d);
}

void Move_DW(std::string_view s, std::string_view d) {
  Move_BB(High_byte_name(s), High_byte_name(d));
  Move_BB(s, d);
}

void Move_DD(std::string_view s, std::string_view d) {
  if (Same_address(s, d)) return;
  Move_BB(Byte_name(s, 3), Byte_name(d, 3));
  Move_BB(Byte_name(s, 2), Byte_name(d, 2));
  Move_BB(High_byte_name(s), High_byte_name(d));
  Move_BB(s, d);
}

void Move_FF(std::string_view s, std::string_view d) {
  Move_DD(s, d);
}

void Move_BW(std::string_view s, std::string_view d) {
  Emit_CLRF(High_byte_name(d));
  if (Is_WREG(s)) {
    Emit_MOVWF(d);
  } else {
    Emit_MOVFF(s, d);
  }
}

void Move_BD(std::string_view s, std::string_view d) {
  Emit_CLRF(Byte_name(d, 3));
  Emit_CLRF(Byte_name(d, 2));
  Emit_CLRF(High_byte_name(d));
  if (Is_WREG(s)) {
    Move_AB(d);
  } else {
    Move_BB(s, d);
  }
}

void Move_WD(std::string_view s, std::string_view d) {
  Emit_CLRF(Byte_name(d, 3));
  Emit_CLRF(Byte_name(d, 2));
  Move_BB(High_byte_name(s), High_byte_name(d));
  Move_BB(s, d);
}

void Move_BA(std::string_view s) {
  if (!Is_WREG(s)) Emit_MOVF(s, 0);
}

void Move_WA(std::string_view s) {
  Emit_MOVF_to_W(s);
}
void Move_DA(std::string_view s) {
  Emit_MOVF_to_W(s);
}

void Move_AB(std::string_view d) {
  Emit_MOVWF(d);
}

void Move_AW(std::string_view d) {
  Emit_CLRF(High_byte_name(d));
  Emit_MOVWF(d);
}

void Move_AD(std::string_view d) {
  Emit_CLRF(Byte_name(d, 3));
  Emit_CLRF(Byte_name(d, 2));
  Emit_CLRF(High_byte_name(d));
  Emit_MOVWF(d);
}

void Move_AW_with_high_byte(std::string_view s, std::string_view d) {
  Emit_MOVWF(d);
  Move_BB(High_byte_name(s), High_byte_name(d));
}

void Move_TA(std::string_view s, int bit) {
  Emit_CLRW();
  Emit_BTFSC_after_bank_select(s, bit);
  Emit_MOVLW("1");
}

void Move_TB(std::string_view s, int bit, std::string_view d) {
  Move_TA(s, bit);
  Emit_MOVWF(d);
}

void Move_TW(std::string_view s, int bit, std::string_view d) {
  Move_TA(s, bit);
  Move_AW(d);
}

void Move_TD(std::string_view s, int bit, std::string_view d) {
  Move_TA(s, bit);
  Move_AD(d);
}

void Move_AT(std::string_view d, int bit) {
  if (!Output_pass()) return;
  Select_bank(d);
  Emit_BSF(d, bit);
  Emit_BTFSS("WREG", 0);
  Emit_BCF(d, bit);
}

void Move_BT(std::string_view s, std::string_view d, int bit) {
  if (!Output_pass()) return;
  uint32_t sa = Find_variable_address(s);
  uint32_t da = Find_variable_address(d);
  bool port = Is_port_register(s);
  bool s_access = In_access_bank(sa);
  bool d_access = In_access_bank(da);
  if ((sa & 0xF00) == (da & 0xF00)) {
    // One 256-byte page. Where one of the two is in the access bank, the page's bank is the
    // other one's: select it as well, or a banked destination would be written in whatever bank
    // the code before left selected. (Both selections come before the skip.)
    if (port) {
      Select_bank(d);
      Emit_BTFSC_after_bank_select(s, 0);
    } else {
      Select_bank(s);
      Select_bank(d);
    }
  } else if (!s_access && !d_access) {
    // Two banks: the bit crosses the bank switch in the carry.
    Emit_RRCF(s, 0);
    Select_bank(d);
    Emit_SKPNC();
    Emit_BSF(d, bit);
    Emit_SKPC();
    Emit_BCF(d, bit);
    return;
  } else if (!s_access) {
    if (port) {
      Emit_BTFSC_after_bank_select(s, 0);
    } else {
      Select_bank(s);
    }
  } else {
    Select_bank(d);
    if (port) Emit_BTFSC(s, 0);
  }
  Emit_BSF(d, bit);
  Emit_BTFSS(s, 0);
  Emit_BCF(d, bit);
}

void Move_WT(std::string_view s, std::string_view d, int bit) {
  Move_BT(s, d, bit);
}
void Move_DT(std::string_view s, std::string_view d, int bit) {
  Move_BT(s, d, bit);
}

void Move_TT(std::string_view s, int a, std::string_view d, int b) {
  if (!Output_pass()) return;
  uint32_t sa = Find_variable_address(s);
  uint32_t da = Find_variable_address(d);
  auto copy = [&] {
    // A destination in the SFR area (a pin) is set only when the source bit is set and cleared
    // only when it is clear, never both.
    if (da >= State.Access_SFR_start) Emit_BTFSC(s, a);
    Emit_BSF(d, b);
    Emit_BTFSS(s, a);
    Emit_BCF(d, b);
  };
  if (Same_bank(s, d) || In_access_bank(sa)) {
    Select_bank(d);
    copy();
  } else if (In_access_bank(da)) {
    Select_bank(s);
    copy();
  } else {
    // Both banked, in different banks: the DC flag carries the bit across the bank switch.
    Select_bank(s);
    Emit_BCF("STATUS", 1);
    Emit_BTFSC(s, a);
    Emit_BSF("STATUS", 1);
    Select_bank(d);
    Emit_BTFSC("STATUS", 1);
    Emit_BSF(d, b);
    Emit_BTFSS("STATUS", 1);
    Emit_BCF(d, b);
  }
}

// --- Moves of constants ---

void Move_CA(std::string_view text) {
  Emit_MOVLW(std::to_string(Constant_value(text) & 0xFF));
}

void Move_CB(std::string_view text, std::string_view d) {
  int64_t v = Constant_value(text) & 0xFF;
  if (v == 0) {
    Emit_CLRF(d);
  } else if (v == 255) {
    Emit_SETF(d);
  } else {
    Emit_MOVLW(text);
    Emit_MOVWF(d);
  }
}

void Move_CT(std::string_view text, std::string_view d, int bit) {
  if ((Constant_value(text) & 0xFF) != 0) {
    Emit_BSF_after_bank_select(d, bit);
  } else {
    Emit_BCF_after_bank_select(d, bit);
  }
}

void Move_CW(std::string_view text, std::string_view d) {
  uint32_t v = static_cast<uint32_t>(static_cast<uint64_t>(Integer_value(text)) & 0xFFFF);
  switch (Find_variable_address(d)) {
    case 4073:
      Emit_LFSR("0", std::to_string(v));
      return;  // FSR0L
    case 4065:
      Emit_LFSR("1", std::to_string(v));
      return;  // FSR1L
    case 4057:
      Emit_LFSR("2", std::to_string(v));
      return;  // FSR2L
    default:
      break;
  }
  Load_bytes({{High_byte_name(d), static_cast<int>(v >> 8)}, {std::string(d), static_cast<int>(v & 255)}});
}

void Move_CD(std::string_view text, std::string_view d) {
  Load_dword_value(static_cast<uint32_t>(static_cast<uint64_t>(Integer_value(text))), d);
}

void Load_24_bit_constant(std::string_view text, std::string_view d) {
  uint32_t v = static_cast<uint32_t>(static_cast<uint64_t>(Single_value(text)));
  Load_bytes({{Byte_name(d, 2), static_cast<int>((v >> 16) & 255)},
              {High_byte_name(d), static_cast<int>((v >> 8) & 255)},
              {std::string(d), static_cast<int>(v & 255)}});
}

void Move_CF(std::string_view text, std::string_view d) {
  Load_float_constant(text, d);
}

void Move_CF_by_bytes(std::string_view text, std::string_view d) {
  Float_literal_to_bytes(text);
  const std::array<std::string, 4> t = State.Float_byte_texts;  // Move_CB does not touch them
  Move_CB(t[3], Byte_name(d, 3));
  Move_CB(t[2], Byte_name(d, 2));
  Move_CB(t[1], High_byte_name(d));
  Move_CB(t[0], d);
}

void Move_RB(std::string_view text, std::string_view d) {
  int32_t v = Real_value(text);
  if (v == 0) {
    Emit_CLRF(d);
  } else if (v == 255) {
    Emit_SETF(d);
  } else {
    Emit_MOVLW(std::to_string(v & 0xFF));
    Emit_MOVWF(d);
  }
}

void Move_RT(std::string_view text, std::string_view d, int bit) {
  if ((Real_value(text) & 1) != 0) {
    Emit_BSF_after_bank_select(d, bit);
  } else {
    Emit_BCF_after_bank_select(d, bit);
  }
}

void Move_RW(std::string_view text, std::string_view d) {
  int32_t v = Real_value(text);
  int32_t h = v >> 8;  // with its sign
  std::string dh = High_byte_name(d);
  if (h == 0) {
    Emit_CLRF(dh);
  } else if (h == 255) {
    Emit_SETF(dh);
  } else {
    Emit_MOVLW(std::to_string(h));
    Emit_MOVWF(dh);
  }
  int32_t l = v & 0xFF;
  if (l == 0) {
    Emit_CLRF(d);
  } else if (l == 255) {
    Emit_SETF(d);
  } else {
    Emit_MOVLW(std::to_string(l));
    Emit_MOVWF(d);
  }
}

void Move_RD(std::string_view text, std::string_view d) {
  Load_dword_value(static_cast<uint32_t>(Real_value(text)), d);
}

// --- Conversions ---

void Move_BF(std::string_view s, std::string_view d) {
  Request_routine(Routine::QB_U8_FLOAT);
  Move_BA(s);
  Call_routine("QB_U8_FLOAT");
  Move_FF("QB_SV5", d);
}

void Move_TF(std::string_view s, int bit, std::string_view d) {
  Request_routine(Routine::QB_U8_FLOAT);
  Move_TB(s, bit, "QB_SV5");
  Call_routine("QB_U8_FLOAT");
  Move_FF("QB_SV5", d);
}

void Move_WF(std::string_view s, std::string_view d) {
  Request_routine(Routine::QB_U16_FLOAT);
  Move_BB(High_byte_name(s), "QB_SV5H");
  Move_BB(s, "QB_SV5");
  Call_routine("QB_U16_FLOAT");
  Move_FF("QB_SV5", d);
}

void Move_DF(std::string_view s, std::string_view d) {
  Request_routine(Routine::QB_INT32_FLOAT);
  if (s != "QB_SV5") {
    Move_BB(s, "QB_SV5");
    Move_BB(High_byte_name(s), "QB_SV5H");
    Move_BB(Byte_name(s, 2), "QB_SV5HH");
    Move_BB(Byte_name(s, 3), "QB_SV5HHH");
  }
  Call_routine("QB_INT32_FLOAT");
  Move_FF("QB_SV5", d);
}

namespace {
void Float_to_integer(std::string_view s) {
  Request_routine(Routine::QB_FLOAT_SIGN_32);
  Load_QB_SV5_from_float(s);
  Call_routine("QB_FLOAT_SIGN_32");
}
}  // namespace

void Move_FB(std::string_view s, std::string_view d) {
  Float_to_integer(s);
  Store_float_conversion_result_to_byte(d);
}

void Move_FT(std::string_view s, std::string_view d, int bit) {
  Float_to_integer(s);
  Store_float_conversion_result_to_bit(d, bit);
}

void Move_FW(std::string_view s, std::string_view d) {
  Float_to_integer(s);
  Store_float_conversion_result_to_word(d);
}

void Move_FD(std::string_view s, std::string_view d) {
  Float_to_integer(s);
  Store_float_conversion_result_to_dword(d);
}

// --- Operand loaders and stores ---

void Load_QB_SV5_from_float(std::string_view name) {
  if (name != "QB_SV5") Move_FF(name, "QB_SV5");
}

void Load_QB_SV6_from_float(std::string_view name) {
  if (name != "QB_SV6") Move_FF(name, "QB_SV6");
}

void Store_QB_SV5_to_float(std::string_view name) {
  if (name != "QB_SV5") Move_FF("QB_SV5", name);
}

void Load_QB_SV5_from_byte(std::string_view name) {
  Request_routine(Routine::QB_U8_FLOAT);
  Move_BA(name);
  Call_routine("QB_U8_FLOAT");
}

void Load_QB_SV5_from_bit(std::string_view name, int bit) {
  Request_routine(Routine::QB_U8_FLOAT);
  Move_TA(name, bit);
  Call_routine("QB_U8_FLOAT");
}

void Load_QB_SV5_from_word(std::string_view name) {
  Request_routine(Routine::QB_U16_FLOAT);
  Move_BB(name, "QB_SV5");
  Move_BB(High_byte_name(name), "QB_SV5H");
  Call_routine("QB_U16_FLOAT");
}

void Load_QB_SV5_from_dword(std::string_view name) {
  Request_routine(Routine::QB_INT32_FLOAT);
  if (name != "QB_SV5") Move_FF(name, "QB_SV5");
  Call_routine("QB_INT32_FLOAT");
}

void Load_QB_SV5_from_constant(std::string_view text) {
  Load_float_constant(text, "QB_SV5");
}

void Load_QB_SV6_from_byte(std::string_view name) {
  Load_QB_SV5_from_byte(name);
  Move_FF("QB_SV5", "QB_SV6");
}

void Load_QB_SV6_from_bit(std::string_view name, int bit) {
  Load_QB_SV5_from_bit(name, bit);
  Move_FF("QB_SV5", "QB_SV6");
}

void Load_QB_SV6_from_word(std::string_view name) {
  Load_QB_SV5_from_word(name);
  Move_FF("QB_SV5", "QB_SV6");
}

void Load_QB_SV6_from_dword(std::string_view name) {
  Load_QB_SV5_from_dword(name);
  Move_FF("QB_SV5", "QB_SV6");
}

void Load_QB_SV6_from_constant(std::string_view text) {
  Load_float_constant(text, "QB_SV6");
}

void Store_float_conversion_result_to_W() {}

void Store_float_conversion_result_to_byte(std::string_view name) {
  Move_AB(name);
}

void Store_float_conversion_result_to_bit(std::string_view name, int bit) {
  Move_AT(name, bit);
}

void Store_float_conversion_result_to_word(std::string_view name) {
  Move_BB("QB_SV5HH", High_byte_name(name));
  Move_AB(name);
}

void Store_float_conversion_result_to_dword(std::string_view name) {
  if (name == "QB_SV5") return;
  Move_BB("QB_SV5", Byte_name(name, 3));
  Move_BB("QB_SV5H", Byte_name(name, 2));
  Move_BB("QB_SV5HH", High_byte_name(name));
  Move_AB(name);
}

// --- Movers of assembly-time expressions ---

void Move_expression_to_byte(std::string_view e, std::string_view byte) {
  Emit_MOVLW("(" + std::string(e) + " & 255)");
  Emit_MOVWF(byte);
}

void Move_expression_to_word(std::string_view e, std::string_view word) {
  Emit_MOVLW("((" + std::string(e) + " >> 8) & 255)");
  Emit_MOVWF(High_byte_name(word));
  Emit_MOVLW("(" + std::string(e) + " & 255)");
  Emit_MOVWF(word);
}

void Move_expression_to_dword(std::string_view e, std::string_view dword) {
  Emit_CLRF(std::string(dword) + "HHH");
  Emit_CLRF(std::string(dword) + "HH");
  Move_expression_to_word(e, dword);
}

void Move_expression_to_bit(std::string_view e, std::string_view variable, int bit) {
  Emit_MOVLW("(" + std::string(e) + " & 255)");
  Move_AT(variable, bit);
}

void Emit_label_with_bank_reset(std::string_view label) {
  Emit_line(label);
  Reset_bank();
}

}  // namespace b8
