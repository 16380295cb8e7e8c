#include "game/arcade/arcade.h"

// The fly-combat fight arrives with the arcade mode; until then K does
// nothing and its hits stay pending.
void FlyCombat() {}
