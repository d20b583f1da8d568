// Options: allowed values and their errors, assignments (with the preprocessor substitution and
// the value kept after a refused value), value texts, kinds and targets, the DECLARE line with
// and without debug mode, and the CONFIG lines of every toolsuite kind.
#include "compiler/ast/cASTDecOption.h"

#include <gtest/gtest.h>

#include "DeclTestKit.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/codegen/cASTPlace.h"
#include "compiler/frontend/cCompilerOptions.h"
#include "compiler/frontend/cPreExp.h"
#include "support/FakeCodeList.h"

namespace {

using cv::TASTDecDeclare;
using cv::TASTDecFuse;
using cv::TASTDecOption;
using cv::TSym;
using decltest::DeclTree;
using decltest::Err;
using decltest::Ident;
using decltest::Lines;
using decltest::Ord;
using decltest::Str;

// An option tree: options are filed in the module, and the lines the code passes write are
// collected.
class OptionTree : public DeclTree {
 public:
  explicit OptionTree(const std::string& suite = "Corvane 8") : DeclTree(suite) {}

  template <class T>
  T* Option(const std::string& name, int line, uint8_t visibility = cv::kScopePrivate) {
    auto node = std::make_unique<T>(module.get(), cv::TPosition{line, 8}, visibility, name);
    return module->items.Append(std::move(node));
  }
  // The device module's declaration: CONFIG name = {values}.
  TASTDecFuse* Fuse(const std::string& name, const std::vector<std::string>& values, int line = 2,
                    const std::string& outputName = "") {
    TASTDecFuse* fuse = Option<TASTDecFuse>(name, line);
    if (!outputName.empty()) fuse->SetOutputName(outputName);
    for (const std::string& v : values) fuse->AddAllowedValue(Ident(v, nullptr, nullptr, {line, 30}));
    return fuse;
  }
  void Generate() {
    module->items.GenerateConfig(code);
    module->items.GenerateDeclares(code);
  }

  // The lines written: each text line, and each system define as "define:" and its text.
  std::vector<std::string> Written() const {
    std::vector<std::string> lines;
    for (const std::string& entry : code.log) {
      if (entry.starts_with("AddText ")) lines.push_back(entry.substr(8));
      if (entry.starts_with("AddSystemDefine ")) lines.push_back("define:" + entry.substr(16));
    }
    return lines;
  }

  cvtest::TRecordingCodeList code;
};

// ---- allowed values ------------------------------------------------------------------------

TEST(OptionValues, ErrorsOfTheAllowedValues) {
  OptionTree t;
  TASTDecDeclare* lines = t.Option<TASTDecDeclare>("LCD_LINES", 2);
  lines->AddAllowedValue(Ord(1, {2, 20}));
  lines->AddAllowedValue(Ord(2, {2, 23}));
  lines->AddAllowedRange(Ord(2, {2, 26}), Ord(5, {2, 31}));  // 2 is allowed already
  lines->AddAllowedRange(Ord(6, {2, 34}), Ord(2, {2, 39}));  // the high end is
  lines->AddAllowedValue(Ord(1, {2, 42}));
  lines->AddAllowedRange(Ident("low", nullptr, nullptr, {2, 45}), Ord(9, {2, 50}));
  lines->AddAllowedRange(Ord(8, {2, 53}), Str("x", {2, 58}));
  lines->AddAllowedRange(Ord(8, {2, 61}), Ord(9, {2, 66}, cv::basetype::kChar));
  // Another declaration of the same option may not add values of its own.
  TASTDecDeclare* again = t.Option<TASTDecDeclare>("lcd_lines", 3);
  again->AddAllowedValue(Ord(7, {3, 20}));
  EXPECT_EQ(again->symbol, lines->symbol);
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(132, {2, 26}), Err(132, {2, 39}), Err(132, {2, 42}),
                                               Err(16, {2, 45}), Err(16, {2, 58}), Err(131, {2, 66}),
                                               Err(10, {3, 8}, "LCD_LINES")}));
  EXPECT_EQ(lines->allowedValues.size(), 2u);
  EXPECT_EQ(lines->symbol->optionNode, lines);
}

TEST(OptionValues, AssignedValuesMustBeAllowedAndARefusedValueKeepsThePreviousOne) {
  OptionTree t;
  TASTDecDeclare* baud = t.Option<TASTDecDeclare>("BAUD", 2);
  baud->AddAllowedRange(Ord(1200), Ord(19200));
  baud->AddAllowedValue(Ord(115200));
  baud->AddAllowedValue(Ident("AUTO"));
  TASTDecDeclare* set = t.Option<TASTDecDeclare>("BAUD", 5);
  set->SetValue(Ord(9600));
  EXPECT_EQ(set->symbol->valueText, "9600");
  EXPECT_EQ(set->symbol->assigningNode, set);
  t.Option<TASTDecDeclare>("BAUD", 6)->SetValue(Ord(300, {6, 20}));
  t.Option<TASTDecDeclare>("BAUD", 7)->SetValue(Ident("Manual", nullptr, nullptr, {7, 20}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(130, {6, 20}, ""), Err(130, {7, 20}, "Manual")}));
  EXPECT_EQ(set->symbol->valueText, "9600");
  EXPECT_EQ(set->symbol->assigningNode, set);
  t.Option<TASTDecDeclare>("BAUD", 8)->SetValue(Ident("auto"));
  EXPECT_EQ(set->symbol->valueText, "auto");

  // An option nobody gave values to.
  cv::ASTError().Clear();
  t.Option<TASTDecDeclare>("SPEED", 9)->SetValue(Ord(1));
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(6, {9, 8}, "SPEED")}));
}

TEST(OptionValues, APreprocessorOptionMayGiveTheAllowedName) {
  OptionTree t;
  t.Fuse("FOSC", {"HS", "XT"});
  cv::PreControl().OptionDirective("OSC_MODE", cv::TPreExpString::Raw("XT", {1, 1}), false, true, {1, 1});
  TASTDecFuse* set = t.Option<TASTDecFuse>("FOSC", 5);
  set->SetValue(Ident("OSC_MODE"));
  EXPECT_TRUE(Lines().empty()) << Lines().front();
  EXPECT_EQ(set->symbol->valueText, "XT");
}

TEST(OptionValues, ValueTexts) {
  OptionTree t;
  TSym portb("PORTB");
  portb.portFlag = 1;
  TSym pin("3");
  pin.elementSize = 1;
  pin.kinds = {cv::kind::kVariable};
  TASTDecDeclare* any = t.Option<TASTDecDeclare>("ANY", 2);
  any->AddAllowedValue(Ord(15));
  any->AddAllowedValue(decltest::Real(2.5L));
  any->AddAllowedValue(Str("abc"));
  any->AddAllowedValue(Ident("portpin"));
  struct Case {
    const char* label;
    std::unique_ptr<cv::TASTExp> value;
    const char* text;
  };
  Case cases[] = {{"ordinal", Ord(15), "15"},
                  {"real", decltest::Real(2.5L), "2.5"},
                  {"string", Str("abc"), "abc"},
                  {"pin", Ident("PORTB.3", &pin, &portb), "PORTB.3"}};
  for (Case& c : cases) {
    t.Option<TASTDecDeclare>("ANY", 5)->SetValue(std::move(c.value));
    EXPECT_EQ(any->symbol->valueText, c.text) << c.label;
  }
  // A pin whose text does not start with its port's name.
  t.Option<TASTDecDeclare>("ANY", 6)->SetValue(Ident("LATB.3", &pin, &portb, {6, 20}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(130, {6, 20}, "LATB.3")}));
  EXPECT_EQ(any->symbol->valueText, "PORTB.3");
}

TEST(OptionKinds, KindsTargetsAndOutputNames) {
  OptionTree t;
  TASTDecDeclare* d = t.Option<TASTDecDeclare>("LCD_DATA", 2);
  EXPECT_EQ(d->symbol->kinds, (cv::TKindSet{cv::kind::kOption, cv::kind::kDeclare}));
  TASTDecFuse* f = t.Option<TASTDecFuse>("WDT", 3);
  EXPECT_EQ(f->symbol->kinds, (cv::TKindSet{cv::kind::kOption, cv::kind::kFuse}));
  // The same name as the other kind.
  t.Option<TASTDecFuse>("LCD_DATA", 4);
  t.Option<TASTDecDeclare>("WDT", 5);
  // A name that is no option.
  t.Dim({"counter"}, {"Byte"}, nullptr, 6);
  EXPECT_EQ(t.Option<TASTDecDeclare>("counter", 7)->symbol, nullptr);

  TASTDecFuse* alias = t.Option<TASTDecFuse>("WATCHDOG", 8);
  alias->SetTarget(Ident("WDT", f->symbol));
  EXPECT_EQ(alias->symbol->referenceTarget, f->symbol);
  alias->SetTarget(Ident("LCD_DATA", d->symbol, nullptr, {8, 30}));
  alias->SetTarget(Ident("NOPE", nullptr, nullptr, {8, 40}));
  // An output name after the values is a redeclaration.
  f->AddAllowedValue(Ident("ON"));
  f->SetOutputName("WDTEN");
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{Err(10, {3, 8}, "WDTEN"), Err(1, {4, 8}), Err(1, {5, 8}),
                                      Err(10, {7, 8}, "counter"), Err(1, {8, 30}), Err(6, {8, 40}, "NOPE")}));
  EXPECT_TRUE(f->symbol->outputName.empty());
}

// ---- output ---------------------------------------------------------------------------------

TEST(OptionOutput, DeclareLineWithAndWithoutDebugMode) {
  for (bool debug : {false, true}) {
    OptionTree t;
    cv::SetDebugMode(debug);
    TASTDecDeclare* lines = t.Option<TASTDecDeclare>("LCD_LINES", 2);
    lines->AddAllowedRange(Ord(1), Ord(4));
    TASTDecDeclare* set = t.Option<TASTDecDeclare>("LCD_LINES", 12);
    set->position = {12, 3};
    set->fileIndex = 1;
    set->SetValue(Ord(2));
    t.Generate();
    cv::SetDebugMode(false);
    std::vector<std::string> expected;
    if (debug) expected.push_back("//  ON_ERROR F1, L12, C3");
    expected.push_back("define:DECLARE LCD_LINES = 2");
    EXPECT_EQ(t.Written(), expected) << debug;
  }
}

TEST(OptionOutput, TheDeclareLineIsASystemDefineStatementOfTheCodeList) {
  DeclTree t;
  cv::TASTCode code;  // the real code list
  auto defined = std::make_unique<TASTDecDeclare>(t.module.get(), cv::TPosition{2, 8}, 0, "LCD_DATA");
  defined->SetOutputName("LCD_DATAPORT");
  defined->AddAllowedValue(Ident("PORTB"));
  defined->SetValue(Ident("portb"));
  defined->GenerateDeclares(code);
  ASSERT_NE(code.LastStatement, nullptr);
  EXPECT_EQ(code.LastStatement->opcode, 1);
  auto* place = dynamic_cast<cv::TASTPlaceSystemDefine*>(code.LastStatement->firstPlace);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Text, "DECLARE LCD_DATAPORT = portb");
}

TEST(OptionOutput, NothingForOptionsNeverAssignedAndOnlyTheDefiningNodeWrites) {
  OptionTree t;
  t.Fuse("FOSC", {"HS", "XT"});
  TASTDecDeclare* d = t.Option<TASTDecDeclare>("LCD_LINES", 3);
  d->AddAllowedValue(Ord(2));
  t.Generate();
  EXPECT_TRUE(t.Written().empty());
  t.Option<TASTDecFuse>("FOSC", 5)->SetValue(Ident("HS"));
  t.Generate();
  EXPECT_EQ(t.Written(), (std::vector<std::string>{"   CONFIG FOSC = HS"}));
}

struct ConfigCase {
  const char* suite;
  const char* line;
};

TEST(OptionOutput, ConfigLinesOfEveryToolsuiteKind) {
  const ConfigCase cases[] = {
      // The kinds that write one value take the last one, as written.
      {"Corvane 8", "   CONFIG OSC = PRI"}, {"PICBasic PRO", "   CONFIG OSC = PRI"},
      {"Quorvel", "   CONFIG OSC = PRI"},   {"Gravine", "   OSC = PRI"},
      {"Pellion", "   OSC = PRI"},          {"Gravine 24", "config OSC frc, pri"},
      {"Corvane 16", "_OSC(frc & pri)"},    {"Corvane 32", "#pragma config OSC = FRC & PRI"},
  };
  for (const ConfigCase& c : cases) {
    OptionTree t(c.suite);
    // A fuse whose values collect in the assignment that names them.
    t.Fuse("OSC", {"frc", "pri", "lp"}, 2, "OSC");
    TASTDecFuse* set = t.Option<TASTDecFuse>("OSC", 5);
    set->ClearValues();
    set->SetValue(Ident("pri"));
    set->SetValue(Ident("frc"));
    set->SetValue(Ident("PRI"));  // the same value again, in other letters
    t.Generate();
    EXPECT_EQ(t.Written(), (std::vector<std::string>{c.line})) << c.suite;
    EXPECT_TRUE(Lines().empty()) << c.suite << ": " << Lines().front();
  }
}

TEST(OptionOutput, FieldFusesWriteTheirValuesIntoTheRegisterFuseTheyName) {
  OptionTree t("Corvane 16");
  t.Fuse("FOSCSEL", {"OFF"});
  t.Fuse("FNOSC", {"FRC", "PRI"}, 3, "FOSCSEL");
  t.Fuse("IESO", {"ON", "OFF"}, 4, "FOSCSEL");
  TASTDecFuse* set = t.Option<TASTDecFuse>("FNOSC", 6);
  set->SetValue(Ident("PRI"));
  EXPECT_EQ(t.Find("FOSCSEL")->valueText, "PRI");
  EXPECT_TRUE(t.Find("FNOSC")->valueText.empty());
  t.Generate();
  EXPECT_EQ(t.Written(), (std::vector<std::string>{"_FOSCSEL(PRI)"}));
}

}  // namespace
