/* The delay of the C that the Corvane 32 toolsuite's compiler writes for DELAYMS and DELAYUS:
 * the compiler puts the number of core-timer ticks (half the system clock) into reg0 and calls
 * __Delay32, which waits until the core timer (coprocessor 0 register 9) has advanced that far.
 * The count is taken as a difference, so a wrap of the timer during the wait does no harm. */
#ifndef CV_RT_MACROS_DELAY_H
#define CV_RT_MACROS_DELAY_H

#include "macros.h"

extern volatile unsigned int reg0 __attribute__((section(".vram")));

#ifndef __CV_CORE_TIMER
static inline __cv_u32 __cv_core_timer(void) {
  __cv_u32 t;
  __asm__ volatile("mfc0 %0, $9" : "=r"(t));
  return t;
}
#define __CV_CORE_TIMER() __cv_core_timer()
#endif

static inline void __Delay32(void) {
  const __cv_u32 ticks = reg0, start = __CV_CORE_TIMER();
  for (;;) {
    if ((__cv_u32)(__CV_CORE_TIMER() - start) >= ticks) break;
  }
}

#endif
