// The window backend: the frame shown full screen through SDL2, keys taken
// from SDL's events. main() installs it before the game starts.
#pragma once

namespace sdl {
void Install();
}
