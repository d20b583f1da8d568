#include "compiler/driver/cSymTable.h"

#include <gtest/gtest.h>

namespace {

using cv::TSymData;
using cv::TSymTable;

// Counts its destructions, to see that the table frees payload objects.
struct Tracked : plat::TObject {
  explicit Tracked(int* c) : counter(c) {}
  ~Tracked() override { ++*counter; }
  int* counter;
};

TEST(SymTable, CaseInsensitiveLookupKeepsTheNameAsWritten) {
  TSymTable t(193);
  TSymData* d = t.Add("PortA");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->value, -1);
  EXPECT_EQ(d->object, nullptr);
  EXPECT_EQ(d->reference, nullptr);
  for (const char* k : {"porta", "PORTA", "PortA"}) {
    EXPECT_EQ(t.Find(k), d) << k;
  }
  EXPECT_EQ(t.Find("portb"), nullptr);
}

TEST(SymTable, CaseSensitiveTableKeepsTwoKeys) {
  TSymTable t(193);
  t.caseSensitive = true;
  TSymData* a = t.Add("PortA");
  TSymData* b = t.Add("porta");
  EXPECT_NE(a, b);
  EXPECT_EQ(t.Find("PortA"), a);
  EXPECT_EQ(t.Find("porta"), b);
  EXPECT_EQ(t.Find("PORTA"), nullptr);
}

TEST(SymTable, DuplicatesAreFoundAndRemovedOldestFirst) {
  TSymTable t(769);
  TSymData* first = t.Add("x");
  first->value = 1;
  TSymData* second = t.Add("X");
  second->value = 2;
  EXPECT_EQ(t.Find("x"), first);
  EXPECT_TRUE(t.Remove("x"));
  EXPECT_EQ(t.Find("x")->value, 2);
  EXPECT_TRUE(t.Remove("x"));
  EXPECT_FALSE(t.Remove("x"));
  EXPECT_EQ(t.Find("x"), nullptr);
}

TEST(SymTable, RemovingTheLastItemFreesTheBucket) {
  TSymTable t(193);
  t.Add("only");
  uint32_t slot = t.Hash("only");
  ASSERT_NE(t.Bucket(slot), nullptr);
  EXPECT_TRUE(t.Remove("ONLY"));
  EXPECT_EQ(t.Bucket(slot), nullptr);
}

// With one bucket every key shares a list: removing head, middle or tail keeps the others' order.
class SymTableUnlink : public ::testing::TestWithParam<const char*> {};

TEST_P(SymTableUnlink, KeepsOrderOfTheOthers) {
  TSymTable t(1);
  for (const char* k : {"a", "b", "c"}) t.Add(k);
  ASSERT_TRUE(t.Remove(GetParam()));
  std::vector<std::string> left;
  for (auto* i = t.Bucket(0)->head; i; i = i->next) left.push_back(i->key);
  std::vector<std::string> want;
  for (const char* k : {"a", "b", "c"})
    if (std::string(k) != GetParam()) want.push_back(k);
  EXPECT_EQ(left, want);
  // Back links stay consistent with forward links.
  std::vector<std::string> back;
  for (auto* i = t.Bucket(0)->tail; i; i = i->previous) back.insert(back.begin(), i->key);
  EXPECT_EQ(back, want);
}
INSTANTIATE_TEST_SUITE_P(HeadMiddleTail, SymTableUnlink, ::testing::Values("a", "b", "c"));

TEST(SymTable, ClearAndRemoveFreeOwnedObjectsButNotReferences) {
  int freed = 0;
  int notOwned = 0;
  {
    TSymTable t(193);
    t.Add("one")->object = std::make_unique<Tracked>(&freed);
    t.Add("two")->object = std::make_unique<Tracked>(&freed);
    Tracked shared(&notOwned);
    t.Add("three")->reference = &shared;
    EXPECT_TRUE(t.Remove("one"));
    EXPECT_EQ(freed, 1);
    t.Clear();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_EQ(t.BucketCount(), 193u);
    t.Add("four")->object = std::make_unique<Tracked>(&freed);
  }
  EXPECT_EQ(freed, 3);     // the destructor clears too
  EXPECT_EQ(notOwned, 1);  // only the stack object's own end
}

TEST(SymTable, EmptyKeyLiesInSlotZero) {
  TSymTable t(6151);
  EXPECT_EQ(t.Hash(""), 0u);
  TSymData* d = t.Add("");
  EXPECT_EQ(t.Find(""), d);
  EXPECT_NE(t.Bucket(0), nullptr);
}

TEST(SymTable, NonAsciiBytesAreNotFolded) {
  TSymTable t(193);
  TSymData* d = t.Add("\xC4q");  // Latin-1 A-umlaut
  EXPECT_EQ(t.Find("\xC4Q"), d);
  EXPECT_EQ(t.Find("\xE4q"), nullptr);  // a-umlaut is another key
  EXPECT_EQ(t.StoredKey("\xC4Q"), "\xC4q");
}

// Values of the PJW/ELF hash worked out by hand: "a" = 0x61; "ab" = 0x61*16+0x62 = 0x672; a long
// key passes through the top-nibble fold.
TEST(SymTable, ElfHashValues) {
  EXPECT_EQ(TSymTable::ElfHash(""), 0u);
  EXPECT_EQ(TSymTable::ElfHash("a"), 0x61u);
  EXPECT_EQ(TSymTable::ElfHash("ab"), 0x672u);
  // h after 7 bytes "abcdefg" = 0x06789ABC + ...; computed step by step:
  uint32_t h = 0;
  for (unsigned char c : std::string("abcdefghij")) {
    h = (h << 4) + c;
    uint32_t g = h & 0xF0000000u;
    if (g) h = (h ^ (g >> 24)) & ~g;
  }
  EXPECT_EQ(TSymTable::ElfHash("abcdefghij"), h);
  EXPECT_EQ(h & 0xF0000000u, 0u);
  TSymTable t(389);
  EXPECT_EQ(t.Hash("ab"), 0x672u % 389u);
}

TEST(SymTable, IterationVisitsSlotsInOrderAndBucketsInInsertionOrder) {
  TSymTable t(1);
  for (const char* k : {"z", "y", "x"}) t.Add(k);
  std::vector<std::string> seen;
  t.ForEach([&](TSymData& d) { seen.push_back(d.name); });
  EXPECT_EQ(seen, (std::vector<std::string>{"z", "y", "x"}));
}

TEST(SymTable, TableWithoutBucketsStoresNothing) {
  TSymTable t(0);
  EXPECT_EQ(t.Add("a"), nullptr);
  EXPECT_EQ(t.Find("a"), nullptr);
  EXPECT_FALSE(t.Remove("a"));
}

}  // namespace
