// The dialog service in a program that has no widget application (this test program never makes
// one): the Qt answerer shows nothing, a message answers 0 and the dialogs are cancelled, as the
// system answers when its dialog library is missing; nothing crashes.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gui/cDialogs.h"
#include "gui/cFolderDlg.h"
#include "gui/cQtDialogUi.h"

namespace {

TEST(NoApplication, NothingIsShownAndEveryCallHasItsAnswer) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  ide::TScopedDialogUi scope(std::make_unique<ide::TQtDialogUi>());
  EXPECT_EQ(ide::ShowMessageBox("Text", ide::mtError, {ide::mbOK}), 0);
  ide::TOpenDialog open;
  open.FileName = "kept.bas";
  EXPECT_FALSE(ide::ExecuteOpenDialog(open));
  EXPECT_EQ(open.FileName, "kept.bas");
  ide::TSaveDialog save;
  EXPECT_FALSE(ide::ExecuteSaveDialog(save));
  ide::TFolderDlg picker;
  picker.SetSelection("/tmp");
  EXPECT_FALSE(picker.Execute());
  EXPECT_EQ(picker.Selection(), "");
}

}  // namespace
