#pragma once
// The core of Kvorlan: the board, the position index, the successor generator and the distance
// database, with no window code.

#include "Board.h"
#include "MoveGen.h"
#include "PositionIndex.h"
#include "Store.h"
