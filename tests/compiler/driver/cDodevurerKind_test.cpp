// The kind table: the groups of kinds that the compiler's and the IDE's rules test (which language
// a kind writes, whether it is a text to view, which cores its suite serves), the 8-bit RAM start, and what a
// kind byte without a row answers. The lists below are written out by kind, apart from the table, so that a
// row that moves a kind into another group fails here.
#include "compiler/driver/cDodevurerKind.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/driver/cDodevurer.h"

namespace {

struct KindCase {
  cv::TDodevurerKind kind;
  const char* name;
  bool nativeText, basicSource, alliedBasic, c, wideCores;
  bool readable;  // the IDE offers the generated source as a text to view
  int32_t ramStart8;
};

const KindCase kKinds[] = {
    {cv::dkNative, "corvane", true, false, false, false, false, false, 25},
    {cv::dkPBP, "pbp", false, true, false, false, false, true, 35},
    {cv::dkAllied8, "gds", false, true, true, false, false, true, 25},
    {cv::dkAllied16, "gds", false, true, true, false, true, true, 25},
    {cv::dkQuorvel, "quorvel", true, false, false, false, false, false, 25},
    {cv::dkPellion, "pellion", false, true, true, false, false, true, 25},
    {cv::dkGCC, "gcc", false, false, false, true, true, true, 25},
};

TEST(DodevurerKinds, EachKindFallsIntoTheGroupsItsRulesTest) {
  ASSERT_EQ(std::size(kKinds), cv::kDodevurerKinds.size());
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.kind));
    EXPECT_EQ(cv::DodevurerKindName(c.kind), c.name);
    EXPECT_EQ(cv::WritesNativeText(c.kind), c.nativeText);
    EXPECT_EQ(cv::WritesBasicSource(c.kind), c.basicSource);
    EXPECT_EQ(cv::WritesAlliedBasic(c.kind), c.alliedBasic);
    EXPECT_EQ(cv::WritesC(c.kind), c.c);
    EXPECT_EQ(cv::ServesWideCores(c.kind), c.wideCores);
    EXPECT_EQ(cv::WritesReadableSource(c.kind), c.readable);
    EXPECT_EQ(cv::KindRules(c.kind).ramStart8, c.ramStart8);
    // Every kind writes exactly one language.
    EXPECT_EQ(int{c.nativeText} + int{c.basicSource} + int{c.c}, 1);
  }
  // The kinds are listed in their byte order.
  for (size_t i = 0; i < cv::kDodevurerKinds.size(); ++i)
    EXPECT_EQ(static_cast<size_t>(cv::kDodevurerKinds[i]), i);
}

TEST(DodevurerKinds, AKindByteWithoutARowWritesNothingAndHasNoName) {
  for (int byte : {7, 8, 100, 255}) {
    const auto kind = static_cast<uint8_t>(byte);
    SCOPED_TRACE(byte);
    EXPECT_EQ(cv::GeneratedLanguage(kind), cv::TGeneratedLanguage::None);
    EXPECT_FALSE(cv::WritesNativeText(kind) || cv::WritesBasicSource(kind) || cv::WritesC(kind) ||
                 cv::WritesReadableSource(kind));
    EXPECT_FALSE(cv::ServesWideCores(kind));
    EXPECT_EQ(cv::DodevurerKindName(kind), "");
    EXPECT_EQ(std::string(cv::KindRules(kind).extension), ".txt");
    EXPECT_EQ(cv::KindRules(kind).nameSeparator, '#');
  }
}

TEST(DodevurerKinds, TheSelectedKindNeedNotHaveARow) {
  // The IDE may select a kind byte that no row carries; its rules are those of no row.
  cv::ResetDodevurerTable();
  cv::Dodevurers().SetSelection(9, "kind nine");
  EXPECT_EQ(cv::GetDodevurerKind(), 9);
  EXPECT_EQ(cv::GetDodevurerKindName(), "");
  EXPECT_FALSE(cv::HasDoubleReals());
  EXPECT_EQ(cv::NameSeparatorChar(), '#');
  cv::ResetDodevurerTable();
}

}  // namespace
