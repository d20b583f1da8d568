// Source-position marks through the assembler: the working source holds them as comments, and
// the listing gets them back as the label lines gpasm writes for them. The proof is gpasm itself:
// each case assembles one source twice, once with its marks as labels and once with them hidden,
// and the restored listing must equal the label listing line for line (up to the symbol table,
// the page banners with their clock time left out), with the same HEX image.
#include "backend8/driver/Source_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "support/EnvGuard.h"
#include "support/ParamName.h"
#include "support/Pic18Sim.h"
#include "support/TestPaths.h"

namespace {

using Lines = std::vector<std::string>;

// The code part of a listing: up to its symbol table, without gpasm's page banners.
Lines Code_part(const Lines& listing) {
  Lines out;
  for (const std::string& line : listing) {
    if (line.rfind("SYMBOL TABLE", 0) == 0) break;
    const std::string plain = line.empty() || line[0] != '\f' ? line : line.substr(1);
    if (plat::UpperAscii(plain).rfind("GPASM-", 0) == 0) continue;
    out.push_back(line);
  }
  return out;
}

struct TMarkCase {
  const char* name;
  Lines body;  // after the processor head and ORG 0
};

const Lines kHead = {" processor PIC18F25K22",
                     " radix DEC",
                     " errorlevel 2",
                     " expand",
                     " LIST  f = INHX32, x = on, mm = ON, n = 0, c = 255",
                     "    org 0X00"};

class MarksThroughGpasm : public ::testing::TestWithParam<TMarkCase> {
 protected:
  void SetUp() override {
    if (!cvtest::Pic18ToolsAvailable()) GTEST_SKIP() << "gpasm or gpsim is not installed";
  }
  cvtest::ScratchDir dir;
};

TEST_P(MarksThroughGpasm, RestoredListingEqualsTheLabelListing) {
  Lines source = kHead;
  source.insert(source.end(), GetParam().body.begin(), GetParam().body.end());
  source.push_back("    END");
  Lines hidden = source;
  b8::Hide_source_marks(hidden);
  ASSERT_NE(hidden, source) << "the case has no mark";
  for (const std::string& line : hidden) EXPECT_FALSE(b8::Is_source_mark_line(line)) << line;

  const cvtest::AssembleResult labels = cvtest::Assemble(dir.path(), "labels", plat::JoinLinesCrLf(source));
  const cvtest::AssembleResult comments =
      cvtest::Assemble(dir.path(), "comments", plat::JoinLinesCrLf(hidden));
  ASSERT_TRUE(labels.Ok()) << labels.output;
  ASSERT_TRUE(comments.Ok()) << comments.output;
  std::string hex_labels, hex_comments;
  ASSERT_TRUE(plat::ReadFileBytes(labels.hexPath, hex_labels));
  ASSERT_TRUE(plat::ReadFileBytes(comments.hexPath, hex_comments));
  EXPECT_EQ(hex_labels, hex_comments);

  const Lines want = Code_part(plat::SplitLines(labels.listing));
  const Lines raw = Code_part(plat::SplitLines(comments.listing));
  const Lines got = Code_part(b8::Restore_listing_marks(plat::SplitLines(comments.listing)));
  EXPECT_NE(raw, want) << "gpasm listed the hidden marks as labels";
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "listing line " << i;
  // The marks are gone from the symbol table only.
  size_t mark_symbols = 0;
  for (const auto& [name, value] : labels.symbols) mark_symbols += name.rfind("?I", 0) == 0 ? 1 : 0;
  EXPECT_GT(mark_symbols, 0u);
  for (const auto& [name, value] : comments.symbols) EXPECT_NE(name.rfind("?I", 0), 0u) << name;
}

const std::string kLong(300, 'x');
const std::string kLonger(700, 'y');

INSTANTIATE_TEST_SUITE_P(
    Cases, MarksThroughGpasm,
    ::testing::Values(
        // One- and two-word instructions, a label between two marks, two marks in a row.
        TMarkCase{"AfterInstructions",
                  {"    movlw 5", "?I000001_F000_000010_M000000 ; L#MK ; SUB MAIN()", "    goto Next",
                   "    movff 0x20, 0x21", "?I000002_F000_000011_M000000 ; L#MK ; X = 1", "Next",
                   "?I000003_F000_000012_M000000 ; L#MK ; Y = 2",
                   "?I000004_F000_000013_M000000 ; L#MK ; Z = 3", "    nop", "?I000005_END; L#MK "}},
        // Data of odd and even length moves the counter by the words it fills.
        TMarkCase{"AfterData",
                  {"    DB 1,2,3", "?I000001_F000_000010_M000000 ; L#MK ; A",
                   "    DB \"hello world, a longer text\", 0", "?I000002_F000_000011_M000000 ; L#MK ; B",
                   "    DW 1,2,3,4,5,6,7,8,9", "?I000003_F000_000012_M000000 ; L#MK ; C", "    DATA \"abc\"",
                   "?I000004_F000_000013_M000000 ; L#MK ; D", "    nop"}},
        // A mark before an ORG keeps the counter the ORG leaves; one after it takes the new one.
        TMarkCase{
            "AroundOrg",
            {"    nop", "?I000001_F000_000010_M000000 ; L#MK ; before", "    org 0X40",
             "?I000002_F000_000011_M000000 ; L#MK ; after", "    nop", "    org 0XF00000", "    DE 1,2,3",
             "?I000003_F000_000012_M000000 ; L#MK ; in EEPROM data", "    org 0X80", "    nop"}},
        // Configuration words do not move the counter; the program's end marks come after them.
        TMarkCase{"AfterConfiguration",
                  {"    nop", " CONFIG FOSC = INTIO67", " CONFIG WDTEN = OFF", "?I000001_END; L#MK ", " LIST",
                   "QB#ASMEND"}},
        // The older directive lists the configuration address and its bytes, and leaves the counter.
        TMarkCase{"AfterOlderConfiguration",
                  {"    nop", " __CONFIG 0x300001, 0x28", "?I000001_F000_000010_M000000 ; L#MK ; after it",
                   "    nop", "?I000002_END; L#MK "}},
        // Marks wider than the listing are wrapped where gpasm wraps a label line.
        TMarkCase{"WiderThanTheListing",
                  {"    nop", "?I000001_F000_000010_M000000 ; L#MK ; A = \"" + kLong + "\"", "    nop",
                   "?I000002_F000_000011_M000000 ; L#MK ; B = \"" + kLonger + "\"", "    nop",
                   "?I000003_F000_000012_M000000 ; L#MK ; " + std::string(227 - 38, 'z'), "    nop"}},
        // A macro's expansion lines carry the code of the call.
        TMarkCase{"AfterAMacro",
                  {"TWICE macro", "    nop", "    nop", "    endm", "    TWICE",
                   "?I000001_F000_000010_M000000 ; L#MK ; after the macro", "    nop"}}),
    CVTEST_NAME_BY(name));

TEST(SourceMarks, OnlyMarkLinesAreHidden) {
  cvtest::EnvGuard env;
  env.unset("CORVANE08_MARK_LABELS");
  Lines lines = {"?I000001_F000_000010_M000000 ; L#MK ; X = 1",
                 "?I000002_END; L#MK ",
                 "    MOVLW 1 ; L#MK in a comment",
                 "?QB_LABEL",
                 ";?I000003 ; L#MK ; already a comment",
                 ""};
  b8::Hide_source_marks(lines);
  EXPECT_EQ(lines, (Lines{";?I000001_F000_000010_M000000 ; L#MK ; X = 1", ";?I000002_END; L#MK ",
                          "    MOVLW 1 ; L#MK in a comment", "?QB_LABEL",
                          ";?I000003 ; L#MK ; already a comment", ""}));

  env.set("CORVANE08_MARK_LABELS", "1");
  EXPECT_TRUE(b8::Mark_labels_wanted());
  Lines kept = {"?I000001_F000_000010_M000000 ; L#MK ; X = 1"};
  b8::Hide_source_marks(kept);
  EXPECT_EQ(kept, (Lines{"?I000001_F000_000010_M000000 ; L#MK ; X = 1"}));
  env.set("CORVANE08_MARK_LABELS", "0");
  EXPECT_FALSE(b8::Mark_labels_wanted());
}

// Lines that only look like hidden marks stay as they are: a mark comment with an address (the
// assembler listed it as code), one in the symbol table part, and a comment without "L#MK".
TEST(SourceMarks, RestoreLeavesOtherLinesAlone) {
  const Lines listing = {"000000 0E05           00001     movlw 5",
                         "                      00002 ;?I000001 no mark word",
                         "000002 0000           00003 ;?I000002 ; L#MK ; listed with code",
                         "                      00004 ;?I000003 ; L#MK ; restored",
                         "SYMBOL TABLE",
                         "                      00005 ;?I000004 ; L#MK ; after the code part"};
  const Lines got = b8::Restore_listing_marks(listing);
  Lines want = listing;
  want[3] = "000004                00004 ?I000003 ; L#MK ; restored";
  EXPECT_EQ(got, want);
}

}  // namespace
