// The family table and the memory geometry derived from a device block.
#include "loader/cDevice.h"

#include <gtest/gtest.h>

namespace {

using ldr::TDevice;
using ldr::TFamilyKind;

TEST(FindFamily, KnowsExactlyTheProgrammedFamilies) {
  struct Row {
    uint32_t family;
    bool known;
    TFamilyKind kind;
  };
  const Row rows[] = {{0, false, {}},
                      {1, true, TFamilyKind::MidRange},
                      {2, false, {}},
                      {3, false, {}},
                      {4, true, TFamilyKind::PIC18},
                      {5, true, TFamilyKind::PIC18},
                      {6, false, {}},
                      {160, false, {}},
                      {161, true, TFamilyKind::PIC24},
                      {166, true, TFamilyKind::PIC24},
                      {172, true, TFamilyKind::PIC24},
                      {173, false, {}},
                      {176, false, {}},
                      {177, true, TFamilyKind::PIC32},
                      {178, false, {}},
                      {255, false, {}}};
  for (const Row& r : rows) {
    const ldr::TFamilyInfo* f = ldr::FindFamily(r.family);
    EXPECT_EQ(f != nullptr, r.known) << r.family;
    if (f && r.known) {
      EXPECT_EQ(f->kind, r.kind) << r.family;
    }
  }
}

struct GeometryCase {
  const char* what;
  uint32_t family;
  uint32_t flashSize;
  uint16_t eraseSize;
  uint8_t writeSize;
  bool noErase;
  int64_t hexFlash;
  int64_t jumpArea;
  int64_t bootEnd;
};

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, FollowsTheFamily) {
  const GeometryCase& c = GetParam();
  TDevice d;
  d.Family = c.family;
  d.FlashSize = c.flashSize;
  d.EraseSize = c.eraseSize;
  d.WriteSize = c.writeSize;
  d.NoErase = c.noErase;
  EXPECT_EQ(d.HexFlashSize(), c.hexFlash) << c.what;
  EXPECT_EQ(d.JumpAreaSize(), c.jumpArea) << c.what;
  EXPECT_EQ(d.BootRegionEnd(), c.bootEnd) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Geometry,
    ::testing::Values(
        GeometryCase{"mid-range: words are two HEX units", 1, 0x1000, 64, 16, false, 0x2000, 8, 0x2000 + 576},
        GeometryCase{"mid-range: 576 rounded up to the erase size", 1, 0x1000, 128, 16, false, 0x2000, 8,
                     0x2000 + 640},
        GeometryCase{"mid-range without erase: the erase size is the jump area", 1, 0x1000, 64, 16, true,
                     0x2000, 64, 0x2000 + 576},
        GeometryCase{"mid-range without erase, erase equal to write", 1, 0x1000, 64, 64, true, 0x2000, 8,
                     0x2000 + 576},
        GeometryCase{"mid-range without erase, erase size not above 8", 1, 0x1000, 8, 4, true, 0x2000, 8,
                     0x2000 + 576},
        GeometryCase{"PIC18", 4, 0x8000, 64, 32, false, 0x8000, 8, 0x8000 + 384},
        GeometryCase{"PIC18: 384 rounded up", 4, 0x8000, 256, 32, false, 0x8000, 8, 0x8000 + 512},
        GeometryCase{"PIC18 family 5", 5, 0x10000, 64, 64, false, 0x10000, 8, 0x10000 + 384},
        GeometryCase{"PIC24: program-counter units", 161, 0x15800, 1536, 192, false, 0x2B000, 8,
                     0x2B000 + 2048},
        GeometryCase{"PIC24: the erase size counts 3-byte instructions", 172, 0x100, 13, 6, false, 0x200, 8,
                     0x200 + 16},
        GeometryCase{"PIC32 sends no flash size", 177, 0, 4096, 128, false, 0, 8, 4096},
        GeometryCase{"an unknown family: bytes and 384", 9, 0x1000, 0, 8, false, 0x1000, 8, 0x1000 + 384}));

TEST(GeometryUsable, RefusesSizesTheProgrammingLoopsCannotUse) {
  struct Row {
    uint32_t family;
    uint16_t erase;
    uint8_t write;
    uint32_t start, end;
    bool usable;
  };
  const Row rows[] = {
      {4, 64, 8, 0, 0, true},
      {4, 0, 8, 0, 0, false},
      {4, 64, 0, 0, 0, false},
      {1, 32, 8, 0, 0, true},
      {1, 0, 8, 0, 0, false},
      {161, 3, 3, 0, 0, true},
      {161, 2, 6, 0, 0, false},
      {161, 12, 2, 0, 0, false},
      {177, 64, 16, 0x1D000000, 0x1D000100, true},
      {177, 0, 16, 0x1D000000, 0x1D000100, false},
      {177, 64, 16, 0x1D000100, 0x1D000100, false},
      {9, 0, 0, 0, 0, true},  // not judged: programming reports the unsupported family
  };
  for (const Row& r : rows) {
    TDevice d;
    d.Family = r.family;
    d.EraseSize = r.erase;
    d.WriteSize = r.write;
    d.FlashStart = r.start;
    d.FlashEnd = r.end;
    d.FlashSize = 0x100;
    EXPECT_EQ(d.GeometryUsable(), r.usable) << r.family << " " << r.erase << " " << int(r.write);
  }
}

TEST(DeviceClear, ZeroesEveryField) {
  TDevice d;
  d.Family = 177;
  d.DeviceId = 1;
  d.FlashStart = 2;
  d.NoErase = true;
  d.WriteSize = 3;
  d.Clear();
  EXPECT_EQ(d.Family, 0u);
  EXPECT_EQ(d.DeviceId, 0);
  EXPECT_EQ(d.FlashStart, 0u);
  EXPECT_FALSE(d.NoErase);
  EXPECT_EQ(d.WriteSize, 0);
}

}  // namespace
