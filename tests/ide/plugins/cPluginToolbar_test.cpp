// The plug-in toolbar's model with descriptor files on disk: stored layouts ("SEP", "VOID", paths
// that are gone, descriptors no longer on the toolbar), the default layout, saving, moving, adding
// and removing with the descriptors' flag written back (and a failed save that changes nothing),
// and the picture strips with their faded copies.
#include "ide/plugins/cPluginToolbar.h"

#include <gtest/gtest.h>

#include <QImageWriter>
#include <cmath>
#include <filesystem>

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/EnvGuard.h"
#include "support/OffscreenApp.h"
#include "support/TestPaths.h"

namespace {

class PluginToolbar : public ::testing::Test {
 protected:
  void SetUp() override {
    cvtest::OffscreenApp();
    env_.set("XDG_RUNTIME_DIR", dir_.path());
  }
  std::string Descriptor(const std::string& rel, const std::string& caption, bool onToolbar) {
    ide::TPlugin p;
    p.Caption = caption;
    p.OnToolbar = onToolbar;
    p.Program = "/bin/true";
    const std::string path = dir_.file("zrp/" + rel);
    std::filesystem::create_directories(plat::ExtractFileDir(path));
    EXPECT_TRUE(p.SaveToFile(path));
    return path;
  }
  void Reload() { list_.Reload(); }
  // The entries as text: captions, "-" for separators.
  std::string Layout() const {
    std::string out;
    for (int i = 0; i < bar_.Count(); ++i) {
      const ide::TPluginSpeed* e = bar_.Item(i);
      out += (i ? " " : "") + (e->Kind == ide::TPluginSpeed::kSeparator ? std::string("-") : e->Caption);
    }
    return out;
  }
  void Store(const std::vector<std::string>& values) {
    store_.WriteInteger(ide::kPluginToolbarKey, "SpeedCount", static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
      store_.WriteString(ide::kPluginToolbarKey, std::to_string(i + 1), values[i]);
  }
  bool OnToolbarOnDisk(const std::string& path) {
    ide::TPlugin p;
    p.LoadFromFile(path);
    return p.OnToolbar;
  }

  cvtest::ScratchDir dir_;
  cvtest::EnvGuard env_;
  plat::Settings store_{""};
  ide::TPluginList list_{dir_.file("zrp"), ide::TPluginFolders{}};
  ide::TPluginToolbar bar_{&list_, dir_.file("zrp")};
};

TEST_F(PluginToolbar, StoredLayoutsLoadAsTheirEntriesOrFallBack) {
  const std::string a = Descriptor("a/A.zrp", "Alpha", true);
  const std::string b = Descriptor("b/B.zrp", "Beta", true);
  const std::string off = Descriptor("c/C.zrp", "Off", false);
  const std::string table = Descriptor("charlisto/Charlisto.zrp", "Char Table", false);
  Reload();
  struct Case {
    const char* what;
    std::vector<std::string> values;
    const char* layout;
  };
  const Case cases[] = {
      {"in order, VOID skipped", {b, "SEP", "VOID", a}, "Beta - Alpha"},
      {"a descriptor off the toolbar is skipped", {a, off}, "Alpha Beta"},  // Beta comes back by the sync
      {"two separators only", {"SEP", "SEP"}, "Alpha Beta"},
      {"three paths that are gone",
       {dir_.file("x.zrp"), dir_.file("y.zrp"), dir_.file("z.zrp")},
       "Char Table - - Alpha Beta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The default layout writes the character table's flag; every case starts from the same files.
    Descriptor("charlisto/Charlisto.zrp", "Char Table", false);
    Reload();
    Store(c.values);
    bar_.LoadFromRegistry(store_);
    EXPECT_EQ(Layout(), c.layout);
  }
  EXPECT_TRUE(OnToolbarOnDisk(table));

  // No stored layout at all: the default one (rows without descriptor skipped; only separators
  // left around the buttons that exist), then the other descriptors on the toolbar.
  plat::Settings empty("");
  Descriptor("charlisto/Charlisto.zrp", "Char Table", false);
  Reload();
  bar_.LoadFromRegistry(empty);
  EXPECT_EQ(Layout(), "Char Table - - Alpha Beta");
}

TEST_F(PluginToolbar, TwoSeparatorsWithoutAnyDescriptorGiveAnEmptyToolbar) {
  Descriptor("c/C.zrp", "Off", false);
  Reload();
  Store({"SEP", "SEP"});
  bar_.LoadFromRegistry(store_);
  EXPECT_EQ(bar_.Count(), 0);
}

TEST_F(PluginToolbar, SavingWritesSeparatorsPathsAndVoidForAVanishedFile) {
  const std::string a = Descriptor("a/A.zrp", "Alpha", true);
  const std::string b = Descriptor("b/B.zrp", "Beta", true);
  Reload();
  Store({a, "SEP", b});
  bar_.LoadFromRegistry(store_);
  ASSERT_EQ(Layout(), "Alpha - Beta");
  plat::DeleteFile(b);
  plat::Settings out("");
  bar_.SaveToRegistry(out);
  EXPECT_EQ(out.ReadInteger(ide::kPluginToolbarKey, "SpeedCount", -1), 3);
  EXPECT_EQ(out.ReadString(ide::kPluginToolbarKey, "1", ""), a);
  EXPECT_EQ(out.ReadString(ide::kPluginToolbarKey, "2", ""), "SEP");
  EXPECT_EQ(out.ReadString(ide::kPluginToolbarKey, "3", ""), "VOID");
}

TEST_F(PluginToolbar, MovesAddsAndRemovesWriteTheDescriptorsBack) {
  const std::string a = Descriptor("a/A.zrp", "Alpha", true);
  const std::string b = Descriptor("b/B.zrp", "Beta", false);
  Reload();
  Store({a});
  bar_.LoadFromRegistry(store_);
  bar_.AddSeparator();
  ASSERT_TRUE(bar_.AddPlugin(bar_.FindDescriptor(b)));
  EXPECT_TRUE(OnToolbarOnDisk(b));
  ASSERT_EQ(Layout(), "Alpha - Beta");
  // "Move Up" moves towards the end: the first of three becomes the second.
  EXPECT_TRUE(bar_.MoveLater(bar_.Item(0)));
  EXPECT_EQ(Layout(), "- Alpha Beta");
  EXPECT_FALSE(bar_.MoveLater(bar_.Item(2)));
  EXPECT_FALSE(bar_.MoveEarlier(bar_.Item(0)));
  EXPECT_TRUE(bar_.MoveEarlier(bar_.Item(2)));
  EXPECT_EQ(Layout(), "- Beta Alpha");
  EXPECT_EQ(bar_.ButtonCount(), 2);

  EXPECT_TRUE(bar_.RemoveEntry(bar_.Item(2)));
  EXPECT_FALSE(OnToolbarOnDisk(a));
  EXPECT_TRUE(bar_.RemoveEntry(bar_.Item(0)));
  EXPECT_EQ(Layout(), "Beta");
  EXPECT_FALSE(bar_.AddPlugin(nullptr));

  // A descriptor whose file cannot be written: the entry stays.
  ide::TPlugin* d = bar_.FindDescriptor(b);
  const std::string saved = d->Path;
  d->Path = dir_.file("missing/folder/B.zrp");
  bar_.Item(0)->DescriptorPath = d->Path;
  EXPECT_FALSE(bar_.RemoveEntry(bar_.Item(0)));
  EXPECT_EQ(bar_.Count(), 1);
  d->Path = saved;
}

TEST_F(PluginToolbar, PicturesFillTheStripsInListOrderWithFadedCopies) {
  const std::string a = Descriptor("a/A.zrp", "Alpha", true);
  const std::string b = Descriptor("b/B.zrp", "Beta", false);
  const std::string c = Descriptor("c/C.zrp", "Gamma", true);
  for (const std::string& path : {a, b, c}) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 50, 255));
    QImageWriter writer(QString::fromStdString(plat::ChangeFileExt(path, ".ico")), "ico");
    ASSERT_TRUE(writer.write(image));
  }
  Reload();
  const ide::TPluginStrips s = ide::BuildPluginPictures(list_, dir_.file("zrp"));
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.large.size(), QSize(48, 24));
  EXPECT_EQ(s.small.size(), QSize(32, 16));
  EXPECT_EQ(bar_.FindDescriptor(a)->ImageIndex, 0);
  EXPECT_EQ(bar_.FindDescriptor(b)->ImageIndex, -1);
  EXPECT_TRUE(bar_.FindDescriptor(b)->HasIcon);
  EXPECT_EQ(bar_.FindDescriptor(c)->ImageIndex, 1);
  // The middle of each picture: nearly full alpha (the filter's weights are not normalised), the
  // faded strips at 60 % of it.
  for (int x : {12, 36}) {
    const int alpha = qAlpha(s.large.pixel(x, 12));
    EXPECT_GE(alpha, 250);
    EXPECT_EQ(qAlpha(s.largeFaded.pixel(x, 12)), static_cast<int>(std::nearbyint(alpha * 0.6)));
    EXPECT_NEAR(qRed(s.large.pixel(x, 12)), 200, 4);
  }
  const int small = qAlpha(s.small.pixel(24, 8));
  EXPECT_EQ(qAlpha(s.smallFaded.pixel(24, 8)), static_cast<int>(std::nearbyint(small * 0.6)));
}

}  // namespace
