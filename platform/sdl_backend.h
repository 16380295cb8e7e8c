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

// How the window finds its display, decided once from the environment
// before SDL starts.
enum class DisplayChoice {
  // No display can be there: the game says so at once, without asking SDL.
  None,
  // Only an X server can be there: SDL is kept off the other window
  // systems, whose libraries print their own complaints when there is none.
  X11Only,
  // A Wayland display may be there, or the player named SDL's driver.
  SdlChooses,
};

// The variables that name a display (each null when not set), and whether
// the Wayland socket a client finds by default exists.
struct DisplayEnvironment {
  const char* display;         // DISPLAY
  const char* waylandDisplay;  // WAYLAND_DISPLAY
  const char* waylandSocket;   // WAYLAND_SOCKET
  const char* videoDriver;     // SDL_VIDEODRIVER
  bool defaultWaylandSocket;   // $XDG_RUNTIME_DIR/wayland-0
};

// Called by Install(), before the renderer probe starts SDL.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment);

// Whether runtimeDir (XDG_RUNTIME_DIR, null when not set) holds the socket
// "wayland-0", where a Wayland client looks when WAYLAND_DISPLAY is not set.
bool HoldsDefaultWaylandSocket(const char* runtimeDir);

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
