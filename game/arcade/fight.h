// Inside the fly-combat mode: the fight loop, the stages of one pass, and the
// numbers more than one stage needs. Only game/arcade/ calls these (and the
// tests and benchmarks that take a pass or a stage on its own).
#pragma once

#include <cstdint>

// The star field: cells 0..400 both ways, drawn 10 pixels apart; the screen
// shows cells 0..100 across and 0..76 down.
constexpr int32_t FieldLast = 400;
constexpr int32_t FieldCellPixels = 10;
constexpr int32_t FieldViewLastI = 100;
constexpr int32_t FieldViewLastJ = 76;

// Enemy slots are 1-based; their corners stay on these screen limits.
constexpr int32_t EnemySlots = 4;
constexpr int32_t EnemyMaxX = 960;
constexpr int32_t EnemyMaxY = 730;
constexpr int32_t EnemyStep = 10;  // one steering slide or drift move, in pixels

constexpr int32_t RangeNear = 1;
constexpr int32_t RangeMiddle = 2;
constexpr int32_t RangeFar = 3;

// Counted in passes of the loop, one per display refresh.
constexpr int32_t LaserFlashStart = 20;
constexpr int32_t EnemyFireStart = 150;
constexpr int32_t EnemyShotLands = 1;

// Moves one enemy's corner and keeps it on the screen limits. Steering and
// drift both move enemies this way.
void MoveEnemyX(int32_t slot, int32_t by);
void MoveEnemyY(int32_t slot, int32_t by);

// Called by FlyCombat alone: runs the fight until every enemy is destroyed,
// the defences are gone or the player runs away with Escape.
void FlyCombatLoop();

// The stages of one pass, called by FlyCombatLoop alone.
void FireLaser();       // the space bar's shot
void DrawLaserFlash();  // over the enemies, under the cockpit
void SteerRight();      // arrow keys: turn the field, slide the enemies
void SteerLeft();
void SteerUp();
void SteerDown();
void DrawArcadeField();    // first layer of every frame
void EnemyDrift();         // after the shot and after each steering step
void EnemyFireRoll();      // right after EnemyDrift
void DrawArcadeEnemies();  // second layer
void DrawCockpitHud();     // top layer; enemy shots land here
