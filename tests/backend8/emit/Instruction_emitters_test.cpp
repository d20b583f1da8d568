#include "backend8/emit/Instruction_emitters.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backend8/driver/Backend_state.h"
#include "support/Backend8Setup.h"

namespace {

using b8::State;
using Lines = std::vector<std::string>;

// Operands at the places that matter: both edges of the access RAM and of the SFR area, bank 0
// above the access RAM, and several other banks.
class Emitters : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::Reset_backend8_state();
    cvtest::Var("acc", 0x20);
    cvtest::Var("top", 0x5F);
    cvtest::Var("b0", 0x60);
    cvtest::Var("b0x", 0x80);
    cvtest::Var("b1", 0x150);
    cvtest::Var("b2", 0x210);
    cvtest::Var("b2b", 0x211);
    cvtest::Var("b3", 0x310);
    cvtest::Reg("sfrlow", 0xF5F);
    cvtest::Reg("sfr", 0xF60);
    cvtest::Reg("W_ALIAS", 0xFE8);  // another name at WREG's address
  }
  Lines Run(const std::function<void()>& f) {
    cvtest::Take_lines();
    f();
    return cvtest::Take_lines();
  }
};

struct EmitCase {
  const char* what;
  std::function<void()> call;
  Lines lines;
};

void PrintTo(const EmitCase& c, std::ostream* os) {
  *os << c.what;
}

std::string CaseName(const ::testing::TestParamInfo<EmitCase>& info) {
  std::string s;
  for (char ch : std::string(info.param.what)) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return s;
}

// Every case starts with bank 0 selected and operands by name.
class EmitterLines : public Emitters, public ::testing::WithParamInterface<EmitCase> {};

TEST_P(EmitterLines, WritesExactly) {
  const EmitCase& c = GetParam();
  EXPECT_EQ(Run(c.call), c.lines) << c.what;
}

using namespace b8;

const EmitCase kFileRegisterCases[] = {
    {"addwf access to f", [] { Emit_ADDWF("acc", 1); }, {"    Addwf acc,1,0"}},
    {"addwf access to w", [] { Emit_ADDWF("acc", 0); }, {"    Addwf acc,0,0"}},
    {"addwfc bank 0 banked", [] { Emit_ADDWFC("b0x", 1); }, {"    Addwfc b0x,1"}},
    {"andwf bank 2", [] { Emit_ANDWF("b2", 0); }, {"    Movlb 2", "    Andwf b2,0"}},
    {"comf", [] { Emit_COMF("b1", 1); }, {"    Movlb 1", "    Comf b1,1"}},
    {"decf", [] { Emit_DECF("acc", 1); }, {"    Decf acc,1,0"}},
    {"decfsz", [] { Emit_DECFSZ("b3", 1); }, {"    Movlb 3", "    Decfsz b3,1"}},
    {"incf", [] { Emit_INCF("sfr", 1); }, {"    Incf sfr,1,0"}},
    {"incfsz", [] { Emit_INCFSZ("acc", 0); }, {"    Incfsz acc,0,0"}},
    {"infsnz", [] { Emit_INFSNZ("b0", 1); }, {"    Infsnz b0,1"}},
    {"iorwf", [] { Emit_IORWF("b2", 1); }, {"    Movlb 2", "    Iorwf b2,1"}},
    {"movf", [] { Emit_MOVF("acc", 0); }, {"    Movf acc,0,0"}},
    {"movf to w", [] { Emit_MOVF_to_W("b1"); }, {"    Movlb 1", "    Movf b1,0"}},
    {"rlcf", [] { Emit_RLCF("acc", 1); }, {"    Rlcf acc,1,0"}},
    {"rlncf", [] { Emit_RLNCF("b0x", 0); }, {"    Rlncf b0x,0"}},
    {"rrcf", [] { Emit_RRCF("acc", 0); }, {"    Rrcf acc,0,0"}},
    {"rrncf", [] { Emit_RRNCF("b3", 1); }, {"    Movlb 3", "    Rrncf b3,1"}},
    {"subfwb", [] { Emit_SUBFWB("acc", 1); }, {"    Subfwb acc,1,0"}},
    {"subwf", [] { Emit_SUBWF("b2", 0); }, {"    Movlb 2", "    Subwf b2,0"}},
    {"subwfb", [] { Emit_SUBWFB("acc", 1); }, {"    Subwfb acc,1,0"}},
    {"swapf", [] { Emit_SWAPF("acc", 1); }, {"    Swapf acc,1,0"}},
    {"xorwf", [] { Emit_XORWF("b0x", 1); }, {"    Xorwf b0x,1"}},
    // The edges of the access bank.
    {"last access RAM byte", [] { Emit_INCF("top", 1); }, {"    Incf top,1,0"}},
    {"first banked byte", [] { Emit_INCF("b0", 1); }, {"    Incf b0,1"}},
    {"last banked byte", [] { Emit_INCF("sfrlow", 1); }, {"    Movlb 15", "    Incf sfrlow,1"}},
    {"first access SFR", [] { Emit_INCF("sfr", 0); }, {"    Incf sfr,0,0"}},
};
INSTANTIATE_TEST_SUITE_P(FileRegister, EmitterLines, ::testing::ValuesIn(kFileRegisterCases), CaseName);

const EmitCase kSingleOperandCases[] = {
    {"clrf access", [] { Emit_CLRF("acc"); }, {"    Clrf acc,0"}},
    {"clrf banked", [] { Emit_CLRF("b0x"); }, {"    Clrf b0x"}},
    {"setf bank 3", [] { Emit_SETF("b3"); }, {"    Movlb 3", "    Setf b3"}},
    {"mulwf", [] { Emit_MULWF("acc"); }, {"    Mulwf acc,0"}},
    {"tstfsz", [] { Emit_TSTFSZ("b2"); }, {"    Movlb 2", "    Tstfsz b2"}},
    {"movwf access", [] { Emit_MOVWF("sfr"); }, {"    Movwf sfr,0"}},
    {"movwf banked", [] { Emit_MOVWF("b1"); }, {"    Movlb 1", "    Movwf b1"}},
    {"cpfseq has no access operand", [] { Emit_CPFSEQ("acc"); }, {"    Cpfseq acc"}},
    {"cpfsgt", [] { Emit_CPFSGT("b2"); }, {"    Movlb 2", "    Cpfsgt b2"}},
    {"cpfslt", [] { Emit_CPFSLT("b0x"); }, {"    Cpfslt b0x"}},
};
INSTANTIATE_TEST_SUITE_P(SingleOperand, EmitterLines, ::testing::ValuesIn(kSingleOperandCases), CaseName);

const EmitCase kBitCases[] = {
    {"bcf access", [] { Emit_BCF("acc", 3); }, {"    Bcf acc,3,0"}},
    {"bsf banked selects nothing", [] { Emit_BSF("b2", 7); }, {"    Bsf b2,7"}},
    {"btfsc", [] { Emit_BTFSC("sfr", 0); }, {"    Btfsc sfr,0,0"}},
    {"btfss", [] { Emit_BTFSS("b1", 2); }, {"    Btfss b1,2"}},
    {"btg", [] { Emit_BTG("acc", 6); }, {"    Btg acc,6,0"}},
    {"bcf twin", [] { Emit_BCF_after_bank_select("b3", 0); }, {"    Movlb 3", "    Bcf b3,0"}},
    {"bsf twin", [] { Emit_BSF_after_bank_select("b2", 1); }, {"    Movlb 2", "    Bsf b2,1"}},
    {"btfsc twin", [] { Emit_BTFSC_after_bank_select("b1", 4); }, {"    Movlb 1", "    Btfsc b1,4"}},
    {"btfss twin", [] { Emit_BTFSS_after_bank_select("acc", 5); }, {"    Btfss acc,5,0"}},
    {"btg twin", [] { Emit_BTG_after_bank_select("b2", 2); }, {"    Movlb 2", "    Btg b2,2"}},
};
INSTANTIATE_TEST_SUITE_P(Bit, EmitterLines, ::testing::ValuesIn(kBitCases), CaseName);

const EmitCase kLiteralAndFixedCases[] = {
    {"addlw", [] { Emit_ADDLW("5"); }, {"    Addlw 5"}},
    {"andlw keeps text above 255", [] { Emit_ANDLW("300"); }, {"    Andlw 300"}},
    {"iorlw", [] { Emit_IORLW("128"); }, {"    Iorlw 128"}},
    {"movlb", [] { Emit_MOVLB("4"); }, {"    Movlb 4"}},
    {"movlw expression", [] { Emit_MOVLW("(L1 & 255)"); }, {"    Movlw (L1 & 255)"}},
    {"mullw", [] { Emit_MULLW("10"); }, {"    Mullw 10"}},
    {"retlw", [] { Emit_RETLW("0"); }, {"    Retlw 0"}},
    {"sublw", [] { Emit_SUBLW("1"); }, {"    Sublw 1"}},
    {"xorlw", [] { Emit_XORLW("255"); }, {"    Xorlw 255"}},
    // A number is written as its decimal text, sign and all, never cut to a byte.
    {"movlw number", [] { Emit_MOVLW(int64_t{0}); }, {"    Movlw 0"}},
    {"movlw negative number", [] { Emit_MOVLW(int64_t{-1}); }, {"    Movlw -1"}},
    {"movlw unsigned 32-bit number", [] { Emit_MOVLW(uint32_t{0xFFFFFFFF}); }, {"    Movlw 4294967295"}},
    {"addlw number", [] { Emit_ADDLW(int64_t{255}); }, {"    Addlw 255"}},
    {"andlw number", [] { Emit_ANDLW(int64_t{1} << 7); }, {"    Andlw 128"}},
    {"sublw number", [] { Emit_SUBLW(int64_t{256}); }, {"    Sublw 256"}},
    {"xorlw number", [] { Emit_XORLW(int64_t{128}); }, {"    Xorlw 128"}},
    {"nop", [] { Emit_NOP(); }, {"    Nop"}},
    {"clrwdt", [] { Emit_CLRWDT(); }, {"    Clrwdt"}},
    {"retfie", [] { Emit_RETFIE(); }, {"    Retfie"}},
    {"return in bank 0", [] { Emit_RETURN(); }, {"    Return 0"}},
    {"clrw", [] { Emit_CLRW(); }, {"    Clrf WREG,0"}},
    {"list", [] { Emit_LIST(); }, {" LIST"}},
    {"tblrd", [] { Emit_TBLRD("*+"); }, {"    Tblrd *+"}},
    {"lfsr", [] { Emit_LFSR("0", "300"); }, {"    Lfsr 0,300"}},
};
INSTANTIATE_TEST_SUITE_P(LiteralAndFixed, EmitterLines, ::testing::ValuesIn(kLiteralAndFixedCases), CaseName);

const EmitCase kStatusCases[] = {
    {"clrc", [] { Emit_CLRC(); }, {"    Bcf STATUS,0,0"}},
    {"setc", [] { Emit_SETC(); }, {"    Bsf STATUS,0,0"}},
    {"clrdc", [] { Emit_CLRDC(); }, {"    Bcf STATUS,1,0"}},
    {"setdc", [] { Emit_SETDC(); }, {"    Bsf STATUS,1,0"}},
    {"clrz", [] { Emit_CLRZ(); }, {"    Bcf STATUS,2,0"}},
    {"setz", [] { Emit_SETZ(); }, {"    Bsf STATUS,2,0"}},
    {"skpc", [] { Emit_SKPC(); }, {"    Btfss STATUS,0,0"}},
    {"skpnc", [] { Emit_SKPNC(); }, {"    Btfsc STATUS,0,0"}},
    {"skpdc", [] { Emit_SKPDC(); }, {"    Btfss STATUS,1,0"}},
    {"skpndc", [] { Emit_SKPNDC(); }, {"    Btfsc STATUS,1,0"}},
    {"skpz", [] { Emit_SKPZ(); }, {"    Btfss STATUS,2,0"}},
    {"skpnz", [] { Emit_SKPNZ(); }, {"    Btfsc STATUS,2,0"}},
};
INSTANTIATE_TEST_SUITE_P(StatusFlags, EmitterLines, ::testing::ValuesIn(kStatusCases), CaseName);

// WREG is recognised by its address, whatever the name.
const EmitCase kWregAndMovffCases[] = {
    {"movf of WREG to W", [] { Emit_MOVF("WREG", 0); }, {}},
    {"movf of WREG to f", [] { Emit_MOVF("WREG", 1); }, {}},
    {"movf of WREG alias", [] { Emit_MOVF_to_W("W_ALIAS"); }, {}},
    {"movwf of WREG", [] { Emit_MOVWF("WREG"); }, {}},
    {"movwf of WREG alias", [] { Emit_MOVWF("W_ALIAS"); }, {}},
    {"clrf of WREG is written", [] { Emit_CLRF("WREG"); }, {"    Clrf WREG,0"}},
    {"movff selects no bank", [] { Emit_MOVFF("acc", "b2"); }, {"    Movff acc,b2"}},
    {"movff to itself", [] { Emit_MOVFF("b2", "b2"); }, {}},
    {"movff between two names of one address", [] { Emit_MOVFF("WREG", "W_ALIAS"); }, {}},
    {"movff to PCL goes through W",
     [] { Emit_MOVFF("acc", "PCL"); },
     {"    Movf acc,0,0", "    Movwf PCL,0"}},
    {"movff to TOSL from a bank",
     [] { Emit_MOVFF("b2", "TOSL"); },
     {"    Movlb 2", "    Movf b2,0", "    Movwf TOSL,0"}},
    {"movff to TOSH", [] { Emit_MOVFF("acc", "TOSH"); }, {"    Movf acc,0,0", "    Movwf TOSH,0"}},
    {"movff to TOSU", [] { Emit_MOVFF("acc", "TOSU"); }, {"    Movf acc,0,0", "    Movwf TOSU,0"}},
    {"pcl in lower case is a plain movff", [] { Emit_MOVFF("acc", "pcl"); }, {"    Movff acc,pcl"}},
};
INSTANTIATE_TEST_SUITE_P(WregAndMovff, EmitterLines, ::testing::ValuesIn(kWregAndMovffCases), CaseName);

// With operands by address the operand is the decimal address; Movff still names its operands.
const EmitCase kByAddressCases[] = {
    {"andwf", [] { Emit_ANDWF("acc", 1); }, {"    Andwf 32,1,0"}},
    {"movwf banked", [] { Emit_MOVWF("b2"); }, {"    Movlb 2", "    Movwf 528"}},
    {"setf", [] { Emit_SETF("acc"); }, {"    Setf 32,0"}},
    {"bsf", [] { Emit_BSF("b0x", 1); }, {"    Bsf 128,1"}},
    {"cpfseq", [] { Emit_CPFSEQ("b1"); }, {"    Movlb 1", "    Cpfseq 336"}},
    {"clrw", [] { Emit_CLRW(); }, {"    Clrf 4072,0"}},
    {"skpz", [] { Emit_SKPZ(); }, {"    Btfss 4056,2,0"}},
    {"movff", [] { Emit_MOVFF("acc", "b2"); }, {"    Movff acc,b2"}},
};

class ByAddress : public Emitters, public ::testing::WithParamInterface<EmitCase> {};
TEST_P(ByAddress, WritesAddresses) {
  State.Named_operands = 0;
  const EmitCase& c = GetParam();
  EXPECT_EQ(Run(c.call), c.lines) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Table, ByAddress, ::testing::ValuesIn(kByAddressCases), CaseName);

// --- Bank tracking across sequences ---

TEST_F(Emitters, OneMovlbPerBankChange) {
  Lines got = Run([] {
    Emit_MOVWF("b2");
    Emit_MOVWF("b2b");
    Emit_MOVWF("b3");
    Emit_MOVWF("acc");  // access: no bank needed
    Emit_MOVWF("b0x");  // bank 0 again, above the access RAM
    Emit_MOVWF("b0");
  });
  EXPECT_EQ(got, (Lines{"    Movlb 2", "    Movwf b2", "    Movwf b2b", "    Movlb 3", "    Movwf b3",
                        "    Movwf acc,0", "    Movlb 0", "    Movwf b0x", "    Movwf b0"}));
  EXPECT_EQ(State.Current_bank, 0);
}

TEST_F(Emitters, BankZeroOperandNeedsNoMovlbWhileBankZeroIsSelected) {
  EXPECT_EQ(Run([] { Emit_ADDWF("b0x", 0); }), (Lines{"    Addwf b0x,0"}));
}

TEST_F(Emitters, BitTwinSelectsWherePlainBitDoesNot) {
  State.Current_bank = 3;
  EXPECT_EQ(Run([] { Emit_BSF("b2", 0); }), (Lines{"    Bsf b2,0"}));
  EXPECT_EQ(State.Current_bank, 3);
  EXPECT_EQ(Run([] { Emit_BSF_after_bank_select("b2", 0); }), (Lines{"    Movlb 2", "    Bsf b2,0"}));
  EXPECT_EQ(State.Current_bank, 2);
}

TEST_F(Emitters, BankOperations) {
  // Reset_bank writes only when another bank is selected.
  EXPECT_EQ(Run([] { Reset_bank(); }), Lines{});
  State.Current_bank = 2;
  EXPECT_EQ(Run([] { Reset_bank(); }), (Lines{"    Movlb 0"}));
  EXPECT_EQ(State.Current_bank, 0);
  // Force_reset_bank writes every time ...
  EXPECT_EQ(Run([] {
              Force_reset_bank();
              Force_reset_bank();
            }),
            (Lines{"    Movlb 0", "    Movlb 0"}));
  // ... unless every variable lies in bank 0: then nothing, and the tracked bank stays.
  State.All_variables_in_bank_0 = true;
  State.Current_bank = 5;
  EXPECT_EQ(Run([] { Force_reset_bank(); }), Lines{});
  EXPECT_EQ(State.Current_bank, 5);
  // Force_select_bank ignores the tracked bank, but not the access bank.
  State.Current_bank = 2;
  EXPECT_EQ(Run([] {
              Force_select_bank("b2");
              Force_select_bank("acc");
            }),
            (Lines{"    Movlb 2"}));
  EXPECT_EQ(Run([] { Select_bank("b2"); }), Lines{});
}

TEST_F(Emitters, ReturnResetsTheBankFirst) {
  State.Current_bank = 2;
  EXPECT_EQ(Run([] { Emit_RETURN(); }), (Lines{"    Movlb 0", "    Return 0"}));
}

TEST_F(Emitters, IsAccessAddressKeepsTheAddress) {
  EXPECT_TRUE(Is_access_address("top"));
  EXPECT_EQ(State.Last_operand_address, 0x5Fu);
  EXPECT_FALSE(Is_access_address("b0"));
  EXPECT_FALSE(Is_access_address("sfrlow"));
  EXPECT_TRUE(Is_access_address("sfr"));
  EXPECT_EQ(State.Last_operand_address, 0xF60u);
}

// Outside pass 4 the emitters write nothing and leave the bank alone; the bank operations called
// directly still track the bank, so every pass sees the same bank decisions.
TEST_F(Emitters, PassesOneToThreeWriteNothing) {
  for (uint8_t pass = 1; pass <= 3; ++pass) {
    State.Pass_number = pass;
    State.Current_bank = 0;
    Lines got = Run([] {
      Emit_MOVWF("b2");
      Emit_ADDWF("b3", 1);
      Emit_BSF_after_bank_select("b1", 0);
      Emit_MOVFF("acc", "PCL");
      Emit_RETURN();
      Emit_MOVLW("1");
      Emit_CLRW();
      Emit_SKPZ();
      Emit_LIST();
    });
    EXPECT_TRUE(got.empty()) << "pass " << int(pass);
    EXPECT_EQ(State.Current_bank, 0) << "pass " << int(pass);
    Select_bank("b2");
    EXPECT_EQ(State.Current_bank, 2);
    Reset_bank();
    EXPECT_EQ(State.Current_bank, 0);
    EXPECT_TRUE(State.Code_list.empty());
  }
}

TEST_F(Emitters, ConstantBlockCollectsItsOwnLines) {
  State.In_constant_block = true;
  Emit_RETLW("65");
  State.In_constant_block = false;
  Emit_NOP();
  EXPECT_EQ(State.Constant_list, (Lines{"    Retlw 65"}));
  EXPECT_EQ(State.Code_list, (Lines{"    Nop"}));
}

// --- Labels where code paths join ---

// One path selected bank 2 and jumped to the label; the other fell through in bank 2 as well.
// The tracker must not trust that: after the label the bank is selected again.
TEST_F(Emitters, JoinLabelForgetsTheBank) {
  Lines got = Run([] {
    Emit_MOVWF("b2");
    Emit_label("QB_A_LBL1");
    Emit_MOVWF("b2b");
  });
  EXPECT_EQ(got, (Lines{"    Movlb 2", "    Movwf b2", "QB_A_LBL1", "    Movlb 2", "    Movwf b2b"}));
}

TEST_F(Emitters, AfterJoinLabelBankZeroAndResetAreWrittenToo) {
  EXPECT_EQ(Run([] {
              Emit_label("J1");
              Emit_CLRF("b0x");
            }),
            (Lines{"J1", "    Movlb 0", "    Clrf b0x"}));
  EXPECT_EQ(Run([] {
              Emit_label("J2");
              Emit_CLRF("acc");
              Reset_bank();
              Emit_CLRF("b0x");
            }),
            (Lines{"J2", "    Clrf acc,0", "    Movlb 0", "    Clrf b0x"}));
  EXPECT_EQ(State.Current_bank, 0);
}

TEST_F(Emitters, JoinLabelForgetsTheBankInEveryPass) {
  State.Pass_number = 2;
  Select_bank("b2");
  Emit_label("J");
  EXPECT_EQ(State.Current_bank, Bank_unknown);
  EXPECT_TRUE(State.Code_list.empty());
}

TEST_F(Emitters, WContentTracking) {
  Emit_MOVLW("7");
  EXPECT_FALSE(State.W_unknown);
  EXPECT_EQ(State.Last_W_literal, "7");
  Emit_MOVWF("acc");
  Emit_ADDWF("acc", 1);  // result into the register: W keeps 7
  Emit_MULLW("3");
  EXPECT_FALSE(State.W_unknown);
  for (const auto& change : std::vector<std::function<void()>>{
           [] { Emit_ADDWF("acc", 0); }, [] { Emit_ADDLW("1"); }, [] { Emit_CLRW(); },
           [] { Emit_INCFSZ("acc", 1); }, [] { Emit_BTFSC_after_bank_select("acc", 1); },
           [] { Emit_CLRF("WREG"); }, [] { Emit_MOVFF("acc", "WREG"); }, [] { Emit_label("L"); }}) {
    Emit_MOVLW("7");
    change();
    EXPECT_TRUE(State.W_unknown);
  }
}

}  // namespace
