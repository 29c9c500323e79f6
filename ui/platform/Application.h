#pragma once
// Services of the running application: handling pending events from inside a long task, and the
// application title.

#include <QString>

namespace kvorlan {

// Handles every event waiting in the queue (paints, presses, close requests) and returns.
void ProcessMessages();

// Sets the application title: the name the window system shows for the program beside its window
// captions, and the title of its error boxes. Window captions stay as the window sets them.
void SetApplicationTitle(const QString& title);

QString ApplicationTitle();

}  // namespace kvorlan
