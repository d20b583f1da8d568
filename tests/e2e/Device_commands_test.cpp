// The pin, peripheral and classic commands against every device module of the kit: a table of
// commands by road (the toolsuites of a device's core), each cell the shape of the code the
// command must write or the message it must draw, compiled by the kit's `Corvane` as a user runs
// it, for every device that road serves.
//
// The kit is a temporary copy of the built one, with the native 8-bit back end and the 32-bit
// driver real (their programs go on to a HEX image through gpasm and the cross compiler) and
// stand-ins of ours for the toolsuites this machine lacks, which only report success. The
// commands that must compile go into one program, each in a sub of its own, and the code of each
// sub is cut out of the generated source; a command that must draw a message is compiled alone,
// so that no earlier failure hides one reported while code is written. No message may name a
// file of the kit.
//
// A cell is a list of lines that must appear in that order among the sub's lines (its source-line
// markers, listing switches and its final return left out), or with "#" first the sub's lines
// exactly, "=" for a sub that writes nothing, "!text" for a message expected at the command's
// line, "!!text" for the one message the command must draw, and "?" for a command the road's
// libraries do not declare. A line names a register of the device module as {R:NAME} (the C and allied texts
// name a register by its address: decimal on the 8- and 16-bit cores, hexadecimal on the 32-bit
// core), a variable of the program as {W}, {B}, {L}, {F} or {Arr} by its width, any temporary as
// {T}, and anything as {*}.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/KitFolder.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// Roads and devices

enum TRoad { kNative8, kPbp, kGravine, kPellion, kGravine24, kC16, kC32 };

struct TRoadInfo {
  const char* name;       // for the test name
  const char* toolsuite;  // -t value
  const char* extension;  // of the generated file kept beside the source
  bool realBackEnd;       // builds a HEX image on this machine
};

const TRoadInfo kRoads[] = {
    {"Corvane8", "Corvane 8", ".asm", true},    {"PICBasicPRO", "PICBasic PRO", ".pbp", false},
    {"Gravine", "Gravine", ".gds", false},      {"Pellion", "Pellion", ".gds", false},
    {"Gravine24", "Gravine 24", ".gds", false}, {"Corvane16", "Corvane 16", ".c", false},
    {"Corvane32", "Corvane 32", ".c", true},
};

struct TDeviceRoad {
  std::string device;
  TRoad road;
  int core;
};

void PrintTo(const TDeviceRoad& c, std::ostream* os) {
  *os << c.device << " " << kRoads[c.road].toolsuite;
}

// Every device module of the kit with the roads of its core. The native 8-bit toolsuite takes
// only the K22 and K50 devices; the 18F452 is served by the other 8-bit toolsuites.
std::vector<TDeviceRoad> DeviceRoads() {
  std::vector<TDeviceRoad> out;
  for (const char* d : {"18F14K50", "18F25K22", "18F26K22", "18F45K22", "18F46K22", "18F452"}) {
    if (std::string(d) != "18F452") out.push_back({d, kNative8, 0});
    for (TRoad r : {kPbp, kGravine, kPellion}) out.push_back({d, r, 0});
  }
  out.push_back({"24HJ128GP502", kGravine24, 1});
  out.push_back({"24HJ128GP502", kC16, 1});
  for (const char* d : {"32MX150F128B", "32MX320F128H", "32MX795F512L"}) out.push_back({d, kC32, 2});
  return out;
}

// ---------------------------------------------------------------------------------------------
// The table

struct TRow {
  const char* source;  // the command's statement lines, "|" between lines
  const char* native = nullptr;
  const char* basic = nullptr;  // PICBasic PRO, the allied and sister suites and the allied 16-bit one
  const char* pbp = nullptr;
  const char* gds = nullptr;  // Gravine and Pellion
  const char* g24 = nullptr;
  const char* c = nullptr;  // both C toolsuites
  const char* c16 = nullptr;
  const char* c32 = nullptr;
};

constexpr const char* kUndeclared = "?";
constexpr const char* kNothing = "=";

// The classic commands: written as a line of the BASIC back ends, undeclared for the native and
// the C toolsuites.
constexpr TRow Classic(const char* source, const char* basic) {
  TRow r{source};
  r.native = kUndeclared;
  r.basic = basic;
  r.c = kUndeclared;
  return r;
}
// A command of PICBasic PRO alone.
constexpr TRow PbpOnly(const char* source, const char* line) {
  TRow r = Classic(source, kUndeclared);
  r.pbp = line;
  return r;
}
// A command of the allied and sister suites alone (8- and 16-bit).
constexpr TRow AlliedOnly(const char* source, const char* line) {
  TRow r = Classic(source, line);
  r.pbp = kUndeclared;
  return r;
}
// A peripheral command of the 16- and 32-bit toolsuites.
constexpr TRow Peripheral(const char* source, const char* g24, const char* c16, const char* c32) {
  TRow r{source};
  r.native = kUndeclared;
  r.basic = kUndeclared;
  r.g24 = g24;
  r.c16 = c16;
  r.c32 = c32;
  return r;
}

constexpr const char* kPinOnBasic8 = "@ bsf LATB,5\n@ bcf TRISB,5";
// The pin-select unlock and lock of the 16-bit core: the OSCCON key sequence, then its bit 6.
#define CV_KEYS(prefix, equ)                                                                           \
  prefix ".equ OSCCON, " equ "\n" prefix "mov      #OSCCON, w1\n" prefix "mov      #0x46, w2\n" prefix \
         "mov      #0x57, w3\n" prefix "mov.b    w2, [w1]\n" prefix "mov.b    w3, [w1]\n"
constexpr const char* kUnlockG24 = CV_KEYS("@ ", "_C1858_U16") "@ bclr     OSCCON, #6";
constexpr const char* kLockG24 = CV_KEYS("@ ", "_C1858_U16") "@ bset     OSCCON, #6";
#undef CV_KEYS
constexpr const char* kKeysC16 =
    "asm volatile(\".equ OSCCON, __C1858_U16\");\n"
    "asm volatile(\"mov      #OSCCON, w1\" ::: \"w1\");\n"
    "asm volatile(\"mov      #0x46, w2\" ::: \"w2\");\n"
    "asm volatile(\"mov      #0x57, w3\" ::: \"w3\");\n"
    "asm volatile(\"mov.b    w2, [w1]\");\n"
    "asm volatile(\"mov.b    w3, [w1]\");\n";
const std::string kUnlockC16 = std::string(kKeysC16) + "asm volatile(\"bclr     OSCCON, #6\");";
const std::string kLockC16 = std::string(kKeysC16) + "asm volatile(\"bset     OSCCON, #6\");";

const TRow kRows[] = {
    // Pins (system identifiers): the latch bit and the direction bit of the pin.
    {.source = "High(PORTB.5)",
     .native = "bsf LATB,5\nbcf TRISB,5",
     .basic = kPinOnBasic8,
     .g24 = "{R:LATB}_U01.5 = 1\n{R:TRISB}_U01.5 = 0",
     .c = "{R:LATB}_U01.b5 = 1;\n{R:TRISB}_U01.b5 = 0;"},
    {.source = "Low(PORTB.5)",
     .native = "bcf LATB,5\nbcf TRISB,5",
     .basic = "@ bcf LATB,5\n@ bcf TRISB,5",
     .g24 = "{R:LATB}_U01.5 = 0\n{R:TRISB}_U01.5 = 0",
     .c = "{R:LATB}_U01.b5 = 0;\n{R:TRISB}_U01.b5 = 0;"},
    {.source = "Toggle(PORTB.5)",
     .native = "btg LATB,5\nbcf TRISB,5",
     .basic = "@ btg LATB,5\n@ bcf TRISB,5",
     .g24 = "@ btg _LATB,#5\n{R:TRISB}_U01.5 = 0",
     .c16 = "asm volatile(\"btg _LATB,#5\");\n{R:TRISB}_U01.b5 = 0;",
     .c32 = "{R:LATBINV}_U01.b5 = 1;\n{R:TRISB}_U01.b5 = 0;"},
    {.source = "Input(PORTB.5)",
     .native = "bsf TRISB,5",
     .basic = "@ bsf TRISB,5",
     .g24 = "{R:TRISB}_U01.5 = 1",
     .c = "{R:TRISB}_U01.b5 = 1;"},
    {.source = "Output(PORTB.5)",
     .native = "bcf TRISB,5",
     .basic = "@ bcf TRISB,5",
     .g24 = "{R:TRISB}_U01.5 = 0",
     .c = "{R:TRISB}_U01.b5 = 0;"},
    // A bit of the latch is a pin too: its direction bit is the port's.
    {.source = "High(LATB.5)",
     .native = "bsf LATB,5\nbcf TRISB,5",
     .basic = kPinOnBasic8,
     .g24 = "{R:LATB}_U01.5 = 1\n{R:TRISB}_U01.5 = 0",
     .c = "{R:LATB}_U01.b5 = 1;\n{R:TRISB}_U01.b5 = 0;"},
    {.source = "Toggle(Led)",
     .native = "btg LATB,5\nbcf TRISB,5",
     .basic = "@ btg LATB,5\n@ bcf TRISB,5",
     .g24 = "@ btg _LATB,#5\n{R:TRISB}_U01.5 = 0",
     .c16 = "asm volatile(\"btg _LATB,#5\");\n{R:TRISB}_U01.b5 = 0;",
     .c32 = "{R:LATBINV}_U01.b5 = 1;\n{R:TRISB}_U01.b5 = 0;"},
    // A pin named by the device module's alias.
    {.source = "Output(RB4)",
     .native = "#bcf TRISB,4",
     .basic = "#@ bcf TRISB,4",
     .g24 = "#{R:TRISB}_U01.4 = 0",
     .c = "#{R:TRISB}_U01.b4 = 0;"},
    // A store into a pin of the port, or of the latch through an alias, writes the latch.
    {.source = "PORTB.5 = 1",
     .native = "#BSF LATB,5,0",
     .basic = "#LATB.5 = 1",
     .c = "#{R:LATB}_U01.b5 = 1;"},
    {.source = "Led = 0", .native = "#BCF LATB,5,0", .basic = "#LATB.5 = 0", .c = "#{R:LATB}_U01.b5 = 0;"},
    // A pin passed by reference: the caller hands over the port's address and the bit number.
    {.source = "PinHigh(PORTB.5)",
     .native = "MOVLW {*}\nMOVWF P0_U16H,0\nMOVLW {*}\nMOVWF P0_U16,0\nMOVLW 5\nMOVWF P2_U08,0",
     .pbp = "@ AddrOf#Var_16 {R:PORTB}_U01,P0_U16\nP2_U08 = 5\ngosub PROC_PinHigh_0",
     .gds = "__AddrOf_Var_16 ({R:PORTB}_U01,P0_U16)\nP2_U08 = 5\ngosub PROC_PinHigh_0",
     .g24 = "__AddrOf_Var_16 ({R:PORTB}_U01,P0_U16)\nP2_U16 = 5\ngosub PROC_PinHigh_0",
     .c16 = "__AddrOf_Var_16 ({R:PORTB}_U01,P0_U16.val);\nP2_U16.val = 5;\nPROC_PinHigh_0();",
     .c32 = "__AddrOf_Var_32 ({R:PORTB}_U01,P0_U32.val);\nP4_U32.val = 5;\nPROC_PinHigh_0();"},
    // Other system identifiers.
    {.source = "Erase(W)", .native = "CLRF {W}H,0\nCLRF {W},0", .basic = "{W} = 0", .c = "{W}.val = 0;"},
    {.source = "Erase(Arr)",
     .native = "LFSR 0,{Arr}\nMOVLW 8\nCLRF POSTINC0,0",
     .basic = "{*}{Arr}{*}\nDB0 = 8\nPOSTINC0 = 0",
     .g24 = "@ mov #{Arr}, w12\n@ mov #0, w0\n@ repeat #7\n@ mov.b w0, [w12++]",
     .c = "a0 = (unsigned int) &{Arr};\n__ClearRAM(8);"},
    {.source = "DelayMS(10)",
     .native = "MOVLW 10\nBRA QBDLYMS",
     .basic = "DelayMS 10",
     .pbp = "Pause 10",
     .c16 = "asm volatile(\"mov #0x70F2, w0\" ::: \"w0\");\nasm volatile(\"mov #0x0002, w1\" ::: \"w1\");\n"
            "__Delay32();",
     .c32 = "reg0 = 200000;\n__Delay32();"},
    {.source = "DelayUS(10)",
     .native = "MOVLW 53\nDECFSZ WREG,1,0",
     .basic = "DelayUS 10",
     .pbp = "PauseUS 10",
     .c16 = "asm volatile(\"repeat #0x009E\");\nasm volatile(\"nop\");",
     .c32 = "reg0 = 200;\n__Delay32();"},
    {.source = "W = UBound(Arr)", .native = "MOVLW 3\nMOVWF {W},0", .basic = "{W} = 3", .c = "{W}.val = 3;"},
    {.source = "B = BitOf(Flag)", .native = "MOVLW 1\nMOVWF {B},0", .basic = "{B} = 1", .c = "{B}.val = 1;"},
    {.source = "B = SizeOf(W)", .native = "MOVLW 2\nMOVWF {B},0", .basic = "{B} = 2", .c = "{B}.val = 2;"},
    {.source = "W = LBound(Arr)",
     .native = "#CLRF {W}H,0\nCLRF {W},0",
     .basic = "#{W} = 0",
     .c = "#{W}.val = 0;"},
    {.source = "W = AddressOf(W)",
     .native = "#CLRF {W}H,0\nMOVLW {*}\nMOVWF {W},0",
     .pbp = "#@ AddrOf#Var_16 {W},{W}",
     .gds = "#__AddrOf_Var_16 ({W},{W})",
     .g24 = "#__AddrOf_Var_16 ({W},{W})",
     .c = "#__AddrOf_Var_16 ({W},{W}.val);"},
    {.source = "For B = 1 To 3|If B = 2 Then|Continue For|End If|Exit For|Next",
     .native = "BRA CONTINUE_{*}\nBRA END_FORNEXT_{*}\nCONTINUE_{*}\nEND_FORNEXT_{*}",
     .basic = "goto CONTINUE_{*}\ngoto END_FORNEXT_{*}\nCONTINUE_{*}:\nEND_FORNEXT_{*}:",
     .c = "goto CONTINUE_{*};\ngoto END_FORNEXT_{*};\nCONTINUE_{*}:;\nEND_FORNEXT_{*}:;"},
    {.source = "If B = 9 Then|Return|End If|B = 4",
     .native = "RETURN 0\nENDIF_{*}\nMOVLW 4\nMOVWF {B},0",
     .basic = "return\nENDIF_{*}:\n{B} = 4",
     .c = "return;\nENDIF_{*}:;\n{B}.val = 4;"},
    // PinHigh is called by the program, so the first arm stays and the second goes.
    {.source = "IfSym(PinHigh) Then|B = 7|End IfSym|IfSym Not(PinHigh) Then|B = 8|End IfSym",
     .native = "#MOVLW 7\nMOVWF {B},0",
     .basic = "#{B} = 7",
     .c = "#{B}.val = 7;"},
    {.source = "CheckParam(0, \"stop here\")",
     .native = "!stop here",
     .basic = "!stop here",
     .c = "!stop here"},
    // A built-in routine has no address: one message, the routine's own checks left out.
    {.source = "W = AddressOf(High)",
     .native = "!!Expression cannot be passed by reference",
     .basic = "!!Expression cannot be passed by reference",
     .c = "!!Expression cannot be passed by reference"},
    // The peripheral commands: register writes of the device.
    // The 32-bit core needs no key sequence: the commands write nothing there.
    Peripheral("PPSLock()", kLockG24, kLockC16.c_str(), kNothing),
    Peripheral("PPSUnlock()", kUnlockG24, kUnlockC16.c_str(), kNothing),
    Peripheral("AnalogReference(2)",
               "{R:AD1CON2}_U16 = {R:AD1CON2}_U16 & 8191\n{R:AD1CON2}_U16 = {R:AD1CON2}_U16 | 16384",
               "{R:AD1CON2}_U16.val = {R:AD1CON2}_U16.val & 8191;\n{R:AD1CON2}_U16.val = {R:AD1CON2}_U16.val "
               "| 16384;",
               "{R:AD1CON2}_U16.val = {R:AD1CON2}_U16.val & 8191;\n{R:AD1CON2}_U16.val = {R:AD1CON2}_U16.val "
               "| 16384;"),
    {.source = "W = AnalogRead(PORTB.2)",
     .native = "BSF {R:TRISB}_U01,2,0\nBSF {R:ANSELB}_U01,2\nMOVLW 35\nMOVWF {R:ADCON0}_U08,0\nBTFSC "
               "{R:ADCON0}_U01,1,0\n"
               "MOVFF {R:ADRESH}_U08,{T}\nMOVFF {R:ADRESL}_U08,{T}",
     .basic = kUndeclared,
     .g24 = "{R:TRISB}_U01.2 = 1\n{R:AD1PCFGL}_U01.2 = 0\n{R:AD1CSSL}_U16 = 0\n{R:AD1CON1}_U16 = 32992\n"
            "{R:AD1CON3}_U16 = 7941\n{R:AD1CHS0}_U16 = 2\n{R:AD1CON1}_U01.1 = 1\n"
            "if {R:AD1CON1}_U01.1 <> 0 then bra REPEAT_0\nif {R:AD1CON1}_U01.0 <> 1 then bra REPEAT_1\n"
            "{R:AD1CON1}_U01.1 = 0\n{W} = {R:ADC1BUF0}_U16",
     .c16 = "{R:TRISB}_U01.b2 = 1;\n{R:AD1PCFGL}_U01.b2 = 0;\n{R:AD1CSSL}_U16.val = 0;\n"
            "{R:AD1CON1}_U16.val = 32992;\n{R:AD1CON3}_U16.val = 7941;\n{R:AD1CHS0}_U16.val = 2;\n"
            "{R:AD1CON1}_U01.b1 = 1;\nif ({R:AD1CON1}_U01.b1 != 0) goto REPEAT_0;\n"
            "if ({R:AD1CON1}_U01.b0 != 1) goto REPEAT_1;\n{R:AD1CON1}_U01.b1 = 0;\n{W}.val = "
            "{R:ADC1BUF0}_U16.val;",
     .c32 = "by device"},
    Peripheral("SetDigital(PORTB.2)", "{R:AD1PCFGL}_U01.2 = 1", "{R:AD1PCFGL}_U01.b2 = 1;",
               "!This command is not available for selected device"),
    Peripheral("SetAnalog(PORTB.2)", "{R:TRISB}_U01.2 = 1\n{R:AD1PCFGL}_U01.2 = 0",
               "{R:TRISB}_U01.b2 = 1;\n{R:AD1PCFGL}_U01.b2 = 0;",
               "!This command is not available for selected device"),
    // RB4 is PWM channel 2 of the default board: output compare 2, on the 16-bit core routed
    // through RPOR2 (its low field set to 19 between the unlock and the lock).
    Peripheral(
        "EnablePWM(PORTB.4)",
        "{R:PR2}_U16 = 1023\n{R:T2CON}_U16 = 32\n{R:T2CON}_U01.15 = 0\n{R:OC2R}_U16 = 0\n{R:OC2RS}_U16 = 0\n"
        "{R:OC2CON}_U16 = 6\n{R:T2CON}_U01.15 = 1\n@ bclr     OSCCON, #6\n{R:RPOR2}_U16 = {R:RPOR2}_U16 & "
        "65504\n"
        "{R:RPOR2}_U16 = {R:RPOR2}_U16 | 19\n@ bset     OSCCON, #6",
        "{R:PR2}_U16.val = 1023;\n{R:T2CON}_U16.val = 32;\n{R:T2CON}_U01.b15 = 0;\n{R:OC2R}_U16.val = 0;\n"
        "{R:OC2RS}_U16.val = 0;\n{R:OC2CON}_U16.val = 6;\n{R:T2CON}_U01.b15 = 1;\n"
        "asm volatile(\"bclr     OSCCON, #6\");\n{R:RPOR2}_U16.val = {R:RPOR2}_U16.val & 65504;\n"
        "{R:RPOR2}_U16.val = {R:RPOR2}_U16.val | 19;\nasm volatile(\"bset     OSCCON, #6\");",
        "{R:PR2}_U32.val = 4095;\n{R:T2CON}_U32.val = 96;\n{R:T2CON}_U01.b15 = 0;\n{R:OC2R}_U16.val = 0;\n"
        "{R:OC2RS}_U16.val = 0;\n{R:OC2CON}_U16.val = 32774;\n{R:T2CON}_U01.b15 = 1;"),
    Peripheral("DisablePWM(PORTB.4)",
               "{R:OC2CON}_U16 = 0\n@ bclr     OSCCON, #6\n{R:RPOR2}_U16 = {R:RPOR2}_U16 & 65504\n@ bset     "
               "OSCCON, #6",
               "{R:OC2CON}_U16.val = 0;\nasm volatile(\"bclr     OSCCON, #6\");\n"
               "{R:RPOR2}_U16.val = {R:RPOR2}_U16.val & 65504;\nasm volatile(\"bset     OSCCON, #6\");",
               "{R:OC2CON}_U16.val = 0;"),
    Peripheral("SetDuty(PORTB.4, 100)", "{R:OC2RS}_U16 = 100", "{R:OC2RS}_U16.val = 100;",
               "{R:OC2RS}_U16.val = 100;"),
    // A pin without a PWM channel on the board.
    Peripheral("EnablePWM(PORTB.6)", "!This pin does not support Pulse Width Modulation (PWM)",
               "!This pin does not support Pulse Width Modulation (PWM)",
               "!This pin does not support Pulse Width Modulation (PWM)"),
    // The classic commands of the BASIC back ends.
    Classic("ADCIN(1, W)", "ADCIN 1, {W}"),
    AlliedOnly("W = ADIN(1)", "{W} = ADIN 1"),
    AlliedOnly("B = Inkey()", "{B} = INKEY"),
    Classic("If Button(PORTB.5, 0, 10, 5, 1) Then|B = 1|End If",
            "{T} = 1\nBUTTON {R:PORTB}_U01.5,0,10,5,{B},1,PIN_STATE_0\n{T} = 0\nPIN_STATE_0:\nif {T} <> 1 "
            "then{*}\n"
            "{B} = 1"),
    Classic("Clear()", "CLEAR"),
    Classic("Stop()", "STOP"),
    PbpOnly("ClearWDT()", "CLEARWDT"),
    Classic("Count(PORTB.5, 100, W)", "COUNT {R:PORTB}_U01.5, 100, {W}"),
    // An output of another width is the command's to take; a whole array takes the value through
    // a temporary copied back into its first element after the line.
    Classic("Count(PORTB.5, 100, B)", "COUNT {R:PORTB}_U01.5, 100, {B}"),
    Classic("Count(PORTB.5, 100, Arr)", "COUNT {R:PORTB}_U01.5, 100, {T}\n{W} = {T}"),
    Classic("Random(Arr)", "RANDOM {T}\n{W} = {T}"),
    // An argument wider than the routine's parameter goes through a temporary of the parameter's
    // width first.
    Classic("Count(PORTB.5, L, W)", "{T} = {L}\nCOUNT {R:PORTB}_U01.5, {T}, {W}"),
    AlliedOnly("W = Counter(PORTB.5, 100)", "{W} = COUNTER {R:PORTB}_U01.5, 100"),
    Classic("Swap(L, L2)", "SWAP {L}, {L}"),
    Classic("Swap(S1, S2)", "!!Invalid type"),
    Classic("DTMFOut(PORTB.5, [1, 2])", "DTMFOUT {R:PORTB}_U01.5, [1, 2]"),
    Classic("FreqOut(PORTB.5, 100, [440, 880])", "FREQOUT {R:PORTB}_U01.5, 100, 440, 880"),
    Classic("Sound(PORTB.5, [10, 20])", "SOUND {R:PORTB}_U01.5, [10, 20]"),
    Classic("HPWM(1, 127, 1000)", "HPWM 1, 127, 1000"),
    [] {
      TRow r = Classic("LookDown(B, [1, 2, 3], B)", "!!Too many parameters");
      r.pbp = "LOOKDOWN {B}, [1, 2, 3], {B}";
      return r;
    }(),
    [] {
      TRow r = Classic("B = LookDown(B, [1, 2, 3])", "{B} = LOOKDOWN {B}, [1, 2, 3]");
      r.pbp = "!Not enough parameters";
      return r;
    }(),
    PbpOnly("LookDown2(W, [1, 2], W)", "LOOKDOWN2 {W}, [1, 2], {W}"),
    PbpOnly("LookDown2(W, \"=>\", [1, 2], W)", "!!Invalid parameter expression"),
    PbpOnly("LookDown2(W, \">=\", [1, 2], W)", "LOOKDOWN2 {W}, >= [1, 2], {W}"),
    AlliedOnly("B = LookDownL(W, [1, 2])", "{B} = LOOKDOWNL {W}, [1, 2]"),
    [] {
      TRow r = Classic("LookUp(B, [1, 2, 3], B)", "!!Too many parameters");
      r.pbp = "LOOKUP {B}, [1, 2, 3], {B}";
      return r;
    }(),
    [] {
      TRow r = Classic("B = LookUp(B, [10, 20, \"AB\"])", "{B} = LOOKUP {B}, [10, 20, \"AB\"]");
      r.pbp = "!Not enough parameters";
      return r;
    }(),
    PbpOnly("LookUp2(B, [1, 2], W)", "LOOKUP2 {B}, [1, 2], {W}"),
    AlliedOnly("W = LookUpL(B, [1, 2])", "{W} = LOOKUPL {B}, [1, 2]"),
    [] {
      TRow r = Classic("Pot(PORTB.5, 127, B)", "!!Too many parameters");
      r.pbp = "POT {R:PORTB}_U01.5, 127, {B}";
      return r;
    }(),
    [] {
      TRow r = Classic("B = Pot(PORTB.5, 127)", "{B} = POT {R:PORTB}_U01.5, 127");
      r.pbp = "!Not enough parameters";
      return r;
    }(),
    Classic("RCTime(PORTB.5, 1, W)", "RCTIME {R:PORTB}_U01.5, 1, {W}"),
    Classic("PulsIn(PORTB.5, 1, W)", "PULSIN {R:PORTB}_U01.5, 1, {W}"),
    Classic("PulsOut(PORTB.5, 100)", "PULSOUT {R:PORTB}_U01.5, 100"),
    AlliedOnly("Servo(PORTB.5, 150)", "SERVO {R:PORTB}_U01.5, 150"),
    Classic("PWM(5, 127, 100)", "PWM 5, 127, 100"),
    PbpOnly("Pause(10)", "PAUSE 10"),
    PbpOnly("PauseUS(10)", "PAUSEUS 10"),
    AlliedOnly("DelayCS(10)", "DELAYCS 10"),
    PbpOnly("Nap(2)", "NAP 2"),
    Classic("Sleep(10)", "SLEEP 10"),
    AlliedOnly("Snooze(2)", "SNOOZE 2"),
    AlliedOnly("Seed(W)", "SEED {W}"),
    Classic("Random(W)", "RANDOM {W}"),
    Classic("Reverse(PORTB.5)", "REVERSE {R:PORTB}_U01.5"),
    Classic("L = Abs(L)", "{L} = ABS {L}"),
    AlliedOnly("F = ACos(F)", "{F} = ACOS {F}"),
    AlliedOnly("F = ASin(F)", "{F} = ASIN {F}"),
    AlliedOnly("F = ATan(F)", "{F} = ATAN {F}"),
    AlliedOnly("F = Exp(F)", "{F} = EXP {F}"),
    AlliedOnly("F = Log(F)", "{F} = LOG {F}"),
    AlliedOnly("F = Log10(F)", "{F} = LOG10 {F}"),
    AlliedOnly("F = Tan(F)", "{F} = TAN {F}"),
    Classic("W = DCD(B)", "{W} = DCD {B}"),
    Classic("B = NCD(W)", "{B} = NCD {W}"),
    // The allied suites take the integer forms for an ordinal argument.
    [] {
      TRow r = Classic("B = Cos(B)", "{B} = ICOS {B}");
      r.pbp = "{B} = COS {B}";
      return r;
    }(),
    [] {
      TRow r = Classic("B = Sin(B)", "{B} = ISIN {B}");
      r.pbp = "{B} = SIN {B}";
      return r;
    }(),
    [] {
      TRow r = Classic("B = Sqr(W)", "{B} = ISQR {W}");
      r.pbp = "{B} = SQR {W}";
      return r;
    }(),
    PbpOnly("B = ATN(B, B)", "{B} = {B} ATN {B}"),
    Classic("B = Dig(W, 2)", "{B} = {W} DIG 2"),
    PbpOnly("B = HYP(B, B)", "{B} = {B} HYP {B}"),
    Classic("W = Rev(W, 4)", "{W} = {W} REV 4"),
    AlliedOnly("F = Pow(F, F)", "{F} = POW {F}, {F}"),
    Classic("W = Min(W, 3)", "{W} = {W} MIN 3"),
    Classic("W = Max(W, 3)", "{W} = {W} MAX 3"),
};

// Cells that differ by device rather than by road.
struct TDeviceCell {
  const char* device;
  const char* source;
  TRoad road;
  std::string expect;
};

// The converter read of the 32-bit core with the pin's analog select: the PIC32MX1xx sets its
// bit in ANSELB, the larger families clear it in AD1PCFG.
std::string AnalogRead32(const std::string& select) {
  return "{R:TRISB}_U01.b2 = 1;\n" + select +
         "\n{R:AD1CSSL}_U32.val = 0;\n{R:AD1CON1}_U32.val = 32992;\n"
         "{R:AD1CON3}_U32.val = 7941;\n{R:AD1CHS}_U32.val = 131072;\n{R:AD1CON1}_U01.b1 = 1;\n"
         "if ({R:AD1CON1}_U01.b1 != 0) goto REPEAT_0;\nif ({R:AD1CON1}_U01.b0 != 1) goto REPEAT_1;\n"
         "{R:AD1CON1}_U01.b1 = 0;\n{W}.val = {R:ADC1BUF0}_U32.val;";
}

const TDeviceCell kDeviceCells[] = {
    // The converter read makes the pin analog through ANSELB, which the 18F14K50 lacks (its
    // analog selects are ANSEL and ANSELH).
    {"18F14K50", "W = AnalogRead(PORTB.2)", kNative8, "!Parameter must be a single port pin"},
    {"32MX150F128B", "W = AnalogRead(PORTB.2)", kC32, AnalogRead32("{R:ANSELB}_U01.b2 = 1;")},
    {"32MX320F128H", "W = AnalogRead(PORTB.2)", kC32, AnalogRead32("{R:AD1PCFG}_U01.b2 = 0;")},
    {"32MX795F512L", "W = AnalogRead(PORTB.2)", kC32, AnalogRead32("{R:AD1PCFG}_U01.b2 = 0;")},
};

std::string Expectation(const TRow& row, const TDeviceRoad& c) {
  for (const TDeviceCell& cell : kDeviceCells)
    if (c.device == cell.device && c.road == cell.road && std::string(row.source) == cell.source)
      return cell.expect;
  const char* e = nullptr;
  switch (c.road) {
    case kNative8:
      e = row.native;
      break;
    case kPbp:
      e = row.pbp != nullptr ? row.pbp : row.basic;
      break;
    case kGravine:
    case kPellion:
      e = row.gds != nullptr ? row.gds : row.basic;
      break;
    case kGravine24:
      e = row.g24 != nullptr ? row.g24 : row.basic;
      break;
    case kC16:
      e = row.c16 != nullptr ? row.c16 : row.c;
      break;
    case kC32:
      e = row.c32 != nullptr ? row.c32 : row.c;
      break;
  }
  return e != nullptr ? e : "";
}

// The routine a command calls: the name before its first parenthesis.
std::string CalledName(const std::string& source) {
  static const std::regex kCall(R"((\w+)\()");
  std::smatch m;
  return std::regex_search(source, m, kCall) ? m[1].str() : source;
}

// ---------------------------------------------------------------------------------------------
// The kit and one compilation

// A copy of the built kit with stand-ins for the toolsuites this machine cannot run.
class CommandKit {
 public:
  CommandKit() {
    kit.program("Corvane", cvtest::KitDir() + "/Corvane");
    for (const char* folder : {"Includes", "Library", "UserLibrary", "bin"})
      fs::copy(cvtest::KitDir() + "/" + folder, kit.file(folder), fs::copy_options::recursive);
    for (const char* program :
         {"pbp/tsPBP", "gds/tsGDS", "pellion/tsPellion", "gds16/tsGDS16", "quorvel/tsQuorvel",
          "microchip16/tsMicrochip16", "microchip32/tsMicrochip32", "corvane16/tsCorvane16"})
      kit.program(std::string("bin/dodevurer/") + program, cvtest::ToolPath("ts_record"));
  }
  cvtest::KitFolder kit;
};

struct TMessage {
  std::string kind;  // Error, Warning, Hint, Message
  int line = 0;
  std::string text;
};

struct TBuild {
  std::string printed;
  std::vector<TMessage> messages;
  Lines generated;
  bool hex = false;
};

TBuild Compile(const CommandKit& kit, const cvtest::ScratchDir& dir, const std::string& name,
               const Lines& lines, const std::string& toolsuite, const std::string& device) {
  const std::string source = dir.write(name + ".bas", plat::JoinLinesCrLf(lines));
  plat::ProcessOptions o;
  o.program = kit.kit.file("Corvane");
  o.args = {source, "-t" + toolsuite, "-p" + device};
  o.workingFolder = dir.path();
  o.timeoutMs = 120000;
  const plat::ProcessResult r = plat::RunProcess(o);
  EXPECT_TRUE(r.Succeeded()) << r.Describe();
  TBuild b;
  b.printed = r.output + r.errorOutput;
  static const std::regex kLine(R"(^(\w+)\[\] (\S+) (\d+) : (.*)$)");
  for (const std::string& line : plat::SplitLines(b.printed)) {
    std::smatch m;
    if (std::regex_match(line, m, kLine)) b.messages.push_back({m[1], std::stoi(m[3]), m[4]});
    // No message may be about a file of the kit itself.
    EXPECT_EQ(line.find(kit.kit.path()), std::string::npos) << line;
  }
  for (const char* ext : {".asm", ".pbp", ".gds", ".c"}) {
    std::string text;
    if (plat::ReadFileBytes(dir.file(name + ext), text)) b.generated = plat::SplitLines(text);
  }
  b.hex = fs::exists(dir.file(name + ".hex"));
  return b;
}

// The program around the rows: its variables (given values first, so nothing reads one unset),
// a sub taking a pin by reference, one sub per row, and Main calling each.
const Lines kDeclarations = {"Dim W As Word",
                             "Dim B As Byte",
                             "Dim L As UInteger",
                             "Dim L2 As UInteger",
                             "Dim F As Float",
                             "Dim Arr(4) As Word",
                             "Dim Flag As Bit",
                             "Dim Led As LATB.5",
                             "Dim S1 As String(4)",
                             "Dim S2 As String(4)",
                             "Sub PinHigh(ByRef pPin As Bit)",
                             "   High(pPin)",
                             "End Sub"};

struct TProgram {
  Lines lines;
  std::vector<std::pair<int, int>> rowLines;  // first and last line of each row's statements
};

TProgram ProgramOf(const std::vector<const TRow*>& rows) {
  TProgram p;
  p.lines = kDeclarations;
  for (size_t i = 0; i < rows.size(); ++i) {
    p.lines.push_back("Sub T_" + std::to_string(i) + "()");
    const int first = static_cast<int>(p.lines.size()) + 1;
    for (const std::string& part : plat::Split(rows[i]->source, '|')) p.lines.push_back("   " + part);
    p.rowLines.emplace_back(first, static_cast<int>(p.lines.size()));
    p.lines.push_back("End Sub");
  }
  p.lines.push_back("Sub Main()");
  for (const char* init : {"W = 1", "B = 1", "L = 1", "L2 = 2", "F = 1.5", "Flag = 1", "Arr(0) = 1"})
    p.lines.push_back(std::string("   ") + init);
  for (size_t i = 0; i < rows.size(); ++i) p.lines.push_back("   T_" + std::to_string(i) + "()");
  p.lines.push_back("End Sub");
  return p;
}

// The lines of sub T_<index> in the generated source: from its definition to the next one, without
// its source-line markers, listing switches, blank lines and its final return.
Lines SubBlock(const Lines& generated, size_t index) {
  const std::regex start("^(PROC_T_" + std::to_string(index) + "_\\d+\\b.*|.*void PROC_T_" +
                             std::to_string(index) + "_\\d+\\(.*)$",
                         std::regex::icase);
  static const std::regex end(R"(^(PROC_|MAIN|void |__attribute__|int main|\};).*)", std::regex::icase);
  static const std::regex noise(R"(^(;\?I\d|RD_I\d|_REMARK_|LIST$|asm volatile\("; RD_I).*)",
                                std::regex::icase);
  static const std::regex exit(R"(^(return|RETURN 0)$)");
  Lines block;
  size_t i = 0;
  while (i < generated.size() && !std::regex_match(generated[i], start)) ++i;
  if (i == generated.size()) return {"<no sub T_" + std::to_string(index) + ">"};
  for (++i; i < generated.size() && !std::regex_match(generated[i], end); ++i) {
    const std::string t = plat::Trim(generated[i]);
    if (!t.empty() && !std::regex_match(t, noise)) block.push_back(t);
  }
  while (!block.empty() && std::regex_match(block.back(), exit)) block.pop_back();
  return block;
}

// Register addresses of the device module, as the generated texts name them.
std::map<std::string, std::string> RegisterTexts(const std::string& device, int core) {
  std::string text;
  plat::ReadFileBytes(cvtest::KitDir() + "/Includes/" + device + ".BAS", text);
  static const std::regex kRegister(R"(System (?:Port )?(\w+) As \w+ Volatile Absolute \$([0-9A-F]+))");
  std::map<std::string, std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), kRegister), e; it != e; ++it) {
    const std::string hex = (*it)[2];
    out[(*it)[1]] = "_C" + (core == 2 ? hex : std::to_string(std::stoull(hex, nullptr, 16)));
  }
  return out;
}

std::string Escape(const std::string& s) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(s, special, R"(\$&)");
}

// One expected line as a pattern: literal text with the placeholders of the table.
std::regex LinePattern(const std::string& line, const std::map<std::string, std::string>& registers,
                       std::string& fault) {
  static const std::map<std::string, std::string> kPlaceholders = {
      {"W", R"(M\d+_U16)"},   {"B", R"(M\d+_U08)"},         {"L", R"(M\d+_U32)"}, {"F", R"(M\d+_F32)"},
      {"Arr", R"(M\d+_U64)"}, {"T", R"([A-Z]\w*(\.\d+)?)"}, {"*", ".*"}};
  std::string pattern;
  size_t at = 0;
  while (at < line.size()) {
    const size_t open = line.find('{', at);
    const size_t close = open == std::string::npos ? open : line.find('}', open);
    if (close == std::string::npos) {
      pattern += Escape(line.substr(at));
      break;
    }
    pattern += Escape(line.substr(at, open - at));
    const std::string name = line.substr(open + 1, close - open - 1);
    if (name.rfind("R:", 0) == 0) {
      auto it = registers.find(name.substr(2));
      if (it == registers.end()) fault += "the device module declares no " + name.substr(2) + "\n";
      pattern += it != registers.end() ? Escape(it->second) : "<none>";
    } else if (kPlaceholders.count(name)) {
      pattern += kPlaceholders.at(name);
    } else {
      pattern += Escape(line.substr(open, close - open + 1));
    }
    at = close + 1;
  }
  return std::regex(pattern);
}

// Whether the expected lines appear in the block in their order; with exact, whether they are the
// block's lines.
bool Matches(const Lines& block, const Lines& expected, const std::map<std::string, std::string>& registers,
             std::string& fault, bool exact) {
  if (exact) {
    bool same = block.size() == expected.size();
    for (size_t i = 0; same && i < block.size(); ++i)
      same = std::regex_match(block[i], LinePattern(plat::Trim(expected[i]), registers, fault));
    if (!same) fault += "not exactly:\n" + plat::JoinCrLf(expected) + "\n";
    return same;
  }
  size_t at = 0;
  for (const std::string& want : expected) {
    const std::regex p = LinePattern(plat::Trim(want), registers, fault);
    while (at < block.size() && !std::regex_match(block[at], p)) ++at;
    if (at == block.size()) {
      fault += "missing: " + want + "\n";
      return false;
    }
    ++at;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The table test

class DeviceCommands : public ::testing::TestWithParam<TDeviceRoad> {
 protected:
  static void SetUpTestSuite() { kit_ = new CommandKit; }
  static void TearDownTestSuite() {
    delete kit_;
    kit_ = nullptr;
  }
  static CommandKit* kit_;
  cvtest::ScratchDir dir;
};
CommandKit* DeviceCommands::kit_ = nullptr;

TEST_P(DeviceCommands, EachCommandWritesItsShapeOrDrawsItsMessage) {
  const TDeviceRoad& c = GetParam();
  const TRoadInfo& road = kRoads[c.road];
  if (c.road == kNative8 && !cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm is not installed";
  const std::map<std::string, std::string> registers = RegisterTexts(c.device, c.core);
  std::vector<const TRow*> good;
  std::vector<const TRow*> failing;
  for (const TRow& row : kRows) {
    const std::string e = Expectation(row, c);
    ASSERT_FALSE(e.empty()) << "no cell for " << row.source;
    (e[0] == '!' || e == kUndeclared ? failing : good).push_back(&row);
  }

  // The commands that compile, in one program that goes on to the toolsuite.
  const TProgram program = ProgramOf(good);
  const TBuild b = Compile(*kit_, dir, "commands", program.lines, road.toolsuite, c.device);
  for (const TMessage& m : b.messages) EXPECT_NE(m.kind, "Error") << "line " << m.line << ": " << m.text;
  EXPECT_EQ(b.printed.find("ERROR]"), std::string::npos) << b.printed;
  ASSERT_FALSE(b.generated.empty()) << "no " << road.extension << " written\n" << b.printed;
  if (road.realBackEnd) {
    EXPECT_TRUE(b.hex) << "no HEX image\n" << b.printed;
  }
  for (size_t i = 0; i < good.size(); ++i) {
    const std::string e = Expectation(*good[i], c);
    const Lines block = SubBlock(b.generated, i);
    std::string fault;
    if (e == kNothing) {
      EXPECT_TRUE(block.empty()) << good[i]->source << " writes:\n" << plat::JoinCrLf(block);
    } else {
      const bool exact = e[0] == '#';
      EXPECT_TRUE(Matches(block, plat::Split(exact ? e.substr(1) : e, '\n'), registers, fault, exact))
          << good[i]->source << "\n"
          << fault << "in:\n"
          << plat::JoinCrLf(block);
    }
  }

  // Each command that must draw a message, compiled alone.
  for (const TRow* row : failing) {
    std::string e = Expectation(*row, c);
    if (e == kUndeclared) e = "!Identifier not declared : " + CalledName(row->source);
    const TProgram alone = ProgramOf({row});
    const TBuild f = Compile(*kit_, dir, "failing", alone.lines, road.toolsuite, c.device);
    const auto [first, last] = alone.rowLines[0];
    const bool only = e.rfind("!!", 0) == 0;
    const std::string want = e.substr(only ? 2 : 1);
    Lines at;
    for (const TMessage& m : f.messages)
      if (m.line >= first && m.line <= last && m.kind == "Error") at.push_back(m.text);
    if (only) {
      EXPECT_EQ(at, Lines{want}) << row->source << "\n" << f.printed;
    } else {
      EXPECT_NE(std::find(at.begin(), at.end(), want), at.end())
          << row->source << ": wanted \"" << want << "\"\n"
          << f.printed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceCommands, ::testing::ValuesIn(DeviceRoads()), [](const auto& info) {
  return info.param.device + "_" + kRoads[info.param.road].name;
});

// ---------------------------------------------------------------------------------------------
// The kit's own modules are quiet

// Every toolsuite with the devices of its core. In the library modes (reals, signed and unsigned
// integers by routine, set in the toolsuite's dodevurer.ini) the run-time routine declarations of
// the import lists are all in play.
struct TQuietCase {
  std::string name;
  const char* toolsuite;
  std::vector<std::string> devices;
  bool libraryModes;
};

void PrintTo(const TQuietCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<std::string> kPic18 = {"18F14K50", "18F25K22", "18F26K22",
                                         "18F45K22", "18F46K22", "18F452"};
const std::vector<std::string> kNative18 = {"18F14K50", "18F25K22", "18F26K22", "18F45K22", "18F46K22"};
const std::vector<std::string> kPic24 = {"24HJ128GP502"};
const std::vector<std::string> kPic32 = {"32MX150F128B", "32MX320F128H", "32MX795F512L"};

std::vector<TQuietCase> QuietCases() {
  const std::vector<std::pair<const char*, std::vector<std::string>>> suites = {
      {"Corvane 8", kNative18}, {"Quorvel", kPic18},      {"PICBasic PRO", kPic18}, {"Gravine", kPic18},
      {"Pellion", kPic18},      {"Microchip 16", kPic24}, {"Corvane 16", kPic24},   {"Gravine 24", kPic24},
      {"Microchip 32", kPic32}, {"Corvane 32", kPic32}};
  std::vector<TQuietCase> out;
  for (const auto& [suite, devices] : suites)
    for (bool library : {false, true}) {
      std::string name = std::string(suite) + (library ? "_library_modes" : "");
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      out.push_back({name, suite, devices, library});
    }
  return out;
}

// Arithmetic of every width, reals and comparisons (each operator on its own, so that every
// run-time routine a mode asks for is called, then routines inside and around others), and on
// the 8-bit core the serial output module.
Lines QuietProgram(bool core0) {
  Lines p = {"Dim A As Byte",    "Dim W As Word",     "Dim S As Short",
             "Dim L As Integer", "Dim U As UInteger", "Dim F As Float"};
  if (core0) p.insert(p.begin(), "Imports SerialOut");
  p.push_back("Sub Main()");
  if (core0) p.push_back("   Open()");
  for (const char* line :
       {"A = 3",       "W = 1000",         "S = -5",          "L = -70000",  "U = 80000", "F = 2.5",
        "A = A + 1",   "W = W * 3",        "W = W / 7",       "W = W Mod 5", "S = S - 2", "S = S * 3",
        "S = S / 2",   "L = L * L",        "L = L / 7",       "L = L Mod 3", "U = U - 1", "U = U / 3",
        "U = U Mod 5", "F = F * 2.0",      "F = F / 3.0",     "F = F + 1.5", "F = F - F", "If W < 5 Then",
        "   A = 2",    "End If",           "If S > -3 Then",  "   A = 4",    "End If",    "If U <> 7 Then",
        "   A = 5",    "End If",           "If F > 1.0 Then", "   A = 3",    "End If",    "If S <= -3 Then",
        "   A = 6",    "End If",           "If W >= 5 Then",  "   A = 7",    "End If",    "F = A + 3.0",
        "F = 2.5 * A", "S = S - 2 * S / 3"})
    p.push_back(std::string("   ") + line);
  if (core0) {
    p.push_back("   Show(\"A + A\", A + A)");
    p.push_back("   WriteUInt(U)");
    p.push_back("   NewLine()");
  }
  p.push_back("End Sub");
  return p;
}

class KitModules : public ::testing::TestWithParam<TQuietCase> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(KitModules, DrawNoMessageIntoAUsersBuild) {
  const TQuietCase& c = GetParam();
  if (std::string(c.toolsuite) == "Corvane 8" && !cvtest::Pic18ToolsAvailable())
    GTEST_SKIP() << "gpasm is not installed";
  CommandKit kit;
  if (c.libraryModes)
    kit.kit.write(std::string("bin/dodevurer/") + c.toolsuite + "/dodevurer.ini",
                  std::string("[") + c.toolsuite + "]\r\nFP=ieee\r\nSI=library\r\nUI=library\r\n");
  for (const std::string& device : c.devices) {
    SCOPED_TRACE(device);
    const bool core0 = device.rfind("18F", 0) == 0;
    // Compile names every message line that speaks of a file of the kit.
    const TBuild b = Compile(kit, dir, "quiet", QuietProgram(core0), c.toolsuite, device);
    for (const TMessage& m : b.messages) EXPECT_NE(m.kind, "Error") << "line " << m.line << ": " << m.text;
    EXPECT_FALSE(b.generated.empty() && std::string(c.toolsuite) != "Quorvel") << b.printed;
  }
}

INSTANTIATE_TEST_SUITE_P(Toolsuites, KitModules, ::testing::ValuesIn(QuietCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
