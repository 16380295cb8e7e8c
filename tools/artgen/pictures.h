// The 41 pictures of the game, each drawn by one routine of its family's
// file; main.cpp lists where each is written.
#pragma once

#include "artgen/canvas.h"

namespace art {

Canvas WeaponPanel();
Canvas Rocket();
Canvas Cockpit();
Canvas Star1();
Canvas Star2();
Canvas Star3();
Canvas Star4();
Canvas Star5();
Canvas Alien1();
Canvas Alien2();
Canvas Alien3();
Canvas Alien4();
Canvas Laser();
Canvas Hit();
Canvas Swords();
Canvas RedDot();
Canvas GreenDot();
Canvas BlueDot();
Canvas YellowDot();
Canvas You();
Canvas FriendlyNeutral();
Canvas HostileNeutral();
Canvas AllyPirate();
Canvas EnemyPirate();
Canvas Police();
Canvas Bridge();
Canvas Level1();
Canvas Level2();
Canvas Level3();
Canvas Level4();
Canvas Level5();
Canvas Level6();
Canvas SmartWeapon();
Canvas OuterSpace();
Canvas Planet();
Canvas MoonBase();
Canvas AsteroidColony();
Canvas Station();
Canvas BoardingHunters();
Canvas TradeHunters();
Canvas Wreck();

}  // namespace art
