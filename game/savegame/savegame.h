// Saving and loading the game.
#pragma once

void SaveGame();
void LoadGame();
