/* The system services of <peripheral/system.h>, built once per device (as that device's
 * processor.o) from the device's figures. */
#include "peripheral/system.h"

/* OSCCON may only be written after the two-word unlock sequence, with interrupts off. */
static void unlock_system(void) {
  CV32_SFR(CV32_SYSKEY_ADDR) = 0;
  CV32_SFR(CV32_SYSKEY_ADDR) = 0xAA996655u;
  CV32_SFR(CV32_SYSKEY_ADDR) = 0x556699AAu;
}

static void lock_system(void) { CV32_SFR(CV32_SYSKEY_ADDR) = 0; }

unsigned int INTDisableInterrupts(void) {
  unsigned int status;
  __asm__ volatile("di %0\n\tehb" : "=r"(status));
  return status;
}

unsigned int INTEnableInterrupts(void) {
  unsigned int status;
  __asm__ volatile("ei %0\n\tehb" : "=r"(status));
  return status;
}

static void restore_interrupts(unsigned int status) {
  if (status & 1u) INTEnableInterrupts();
}

void __cv32_set_pb_div(unsigned int div) {
  unsigned int status = INTDisableInterrupts();
  unlock_system();
  unsigned int osccon = CV32_SFR(CV32_OSCCON_ADDR);
  CV32_SFR(CV32_OSCCON_ADDR) = (osccon & ~CV32_OSCCON_PBDIV_MASK) | (div & CV32_OSCCON_PBDIV_MASK);
  (void)CV32_SFR(CV32_OSCCON_ADDR); /* the new divider takes effect before the next access */
  lock_system();
  restore_interrupts(status);
}

unsigned int SYSTEMConfigPerformance(unsigned int sys_clock) {
  unsigned int status = INTDisableInterrupts();
  /* Program flash wait states: one per started 30 MHz on PIC32MX3xx-7xx, none up to 40 MHz and
   * one above on PIC32MX1xx/2xx. */
  unsigned int ws;
#if __CV32_SERIES == 1
  ws = sys_clock > 40000000u ? 1u : 0u;
#else
  ws = sys_clock > 30000000u ? (sys_clock - 1u) / 30000000u : 0u;
#endif
  unsigned int checon = CV32_SFR(CV32_CHECON_ADDR) & ~CV32_CHECON_PFMWS_MASK;
  checon |= ws;
#if __CV32_SERIES != 1
  checon |= CV32_CHECON_PREFEN_MASK; /* predictive prefetch for cacheable and uncached regions */
#endif
  CV32_SFR(CV32_CHECON_ADDR) = checon;
  /* RAM without wait state. */
  CV32_SFR_CLR(CV32_BMXCON_ADDR) = CV32_BMXCON_BMXWSDRM;
  restore_interrupts(status);
  unsigned int pbdiv = (CV32_SFR(CV32_OSCCON_ADDR) & CV32_OSCCON_PBDIV_MASK) >> CV32_OSCCON_PBDIV_SHIFT;
  return sys_clock >> pbdiv;
}

void INTEnableSystemMultiVectoredInt(void) {
  CV32_SFR_SET(CV32_INTCON_ADDR) = CV32_INTCON_MVEC;
  INTEnableInterrupts();
}
