// The window backend: the frame shown full screen through SDL2, keys taken
// from SDL's events. main() installs it before the game starts.
#pragma once

#include <string_view>

union SDL_Event;

namespace sdl {

// Called once by main(), before anything else runs: makes the SDL window
// the game's backend, the program's own folder the one its paths resolve
// against, and starts asking, in a process of its own, what the
// accelerated renderer would run on.
void Install();

enum class RendererKind { Accelerated, Software };

// Which renderer presents the frame, from what the accelerated renderer
// reported: SDL's name for it ("opengl", or empty when it could not be
// made) and the GL driver's own renderer name (empty without GL). A
// software rasteriser behind the accelerated renderer draws a frame we have
// already drawn at great cost, so SDL's plain software renderer wins there.
RendererKind ChooseRenderer(std::string_view rendererName, std::string_view glRendererName);

// Turns one SDL event into key hits. Called by the window backend for each
// pending event whenever the game takes in input.
void TakeInEvent(const SDL_Event& event);

}  // namespace sdl
