// The library modules of the kit: the import-list modules every program receives (type names,
// the run-time routine declarations, the command prototypes), found for each core in the order the
// finder builds its list, preprocessed for several toolsuites so that each sees exactly the
// declarations its modes ask for; and the back end's include files where the program's code
// generation looks for them.
//
// Declarations are read from the preprocessed text by a small reader over the language scanner's
// tokens, so a line the declaration pass would not take, or a reserved word used as a name, fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/driver/cASTError.h"
#include "compiler/driver/cASTPreError.h"
#include "compiler/driver/cCompilerFindFilename.h"
#include "compiler/driver/cDodevurer.h"
#include "compiler/driver/cLibrary.h"
#include "compiler/driver/cOS.h"
#include "compiler/driver/cProject.h"
#include "compiler/frontend/CorvaneTokens.h"
#include "compiler/frontend/cPreControl.h"
#include "compiler/frontend/cPreMacro.h"
#include "compiler/frontend/cPreMacroCircular.h"
#include "compiler/frontend/cPreprocessor.h"
#include "platform/Text.h"
#include "support/FrontendTestGrammars.h"
#include "support/KitFolder.h"
#include "support/ParamName.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
namespace S = cv::PassSym;
using Lines = std::vector<std::string>;
using Token = cvtest::TRecordedToken;

// A kit with the committed library and include folders and stand-ins of the toolsuites of every
// core.
class LibraryKit {
 public:
  LibraryKit() {
    const std::string files = cvtest::SourceDir() + "/kit/files";
    for (const char* tree : {"Library", "Includes"})
      fs::copy(files + "/" + tree, kit.file(tree), fs::copy_options::recursive);
    for (const char* program :
         {"corvane08/Corvane08", "pbp/tsPBP", "gds/tsGDS", "pellion/tsPellion", "quorvel/tsQuorvel",
          "gds16/tsGDS16", "corvane16/tsCorvane16", "corvane32/tsCorvane32"})
      kit.program(std::string("bin/dodevurer/") + program);
    kit.use();
  }
  std::string Relative(const std::string& path) const {
    return path.rfind(kit.path() + "/", 0) == 0 ? path.substr(kit.path().size() + 1) : path;
  }
  cvtest::KitFolder kit;
};

// ---------------------------------------------------------------------------------------------
// Declarations of the preprocessed text

struct TDeclared {
  std::map<std::string, int> routines;       // name -> parameter count, active declarations only
  std::map<std::string, std::string> types;  // alias -> base type word
  std::string moduleName;
  std::vector<std::string> faults;
};

bool Is(const std::vector<Token>& l, size_t i, int kind) {
  return i < l.size() && l[i].kind == kind;
}
bool IsTypeWord(const Token& t) {
  return t.kind == S::tIdentifier || (t.kind >= S::tByte && t.kind <= S::tUlong) || t.kind == S::tBit ||
         t.kind == S::tBoolean || t.kind == S::tChar || t.kind == S::tSingle || t.kind == S::tDouble ||
         t.kind == S::tStringType;
}
std::string Describe(const std::vector<Token>& l) {
  std::string s;
  for (const Token& t : l) s += (s.empty() ? "" : " ") + t.text;
  return s;
}

// "PUBLIC" ["EXTERNAL"] ("SUB" | "FUNCTION") name "(" [param {"," param}] ")" ["AS" type], with
// param = ["BYVAL" | "BYREF"] name "AS" type; "PUBLIC" "TYPE" name "=" type; the module lines. A
// routine without "EXTERNAL" is one the module writes in BASIC: its body, up to "END SUB" or "END
// FUNCTION", is the compiler's to judge (the end-to-end tests run it), so it is passed over.
TDeclared ReadDeclarations(const Lines& cached) {
  TDeclared d;
  std::vector<std::vector<Token>> lines(1);
  for (const Token& t : cvtest::ScanTokens(plat::JoinLinesCrLf(cached), cv::TCorvaneNumbering::Pass)) {
    if (t.kind == S::tEof) break;
    if (t.kind == S::tEol) {
      if (!lines.back().empty()) lines.emplace_back();
    } else {
      lines.back().push_back(t);
    }
  }
  bool ended = false;
  int body = 0;  // the closing word of the routine body being passed over
  for (const auto& l : lines) {
    if (l.empty()) continue;
    if (body != 0) {
      if (Is(l, 0, S::tEnd) && Is(l, 1, body) && l.size() == 2) body = 0;
      continue;
    }
    const size_t k = Is(l, 1, S::tExternal) ? 2 : 1;  // the word SUB or FUNCTION
    if (ended) {
      d.faults.push_back("after END MODULE: " + Describe(l));
    } else if (Is(l, 0, S::tModule) && Is(l, 1, S::tIdentifier) && l.size() == 2) {
      d.moduleName = l[1].text;
    } else if (Is(l, 0, S::tEnd) && Is(l, 1, S::tModule) && l.size() == 2) {
      ended = true;
    } else if (Is(l, 0, S::tPublic) && Is(l, 1, S::tType) && Is(l, 2, S::tIdentifier) &&
               Is(l, 3, S::tAssign) && l.size() == 5 && IsTypeWord(l[4])) {
      d.types[l[2].text] = plat::LowerAscii(l[4].text);
    } else if (Is(l, 0, S::tPublic) && (Is(l, k, S::tSub) || Is(l, k, S::tFunction)) &&
               Is(l, k + 1, S::tIdentifier) && Is(l, k + 2, S::tLParen)) {
      if (k == 1) body = l[k].kind;
      size_t i = k + 3;
      int params = 0;
      bool ok = true;
      while (ok && !Is(l, i, S::tRParen)) {
        if (params > 0) ok = Is(l, i++, S::tComma);
        if (Is(l, i, S::tByref) || Is(l, i, S::tByval)) ++i;
        ok = ok && Is(l, i, S::tIdentifier) && Is(l, i + 1, S::tAs) && i + 2 < l.size() &&
             IsTypeWord(l[i + 2]);
        i += 3;
        ++params;
      }
      ok = ok && Is(l, i, S::tRParen);
      if (Is(l, k, S::tFunction))
        ok = ok && Is(l, i + 1, S::tAs) && i + 2 < l.size() && IsTypeWord(l[i + 2]) && l.size() == i + 3;
      else
        ok = ok && l.size() == i + 1;
      if (ok && d.routines.emplace(plat::LowerAscii(l[k + 1].text), params).second) continue;
      d.faults.push_back((ok ? "declared twice: " : "not a routine declaration: ") + Describe(l));
    } else {
      d.faults.push_back("unexpected line: " + Describe(l));
    }
  }
  if (body != 0) d.faults.push_back("a routine body without its end");
  if (!ended) d.faults.push_back("no END MODULE");
  return d;
}

// ---------------------------------------------------------------------------------------------
// The import lists of each core

TEST(ImportLists, EachCoreGetsTheCommonAndItsFamilysModules) {
  LibraryKit lib;
  struct TCase {
    uint8_t core;
    Lines files;
  };
  const TCase cases[] = {
      {0,
       {"Library/sys.imports/types.bas", "Library/sys.imports/mcu08/runtime08.bas",
        "Library/lib.imports/mcu08/commands08.bas"}},
      {1,
       {"Library/sys.imports/types.bas", "Library/sys.imports/mcu16/runtime16.bas",
        "Library/lib.imports/mcu16/commands16.bas"}},
      {2,
       {"Library/sys.imports/types.bas", "Library/sys.imports/mcu32/runtime32.bas",
        "Library/lib.imports/mcu32/commands32.bas"}},
  };
  cv::TCompilerFind& finder = cv::CompilerFind();
  for (const TCase& c : cases) {
    finder.BuildImportList(c.core);
    Lines got;
    for (const std::string& p : finder.ImportList()) got.push_back(lib.Relative(p));
    EXPECT_EQ(got, c.files) << "core " << int(c.core);
    // The system lists are imported by library modules too; the command lists are not.
    for (const std::string& p : finder.ImportList()) {
      const bool system = p.find("/sys.imports/") != std::string::npos;
      EXPECT_EQ(finder.IsSystemImport(p), system) << p;
      EXPECT_EQ(finder.IsLibraryImport(p), !system) << p;
    }
  }
  // A user's module of the same name takes the library's place.
  lib.kit.write("UserLibrary/sys.imports/Types.BAS", "Module MyTypes\r\nEnd Module\r\n");
  finder.BuildImportList(0);
  ASSERT_FALSE(finder.ImportList().empty());
  EXPECT_EQ(lib.Relative(finder.ImportList().front()), "UserLibrary/sys.imports/Types.BAS");
  EXPECT_EQ(finder.ImportList().size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// What each toolsuite sees of the library

struct TSuite {
  std::string name;                  // toolsuite display name
  std::set<std::string> routines;    // some routine names that must be declared (lower case)
  std::set<std::string> absent;      // names that must not be
  std::map<std::string, int> arity;  // parameter counts of some commands
  std::string device = "18F25K22";   // a device of the toolsuite's core
};

void PrintTo(const TSuite& s, std::ostream* os) {
  *os << s.name;
}

// The peripheral operations of the 16- and 32-bit toolsuites.
const std::set<std::string> kPeripheral = {"ppslock",    "ppsunlock",  "analogreference",
                                           "analogread", "setdigital", "setanalog",
                                           "enablepwm",  "disablepwm", "setduty"};
// The classic commands every BASIC back end expands (the table's "all" rows).
const std::set<std::string> kClassic = {
    "adcin",    "button", "clear", "stop",   "count",  "swap",    "dtmfout", "freqout", "sound",  "hpwm",
    "lookdown", "lookup", "pot",   "rctime", "pulsin", "pulsout", "pwm",     "sleep",   "random", "reverse",
    "abs",      "dcd",    "ncd",   "cos",    "sin",    "sqr",     "dig",     "rev",     "min",    "max"};
// The allied and sister suites' own commands; PICBasic PRO's own.
const std::set<std::string> kAllied = {"adin",    "inkey",  "counter", "lookdownl", "lookupl", "servo",
                                       "delaycs", "snooze", "seed",    "acos",      "asin",    "atan",
                                       "exp",     "log",    "log10",   "tan",       "pow"};
const std::set<std::string> kPbpOwn = {"clearwdt", "lookdown2", "lookup2", "pause",
                                       "pauseus",  "nap",       "atn",     "hyp"};

std::set<std::string> Join(std::initializer_list<std::set<std::string>> parts) {
  std::set<std::string> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// The native and C toolsuites expand no classic command: a prototype of one would compile to a
// call of a routine that exists nowhere, so their lists leave them out.
const TSuite kSuites[] = {
    {"Corvane 8",
     {"analogread", "__uiexpon", "__siexpon", "__fpexpon"},
     Join({kClassic, kAllied, kPbpOwn, {"__fpadd", "__siadd", "__uiadd", "__uidiv32", "setduty"}}),
     {{"analogread", 1}, {"__uiexpon", 2}, {"__siexpon", 2}, {"__fpexpon", 2}}},
    {"Quorvel", {"analogread"}, Join({kClassic, kAllied, kPbpOwn}), {{"analogread", 1}}},
    {"PICBasic PRO",
     Join({kClassic,
           kPbpOwn,
           {"__fpadd", "__fpitof", "__fpftoi", "__fpexpon", "__siadd", "__sicomp", "__uiadd", "__uidiv",
            "__uidiv32", "__uimod32", "__uicomp32"}}),
     Join({kAllied, kPeripheral}),
     {{"lookup", 3}, {"lookdown", 3}, {"pot", 3}, {"__fpcomp", 2}, {"__fpitof", 1}, {"button", 5}}},
    {"Gravine",
     Join({kClassic, kAllied}),
     Join({kPbpOwn, kPeripheral, {"__fpadd", "__siadd", "__uiadd"}}),
     {{"lookup", 2}, {"pow", 2}, {"adin", 1}, {"count", 3}}},
    {"Pellion", Join({kClassic, kAllied}), Join({kPbpOwn, kPeripheral}), {{"lookup", 2}, {"pot", 2}}},
    {"Gravine 24",
     Join({kClassic, kAllied, kPeripheral}),
     kPbpOwn,
     {{"lookup", 2}, {"button", 5}, {"count", 3}, {"setduty", 2}, {"analogreference", 1}, {"freqout", 3}},
     "24HJ128GP502"},
    {"Corvane 16",
     kPeripheral,
     Join({kClassic, kAllied, kPbpOwn}),
     {{"setduty", 2}, {"analogreference", 1}, {"analogread", 1}},
     "24HJ128GP502"},
    {"Corvane 32",
     Join({kPeripheral, {"__uiexpon", "__siexpon", "__fpexpon"}}),
     Join({kClassic, kAllied, kPbpOwn, {"__fpadd", "__siadd", "__uiadd"}}),
     {{"setduty", 2}, {"analogreference", 1}, {"analogread", 1}, {"__fpexpon", 2}},
     "32MX150F128B"},
};

class LibraryForSuite : public ::testing::TestWithParam<TSuite> {};

TEST_P(LibraryForSuite, DeclaresWhatTheToolsuitesModesAskFor) {
  const TSuite& suite = GetParam();
  LibraryKit lib;
  ASSERT_TRUE(cv::SelectDodevurer(suite.name)) << suite.name;
  cv::TASTError diagnostics;
  cv::TPreError pre(&diagnostics);
  cv::TProject project;
  cv::TPreControl control(project, pre);
  cv::TPreMacro macros;
  cv::TPreMacroCircular circular;
  cv::TPreprocessor prep(control, pre, cv::CompilerFind(), cv::Library(), macros, circular);
  prep.SetDevice(suite.device);
  lib.kit.write("proj/main.bas", "device = " + suite.device + "\r\n");
  ASSERT_TRUE(prep.Preprocess(lib.kit.path(), lib.kit.file("proj/main.bas"), true))
      << plat::JoinCrLf(diagnostics.LineTexts());
  EXPECT_TRUE(diagnostics.LineTexts().empty()) << plat::JoinCrLf(diagnostics.LineTexts());

  std::map<std::string, int> routines;
  std::map<std::string, std::string> types;
  std::set<std::string> modules;
  for (const std::string& path : cv::CompilerFind().ImportList()) {
    const Lines* cached = prep.GetFileLines(path);
    ASSERT_NE(cached, nullptr) << path << " was not preprocessed";
    const TDeclared d = ReadDeclarations(*cached);
    EXPECT_TRUE(d.faults.empty()) << lib.Relative(path) << ":\n" << plat::JoinCrLf(d.faults);
    EXPECT_TRUE(modules.insert(plat::LowerAscii(d.moduleName)).second) << d.moduleName;
    for (const auto& [name, count] : d.routines)
      EXPECT_TRUE(routines.emplace(name, count).second) << name << " declared in two modules";
    types.insert(d.types.begin(), d.types.end());
  }
  for (const std::string& name : suite.routines) EXPECT_EQ(routines.count(name), 1u) << name;
  for (const std::string& name : suite.absent) EXPECT_EQ(routines.count(name), 0u) << name;
  for (const auto& [name, count] : suite.arity) {
    auto it = routines.find(name);
    ASSERT_NE(it, routines.end()) << name;
    EXPECT_EQ(it->second, count) << name;
  }
  const std::map<std::string, std::string> wantTypes = {
      {"Word", "ushort"},    {"DWord", "uinteger"},  {"LongWord", "uinteger"}, {"ShortInt", "sbyte"},
      {"SmallInt", "short"}, {"LongInt", "integer"}, {"Float", "single"},
  };
  EXPECT_EQ(types, wantTypes);
}

INSTANTIATE_TEST_SUITE_P(Suites, LibraryForSuite, ::testing::ValuesIn(kSuites), CVTEST_NAME_BY(name));

TEST(LibraryModules, WideFamiliesDeclareThePeripheralCommands) {
  // The command lists read straight from the files, every declaration whatever the toolsuite
  // (the directive lines left out): the peripheral operations of those toolsuites are all there,
  // outside any condition.
  for (const char* family : {"16", "32"}) {
    const std::string path =
        cvtest::SourceDir() + "/kit/files/Library/lib.imports/mcu" + family + "/commands" + family + ".bas";
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    Lines lines;
    for (const std::string& line : plat::SplitLines(s.str()))
      if (plat::Trim(line).rfind('#', 0) != 0) lines.push_back(line);
    const TDeclared d = ReadDeclarations(lines);
    EXPECT_TRUE(d.faults.empty()) << path << ":\n" << plat::JoinCrLf(d.faults);
    for (const char* name : {"ppslock", "ppsunlock", "analogreference", "analogread", "setdigital",
                             "setanalog", "enablepwm", "disablepwm", "setduty"})
      EXPECT_EQ(d.routines.count(name), 1u) << family << " " << name;
    EXPECT_EQ(d.routines.at("setduty"), 2);
    EXPECT_EQ(d.routines.at("analogreference"), 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The back end's include files

TEST(BackEndIncludes, TheNativeToolsuitesFilesLieWhereTheProgramLooks) {
  // The program's code generation takes the toolsuite folder, the kind's folder word and the
  // file names; the kit folder holds each of them in lower case.
  cv::SetProgramFolder(cvtest::KitDir());
  const std::string folder = cv::DodevurerFolder() + "/corvane";
  for (const char* name :
       {"macros", "macros_address", "macros_move", "macros_string", "macros_signed", "macros_delay",
        "math/math", "math/fp_microchip", "math/fp_ieee", "math/ui_lib", "math/si_lib"}) {
    const std::string path = folder + "/" + name + ".inc";
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    // Copied into the native intermediate text as they stand, so every line must be one the
    // back end skips: a comment, or empty.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    for (const std::string& line : plat::SplitLines(s.str())) {
      const std::string t = plat::Trim(line);
      EXPECT_TRUE(t.empty() || t[0] == '\'' || t[0] == ';') << path << ": " << line;
    }
  }
  cv::SetProgramFolder("");
}

}  // namespace
