#pragma once
// The character table's window: a fixed 412 x 201 window titled "Charlisto" whose table lists the
// codes 0 to 127. The header's columns can be resized and dragged into another order; a click on
// a header makes that column bold; the pop-up menu holds "&Stay on Top" and "E&xit". The layout is
// read from the settings store when the window is created and written when it closes. When the
// IDE starts the tool again (message 1034), the window comes back to the front.
#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QWidget>

#include "platform/Settings.h"
#include "plugins/charlisto/cCharlistoLayout.h"
#include "plugins/charlisto/cCodeTableModel.h"
#include "plugins/common/cQVPlugin.h"

namespace plg::charlisto {

class TMainForm : public QWidget {
  Q_OBJECT
 public:
  TMainForm(TQVPlugin& plugin, plat::Settings& store, QWidget* parent = nullptr);

  QTableView* View() const { return view_; }
  TCodeTableModel* Model() const { return model_; }
  QMenu* PopupMenu() const { return menu_; }
  QAction* StayOnTopItem() const { return stayOnTop_; }
  QAction* ExitItem() const { return exit_; }
  int SelectedColumn() const { return model_->SelectedColumn(); }
  bool IsStayOnTop() const { return (windowFlags() & Qt::WindowStaysOnTopHint) != 0; }

  // The layout as the window shows it now (what closing writes).
  TCharlistoLayout CurrentLayout() const;
  void LoadLayout();
  void SaveLayout();
  void HeaderClicked(int column);
  void StayOnTopClicked();
  // What message 1034 does: back from the task bar and to the front.
  void ComeForward();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ApplyStayOnTop(bool onTop);
  void ApplicationActivated();
  void SectionResized(int logical, int oldSize, int newSize);

  TQVPlugin& plugin_;
  plat::Settings& store_;
  QTableView* view_ = nullptr;
  TCodeTableModel* model_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* stayOnTop_ = nullptr;
  QAction* exit_ = nullptr;
  bool activatedOnce_ = false;
  bool saved_ = false;
};

}  // namespace plg::charlisto
