#pragma once
// A span of time as a clock reads it, hours:minutes:seconds, the same in every locale: a build's
// elapsed time is a duration, not a time of day, so a twelve-hour locale gives it no AM or PM and a
// span past a day keeps counting hours.

#include <string>

namespace kvorlan {

// `seconds` as "HH:MM:SS", the hours two digits at least; a part of a second is dropped, not
// rounded up, and a negative or not-a-number span reads as none.
std::string DurationText(double seconds);

}  // namespace kvorlan
