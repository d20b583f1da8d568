#include "backend8/driver/TSymTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using b8::TSymTable;

struct HashCase {
  const char* key;
  uint32_t raw;  // h before the modulus (bucket count 2^32 - 1)
};

class SymHash : public ::testing::TestWithParam<HashCase> {};

TEST_P(SymHash, ShiftAndFold) {
  const HashCase& c = GetParam();
  EXPECT_EQ(TSymTable::Hash(c.key, 0xFFFFFFFFu), c.raw) << c.key;
  EXPECT_EQ(TSymTable::Hash(c.key, 30000), c.raw % 30000) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Table, SymHash,
                         ::testing::Values(HashCase{"", 0}, HashCase{"a", 97}, HashCase{"ab", 1650},
                                           // eight characters push bits into the top nibble: folded
                                           HashCase{"abcdefgh", 144358056}, HashCase{"qb_sv0", 125332112},
                                           // bytes from 128 up count as negative characters
                                           HashCase{"\xe9t\xe9", 268382169}));

TEST(SymTable, KeysAreFoundWhateverTheirCaseAndTheFirstItemWins) {
  TSymTable t(7);  // few buckets: several keys share one
  t.Add("PortB", 3);
  t.Add("portb", 9);
  for (int i = 0; i < 40; ++i) t.Add("v" + std::to_string(i), 100 + i);
  EXPECT_EQ(t.Find("PORTB"), 3);
  EXPECT_EQ(t.Find("portB"), 3);
  EXPECT_EQ(t.Find("V17"), 117);
  EXPECT_EQ(t.Find("v40"), -1);
  EXPECT_EQ(t.Find(""), -1);
  EXPECT_EQ(t.Item_count(), 42u);
}

TEST(SymTable, ClearKeepsTheBucketsAndResizeStartsEmpty) {
  TSymTable t;
  EXPECT_EQ(t.Bucket_count(), 6151u);
  t.Add("x", 1);
  t.Clear();
  EXPECT_EQ(t.Find("x"), -1);
  EXPECT_EQ(t.Bucket_count(), 6151u);
  t.Add("x", 2);
  EXPECT_EQ(t.Find("x"), 2);
  t.Resize(30000);
  EXPECT_EQ(t.Bucket_count(), 30000u);
  EXPECT_EQ(t.Find("x"), -1);
  t.Add("x", 3);
  EXPECT_EQ(t.Find("X"), 3);
  t.Resize(0);  // never a table without a bucket
  EXPECT_EQ(t.Bucket_count(), 1u);
  t.Add("y", 4);
  EXPECT_EQ(t.Find("y"), 4);
}

}  // namespace
