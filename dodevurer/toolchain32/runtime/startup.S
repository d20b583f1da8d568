/* Start-up code of a PIC32MX program.
 *
 * _reset is what the core (or the board's bootloader) jumps to. It goes on in program flash at
 * _startup, which masks interrupts (a bootloader may leave them on), sets the stack, the
 * exception base and a 32-byte interrupt vector spacing, makes KSEG0 cacheable for the prefetch
 * cache, copies the initialised data from flash into RAM, clears the rest of the data, runs the
 * .init code and the constructors, and calls main. The linker script places .reset at the reset
 * address, .bev_handler at the boot exception vector (programs without bootloader only) and
 * .gen_handler at EBase + 0x180. */
        .set    noreorder
        .set    noat

        .section .reset,"ax",@progbits
        .globl  _reset
        .ent    _reset
_reset:
        la      $k0, _startup
        jr      $k0
        nop
        .end    _reset

        .section .bev_handler,"ax",@progbits
        .globl  _bootstrap_exception
        .ent    _bootstrap_exception
_bootstrap_exception:
        /* An exception while the boot vectors are in use: nothing can be done but stop here. */
        b       _bootstrap_exception
        nop
        .end    _bootstrap_exception

        .section .gen_handler,"ax",@progbits
        .globl  _gen_exception
        .ent    _gen_exception
_gen_exception:
        la      $k0, _general_exception_handler
        jr      $k0
        nop
        .end    _gen_exception

        .section .startup,"ax",@progbits
        .globl  _startup
        .ent    _startup
_startup:
        di
        ehb
        la      $sp, _stack
        addiu   $sp, $sp, -16           /* argument save area of main's caller */
        la      $gp, _gp

        /* EBase may only be written while Status.BEV is set. */
        mfc0    $t0, $12
        li      $t1, 0x00400000
        or      $t0, $t0, $t1
        mtc0    $t0, $12
        ehb
        la      $t0, _ebase_address
        mtc0    $t0, $15, 1
        li      $t0, 0x20               /* IntCtl.VS = 1: vectors 32 bytes apart */
        mtc0    $t0, $12, 1
        li      $t0, 0x00800000         /* Cause.IV: interrupts use the special vector */
        mtc0    $t0, $13

        mfc0    $t0, $16                /* Config.K0 = 3: KSEG0 cacheable */
        li      $t1, 3
        ins     $t0, $t1, 0, 3
        mtc0    $t0, $16

        mtc0    $zero, $12              /* BEV, ERL, EXL cleared; IPL 0; interrupts off */
        ehb

        la      $t0, _data_image
        la      $t1, _data_begin
        la      $t2, _data_end
1:      beq     $t1, $t2, 2f
        nop
        lw      $t3, 0($t0)
        sw      $t3, 0($t1)
        addiu   $t0, $t0, 4
        b       1b
        addiu   $t1, $t1, 4

2:      la      $t1, _bss_begin
        la      $t2, _bss_end
3:      beq     $t1, $t2, 4f
        nop
        sw      $zero, 0($t1)
        b       3b
        addiu   $t1, $t1, 4

4:      jal     _init
        nop
        la      $s0, __init_array_start
        la      $s1, __init_array_end
5:      beq     $s0, $s1, 6f
        nop
        lw      $t9, 0($s0)
        jalr    $t9
        addiu   $s0, $s0, 4
        b       5b
        nop

6:      jal     main
        nop
7:      b       7b
        nop
        .end    _startup
