// The "Plu&gin" menu (see cPluginMenu.h).
#include "ide/plugins/cPluginMenu.h"

#include <QAction>
#include <QKeySequence>

#include "platform/Text.h"

namespace ide {

namespace {
std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

QMenu* FindSubmenu(QMenu* menu, const std::string& caption) {
  const QString wanted = QString::fromStdString(caption).toLower();
  for (QAction* a : menu->actions())
    if (a->menu() && a->menu()->title().toLower() == wanted) return a->menu();
  return nullptr;
}
}  // namespace

void BuildPluginMenu(QMenu* menu, TPluginList& list, std::function<void(const TPlugin&)> start,
                     std::function<TPluginMenuState()> stateOf) {
  menu->clear();
  for (QMenu* sub : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) sub->deleteLater();
  for (int i = 0; i < list.Count(); ++i) {
    const TPlugin* d = list.Item(i);
    if (!d || !d->InMenu) continue;
    QMenu* target = menu;
    if (!Trimmed(d->Submenu).empty()) {
      QMenu* sub = FindSubmenu(menu, d->Submenu);
      if (sub) {
        QAction* subAction = sub->menuAction();
        if (d->SubmenuSeparators & psBefore) menu->insertSeparator(subAction);
        if (d->SubmenuSeparators & psAfter) {
          const QList<QAction*> all = menu->actions();
          const qsizetype at = all.indexOf(subAction);
          QAction* sep = new QAction(menu);
          sep->setSeparator(true);
          menu->insertAction(at + 1 < all.size() ? all[at + 1] : nullptr, sep);
        }
      } else {
        if (d->SubmenuSeparators & psBefore) menu->addSeparator();
        sub = new QMenu(QString::fromStdString(d->Submenu), menu);
        menu->addMenu(sub);
        if (d->SubmenuSeparators & psAfter) menu->addSeparator();
        if (stateOf) {
          const TPluginList* owner = &list;
          QObject::connect(sub, &QMenu::aboutToShow, sub,
                           [sub, owner, stateOf] { UpdatePluginMenuStates(sub, *owner, stateOf()); });
        }
      }
      target = sub;
    }
    if (Trimmed(d->Caption).empty()) continue;
    if (d->Separators & psBefore) target->addSeparator();
    QAction* item = target->addAction(QString::fromStdString(d->Caption));
    item->setShortcut(
        QKeySequence::fromString(QString::fromStdString(d->Shortcut), QKeySequence::PortableText));
    item->setData(i);
    TPluginList* owner = &list;
    const std::string path = d->Path;
    QObject::connect(item, &QAction::triggered, item, [owner, i, path, start] {
      const TPlugin* now = owner->Item(i);
      if (now && now->Path == path && start) start(*now);
    });
    if (d->Separators & psAfter) target->addSeparator();
  }
  if (menu->actions().isEmpty()) menu->addAction("None")->setEnabled(false);
}

void UpdatePluginMenuStates(QMenu* menu, const TPluginList& list, const TPluginMenuState& state) {
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || a->menu() || !a->data().isValid()) continue;
    const TPlugin* d = list.Item(a->data().toInt());
    if (!d) continue;
    if (d->EnableRule & perAsmExists)
      a->setEnabled(state.asmExists);
    else if (d->EnableRule & perHexExists)
      a->setEnabled(state.hexExists);
    else if (d->EnableRule & perSelection)
      a->setEnabled(state.bothSelections);
  }
}

}  // namespace ide
