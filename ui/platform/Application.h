#pragma once
// Services of the running application: its title.

#include <QString>

namespace kvorlan {

// Sets the application title: the name the window system shows for the program beside its window
// captions, and the title of its error boxes. Window captions stay as the window sets them.
void SetApplicationTitle(const QString& title);

QString ApplicationTitle();

}  // namespace kvorlan
