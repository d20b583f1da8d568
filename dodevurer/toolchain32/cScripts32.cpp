// Texts of the 32-bit linker scripts (see cScripts32.h).
#include "dodevurer/toolchain32/cScripts32.h"

#include <cstdio>

namespace ts::tc32 {

namespace {

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", v);
  return buf;
}

}  // namespace

std::string FamilyScriptName(const TDevice32& device, bool bootloader) {
  return device.Family() + (bootloader ? "" : "-nobootloader") + ".ld";
}

std::string FamilyScript(const TDevice32& d, bool bootloader) {
  const uint32_t ebase = TDevice32::kProgramFlashKseg0 + (bootloader ? kBootloaderReserve : 0);
  const uint32_t programStart = ebase + kExceptionArea;
  const uint32_t programEnd = TDevice32::kProgramFlashKseg0 + d.flashBytes;
  std::string s;
  s += "/* PIC" + d.Family() +
       (bootloader ? ": program started by the board's bootloader, which keeps boot flash\n"
                     "   and the first 4 KB of program flash. */\n"
                   : ": program without bootloader, started from the reset vector. */\n");
  s += "OUTPUT_FORMAT(\"elf32-tradlittlemips\")\n";
  s += "OUTPUT_ARCH(mips)\n";
  s += "ENTRY(_reset)\n\n";
  s += "_ebase_address = " + Hex(ebase) + ";\n";
  s += "__cv_min_stack = " + Hex(kMinStack) + ";\n\n";
  s += "MEMORY\n{\n";
  s += "  kseg0_exception_mem (rx)  : ORIGIN = " + Hex(ebase) + ", LENGTH = " + Hex(kExceptionArea) + "\n";
  s += "  kseg0_program_mem   (rx)  : ORIGIN = " + Hex(programStart) +
       ", LENGTH = " + Hex(programEnd - programStart) + "\n";
  if (!bootloader) {
    s += "  kseg1_boot_mem      (rx)  : ORIGIN = " + Hex(TDevice32::kBootFlashKseg1) +
         ", LENGTH = " + Hex(d.BootFlashBytes() - 0x10) + "\n";
  }
  s += "  kseg1_data_mem      (rwx) : ORIGIN = " + Hex(TDevice32::kRamKseg1) +
       ", LENGTH = " + Hex(d.ramBytes) + "\n";
  s += "}\n\n";
  s += "SECTIONS\n{\n";
  if (bootloader) {
    s += "  .reset _ebase_address : AT(_ebase_address & 0x1FFFFFFF)\n";
    s += "  {\n    KEEP (*(.reset))\n  } > kseg0_exception_mem\n";
    s += "  /DISCARD/ : { *(.bev_handler) }\n";
  } else {
    s +=
        "  .reset " + Hex(TDevice32::kBootFlashKseg1) + " : AT(" + Hex(TDevice32::kBootFlashPhysical) + ")\n";
    s += "  {\n    KEEP (*(.reset))\n  } > kseg1_boot_mem\n";
    s += "  .bev_excpt " + Hex(TDevice32::kBootFlashKseg1 + 0x380) + " : AT(" +
         Hex(TDevice32::kBootFlashPhysical + 0x380) + ")\n";
    s += "  {\n    KEEP (*(.bev_handler))\n  } > kseg1_boot_mem\n";
  }
  s += "}\n";
  return s;
}

std::string CommonScript() {
  std::string s;
  s += "/* Output sections of every PIC32MX program; the family script gives the memory. Flash\n"
       "   sections load at their physical addresses (the KSEG bits dropped). */\n";
  s += "SECTIONS\n{\n";
  s += "  .gen_excpt (_ebase_address + 0x180) : AT((_ebase_address + 0x180) & 0x1FFFFFFF)\n";
  s += "  {\n    KEEP (*(.gen_handler))\n  } > kseg0_exception_mem\n";
  s += "  ASSERT (SIZEOF(.gen_excpt) <= 0x80, \"general exception code too long\")\n";
  for (int v = 0; v < kVectorCount; ++v) {
    std::string name = ".vector_" + std::to_string(v);
    char off[16];
    std::snprintf(off, sizeof off, "0x%X", 0x200 + v * kVectorSpacing);
    s += "  " + name + " (_ebase_address + " + off + ") : AT((_ebase_address + " + off + ") & 0x1FFFFFFF)\n";
    s += "  {\n    KEEP (*(" + name + "))\n  } > kseg0_exception_mem\n";
    s += "  ASSERT (SIZEOF(" + name + ") <= " + std::to_string(kVectorSpacing) + ", \"interrupt vector " +
         std::to_string(v) + " too long\")\n";
  }
  s += R"(
  .text : AT(ADDR(.text) & 0x1FFFFFFF)
  {
    *(.startup)
    KEEP (*crti.o(.init))
    KEEP (*(EXCLUDE_FILE (*crti.o *crtn.o) .init))
    KEEP (*crtn.o(.init))
    KEEP (*crti.o(.fini))
    KEEP (*(EXCLUDE_FILE (*crti.o *crtn.o) .fini))
    KEEP (*crtn.o(.fini))
    *(.text .text.* .stub .gnu.linkonce.t.*)
    *(.mips16.fn.* .mips16.call.*)
  } > kseg0_program_mem

  .rodata : AT(ADDR(.rodata) & 0x1FFFFFFF)
  {
    *(.rodata .rodata.* .gnu.linkonce.r.*)
    *(.rodata1)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP (*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP (*(.init_array .ctors))
    __init_array_end = .;
    . = ALIGN(4);
  } > kseg0_program_mem
  _data_image = .;
  /* Data memory is filled from its start: the RAM image of generated C first (the driver adds
     it here), then the data sections. */
  . = ORIGIN(kseg1_data_mem);
  .sdata ALIGN(4) : AT(_data_image & 0x1FFFFFFF)
  {
    _data_begin = .;
    _gp = . + 0x7FF0;
    *(.sdata .sdata.* .gnu.linkonce.s.*)
    *(.data .data.* .gnu.linkonce.d.*)
    *(.data1)
    *(.lit8 .lit4)
    . = ALIGN(4);
    _data_end = .;
  } > kseg1_data_mem

  .sbss (NOLOAD) :
  {
    _bss_begin = .;
    *(.sbss .sbss.* .gnu.linkonce.sb.*)
    *(.scommon)
  } > kseg1_data_mem

  .bss (NOLOAD) :
  {
    *(.bss .bss.* .gnu.linkonce.b.*)
    *(COMMON)
    . = ALIGN(4);
    _bss_end = .;
  } > kseg1_data_mem

  _stack = ORIGIN(kseg1_data_mem) + LENGTH(kseg1_data_mem);
  ASSERT (_stack - _bss_end >= __cv_min_stack, "data memory full: no room left for the stack")

  /* Debug information stays in the ELF file; it is no program memory. */
  .debug_info     0 : { *(.debug_info .gnu.linkonce.wi.*) }
  .debug_abbrev   0 : { *(.debug_abbrev) }
  .debug_line     0 : { *(.debug_line .debug_line.* .debug_line_end) }
  .debug_str      0 : { *(.debug_str) }
  .debug_line_str 0 : { *(.debug_line_str) }
  .debug_aranges  0 : { *(.debug_aranges) }
  .debug_frame    0 : { *(.debug_frame) }
  .debug_loc      0 : { *(.debug_loc) }
  .debug_loclists 0 : { *(.debug_loclists) }
  .debug_ranges   0 : { *(.debug_ranges) }
  .debug_rnglists 0 : { *(.debug_rnglists) }
  .mdebug.abi32   0 : { KEEP (*(.mdebug.abi32)) }

  /DISCARD/ :
  {
    *(.reginfo) *(.MIPS.abiflags) *(.pdr) *(.comment) *(.gnu.attributes) *(.note*)
    *(.eh_frame) *(.eh_frame_hdr) *(.gcc_except_table) *(.fini_array*) *(.dtors)
  }
}
)";
  return s;
}

}  // namespace ts::tc32
