// The character table's window on the offscreen platform: its size, columns and rows, the bold
// column and the grey symbols, the layout surviving a restart (bold column, dragged order, widths,
// stay on top), and the IDE's messages: 1034 brings the window back, WM_CLOSE closes it.
#include "plugins/charlisto/UnitCharlisto.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <cstdlib>

#include "platform/LocalIpc.h"
#include "support/EnvGuard.h"
#include "support/TestPaths.h"

namespace {

using plg::charlisto::TMainForm;

QApplication& App() {
  static int argc = 1;
  static char name[] = "charlisto_window_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

bool HasContent(QWidget& w, const std::string& file) {
  QCoreApplication::processEvents();
  const QImage image = w.grab().toImage();
  image.save(QString::fromStdString(file));
  if (const char* keep = std::getenv("CORVANE_KEEP_SCREENSHOTS"); keep && *keep)
    image.save(QString::fromStdString(std::string(keep) + "/" + file.substr(file.rfind('/') + 1)));
  if (image.isNull() || image.size() != w.size()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != first) return true;
  return false;
}

void ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class CharlistoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.set("XDG_RUNTIME_DIR", scratch_.path());
    App();
  }
  QString Text(const TMainForm& form, int row, int column) const {
    return form.Model()->data(form.Model()->index(row, column)).toString();
  }
  bool Bold(const TMainForm& form, int row, int column) const {
    return form.Model()->data(form.Model()->index(row, column), Qt::FontRole).value<QFont>().bold();
  }
  bool Grey(const TMainForm& form, int row, int column) const {
    return form.Model()->data(form.Model()->index(row, column), Qt::ForegroundRole).isValid();
  }

  cvtest::ScratchDir scratch_;
  cvtest::EnvGuard env_;
  plat::Settings store_{scratch_.file("registry.ini")};
};

TEST_F(CharlistoWindow, ListsTheCodesZeroTo127InFiveColumns) {
  plg::TQVPlugin plugin({});
  TMainForm form(plugin, store_);
  form.show();
  EXPECT_EQ(form.windowTitle().toStdString(), "Charlisto");
  EXPECT_EQ(form.size(), QSize(412, 201));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a dialog border: not resizable";
  EXPECT_EQ(form.Model()->rowCount(), 128);
  const QHeaderView* header = form.View()->horizontalHeader();
  const char* titles[] = {"CHAR", "DEC", "HEX", "BIN", "Description"};
  const int widths[] = {46, 40, 40, 70, 252};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(form.Model()->headerData(n, Qt::Horizontal).toString().toStdString(), titles[n]);
    EXPECT_EQ(header->sectionSize(n), widths[n]);
  }
  EXPECT_TRUE(header->sectionsMovable());
  EXPECT_TRUE(form.View()->showGrid());
  EXPECT_EQ(form.View()->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(form.View()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Text(form, 9, 0).toStdString(), "HT");
  EXPECT_EQ(Text(form, 9, 1).toStdString(), "009");
  EXPECT_EQ(Text(form, 9, 2).toStdString(), "009");
  EXPECT_EQ(Text(form, 9, 3).toStdString(), "00001001");
  EXPECT_EQ(Text(form, 9, 4).toStdString(), "Horizontal Tab");
  EXPECT_TRUE(Grey(form, 9, 0));
  EXPECT_FALSE(Grey(form, 9, 1)) << "only the symbol column is grey";
  EXPECT_TRUE(Grey(form, 127, 0));
  EXPECT_EQ(Text(form, 127, 0).toStdString(), "DEL");
  EXPECT_FALSE(Grey(form, 32, 0));
  EXPECT_EQ(Text(form, 32, 0).toStdString(), "SP");
  EXPECT_TRUE(Bold(form, 65, 0)) << "column 0 is bold at start";
  EXPECT_FALSE(Bold(form, 65, 1));
  EXPECT_TRUE(form.IsStayOnTop()) << "no stored layout: on top";
  EXPECT_TRUE(form.StayOnTopItem()->isChecked());
  const auto items = form.PopupMenu()->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text().toStdString(), "&Stay on Top");
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[2]->text().toStdString(), "E&xit");
  EXPECT_TRUE(HasContent(form, scratch_.file("charlisto.png")));
}

TEST_F(CharlistoWindow, TheClickedColumnStaysBoldAfterARestart) {
  {
    plg::TQVPlugin plugin({});
    TMainForm form(plugin, store_);
    form.show();
    form.HeaderClicked(3);  // "BIN"
    for (int row : {0, 64, 127}) {
      EXPECT_TRUE(Bold(form, row, 3));
      EXPECT_FALSE(Bold(form, row, 0));
    }
    form.close();
  }
  plat::Settings reread(scratch_.file("registry.ini"));
  plg::TQVPlugin plugin({});
  TMainForm again(plugin, reread);
  EXPECT_EQ(again.SelectedColumn(), 3);
  EXPECT_TRUE(Bold(again, 10, 3));
  EXPECT_TRUE(HasContent(again, scratch_.file("charlisto-bin.png")));
}

TEST_F(CharlistoWindow, DraggedColumnsAndWidthsComeBackInTheirOrder) {
  {
    plg::TQVPlugin plugin({});
    TMainForm form(plugin, store_);
    form.show();
    QHeaderView* header = form.View()->horizontalHeader();
    header->moveSection(header->visualIndex(4), 0);  // "Description" to the front
    header->moveSection(header->visualIndex(0), 4);  // "CHAR" to the end
    header->resizeSection(3, 90);
    header->resizeSection(1, 10);  // below the minimum of 40
    EXPECT_EQ(header->sectionSize(1), 40);
    form.ExitItem()->trigger();  // closes, and so saves
    EXPECT_FALSE(form.isVisible());
  }
  plat::Settings reread(scratch_.file("registry.ini"));
  plg::TQVPlugin plugin({});
  TMainForm again(plugin, reread);
  const QHeaderView* header = again.View()->horizontalHeader();
  EXPECT_EQ(header->logicalIndex(0), 4);
  EXPECT_EQ(header->logicalIndex(1), 1);
  EXPECT_EQ(header->logicalIndex(2), 2);
  EXPECT_EQ(header->logicalIndex(3), 3);
  EXPECT_EQ(header->logicalIndex(4), 0);
  EXPECT_EQ(header->sectionSize(3), 90);
  EXPECT_EQ(header->sectionSize(1), 40);
  const plg::TCharlistoLayout layout = again.CurrentLayout();
  EXPECT_EQ(layout.Position, (std::array<int, 5>{4, 1, 2, 3, 0}));
}

TEST_F(CharlistoWindow, StayOnTopIsToggledWithoutMovingTheWindowAndPersists) {
  {
    plg::TQVPlugin plugin({});
    TMainForm form(plugin, store_);
    form.show();
    const QPoint where = form.pos();
    form.StayOnTopClicked();
    EXPECT_FALSE(form.StayOnTopItem()->isChecked());
    EXPECT_FALSE(form.IsStayOnTop());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), where);
    EXPECT_EQ(form.size(), QSize(412, 201));
    form.close();
  }
  EXPECT_EQ(store_.ReadInteger(plg::kCharlistoKey, "StayOnTop"), 0);
  plat::Settings reread(scratch_.file("registry.ini"));
  plg::TQVPlugin plugin({});
  TMainForm again(plugin, reread);
  EXPECT_FALSE(again.IsStayOnTop());
  again.StayOnTopClicked();
  EXPECT_TRUE(again.IsStayOnTop());
}

TEST_F(CharlistoWindow, AStoredKeyWithoutStayOnTopStartsANormalWindow) {
  store_.CreateKey(plg::kCharlistoKey);
  plg::TQVPlugin plugin({});
  TMainForm form(plugin, store_);
  EXPECT_FALSE(form.IsStayOnTop());
  EXPECT_FALSE(form.StayOnTopItem()->isChecked());
}

TEST_F(CharlistoWindow, TheIdesMessagesBringTheWindowBackAndCloseIt) {
  plg::TQVPlugin plugin({});
  TMainForm form(plugin, store_);
  form.show();
  form.showMinimized();
  ProcessEventsUntil([&] { return form.isMinimized(); });
  ASSERT_TRUE(form.isMinimized());
  const plat::WindowHandle window = plugin.AppWindow().Handle();
  ASSERT_NE(window, 0);
  ASSERT_TRUE(plat::PostMessage(window, plg::kPluginIniMessage, 0, 0));
  ProcessEventsUntil([&] { return !form.isMinimized(); });
  EXPECT_FALSE(form.isMinimized()) << "1034 restores the window";
  EXPECT_TRUE(form.isVisible());

  form.HeaderClicked(2);
  ASSERT_TRUE(plat::PostMessage(window, 16, 0, 0));
  ProcessEventsUntil([&] { return !form.isVisible(); });
  EXPECT_FALSE(form.isVisible()) << "WM_CLOSE closes the window";
  EXPECT_EQ(store_.ReadInteger(plg::kCharlistoColumnsKey, "Selected"), 2) << "closing saved the layout";
}

}  // namespace
