#pragma once
// The compact generator's successors as a list, for comparing it with the full generator.

#include "puzzle/BitLayout.h"

namespace kvorlan {

// Writes every distinct successor of `position` to `out` in compact form (room for
// MaxSuccessorsSeen entries is always enough) and returns their number.
int MaskSuccessors(TMask position, TMask* out);

}  // namespace kvorlan
