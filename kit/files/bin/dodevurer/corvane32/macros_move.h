/* Moves through the index registers for the C that the compiler writes for the Corvane 32
 * toolsuite: a0 is the destination's address, a1 the source's, and the program-memory pointer is
 * a1 as well (program memory is mapped into the data address space).
 *
 * The name says the kind and the sizes: II pointer to pointer, IR pointer to variable, RI
 * variable to pointer, CI constant to pointer; "__Code" in place of "__" reads program memory.
 * The four digits are the source's size in bits, then the destination's: "0816" reads one byte
 * and writes two, zero-extended. C08, C16 and R16 copy a count of bytes (a literal up to 255, a
 * larger literal, a variable). No move changes a0 or a1: the compiler steps them itself. */
#ifndef CV_RT_MACROS_MOVE_H
#define CV_RT_MACROS_MOVE_H

#include "macros.h"

/* Loads the program-memory pointer: with the address of an object, or with an address held as a
 * 16-bit or 32-bit number. */
#define __CodeLoad_EA(x) (a1 = (__cv_u32)(__cv_uptr) & (x))
#define __CodeLoad_ADDR_16(x) (a1 = (__cv_u32)(x))
#define __CodeLoad_ADDR_32(x) (a1 = (__cv_u32)(x))

#define __CV_MOVE_II(s, d) __cv_store(a0, (d), __cv_load(a1, (s)))
#define __CV_MOVE_IR(s, v) ((v) = __cv_load(a1, (s)))
#define __CV_MOVE_RI(s, d, v) __cv_store(a0, (d), (__cv_u32)(v) & (0xFFFFFFFFu >> (32 - 8 * (s))))

/* The 32-bit moves also carry a real of the native modes (a C float variable, or a real
 * constant): its four bytes are moved as they are, never its value converted to a number. */
#define __CV_MOVE_IR32(v) \
  _Generic((v), float : ((v) = __cv_ieee_value(__cv_load(a1, 4))), default : __CV_MOVE_IR(4, v))
#define __CV_MOVE_RI32(v)                                           \
  _Generic((v), float                                               \
           : __cv_store(a0, 4, __cv_ieee_bits((float)(v))), double  \
           : __cv_store(a0, 4, __cv_ieee_bits((float)(v))), default \
           : __CV_MOVE_RI(4, 4, v))

#define __Move_II_0808() __CV_MOVE_II(1, 1)
#define __Move_II_0816() __CV_MOVE_II(1, 2)
#define __Move_II_0832() __CV_MOVE_II(1, 4)
#define __Move_II_1616() __CV_MOVE_II(2, 2)
#define __Move_II_1632() __CV_MOVE_II(2, 4)
#define __Move_II_3232() __CV_MOVE_II(4, 4)
#define __CodeMove_II_0808() __CV_MOVE_II(1, 1)
#define __CodeMove_II_0816() __CV_MOVE_II(1, 2)
#define __CodeMove_II_0832() __CV_MOVE_II(1, 4)
#define __CodeMove_II_1616() __CV_MOVE_II(2, 2)
#define __CodeMove_II_1632() __CV_MOVE_II(2, 4)
#define __CodeMove_II_3232() __CV_MOVE_II(4, 4)

#define __Move_IR_0808(v) __CV_MOVE_IR(1, v)
#define __Move_IR_0816(v) __CV_MOVE_IR(1, v)
#define __Move_IR_0832(v) __CV_MOVE_IR(1, v)
#define __Move_IR_1616(v) __CV_MOVE_IR(2, v)
#define __Move_IR_1632(v) __CV_MOVE_IR(2, v)
#define __Move_IR_3232(v) __CV_MOVE_IR32(v)
#define __CodeMove_IR_0808(v) __CV_MOVE_IR(1, v)
#define __CodeMove_IR_0816(v) __CV_MOVE_IR(1, v)
#define __CodeMove_IR_0832(v) __CV_MOVE_IR(1, v)
#define __CodeMove_IR_1616(v) __CV_MOVE_IR(2, v)
#define __CodeMove_IR_1632(v) __CV_MOVE_IR(2, v)
#define __CodeMove_IR_3232(v) __CV_MOVE_IR32(v)

#define __Move_RI_0808(v) __CV_MOVE_RI(1, 1, v)
#define __Move_RI_0816(v) __CV_MOVE_RI(1, 2, v)
#define __Move_RI_0832(v) __CV_MOVE_RI(1, 4, v)
#define __Move_RI_1616(v) __CV_MOVE_RI(2, 2, v)
#define __Move_RI_1632(v) __CV_MOVE_RI(2, 4, v)
#define __Move_RI_3232(v) __CV_MOVE_RI32(v)

#define __Move_CI_0808(c) __CV_MOVE_RI(1, 1, c)
#define __Move_CI_0816(c) __CV_MOVE_RI(1, 2, c)
#define __Move_CI_0832(c) __CV_MOVE_RI(1, 4, c)
#define __Move_CI_1616(c) __CV_MOVE_RI(2, 2, c)
#define __Move_CI_1632(c) __CV_MOVE_RI(2, 4, c)
#define __Move_CI_3232(c) __CV_MOVE_RI32(c)

/* A block of n bytes from a1 to a0. */
#define __Move_II_C08(n) __cv_copy(a0, a1, (n))
#define __Move_II_C16(n) __cv_copy(a0, a1, (n))
#define __Move_II_R16(n) __cv_copy(a0, a1, (n))
#define __CodeMove_II_C08(n) __cv_copy(a0, a1, (n))
#define __CodeMove_II_C16(n) __cv_copy(a0, a1, (n))
#define __CodeMove_II_R16(n) __cv_copy(a0, a1, (n))

#endif
