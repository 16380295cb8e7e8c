// The sectors of every system: made once at a new game, their ships rolled
// afresh later.
#pragma once

#include <cstdint>

// Fills the play area of the live grid and of every store slot.
void GenerateSystems();
// One sector's count of one kind of ship: mostly none, else 1 to 5.
int32_t RollShipCount();
// New pirates, police and neutrals for every sector of the live grid, three
// draws a cell, x outer, y inner, in the order pirates, police, neutrals.
void RerollSystemShips();
