// The generated-code kernels of tests/bench (16- and 32-bit multiply and divide, CRC-16, a
// bubble sort and a memory copy) compiled through the kit's console compiler for the 18F25K22
// and run on gpsim's model of its core. scripts/bench prints their ROM bytes and cycles; here
// only their results count: each kernel leaves its result bytes at $500-$502 and writes 1 to
// its done mark at $50F (high in RAM, above every variable the compiler places), and the
// expected bytes were worked out apart from the compiler.
//
// The kernels are read from the source tree as they are, so that a kernel the benchmark runs is
// a kernel this suite proves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Paths.h"
#include "support/Basic_build.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

struct TKernelCase {
  const char* name;
  uint8_t result[3];  // bytes at $500, $501 and $502
};

class BenchKernels : public ::testing::TestWithParam<TKernelCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(BenchKernels, ComputeTheirResultsOnTheChip) {
  const TKernelCase& t = GetParam();
  const std::string file = std::string(t.name) + ".bas";
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/tests/bench/" + file, source)) << file;
  const std::string path = dir.write(file, source);

  const cvtest::Basic_build c = cvtest::Build_basic_file(dir, path);
  const std::string hex = dir.file(std::string(t.name) + ".hex");
  ASSERT_TRUE(plat::FileExists(hex)) << c.printed;

  // The slowest kernel (32-bit divide) is done after about 90,000 cycles.
  const cvtest::SimResult run = cvtest::Simulate(
      dir.path(), "p18f26k22", hex,
      {"break c 400000", "run", "reg(0x500)", "reg(0x501)", "reg(0x502)", "reg(0x50f)"}, 60000);
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x50F), 1) << "the kernel did not finish\n" << run.output;
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(run.Reg(0x500 + i), t.result[i]) << "byte at $50" << i;
}

INSTANTIATE_TEST_SUITE_P(
    Kernels, BenchKernels,
    ::testing::Values(
        // Sum of 1234 * I / (I + 3) for I = 1 to 50, in Words: 51591 = $C987.
        TKernelCase{"mul16", {0x87, 0xC9, 0x00}},
        // Sum of 123456 * I / (I + 3) for I = 1 to 50, in LongWords: 5164054 = $4ECC16.
        TKernelCase{"mul32", {0x16, 0xCC, 0x4E}},
        // CRC-16 with polynomial $1021 from $FFFF over I * 7 + 1 for I = 0 to 63: $589C.
        TKernelCase{"crc16", {0x9C, 0x58, 0x00}},
        // I * 37 + 11 for I = 0 to 31 sorted: 11 first, 242 last, all 31 neighbour pairs in order.
        TKernelCase{"sort32", {11, 242, 31}},
        // Sum of I Xor $5A for I = 0 to 127 is 8128 = $1FC0; the last byte is 127 Xor $5A = $25.
        TKernelCase{"copy128", {0xC0, 0x1F, 0x25}}),
    CVTEST_NAME_BY(name));

}  // namespace
