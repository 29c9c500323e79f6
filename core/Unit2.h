#pragma once
// The core of Kvorlan: the board, the position index, the successor generator, the distance
// database, its builder and its read-only view, optimal lines, and the advisor's evaluation, with
// no window code.

#include "Advice.h"
#include "BaseView.h"
#include "Board.h"
#include "Builder.h"
#include "GroupDigits.h"
#include "MoveGen.h"
#include "PositionIndex.h"
#include "Solve.h"
#include "Store.h"
