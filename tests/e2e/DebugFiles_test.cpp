// The debug files of a real build: `Corvane` with the COFF option compiles a program and an
// imported module of its own for the PIC18, and leaves prog.idf and prog.cof beside the source.
// gputils' gpvo reads the .cof; its line rows and symbols are checked against the source text
// (the line of each statement, the module each name belongs to, fixed addresses).
//
// Each case compiles in its own scratch folder, so the cases run in parallel.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/Basic_build.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kCounter = {"Module Counter",
                        "Public Dim Total As Word",
                        "Public Sub Bump(ByVal N As Byte)",
                        "   Dim Local1 As Byte",
                        "   Local1 = N + 1",
                        "   Total = Total + Local1",
                        "End Sub",
                        "End Module"};

const Lines kProgram = {"Device = 18F25K22",
                        "Clock = 16",
                        "Config FOSC = INTIO67, WDTEN = OFF",
                        "Imports Counter",
                        "Dim Result As Byte Absolute $100",
                        "Dim Table(3) As Word",
                        "Dim Flag As Bit",
                        "Sub Main()",
                        "   Table(2) = 500",
                        "   Flag = 1",
                        "   Bump(3)",
                        "   Result = Table(2).Byte0 + Total.Byte0",
                        "   If Flag = 1 Then",
                        "      Result = Result + 1",
                        "   End If",
                        "   While True",
                        "   End While",
                        "End Sub"};

// The console compiler turns the COFF option on itself.
std::string Compile(const cvtest::ScratchDir& dir, const std::vector<std::string>& options) {
  return cvtest::Build_basic_file(dir, dir.file("prog.bas"), "Corvane 8", options).printed;
}

std::string Gpvo(const std::string& cof, const char* option) {
  plat::ProcessOptions o;
  o.program = "gpvo";
  o.args = {option, cof};
  o.timeoutMs = 20000;
  const plat::ProcessResult run = plat::RunProcess(o);
  EXPECT_TRUE(run.Succeeded()) << run.Describe() << run.errorOutput;
  return run.output;
}

struct TRow {
  int line;
  uint32_t address;
  std::string path;
};

struct TSymbol {
  std::string section, value, derived, storageClass;
};

// gpvo's line rows ("line address path") and its symbols by name (the first of a name).
struct TGpvoView {
  std::vector<TRow> rows;
  std::map<std::string, TSymbol> symbols;
};

TGpvoView ReadGpvo(const std::string& sections, const std::string& symbols) {
  TGpvoView v;
  bool inLines = false;
  for (const std::string& raw : plat::SplitLines(sections)) {
    const std::string line = plat::Trim(raw);
    if (line.rfind("Line Number Table", 0) == 0) {
      inLines = true;
    } else if (line.rfind("Section Header", 0) == 0 || line.rfind("Symbol Table", 0) == 0) {
      inLines = false;
    } else if (inLines && !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
      std::istringstream in(line);
      TRow row;
      std::string address;
      in >> row.line >> address;
      row.address = static_cast<uint32_t>(std::stoul(address, nullptr, 0));
      std::getline(in, row.path);
      row.path = plat::Trim(row.path);
      v.rows.push_back(row);
    }
  }
  for (const std::string& line : plat::SplitLines(symbols)) {
    if (line.size() < 40 || !std::isdigit(static_cast<unsigned char>(line[0])) || line[4] != ' ') continue;
    std::istringstream rest(line.substr(30));
    TSymbol s;
    std::string type;
    rest >> s.section >> s.value >> type >> s.derived >> s.storageClass;
    v.symbols.emplace(plat::Trim(line.substr(5, 25)), s);
  }
  return v;
}

// The 1-based line of the source that holds the text.
int LineOf(const Lines& source, const std::string& text) {
  for (size_t i = 0; i < source.size(); ++i)
    if (plat::Trim(source[i]) == text) return static_cast<int>(i) + 1;
  return 0;
}

class DebugFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable() || !plat::FindProgram("gpvo"))
      GTEST_SKIP() << "gpasm, gpsim or gpvo is not installed";
    dir.write("Counter.bas", plat::JoinLinesCrLf(kCounter));
    dir.write("prog.bas", plat::JoinLinesCrLf(kProgram));
  }
  cvtest::ScratchDir dir;
};

TEST_F(DebugFiles, GpvoReadsTheCofOfARealBuildWithTheSourcesLinesAndNames) {
  const std::string printed = Compile(dir, {});
  ASSERT_TRUE(plat::FileExists(dir.file("prog.hex"))) << printed;
  ASSERT_TRUE(plat::FileExists(dir.file("prog.idf"))) << printed;
  ASSERT_TRUE(plat::FileExists(dir.file("prog.cof"))) << printed;
  const std::string cof = dir.file("prog.cof");
  const TGpvoView v = ReadGpvo(Gpvo(cof, "-s"), Gpvo(cof, "-t"));
  const std::string program = dir.file("prog.bas");
  const std::string module = dir.file("Counter.bas");

  // Every line row names a line of its file that holds a statement or the end of a procedure,
  // never a declaration, a blank line or a line past the end.
  ASSERT_FALSE(v.rows.empty());
  for (const TRow& row : v.rows) {
    if (row.line == 0) continue;  // start-up and run-time words
    const Lines& source = row.path == program ? kProgram : row.path == module ? kCounter : Lines{};
    ASSERT_FALSE(source.empty()) << row.path;
    ASSERT_LE(row.line, static_cast<int>(source.size())) << row.path;
    const std::string text = plat::Trim(source[static_cast<size_t>(row.line) - 1]);
    EXPECT_FALSE(text.empty()) << row.path << " " << row.line;
    // The main block's start-up call of Main is filed at Main's declaration.
    if (row.path == program && text == "Sub Main()") continue;
    for (const char* head : {"Dim", "Public Dim", "Imports", "Device", "Module", "Sub", "Public Sub"})
      EXPECT_NE(text.rfind(std::string(head) + " ", 0), 0u) << row.path << " " << row.line << ": " << text;
  }

  // The start-up call of Main has its row too.
  const int mainLine = LineOf(kProgram, "Sub Main()");
  bool mainCallRow = false;
  for (const TRow& row : v.rows) mainCallRow |= row.path == program && row.line == mainLine;
  EXPECT_TRUE(mainCallRow) << "no row at line " << mainLine;

  // Each statement has rows in its own file, and the first statement of a sub starts at the
  // sub's address.
  struct TStatement {
    const Lines* source;
    std::string path, text, procedure;  // procedure: the sub it opens, if it is the first
  };
  const std::vector<TStatement> statements = {
      {&kProgram, program, "Table(2) = 500", "Main"},
      {&kProgram, program, "Flag = 1", ""},
      {&kProgram, program, "Bump(3)", ""},
      {&kProgram, program, "Result = Result + 1", ""},
      {&kCounter, module, "Local1 = N + 1", "Bump"},
      {&kCounter, module, "Total = Total + Local1", ""},
  };
  for (const TStatement& s : statements) {
    const int line = LineOf(*s.source, s.text);
    ASSERT_NE(line, 0) << s.text;
    const TRow* first = nullptr;
    for (const TRow& row : v.rows)
      if (row.line == line && row.path == s.path && (!first || row.address < first->address)) first = &row;
    ASSERT_NE(first, nullptr) << s.text << " (line " << line << ")";
    if (s.procedure.empty()) continue;
    ASSERT_EQ(v.symbols.count(s.procedure), 1u) << s.procedure;
    EXPECT_EQ(std::stoul(v.symbols.at(s.procedure).value, nullptr, 0), first->address) << s.procedure;
    EXPECT_EQ(v.symbols.at(s.procedure).derived, "DT_FCN");
  }

  // Module variables carry their module's name, locals and parameters stand alone, a public
  // variable is external, an absolute one sits at its address, a bit variable names its bit.
  const std::map<std::string, TSymbol> want = {
      {"[Main] Result", {".udata", "0x100", "DT_NON", "C_STAT"}},
      {"[Main] Table", {".udata", "", "DT_ARY", "C_STAT"}},
      {"[Main] Flag (bit0)", {".udata", "", "DT_NON", "C_STAT"}},
      {"[Counter] Total", {".udata", "", "DT_NON", "C_EXT"}},
      {"N", {".udata", "", "DT_NON", "C_STAT"}},
      {"Local1", {".udata", "", "DT_NON", "C_STAT"}},
      {"Bump", {"Counter", "", "DT_FCN", "C_EXT"}},
      {"Main", {"MAIN", "", "DT_FCN", "C_EXT"}},
  };
  for (const auto& [name, s] : want) {
    ASSERT_EQ(v.symbols.count(name), 1u) << name << "\n" << Gpvo(cof, "-t");
    const TSymbol& got = v.symbols.at(name);
    EXPECT_EQ(got.section, s.section) << name;
    if (!s.value.empty()) {
      EXPECT_EQ(got.value, s.value) << name;
    }
    EXPECT_EQ(got.derived, s.derived) << name;
    EXPECT_EQ(got.storageClass, s.storageClass) << name;
  }

  // The addresses the file gives are where the program keeps its values: gpsim runs the image
  // and the RAM at each symbol's address holds what the source stored there.
  auto address = [&](const std::string& name) {
    return static_cast<uint32_t>(std::stoul(v.symbols.at(name).value, nullptr, 0));
  };
  struct TValue {
    const char* name;
    uint32_t offset;
    uint8_t value, mask;
  };
  const TValue values[] = {
      {"[Main] Table", 4, 500 & 0xFF, 0xFF},  // Table(2), a word
      {"[Main] Table", 5, 500 >> 8, 0xFF},
      {"[Counter] Total", 0, 4, 0xFF},  // Bump(3): N + 1
      {"N", 0, 3, 0xFF},
      {"Local1", 0, 4, 0xFF},
      {"[Main] Flag (bit0)", 0, 1, 0x01},
      {"[Main] Result", 0, (500 & 0xFF) + 4 + 1, 0xFF},
  };
  std::vector<std::string> commands = {"break c 200000", "run"};
  for (const TValue& t : values)
    commands.push_back("reg(" + std::to_string(address(t.name) + t.offset) + ")");
  const cvtest::SimResult run = cvtest::Simulate(dir.path(), "p18f26k22", dir.file("prog.hex"), commands);
  ASSERT_TRUE(run.ran) << run.output;
  for (const TValue& t : values) {
    const auto got = run.Reg(address(t.name) + t.offset);
    ASSERT_TRUE(got.has_value()) << t.name << "\n" << run.output;
    EXPECT_EQ(*got & t.mask, t.value) << t.name << " + " << t.offset;
  }

  // The .idf lists the program first and every imported file once, with its module record.
  const Lines idf = plat::SplitLines(dir.read("prog.idf"));
  size_t fileBlock = 0;
  while (fileBlock < idf.size() && idf[fileBlock] != ".file") ++fileBlock;
  ASSERT_LT(fileBlock + 1, idf.size());
  EXPECT_EQ(plat::Trim(idf[fileBlock + 1]), "000 " + program);
  int counterEntries = 0;
  for (size_t i = fileBlock + 1; i < idf.size() && idf[i] != ".end"; ++i)
    if (idf[i].size() > 7 && idf[i].substr(7) == module) ++counterEntries;
  EXPECT_EQ(counterEntries, 1);
  bool counterRecord = false;
  for (const std::string& line : idf)
    counterRecord |= line.rfind(".module ", 0) == 0 && line.ends_with(" Counter");
  EXPECT_TRUE(counterRecord);
}

// The COFF option (on in the console compiler unless the source turns it off) writes both
// files; the debug option alone writes only the .idf; with both off none is written. Files of
// an earlier build never stay.
TEST_F(DebugFiles, TheOptionsChooseWhichDebugFilesAreWrittenAndEarlierOnesGo) {
  struct TCase {
    const char* options;
    bool idf, cof;
  } cases[] = {
      {"", true, true},
      {"#option _coff = false\n#option _debug = true", true, false},
      {"#option _coff = false\n#option _debug = false", false, false},
  };
  for (const TCase& c : cases) {
    Lines source = kProgram;
    const Lines options = *c.options ? plat::SplitLines(c.options) : Lines{};
    source.insert(source.begin() + 3, options.begin(), options.end());
    dir.write("prog.bas", plat::JoinLinesCrLf(source));
    dir.write("prog.idf", "old");
    dir.write("prog.cof", "old");
    const std::string printed = Compile(dir, {});
    ASSERT_TRUE(plat::FileExists(dir.file("prog.hex"))) << c.options << printed;
    EXPECT_EQ(plat::FileExists(dir.file("prog.idf")), c.idf) << c.options;
    EXPECT_EQ(plat::FileExists(dir.file("prog.cof")), c.cof) << c.options;
    if (c.idf) {
      EXPECT_EQ(dir.read("prog.idf").rfind(".header", 0), 0u) << c.options;
    }
    if (c.cof) {
      EXPECT_EQ(dir.read("prog.cof").substr(0, 2), std::string("\x40\x12")) << c.options;
    }
  }
}

}  // namespace
