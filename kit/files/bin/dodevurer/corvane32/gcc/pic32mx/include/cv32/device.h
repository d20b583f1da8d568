/* The PIC32MX devices of the Corvane kit: memory sizes and the few special function registers
 * that the start-up code and the system services need, with addresses from the PIC32MX data
 * sheets. The compiler wrapper defines the device's figures from its device table when it is
 * given -mprocessor=; this header only names them.
 *
 * Every name here starts with "__CV32" or "CV32_": generated C declares the device's registers
 * itself, under their data-sheet names, so this header must not take any of those names. */
#ifndef CV32_DEVICE_H
#define CV32_DEVICE_H

#ifndef __CV32_SERIES
#error "no PIC32MX device selected: compile with -mprocessor=<device>"
#endif

/* __CV32_SERIES is 1 for PIC32MX1xx/2xx and 3 for PIC32MX3xx to 7xx; the figures below are in
 * bytes and Hz. */
#define CV32_FLASH_SIZE __CV32_FLASH_SIZE
#define CV32_RAM_SIZE __CV32_RAM_SIZE
#define CV32_BOOT_FLASH_SIZE __CV32_BOOT_FLASH_SIZE
#define CV32_MAX_CLOCK __CV32_MAX_CLOCK

/* Memory map (KSEG0 program flash, KSEG1 boot flash and RAM; physical addresses in brackets). */
#define CV32_PROGRAM_FLASH 0x9D000000u /* (0x1D000000) */
#define CV32_BOOT_FLASH 0xBFC00000u    /* (0x1FC00000) */
#define CV32_RAM 0xA0000000u           /* (0x00000000) */

/* A special function register; every one has CLR, SET and INV companions at +4, +8 and +12. */
#define CV32_SFR(addr) (*(volatile unsigned int*)(addr))
#define CV32_SFR_CLR(addr) CV32_SFR((addr) + 4u)
#define CV32_SFR_SET(addr) CV32_SFR((addr) + 8u)

#define CV32_OSCCON_ADDR 0xBF80F000u /* oscillator control; PBDIV in bits 20:19 */
#define CV32_SYSKEY_ADDR 0xBF80F230u /* unlock key for OSCCON writes */
#define CV32_INTCON_ADDR 0xBF881000u /* interrupt control; MVEC in bit 12 */
#define CV32_BMXCON_ADDR 0xBF882000u /* bus matrix; BMXWSDRM (RAM wait state) in bit 6 */
#define CV32_CHECON_ADDR 0xBF884000u /* flash wait states PFMWS in bits 2:0, PREFEN in 5:4 */

#define CV32_OSCCON_PBDIV_SHIFT 19
#define CV32_OSCCON_PBDIV_MASK (3u << 19)
#define CV32_INTCON_MVEC (1u << 12)
#define CV32_BMXCON_BMXWSDRM (1u << 6)
#define CV32_CHECON_PFMWS_MASK 7u
#define CV32_CHECON_PREFEN_MASK (3u << 4)

#endif
