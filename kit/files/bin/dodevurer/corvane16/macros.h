/* Run-time base of the C that the compiler writes for the Corvane 16 toolsuite (PIC24 and
 * dsPIC): the index registers a0, a1 and a2 as the generated file declares them for this core
 * (16-bit RAM words, no section), then the library of the Corvane 32 toolsuite, which is written
 * for either width: it keeps addresses as numbers and reaches memory byte by byte.
 *
 * Constants in program memory are read through the data space (the compiler's constants lie in
 * the program-space visibility window), so the program-memory pointer is a1 on this core too. */
#ifndef CV_RT16_MACROS_H
#define CV_RT16_MACROS_H

#ifndef __CV_RT_REGISTERS
#define __CV_RT_REGISTERS
extern volatile unsigned int a0;
extern volatile unsigned int a1;
extern volatile unsigned int a2;
#endif

#include "../corvane32/macros.h"

#endif
