#pragma once
#include "ActorCatalog.h"

// Which cell of the portrait sheet "headName-hd.png" shows each actor type 1..21 (index 0 and
// the projectiles and box have none).
inline constexpr int kPortraitCells[kActorLastEnemy + 1] = {0, 1,  10, 6, 13, 2, 14, 17, 9,  8,  7,
                                                            0, 18, 5,  4, 16, 3, 20, 19, 12, 15, 11};

// The cell of a type in a table indexed by type; 0 for a type outside it.
template <int N>
constexpr int portraitCellIn(const int (&cells)[N], int type)
{
    return (type >= 1 && type < N) ? cells[type] : 0;
}
