// The window backend: the frame shown full screen through SDL2, keys taken
// from SDL's events. main() installs it before the game starts.
#pragma once

union SDL_Event;

namespace sdl {

// Called once by main(), before anything else runs: makes the SDL window
// the game's backend, the program's own folder the one its paths resolve
// against, decides how SDL may look for a display and, where one can be
// there, starts asking, in a process of its own, what the accelerated
// renderer would run on.
void Install();

// Turns one SDL event into key hits. Called by the window backend for each
// pending event whenever the game takes in input.
void TakeInEvent(const SDL_Event& event);

}  // namespace sdl
