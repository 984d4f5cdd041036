#pragma once

class QToolBar;

namespace ToolBarKeys {

// A tool bar's buttons take no focus, so an action there without a shortcut of its own is out of
// reach of the keyboard. This puts each button of the tool bar into its window's Tab chain, where
// Space presses it; call it once the tool bar holds its actions.
void reachByTab(QToolBar* toolbar);

} // namespace ToolBarKeys
