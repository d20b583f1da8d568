// Index-register reuse as before/after tables: pointer temporaries bound to a0 for stores and a1
// for loads, the backward binding of a copy between two pointers, string copies with both
// addresses loaded right before them, the folding of an index into the pointer arithmetic, and
// everything that prevents a binding (calls, places that are not optimisable, strings, program
// memory, later uses, wide sources, the switch).
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestKit.h"
#include "support/ParamName.h"

namespace {

using namespace cv;
using cgtest::ListBuilder;
using Lines = std::vector<std::string>;

struct ReuseCase {
  std::string name;
  std::function<void(ListBuilder&)> build;
  Lines after;
};

std::ostream& operator<<(std::ostream& os, const ReuseCase& c) {
  return os << c.name;
}

class ReuseTest : public ::testing::Test {
 protected:
  cgtest::SettingsGuard settings;
  cgtest::Toolsuite suite{0, 0, 0};
  TASTCode code;
  ListBuilder b{code};
};

class ReuseCaseTest : public ReuseTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(ReuseCaseTest, Binds) {
  GetParam().build(b);
  code.ReuseIndexRegisters();
  EXPECT_EQ(cgtest::Describe(code), GetParam().after);
}

// The pointer temporary W0_ADR_00001 loaded with an address, and the same pointer used.
TASTPlaceTMPAddress* Loaded(ListBuilder& b) {
  return b.Pointer(0, 1, 16, kAccessDirect);
}
TASTPlaceTMPAddress* Used(ListBuilder& b, int32_t bits = 8) {
  return b.Pointer(0, 1, bits, kAccessIndirect);
}
TASTPlaceID* AddressOf(ListBuilder& b, const std::string& name) {
  return b.Through(b.Var(name, 80), kAccessAddressOf);
}
TASTPlaceTMPAddress* StringPointer(ListBuilder& b, int32_t address, int32_t number, int32_t bits,
                                   uint8_t access) {
  TASTPlaceTMPAddress* p = b.Pointer(address, number, bits, access);
  p->KindSet.Add(kind::kString);
  return p;
}

// ---- a0 for stores, a1 for loads -------------------------------------------------------------

const ReuseCase kForwardCases[] = {
    {"store through the loaded pointer binds a0",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAssign, Used(b), b.Var("x", 8));
     },
     {"let a0,arr,-", "let a0,x,-"}},
    {"statements in between that compute the pointer are bound too",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAdd, Loaded(b), Loaded(b), b.Var("i", 8));
       b.Add(opAssign, Used(b), b.Var("x", 8));
     },
     {"let a0,arr,-", "add a0,a0,i", "let a0,x,-"}},
    {"load through the loaded pointer binds a1",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAssign, b.Var("x", 8), Used(b));
     },
     {"let a1,arr,-", "let x,a1,-"}},
    {"a by-reference source loads like an address",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), b.Through(b.Var("param", 16), kAccessByReference));
       b.Add(opAssign, Used(b, 16), b.Var("w", 16));
     },
     {"let a0,param,-", "let a0,w,-"}},
    {"a call in between keeps the temporary",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opCall, b.Label("Proc_f"));
       b.Add(opAssign, Used(b), b.Var("x", 8));
     },
     {"let W0_ADR_00001,arr,-", "gosub Proc_f,-,-", "let W0_ADR_00001,x,-"}},
    {"a place in between that is not optimisable keeps the temporary",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       TASTPlaceID* keep = b.Var("keep", 8);
       keep->Optimisable = 0;
       b.Add(opAdd, keep, keep, b.Lit(1));
       b.Add(opAssign, Used(b), b.Var("x", 8));
     },
     {"let W0_ADR_00001,arr,-", "add keep,keep,1", "let W0_ADR_00001,x,-"}},
    {"a load whose pointer is not optimisable is left",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* p = Loaded(b);
       p->Optimisable = 0;
       b.Add(opAssign, p, AddressOf(b, "arr"));
       b.Add(opAssign, Used(b), b.Var("x", 8));
     },
     {"let W0_ADR_00001,arr,-", "let W0_ADR_00001,x,-"}},
    {"only the first assignment after the load decides",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAssign, b.Var("y", 8), b.Var("z", 8));
       b.Add(opAssign, Used(b), b.Var("x", 8));
     },
     {"let W0_ADR_00001,arr,-", "let y,z,-", "let W0_ADR_00001,x,-"}},
    {"a later use keeps the temporary",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       TASTPlaceTMPAddress* used = Used(b);
       b.Add(opAssign, used, b.Var("x", 8));
       b.Add(opAssign, b.Var("y", 8), Used(b));
     },
     {"let a0,arr,-", "let a0,x,-", "let y,W0_ADR_00001,-"}},
    {"a string reached through the pointer is not bound",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAssign, StringPointer(b, 0, 1, 8, kAccessIndirect), b.Var("x", 8));
     },
     {"let W0_ADR_00001,arr,-", "let W0_ADR_00001,x,-"}},
    {"program memory reached through the pointer is not bound",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAssign, b.Var("x", 8), b.InCode(Used(b)));
     },
     {"let W0_ADR_00001,arr,-", "let x,W0_ADR_00001,-"}},
    {"a use without the pointer access is not bound",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAssign, b.Var("w", 16), Loaded(b));
     },
     {"let W0_ADR_00001,arr,-", "let w,W0_ADR_00001,-"}},
    {"a load with nothing after it stays",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAdd, Loaded(b), Loaded(b), b.Var("i", 8));
     },
     {"let W0_ADR_00001,arr,-", "add W0_ADR_00001,W0_ADR_00001,i"}},
    {"an operand 2 is never replaced",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAdd, b.Var("w", 16), b.Var("v", 16), Loaded(b));
       b.Add(opAssign, Used(b), b.Var("x", 8));
     },
     {"let a0,arr,-", "add w,v,W0_ADR_00001", "let a0,x,-"}},
};
INSTANTIATE_TEST_SUITE_P(Forward, ReuseCaseTest, ::testing::ValuesIn(kForwardCases), CVTEST_NAME_BY(name));

// ---- a copy between two pointers ------------------------------------------------------------

// dst^ := src^ with both addresses loaded before it.
void PointerCopy(ListBuilder& b, const std::function<void()>& between = {}) {
  b.Add(opAssign, Loaded(b), AddressOf(b, "dst"));
  if (between) between();
  b.Add(opAssign, b.Pointer(2, 2, 16, kAccessDirect), AddressOf(b, "src"));
  b.Add(opAssign, Used(b), b.Pointer(2, 2, 8, kAccessIndirect));
}

const ReuseCase kBackwardCases[] = {
    {"copy between two pointers binds both registers",
     [](ListBuilder& b) { PointerCopy(b); },
     {"let a0,dst,-", "let a1,src,-", "let a0,a1,-"}},
    {"the destination pointer's arithmetic is bound with it",
     [](ListBuilder& b) { PointerCopy(b, [&] { b.Add(opAdd, Loaded(b), Loaded(b), b.Var("i", 8)); }); },
     {"let a0,dst,-", "add a0,a0,i", "let a1,src,-", "let a0,a1,-"}},
    {"a statement that only reads the pointer keeps the temporary",
     [](ListBuilder& b) { PointerCopy(b, [&] { b.Add(opAssign, b.Var("w", 16), Loaded(b)); }); },
     {"let a0,dst,-", "let w,W0_ADR_00001,-", "let a1,src,-", "let a0,a1,-"}},
    {"a call between the load and the copy keeps the destination pointer",
     [](ListBuilder& b) { PointerCopy(b, [&] { b.Add(opCall, b.Label("Proc_f")); }); },
     {"let W0_ADR_00001,dst,-", "gosub Proc_f,-,-", "let a1,src,-", "let W0_ADR_00001,a1,-"}},
    {"a destination pointer write that is not optimisable keeps the temporary",
     [](ListBuilder& b) {
       PointerCopy(b, [&] {
         TASTPlaceTMPAddress* p = Loaded(b);
         p->Optimisable = 0;
         b.Add(opAdd, p, p, b.Var("i", 8));
       });
     },
     {"let W0_ADR_00001,dst,-", "add W0_ADR_00001,W0_ADR_00001,i", "let a1,src,-", "let W0_ADR_00001,a1,-"}},
    {"a copy whose destination pointer was never loaded stays",
     [](ListBuilder& b) { b.Add(opAssign, Used(b), b.Pointer(2, 2, 8, kAccessIndirect)); },
     {"let W0_ADR_00001,W2_ADR_00002,-"}},
    {"a copy into program memory is not bound",
     [](ListBuilder& b) {
       b.Add(opAssign, Loaded(b), AddressOf(b, "dst"));
       b.Add(opAssign, b.Var("y", 8), b.Var("z", 8));
       b.Add(opAssign, b.InCode(Used(b)), b.Pointer(2, 2, 8, kAccessIndirect));
     },
     {"let W0_ADR_00001,dst,-", "let y,z,-", "let W0_ADR_00001,W2_ADR_00002,-"}},
};
INSTANTIATE_TEST_SUITE_P(Backward, ReuseCaseTest, ::testing::ValuesIn(kBackwardCases), CVTEST_NAME_BY(name));

// ---- string copies --------------------------------------------------------------------------

const ReuseCase kStringCases[] = {
    {"string copy with both addresses loaded before it binds four places",
     [](ListBuilder& b) {
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessDirect), AddressOf(b, "s"));
       b.Add(opAssign, StringPointer(b, 2, 2, 16, kAccessDirect), AddressOf(b, "t"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessIndirect),
             StringPointer(b, 2, 2, 16, kAccessIndirect));
     },
     {"let a0,s,-", "let a1,t,-", "let a0,a1,-"}},
    {"a string source wider than 16 bits binds nothing",
     [](ListBuilder& b) {
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessDirect), AddressOf(b, "s"));
       b.Add(opAssign, StringPointer(b, 2, 2, 16, kAccessDirect), AddressOf(b, "t"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessIndirect),
             StringPointer(b, 2, 2, 88, kAccessIndirect));
     },
     {"let W0_ADR_00001,s,-", "let W2_ADR_00002,t,-", "let W0_ADR_00001,W2_ADR_00002,-"}},
    {"addresses loaded the other way round bind nothing",
     [](ListBuilder& b) {
       b.Add(opAssign, StringPointer(b, 2, 2, 16, kAccessDirect), AddressOf(b, "t"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessDirect), AddressOf(b, "s"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessIndirect),
             StringPointer(b, 2, 2, 16, kAccessIndirect));
     },
     {"let W2_ADR_00002,t,-", "let W0_ADR_00001,s,-", "let W0_ADR_00001,W2_ADR_00002,-"}},
    // An element of a constant array at a constant index: its program-memory address is read
    // through the table pointer, so a1 must not take it.
    {"program-memory source with both addresses loaded binds the destination side alone",
     [](ListBuilder& b) {
       TASTPlaceTMPAddress* loaded = StringPointer(b, 2, 2, 16, kAccessDirect);
       TASTPlaceTMPAddress* used = StringPointer(b, 2, 2, 16, kAccessIndirect);
       used->KindSet.Add(kind::kProgramMemory);
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessDirect), AddressOf(b, "s"));
       b.Add(opAssign, loaded, AddressOf(b, "t"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessIndirect), used);
     },
     {"let a0,s,-", "let W2_ADR_00002,t,-", "let a0,W2_ADR_00002,-"}},
    {"program-memory string source binds the destination side",
     [](ListBuilder& b) {
       b.Add(opLabel, b.Label("Here"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessDirect), AddressOf(b, "s"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessIndirect), b.Str("Hello"));
     },
     {"label Here,-,-", "let a0,s,-", "let a0,Hello,-"}},
    {"a string copy at the head of the list binds nothing",
     [](ListBuilder& b) {
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessDirect), AddressOf(b, "s"));
       b.Add(opAssign, StringPointer(b, 0, 1, 16, kAccessIndirect), b.Str("Hello"));
     },
     {"let W0_ADR_00001,s,-", "let W0_ADR_00001,Hello,-"}},
};
INSTANTIATE_TEST_SUITE_P(Strings, ReuseCaseTest, ::testing::ValuesIn(kStringCases), CVTEST_NAME_BY(name));

// ---- the index folded into the pointer arithmetic -------------------------------------------

// T := x op y; P := address of arr; P := P + T; P^ := v
void IndexedStore(ListBuilder& b, uint8_t op, TASTPlaceTMPData* t = nullptr) {
  if (!t) t = b.Temp(4, 8, 3);
  b.Add(op, t, b.Var("x", 8), b.Var("y", 8));
  b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
  b.Add(opAdd, Loaded(b), Loaded(b), b.Temp(4, 8, 3));
  b.Add(opAssign, Used(b), b.Var("v", 8));
}

const ReuseCase kFoldCases[] = {
    {"index sum folded into the pointer",
     [](ListBuilder& b) { IndexedStore(b, opAdd); },
     {"let a0,arr,-", "add a0,a0,x", "add a0,a0,y", "let a0,v,-"}},
    {"index difference folded into the pointer",
     [](ListBuilder& b) { IndexedStore(b, opSubtract); },
     {"let a0,arr,-", "add a0,a0,x", "sub a0,a0,y", "let a0,v,-"}},
    {"an index product stays",
     [](ListBuilder& b) { IndexedStore(b, opMultiply); },
     {"mul W4_U08_00003,x,y", "let a0,arr,-", "add a0,a0,W4_U08_00003", "let a0,v,-"}},
    {"another temporary in the addition stays",
     [](ListBuilder& b) { IndexedStore(b, opAdd, b.Temp(5, 8, 6)); },
     {"add W5_U08_00006,x,y", "let a0,arr,-", "add a0,a0,W4_U08_00003", "let a0,v,-"}},
    {"an unbound pointer stays",
     [](ListBuilder& b) {
       b.Add(opAdd, b.Temp(4, 8, 3), b.Var("x", 8), b.Var("y", 8));
       b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
       b.Add(opAdd, Loaded(b), Loaded(b), b.Temp(4, 8, 3));
     },
     {"add W4_U08_00003,x,y", "let W0_ADR_00001,arr,-", "add W0_ADR_00001,W0_ADR_00001,W4_U08_00003"}},
};
INSTANTIATE_TEST_SUITE_P(FoldPointerAdd, ReuseCaseTest, ::testing::ValuesIn(kFoldCases),
                         CVTEST_NAME_BY(name));

// ---- the pieces ------------------------------------------------------------------------------

TEST_F(ReuseTest, ReplacedPlacesPointToTheirTargets) {
  TASTPlaceTMPAddress* loaded = Loaded(b);
  TASTPlaceTMPAddress* used = Used(b);
  TASTCodeStatement* load = b.Add(opAssign, loaded, AddressOf(b, "arr"));
  TASTCodeStatement* store = b.Add(opAssign, used, b.Var("x", 8));
  code.ReuseIndexRegisters();
  ASSERT_TRUE(IsTargetTemp(load->firstPlace));
  EXPECT_EQ(loaded->RetargetedTo, load->firstPlace);
  EXPECT_EQ(used->RetargetedTo, store->firstPlace);
  EXPECT_TRUE(IsRetargeted(loaded));
  // The target keeps the view of the place it replaces.
  EXPECT_EQ(PlaceSizeBits(store->firstPlace), 8);
  EXPECT_TRUE(IsIndirect(store->firstPlace));
}

TEST_F(ReuseTest, NothingChangesWhenSwitchedOff) {
  b.Add(opAssign, Loaded(b), AddressOf(b, "arr"));
  b.Add(opAssign, Used(b), b.Var("x", 8));
  code.IndexReuseEnabled = 0;
  code.ReuseIndexRegisters();
  EXPECT_EQ(cgtest::Describe(code), (Lines{"let W0_ADR_00001,arr,-", "let W0_ADR_00001,x,-"}));
}

TEST_F(ReuseTest, RetargetReplacesFirstPlaceAndOperandOneOnlyAndNeverALabel) {
  TASTCodeStatement* s = b.Add(opAdd, Loaded(b), Loaded(b), Loaded(b));
  TASTCodeStatement* jump = b.Add(opGoto, b.Label("W0_ADR_00001"));
  code.Retarget("W0_ADR_00001", "a1", {s, jump});
  EXPECT_EQ(cgtest::Describe(*s), "add a1,a1,W0_ADR_00001");
  EXPECT_EQ(cgtest::Describe(*jump), "goto W0_ADR_00001,-,-");
  EXPECT_TRUE(IsLabelPlace(jump->firstPlace));
}

TEST_F(ReuseTest, AllPlacesOptimisable) {
  EXPECT_TRUE(TASTCode::AllPlacesOptimisable(nullptr));
  TASTCodeStatement* s = b.Add(opAdd, b.Var("x", 8), b.Var("y", 8));
  EXPECT_TRUE(TASTCode::AllPlacesOptimisable(s));
  s->operand2 = b.Var("z", 8);
  s->operand2->Optimisable = 0;
  EXPECT_FALSE(TASTCode::AllPlacesOptimisable(s));
}

// A data temporary that counts the notices of its retargeting.
class NoticedTemp : public TASTPlaceTMPData {
 public:
  explicit NoticedTemp(int& count)
      : TASTPlaceTMPData(TKindSet{kind::kVariable}, basetype::kOrdinal), count_(count) {}
  void OnRetarget() override { ++count_; }

 private:
  int& count_;
};

TEST_F(ReuseTest, FoldedIndexTemporaryIsToldOnce) {
  int notices = 0;
  auto* t = code.Own(new NoticedTemp(notices));
  t->StorageClass = kStorageWorkingTemp;
  t->Address = 4;
  t->SizeBits = 8;
  t->PlaceNumber = 3;
  IndexedStore(b, opAdd, t);
  code.ReuseIndexRegisters();
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(cgtest::Describe(code), (Lines{"let a0,arr,-", "add a0,a0,x", "add a0,a0,y", "let a0,v,-"}));
}

}  // namespace
