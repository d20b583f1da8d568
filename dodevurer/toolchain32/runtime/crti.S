/* Opening halves of _init and _fini; crtn.S holds the closing halves, and the linker script puts
 * every other object's .init and .fini code between the two. */
        .set    noreorder
        .section .init,"ax",@progbits
        .globl  _init
        .type   _init, @function
_init:
        addiu   $sp, $sp, -32
        sw      $ra, 20($sp)

        .section .fini,"ax",@progbits
        .globl  _fini
        .type   _fini, @function
_fini:
        addiu   $sp, $sp, -32
        sw      $ra, 20($sp)
