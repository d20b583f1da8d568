// Arrays, structures, strings, constant tables and run-time routines of whole BASIC programs on the
// 32-bit road: the console
// compiler writes the C file for the default PIC32MX device, the file is built unedited for the
// host against the stand-in device header and the run-time of tests/support/host32, run, and its
// variables are read by name from the RAM it leaves ("_showvar" puts the BASIC names into the C
// names). An array is read from its lowest address line, since each element the program names
// with a constant index has a line of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

// The variables of a program after it ran, by their BASIC names and element indexes.
struct Vars {
  cvtest32::Ram ram;

  // The lowest address of the BASIC variable: "<name>_<class><offset>_<kind><bits>".
  uint32_t Base(const std::string& name) const {
    const std::regex key(name + R"(_[MLP]\d+_[US]\d+)");
    bool found = false;
    uint32_t lowest = 0;
    for (const auto& [n, at] : ram.address)
      if (std::regex_match(n, key) && (!found || at < lowest)) {
        lowest = at;
        found = true;
      }
    if (!found) ADD_FAILURE() << "no variable " << name;
    return lowest;
  }
  uint8_t At(uint32_t at) const {
    if (at < ram.systemRam || at - ram.systemRam >= ram.bytes.size()) {
      ADD_FAILURE() << "address 0x" << std::hex << at << " lies outside the RAM image";
      return 0;
    }
    return ram.bytes[at - ram.systemRam];
  }
  // Element i of bytesWide bytes of the variable, unsigned or sign-extended.
  uint32_t U(const std::string& name, int bytesWide, uint32_t i = 0) const {
    const uint32_t at = Base(name) + i * static_cast<uint32_t>(bytesWide);
    uint32_t v = 0;
    for (int b = bytesWide - 1; b >= 0; --b) v = (v << 8) | At(at + static_cast<uint32_t>(b));
    return v;
  }
  int32_t S(const std::string& name, int bytesWide, uint32_t i = 0) const {
    const int shift = 32 - 8 * bytesWide;
    return static_cast<int32_t>(U(name, bytesWide, i) << shift) >> shift;
  }
  // The zero-ended text from a byte offset of the variable.
  std::string Str(const std::string& name, uint32_t offset = 0) const {
    std::string s;
    const uint32_t at = Base(name) + offset;
    for (uint32_t i = 0; i < 64; ++i) {
      const uint8_t c = At(at + i);
      if (c == 0) return s;
      s += static_cast<char>(c);
    }
    return s + "...";
  }
};

class CRuntimeArrays : public ::testing::Test {
 protected:
  // Compiles the program for the default PIC32MX device; the C file's text (empty on failure).
  std::string CompileToC(const std::string& name, const std::string& text) {
    const cvtest32::BasicBuild b = cvtest32::CompileBasic(scratch, name, text);
    messages = b.output;
    results = b.results;
    return b.c;
  }
  Vars RunOnHost(const std::string& source) { return Vars{cvtest32::RunOnHost(scratch, source)}; }

  cvtest::ScratchDir scratch;
  std::string messages;
  std::string results;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Arrays of every integer width and sign, elements named by constant and by run-time indexes,
// read and written, summed in loops, passed by reference to subs that fill and store through
// them, and the bounds of an array and of an open array parameter.
const std::vector<std::string> kArrays = {
    "Device = 32MX150F128B",
    "Clock = 40",
    "#option _showvar = true",
    "Dim Bytes(5) As Byte",
    "Dim Words(4) As Word",
    "Dim Longs(3) As LongWord",
    "Dim SBytes(3) As ShortInt",
    "Dim Ints(3) As Integer",
    "Dim I As Byte",
    "Dim J As Byte",
    "Dim Got As Byte",
    "Dim W3 As Word",
    "Dim Sum As Word",
    "Dim LSum As LongWord",
    "Dim SB As ShortInt",
    "Dim Neg As Integer",
    "Dim UB As Byte",
    "Dim FillBound As Byte",
    "",
    "Sub Fill(ByRef pItems() As Byte, pValue As Byte)",
    "   Dim K As Byte",
    "   For K = 0 To UBound(pItems)",
    "      pItems(K) = pValue + K",
    "   Next",
    "   FillBound = UBound(pItems)",
    "End Sub",
    "",
    "Sub PutWord(ByRef pItems() As Word, pIndex As Byte, pValue As Word)",
    "   pItems(pIndex) = pValue",
    "End Sub",
    "",
    "Sub Main()",
    "   Bytes(0) = 7",
    "   Bytes(4) = 9",
    "   I = 2",
    "   Bytes(I) = 33",
    "   Got = Bytes(I) + Bytes(0)",
    "   Words(1) = 1000",
    "   Words(I) = Words(1) * 3",
    "   W3 = Words(I) + 1",
    "   Words(3) = $FFFF",
    "   Words(3) = Words(3) + 2",
    "   Longs(2) = 100000",
    "   Longs(0) = Longs(2) + 5",
    "   Longs(1) = Longs(0) * 3",
    "   LSum = 0",
    "   For J = 0 To 2",
    "      LSum = LSum + Longs(J)",
    "   Next",
    "   SBytes(1) = -5",
    "   SBytes(I) = SBytes(1) * 3",
    "   SB = SBytes(2)",
    "   Ints(I) = -1234",
    "   Ints(0) = Ints(2) * 2",
    "   Neg = Ints(0) - Ints(2)",
    "   UB = UBound(Words)",
    "   PutWord(Words, 0, 4321)",
    "   Sum = 0",
    "   For J = 0 To UBound(Words)",
    "      Sum = Sum + Words(J)",
    "   Next",
    "   Fill(Bytes, 40)",
    "End Sub",
};

TEST_F(CRuntimeArrays, IntegerArraysComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string c = CompileToC("arrays", Lines(kArrays));
  ASSERT_FALSE(c.empty()) << messages;
  const Vars ram = RunOnHost(c);
  ASSERT_EQ(ram.ram.error, "") << c;
  EXPECT_EQ(ram.U("Got", 1), 40u) << "a run-time index read back, plus a constant index";
  // Fill wrote every element through the open array parameter: 40 + its index.
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(ram.U("Bytes", 1, i), 40 + i) << "Bytes(" << i << ")";
  EXPECT_EQ(ram.U("FillBound", 1), 4u) << "the bound the open array was handed";
  const uint32_t words[] = {4321, 1000, 3000, 1};
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(ram.U("Words", 2, i), words[i]) << "Words(" << i << ")";
  EXPECT_EQ(ram.U("W3", 2), 3001u);
  EXPECT_EQ(ram.U("Sum", 2), 4321u + 1000u + 3000u + 1u) << "a loop over the elements up to UBound";
  EXPECT_EQ(ram.U("UB", 1), 3u);
  const uint32_t longs[] = {100005, 300015, 100000};
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(ram.U("Longs", 4, i), longs[i]) << "Longs(" << i << ")";
  EXPECT_EQ(ram.U("LSum", 4), 500020u);
  EXPECT_EQ(ram.S("SBytes", 1, 1), -5);
  EXPECT_EQ(ram.S("SBytes", 1, 2), -15);
  EXPECT_EQ(ram.S("SB", 1), -15) << "a signed element read into a signed byte";
  // Integer is 32 bits on this core.
  EXPECT_EQ(ram.S("Ints", 4, 2), -1234);
  EXPECT_EQ(ram.S("Ints", 4, 0), -2468);
  EXPECT_EQ(ram.S("Neg", 4), -1234);
  // The elements of each array lie one after another from the array's start, each word and long
  // at its own width's alignment.
  EXPECT_EQ(ram.Base("Words") % 4, 0u);
  EXPECT_EQ(ram.Base("Longs") % 4, 0u);
  EXPECT_EQ(ram.Base("Ints") % 4, 0u);
}

// ADDRESSOF of a ByRef parameter is the address the parameter holds: the caller's variable's, as
// ADDRESSOF of the variable itself gives it.
TEST_F(CRuntimeArrays, TheAddressOfAReferenceParameterIsTheCallersVariable) {
  REQUIRE_HOST32();
  const std::string c = CompileToC(
      "where",
      Lines({"Device = 32MX150F128B", "Clock = 40", "#option _showvar = true", "Dim Value As Byte",
             "Dim Count As Word", "Dim Where As LongWord", "Dim Again As LongWord", "Dim Direct As LongWord",
             "Sub Locate(ByRef P As Byte)", "   Where = AddressOf(P)", "End Sub",
             "Sub LocateWord(ByRef Q As Word)", "   Again = AddressOf(Q)", "End Sub", "Sub Main()",
             "   Locate(Value)", "   LocateWord(Count)", "   Direct = AddressOf(Value)", "End Sub"}));
  ASSERT_FALSE(c.empty()) << messages;
  const Vars ram = RunOnHost(c);
  ASSERT_EQ(ram.ram.error, "") << c;
  EXPECT_EQ(ram.U("Where", 4), ram.Base("Value"));
  EXPECT_EQ(ram.U("Direct", 4), ram.Base("Value"));
  EXPECT_EQ(ram.U("Again", 4), ram.Base("Count"));
}

// A structure copied whole and read by members, an array of strings written by constant and
// run-time indexes and joined, and a word array filled through a sub.
const std::vector<std::string> kStructuresAndStrings = {
    "Device = 32MX150F128B",
    "Clock = 40",
    "#option _showvar = true",
    "Structure TPoint",
    "   X As Byte",
    "   Y As Word",
    "   Z As LongWord",
    "End Structure",
    "Dim P As TPoint",
    "Dim Q As TPoint",
    "Dim Names(3) As String(8)",
    "Dim N As String",
    "Dim Total As LongWord",
    "Dim I As Byte",
    "Dim UB As Byte",
    "Dim Ws(3) As Word",
    "Sub SetWord(ByRef pItems() As Word, pIndex As Byte, pValue As Word)",
    "   pItems(pIndex) = pValue",
    "End Sub",
    "Sub Main()",
    "   P.X = 3",
    "   P.Y = 1000",
    "   P.Z = 70000",
    "   Q = P",
    "   Total = Q.Z + Q.Y + Q.X",
    "   Names(0) = \"ab\"",
    "   I = 1",
    "   Names(I) = \"cde\"",
    "   Names(2) = Names(0) + Names(1)",
    "   N = Names(2)",
    "   UB = UBound(Names)",
    "   SetWord(Ws, 2, 4321)",
    "   SetWord(Ws, 0, 7)",
    "End Sub",
};

TEST_F(CRuntimeArrays, StructuresAndStringArraysComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string c = CompileToC("records", Lines(kStructuresAndStrings));
  ASSERT_FALSE(c.empty()) << messages;
  const Vars ram = RunOnHost(c);
  ASSERT_EQ(ram.ram.error, "") << c;
  EXPECT_EQ(ram.U("Total", 4), 71003u) << "the members of the copy";
  for (uint32_t i = 0; i < 12; ++i)
    EXPECT_EQ(ram.At(ram.Base("Q") + i), ram.At(ram.Base("P") + i)) << "byte " << i << " of the copy";
  EXPECT_EQ(ram.Str("Names", 0), "ab");
  EXPECT_EQ(ram.Str("Names", 8), "cde") << "an element named by a run-time index";
  EXPECT_EQ(ram.Str("Names", 16), "abcde") << "two elements joined";
  EXPECT_EQ(ram.Str("N"), "abcde");
  EXPECT_EQ(ram.U("UB", 1), 2u);
  EXPECT_EQ(ram.U("Ws", 2, 0), 7u);
  EXPECT_EQ(ram.U("Ws", 2, 1), 0u);
  EXPECT_EQ(ram.U("Ws", 2, 2), 4321u);
}

// A module string and a local string assigned, joined and compared: each is declared as the C
// array of its characters, as long as its room, and the comparisons jump as the texts say.
const std::vector<std::string> kStrings = {
    "Device = 32MX150F128B",
    "Clock = 40",
    "#option _showvar = true",
    "Dim S As String",
    "Dim T As String(12)",
    "Dim Same As Byte",
    "Dim Differ As Byte",
    "Dim Equal As Byte",
    "Sub Work()",
    "   Dim Loc As String(10)",
    "   Loc = \"abc\"",
    "   Loc = Loc + \"de\"",
    "   T = Loc + S",
    "   If Loc = \"abcde\" Then",
    "      Same = 1",
    "   End If",
    "   If Loc <> S Then",
    "      Differ = 1",
    "   End If",
    "   If Loc = S Then",
    "      Equal = 1",
    "   End If",
    "End Sub",
    "Sub Main()",
    "   S = \"xy\"",
    "   S = S + \"z\"",
    "   Work()",
    "End Sub",
};

TEST_F(CRuntimeArrays, ModuleAndLocalStringsComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string c = CompileToC("strings", Lines(kStrings));
  ASSERT_FALSE(c.empty()) << messages;
  // The C objects of the strings: unsigned char arrays of the strings' rooms.
  const std::regex declared(R"(extern\s+(?:volatile )?unsigned char (\w+)\[(\d+)\])");
  std::map<std::string, int> arrays;
  for (std::sregex_iterator it(c.begin(), c.end(), declared), end; it != end; ++it)
    arrays[(*it)[1].str().substr(0, (*it)[1].str().find('_'))] = std::stoi((*it)[2].str());
  // Each is its declared room, the zero included, never enlarged by what is assigned to it.
  EXPECT_EQ(arrays["S"], 33) << "32 characters and the zero";
  EXPECT_EQ(arrays["T"], 12);
  EXPECT_EQ(arrays["Loc"], 10) << "the local string";
  EXPECT_EQ(c.find("BYTE S_"), std::string::npos) << c;
  const Vars ram = RunOnHost(c);
  ASSERT_EQ(ram.ram.error, "") << c;
  EXPECT_EQ(ram.Str("S"), "xyz") << "a module string joined with a character";
  EXPECT_EQ(ram.Str("Loc"), "abcde") << "a local string joined with a literal";
  EXPECT_EQ(ram.Str("T"), "abcdexyz") << "a local and a module string joined";
  EXPECT_EQ(ram.U("Same", 1), 1u) << "equal to a literal";
  EXPECT_EQ(ram.U("Differ", 1), 1u) << "two strings that differ";
  EXPECT_EQ(ram.U("Equal", 1), 0u);
}

// A division the program's own routine does: the routine's flag becomes a define line of the C
// file ahead of the library, and the file builds and computes.
const std::vector<std::string> kRoutine = {
    "Device = 32MX150F128B",
    "Clock = 40",
    "#option _showvar = true",
    "Dim A As LongWord",
    "Dim B As LongWord",
    "Dim C As LongWord",
    "Function __uidiv32(pA As LongWord, pB As LongWord) As LongWord",
    "   Dim Q As LongWord",
    "   Q = 0",
    "   While pA >= pB",
    "      pA = pA - pB",
    "      Q = Q + 1",
    "   End While",
    "   __uidiv32 = Q",
    "End Function",
    "Sub Main()",
    "   A = 1000",
    "   B = 7",
    "   C = A / B",
    "End Sub",
};

TEST_F(CRuntimeArrays, RoutineFlagIsADefineLineOfTheCFile) {
  REQUIRE_HOST32();
  const std::string c = CompileToC("routine", Lines(kRoutine));
  ASSERT_FALSE(c.empty()) << messages;
  const size_t define = c.find("#define __uidiv32_used\r\n");
  ASSERT_NE(define, std::string::npos) << c;
  EXPECT_LT(define, c.find("macros.h\"")) << "the define comes before the library that tests it";
  EXPECT_EQ(c.find("endasm"), std::string::npos);
  const Vars ram = RunOnHost(c);
  ASSERT_EQ(ram.ram.error, "") << c;
  EXPECT_EQ(ram.U("C", 4), 142u) << "the division through the program's routine";
}

// A constant array of strings read at a constant index (the element the code names on its own,
// which gets a label of the table) and at a run-time index (from the table's start). The C table
// stays one array whose element is named by a define, so the run-time read lies inside it.
const std::vector<std::string> kConstantStrings = {
    "Device = 32MX150F128B",
    "Clock = 40",
    "#option _showvar = true",
    "Const Names(3) As String = {\"ab\", \"cde\", \"f\"}",
    "Dim S As String",
    "Dim T As String",
    "Dim U As String",
    "Dim I As Byte",
    "Sub Main()",
    "   S = Names(1)",
    "   I = 2",
    "   T = Names(I)",
    "   U = S + Names(0)",
    "End Sub",
};

TEST_F(CRuntimeArrays, ConstantStringTableElementsComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string c = CompileToC("table", Lines(kConstantStrings));
  ASSERT_FALSE(c.empty()) << messages;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(c, m, std::regex(R"(#define (_DB_Names_\d+)_4 \((_DB_Names_\d+)\[4\]\))")))
      << c;
  EXPECT_EQ(m[1].str(), m[2].str()) << "the element of its own table";
  EXPECT_EQ(c.find("const unsigned char " + m[1].str() + "_4[]"), std::string::npos) << "no second C array";
  const Vars ram = RunOnHost(c);
  ASSERT_EQ(ram.ram.error, "") << c;
  EXPECT_EQ(ram.Str("S"), "cde") << "the element at a constant index";
  EXPECT_EQ(ram.Str("T"), "f") << "the element at a run-time index, four bytes a string";
  EXPECT_EQ(ram.Str("U"), "cdeab") << "a string joined with an element of the table";
}

// The same table on the 8-bit road: the label of the element read at a constant index lies
// inside the table's block, the text assembles, and the element at a run-time index is read from
// where the table's layout puts it (a block's end would put a bank instruction between the
// elements and move the later ones).
TEST_F(CRuntimeArrays, ConstantStringTableKeepsItsLayoutOnThePic18) {
  std::vector<std::string> program = {"Device = 18F25K22",
                                      "Clock = 16",
                                      "Config FOSC = INTIO67, WDTEN = OFF",
                                      "Const Names(3) As String = {\"ab\", \"cde\", \"f\"}",
                                      "Dim S As String(4)",
                                      "Dim T As String(4) Absolute $108",
                                      "Dim I As Byte",
                                      "Sub Main()",
                                      "   S = Names(1)",
                                      "   I = 2",
                                      "   T = Names(I)",
                                      "   While True",
                                      "   End While",
                                      "End Sub"};
  const std::string source = scratch.write("table8.bas", Lines(program));
  const plat::ProcessResult r =
      cvtest32::RunTool(cvtest::KitDir() + "/Corvane", {source, "-tCorvane 8"}, scratch.path());
  ASSERT_TRUE(r.Succeeded()) << r.Describe() << r.output;
  const std::string hex = scratch.file("table8.hex");
  ASSERT_TRUE(plat::FileExists(hex)) << r.output << scratch.read("table8.cvp");
  const std::string assembly = plat::UpperAscii(scratch.read("table8.asm"));
  const size_t table = assembly.find("_DB_NAMES_0\r\n");
  const size_t element = assembly.find("_DB_NAMES_0#4:");
  ASSERT_NE(table, std::string::npos) << assembly;
  ASSERT_NE(element, std::string::npos) << assembly;
  EXPECT_EQ(assembly.substr(table, element - table).find("MOVLB"), std::string::npos)
      << "no instruction between the elements\n"
      << assembly.substr(table, element - table);
  const cvtest::SimResult run = cvtest::Simulate(scratch.path(), "p18f26k22", hex,
                                                 {"break c 200000", "run", "reg(0x108)", "reg(0x109)"});
  ASSERT_TRUE(run.ran) << run.output;
  EXPECT_EQ(run.Reg(0x108).value_or(0), 'f') << "the third element, eight bytes from the table's start";
  EXPECT_EQ(run.Reg(0x109).value_or(0xFF), 0);
}

// The same programs go on through tsCorvane32 to a HEX in PIC32MX program flash.
TEST_F(CRuntimeArrays, ArrayProgramsBuildToAPic32Hex) {
  const std::string kDriverFolder = cvtest::KitDir() + "/bin/dodevurer/corvane32";
  if (!plat::FileExists(kDriverFolder + "/gcc/pic32mx/lib/libgcc.a"))
    GTEST_SKIP() << "the kit's PIC32 library is missing";
  for (const auto& [name, program] : {std::pair{"arrays", &kArrays},
                                      {"records", &kStructuresAndStrings},
                                      {"strings", &kStrings},
                                      {"routine", &kRoutine},
                                      {"table", &kConstantStrings}}) {
    SCOPED_TRACE(name);
    CompileToC(name, Lines(*program));
    EXPECT_NE(results.find("[COMPILE_SUCCESS]"), std::string::npos) << messages << results;
    EXPECT_NE(scratch.read(std::string(name) + ".hex").find(":020000041D00DD"), std::string::npos)
        << messages;
  }
}

}  // namespace
