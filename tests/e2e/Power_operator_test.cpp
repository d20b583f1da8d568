// The power operator on every road: each row raises a base to an exponent four ways, variable ^
// variable, variable ^ constant, constant ^ variable and constant ^ constant (which the compiler
// folds), and every form must leave the row's value. The rows cover each whole type as base and
// exponent, exponents 0, 1, 2, 3, large ones whose products wrap at 32 bits and negative ones
// (only 1 and -1 keep a whole part), the bases 0, 1, -1, 2 and -3, reals with whole exponents
// (exact), and a few broken exponents through the logarithm (within a few units of single
// precision). A narrower result keeps the low bits of the 32-bit power (those rows have no
// folded form: a constant out of the result's range is an error).
//
// Every program runs on the simulated PIC18 (gpsim) and on the host run of the 32-bit road
// (support/host32) in each real format of that road: its own C float, and the microchip and ieee
// formats, where the real power is the C run-time routine and the whole powers stay BASIC.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Chip_run.h"
#include "support/Module_variables.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

struct TPowerRow {
  const char* baseType;
  const char* base;  // a constant's text
  const char* exponentType;
  const char* exponent;
  const char* resultType;
  double value;
  bool folds = true;       // false: the value is out of the result's range, kept as its low bits
  double tolerance = 0.0;  // relative; 0: exact
};

struct TPowerGroup {
  const char* name;
  std::vector<TPowerRow> rows;
};

void PrintTo(const TPowerGroup& g, std::ostream* os) {
  *os << g.name;
}

bool IsRealType(const std::string& t) {
  return t == "Single" || t == "Double";
}

int WholeBytes(const std::string& t) {
  if (t == "Byte" || t == "SByte") return 1;
  if (t == "UShort" || t == "Short") return 2;
  return 4;
}

bool IsSignedType(const std::string& t) {
  return t == "SByte" || t == "Short" || t == "Integer";
}

std::string Parenthesised(const char* constant) {
  return constant[0] == '-' ? "(" + std::string(constant) + ")" : std::string(constant);
}

// One result variable of a row: its form's letter and the row.
struct TForm {
  std::string variable;
  std::string text;  // the expression
  const TPowerRow* row;
};

std::vector<TForm> Forms(const TPowerGroup& g) {
  std::vector<TForm> forms;
  for (size_t i = 0; i < g.rows.size(); ++i) {
    const TPowerRow& r = g.rows[i];
    const std::string n = std::to_string(i);
    const std::string b = "B" + n;
    const std::string e = "E" + n;
    forms.push_back({"V" + n, b + " ^ " + e, &r});
    forms.push_back({"L" + n, b + " ^ " + Parenthesised(r.exponent), &r});
    forms.push_back({"K" + n, Parenthesised(r.base) + " ^ " + e, &r});
    if (r.folds) forms.push_back({"F" + n, Parenthesised(r.base) + " ^ " + Parenthesised(r.exponent), &r});
  }
  return forms;
}

Lines Program(const TPowerGroup& g) {
  Lines decls;
  Lines body = {"Sub Main()"};
  for (size_t i = 0; i < g.rows.size(); ++i) {
    const TPowerRow& r = g.rows[i];
    const std::string n = std::to_string(i);
    decls.push_back("Dim B" + n + " As " + r.baseType);
    decls.push_back("Dim E" + n + " As " + r.exponentType);
    body.push_back("   B" + n + " = " + r.base);
    body.push_back("   E" + n + " = " + r.exponent);
  }
  for (const TForm& f : Forms(g)) {
    decls.push_back("Dim " + f.variable + " As " + f.row->resultType);
    body.push_back("   " + f.variable + " = " + f.text);
  }
  body.push_back("End Sub");
  decls.insert(decls.end(), body.begin(), body.end());
  return decls;
}

float FloatOfBits(uint32_t bits) {
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A real's bytes (lowest address lowest) as the road holds it.
double RealOf(uint64_t raw, const std::string& road, int bytes) {
  if (bytes == 8) {
    double d = 0;
    std::memcpy(&d, &raw, sizeof d);
    return d;
  }
  const auto n = static_cast<uint32_t>(raw);
  if (road == "chip") {
    // The exponent in the first byte, then the sign and the mantissa from its top bits down.
    const uint32_t e = n & 0xFF;
    const uint32_t b1 = (n >> 8) & 0xFF;
    if (e == 0) return 0.0;
    return FloatOfBits(((b1 >> 7) << 31) | (e << 23) | ((b1 & 0x7F) << 16) | (((n >> 16) & 0xFF) << 8) |
                       (n >> 24));
  }
  if (road == "microchip") {
    // The exponent in the top byte, the sign in bit 7 of the byte below it.
    const uint32_t e = n >> 24;
    if (e == 0) return 0.0;
    return FloatOfBits((((n >> 23) & 1) << 31) | (e << 23) | (n & 0x7FFFFF));
  }
  return FloatOfBits(n);
}

// The bytes a form's result takes on a road: a Double is 64 bits only in the 32-bit road's own
// reals.
int BytesOf(const TForm& f, const std::string& road) {
  const std::string t = f.row->resultType;
  if (t == "Double") return road == "native" ? 8 : 4;
  if (t == "Single") return 4;
  return WholeBytes(t);
}

void ExpectForm(const TForm& f, uint64_t raw, const std::string& road) {
  const TPowerRow& r = *f.row;
  const std::string what = f.variable + " = " + f.text + " (" + r.base + " ^ " + r.exponent + " as " +
                           r.baseType + " ^ " + r.exponentType + " into " + r.resultType + ") on " + road;
  if (IsRealType(r.resultType)) {
    const double got = RealOf(raw, road, BytesOf(f, road));
    if (r.tolerance > 0)
      EXPECT_NEAR(got, r.value, r.tolerance * std::fabs(r.value)) << what;
    else
      EXPECT_EQ(got, r.value) << what;
    return;
  }
  const int bytes = WholeBytes(r.resultType);
  EXPECT_EQ(cvtest::Value_of(raw, bytes, IsSignedType(r.resultType)), static_cast<int64_t>(r.value)) << what;
}

class PowerOnTheChip : public ::testing::TestWithParam<TPowerGroup> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(PowerOnTheChip, EveryFormLeavesTheRowsValue) {
  const TPowerGroup& g = GetParam();
  const cvtest::Basic_build c = cvtest::Build_basic(dir, cvtest::On_pic18(Program(g)));
  const std::vector<TForm> forms = Forms(g);
  std::vector<cvtest::Module_variable> vars;
  for (const TForm& f : forms) vars.push_back({f.variable, BytesOf(f, "chip")});
  const cvtest::Chip_values v = cvtest::Run_and_read(dir, c, vars, 40000000);
  ASSERT_EQ(v.error, "");
  for (size_t i = 0; i < forms.size(); ++i) ExpectForm(forms[i], v.raw[i], "chip");
}

class PowerOnTheHost : public ::testing::TestWithParam<std::tuple<TPowerGroup, const char*>> {
 protected:
  cvtest::ScratchDir dir;
};

TEST_P(PowerOnTheHost, EveryFormLeavesTheRowsValue) {
  REQUIRE_HOST32();
  const auto& [g, format] = GetParam();
  const std::string road = format;
  const std::string kit = road == "native" ? cvtest::KitDir() : cvtest32::Real_format_kit(road);
  std::string printed;
  const std::string cPath = cvtest32::Compile_c32_with(kit, dir, cvtest::On_pic32(Program(g)), printed);
  std::string source;
  ASSERT_TRUE(plat::ReadFileBytes(cPath, source)) << printed;
  // The toolsuite's own compile went through: the routines' C compiles and links for the chip.
  EXPECT_TRUE(plat::FileExists(dir.file("prog.hex"))) << printed;
  cvtest::ScratchDir host;
  const cvtest32::Ram ram = cvtest32::RunOnHost(host, source);
  ASSERT_EQ(ram.error, "") << source;
  for (const TForm& f : Forms(g)) {
    const std::string name = cvtest32::Named(ram, f.variable);
    uint64_t raw = 0;
    for (int b = BytesOf(f, road) - 1; b >= 0; --b)
      raw = (raw << 8) | ram.Byte(name, static_cast<uint32_t>(b));
    ExpectForm(f, raw, road);
  }
}

const TPowerGroup kGroups[] = {
    {"UnsignedBases",
     {
         {"Byte", "2", "Byte", "0", "UInteger", 1},
         {"Byte", "2", "Byte", "1", "Byte", 2},
         {"Byte", "3", "Byte", "3", "Byte", 27},
         {"Byte", "0", "Byte", "0", "Byte", 1},
         {"Byte", "0", "Byte", "3", "UShort", 0},
         {"Byte", "1", "Byte", "200", "Byte", 1},
         {"Byte", "255", "Byte", "2", "UShort", 65025},
         {"UShort", "10", "Byte", "4", "UShort", 10000},
         {"UShort", "2", "UShort", "16", "UInteger", 65536},
         {"UInteger", "3", "Byte", "20", "UInteger", 3486784401.0},
         {"UInteger", "2", "UInteger", "31", "UInteger", 2147483648.0},
         {"Byte", "2", "UShort", "3", "Integer", 8},
     }},
    // The 32-bit products wrap; a narrower result keeps the low bits.
    {"WrappingPowers",
     {
         {"Byte", "2", "Byte", "32", "UInteger", 0},
         {"UShort", "3", "UShort", "40", "UInteger", 689956897},
         {"UInteger", "7", "Byte", "12", "UInteger", 956385313},
         {"Integer", "-3", "Byte", "21", "Integer", -1870418611},
         {"SByte", "-7", "Short", "13", "Integer", 1895237401},
         {"Byte", "4", "Byte", "5", "Byte", 0, false},
         {"Byte", "3", "Byte", "6", "Byte", 217, false},
         {"UShort", "300", "Byte", "2", "UShort", 24464, false},
         {"SByte", "-3", "Byte", "5", "SByte", 13, false},
         {"Short", "-2", "Byte", "17", "Short", 0, false},
     }},
    {"SignedBases",
     {
         {"SByte", "-3", "Byte", "3", "Short", -27},
         {"SByte", "-1", "Byte", "7", "SByte", -1},
         {"SByte", "-1", "Byte", "0", "SByte", 1},
         {"Short", "-2", "Byte", "15", "Short", -32768},
         {"Integer", "-2", "Integer", "31", "Integer", -2147483648.0},
         {"Short", "5", "SByte", "2", "Short", 25},
         {"Integer", "7", "Short", "0", "Integer", 1},
         {"SByte", "0", "SByte", "0", "SByte", 1},
         {"Integer", "2", "Integer", "30", "Integer", 1073741824},
         {"Short", "-3", "UShort", "2", "UShort", 9},
         {"Byte", "10", "Short", "3", "Short", 1000},
     }},
    // 1 / x ^ n has a whole part only for x = 1 and x = -1.
    {"NegativeExponents",
     {
         {"SByte", "2", "SByte", "-1", "SByte", 0},
         {"Short", "-3", "SByte", "-2", "Short", 0},
         {"Integer", "1", "Integer", "-7", "Integer", 1},
         {"SByte", "-1", "SByte", "-3", "SByte", -1},
         {"Short", "-1", "Short", "-4", "Short", 1},
         {"Integer", "0", "Short", "-1", "Integer", 0},
         {"Byte", "2", "SByte", "-1", "Byte", 0},
         {"UShort", "1", "Integer", "-3", "UShort", 1},
         {"Byte", "1", "Integer", "-2147483648", "Byte", 1},
         {"Integer", "-1", "Integer", "-2147483647", "Integer", -1},
     }},
    {"RealsWithWholeExponents",
     {
         {"Single", "1.5", "Byte", "2", "Single", 2.25},
         {"Single", "-2.0", "SByte", "3", "Single", -8},
         {"Double", "0.5", "Short", "-3", "Double", 8},
         {"Single", "2.0", "Single", "-2.0", "Single", 0.25},
         {"Double", "-3.0", "Double", "4.0", "Double", 81},
         {"Single", "0.0", "Single", "0.0", "Single", 1},
         {"Single", "0.0", "Byte", "3", "Single", 0},
         {"Single", "10.0", "Integer", "6", "Single", 1000000},
         {"Byte", "3", "Single", "2.0", "Single", 9},
         {"SByte", "-2", "Double", "-1.0", "Double", -0.5},
         {"Single", "1.25", "Integer", "0", "Single", 1},
         {"Double", "2.0", "Byte", "24", "Double", 16777216},
         {"Single", "-1.0", "Single", "-5.0", "Single", -1},
         {"Single", "-8.0", "Single", "0.5", "Single", 0},  // no real root of a negative base
     }},
    {"RealsWithBrokenExponents",
     {
         {"Single", "4.0", "Single", "0.5", "Single", 2, true, 2e-6},
         {"Single", "2.0", "Single", "0.5", "Single", 1.41421356, true, 2e-6},
         {"Double", "10.0", "Single", "1.5", "Double", 31.6227766, true, 2e-6},
         {"Single", "0.25", "Double", "1.5", "Single", 0.125, true, 2e-6},
         {"Single", "1000.0", "Single", "-0.25", "Single", 0.177827941, true, 2e-6},
         {"Byte", "2", "Single", "10.5", "Single", 1448.15468, true, 2e-6},
     }},
};

INSTANTIATE_TEST_SUITE_P(Power, PowerOnTheChip, ::testing::ValuesIn(kGroups), CVTEST_NAME_BY(name));
INSTANTIATE_TEST_SUITE_P(Power, PowerOnTheHost,
                         ::testing::Combine(::testing::ValuesIn(kGroups),
                                            ::testing::Values("native", "microchip", "ieee")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// ---- a program without a power ----------------------------------------------------------------

// A kit like the built one whose run-time modules have the BASIC routines cut out (each "#else"
// branch up to its "#endif"), as the modules were before they held them.
std::string KitWithoutBasicRoutines(const cvtest::ScratchDir& at) {
  namespace fs = std::filesystem;
  const fs::path kit = cvtest::KitDir();
  const fs::path to = at.path();
  fs::copy_file(kit / "Corvane", to / "Corvane");
  for (const fs::directory_entry& e : fs::directory_iterator(kit))
    if (e.path().filename() != "Corvane" && e.path().filename() != "Library")
      fs::create_symlink(e.path(), to / e.path().filename());
  fs::copy(kit / "Library", to / "Library", fs::copy_options::recursive);
  for (const char* module : {"mcu08/runtime08.bas", "mcu32/runtime32.bas"}) {
    const std::string path = (to / "Library" / "sys.imports" / module).string();
    std::string text;
    EXPECT_TRUE(plat::ReadFileBytes(path, text)) << path;
    Lines kept;
    bool cutting = false;
    for (const std::string& line : plat::SplitLines(text)) {
      if (line == "#else") cutting = true;
      if (line == "#endif") cutting = false;
      if (!cutting) kept.push_back(line);
    }
    EXPECT_TRUE(plat::WriteFileAtomic(path, plat::JoinLinesCrLf(kept) + "\r\n")) << path;
  }
  return to.string();
}

// The file a build wrote, with the folders of the source and of the kit taken out.
std::string Output(const std::string& folder, const std::string& kit, const std::string& file) {
  std::string text;
  EXPECT_TRUE(plat::ReadFileBytes(plat::JoinPath(folder, file), text)) << folder << "/" << file;
  for (const std::string& path : {folder, kit}) {
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
      text.replace(at, path.size(), "<folder>");
    std::string upper = path;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (size_t at = text.find(upper); at != std::string::npos; at = text.find(upper, at))
      text.replace(at, upper.size(), "<folder>");
  }
  std::string kept;
  for (const std::string& line : plat::SplitLines(text))
    if (line.find("Time") == std::string::npos && line.find("GPASM") == std::string::npos)
      kept += line + "\n";
  return kept;
}

// The routines a program does not use write no code and take no procedure number: a program with
// procedures of its own and no power compiles to the same assembler, debug and results files (and
// C file) as with a kit whose modules hold no such routine, and names none of them.
TEST(PowerRoutinesUnused, LeaveTheOutputsOfAProgramWithoutAPowerAsTheyWere) {
  REQUIRE_HOST32();
  cvtest::ScratchDir kitFolder;
  const std::string bare = KitWithoutBasicRoutines(kitFolder);
  const Lines program = {"Dim X As Integer",    "Dim Y As Single", "Function Twice(p As Integer) As Integer",
                         "   Twice = p * 2",    "End Function",    "Sub Advance()",
                         "   X = Twice(X) + 1", "   Y = Y * 1.5",  "End Sub",
                         "Sub Main()",          "   X = 3",        "   Y = 2.0",
                         "   Advance()",        "End Sub"};
  const struct {
    const char* suite;
    Lines lines;
    std::vector<const char*> files;
  } roads[] = {
      {"Corvane 8", cvtest::On_pic18(program), {".asm", ".idf", ".cvp", ".hex"}},
      {"Corvane 32", cvtest::On_pic32(program), {".c", ".cvp", ".hex"}},
  };
  for (const auto& road : roads) {
    cvtest::ScratchDir withRoutines;
    cvtest::ScratchDir without;
    const std::string source = plat::JoinLinesCrLf(road.lines) + "\r\n";
    const std::string kits[] = {cvtest::KitDir(), bare};
    const cvtest::ScratchDir* dirs[] = {&withRoutines, &without};
    for (int i = 0; i < 2; ++i) {
      plat::ProcessOptions o;
      o.program = plat::JoinPath(kits[i], "Corvane");
      o.args = {dirs[i]->write("prog.bas", source), std::string("-t") + road.suite};
      o.workingFolder = dirs[i]->path();
      o.timeoutMs = 120000;
      const plat::ProcessResult r = plat::RunProcess(o);
      ASSERT_TRUE(plat::FileExists(dirs[i]->file("prog.hex"))) << road.suite << "\n"
                                                               << r.output << r.errorOutput;
    }
    for (const char* ext : road.files) {
      const std::string file = std::string("prog") + ext;
      const std::string now = Output(withRoutines.path(), cvtest::KitDir(), file);
      EXPECT_EQ(now, Output(without.path(), bare, file)) << road.suite << " " << file;
      EXPECT_EQ(plat::LowerAscii(now).find("expon"), std::string::npos) << road.suite << " " << file;
    }
  }
}

}  // namespace
