// The debug information file against its exact text: an 8-bit program with configuration and
// EEPROM records, a constant table, system words, two module blocks and module records of every
// kind, with the system pseudo module on (golden file); and the small forms checked on their own.
#include "compiler/codegen/cDebug.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "tests/support/TestPaths.h"

namespace {

cv::TListItem Word(int32_t address, uint32_t word, int32_t module, uint8_t section = 0,
                   const char* label = "") {
  cv::TListItem e;
  e.address = address;
  e.instruction.moduleIndex = module;
  e.instruction.words[0] = word;
  e.instruction.count = 1;
  e.instruction.section = section;
  e.instruction.label = label;
  return e;
}

cv::TListItem Marker(int32_t address, uint32_t word, int32_t module, int32_t line, int32_t proc) {
  cv::TListItem e = Word(address, word, module);
  e.kind = cv::kEntryMarker;
  e.file = module;
  e.line = line;
  e.proc = proc;
  e.letter = proc < 0 ? 'M' : 'P';
  return e;
}

cv::TIdfRecord Var(const char* name, const char* acc, int32_t address, int32_t bitOffset, char t,
                   int32_t size) {
  cv::TIdfRecord r;
  r.kind = cv::TIdfKind::Variable;
  r.name = name;
  r.access = acc;
  cv::IdfBitAddress(address, bitOffset, r.address, r.bit);
  r.typeLetter = t;
  r.size = size;
  return r;
}

void FillProgram(cv::TDebug& d) {
  d.core = 0;
  d.dodevurerName = "corvane native";
  d.deviceName = "18F25K22";
  d.deviceId = 0xD522;
  d.clockHz = 16000000;
  d.ramStart = 0x60;
  d.ramEnd = 0x21;
  d.ramSize = 0x600;
  d.accessStart = 0x60;
  d.accessSize = 0x60;
  d.systemModule = true;
  d.configItems = {{0x300001, {0x28, 0x1F}}, {0x300005, {0x3F}}};
  d.eepromItems = {{0xF00000, {1, 2, 3}}};
  d.entries = {
      Word(0x0, 0xEF10, -1),
      Word(0x2, 0xF000, -1),  // start-up jump, no module
      Marker(0x20, 0x0E01, 0, 3, -1),
      Word(0x22, 0x6E70, 0),
      Word(0x40, 0x0012, 0),  // a gap stays in the module block
      Marker(0x42, 0x0E05, 1, 7, 2),
      Word(0x44, 0x0012, 1),
      Word(0x46, 0x4241, 0, cv::kSectionConstData, "_DB_StrConst_00"),
      Word(0x48, 0x0043, 0, cv::kSectionConstData),
      Word(0x4A, 0x0000, 0),
  };
  cv::TListItem end = Word(0x4C, 0x0012, 0);
  end.kind = cv::kEntryEnd;
  d.entries.push_back(end);
  d.entries.push_back(Word(0x60, 0xFFFF, 0));  // after a gap: a second system block

  cv::TIdfModule lib;
  lib.fileNumber = 1;
  lib.name = "Utils";
  lib.path = "/home/user/my lib/utils.bas";
  cv::TIdfRecord imp;
  imp.kind = cv::TIdfKind::Import;
  imp.fileNumber = 2;
  imp.name = "P18F25K22";
  lib.records.push_back(imp);
  cv::TIdfRecord proc;
  proc.kind = cv::TIdfKind::Procedure;
  proc.procKind = ".func";
  proc.scope = "PUB";
  proc.procNumber = 2;
  proc.start = 0x42;
  proc.span = 4;
  proc.frame = 0x70;
  proc.frameSize = 3;
  proc.firstLine = 7;
  proc.lastLine = 7;
  proc.name = "Twice";
  proc.children.push_back(Var("A", "VAL", 0x70, 0, 'U', 8));
  cv::TIdfRecord ret = Var("Twice?r", "PRI", 0x71, 0, 'S', 16);
  ret.kind = cv::TIdfKind::Result;
  proc.result.push_back(ret);
  lib.records.push_back(proc);
  cv::TIdfRecord fail;
  fail.kind = cv::TIdfKind::Failed;
  lib.records.push_back(fail);

  cv::TIdfModule main;
  main.fileNumber = 0;
  main.path = "/home/user/prog.bas";
  main.records.push_back(imp);
  cv::TIdfRecord con;
  con.kind = cv::TIdfKind::Constant;
  con.name = "Greeting";
  con.access = "PUB";
  con.count = 3;
  con.typeLetter = 'U';
  con.size = 8;
  con.constLabel = "_DB_StrConst_00";
  main.records.push_back(con);
  main.records.push_back(Var("Flags", "PUB", 0x120, 11, 'U', 1));  // $0121 bit 03
  cv::TIdfRecord point = Var("Where?1", "PRI", 0x74, 0, 'U', 0);
  point.structNumber = 0;
  main.records.push_back(point);
  cv::TIdfRecord st;
  st.kind = cv::TIdfKind::Structure;
  st.scope = "PRI";
  st.structNumber = 0;
  st.bytes = 3;
  st.name = "TPoint";
  cv::TIdfRecord y;
  y.kind = cv::TIdfKind::Member;
  y.name = "Y";
  y.offset = 8;
  y.typeLetter = 'S';
  y.size = 16;
  cv::TIdfRecord x = y;
  x.name = "X";
  x.offset = 0;
  x.size = 8;
  st.children = {y, x};  // written sorted by offset
  main.records.push_back(st);
  cv::TIdfRecord unnumbered = st;
  unnumbered.structNumber = -1;  // writes nothing
  main.records.push_back(unnumbered);

  // The device module has a record of its own (the walk adds one per module file), so the
  // system pseudo module is number 3.
  cv::TIdfModule device;
  device.fileNumber = 2;
  device.name = "P18F25K22";
  device.path = "/kit/Includes/P18F25K22.bas";
  d.modules = {device, lib, main};
}

TEST(DebugFile, EightBitProgramMatchesTheGoldenText) {
  cvtest::ScratchDir dir;
  cv::TDebug d;
  d.Clear();
  FillProgram(d);
  d.SetFileName(dir.file("prog.bas"));
  ASSERT_TRUE(d.WriteIDF());
  const std::string written = dir.read("prog.idf");
  std::string golden;
  ASSERT_TRUE(plat::ReadFileBytes(cvtest::SourceDir() + "/tests/golden/codegen/debug_eight_bit.idf", golden));
  EXPECT_EQ(written, golden);
  EXPECT_EQ(d.constAddresses.at("_DB_StrConst_00"), 0x46);
}

// The lines handed to the COFF writer are the file's lines as a reading splits them, once; a
// name holding a line end makes the writer read the file instead.
TEST(DebugFile, TheWrittenLinesAreTheFilesLinesHandedOnce) {
  cvtest::ScratchDir dir;
  cv::TDebug d;
  d.Clear();
  FillProgram(d);
  d.SetFileName(dir.file("prog.bas"));
  std::vector<std::string> lines;
  EXPECT_FALSE(d.TakeWrittenIdf(lines));
  ASSERT_TRUE(d.WriteIDF());
  ASSERT_TRUE(d.TakeWrittenIdf(lines));
  EXPECT_EQ(lines, plat::SplitLines(dir.read("prog.idf")));
  EXPECT_FALSE(d.TakeWrittenIdf(lines));

  d.modules.back().name = "Split\rName";
  ASSERT_TRUE(d.WriteIDF());
  EXPECT_FALSE(d.TakeWrittenIdf(lines));
}

TEST(DebugFile, WithoutDataOrSystemModuleTheFileListFollowsTheHeader) {
  cv::TDebug d;
  d.Clear();
  d.core = 0;
  d.systemModule = false;
  d.entries = {Word(0x0, 0xEF10, -1), Word(0x4, 0xF000, -1), Word(0x6, 0x0000, 0)};
  cv::TIdfModule m;
  m.path = "/p.bas";
  d.modules = {m};
  const std::vector<std::string> lines = d.IdfLines();
  const std::string text = plat::JoinCrLf(lines);
  EXPECT_NE(
      text.find("   .access_total $0000\r\n.end\r\n\r\n.file\r\n   000 /p.bas\r\n.end\r\n\r\n.rom.sys "
                "system_000\r\n"
                "   $00000000 $EF10 \r\n.end\r\n\r\n.rom.sys system_001\r\n   $00000004 $F000 \r\n.end\r\n"),
      std::string::npos)
      << text;
  // No module record with the run's number would be missing here: file 0 has one.
  EXPECT_NE(text.find(".rom.module.main 000 MAIN\r\n   $00000006 $0000 | \r\n.end"), std::string::npos)
      << text;
  EXPECT_EQ(lines.back(), "");
  EXPECT_EQ(lines[lines.size() - 3], ".module 000 Main");
}

TEST(DebugFile, SixteenBitHeaderAndWordWidth) {
  cv::TDebug d;
  d.Clear();
  d.core = 1;
  d.systemModule = false;
  d.targetIsis = true;
  d.entries = {Word(0x200, 0x123400, 0)};
  cv::TIdfModule m;
  m.name = "Main";
  d.modules = {m};
  const std::string text = plat::JoinCrLf(d.IdfLines());
  EXPECT_NE(text.find("   .core dc16\r\n   .flags $0003\r\n   .target isis\r\n"), std::string::npos);
  EXPECT_NE(
      text.find(
          "   .xramstart $0800\r\n   .xram $0000\r\n   .yramstart $0000\r\n   .yram $0000\r\n   .ram_used"),
      std::string::npos);
  EXPECT_EQ(text.find(".access_start"), std::string::npos);
  EXPECT_NE(text.find(".rom.module.main 000 Main\r\n   $00000200 $123400 | \r\n"), std::string::npos) << text;
}

TEST(DebugFile, NumberNotations) {
  EXPECT_EQ(cv::IdfHex(0x1F, 4), "001F");
  EXPECT_EQ(cv::IdfHex(-1, 4), "FFFFFFFF");
  EXPECT_EQ(cv::IdfHex(0x123456, 4), "123456");
  EXPECT_EQ(cv::IdfDec(7, 5), "00007");
  EXPECT_EQ(cv::IdfDec(-7, 3), "-007");
  EXPECT_EQ(cv::IdfDec(123456, 3), "123456");
  // Zero, the widest values and a negative hex value past 32 bits keep the printf notation.
  EXPECT_EQ(cv::IdfHex(0, 1), "0");
  EXPECT_EQ(cv::IdfHex(0, 0), "0");
  EXPECT_EQ(cv::IdfHex(0xABCDEF012345LL, 7), "ABCDEF012345");
  EXPECT_EQ(cv::IdfHex(-0x100000001LL, 2), "FFFFFFFF");
  EXPECT_EQ(cv::IdfHex(INT64_MAX, 1), "7FFFFFFFFFFFFFFF");
  EXPECT_EQ(cv::IdfDec(0, 4), "0000");
  EXPECT_EQ(cv::IdfDec(-1, 1), "-1");
  EXPECT_EQ(cv::IdfDec(INT64_MIN, 2), "-9223372036854775808");
  EXPECT_EQ(cv::IdfDec(INT64_MAX, 25), "0000009223372036854775807");
  EXPECT_EQ(cv::IdfAccess(3, true), "CEF");
  EXPECT_EQ(cv::IdfAccess(0, true), "PUB");
  EXPECT_EQ(cv::IdfAccess(0, false), "PRI");
  EXPECT_EQ(cv::IdfTypeLetter(4, true), 'F');
  EXPECT_EQ(cv::IdfTypeLetter(3, true), 'S');
}

}  // namespace
