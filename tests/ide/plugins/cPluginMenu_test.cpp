// The "Plu&gin" menu built from descriptor files: submenus found without regard to case, separators
// before and after items and submenus, shortcuts, the enable rules, "None" for an empty list, and a
// click that starts the right descriptor, and damaged descriptor files read by the manager, which
// leave only the good ones in the menu. The built menu is kept as a picture for review.
#include "ide/plugins/cPluginMenu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>

#include "ide/plugins/cPluginMgr.h"
#include "support/EnvGuard.h"

#include "support/OffscreenApp.h"
#include "support/Screenshots.h"
#include "support/TestPaths.h"

namespace {

struct Row {
  const char* file;
  const char* caption;
  const char* submenu;
  uint8_t separators;
  uint8_t submenuSeparators;
  const char* shortcut;
  uint8_t enableRule;
  bool inMenu;
};

// The layout of a menu as text: items by caption, "-" for a separator, "[sub]" before a submenu's rows.
std::string Layout(QMenu* menu, const std::string& indent = "") {
  std::string out;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      out += indent + "-\n";
    } else if (a->menu()) {
      out += indent + "[" + a->text().toStdString() + "]\n" + Layout(a->menu(), indent + "  ");
    } else {
      out += indent + a->text().toStdString();
      if (!a->shortcut().isEmpty()) out += " (" + a->shortcut().toString().toStdString() + ")";
      if (!a->isEnabled()) out += " off";
      out += "\n";
    }
  }
  return out;
}

QAction* Find(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
    if (a->menu())
      if (QAction* in = Find(a->menu(), text)) return in;
  }
  return nullptr;
}

class PluginMenu : public ::testing::Test {
 protected:
  void SetUp() override { cvtest::OffscreenApp(); }
  void Write(const Row& r) {
    ide::TPlugin p;
    p.Caption = r.caption;
    p.Submenu = r.submenu;
    p.Separators = r.separators;
    p.SubmenuSeparators = r.submenuSeparators;
    p.Shortcut = r.shortcut;
    p.EnableRule = r.enableRule;
    p.InMenu = r.inMenu;
    p.Program = "/bin/true";
    ASSERT_TRUE(p.SaveToFile(dir_.file(r.file)));
  }
  cvtest::ScratchDir dir_;
};

TEST_F(PluginMenu, BuildsSubmenusSeparatorsShortcutsAndEnableRulesFromDescriptorFiles) {
  const Row rows[] = {
      {"a.zrp", "Char Table", "", ide::psAfter, 0, "Ctrl+Shift+C", ide::perAsmExists, true},
      {"b.zrp", "Font Converter", "Graphics", 0, ide::psBefore, "", ide::perHexExists, true},
      {"c.zrp", "Image Converter", "graphics", ide::psBefore, ide::psAfter, "F7", ide::perSelection, true},
      {"d.zrp", "Hidden", "", 0, 0, "", 0, false},
      {"e.zrp", "  ", "", ide::psBefore, 0, "", 0, true},  // a blank caption makes no item
      {"f.zrp", "Zeta", "", 0, 0, "", 0, true},
  };
  for (const Row& r : rows) Write(r);
  ide::TPluginList list(dir_.path(), ide::TPluginFolders{"/p", "/i", "/c"});
  list.Reload();
  ASSERT_EQ(list.Count(), 6);

  QMenu menu("Plu&gin");
  std::vector<std::string> started;
  ide::BuildPluginMenu(&menu, list, [&](const ide::TPlugin& d) { started.push_back(d.Caption); });
  ide::UpdatePluginMenuStates(&menu, list, {true, false, false});
  QMenu* graphics = Find(&menu, "Graphics")->menu();
  ASSERT_NE(graphics, nullptr);
  ide::UpdatePluginMenuStates(graphics, list, {true, false, true});
  // Sorted by submenu, else caption: "  " (no item, so no separator), Char Table, Graphics (twice), Zeta.
  EXPECT_EQ(Layout(&menu),
            "Char Table (Ctrl+Shift+C)\n"
            "-\n"  // after Char Table
            "-\n"  // before the new submenu
            "[Graphics]\n"
            "  Font Converter off\n"
            "  -\n"
            "  Image Converter (F7)\n"
            "-\n"
            "Zeta\n");
  cvtest::SaveScreenshot(menu, "PluginMenu");

  Find(&menu, "Image Converter")->trigger();
  Find(&menu, "Zeta")->trigger();
  EXPECT_EQ(started, (std::vector<std::string>{"Image Converter", "Zeta"}));

  // After a reload that emptied the list, an old item starts nothing.
  QAction* zeta = Find(&menu, "Zeta");
  ::unlink(dir_.file("f.zrp").c_str());
  list.Reload();
  zeta->trigger();
  EXPECT_EQ(started.size(), 2u);
}

TEST_F(PluginMenu, AnEmptyListGivesADisabledNone) {
  Write({"h.zrp", "Hidden", "Sub", 0, 0, "", 0, false});
  ide::TPluginList list(dir_.path(), ide::TPluginFolders{});
  list.Reload();
  QMenu menu;
  ide::BuildPluginMenu(&menu, list, {});
  EXPECT_EQ(Layout(&menu), "None off\n");
}

TEST_F(PluginMenu, DamagedDescriptorFilesThroughTheManagerLeaveOnlyTheGoodOnes) {
  cvtest::EnvGuard env;
  env.set("XDG_RUNTIME_DIR", dir_.path());
  ::mkdir(dir_.file("zrp").c_str(), 0700);
  Write({"zrp/good.zrp", "Good Tool", "", 0, 0, "F8", 0, true});
  const std::string good = dir_.read("zrp/good.zrp");
  // The signature is the first value (a short string), the version the second (an 8-bit integer).
  ASSERT_EQ(good.substr(0, 10), std::string("\x06\x08ZRPLUGIN"));
  ASSERT_EQ(good.substr(10, 2), std::string("\x02\x02"));
  std::string lower = good, version3 = good, longString = good, wrongTag = good;
  lower.replace(2, 8, "zrplugin");
  version3[11] = 3;
  longString.replace(12, 2, "\x0C\xFF\xFF\xFF\x7F");  // the caption claims 2 GB
  wrongTag[12] = 0x7E;
  const std::pair<const char*, std::string> damaged[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"lower", lower},
      {"version3", version3},
      {"long", longString},
      {"tag", wrongTag},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : damaged) dir_.write(std::string("zrp/") + name + ".zrp", bytes);

  ide::TPluginMgr mgr(0, dir_.file("zrp"), ide::TPluginFolders{}, dir_.path());
  ASSERT_EQ(mgr.Descriptors().Count(), 1);
  QMenu menu;
  ide::BuildPluginMenu(&menu, mgr.Descriptors(), {});
  EXPECT_EQ(Layout(&menu), "Good Tool (F8)\n");

  // Only damaged files: the menu says "None".
  ::unlink(dir_.file("zrp/good.zrp").c_str());
  mgr.Reload();
  EXPECT_EQ(mgr.Descriptors().Count(), 0);
  ide::BuildPluginMenu(&menu, mgr.Descriptors(), {});
  EXPECT_EQ(Layout(&menu), "None off\n");
}

}  // namespace
