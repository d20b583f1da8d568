// Option value items: each kind of item against values that match and values that do not.
#include "compiler/ast/cASTDecOpItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DeclTestKit.h"

namespace {

using cv::TASTDecOpItem;
using cv::TASTExp;
using cv::TSym;
using decltest::Ident;
using decltest::Ord;
using decltest::Real;
using decltest::Str;

// A port register with one pin, and an ordinary variable.
struct Registers {
  Registers() {
    portb.portFlag = 1;
    portb.kinds = {cv::kind::kVariable};
    portb.elementSize = 8;
    pin.kinds = {cv::kind::kVariable};
    pin.elementSize = 1;
    plain.kinds = {cv::kind::kVariable};
    plain.elementSize = 8;
  }
  TSym portb{"PORTB"};
  TSym pin{"3"};
  TSym plain{"counter"};
};

struct MatchCase {
  const char* label;
  std::function<std::unique_ptr<TASTExp>()> value;
  bool matches;
};

void ExpectMatches(const TASTDecOpItem& item, const std::vector<MatchCase>& cases) {
  for (const MatchCase& c : cases) {
    auto value = c.value();
    EXPECT_EQ(item.Matches(value.get()), c.matches) << c.label;
  }
  EXPECT_FALSE(item.Matches(nullptr));
}

TEST(OptionItems, OrdinalsAndRangesCompareValueAndTypeCode) {
  auto three = Ord(3);
  cv::TASTDecOpOrdinal ordinal(*cv::AsOrdinalConstant(three.get()));
  ExpectMatches(ordinal, {{"3", [] { return Ord(3); }, true},
                          {"5", [] { return Ord(5); }, false},
                          {"char code 3",
                           [] {
                             return Ord(3, {1, 1}, cv::basetype::kChar);
                           },
                           false},
                          {"real 3", [] { return Real(3); }, false},
                          {"name", [] { return Ident("three"); }, false}});

  auto low = Ord(1);
  auto high = Ord(4);
  cv::TASTDecOpOrdinalRanged range(*cv::AsOrdinalConstant(low.get()), *cv::AsOrdinalConstant(high.get()));
  ExpectMatches(range, {{"1", [] { return Ord(1); }, true},
                        {"3", [] { return Ord(3); }, true},
                        {"4", [] { return Ord(4); }, true},
                        {"0", [] { return Ord(0); }, false},
                        {"5", [] { return Ord(5); }, false},
                        {"-1", [] { return Ord(-1); }, false},
                        {"char code 3",
                         [] {
                           return Ord(3, {1, 1}, cv::basetype::kChar);
                         },
                         false},
                        {"string 3", [] { return Str("3"); }, false}});
  auto negLow = Ord(-10);
  auto negHigh = Ord(-2);
  cv::TASTDecOpOrdinalRanged negative(*cv::AsOrdinalConstant(negLow.get()),
                                      *cv::AsOrdinalConstant(negHigh.get()));
  EXPECT_TRUE(negative.Matches(Ord(-5).get()));
  EXPECT_FALSE(negative.Matches(Ord(5).get()));
}

TEST(OptionItems, RealsStringsAndNames) {
  auto onePointFive = Real(1.5L);
  cv::TASTDecOpReal real(*cv::AsRealConstant(onePointFive.get()));
  ExpectMatches(real, {{"1.5", [] { return Real(1.5L); }, true},
                       {"1.5 + 1 ulp", [] { return Real(std::nextafter(1.5L, 2.0L)); }, false},
                       {"ordinal 1", [] { return Ord(1); }, false},
                       {"string 1.5", [] { return Str("1.5"); }, false}});

  auto on = Str("on");
  cv::TASTDecOpString text(*cv::AsStringConstant(on.get()));
  ExpectMatches(text, {{"on", [] { return Str("on"); }, true},
                       {"On", [] { return Str("On"); }, false},
                       {"the name on", [] { return Ident("on"); }, false}});

  auto name = Ident("On");
  cv::TASTDecOpVariant variant(*name);
  ExpectMatches(variant, {{"On", [] { return Ident("On"); }, true},
                          {"ON", [] { return Ident("ON"); }, true},
                          {"on", [] { return Ident("on"); }, true},
                          {"Off", [] { return Ident("Off"); }, false},
                          {"string on", [] { return Str("on"); }, false}});
  EXPECT_FALSE(TASTDecOpItem().Matches(Ord(1).get()));
}

TEST(OptionItems, PortsAndPortPins) {
  Registers r;
  auto portWord = Ident("port");
  cv::TASTDecOpPort port(*portWord, false);
  cv::TASTDecOpPort portPin(*portWord, true);
  const std::vector<std::pair<const char*, std::unique_ptr<TASTExp>>> values = [&] {
    std::vector<std::pair<const char*, std::unique_ptr<TASTExp>>> v;
    v.emplace_back("PORTB", Ident("PORTB", &r.portb, &r.portb));
    v.emplace_back("PORTB.3", Ident("PORTB.3", &r.pin, &r.portb));
    v.emplace_back("counter", Ident("counter", &r.plain, &r.plain));
    v.emplace_back("counter.3", Ident("counter.3", &r.pin, &r.plain));
    return v;
  }();
  const bool portExpect[] = {true, false, false, false};
  const bool pinExpect[] = {false, true, false, false};
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(port.Matches(values[i].second.get()), portExpect[i]) << values[i].first;
    EXPECT_EQ(portPin.Matches(values[i].second.get()), pinExpect[i]) << values[i].first;
  }
}

}  // namespace
