// Saving and loading the game: the S and L commands of the turn loop.
#pragma once

// Key S, third block of the frame (turn loop): saves the game to save.dat; the message lines say how it went.
void SaveGame();
// Key L, fourth block, right after SaveGame (turn loop): loads save.dat; the message lines say how it went.
void LoadGame();
