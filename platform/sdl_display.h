// The window backend's choice of display and renderer, made apart from the
// window itself. Only the SDL backend includes this.
#pragma once

#include <string>

namespace sdl {

// Called once by Install(), before anything else starts SDL: decides from
// the environment how SDL may look for a display, and, where one can be
// there, starts the renderer probe in a child process.
void DecideDisplay();
// True when DecideDisplay() found no display that could be there: the
// window is refused without asking SDL.
bool NoDisplayCanBeThere();
// True when SDL's error says the X display would not open.
bool X11WouldNotOpen(const char* sdlError);
// Why no X display opens, said the same whether the game saw it coming or
// SDL found it out: DISPLAY not set, or the display it names.
std::string NoX11Display();

// Called when the renderer is made: the probe's two names (empty when it
// gave none in time); the child is gone afterwards.
void FinishRendererProbe(std::string& rendererName, std::string& glRendererName);
// Called when the window closes: a game that ends before its first frame
// leaves no child behind still loading a GL driver.
void StopRendererProbe();
// True when STARPARDON_RENDERER asks for the accelerated renderer.
bool AcceleratedAsked();

}  // namespace sdl
