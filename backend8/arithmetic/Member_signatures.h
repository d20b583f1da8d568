#pragma once
// The vocabulary that every arithmetic member is named and called by. A member is named after its
// operation word and the three-letter operand signature (operand 1, operand 2, result), such as
// `Addition_BTW`, and takes its places in a fixed order: operand 1's name, its bit number when it
// is a bit (T), operand 2's name, its bit number when it is a bit, the result's name unless the
// result letter is A (W register), and the result's bit number when the result is a bit.
//
// The design choice a reader needs: the members are ordinary functions with exactly those
// argument lists, so that members can call one another as written ("Addition_TBA calls
// Addition_BTA with the operands exchanged"). The lists of signatures are X-macros, and the
// parameter lists are built from the letters by the macros below, so that one line declares (or
// defines, or enters into a dispatch table) a member for every signature of a list. The
// dispatcher reaches a member through `Member_call`, an adapter that takes the places of an
// operation together and hands them on in the member's own argument order.
#include <array>
#include <cstdint>
#include <string_view>

namespace b8 {

// The places of one operation as a dispatcher or a forwarding member hands them on: a name (or a
// constant's decimal text) and a bit number for each of the three places. Bit numbers of places
// that are not bits, and the result of an A member, are not looked at.
struct Operation_places {
  std::string_view a;
  uint8_t n = 0;
  std::string_view b;
  uint8_t m = 0;
  std::string_view r;
  uint8_t p = 0;
};

using Member_call = void (*)(const Operation_places&);
// A generator shared by the members of a rule table: it receives the signature of the member it
// stands for (see Member_rules.h).
using Generator_call = void (*)(std::string_view signature, const Operation_places&);

// One entry of a member table: a member of its own (`call`), or a generator with the signature it
// works for. Before the call, a widened operand (`widen_first`, `widen_second`: a bit) is moved
// into a scratch byte that takes its place (QB_SV5, or QB_SV5H for the second of two); then, with
// `exchanged`, the two operands (each with its bit number) are handed over exchanged; with
// `store_w` the result the call left in W is stored into the result byte. An entry with neither
// call nor generator is empty.
struct Member_entry {
  Member_call call = nullptr;
  Generator_call generator = nullptr;
  std::string_view signature;
  bool exchanged = false;
  bool widen_first = false;
  bool widen_second = false;
  bool store_w = false;  // after the call, Movwf of W into the result
  bool Empty() const { return call == nullptr && generator == nullptr; }
};

// One entry per three-letter signature over B C T W D F (operands) and A B T W D F (result):
// 216 entries.
inline constexpr size_t Signature_count = 216;
using Member_table = std::array<Member_entry, Signature_count>;

// The table index of a signature, or -1 when the text is not one of the 216 signatures (a
// letter S, N, Z or A in an operand place, anything but three letters).
int Signature_index(std::string_view signature);
// True for the 125 signatures without F.
bool Is_integer_signature(std::string_view signature);

}  // namespace b8

// --- Parameter lists by letter ---
// Operand places: a name, and for T also the bit number.
#define B8_PARAM_B(x, bit) std::string_view x
#define B8_PARAM_C(x, bit) std::string_view x
#define B8_PARAM_W(x, bit) std::string_view x
#define B8_PARAM_D(x, bit) std::string_view x
#define B8_PARAM_F(x, bit) std::string_view x
#define B8_PARAM_T(x, bit) std::string_view x, uint8_t bit
// The result place, with its leading comma; nothing for A.
#define B8_RESULT_A(x, bit)
#define B8_RESULT_B(x, bit) , std::string_view x
#define B8_RESULT_W(x, bit) , std::string_view x
#define B8_RESULT_D(x, bit) , std::string_view x
#define B8_RESULT_F(x, bit) , std::string_view x
#define B8_RESULT_T(x, bit) , std::string_view x, uint8_t bit
#define B8_PARAMS(X, Y, Z) B8_PARAM_##X(a, n), B8_PARAM_##Y(b, m) B8_RESULT_##Z(r, p)

// The same without parameter names (members that look at no argument).
#define B8_UPARAM_B std::string_view
#define B8_UPARAM_C std::string_view
#define B8_UPARAM_W std::string_view
#define B8_UPARAM_D std::string_view
#define B8_UPARAM_F std::string_view
#define B8_UPARAM_T std::string_view, uint8_t
#define B8_URESULT_A
#define B8_URESULT_B , std::string_view
#define B8_URESULT_W , std::string_view
#define B8_URESULT_D , std::string_view
#define B8_URESULT_F , std::string_view
#define B8_URESULT_T , std::string_view, uint8_t
#define B8_UNNAMED_PARAMS(X, Y, Z) B8_UPARAM_##X, B8_UPARAM_##Y B8_URESULT_##Z

// The argument list of a call from an `Operation_places` q.
#define B8_ARG_B(x, bit) x
#define B8_ARG_C(x, bit) x
#define B8_ARG_W(x, bit) x
#define B8_ARG_D(x, bit) x
#define B8_ARG_F(x, bit) x
#define B8_ARG_T(x, bit) x, bit
#define B8_ARG_RESULT_A(x, bit)
#define B8_ARG_RESULT_B(x, bit) , x
#define B8_ARG_RESULT_W(x, bit) , x
#define B8_ARG_RESULT_D(x, bit) , x
#define B8_ARG_RESULT_F(x, bit) , x
#define B8_ARG_RESULT_T(x, bit) , x, bit
#define B8_CALL_ARGS(X, Y, Z) B8_ARG_##X(q.a, q.n), B8_ARG_##Y(q.b, q.m) B8_ARG_RESULT_##Z(q.r, q.p)

// The `Operation_places` of a member's own parameters (the inverse of B8_CALL_ARGS).
#define B8_BIT_B(bit) 0
#define B8_BIT_C(bit) 0
#define B8_BIT_W(bit) 0
#define B8_BIT_D(bit) 0
#define B8_BIT_F(bit) 0
#define B8_BIT_T(bit) bit
#define B8_BIT_A(bit) 0
#define B8_RESULT_NAME_A(x) std::string_view()
#define B8_RESULT_NAME_B(x) x
#define B8_RESULT_NAME_W(x) x
#define B8_RESULT_NAME_D(x) x
#define B8_RESULT_NAME_F(x) x
#define B8_RESULT_NAME_T(x) x
#define B8_PLACES(X, Y, Z)                                                   \
  ::b8::Operation_places {                                                   \
    a, B8_BIT_##X(n), b, B8_BIT_##Y(m), B8_RESULT_NAME_##Z(r), B8_BIT_##Z(p) \
  }

// --- Declaring members and entering them into tables ---
#define B8_DECLARE_MEMBER(WORD, X, Y, Z) void WORD##_##X##Y##Z(B8_PARAMS(X, Y, Z));
// For use inside a function that fills a `Member_table` named `table`.
#define B8_TABLE_ENTRY(WORD, X, Y, Z)                                                                      \
  table[static_cast<size_t>(::b8::Signature_index(#X #Y #Z))].call = [](const ::b8::Operation_places& q) { \
    WORD##_##X##Y##Z(B8_CALL_ARGS(X, Y, Z));                                                               \
  };

// --- Signature lists: M(WORD, X, Y, Z) once per signature ---
// clang-format off
#define B8_RESULTS_5(M, WORD, X, Y) \
  M(WORD, X, Y, A) M(WORD, X, Y, B) M(WORD, X, Y, T) M(WORD, X, Y, W) M(WORD, X, Y, D)
#define B8_SECONDS_5(M, WORD, X) \
  B8_RESULTS_5(M, WORD, X, B) B8_RESULTS_5(M, WORD, X, C) B8_RESULTS_5(M, WORD, X, T) \
  B8_RESULTS_5(M, WORD, X, W) B8_RESULTS_5(M, WORD, X, D)
// The 125 integer signatures.
#define B8_INTEGER_SIGNATURES(M, WORD) \
  B8_SECONDS_5(M, WORD, B) B8_SECONDS_5(M, WORD, C) B8_SECONDS_5(M, WORD, T) \
  B8_SECONDS_5(M, WORD, W) B8_SECONDS_5(M, WORD, D)

#define B8_RESULTS_6(M, WORD, X, Y) B8_RESULTS_5(M, WORD, X, Y) M(WORD, X, Y, F)
// The 66 signatures with F as first or second letter.
#define B8_FLOAT_OPERAND_SIGNATURES(M, WORD) \
  B8_RESULTS_6(M, WORD, B, F) B8_RESULTS_6(M, WORD, C, F) B8_RESULTS_6(M, WORD, T, F) \
  B8_RESULTS_6(M, WORD, W, F) B8_RESULTS_6(M, WORD, D, F) B8_RESULTS_6(M, WORD, F, F) \
  B8_RESULTS_6(M, WORD, F, B) B8_RESULTS_6(M, WORD, F, C) B8_RESULTS_6(M, WORD, F, T) \
  B8_RESULTS_6(M, WORD, F, W) B8_RESULTS_6(M, WORD, F, D)

#define B8_FLOAT_RESULTS_OF(M, WORD, X) \
  M(WORD, X, B, F) M(WORD, X, C, F) M(WORD, X, T, F) M(WORD, X, W, F) M(WORD, X, D, F)
// The 25 signatures with two integer operands and the result F.
#define B8_FLOAT_RESULT_SIGNATURES(M, WORD) \
  B8_FLOAT_RESULTS_OF(M, WORD, B) B8_FLOAT_RESULTS_OF(M, WORD, C) B8_FLOAT_RESULTS_OF(M, WORD, T) \
  B8_FLOAT_RESULTS_OF(M, WORD, W) B8_FLOAT_RESULTS_OF(M, WORD, D)
// All 91 float signatures.
#define B8_FLOAT_SIGNATURES(M, WORD) B8_FLOAT_OPERAND_SIGNATURES(M, WORD) B8_FLOAT_RESULT_SIGNATURES(M, WORD)
// The 21 float-result signatures of the AND: none for BBF, BCF, CBF, CCF.
#define B8_FLOAT_AND_SIGNATURES(M, WORD) \
  M(WORD, B, T, F) M(WORD, B, W, F) M(WORD, B, D, F) M(WORD, C, T, F) M(WORD, C, W, F) M(WORD, C, D, F) \
  B8_FLOAT_RESULTS_OF(M, WORD, T) B8_FLOAT_RESULTS_OF(M, WORD, W) B8_FLOAT_RESULTS_OF(M, WORD, D)
// clang-format on
