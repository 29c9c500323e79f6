#pragma once
// Room for threads under the user's process limit (ulimit -u), which counts every thread of every
// process of the user. Qt starts a thread to read the display and one for the screen reader's bus;
// when the one that reads the display cannot start, no event ever arrives and the window stays a
// black frame that no key closes. So the window measures the room before Qt starts, and without
// enough it ends with one line instead.

#include <string>

namespace kvorlan {

// The threads the window starts beside its own: the display's reader, the screen reader's bus,
// one that draws and the build's own (the build's workers say so themselves when they cannot start).
inline constexpr int ThreadsTheWindowNeeds = 4;

// How many threads this process can start at once, up to `wanted`: each is held until the last
// has been tried, so that the limit counts them together, and the room is given back before this
// returns.
int ThreadRoom(int wanted);

// The one line the program ends with when there is no room: what is wrong and what to do.
std::string NoThreadRoomMessage();

}  // namespace kvorlan
