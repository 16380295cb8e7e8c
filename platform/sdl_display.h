// The window backend's choice of display and renderer, made apart from the
// window itself. The SDL backend and its tests include this.
#pragma once

#include <string>
#include <string_view>

namespace sdl {

// How the window finds its display, decided once from the environment
// before SDL starts.
enum class DisplayChoice {
  // No display can be there: the game says so at once, without asking SDL.
  None,
  // SDL is kept to the window drivers named in DisplayDecision::drivers,
  // those whose display can be there: the other window systems' libraries
  // print their own complaints when there is none, and a driver that shows
  // no window would leave the game waiting for keys nobody can press.
  GameChooses,
  // A Wayland display may be there with no driver named, or the player
  // named a driver the game does not know: SDL reads SDL_VIDEODRIVER itself.
  SdlChooses,
};

// What DecideDisplay() keeps for the window to read when it opens.
struct DisplayDecision {
  DisplayChoice choice;
  // GameChooses: SDL's driver list, as SDL_VIDEODRIVER spells one
  // ("x11", "x11,wayland").
  std::string drivers;
  // None: why no display can be there. GameChooses: why none of the
  // drivers' displays opens, should SDL answer that none of them is
  // available.
  std::string reason;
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

// Called by DecideDisplay(), before anything starts SDL.
DisplayDecision ChooseDisplay(const DisplayEnvironment& environment);

// Whether runtimeDir (XDG_RUNTIME_DIR, null when not set) holds the socket
// "wayland-0", where a Wayland client looks when WAYLAND_DISPLAY is not set.
bool HoldsDefaultWaylandSocket(const char* runtimeDir);

// Called once by Install(), before anything else starts SDL: decides from
// the environment how SDL may look for a display, and, where one can be
// there, starts the renderer probe in a child process, which sees the same
// choice of driver as the game.
void DecideDisplay();
// True when DecideDisplay() found no display that could be there: the
// window is refused without asking SDL.
bool NoDisplayCanBeThere();
// True when SDL's error says that none of the drivers the game handed it
// could open its display.
bool DisplaysWouldNotOpen(const char* sdlError);
// Why no display opens, said the same whether the game saw it coming or
// SDL found it out.
const std::string& WhyNoDisplay();

enum class RendererKind { Accelerated, Software };

// Which renderer presents the frame, from what the accelerated renderer
// reported: SDL's name for it ("opengl", or empty when it could not be
// made) and the GL driver's own renderer name (empty without GL). A
// software rasteriser behind the accelerated renderer draws a frame we have
// already drawn at great cost, so SDL's plain software renderer wins there.
RendererKind ChooseRenderer(std::string_view rendererName, std::string_view glRendererName);

// Called when the renderer is made: the probe's two names (empty when it
// gave none in time); the child is gone afterwards.
void FinishRendererProbe(std::string& rendererName, std::string& glRendererName);
// Called when the window closes: a game that ends before its first frame
// leaves no child behind still loading a GL driver.
void StopRendererProbe();
// True when STARPARDON_RENDERER asks for the accelerated renderer.
bool AcceleratedAsked();

}  // namespace sdl
