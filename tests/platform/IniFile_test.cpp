#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <functional>

#include "platform/Paths.h"
#include "support/TestPaths.h"

namespace {

using plat::IniFile;
using Lines = std::vector<std::string>;

IniFile FromText(std::string_view text) {
  IniFile ini;
  ini.LoadFromText(text);
  return ini;
}

// ---- reading -------------------------------------------------------------------------------

// The same file with every kind of line end (and a byte-order mark) reads the same.
struct LineEndCase {
  const char* name;
  std::string text;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
  *os << c.name;
}

class IniLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(IniLineEnds, ReadTheSame) {
  IniFile ini = FromText(GetParam().text);
  EXPECT_EQ(ini.ReadSections(), (Lines{"APPLICATION", "Paths"}));
  EXPECT_EQ(ini.ReadString("application", "Name"), "Corvane 32");
  EXPECT_EQ(ini.ReadString("APPLICATION", "gcc"), "bin/gcc");
  EXPECT_EQ(ini.ReadSectionValues("paths"), (Lines{"Include=/kit/Includes", "Empty="}));
}

std::string Body(const std::string& eol) {
  return "[APPLICATION]" + eol + "Name=Corvane 32" + eol + "GCC=bin/gcc" + eol + eol + "[Paths]" + eol +
         "Include=/kit/Includes" + eol + "Empty=" + eol;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniLineEnds,
    ::testing::Values(LineEndCase{"CrLf", Body("\r\n")}, LineEndCase{"Lf", Body("\n")},
                      LineEndCase{"Cr", Body("\r")}, LineEndCase{"Bom", "\xEF\xBB\xBF" + Body("\r\n")},
                      LineEndCase{"NoFinalEnd",
                                  "[APPLICATION]\nName=Corvane 32\r\nGCC=bin/gcc\r[Paths]\n"
                                  "Include=/kit/Includes\r\nEmpty="}));

TEST(IniFile, NamesAndValuesAreTrimmedInnerBytesKept) {
  IniFile ini = FromText(
      "  [ Section One ]  \r\n"
      "  Key  =  value with  inner  blanks  \r\n"
      "Path=C:\\Prog Files\\x.exe\r\n"
      "Eq=a=b=c\r\n"
      "Quoted=\"as is\"\r\n"
      "Tab=\tx\t\r\n"
      "High=\xE4\xFF\x80\r\n");
  EXPECT_EQ(ini.ReadString("Section One", "key"), "value with  inner  blanks");
  EXPECT_EQ(ini.ReadString("section one", "PATH"), "C:\\Prog Files\\x.exe");
  EXPECT_EQ(ini.ReadString("Section One", "Eq"), "a=b=c");  // only the first "=" separates
  EXPECT_EQ(ini.ReadString("Section One", "Quoted"), "\"as is\"");
  EXPECT_EQ(ini.ReadString("Section One", "Tab"), "x");
  EXPECT_EQ(ini.ReadString("Section One", "High"), "\xE4\xFF\x80");
  EXPECT_EQ(ini.ReadString(" Section One ", " Key "), "value with  inner  blanks");
}

TEST(IniFile, CommentsBlankLinesAndLinesBeforeTheFirstSectionAreDropped) {
  IniFile ini = FromText(
      "orphan=1\r\n"
      "; a comment\r\n"
      "[S]\r\n"
      ";Key=commented\r\n"
      "   ; indented comment\r\n"
      "\r\n"
      "Key=real\r\n");
  EXPECT_EQ(ini.ReadSections(), Lines{"S"});
  EXPECT_EQ(ini.ReadSection("S"), Lines{"Key"});
  EXPECT_EQ(ini.ReadString("S", "Key"), "real");
  EXPECT_FALSE(ini.ValueExists("S", "orphan"));
  EXPECT_EQ(ini.ToText(), "[S]\r\nKey=real\r\n");
}

TEST(IniFile, OddLinesAreKeptAsTheyAre) {
  IniFile ini = FromText(
      "[S] trailing\r\n"
      "bare line\r\n"
      "[broken\r\n"
      "=no name\r\n"
      "[T]\r\n");
  EXPECT_EQ(ini.ReadSections(), (Lines{"S", "T"}));
  EXPECT_TRUE(ini.ValueExists("S", "bare line"));
  EXPECT_EQ(ini.ReadString("S", "bare line", "def"), "");
  EXPECT_EQ(ini.ReadString("S", "", "def"), "no name");
  EXPECT_EQ(ini.ReadSection("S"), (Lines{"bare line", "[broken", ""}));
  // Lines without "=" are written back without one.
  EXPECT_EQ(ini.ToText(), "[S]\r\nbare line\r\n[broken\r\n=no name\r\n\r\n[T]\r\n");
}

TEST(IniFile, RepeatedSectionsMergeAndTheFirstRepeatedKeyWins) {
  IniFile ini = FromText("[A]\nx=1\nx=2\n[b]\nk=v\n[a]\ny=3\n");
  EXPECT_EQ(ini.ReadSections(), (Lines{"A", "b"}));
  EXPECT_EQ(ini.ReadString("a", "X"), "1");
  EXPECT_EQ(ini.ReadString("A", "y"), "3");
  EXPECT_EQ(ini.ReadSectionValues("A"), (Lines{"x=1", "x=2", "y=3"}));
}

TEST(IniFile, MissingValuesGiveTheDefault) {
  IniFile ini = FromText("[S]\nEmpty=\n");
  EXPECT_EQ(ini.ReadString("S", "None", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nope", "Empty", "def"), "def");
  EXPECT_EQ(ini.ReadString("S", "Empty", "def"), "");  // present but empty
  EXPECT_EQ(ini.ReadInteger("S", "Empty", 7), 7);
  EXPECT_TRUE(ini.ReadSection("Nope").empty());
  EXPECT_TRUE(ini.ReadSectionValues("Nope").empty());
  EXPECT_FALSE(ini.SectionExists("Nope"));
  EXPECT_TRUE(ini.SectionExists("s"));
}

// ---- numbers ----------------------------------------------------------------------------------

struct IntCase {
  const char* text;
  int32_t want;  // with default 99
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class IniReadInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(IniReadInteger, DelphiRules) {
  IniFile ini;
  ini.WriteString("S", "K", GetParam().text);
  EXPECT_EQ(ini.ReadInteger("S", "K", 99), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniReadInteger,
    ::testing::Values(IntCase{"12", 12}, IntCase{" -7 ", -7}, IntCase{"+5", 5}, IntCase{"007", 7},
                      IntCase{"$1F", 31}, IntCase{"0x1f", 31}, IntCase{"0X1F", 31}, IntCase{"-$10", -16},
                      IntCase{"$FFFFFFFF", -1}, IntCase{"$80000000", INT32_MIN},
                      IntCase{"2147483647", INT32_MAX}, IntCase{"-2147483648", INT32_MIN},
                      IntCase{"2147483648", 99}, IntCase{"$100000000", 99}, IntCase{"12abc", 99},
                      IntCase{"1.5", 99}, IntCase{"", 99}, IntCase{"$", 99}, IntCase{"0x", 99},
                      IntCase{"-", 99}, IntCase{"1 2", 99}, IntCase{"$G", 99}, IntCase{"yes", 99},
                      IntCase{"99999999999999999999999", 99}));

TEST(IniFile, ParseDelphiIntCoversSixtyFourBits) {
  EXPECT_EQ(plat::ParseDelphiInt("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(plat::ParseDelphiInt("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(plat::ParseDelphiInt("9223372036854775808"), std::nullopt);
  EXPECT_EQ(plat::ParseDelphiInt("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(plat::ParseDelphiInt("$1FFFFFFFFFFFFFFFF"), std::nullopt);
  EXPECT_EQ(plat::ParseDelphiInt("0x7fffffffffffffff"), INT64_MAX);
  EXPECT_EQ(plat::ParseDelphiInt(" 42\t"), 42);
  EXPECT_EQ(plat::ParseDelphiInt("4 2"), std::nullopt);
}

TEST(IniFile, BooleansAreIntegers) {
  IniFile ini = FromText("[S]\none=1\nzero=0\ntwo=2\nneg=-1\nyes=yes\ntrue=true\n");
  EXPECT_TRUE(ini.ReadBool("S", "one", false));
  EXPECT_FALSE(ini.ReadBool("S", "zero", true));
  EXPECT_TRUE(ini.ReadBool("S", "two", false));
  EXPECT_TRUE(ini.ReadBool("S", "neg", false));
  EXPECT_TRUE(ini.ReadBool("S", "yes", true));  // not an integer: the default
  EXPECT_FALSE(ini.ReadBool("S", "true", false));
  EXPECT_TRUE(ini.ReadBool("S", "missing", true));
  ini.WriteBool("S", "one", false);
  ini.WriteBool("S", "new", true);
  EXPECT_EQ(ini.ReadString("S", "one"), "0");
  EXPECT_EQ(ini.ReadString("S", "new"), "1");
  ini.WriteInteger("S", "big", -9000000000LL);
  EXPECT_EQ(ini.ReadString("S", "big"), "-9000000000");
}

// ---- writing ----------------------------------------------------------------------------------

TEST(IniFile, WritesKeepOrderAndTheFirstWritersSpelling) {
  IniFile ini = FromText("[Plugin]\r\nFileAsm=a.asm\r\nName=x\r\n");
  ini.WriteString("PLUGIN", "FILEASM", "b.asm");
  ini.WriteString("plugin", "Added", "1");
  ini.WriteString("COMPILE_SUCCESS", "Line0", "ok");
  ini.WriteString("Compile_Success", "LINE0", "again");
  EXPECT_EQ(ini.ReadString("plugin", "fileASM"), "b.asm");
  EXPECT_EQ(ini.ToText(),
            "[Plugin]\r\nFileAsm=b.asm\r\nName=x\r\nAdded=1\r\n\r\n"
            "[COMPILE_SUCCESS]\r\nLine0=again\r\n");
}

TEST(IniFile, LineBreaksInNamesAndValuesNeverAddLines) {
  IniFile ini;
  ini.WriteString("S", "K", "first\r\n[Evil]\r\nx=1");
  ini.WriteString("S\nT", "a\rb", "v");
  ini.AppendValue("S", "L", "one\ntwo");
  IniFile back = FromText(ini.ToText());
  EXPECT_EQ(back.ReadSections(), (Lines{"S", "S T"}));
  EXPECT_EQ(back.ReadString("S", "K"), "first  [Evil]  x=1");
  EXPECT_EQ(back.ReadString("S T", "a b"), "v");
  EXPECT_EQ(back.ReadString("S", "L"), "one two");
  EXPECT_FALSE(back.SectionExists("Evil"));
  // What is read in memory is what the file will give.
  EXPECT_EQ(ini.ReadString("S", "K"), back.ReadString("S", "K"));
}

TEST(IniFile, EraseDeleteAndAppend) {
  IniFile ini = FromText("[A]\nk=1\nj=2\n[B]\nk=3\n[C]\n");
  ini.AppendValue("a", "K", "again");
  EXPECT_EQ(ini.ReadSectionValues("A"), (Lines{"k=1", "j=2", "K=again"}));
  EXPECT_EQ(ini.ReadString("A", "k"), "1");
  ini.DeleteKey("A", "K");  // every copy
  EXPECT_FALSE(ini.ValueExists("A", "k"));
  EXPECT_EQ(ini.ReadSection("A"), Lines{"j"});
  ini.DeleteKey("Missing", "k");
  ini.DeleteKey("A", "missing");
  ini.EraseSection("b");
  ini.EraseSection("Missing");
  EXPECT_EQ(ini.ReadSections(), (Lines{"A", "C"}));
  ini.AppendValue("New", "x", "1");
  EXPECT_EQ(ini.ToText(), "[A]\r\nj=2\r\n\r\n[C]\r\n\r\n[New]\r\nx=1\r\n");
}

// Reads and writes go through each section's index of keys: it must follow every change of the
// section, whatever the letter case the change was made in.
TEST(IniFile, KeyLookupsFollowEveryChangeOfTheSection) {
  IniFile ini = FromText("[S]\nAlpha=1\nbeta=2\nALPHA=repeated\n");
  struct Step {
    std::function<void(IniFile&)> change;
    Lines values;       // the section afterwards
    const char* alpha;  // what "alpha" reads
  } steps[] = {
      {[](IniFile&) {}, {"Alpha=1", "beta=2", "ALPHA=repeated"}, "1"},
      {[](IniFile& i) { i.WriteString("s", "ALPHA", "w"); }, {"Alpha=w", "beta=2", "ALPHA=repeated"}, "w"},
      {[](IniFile& i) { i.DeleteKey("S", "aLPHA"); }, {"beta=2"}, "(none)"},
      {[](IniFile& i) { i.WriteString("S", "Beta", "3"); }, {"beta=3"}, "(none)"},
      {[](IniFile& i) { i.AppendValue("S", "alpha", "a1"); }, {"beta=3", "alpha=a1"}, "a1"},
      {[](IniFile& i) { i.AppendValue("S", "Alpha", "a2"); }, {"beta=3", "alpha=a1", "Alpha=a2"}, "a1"},
      {[](IniFile& i) { i.DeleteKey("S", "beta"); }, {"alpha=a1", "Alpha=a2"}, "a1"},
      {[](IniFile& i) { i.WriteString("S", "ALPHA", "last"); }, {"alpha=last", "Alpha=a2"}, "last"},
      {[](IniFile& i) { i.EraseSection("s"); }, {}, "(none)"},
      {[](IniFile& i) { i.WriteString("S", "Alpha", "new"); }, {"Alpha=new"}, "new"},
  };
  int n = 0;
  for (const Step& step : steps) {
    step.change(ini);
    EXPECT_EQ(ini.ReadSectionValues("S"), step.values) << "step " << n;
    EXPECT_EQ(ini.ReadString("S", "alpha", "(none)"), step.alpha) << "step " << n;
    EXPECT_EQ(ini.ValueExists("s", "ALPHA"), std::string(step.alpha) != "(none)") << "step " << n;
    // What the file gives back reads the same.
    EXPECT_EQ(FromText(ini.ToText()).ReadString("S", "alpha", "(none)"), step.alpha) << "step " << n;
    ++n;
  }
}

// ---- files ------------------------------------------------------------------------------------

TEST(IniFile, UpdateFileWritesCrLfAndReadsBack) {
  cvtest::ScratchDir d;
  std::string path = d.write("prog.cvp", "[Old]\nKey=v\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.Loaded());
  EXPECT_EQ(ini.FileName(), path);
  ini.WriteInteger("Old", "Count", 3);
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(d.read("prog.cvp"), "[Old]\r\nKey=v\r\nCount=3\r\n");
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("old", "count", 0), 3);
  EXPECT_EQ(plat::ListDirectory(d.path()), Lines{"prog.cvp"});  // no temporary left
  ASSERT_TRUE(ini.SaveAs(d.file("copy.cvp")));
  EXPECT_EQ(d.read("copy.cvp"), d.read("prog.cvp"));
}

TEST(IniFile, MissingFileGivesAnEmptyUsableObject) {
  cvtest::ScratchDir d;
  IniFile ini(d.file("new.ini"));
  EXPECT_FALSE(ini.Loaded());
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_EQ(ini.ReadInteger("S", "K", 5), 5);
  ini.WriteString("S", "K", "v");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(d.read("new.ini"), "[S]\r\nK=v\r\n");
}

TEST(IniFile, UnwritablePlacesFailAndLeaveTheOldFile) {
  cvtest::ScratchDir d;
  IniFile inFolder(d.path());  // a folder is no INI file
  EXPECT_FALSE(inFolder.Loaded());
  inFolder.WriteString("S", "K", "v");
  EXPECT_FALSE(inFolder.UpdateFile());
  EXPECT_TRUE(plat::DirectoryExists(d.path()));

  IniFile nowhere(d.file("no/such/dir/x.ini"));
  nowhere.WriteString("S", "K", "v");
  EXPECT_FALSE(nowhere.UpdateFile());

  IniFile noName;
  noName.WriteString("S", "K", "v");
  EXPECT_FALSE(noName.UpdateFile());
  EXPECT_FALSE(noName.SaveAs(""));
}

TEST(IniFile, UnreadableFileGivesAnEmptyObject) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  cvtest::ScratchDir d;
  std::string path = d.write("locked.ini", "[S]\nK=v\n");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  IniFile ini(path);
  EXPECT_FALSE(ini.Loaded());
  EXPECT_FALSE(ini.ValueExists("S", "K"));
  EXPECT_EQ(ini.ReadString("S", "K", "def"), "def");
}

TEST(IniFile, BinaryGarbageNeverCrashes) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 37 + 11) % 256);
  junk += "\r\n[Ok]\r\nk=v";
  IniFile ini = FromText(junk);
  EXPECT_EQ(ini.ReadString("ok", "K"), "v");
  IniFile back = FromText(ini.ToText());
  EXPECT_EQ(back.ReadString("ok", "K"), "v");
}

}  // namespace
