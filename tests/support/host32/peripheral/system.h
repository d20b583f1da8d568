/* Host stand-in of the PIC32 device header that generated C includes first: it lets the very
 * text written for the PIC32 build and run on the build machine as a 32-bit program (gcc -m32,
 * no C library, with host32.c), so tests can run a program and read its RAM afterwards.
 *
 * The host answers: the interrupt and vector attribute words become harmless ones; the MIPS
 * lines that clear the user RAM become assembler macros that do nothing (the host maps that RAM
 * zeroed at SYSTEM_RAM); the endless loop that ends main hands the RAM to the test and ends the
 * program; the core timer counts one tick at each reading. */
#ifndef CV_HOST32_PERIPHERAL_SYSTEM_H
#define CV_HOST32_PERIPHERAL_SYSTEM_H

#define interrupt(level) unused
#define vector(number) used

__asm__(
    ".macro la reg, sym\n.endm\n"
    ".macro sw reg, mem\n.endm\n"
    ".macro addu reg, value\n.endm\n"
    ".macro bltu a, b, label\n.endm\n");

unsigned int SYSTEMConfigPerformance(unsigned int sys_clock);
#define OSC_PB_DIV_1 0u
#define OSC_PB_DIV_2 1u
#define OSC_PB_DIV_4 2u
#define OSC_PB_DIV_8 3u
void __cv32_set_pb_div(unsigned int div);
#define mOSCSetPBDIV(div) __cv32_set_pb_div(div)
void INTEnableSystemMultiVectoredInt(void);

void __cv_host_end(void) __attribute__((noreturn));
/* A function-like macro of this name must keep its parenthesis unspaced. */
// clang-format off
#define while(condition) __cv_host_end();
// clang-format on

unsigned int __cv_host_core_timer(void);
#define __CV_CORE_TIMER() __cv_host_core_timer()

#endif
