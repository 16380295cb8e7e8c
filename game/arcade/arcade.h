// The fly-combat arcade mode: the arcade scene start-up prepares, and the K
// command with its real-time fight seen from the cockpit.
#pragma once

// Called once by start-up, after pictures 1..15 are loaded and before the
// title screen: creates the arcade field. False when the memory cannot be had.
bool CreateArcadeScene();
// Called once by start-up, after the title screen and before the generator
// is seeded: lays out the star field and the four enemies.
void LayOutArcadeScene();

// Called by the turn loop in every frame, as its second block (key K): flies
// a fight against the sector's pirates and neutral ships and settles it.
void FlyCombat();
