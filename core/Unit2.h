#pragma once
// The core of Kvorlan: the board, the position index, the successor generator, the distance
// database and its builder, and the advisor's evaluation, with no window code.

#include "Advice.h"
#include "Board.h"
#include "MoveGen.h"
#include "PositionIndex.h"
#include "Store.h"
