#include "dodevurer/toolchain32/cGccWrapper.h"

#include <gtest/gtest.h>

#include <ostream>

#include "dodevurer/CaseName.h"

#include <algorithm>

namespace {

using namespace ts::tc32;
using V = std::vector<std::string>;

V Rest(const TGccPlan& plan) {
  // The arguments after the base flags and the include folder.
  size_t skip = BaseFlags().size() + 2;
  return V(plan.args.begin() + static_cast<std::ptrdiff_t>(std::min(skip, plan.args.size())),
           plan.args.end());
}

TEST(TranslateGccArgs, TheDriversCompileLine) {
  V in = {"-I/kit/gcc/pic32mx/include",
          "-B/kit/gcc/pic32mx/bin",
          "-B/kit/gcc/pic32mx/bin/gcc/pic32mx/4.5.1",
          "-O1",
          "-c",
          "-mno-smart-io",
          "-w",
          "-g",
          "-save-temps",
          "-mips32r2",
          "-mabi=32",
          "-fno-short-double",
          "-mprocessor=32MX150F128B",
          "-x",
          "c",
          "blink.c",
          "-oblink.o"};
  TGccPlan plan = TranslateGccArgs(in, "/kit/gcc/pic32mx/include");
  ASSERT_EQ(plan.error, "");
  ASSERT_NE(plan.device, nullptr);
  EXPECT_EQ(plan.device->name, "32MX150F128B");
  EXPECT_EQ(V(plan.args.begin(), plan.args.begin() + 4), (V{"-march=m4k", "-EL", "-msoft-float", "-G0"}));
  V defines = DeviceDefines(*plan.device);
  V want = {"-I/kit/gcc/pic32mx/include", "-O1", "-c", "-w", "-g", "-save-temps=obj", "-mabi=32"};
  want.insert(want.end(), defines.begin(), defines.end());
  for (const char* a : {"-x", "c", "blink.c", "-oblink.o"}) want.push_back(a);
  EXPECT_EQ(Rest(plan), want);
  ASSERT_EQ(plan.cSources.size(), 1u);
  EXPECT_EQ(plan.args[plan.cSources[0]], "blink.c");
}

TEST(TranslateGccArgs, DeviceDefinesFromTheTable) {
  const TDevice32* d = FindDevice("PIC32mx795f512l");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(DeviceDefines(*d),
            (V{"-D__PIC32MX__", "-D__PIC32MX", "-D__32MX795F512L__", "-D__PIC32MX795F512L__",
               "-D__CV32_SERIES=3", "-D__CV32_FLASH_SIZE=0x80000", "-D__CV32_RAM_SIZE=0x20000",
               "-D__CV32_BOOT_FLASH_SIZE=0x3000", "-D__CV32_MAX_CLOCK=80000000u"}));
}

TEST(TranslateGccArgs, UnknownProcessorIsAnError) {
  TGccPlan plan = TranslateGccArgs({"-mprocessor=32MX999F512L", "x.c"}, "");
  EXPECT_EQ(plan.error, "unknown processor '32MX999F512L'");
}

TEST(TranslateGccArgs, SourcesAndOptionValues) {
  // "-o x.c" names an output, not a source; "-x c" makes any input C; other inputs are passed on.
  TGccPlan plan = TranslateGccArgs({"-B", "/chip/bin", "-o", "out.c", "a.C", "-x", "c", "b.txt", "-x", "none",
                                    "c.s", "-include", "h.c", "-msmart-io=1", "-mips32"},
                                   "/inc");
  EXPECT_EQ(Rest(plan),
            (V{"-o", "out.c", "a.C", "-x", "c", "b.txt", "-x", "none", "c.s", "-include", "h.c"}));
  V sources;
  for (size_t i : plan.cSources) sources.push_back(plan.args[i]);
  EXPECT_EQ(sources, (V{"a.C", "b.txt"}));
}

struct RewriteCase {
  const char* name;
  const char* in;
  const char* out;
  V handlers;  // "name vector line"
};

// Shown in test names and failures.
void PrintTo(const RewriteCase& c, std::ostream* os) {
  *os << cvtest::CaseName(c.name);
}

class RewriteInterrupts : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteInterrupts, Text) {
  std::vector<TInterruptHandler> found;
  EXPECT_EQ(RewriteInterruptHeads(GetParam().in, found), GetParam().out);
  V got;
  for (const auto& h : found) got.push_back(h.name + " " + h.vector + " " + std::to_string(h.line));
  EXPECT_EQ(got, GetParam().handlers);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewriteInterrupts,
    ::testing::Values(
        RewriteCase{"GeneratedHead",
                    "int x;\r\nvoid __attribute__((interrupt(ipl2), vector(8))) TMR2(void) {\r\n};\r\n",
                    "int x;\r\nvoid __attribute__((interrupt, used)) TMR2(void) {\r\n};\r\n",
                    {"TMR2 8 2"}},
        RewriteCase{"OrderAndOtherAttributesKept",
                    "void __attribute__ (( vector( _UART_1_VECTOR ), nomips16, interrupt(IPL3SOFT) ))\n  U1 "
                    "(void) {}\n",
                    "void __attribute__((nomips16, interrupt, used))\n  U1 (void) {}\n",
                    {}},  // the name is on the next line: no head, no vector stub
        RewriteCase{"NameOnTheSameLine",
                    "void __attribute__((vector(4*2), interrupt(ipl1))) T(void) {}",
                    "void __attribute__((interrupt, used)) T(void) {}",
                    {"T 4*2 1"}},
        RewriteCase{"InterruptWithoutVector",
                    "void __attribute__((interrupt(ipl7))) h(void) {}",
                    "void __attribute__((interrupt, used)) h(void) {}",
                    {}},
        RewriteCase{"OtherAttributesUntouched",
                    "int a __attribute__((section(\".vram\")));",
                    "int a __attribute__((section(\".vram\")));",
                    {}},
        RewriteCase{"CommentsStringsAndDirectivesUntouched",
                    "// void __attribute__((interrupt(ipl2), vector(8))) A(void)\n"
                    "/* __attribute__((vector(9))) B( */ char* s = \"__attribute__((vector(1))) C(\";\n"
                    "#define ISR(v) __attribute__((interrupt(ipl1), vector(v)))\n",
                    "// void __attribute__((interrupt(ipl2), vector(8))) A(void)\n"
                    "/* __attribute__((vector(9))) B( */ char* s = \"__attribute__((vector(1))) C(\";\n"
                    "#define ISR(v) __attribute__((interrupt(ipl1), vector(v)))\n",
                    {}},
        RewriteCase{
            "LinesCounted",
            "/* one\ntwo */\n#if 1\n#endif\nvoid __attribute__((interrupt(ipl2), vector(3))) D(void) {}\n",
            "/* one\ntwo */\n#if 1\n#endif\nvoid __attribute__((interrupt, used)) D(void) {}\n",
            {"D 3 5"}},
        RewriteCase{"Unbalanced",
                    "void __attribute__((interrupt(ipl2), vector(3)) D(void) {}\n",
                    "void __attribute__((interrupt(ipl2), vector(3)) D(void) {}\n",
                    {}},
        RewriteCase{"IdentifierPrefixNotMatched",
                    "my__attribute__((vector(3))) D(void) {}",
                    "my__attribute__((vector(3))) D(void) {}",
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VectorStubs, RangeCheckAndJumpUnderTheHeadsLine) {
  std::string s = VectorStubs({{"TMR2", "8", 12}}, "dir/a \"b\".c");
  EXPECT_NE(s.find("#line 12 \"dir/a \\\"b\\\".c\"\n"), std::string::npos) << s;
  EXPECT_NE(
      s.find("_Static_assert((8) >= 0 && (8) < 64, \"interrupt vector of TMR2 out of range (0 to 63)\");"),
      std::string::npos);
  EXPECT_NE(s.find(".pushsection .vector_%0"), std::string::npos);
  EXPECT_NE(s.find("j TMR2"), std::string::npos);
  EXPECT_NE(s.find(": : \"i\"(8)"), std::string::npos);
}

}  // namespace
