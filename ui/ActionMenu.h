#pragma once
// The menu of the window's actions, built from the table of keys: every entry with its key, so
// that an action can be found without knowing it. It opens on a widget by the right button, the
// Menu key or Shift+F10; choosing an entry does what its key does.

class QMenu;
class QPoint;
class QWidget;

namespace kvorlan {

// The menu of every key of the table, on `target`: an entry runs the window's action bound to
// that key, or, for a key the widget answers itself, sends the key to `target`. An entry that
// names a group of keys (the arrows) only tells of them. In the program's window a last entry lists
// its languages, for the next start. The menu belongs to `target`.
QMenu* BuildActionMenu(QWidget& target);

// Opens the menu of actions on `target` by the right button, the Menu key and Shift+F10.
void InstallActionMenu(QWidget& target);

}  // namespace kvorlan
