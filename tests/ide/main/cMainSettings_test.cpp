// The main window's rules in the settings store, on a store in a scratch folder: the default
// placement, placement reads that stop at their first bad value, a maximised exit that keeps the
// earlier placement, numbered lists that end at their first gap, and the files worth reopening.
#include "ide/main/cMainSettings.h"

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "support/TestPaths.h"

namespace {

using ide::TWindowPlacement;

TEST(MainSettings, DefaultPlacementFollowsTheScreen) {
  const TWindowPlacement p = ide::DefaultPlacement(1920, 1080);
  EXPECT_EQ(p, (TWindowPlacement{120, 135, 1680, 720, false}));
  // Integer division before the multiplication: 1000 / 16 = 62, times 14.
  EXPECT_EQ(ide::DefaultPlacement(1000, 700), (TWindowPlacement{62, 87, 868, 464, false}));
}

TEST(MainSettings, PlacementReadsStopAtTheFirstBadValue) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  const TWindowPlacement defaults{10, 20, 300, 400, false};
  // No key: the defaults.
  EXPECT_EQ(ide::ReadPlacement(store, defaults), defaults);
  store.WriteInteger(ide::kMainWindowKey, "Top", 5);
  store.WriteString(ide::kMainWindowKey, "Left", "wide");  // wrongly typed
  store.WriteInteger(ide::kMainWindowKey, "Width", 999);
  store.WriteInteger(ide::kMainWindowKey, "Height", 888);
  // Top is read; Left fails, so Left, Width and Height keep their defaults.
  EXPECT_EQ(ide::ReadPlacement(store, defaults), (TWindowPlacement{10, 5, 300, 400, false}));
  store.WriteInteger(ide::kMainWindowKey, "Left", 7);
  EXPECT_EQ(ide::ReadPlacement(store, defaults), (TWindowPlacement{7, 5, 999, 888, false}));
}

TEST(MainSettings, AMaximisedWindowWritesOnlyMaximizedAndKeepsTheEarlierPlacement) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  ide::WritePlacement(store, {11, 22, 333, 444, false});
  ide::WritePlacement(store, {0, 0, 0, 0, true});
  EXPECT_EQ(store.ReadInteger(ide::kMainWindowKey, "Maximized"), 1);
  EXPECT_EQ(store.ReadInteger(ide::kMainWindowKey, "Left"), 11);
  EXPECT_EQ(store.ReadInteger(ide::kMainWindowKey, "Height"), 444);
  const TWindowPlacement read = ide::ReadPlacement(store, {1, 2, 3, 4, false});
  EXPECT_TRUE(read.maximized);
}

TEST(MainSettings, FirstUseUntilTheMarkIsAnInteger) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  EXPECT_TRUE(ide::IsFirstUse(store));
  store.WriteString(ide::kIdeKey, ide::kFirstUseValue, "0");  // wrongly typed
  EXPECT_TRUE(ide::IsFirstUse(store));
  store.WriteInteger(ide::kIdeKey, ide::kFirstUseValue, 0);
  EXPECT_FALSE(ide::IsFirstUse(store));
}

TEST(MainSettings, FileItemsEndAtTheirFirstGapAndAreRewrittenWhole) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  store.WriteString(ide::kFileItemsKey, "0", "/a.bas");
  store.WriteString(ide::kFileItemsKey, "1", "/b.bas");
  store.WriteString(ide::kFileItemsKey, "3", "/d.bas");
  EXPECT_EQ(ide::ReadFileItems(store), (std::vector<std::string>{"/a.bas", "/b.bas"}));
  // Writing a shorter list removes the old numbers up to the gap.
  ide::WriteFileItems(store, {"/x.bas"});
  EXPECT_EQ(ide::ReadFileItems(store), (std::vector<std::string>{"/x.bas"}));
  EXPECT_FALSE(store.ValueExists(ide::kFileItemsKey, "1"));
}

TEST(MainSettings, FileHistorySkipsBadValuesAndRepeats) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  store.WriteString(ide::kFileHistoryKey, "1", "/one.bas");
  store.WriteInteger(ide::kFileHistoryKey, "2", 5);  // unreadable as a path: skipped
  store.WriteString(ide::kFileHistoryKey, "3", "/three.bas");
  store.WriteString(ide::kFileHistoryKey, "4", "/one.bas");
  store.WriteString(ide::kFileHistoryKey, "11", "/eleven.bas");  // beyond the ten
  EXPECT_EQ(ide::ReadFileHistory(store), (std::vector<std::string>{"/one.bas", "/three.bas"}));

  std::vector<std::string> history;
  for (int i = 0; i < 12; ++i) ide::AddToFileHistory(history, "/f" + std::to_string(i));
  ide::AddToFileHistory(history, "/f5");
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history.front(), "/f5");
  EXPECT_EQ(history[1], "/f11");
  EXPECT_EQ(std::count(history.begin(), history.end(), "/f5"), 1);
}

TEST(MainSettings, OnlyExistingFilesOffDriveAThatAreNotOpenAreReopened) {
  cvtest::ScratchDir dir;
  const std::string a = dir.write("a.bas", "x");
  const std::string b = dir.write("b.bas", "y");
  const std::string driveA = dir.write("data:file.bas", "z");  // "a:" anywhere counts
  const std::vector<std::string> items = {a, dir.file("missing.bas"), b, a, driveA};
  EXPECT_EQ(ide::FilesToReopen(items, {}), (std::vector<std::string>{a, b}));
  EXPECT_EQ(ide::FilesToReopen(items, {b}), (std::vector<std::string>{a}));
  EXPECT_TRUE(ide::IsDriveAPath("  A:\\PROG.BAS"));
  EXPECT_FALSE(ide::IsDriveAPath("/home/user/prog.bas"));
}

TEST(MainSettings, ALayoutCountsOnlyWithItsMarkingKey) {
  cvtest::ScratchDir dir;
  plat::Settings store(dir.file("registry.ini"));
  store.WriteBinary(ide::kToolbarsKey, ide::kLayoutValue, {1, 2, 3});
  EXPECT_FALSE(ide::ReadToolbarLayout(store).has_value());
  ide::WriteToolbarLayout(store, {4, 5});
  EXPECT_EQ(ide::ReadToolbarLayout(store), (std::vector<uint8_t>{4, 5}));
}

}  // namespace
