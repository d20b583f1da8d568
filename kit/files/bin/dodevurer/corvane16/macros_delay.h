/* The delay of the C that the Corvane 16 toolsuite's compiler writes for DELAYMS and DELAYUS:
 * the compiler loads the 32-bit number of instruction cycles into w1:w0 with two mov lines and
 * calls __Delay32() without an argument, so the routine is written in assembler and declared
 * without a prototype. Its loop takes four cycles a turn, so it turns a quarter of the count. */
#ifndef CV_RT16_MACROS_DELAY_H
#define CV_RT16_MACROS_DELAY_H

void __Delay32();

__asm__(
    ".pushsection .text,code\n"
    ".global ___Delay32\n"
    "___Delay32:\n"
    "   lsr   w1, w1\n"
    "   rrc   w0, w0\n"
    "   lsr   w1, w1\n"
    "   rrc   w0, w0\n"
    "1: sub   w0, #1, w0\n"
    "   subb  w1, #0, w1\n"
    "   bra   c, 1b\n"
    "   return\n"
    ".popsection\n");

#endif
