// Variable blocks: the type applied to DIM and SYSTEM lines (sizes, kinds, bit packing, arrays,
// strings, aliases over members, elements and bits, register promotion), the names the
// declaration pass resolves later, ABSOLUTE placement, both tables of checks, storage sizes,
// addresses at code generation with hint 0 and warning 4, static aliases and the register lines
// of the device file.
#include "compiler/ast/cASTDecVar.h"

#include <gtest/gtest.h>

#include "DeclTestKit.h"
#include "compiler/ast/cASTDecList.h"
#include "compiler/codegen/cASTCode.h"
#include "compiler/frontend/cPreExp.h"

namespace {

using cv::TASTDecVarBlock;
using cv::TKindSet;
using cv::TSym;
using decltest::DeclTree;
using decltest::Err;
using decltest::Ident;
using decltest::Lines;
using decltest::Ord;
namespace kind = cv::kind;
namespace basetype = cv::basetype;

// A declared type symbol in the module, as a library module's TYPE line leaves it.
TSym* DeclareType(DeclTree& t, const std::string& name, int32_t bits, int32_t count, uint8_t baseType) {
  auto s = std::make_unique<TSym>(name);
  s->objectByte = 0;
  s->kinds = count > 0 ? TKindSet{kind::kType, kind::kArrayType} : TKindSet{kind::kType};
  s->elementSize = bits;
  s->elementCount = count;
  s->baseType = baseType;
  TSym* entered = t.module->AddSymbol(std::move(s));
  entered->elementType = entered;
  return entered;
}

// SYSTEM name AS type ABSOLUTE address (no address: SYSTEM name AS type).
TASTDecVarBlock* System(DeclTree& t, const std::string& name, const std::string& type, int64_t address,
                        int line = 2) {
  TASTDecVarBlock* block = t.NewBlock(nullptr, line);
  block->AddVar(name, {line, 8})->SetSystem(true);
  block->AddTypeName(type, {line, 20});
  block->SetSystemAbsolute(address >= 0 ? Ord(address, {line, 30}) : nullptr);
  block->ResolveDeclarations();
  return block;
}

// ---- the type applied --------------------------------------------------------------------

struct TypeCase {
  const char* type;
  int64_t size;  // the size after the type, -1 for none
  TKindSet kinds;
  int32_t bits;
  uint8_t baseType;
  bool isSigned;
  const char* elementType;
};

TEST(VariableType, ScalarAndStringTypesGiveKindsSizesAndElementTypes) {
  const TypeCase cases[] = {
      {"Byte", -1, {kind::kVariable}, 8, basetype::kOrdinal, false, "Byte"},
      {"sbyte", -1, {kind::kVariable}, 8, basetype::kOrdinal, true, "SByte"},
      {"UShort", -1, {kind::kVariable}, 16, basetype::kOrdinal, false, "UShort"},
      {"Integer", -1, {kind::kVariable}, 32, basetype::kOrdinal, true, "Integer"},
      {"Boolean", -1, {kind::kVariable}, 1, basetype::kBoolean, false, "Boolean"},
      {"Single", -1, {kind::kVariable}, 32, basetype::kReal, true, "Single"},
      {"String", 10, {kind::kString}, 80, basetype::kChar, false, "Char"},
  };
  for (const TypeCase& c : cases) {
    DeclTree t;
    TASTDecVarBlock* block = t.Dim({"v"}, {c.type});
    if (c.size >= 0) block->SetTypeSize(Ord(c.size));
    TSym* v = t.Find("v");
    ASSERT_NE(v, nullptr) << c.type;
    EXPECT_EQ(v->kinds, c.kinds) << c.type;
    EXPECT_EQ(v->SizeInBits(), c.bits) << c.type;
    EXPECT_EQ(v->baseType, c.baseType) << c.type;
    EXPECT_EQ(v->isSigned != 0, c.isSigned) << c.type;
    ASSERT_NE(v->elementType, nullptr) << c.type;
    EXPECT_EQ(v->elementType->name, c.elementType) << c.type;
    EXPECT_FALSE(v->aliasFlag) << c.type;
    EXPECT_EQ(v->baseVariable, v) << c.type;
    EXPECT_EQ(v->storageClass, cv::storage::kModule) << c.type;
    EXPECT_TRUE(Lines().empty()) << c.type << ": " << Lines().front();
  }
}

TEST(VariableType, BitsOfOneLinePackAndEachLineStartsAgain) {
  DeclTree t;
  t.Dim({"b0", "b1", "b2"}, {"Bit"});
  t.Dim({"c0", "c1"}, {"Boolean"}, nullptr, 6);
  EXPECT_EQ(t.Find("b0")->bitOffset, 0);
  EXPECT_EQ(t.Find("b1")->bitOffset, 1);
  EXPECT_EQ(t.Find("b2")->bitOffset, 2);
  EXPECT_EQ(t.Find("c0")->bitOffset, 0);
  EXPECT_EQ(t.Find("c1")->bitOffset, 1);
}

TEST(VariableType, ArraysStringArraysAndArrayTypes) {
  DeclTree t;
  TASTDecVarBlock* buffer = t.NewBlock();
  buffer->AddVar("buf", {5, 5});
  buffer->SetArrayLength(Ord(10));
  buffer->SetType("Byte", {5, 20});
  TSym* buf = t.Find("buf");
  EXPECT_EQ(buf->kinds, (TKindSet{kind::kArray}));
  EXPECT_EQ(buf->elementCount, 10);
  EXPECT_EQ(buf->SizeInBits(), 80);

  TASTDecVarBlock* names = t.NewBlock();
  names->AddVar("names", {6, 5});
  names->SetArrayLength(Ord(4));
  names->SetType("String", {6, 20});
  names->SetTypeSize(Ord(8));
  TSym* n = t.Find("names");
  EXPECT_EQ(n->kinds, (TKindSet{kind::kStringArray}));
  EXPECT_EQ(n->SizeInBits(), 4 * 8 * 8);

  DeclareType(t, "Quad", 8, 4, basetype::kOrdinal);
  t.Dim({"q"}, {"Quad"}, nullptr, 7);
  EXPECT_EQ(t.Find("q")->kinds, (TKindSet{kind::kArray}));
  EXPECT_EQ(t.Find("q")->elementCount, 4);
  EXPECT_EQ(t.Find("q")->SizeInBits(), 32);
  EXPECT_TRUE(Lines().empty());

  // A length written on a variable of an array type is a second dimension.
  TASTDecVarBlock* twice = t.NewBlock(nullptr, 8);
  twice->AddVar("qq", {8, 5});
  twice->SetArrayLength(Ord(2));
  twice->SetType("Quad", {8, 20});
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(92, {8, 5})}));
  EXPECT_EQ(t.Find("qq")->elementCount, 2);
}

TEST(VariableType, ArraySuffixes) {
  DeclTree t;
  TASTDecVarBlock* block = t.NewBlock();
  block->AddVar("open", {5, 5});
  block->SetOpenArray();
  block->SetType("Byte", {5, 20});
  EXPECT_EQ(t.Find("open")->kinds, (TKindSet{kind::kArray, kind::kOpenArray}));
  EXPECT_EQ(t.Find("open")->passingMode, cv::kByRef);

  block->CheckLowerBound(Ord(0, {5, 10}));
  EXPECT_TRUE(Lines().empty());
  block->CheckLowerBound(Ord(1, {5, 11}));
  block->CheckLowerBound(Ident("n", nullptr, nullptr, {5, 12}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(167, {5, 11}), Err(16, {5, 12})}));

  cv::ASTError().Clear();
  TASTDecVarBlock* empty = t.NewBlock();
  empty->SetArrayLength(Ord(3, {6, 7}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(11, {6, 7})}));
}

TEST(VariableType, ModifiersMakeBitsAndStopAtTheFirstVariableThatIsNoOrdinal) {
  DeclTree t;
  TASTDecVarBlock* flags = t.NewBlock();
  flags->AddVar("f", {5, 5});
  flags->SetModifier("CBOOL", {5, 12});
  flags->AddTypeName("Byte", {5, 18});
  flags->ResolveDeclarations();
  EXPECT_EQ(t.Find("f")->baseType, basetype::kBoolean);
  EXPECT_EQ(t.Find("f")->SizeInBits(), 1);

  TASTDecVarBlock* reals = t.NewBlock(nullptr, 6);
  reals->AddVar("x", {6, 5});
  reals->AddVar("y", {6, 8});
  reals->SetModifier("cbit", {6, 12});
  reals->AddTypeName("Single", {6, 18});
  reals->ResolveDeclarations();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(75, {6, 12})}));
  for (const char* n : {"x", "y"}) {
    EXPECT_EQ(t.Find(n)->baseType, basetype::kReal) << n;
    EXPECT_EQ(t.Find(n)->SizeInBits(), 32) << n;
  }
}

TEST(VariableType, RecordedNamesResolveLaterAndThroughPreprocessorOptions) {
  DeclTree t;
  TASTDecVarBlock* early = t.NewBlock();
  early->AddVar("later", {5, 5});
  early->AddTypeName("Counter", {5, 18});
  // The type is declared after the line that uses it.
  DeclareType(t, "Counter", 16, 0, basetype::kOrdinal);
  EXPECT_EQ(t.Find("later")->elementSize, 0);
  early->ResolveDeclarations();
  EXPECT_EQ(t.Find("later")->elementSize, 16);
  EXPECT_TRUE(early->pendingTypes.empty());

  cv::PreControl().OptionDirective("WORDTYPE", cv::TPreExpString::Raw("UShort", {1, 1}), false, true, {1, 1});
  cv::PreControl().OptionDirective("BADTYPE", cv::TPreExpString::Raw("Zorg", {1, 1}), false, true, {1, 1});
  TASTDecVarBlock* byOption = t.NewBlock(nullptr, 6);
  byOption->AddVar("w", {6, 5});
  byOption->AddTypeName("WORDTYPE", {6, 18});
  byOption->ResolveDeclarations();
  EXPECT_EQ(t.Find("w")->SizeInBits(), 16);
  EXPECT_TRUE(Lines().empty());

  TASTDecVarBlock* unknown = t.NewBlock(nullptr, 7);
  unknown->AddVar("u", {7, 5});
  unknown->AddTypeName("Nowhere", {7, 18});
  unknown->ResolveDeclarations();
  TASTDecVarBlock* badOption = t.NewBlock(nullptr, 8);
  badOption->AddVar("z", {8, 5});
  badOption->AddTypeName("BADTYPE", {8, 18});
  badOption->ResolveDeclarations();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(34, {7, 18}, "Nowhere"), Err(34, {8, 18}, "Zorg")}));
}

// ---- aliases -------------------------------------------------------------------------------

struct AliasCase {
  std::vector<std::string> parts;
  int64_t index;  // -1: none
  int32_t bits;
  int32_t bitOffset;
  int32_t extraOffset;
  int32_t bitNumber;
};

TEST(VariableAlias, MembersElementsAndBitsOfAVariable) {
  const AliasCase cases[] = {
      {{"w", "HighByte"}, -1, 8, 8, 8, 0},  // a member of a built-in type
      {{"w", "Byte0"}, -1, 8, 0, 0, 0},     //
      {{"w", "11"}, -1, 1, 11, 0, 11},      // a bit by its number
      {{"w", "Bit3"}, -1, 1, 3, 0, 3},      //
      {{"arr"}, 2, 8, 16, 16, 0},           // an element
      {{"arr"}, 0, 8, 0, 0, 0},             //
      {{"w"}, -1, 16, 0, 0, 0},             // the whole variable
  };
  for (const AliasCase& c : cases) {
    DeclTree t;
    t.Dim({"w"}, {"UShort"});
    TASTDecVarBlock* arr = t.NewBlock();
    arr->AddVar("arr", {5, 9});
    arr->SetArrayLength(Ord(4));
    arr->SetType("Byte", {5, 20});
    TASTDecVarBlock* alias = t.Dim({"a"}, c.parts, nullptr, 6);
    if (c.index >= 0) alias->SetTypeSize(Ord(c.index));
    TSym* a = t.Find("a");
    const std::string label = c.parts.back();
    EXPECT_TRUE(a->aliasFlag) << label;
    EXPECT_EQ(a->baseVariable, t.Find(c.parts.front())) << label;
    EXPECT_EQ(a->SizeInBits(), c.bits) << label;
    EXPECT_EQ(a->bitOffset, c.bitOffset) << label;
    EXPECT_EQ(a->memberBase, c.extraOffset) << label;
    EXPECT_EQ(a->bitPosition, c.bitNumber) << label;
    EXPECT_EQ(a->kinds, (TKindSet{kind::kVariable})) << label;
    // An alias takes no storage of its own.
    EXPECT_EQ(alias->VariableBits(), 0) << label;
    EXPECT_TRUE(t.Find(c.parts.front())->aliasedFlag) << label;
    EXPECT_TRUE(t.Find(c.parts.front())->volatileFlag) << label;
    EXPECT_TRUE(Lines().empty()) << label << ": " << Lines().front();
  }
}

TEST(VariableAlias, ElementIndexOutsideTheArrayIsError45) {
  DeclTree t;
  TASTDecVarBlock* arr = t.NewBlock();
  arr->AddVar("arr", {5, 9});
  arr->SetArrayLength(Ord(4));
  arr->SetType("Byte", {5, 20});
  TASTDecVarBlock* alias = t.Dim({"a"}, {"arr"}, nullptr, 6);
  alias->SetTypeSize(Ord(4));
  alias->SetTypeSize(Ord(-1));
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(45, {6, 20}, "arr")}));
}

TEST(VariableAlias, AVariableNamingAProcedureBecomesAReference) {
  DeclTree t;
  auto sub = std::make_unique<TSym>("Blink");
  sub->kinds = {kind::kSub};
  TSym* blink = t.module->AddSymbol(std::move(sub));
  t.Dim({"handler"}, {"Blink"});
  TSym* h = t.Find("handler");
  EXPECT_EQ(h->referenceTarget, blink);
  EXPECT_TRUE(h->aliasFlag);
  // The procedure-reference type "sub" holds a code address.
  t.Dim({"addr"}, {"sub"}, nullptr, 6);
  EXPECT_EQ(t.Find("addr")->SizeInBits(), 16);
  EXPECT_TRUE(t.Find("addr")->Holds(kind::kSub));
}

// ---- SYSTEM registers ----------------------------------------------------------------------

TEST(SystemRegister, PlacementByConstantByRegisterAndWithoutAddress) {
  DeclTree t;
  System(t, "PORTB", "Byte", 0xF81);
  TSym* portb = t.Find("PORTB");
  EXPECT_TRUE(portb->aliasFlag);
  EXPECT_TRUE(portb->registerPlaced);
  EXPECT_TRUE(portb->registerPlacedByConstant);
  EXPECT_EQ(portb->address, 0xF81);
  EXPECT_EQ(portb->storageClass, cv::storage::kFixedRegister);

  TASTDecVarBlock* over = t.NewBlock(nullptr, 3);
  over->AddVar("LATB2", {3, 8})->SetSystem(true);
  over->AddTypeName("Byte", {3, 20});
  over->SetSystemAbsolute(Ident("PORTB", portb));
  over->ResolveDeclarations();
  TSym* latb = t.Find("LATB2");
  EXPECT_EQ(latb->address, 0xF81);
  EXPECT_EQ(latb->registerLink, portb);
  EXPECT_FALSE(latb->registerPlacedByConstant);

  TASTDecVarBlock* global = t.NewBlock(nullptr, 4);
  global->visibility = cv::kScopeGlobal;
  global->AddVar("WREG", {4, 8})->SetSystem(true);
  global->AddTypeName("Byte", {4, 20});
  global->SetSystemAbsolute(nullptr);
  TSym* wreg = t.Find("WREG");
  EXPECT_EQ(global->visibility, cv::kScopePrivate);
  EXPECT_EQ(wreg->scope, cv::kScopePrivate);
  EXPECT_EQ(wreg->address, 0);
  EXPECT_FALSE(wreg->registerPlaced);

  TASTDecVarBlock* bad = t.NewBlock(nullptr, 5);
  bad->AddVar("R", {5, 8})->SetSystem(true);
  bad->SetSystemAbsolute(Ident("nothingHere", nullptr, nullptr, {5, 30}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(16, {5, 30})}));
  // Registers take no RAM.
  for (TSym* r : {portb, latb, wreg})
    EXPECT_EQ(dynamic_cast<TASTDecVarBlock*>(r->declaringNode)->VariableBits(), 0);
}

TEST(SystemRegister, AConversionViewOfARegisterPromotesTheAlias) {
  DeclTree t;
  System(t, "PORTB", "Byte", 0xF81);
  TASTDecVarBlock* view = t.Dim({"wide"}, {"PORTB", "AsUShort"}, nullptr, 6);
  TSym* wide = t.Find("wide");
  auto* var = dynamic_cast<cv::TASTDecVar*>(view->variables.First());
  EXPECT_EQ(var->promoted, 1);
  EXPECT_FALSE(wide->aliasFlag);
  EXPECT_EQ(wide->aliasTarget, t.Find("PORTB"));
  EXPECT_EQ(view->TypeReference()->absoluteRoot, t.Find("PORTB"));
  EXPECT_EQ(wide->SizeInBits(), 16);
  view->CheckTypes();
  EXPECT_TRUE(Lines().empty());

  // A view is the end of a dotted type.
  TASTDecVarBlock* further = t.Dim({"part"}, {"PORTB", "AsUShort", "Byte0"}, nullptr, 7);
  further->CheckTypes();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(6, {7, 20}, "Byte0")}));
}

TEST(SystemRegister, PromotionWiderThan32BitsIsError138) {
  DeclTree t("Gravine 24");  // 64-bit Double
  System(t, "PORTB", "Byte", 0x2C8);
  TASTDecVarBlock* view = t.Dim({"d"}, {"PORTB", "AsDouble"}, nullptr, 6);
  view->CheckTypes();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(138, {6, 5})}));
}

TEST(SystemRegister, RegisterLinesOfTheDeviceFile) {
  DeclTree t;
  System(t, "TMR0L", "Byte", 0xFD6, 2);
  System(t, "TMR0H", "Byte", 0xFD7, 3);
  System(t, "PCLATH", "Byte", 0xFFA, 4);  // no PCLATL: no pair line
  System(t, "ADRESL", "Byte", 0xFC3, 5);
  System(t, "ADRESLH", "Byte", 0xFC3, 6);
  System(t, "ADRESH", "Byte", 0xFC4, 7);  // the pair name is declared already
  System(t, "PORTB", "Byte", 0xF81, 8);
  System(t, "WREG", "Byte", -1, 9);  // no address: no line
  t.Dim({"plain"}, {"Byte"}, nullptr, 10);
  std::vector<std::string> lines;
  t.module->ListVariables(lines);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"TMR0L=0x0FD6", "TMR0LH=0x0FD7", "TMR0H=0x0FD7", "PCLATH=0x0FFA",
                                      "ADRESL=0x0FC3", "ADRESLH=0x0FC3", "ADRESH=0x0FC4", "PORTB=0x0F81"}));
  EXPECT_EQ(cv::PreControl().GetOrdinal("_estimated_access_start$"), 0xF81);
}

// ---- DIM ... ABSOLUTE ----------------------------------------------------------------------

TEST(AbsoluteVariable, ByAddressOverAVariableAndTheErrorsOfPlacement) {
  DeclTree t;
  TASTDecVarBlock* fixed = t.Dim({"f"}, {"Byte"});
  fixed->SetAbsolute(Ord(0x20));
  TSym* f = t.Find("f");
  EXPECT_TRUE(f->absolute);
  EXPECT_EQ(f->address, 0x20);
  EXPECT_EQ(fixed->VariableBits(), 0);

  TASTDecVarBlock* over = t.Dim({"g"}, {"UShort"}, nullptr, 6);
  over->SetAbsolute(Ident("f", f));
  EXPECT_EQ(t.Find("g")->address, 0x20);
  EXPECT_EQ(t.Find("g")->registerLink, f);

  TASTDecVarBlock* notFixed = t.Dim({"h"}, {"Byte"}, nullptr, 7);
  notFixed->SetAbsolute(Ident("plain", t.Find("g") /*placed*/));
  EXPECT_EQ(t.Find("h")->address, 0x20);
  TASTDecVarBlock* unbound = t.Dim({"k"}, {"Byte"}, nullptr, 8);
  unbound->SetAbsolute(Ident("unknown", nullptr, nullptr, {8, 30}));
  TASTDecVarBlock* bit = t.Dim({"b"}, {"Bit"}, nullptr, 9);
  bit->SetAbsolute(Ord(0x21));
  TASTDecVarBlock* local = t.Dim({"l"}, {"Byte"}, nullptr, 10);
  local->SetAbsolute(Ord(0x22));
  local->SetStorageClass(cv::storage::kLocal);
  t.module->items.CheckTypes();
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{Err(38, {8, 5}), Err(16, {8, 30}), Err(40, {9, 5}), Err(39, {10, 5})}));
}

// ---- the checks ----------------------------------------------------------------------------

TEST(VariableChecks, TypeReferenceErrors) {
  DeclTree t;
  TASTDecVarBlock* arr = t.NewBlock();
  arr->AddVar("arr", {4, 5});
  arr->SetArrayLength(Ord(4));
  arr->SetType("Byte", {4, 20});
  TASTDecVarBlock* text = t.Dim({"s"}, {"String"}, nullptr, 4);
  text->SetTypeSize(Ord(5));
  auto label = std::make_unique<TSym>("Spot");
  label->kinds = {kind::kLabel};
  t.module->AddSymbol(std::move(label));
  auto constant = std::make_unique<TSym>("Limit");
  constant->kinds = {kind::kConstant};
  constant->baseType = basetype::kOrdinal;
  t.module->AddSymbol(std::move(constant));

  t.Dim({"a"}, {"Byte", "Bits"}, nullptr, 10);                  // a type qualifies: 42 at the qualifier
  t.Dim({"b"}, {"arr", "Bits"}, nullptr, 11);                   // an array without index qualifies: 14
  t.Dim({"c"}, {"arr"}, nullptr, 12)->SetTypeSize(Ident("n"));  // no constant size: 21
  t.Dim({"d"}, {"s"}, nullptr, 13)->SetTypeSize(Ord(5));        // char 5 of a 5-character string: 45
  t.Dim({"e"}, {"Spot"}, nullptr, 14);                          // a label is no type: 12
  t.Dim({"f"}, {"Limit"}, nullptr, 15);                         // a constant: 34
  t.Dim({"g"}, {"String"}, nullptr, 16)->SetTypeSize(Ord(1));   // 20
  t.Dim({"h"}, {"String"}, nullptr, 17)->SetTypeSize(Ord(0));   // 20 and 17
  t.Dim({"ok"}, {"s"}, nullptr, 18)->SetTypeSize(Ord(4));
  cv::ASTError().Clear();
  t.module->items.CheckTypes();
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{Err(42, {10, 20}, "Byte"), Err(14, {11, 20}), Err(21, {12, 20}),
                                      Err(45, {13, 20}), Err(12, {14, 20}), Err(34, {15, 20}, "Limit"),
                                      Err(20, {16, 20}), Err(20, {17, 20}), Err(17, {17, 20})}));
}

TEST(VariableChecks, VariableErrors) {
  DeclTree t;
  t.Dim({"w"}, {"UShort"});
  TASTDecVarBlock* alias = t.NewBlock(nullptr, 6);
  alias->AddVar("al", {6, 5});
  alias->SetArrayLength(Ord(3));
  alias->SetType("w", {6, 20});
  TASTDecVarBlock* zero = t.NewBlock(nullptr, 7);
  zero->AddVar("none", {7, 5});
  zero->SetArrayLength(Ord(0));
  zero->SetType("Byte", {7, 20});
  t.module->items.CheckTypes();
  EXPECT_EQ(Lines(), (std::vector<std::string>{Err(47, {6, 5}), Err(17, {7, 5})}));
}

TEST(VariableChecks, AVariableTypedByItselfOrByACycleIsAnErrorAndNothingLoops) {
  DeclTree t;
  TASTDecVarBlock* self = t.NewBlock(nullptr, 5);
  self->AddVar("x", {5, 5});
  self->AddTypeName("x", {5, 10});
  TASTDecVarBlock* first = t.NewBlock(nullptr, 6);
  first->AddVar("a", {6, 5});
  first->AddTypeName("b", {6, 10});
  TASTDecVarBlock* second = t.NewBlock(nullptr, 7);
  second->AddVar("b", {7, 5});
  second->AddTypeName("a", {7, 10});
  cv::TASTCode code;
  t.module->items.ResolveDeclarations();
  t.module->items.Resolve();
  t.module->items.CheckTypes();
  t.module->items.Generate(code);
  std::vector<std::string> registers;
  t.module->items.ListVariables(registers);
  EXPECT_TRUE(registers.empty());
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{Err(34, {5, 10}, "x"), Err(34, {6, 10}, "b"), Err(34, {7, 10}, "a")}));
}

// ---- storage and addresses -----------------------------------------------------------------

TEST(VariableStorage, BlockBitsLeaveOutAliasesAbsolutesAndRegistersAndWidenOnCore2) {
  for (const auto& [suite, bits] : {std::pair<const char*, int32_t>{"Corvane 8", 32}, {"Corvane 32", 64}}) {
    DeclTree t(suite);
    TASTDecVarBlock* words = t.Dim({"x", "y"}, {"UShort"});
    EXPECT_EQ(words->VariableBits(), bits) << suite;
    TASTDecVarBlock* bitsLine = t.Dim({"p", "q", "r"}, {"Bit"}, nullptr, 6);
    EXPECT_EQ(bitsLine->VariableBits(), 3) << suite;
    EXPECT_EQ(bitsLine->StorageBits(), 8) << suite;
    EXPECT_EQ(t.Dim({"xa"}, {"x"}, nullptr, 7)->VariableBits(), 0) << suite;
    EXPECT_EQ(words->UsedVariableBits(), 0) << suite;
    t.Find("x")->useCount = 1;
    EXPECT_EQ(words->UsedVariableBits(), bits / 2) << suite;
  }
}

TEST(VariableStorage, ModuleVariablesGetAddressesWhenUsedAndHint0Otherwise) {
  DeclTree t;
  cv::TASTCode code;
  code.PushModule(3);
  t.Dim({"a"}, {"Byte"});
  t.Dim({"unused"}, {"UShort"}, nullptr, 6);
  t.Dim({"c"}, {"UShort"}, nullptr, 7);
  t.Dim({"bits0", "bits1"}, {"Bit"}, nullptr, 8);
  TASTDecVarBlock* statics = t.Dim({"kept?1"}, {"Byte"}, nullptr, 9);
  t.Find("kept?1")->staticFlag = 1;
  t.Dim({"fixed"}, {"Byte"}, nullptr, 10)->SetAbsolute(Ord(0x40));
  TASTDecVarBlock* text = t.Dim({"s1"}, {"String"}, nullptr, 11);
  text->SetTypeSize(Ord(1));
  for (const char* used : {"a", "c", "bits0", "bits1", "s1"}) t.Find(used)->useCount = 1;
  (void)statics;
  t.module->items.Generate(code);
  EXPECT_EQ(t.Find("a")->address, 0);
  EXPECT_EQ(t.Find("unused")->address, -1);
  EXPECT_EQ(t.Find("c")->address, 1);
  EXPECT_EQ(t.Find("bits0")->address, 3);
  EXPECT_EQ(t.Find("bits1")->address, 3);
  EXPECT_EQ(t.Find("s1")->address, 4);
  EXPECT_EQ(t.Find("fixed")->address, 0x40);
  EXPECT_EQ(t.Find("a")->moduleIndex, 3);
  EXPECT_EQ(code.ModuleVarOffset, 5 * 8);
  EXPECT_EQ(Lines(), (std::vector<std::string>{decltest::Hint(0, {6, 5}, "unused"),
                                               decltest::Warn(4, {11, 5}, "s1")}));
}

TEST(VariableStorage, ParametersAndLocalsTakeTheFrameOffsets) {
  DeclTree t;
  cv::TASTCode code;
  TASTDecVarBlock* byValue = t.Dim({"p"}, {"Byte"});
  TASTDecVarBlock* open = t.NewBlock(nullptr, 6);
  open->AddVar("buf", {6, 5});
  open->SetOpenArray();
  open->SetType("Byte", {6, 20});
  TASTDecVarBlock* flag = t.NewBlock(nullptr, 7);
  flag->AddVar("on", {7, 5});
  flag->SetType("Bit", {7, 20});
  t.Find("on")->passingMode = cv::kByRef;
  TASTDecVarBlock* local = t.Dim({"i", "j"}, {"UShort"}, nullptr, 8);
  for (TASTDecVarBlock* b : {byValue, open, flag}) b->SetStorageClass(cv::storage::kParameter);
  local->SetStorageClass(cv::storage::kLocal);
  EXPECT_EQ(t.Find("p")->storageClass, cv::storage::kParameter);
  EXPECT_EQ(t.Find("i")->storageClass, cv::storage::kLocal);
  t.Find("i")->useCount = t.Find("j")->useCount = 1;
  t.Find("p")->useCount = t.Find("buf")->useCount = t.Find("on")->useCount = 1;
  t.module->items.Generate(code);
  EXPECT_EQ(t.Find("p")->address, 0);
  EXPECT_EQ(t.Find("buf")->address, 1);  // a 16-bit reference plus 16 bits of bounds
  EXPECT_EQ(t.Find("on")->address, 5);   // a 16-bit reference plus the bit's 8
  EXPECT_EQ(code.ParamOffset(), 8 + 32 + 24);
  EXPECT_EQ(t.Find("i")->address, 0);
  EXPECT_EQ(t.Find("j")->address, 2);
  EXPECT_EQ(code.LocalOffset(), 32);
  EXPECT_TRUE(Lines().empty()) << Lines().front();
}

TEST(VariableStorage, BitLinesOfADeclarationListShareOneByteBehindTheOtherVariables) {
  DeclTree t;
  cv::TASTDecList list(t.module.get(), 0);
  auto line = [&](const std::vector<std::string>& names, const std::string& type, int at) {
    auto block = std::make_unique<TASTDecVarBlock>(t.module.get());
    int column = 5;
    for (const std::string& n : names) block->AddVar(n, {at, column++});
    block->SetType(type, {at, 20});
    list.AddVarBlock(std::move(block));
  };
  line({"a", "b"}, "Bit", 5);
  line({"w"}, "UShort", 6);
  line({"c"}, "Boolean", 7);
  for (const char* n : {"a", "b", "c", "w"}) t.Find(n)->useCount = 1;
  list.Resolve();
  // The bit lines were split off and merged into one block of their own.
  ASSERT_NE(list.Overlays().First(), nullptr);
  EXPECT_EQ(list.Overlays().First()->Next(), nullptr);
  EXPECT_EQ(dynamic_cast<TASTDecVarBlock*>(list.Overlays().First())->VariableSymbols(),
            (std::vector<TSym*>{t.Find("a"), t.Find("b"), t.Find("c")}));
  EXPECT_EQ(t.Find("c")->declaringNode, list.Overlays().First());
  cv::TASTCode code;
  list.Generate(code);
  EXPECT_EQ(t.Find("w")->address, 0);
  for (const auto& [name, bit] : {std::pair<const char*, int32_t>{"a", 0}, {"b", 1}, {"c", 2}}) {
    EXPECT_EQ(t.Find(name)->address, 2) << name;
    EXPECT_EQ(t.Find(name)->bitOffset, bit) << name;
  }
  EXPECT_EQ(code.ModuleVarOffset, 24);
}

TEST(VariableStorage, StaticAliasesGiveProceduresTheShortNames) {
  DeclTree t;
  TASTDecVarBlock* statics = t.NewBlock();
  statics->staticFlag = 1;
  statics->AddVar("count?7", {5, 12});
  statics->SetType("Byte", {5, 25});
  asttest::TFakeProcedure procedure(t.module.get());
  cv::TASTList locals(&procedure);
  statics->CreateStaticAliases(locals, &procedure);
  ASSERT_NE(locals.First(), nullptr);
  TSym* shortName = procedure.FindLocalSymbol("count");
  ASSERT_NE(shortName, nullptr);
  EXPECT_TRUE(shortName->aliasFlag);
  EXPECT_EQ(shortName->baseVariable, t.Find("count?7"));
  EXPECT_EQ(shortName->SizeInBits(), 8);
  // Nothing refers to the short name: the hint names it, not the hidden static.
  cv::TASTCode code;
  t.module->items.Generate(code);
  locals.Generate(code);
  EXPECT_EQ(Lines(), (std::vector<std::string>{decltest::Hint(0, {5, 12}, "count")}));
}

}  // namespace
