#pragma once
// The "Plu&gin" menu: one item per descriptor shown in the menu, grouped into submenus by the
// descriptor's Submenu, with the separators, shortcuts and enable rules of the descriptors, and a
// disabled "None" when no descriptor shows. The menu is rebuilt from the list whenever it opens.
//
// The design choice a reader needs: each item carries the index of its descriptor in the list (not
// a pointer), and a click looks the descriptor up again, so an item of a menu that outlived a reload
// can never reach a freed descriptor.
#include <QMenu>
#include <functional>

#include "ide/plugins/cPluginList.h"

namespace ide {

// What the enable rules ask of the IDE.
struct TPluginMenuState {
  bool asmExists = false;
  bool hexExists = false;
  bool bothSelections = false;
};

// Rebuilds the menu; a click calls start with the descriptor. A submenu applies the enable rules
// with stateOf() when it opens.
void BuildPluginMenu(QMenu* menu, TPluginList& list, std::function<void(const TPlugin&)> start,
                     std::function<TPluginMenuState()> stateOf = {});
// Applies the enable rules to the items of one menu (not its submenus).
void UpdatePluginMenuStates(QMenu* menu, const TPluginList& list, const TPluginMenuState& state);

}  // namespace ide
