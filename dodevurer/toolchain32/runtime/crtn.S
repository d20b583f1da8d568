/* Closing halves of _init and _fini (see crti.S). */
        .set    noreorder
        .section .init,"ax",@progbits
        lw      $ra, 20($sp)
        jr      $ra
        addiu   $sp, $sp, 32

        .section .fini,"ax",@progbits
        lw      $ra, 20($sp)
        jr      $ra
        addiu   $sp, $sp, 32
