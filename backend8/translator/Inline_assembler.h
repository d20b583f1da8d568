#pragma once
// Inline assembler and jumps. Raw assembler text reaches the back end as ASM ... ENDASM blocks and
// as single lines that begin with "@"; both are written unchanged between the markers
// ";[QB#START_OF_ASM]" and ";[QB#END_OF_ASM]", which the optimiser copies as they are. The "ASM#"
// statement words, one per PIC18 mnemonic, are instructions whose operands the back end resolves
// (names, constants, bits, labels); they are written as they are asked for, with no bank
// selection and no change to the bank tracking. GOTO and GOSUB write the optimisable jump and
// call markers after a bank reset, so that every jump to a statement label arrives in bank 0.
//
// The design choice a reader needs: the back end cannot see what raw assembler text does to the
// bank select register, so after an ASM block that ends with ENDASM it selects bank 0 whatever
// the tracker believes; ENDASM- and the other forms leave the bank to the text's writer.
#include <cstdint>
#include <string_view>

namespace b8 {

// The block from the ASM statement's line (read again as its first line) to ENDASM or ENDASM-;
// the line number is the one an unterminated block is reported at.
void Asm_block(int32_t asm_line_number);
// A "@" line: the line with its first "@" made a blank, between the markers.
void Single_asm_line();

void Goto_statement();
void Gosub_statement();

// Translates the "ASM#" instruction word with its operands.
void Inline_instruction(std::string_view word);

// Enters the assembler words into the dispatcher's table: ASM and ASM- blocks, S_ASM, GOTO,
// GOSUB and the inline instructions ASM#<mnemonic>.
void Register_inline_assembler_statements();

}  // namespace b8
