#include "support/Module_variables.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/Text.h"

namespace cvtest {

std::vector<std::string> On_pic18(const std::vector<std::string>& body) {
  std::vector<std::string> lines = {"Device = 18F25K22", "Clock = 16", "Config FOSC = INTIO67, WDTEN = OFF",
                                    "#option _showvar = true"};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

std::vector<std::string> On_pic32(const std::vector<std::string>& body) {
  std::vector<std::string> lines = {"Device = 32MX150F128B", "Clock = 40", "#option _showvar = true"};
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

std::optional<uint32_t> Module_variable_address(const std::string& assembler, const std::string& name) {
  const std::regex row("^" + name + R"(_M\d+_[USF]\d+\s+equ\s+(\d+)\s*$)", std::regex::icase);
  std::smatch m;
  for (const std::string& line : plat::SplitLines(assembler))
    if (std::regex_match(line, m, row)) return static_cast<uint32_t>(std::stoul(m[1].str()));
  return std::nullopt;
}

int64_t Value_of(uint64_t raw, int bytes, bool isSigned) {
  if (!isSigned || bytes >= 8) return static_cast<int64_t>(raw);
  const int shift = 64 - 8 * bytes;
  return static_cast<int64_t>(raw << shift) >> shift;
}

Chip_values Run_and_read(const ScratchDir& dir, const Basic_build& build,
                         const std::vector<Module_variable>& vars, uint64_t guard) {
  Chip_values out;
  if (build.hexPath.empty()) {
    out.error = "no image was written\n" + build.printed;
    return out;
  }
  std::vector<std::string> reads;
  std::vector<uint32_t> at;
  for (const Module_variable& v : vars) {
    const std::optional<uint32_t> a = Module_variable_address(build.assembler, v.name);
    if (!a) {
      out.error = "no RAM line for " + v.name + "\n" + build.printed;
      return out;
    }
    at.push_back(*a);
    for (int b = 0; b < v.bytes; ++b) reads.push_back("reg(" + std::to_string(*a + b) + ")");
  }
  out.run = Run_on_chip(dir.path(), build.hexPath, build.Beside(".lst"), guard, reads);
  if (!out.run.Passed()) {
    out.error = out.run.Report();
    return out;
  }
  for (size_t i = 0; i < vars.size(); ++i) {
    uint64_t raw = 0;
    for (int b = vars[i].bytes - 1; b >= 0; --b) {
      const std::optional<uint8_t> byte = out.run.sim.Reg(at[i] + static_cast<uint32_t>(b));
      if (!byte) {
        out.error = vars[i].name + " was not read";
        return out;
      }
      raw = (raw << 8) | *byte;
    }
    out.raw.push_back(raw);
  }
  return out;
}

void Expect_values_on_chip(const ScratchDir& dir, const Basic_build& build,
                           const std::vector<Expected_variable>& expected, uint64_t guard) {
  ASSERT_FALSE(build.hexPath.empty()) << build.printed;
  std::vector<Module_variable> vars;
  for (const Expected_variable& e : expected) vars.push_back({e.name, e.bytes});
  const Chip_values v = Run_and_read(dir, build, vars, guard);
  ASSERT_EQ(v.error, "");
  for (size_t i = 0; i < expected.size(); ++i) {
    const Expected_variable& e = expected[i];
    EXPECT_EQ(Value_of(v.raw[i], e.bytes, e.isSigned), e.value) << e.name << " on the chip";
  }
}

}  // namespace cvtest
