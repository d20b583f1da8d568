// The C run-time of the Corvane 32 toolsuite (the library include files in the kit's
// bin/dodevurer/corvane32 folder) proven on whole C files made the way the compiler makes them:
// a code list built by hand and rendered by the C renderer, the data declarations written by RAM
// placement for the storage that rendering handed over, and the include lines of the library.
// Each file is built twice, unedited: for the host as a 32-bit program against the stand-in
// device header and run-time of tests/support/host32, run, and its variables read from the RAM
// it leaves; and for real through the kit's tsCorvane32 to a HEX in PIC32MX program memory.
// Whole BASIC programs take the same two roads from the C file the console compiler writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "compiler/ast/cASTConstPlace.h"
#include "compiler/codegen/CodegenTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTCodeStatementGCC.h"
#include "compiler/codegen/cASTDataPlace.h"
#include "compiler/codegen/cStatementClasses.h"
#include "compiler/driver/cASTError.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreExp.h"
#include "dodevurer/toolchain32/cCross32.h"
#include "dodevurer/ts32/HostProgram32.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestPaths.h"

namespace {

using namespace cv;

const std::string kDriverFolder = cvtest::KitDir() + "/bin/dodevurer/corvane32";
const char* const NL = "\r\n";

// The library files a program includes, in the order the program's start-up names them.
const char* const kLibraryFiles[] = {"macros",        "macros_address", "macros_move",
                                     "macros_string", "macros_signed",  "macros_delay"};

using cvtest32::AddressLines;
using cvtest32::Ram;
using cvtest32::RunTool;

// Builds what a program's statements are made of: places of the code list and their symbols.
class Builder {
 public:
  explicit Builder(TASTCode& code) : code(code) {}
  TASTCode& code;

  // A module variable at a byte address of user RAM: its text is "M<addr>_<kind><bits>.val".
  TASTPlaceID* Var(int32_t address, int32_t bits, bool isSigned = false, uint8_t type = basetype::kOrdinal) {
    TSym* s = NewSym(address, bits, isSigned, type);
    return code.NewIdPlace(s, bits, isSigned);
  }
  TASTPlaceID* Real(int32_t address, int32_t bits = 32) { return Var(address, bits, true, basetype::kReal); }
  // The address of a variable (VarPtr), to be put into a pointer variable.
  TASTPlaceID* AddressOf(TASTPlaceID* var) {
    TASTPlaceID* p = code.CopyIdPlace(var);
    p->AccessMode = kAccessAddressOf;
    return p;
  }
  // A pointer: a 32-bit working temporary that holds an address.
  TASTPlaceTMPAddress* Pointer() {
    return code.NewAddressTemp(TKindSet{kind::kVariable}, basetype::kOrdinal, false, 32, 32);
  }
  // What a pointer points at, of the given size; a string when asked for, whose room is that size.
  TASTPlaceTMPAddress* Through(TASTPlaceTMPAddress* pointer, int32_t bits, bool isString = false) {
    TASTPlaceTMPAddress* p = code.CopyAsAddressTemp(pointer);
    p->AccessMode = kAccessIndirect;
    p->SizeBits = bits;
    if (isString) {
      p->KindSet.Add(kind::kString);
      p->TypeCode = basetype::kString;
      p->FullSize = bits;
    }
    return p;
  }
  TASTPlaceLiteralOrdinal* Lit(int64_t value, int32_t bits = 8, bool isSigned = false) {
    return code.NewTypedOrdinalLiteral(bits, isSigned, value);
  }
  TASTPlaceLabel* Label(const char* name) { return code.NewLabel(name, false); }
  // A string literal; rendering interns it, and constant data placement writes its constant.
  TASTPlaceLiteralString* StrLit(const std::string& text) {
    return code.NewStringLiteral(text, static_cast<int32_t>(8 * (text.size() + 1)));
  }
  std::vector<std::string> constants;  // further program-memory data of a test
  TASTCodeStatement* S(uint8_t op, TASTPlace* d, TASTPlace* a = nullptr, TASTPlace* b = nullptr) {
    return code.AddStatement(op, d, a, b);
  }

 private:
  TSym* NewSym(int32_t address, int32_t bits, bool isSigned, uint8_t type) {
    auto s = std::make_unique<TSym>("v" + std::to_string(symbols_.size()));
    s->kinds = TKindSet{kind::kVariable};
    s->baseType = type;
    s->storageClass = kStorageModule;
    s->address = address;
    s->elementSize = bits;
    s->isSigned = isSigned ? 1 : 0;
    symbols_.push_back(std::move(s));
    return symbols_.back().get();
  }
  std::vector<std::unique_ptr<TSym>> symbols_;
};

// A whole C file of the Corvane 32 toolsuite from a main program whose statements a test adds.
class CRuntime : public ::testing::Test {
 protected:
  CRuntime() { previousMaker_ = SetStatementClass(6, &TASTCodeStatementGCC::Make); }
  ~CRuntime() override {
    SetStatementClass(6, previousMaker_);
    PreControl().Reset();
    ASTError().Clear();
    DataPlace().Reset();
    ConstPlace().Reset();
  }
  void SetUp() override {
    PreControl().Reset();
    ASTError().Clear();
    DataPlace().Reset();  // rendering hands the places' storage to RAM placement
    ConstPlace().Reset();
    PreControl().ConstDirective(
        "_ramstart", std::make_unique<TPreExpOrdinal>(0xA0000000LL, kPreKindOrdinal, TPosition{1, 1}),
        {1, 1});
  }

  // The file: the head the compiler writes, the data declarations, then the code list: the
  // library's include lines, main with the test's statements, and the end of the program.
  static constexpr int32_t kTicksAddress = 200;
  std::string Program(uint8_t fpMode, const std::function<void(Builder&)>& body, uint8_t core = 2,
                      bool withHandler = false, const std::function<void(Builder&)>& procedures = {}) {
    suite.Select(6, core, fpMode);
    const std::string folder = core == 2 ? kDriverFolder : cvtest::KitDir() + "/bin/dodevurer/corvane16";
    TASTCode code;
    Builder b(code);
    for (const char* name : kLibraryFiles) code.AddText("#include \"" + folder + "/" + name + ".h\"");
    if (fpMode == 1 || fpMode == 3) {
      code.AddText("#include \"" + folder + "/Math/math.h\"");
      code.AddText("#include \"" + folder + (fpMode == 1 ? "/Math/fp_microchip.h\"" : "/Math/fp_ieee.h\""));
    }
    code.AddText("");
    if (procedures) procedures(b);
    if (withHandler) {
      // An interrupt handler of timer 2 (vector 8 at priority 2) that counts in user RAM.
      code.AddLabel(code.NewInterruptLabel("TIMER2_ISR", "8", "ipl2"));
      TASTPlaceID* ticks = b.Var(kTicksAddress, 32);
      b.S(opAdd, ticks, ticks, b.Lit(1));
      b.S(opInterruptReturn, nullptr);
    }
    code.AddLabel(code.NewProcLabel("main", 1));
    body(b);
    code.AddLabel(code.NewLabel("MAIN_TERMINATE", false));
    code.AddText("   while (1) {};");
    b.S(opProcEnd, nullptr);
    std::vector<std::string> codeLines;
    code.Render(codeLines);
    std::vector<std::string> data;
    DataPlace().WriteData(nullptr, data);
    std::string text = std::string("// Program: runtime") + NL + NL + "// temporary include..." + NL +
                       "#include <peripheral/system.h>  // supports SYSTEMConfigPerformance()" + NL + NL;
    for (const auto& l : data) text += l + NL;
    std::vector<std::string> strings;
    ConstPlace().WriteConstData(strings);
    for (const auto& l : strings) text += l + NL;
    for (const auto& l : b.constants) text += l + NL;
    for (const auto& l : codeLines) text += l + NL;
    return text;
  }

  // Builds the file for the host, runs it and reads its RAM.
  Ram RunOnHost(const std::string& source) { return cvtest32::RunOnHost(scratch, source); }

  // Builds the file with the kit's tsCorvane32 for the default device; the results file's lines.
  std::vector<std::string> BuildForPic32(const std::string& source) {
    const std::string path = scratch.write("pic/prog.c", source);
    plat::ProcessOptions o;
    o.program = kDriverFolder + "/tsCorvane32";
    o.args = {path, "-pic32MX150F128B", "-osc40000000", "-optim1"};
    o.timeoutMs = 120000;
    const plat::ProcessResult r = plat::RunProcess(o);
    EXPECT_TRUE(r.Succeeded()) << r.Describe() << r.output << r.errorOutput;
    std::string qve;
    plat::ReadFileBytes(plat::ChangeFileExt(path, ".qve"), qve);
    return plat::SplitLines(qve);
  }
  static bool Pic32ToolChain() {
    return !ts::tc32::CrossTool("gcc").empty() &&
           plat::FileExists(kDriverFolder + "/gcc/pic32mx/lib/libgcc.a");
  }

  cgtest::Toolsuite suite{6, 2, 2};
  cgtest::SettingsGuard settings;
  cvtest::ScratchDir scratch;

 private:
  TStatementMaker previousMaker_ = nullptr;
};

// Moves through a0 and a1 of every kind, a block move, clearing RAM, sign extension and the delay.
void MovesProgram(Builder& b) {
  TASTPlaceID* b8 = b.Var(0, 8);
  TASTPlaceID* w16 = b.Var(2, 16);
  TASTPlaceID* d32 = b.Var(4, 32);
  TASTPlaceTMPAddress* p = b.Pointer();
  TASTPlaceTMPAddress* q = b.Pointer();
  TASTPlaceTMPAddress* r = b.Pointer();
  TASTPlaceID* e32 = b.Var(20, 32);
  TASTPlaceID* f32 = b.Var(24, 32);
  TASTPlaceID* g8 = b.Var(28, 8);
  b.S(opAssign, b8, b.Lit(0x5A));
  b.S(opAssign, p, b.AddressOf(w16));                      // p = VarPtr(w16)
  b.S(opAssign, b.Through(p, 16), b8);                     // *p (16 bits) = b8: zero-extended
  b.S(opAssign, q, b.AddressOf(d32));                      // q = VarPtr(d32)
  b.S(opAssign, b.Through(q, 32), b.Lit(0x12345678, 32));  // *q = constant
  b.S(opAssign, r, b.AddressOf(e32));
  b.S(opAssign, b.Through(r, 32), b.Through(q, 32));  // *r = *q
  b.S(opAssign, f32, b.Through(p, 16));               // f32 = *p, widened
  b.S(opAssign, q, b.AddressOf(d32));
  b.S(opAssign, g8, b.Through(q, 8));  // the low byte of *q
  // A five-byte block from 32 to 40 through two pointers.
  for (int i = 0; i < 5; ++i) b.S(opAssign, b.Var(32 + i, 8), b.Lit(0xA1 + i));
  TASTPlaceID* src = b.Var(32, 40);
  TASTPlaceID* dst = b.Var(40, 40);
  b.S(opAssign, p, b.AddressOf(src));
  b.S(opAssign, q, b.AddressOf(dst));
  b.S(opAssign, b.Through(q, 40), b.Through(p, 40));
  // A variable set and cleared by its address.
  TASTPlaceID* cleared = b.Var(48, 32);
  b.S(opAssign, cleared, b.Lit(0xFFFFFFFF, 32));
  b.S(opClearVar, cleared, b.Lit(4));
  // Sign extension of -3 and -300.
  TASTPlaceID* s8 = b.Var(52, 8, true);
  TASTPlaceID* s16 = b.Var(54, 16, true);
  b.S(opAssign, s8, b.Lit(-3, 8, true));
  b.S(opAssign, s16, b.Lit(-300, 16, true));
  b.S(opSignExtend, b.Var(56, 16, true), s8);
  b.S(opSignExtend, b.Var(60, 32, true), s8);
  b.S(opSignExtend, b.Var(64, 32, true), s16);
  // DELAYUS as the compiler writes it on this core: the tick count in reg0, then the call.
  b.code.AddText("   reg0 = 1000;");
  b.code.AddText("   __Delay32();");
}

TEST_F(CRuntime, MovesThroughTheIndexRegistersComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string source = Program(2, MovesProgram, 2, true);
  const Ram ram = RunOnHost(source);
  ASSERT_EQ(ram.error, "") << source;
  EXPECT_EQ(ram.U("M2_U16", 2), 0x5Au) << "a byte stored through a pointer into a word";
  EXPECT_EQ(ram.U("M4_U32", 4), 0x12345678u) << "a constant through a pointer";
  EXPECT_EQ(ram.U("M20_U32", 4), 0x12345678u) << "pointer to pointer";
  EXPECT_EQ(ram.U("M24_U32", 4), 0x5Au) << "a word through a pointer into a long";
  EXPECT_EQ(ram.U("M28_U08", 1), 0x78u) << "the low byte through a pointer";
  for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(ram.Byte("M40_U40", i), 0xA1 + i) << "block byte " << i;
  EXPECT_EQ(ram.Byte("M40_U40", 5), 0u) << "the block move stops at its count";
  EXPECT_EQ(ram.U("M48_U32", 4), 0u) << "cleared by its address";
  EXPECT_EQ(ram.S("M56_S16", 2), -3);
  EXPECT_EQ(ram.S("M60_S32", 4), -3);
  EXPECT_EQ(ram.S("M64_S32", 4), -300);
  EXPECT_EQ(ram.U("M200_U32", 4), 0u) << "the interrupt handler never ran";
  // The delay read the core timer until 1000 ticks had passed.
  const std::vector<std::string> sys = plat::Split(ram.system, ' ');
  ASSERT_EQ(sys.size(), 4u) << ram.system;
  EXPECT_GE(std::stoul(sys[3], nullptr, 16), 1001u);
}

TEST_F(CRuntime, MovesBuildForThePic32ThroughTheToolsuite) {
  if (!Pic32ToolChain()) GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
  const std::string source = Program(2, MovesProgram, 2, true);
  ASSERT_NE(source.find("void __attribute__((interrupt(ipl2), vector(8))) TIMER2_ISR(void) {"),
            std::string::npos);
  const std::vector<std::string> lines = BuildForPic32(source);
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? std::string("no results") : lines[0]) << "\n" << source;
  EXPECT_EQ(lines[1], "SUCCESS");
  EXPECT_TRUE(plat::FileExists(scratch.file("pic/prog.hex")));
  // The linker script puts the RAM image where the file's SYSTEM_RAM says, as large as its map.
  const std::map<std::string, uint32_t> at = AddressLines(source);
  std::smatch m;
  const std::string map = scratch.read("pic/prog.map");
  ASSERT_TRUE(std::regex_search(map, m, std::regex(R"(\n\.vram\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\n)"))) << map;
  EXPECT_EQ(std::stoul(m[1], nullptr, 16), at.at("SYSTEM_RAM"));
  EXPECT_GE(std::stoul(m[2], nullptr, 16), at.at("USER_RAM_END") - at.at("SYSTEM_RAM"));
  EXPECT_NE(map.find(".vector_8"), std::string::npos) << "the handler's vector";
}

}  // namespace

// Strings reached through pointers: assignment from a literal, a string and a character,
// concatenations, and comparisons that jump or not.
void StringsProgram(Builder& b) {
  TASTPlaceID* buf[6];
  TASTPlaceTMPAddress* ptr[6];
  for (int i = 0; i < 6; ++i) {
    buf[i] = b.Var(100 + 24 * i, 192, false, basetype::kString);
    buf[i]->KindSet.Add(kind::kString);
    ptr[i] = b.Pointer();
    b.S(opAssign, ptr[i], b.AddressOf(buf[i]));
  }
  auto str = [&](int i) { return b.Through(ptr[i], 192, true); };
  TASTPlaceID* ch = b.Var(30, 8, false, basetype::kChar);
  TASTPlaceID* zero = b.Var(31, 8, false, basetype::kChar);
  b.S(opAssign, ch, b.Lit('Z'));
  b.S(opAssign, zero, b.Lit(0));
  b.S(opAssign, str(0), b.StrLit("HELLO"));                // s0 = "HELLO"
  b.S(opAssign, str(1), str(0));                           // s1 = s0
  b.S(opAdd, str(2), str(0), str(1));                      // s2 = s0 + s1
  b.S(opAdd, str(1), str(1), b.code.NewCharLiteral('!'));  // s1 = s1 + "!"
  b.S(opAssign, str(3), b.code.NewCharLiteral('Q'));       // s3 = "Q"
  b.S(opAdd, str(4), ch, str(0));                          // s4 = ch + s0
  b.S(opAdd, str(0), str(0), str(0));                      // s0 = s0 + s0, in place
  // s5 stays empty. Each comparison jumps over the store of its flag (bytes 32 to 41) when it
  // holds.
  struct Jump {
    uint8_t op;
    std::function<TASTPlace*()> a, b;
  };
  const Jump jumps[] = {
      {opStringEqual, [&] { return str(2); }, [&] { return str(0); }},                  // 0: equal, jumps
      {opStringEqual, [&] { return str(1); }, [&] { return str(2); }},                  // 1: not equal, stays
      {opStringNotEqual, [&] { return str(1); }, [&] { return str(2); }},               // 2: jumps
      {opStringEqual, [&] { return str(2); }, [&] { return b.StrLit("HELLOHELLO"); }},  // 3: jumps
      {opStringEqual, [&] { return str(3); }, [&] { return b.code.NewCharLiteral('Q'); }},     // 4: jumps
      {opStringNotEqual, [&] { return str(3); }, [&] { return b.code.NewCharLiteral('R'); }},  // 5: jumps
      {opStringEqual, [&] { return b.code.NewCharLiteral(0); }, [&] { return str(5); }},  // 6: empty, jumps
      {opStringEqual, [&] { return zero; }, [&] { return str(3); }},  // 7: "Q" is not empty, stays
      {opStringEqual, [&] { return str(1); }, [&] { return b.code.NewCharLiteral('H'); }},  // 8: stays
      {opStringNotEqual, [&] { return ch; }, [&] { return str(4); }},  // 9: "Z" against "ZHELLO", jumps
  };
  for (size_t i = 0; i < std::size(jumps); ++i) {
    const std::string label = "L_SKIP" + std::to_string(i);
    TASTPlaceLabel* skip = b.Label(label.c_str());
    b.S(jumps[i].op, skip, jumps[i].a(), jumps[i].b());
    b.S(opAssign, b.Var(32 + static_cast<int32_t>(i), 8), b.Lit(1));
    b.code.AddLabel(skip);
  }
}

TEST_F(CRuntime, StringsComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string source = Program(2, StringsProgram);
  const Ram ram = RunOnHost(source);
  ASSERT_EQ(ram.error, "") << source;
  EXPECT_EQ(ram.Str("M100_U192"), "HELLOHELLO") << "a string joined to itself in place";
  EXPECT_EQ(ram.Str("M124_U192"), "HELLO!");
  EXPECT_EQ(ram.Str("M148_U192"), "HELLOHELLO");
  EXPECT_EQ(ram.Str("M172_U192"), "Q");
  EXPECT_EQ(ram.Str("M196_U192"), "ZHELLO");
  EXPECT_EQ(ram.Str("M220_U192"), "");
  // 1 where the comparison did not jump over its flag.
  const int expected[] = {0, 1, 0, 0, 0, 0, 0, 1, 1, 0};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(ram.U("M" + std::to_string(32 + i) + "_U08", 1), static_cast<uint32_t>(expected[i]))
        << "comparison " << i << "\n"
        << source;
}

TEST_F(CRuntime, StringsBuildForThePic32ThroughTheToolsuite) {
  if (!Pic32ToolChain()) GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
  const std::string source = Program(2, StringsProgram);
  const std::vector<std::string> lines = BuildForPic32(source);
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? std::string("no results") : lines[0]) << "\n" << source;
  EXPECT_EQ(lines[1], "SUCCESS");
}

// Reals kept as the bits of the microchip or the ieee format: a signed number converted to a
// real, negated by its sign bit, and converted back, by value and by its bits.
struct RealCase {
  const char* name;
  uint8_t fp;
  uint32_t bits;  // of the real -1234.0 (the microchip format moves the sign to bit 23)
};

void PrintTo(const RealCase& c, std::ostream* os) {
  *os << c.name;
}

class CRuntimeReals : public CRuntime, public ::testing::WithParamInterface<RealCase> {};

void RealsProgram(Builder& b) {
  TASTPlaceID* n = b.Var(0, 16, true);
  TASTPlaceID* real = b.Real(4);
  TASTPlaceID* negated = b.Real(8);
  b.S(opAssign, n, b.Lit(1234, 16, true));
  b.S(opOrdinalToReal, real, n);
  b.S(opNegate, negated, real);
  b.S(opRealToOrdinal, b.Var(12, 16, true), negated);
  b.S(opRealToOrdinal, b.Var(16, 32, true), negated);
}

TEST_P(CRuntimeReals, NegationFlipsTheSignOfTheFormatOnTheHost) {
  REQUIRE_HOST32();
  const std::string source = Program(GetParam().fp, RealsProgram);
  ASSERT_EQ(source.find("$80"), std::string::npos);
  const Ram ram = RunOnHost(source);
  ASSERT_EQ(ram.error, "") << source;
  EXPECT_EQ(ram.U("M8_F32", 4), GetParam().bits) << source;
  EXPECT_EQ(ram.U("M4_F32", 4) ^ ram.U("M8_F32", 4), GetParam().fp == 1 ? 0x00800000u : 0x80000000u);
  EXPECT_EQ(ram.S("M12_S16", 2), -1234);
  EXPECT_EQ(ram.S("M16_S32", 4), -1234);
}

INSTANTIATE_TEST_SUITE_P(Formats, CRuntimeReals,
                         ::testing::Values(RealCase{"Microchip", 1, 0x899A4000u},
                                           RealCase{"Ieee", 3, 0xC49A4000u}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bits through a pointer (set and cleared by a literal or a variable, read back), a constant bit
// named by its member or by its mask, and bytes and a bit read from a table in program memory.
void BitsProgram(Builder& b) {
  TASTPlaceID* flags = b.Var(0, 8);
  TASTPlaceID* one = b.Var(1, 8);
  TASTPlaceID* zero = b.Var(2, 8);
  TASTPlaceTMPAddress* p = b.Pointer();
  auto bit = [&](int number, bool asMask) {
    TASTPlaceTMPAddress* pb = b.Through(p, 1);
    pb->BitPlace = b.code.NewBitPlace(asMask, number);
    return pb;
  };
  b.S(opAssign, flags, b.Lit(0x81));
  b.S(opAssign, one, b.Lit(1));
  b.S(opAssign, zero, b.Lit(0));
  b.S(opAssign, p, b.AddressOf(flags));
  b.code.AddText("   a0 = " + p->GetText() + ";");  // the literal forms use a0 as it stands
  b.S(opAssign, bit(3, false), b.Lit(1));           // set bit 3
  b.S(opAssign, bit(7, false), b.Lit(0));           // clear bit 7
  b.S(opAssign, bit(1, false), one);                // set bit 1 from a variable
  b.S(opAssign, bit(0, true), zero);                // clear bit 0 (named by its mask)
  b.S(opAssign, b.Var(3, 8), bit(3, false));        // read bit 3: 1
  b.S(opAssign, b.Var(4, 8), bit(2, true));         // read bit 2: 0
  // A table in program memory, read through the program-memory pointer.
  b.constants.push_back("const unsigned char TBL[] = {0x11, 0x22, 0x80};");
  TASTPlaceTMPAddress* code = b.Pointer();
  b.S(opAddressOfLabel, code, b.Label("TBL"));
  TASTPlaceTMPAddress* entry = b.Through(code, 16);
  entry->KindSet.Add(kind::kProgramMemory);
  b.S(opAssign, b.Var(6, 16), entry);  // the first two bytes
}

TEST_F(CRuntime, BitsAndProgramMemoryComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string source = Program(2, BitsProgram);
  const Ram ram = RunOnHost(source);
  ASSERT_EQ(ram.error, "") << source;
  EXPECT_EQ(ram.U("M0_U08", 1), 0x0Au) << "0x81 with bits 3 and 1 set, 7 and 0 cleared\n" << source;
  EXPECT_EQ(ram.U("M3_U08", 1), 1u);
  EXPECT_EQ(ram.U("M4_U08", 1), 0u);
  EXPECT_EQ(ram.U("M6_U16", 2), 0x2211u);
}

TEST_F(CRuntime, BitsAndProgramMemoryBuildForThePic32ThroughTheToolsuite) {
  if (!Pic32ToolChain()) GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
  const std::string source = Program(2, BitsProgram);
  const std::vector<std::string> lines = BuildForPic32(source);
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? std::string("no results") : lines[0]) << "\n" << source;
  EXPECT_EQ(lines[1], "SUCCESS");
}

// Shapes the library has no routine for are written as lines that are no C; the toolsuite
// reports the line of the C compiler's error and no success.
struct NoRoutineCase {
  const char* name;
  std::function<void(Builder&)> statement;
};

void PrintTo(const NoRoutineCase& c, std::ostream* os) {
  *os << c.name;
}

class CRuntimeNoRoutine : public CRuntime, public ::testing::WithParamInterface<NoRoutineCase> {};

TEST_P(CRuntimeNoRoutine, TheToolsuiteReportsAnErrorLine) {
  if (!Pic32ToolChain()) GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
  const std::string source = Program(2, GetParam().statement);
  const std::vector<std::string> lines = BuildForPic32(source);
  ASSERT_FALSE(lines.empty()) << source;
  EXPECT_EQ(lines[0].rfind("ERROR AT LINE ", 0), 0u) << lines[0];
  for (const std::string& line : lines) EXPECT_NE(line, "SUCCESS");
  EXPECT_FALSE(plat::FileExists(scratch.file("pic/prog.hex")));
}

const NoRoutineCase kNoRoutine[] = {
    {"TwoStringLiterals",
     [](Builder& b) {
       b.S(opStringEqual, b.Label("L_T"), b.StrLit("x"), b.StrLit("y"));
       b.code.AddLabel(b.Label("L_T"));
     }},
    {"NumberAgainstString",
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Pointer();
       b.S(opStringEqual, b.Label("L_T"), b.Var(0, 16), b.Through(p, 80, true));
       b.code.AddLabel(b.Label("L_T"));
     }},
    {"ProgramMemoryCharIntoAConcatenation",
     [](Builder& b) {
       TASTPlaceTMPAddress* p = b.Pointer();
       TASTPlaceID* c = b.Var(0, 8, false, basetype::kChar);
       c->KindSet.Add(kind::kProgramMemory);
       b.S(opAdd, b.Through(p, 80, true), c, b.Through(p, 80, true));
     }},
};

INSTANTIATE_TEST_SUITE_P(Shapes, CRuntimeNoRoutine, ::testing::ValuesIn(kNoRoutine),
                         [](const auto& info) { return std::string(info.param.name); });

// The 16-bit library is the 32-bit one on the index registers as the 16-bit core's file declares
// them: the same programs rendered for that core are valid C against it. There is no PIC24
// compiler here, so the check is the C itself (the host compiler, its syntax and types; the
// program-memory qualifier of the string constants is the 16-bit compiler's own word).
TEST_F(CRuntime, SixteenBitLibraryIsValidCForTheSixteenBitCoresFiles) {
  for (auto* program : {&MovesProgram, &StringsProgram, &BitsProgram}) {
    for (uint8_t fp : {2, 3}) {
      const std::string source = Program(fp, *program, 1);
      ASSERT_NE(source.find("/corvane16/macros_move.h"), std::string::npos);
      scratch.write("prog16.c", source);
      const plat::ProcessResult built =
          RunTool("gcc",
                  {"-m32", "-ffreestanding", "-fsyntax-only", "-Wall", "-Werror", "-Wno-unknown-pragmas",
                   "-Wno-overflow", "-Wno-unused-label", "-Wno-attributes",
                   "-D__prog__=", "-I" + cvtest::SourceDir() + "/tests/support/host32", "prog16.c"},
                  scratch.path());
      EXPECT_TRUE(built.Succeeded()) << built.output << built.errorOutput << "\n" << source;
      DataPlace().Reset();
      ConstPlace().Reset();
    }
  }
}

// Arithmetic of every width and sign, a loop, calls of a procedure, native reals of 32 and 64
// bits with their conversions, and an array element reached through a stepped pointer: plain C
// of the renderer with the data declarations of RAM placement, no library routine but the moves.
void BumpProcedure(Builder& b) {
  b.code.AddLabel(b.code.NewProcLabel("BUMP", 0));
  TASTPlaceID* counter = b.Var(0, 32);
  b.S(opAdd, counter, counter, b.Lit(3));
  b.S(opProcEnd, nullptr);
}

void ArithmeticProgram(Builder& b) {
  TASTPlaceID* counter = b.Var(0, 32);
  TASTPlaceID* i8 = b.Var(4, 8);
  TASTPlaceID* sum16 = b.Var(6, 16);
  TASTPlaceID* s8 = b.Var(8, 8, true);
  TASTPlaceID* r16 = b.Var(10, 16, true);
  TASTPlaceID* u32 = b.Var(12, 32);
  TASTPlaceID* f = b.Real(40);
  TASTPlaceID* d = b.Real(48, 64);
  TASTPlaceLabel* loop = b.Label("L_LOOP");
  b.S(opAssign, counter, b.Lit(0));
  b.S(opAssign, i8, b.Lit(0));
  b.S(opAssign, sum16, b.Lit(0));
  b.code.AddLabel(loop);
  b.S(opAdd, sum16, sum16, i8);
  b.S(opAdd, i8, i8, b.Lit(1));
  b.S(opLess, loop, i8, b.Lit(100));
  b.S(opCall, b.code.NewProcLabel("BUMP", 0));
  b.S(opCall, b.code.NewProcLabel("BUMP", 0));
  b.S(opAssign, s8, b.Lit(-100, 8, true));
  b.S(opSubtract, r16, s8, i8);  // -100 - 100
  b.S(opMultiply, u32, sum16, b.Lit(1000, 16));
  b.S(opDivide, b.Var(16, 32), u32, b.Lit(7));
  b.S(opModulo, b.Var(20, 32), u32, b.Lit(7));
  b.S(opShiftRight, b.Var(24, 32), u32, b.Lit(3));
  b.S(opShiftLeft, b.Var(28, 16), i8, b.Lit(4));
  b.S(opXor, b.Var(30, 16), sum16, b.Lit(0xFF));
  b.S(opAnd, b.Var(32, 16), sum16, b.Lit(0xF0));
  b.S(opOr, b.Var(34, 16), sum16, b.Lit(0x8000, 16));
  TASTPlaceLabel* negative = b.Label("L_NEGATIVE");
  b.S(opAssign, b.Var(36, 8), b.Lit(1));
  b.S(opLess, negative, r16, b.Lit(0));
  b.S(opAssign, b.Var(36, 8), b.Lit(2));  // skipped: the difference is negative
  b.code.AddLabel(negative);
  b.S(opOrdinalToReal, f, sum16);
  b.S(opMultiply, f, f, b.code.NewRealLiteral(2.5L));
  b.S(opRealToReal, d, f);
  b.S(opDivide, d, d, b.code.NewRealLiteral(3.0L));
  b.S(opRealToOrdinal, b.Var(56, 32), d);
  b.S(opNegate, b.Real(60), f);
  b.S(opRealToOrdinal, b.Var(64, 16, true), b.Real(60));
  // arr(3) = 42 through a pointer stepped over the first three elements.
  TASTPlaceID* arr = b.Var(70, 80);
  TASTPlaceTMPAddress* p = b.Pointer();
  b.S(opAssign, p, b.AddressOf(arr));
  b.S(opAdd, p, p, b.Lit(3));
  b.S(opAssign, b.Through(p, 8), b.Lit(42));
}

TEST_F(CRuntime, ArithmeticLoopsCallsRealsAndArraysComputeOnTheHost) {
  REQUIRE_HOST32();
  const std::string source = Program(2, ArithmeticProgram, 2, false, BumpProcedure);
  const Ram ram = RunOnHost(source);
  ASSERT_EQ(ram.error, "") << source;
  EXPECT_EQ(ram.U("M0_U32", 4), 6u) << "two calls";
  EXPECT_EQ(ram.U("M6_U16", 2), 4950u) << "the loop's sum of 0 to 99";
  EXPECT_EQ(ram.S("M10_S16", 2), -200);
  EXPECT_EQ(ram.U("M12_U32", 4), 4950000u);
  EXPECT_EQ(ram.U("M16_U32", 4), 4950000u / 7);
  EXPECT_EQ(ram.U("M20_U32", 4), 4950000u % 7);
  EXPECT_EQ(ram.U("M24_U32", 4), 4950000u >> 3);
  EXPECT_EQ(ram.U("M28_U16", 2), 1600u);
  EXPECT_EQ(ram.U("M30_U16", 2), 4950u ^ 0xFFu);
  EXPECT_EQ(ram.U("M32_U16", 2), 4950u & 0xF0u);
  EXPECT_EQ(ram.U("M34_U16", 2), 4950u | 0x8000u);
  EXPECT_EQ(ram.U("M36_U08", 1), 1u) << "the signed compare jumped";
  EXPECT_EQ(ram.U("M56_U32", 4), 4125u) << "4950 * 2.5 / 3 through a 64-bit real";
  EXPECT_EQ(ram.S("M64_S16", 2), -12375);
  EXPECT_EQ(ram.Byte("M70_U80", 3), 42u);
  EXPECT_EQ(ram.Byte("M70_U80", 2), 0u);
}

TEST_F(CRuntime, ArithmeticLoopsCallsRealsAndArraysBuildForThePic32ThroughTheToolsuite) {
  if (!Pic32ToolChain()) GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
  const std::string source = Program(2, ArithmeticProgram, 2, false, BumpProcedure);
  const std::vector<std::string> lines = BuildForPic32(source);
  ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? std::string("no results") : lines[0]) << "\n" << source;
  EXPECT_EQ(lines[1], "SUCCESS");
}

// Whole BASIC programs through the kit's console compiler: the C file it writes for the default
// PIC32MX device runs on the host, and the same compilation goes on through tsCorvane32 to a
// HEX. "_showvar" puts the variables' names into their C names, so the test reads them by name.
namespace {

using cvtest32::BasicBuild;
using cvtest32::CompileBasic;

// Arithmetic of every width and sign with wrap-around, a For loop, a While loop, a call with
// two value parameters whose product goes into a module variable, calls that store their
// results through parameters passed by reference, and strings from literals.
// Words lie between longs, so the longs are placed only where they are long-aligned.
const char* const kArithmeticBasic =
    "Device = 32MX150F128B\r\n"
    "Clock = 40\r\n"
    "#option _showvar = true\r\n"
    "Dim A As Byte\r\n"
    "Dim B As Word\r\n"
    "Dim C As LongWord\r\n"
    "Dim Sum As Word\r\n"
    "Dim D As Integer\r\n"
    "Dim E As ShortInt\r\n"
    "Dim Total As LongWord\r\n"
    "Dim I As Byte\r\n"
    "Dim N As Byte\r\n"
    "Dim S As String\r\n"
    "Dim T As String\r\n"
    "Dim R As Word\r\n"
    "\r\n"
    "Sub Twice(ByRef pOut As Word, pValue As Word)\r\n"
    "   pOut = pValue * 2\r\n"
    "End Sub\r\n"
    "\r\n"
    "Sub AddTo(ByRef pTotal As Word, pValue As Byte)\r\n"
    "   pTotal = pTotal + pValue\r\n"
    "End Sub\r\n"
    "\r\n"
    "Sub Store(pValue As Word, pTimes As Byte)\r\n"
    "   Total = pValue * pTimes\r\n"
    "End Sub\r\n"
    "\r\n"
    "Sub Main()\r\n"
    "   A = 200\r\n"
    "   A = A + 100\r\n"
    "   B = 1000\r\n"
    "   B = B * 7 - 3\r\n"
    "   C = 100000\r\n"
    "   C = C * 3 / 7\r\n"
    "   D = -1234\r\n"
    "   D = D * 3\r\n"
    "   E = -5\r\n"
    "   E = E - 100\r\n"
    "   Sum = 0\r\n"
    "   For I = 1 To 10\r\n"
    "      Sum = Sum + I\r\n"
    "   Next\r\n"
    "   N = 0\r\n"
    "   While Sum > 50\r\n"
    "      Sum = Sum - 7\r\n"
    "      N = N + 1\r\n"
    "   End While\r\n"
    "   Store(B, 3)\r\n"
    "   S = \"Hello\"\r\n"
    "   T = S + \" world\"\r\n"
    "   Twice(R, 21)\r\n"
    "   AddTo(R, 5)\r\n"
    "End Sub\r\n";

using cvtest32::Named;

TEST_F(CRuntime, BasicProgramComputesOnTheHost) {
  REQUIRE_HOST32();
  const BasicBuild b = CompileBasic(scratch, "arith", kArithmeticBasic);
  ASSERT_FALSE(b.c.empty()) << b.output;
  const Ram ram = RunOnHost(b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  EXPECT_EQ(ram.U(Named(ram, "A"), 1), 44u) << "200 + 100 wraps in a byte";
  EXPECT_EQ(ram.U(Named(ram, "B"), 2), 6997u);
  EXPECT_EQ(ram.U(Named(ram, "C"), 4), 42857u) << "the product of 32 bits before the division";
  EXPECT_EQ(ram.S(Named(ram, "D"), 4), -3702);
  EXPECT_EQ(ram.S(Named(ram, "E"), 1), -105);
  EXPECT_EQ(ram.U(Named(ram, "I"), 1), 11u) << "the loop variable one past its end";
  EXPECT_EQ(ram.U(Named(ram, "Sum"), 2), 48u) << "55, then less 7 while above 50";
  EXPECT_EQ(ram.U(Named(ram, "N"), 1), 1u);
  EXPECT_EQ(ram.U(Named(ram, "Total"), 4), 20991u) << "the call's product";
  EXPECT_EQ(ram.U(Named(ram, "R"), 2), 47u) << "results stored through parameters passed by reference";
  EXPECT_EQ(ram.Str(Named(ram, "S")), "Hello");
  EXPECT_EQ(ram.Str(Named(ram, "T")), "Hello world") << "a string and a literal joined";
  for (const char* name : {"B", "C", "Sum", "D", "Total"})
    EXPECT_EQ(ram.address.at(Named(ram, name)) % 4, 0u) << name << " is not long-aligned";
}

// A register bit is written alone, and the delays load the core timer's tick count into reg0:
// 20 ticks a microsecond at 40 MHz.
TEST_F(CRuntime, BasicRegisterBitsAndDelayOnTheHost) {
  REQUIRE_HOST32();
  const BasicBuild b = CompileBasic(scratch, "bits",
                                    "Device = 32MX150F128B\r\n"
                                    "Clock = 40\r\n"
                                    "#option _showvar = true\r\n"
                                    "Dim Latch As LongWord\r\n"
                                    "Dim Led As LATB.5\r\n"
                                    "Sub Main()\r\n"
                                    "   LATB = $FF\r\n"
                                    "   LATB.3 = 0\r\n"
                                    "   Led = 0\r\n"
                                    "   LATB.9 = 1\r\n"
                                    "   DelayUS(100)\r\n"
                                    "   Latch = LATB\r\n"
                                    "End Sub\r\n");
  ASSERT_FALSE(b.c.empty()) << b.output;
  EXPECT_NE(b.c.find("   reg0 = 2000;\r\n   __Delay32();"), std::string::npos) << b.c;
  const Ram ram = RunOnHost(b.c);
  ASSERT_EQ(ram.error, "") << b.c;
  EXPECT_EQ(ram.U(Named(ram, "Latch"), 4), 0x2D7u) << "bits 3 and 5 cleared, bit 9 set, the rest kept";
  const std::vector<std::string> sys = plat::Split(ram.system, ' ');
  ASSERT_EQ(sys.size(), 4u) << ram.system;
  EXPECT_GE(std::stoul(sys[3], nullptr, 16), 2001u) << "the delay read the core timer";
}

// The same compilations go on through tsCorvane32 to a HEX in PIC32MX program flash, with the
// ROM figure of the link in the results file and in the compiler's summary.
TEST_F(CRuntime, BasicProgramsBuildToAPic32Hex) {
  if (!Pic32ToolChain()) GTEST_SKIP() << "mipsel-linux-gnu tools or the kit's PIC32 library missing";
  std::string example;
  ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/examples/blink32.bas", example));
  const std::pair<const char*, std::string> programs[] = {{"blink32", example}, {"arith", kArithmeticBasic}};
  for (const auto& [name, text] : programs) {
    SCOPED_TRACE(name);
    const BasicBuild b = CompileBasic(scratch, name, text);
    EXPECT_NE(b.results.find("[COMPILE_SUCCESS]"), std::string::npos) << b.output << b.results;
    ASSERT_FALSE(b.hex.empty()) << b.output;
    // The program lies in program flash (0x1D000000 on), after the bootloader's room.
    EXPECT_NE(b.hex.find(":020000041D00DD"), std::string::npos) << b.hex;
    EXPECT_FALSE(b.map.empty());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(b.results, m, std::regex(R"(ROM_Used=(\d+))"))) << b.results;
    EXPECT_GT(std::stoul(m[1]), 0u);
    EXPECT_NE(b.output.find("ROM used : " + m[1].str() + " Bytes"), std::string::npos) << b.output;
  }
}

// A program that needs more RAM than the device has stops at the RAM check with error 144, which
// reaches the results file, and no image is written.
TEST_F(CRuntime, AProgramLargerThanTheDevicesRamIsRefused) {
  const std::string program =
      "Device = 32MX150F128B\r\nClock = 40\r\nDim Big(40000) As Byte\r\n"
      "Sub Main()\r\n   Big(1) = 3\r\n   Big(39999) = 4\r\nEnd Sub\r\n";
  const BasicBuild b = CompileBasic(scratch, "big", program);
  EXPECT_NE(b.output.find("No more RAM available (64 bytes minimum is reserved for stack)"),
            std::string::npos)
      << b.output;
  EXPECT_NE(b.results.find("|No more RAM available"), std::string::npos) << b.results;
  EXPECT_EQ(b.results.rfind("[COMPILE_ERROR]", 0), 0u) << b.results;
  EXPECT_TRUE(b.hex.empty());
}

}  // namespace
