/* System services that generated C calls from main: the clock set-up for best performance, the
 * peripheral bus divider and multi-vectored interrupts. The names are the ones generated code
 * uses; the routines live in the device's processor.o. */
#ifndef CV32_PERIPHERAL_SYSTEM_H
#define CV32_PERIPHERAL_SYSTEM_H

#include "cv32/device.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Flash and RAM wait states and the prefetch cache for the given system clock in Hz. Returns the
 * peripheral bus clock in Hz. */
unsigned int SYSTEMConfigPerformance(unsigned int sys_clock);

/* Peripheral bus divider: one of the OSC_PB_DIV_ values. */
#define OSC_PB_DIV_1 (0u << CV32_OSCCON_PBDIV_SHIFT)
#define OSC_PB_DIV_2 (1u << CV32_OSCCON_PBDIV_SHIFT)
#define OSC_PB_DIV_4 (2u << CV32_OSCCON_PBDIV_SHIFT)
#define OSC_PB_DIV_8 (3u << CV32_OSCCON_PBDIV_SHIFT)
void __cv32_set_pb_div(unsigned int div);
#define mOSCSetPBDIV(div) __cv32_set_pb_div(div)

/* Interrupts through their own vectors (INTCON.MVEC), then enabled in the core. */
void INTEnableSystemMultiVectoredInt(void);
/* Interrupts off in the core; returns the previous Status register. */
unsigned int INTDisableInterrupts(void);
/* Interrupts on in the core; returns the previous Status register. */
unsigned int INTEnableInterrupts(void);

#ifdef __cplusplus
}
#endif

#endif
