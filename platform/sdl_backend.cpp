// The real machine: the canvas shown full screen through SDL2, the keys
// and the pointer read from SDL, the clock from the system.
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/pacer.h"
#include "platform/platform.h"
#include "platform/present_gate.h"
#include "platform/sdl_display.h"

namespace pi = platform_internal;

namespace {

// The virtual-key code of each SDL key the game can ask for; letters and
// digits follow from their ranges.
struct KeyName {
  SDL_Keycode sdl;
  int32_t key;
};
constexpr KeyName NamedKeys[] = {
    {SDLK_RETURN, KeyEnter}, {SDLK_KP_ENTER, KeyEnter}, {SDLK_ESCAPE, KeyEscape}, {SDLK_SPACE, KeySpace},
    {SDLK_LEFT, KeyLeft},    {SDLK_UP, KeyUp},          {SDLK_RIGHT, KeyRight},   {SDLK_DOWN, KeyDown},
};

// The keypad as the game's own keyboard gives it: with NumLock off its 8, 4,
// 6 and 2 are the arrow keys, and with NumLock on its digits have codes of
// their own, which no command reads. A keypad digit is never the digit of
// the main row, which would buy things with a key meant to steer.
constexpr KeyName KeypadArrows[] = {
    {SDLK_KP_8, KeyUp},
    {SDLK_KP_4, KeyLeft},
    {SDLK_KP_6, KeyRight},
    {SDLK_KP_2, KeyDown},
};

int32_t VirtualKey(SDL_Keycode code, bool numLock) {
  if (code >= SDLK_a && code <= SDLK_z) return 'A' + (code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return '0' + (code - SDLK_0);
  for (const KeyName& named : NamedKeys) {
    if (named.sdl == code) return named.key;
  }
  if (!numLock) {
    for (const KeyName& arrow : KeypadArrows) {
      if (arrow.sdl == code) return arrow.key;
    }
  }
  return -1;
}

// Set when the window system may have lost what the window showed (shown,
// uncovered, resized): the next frame goes out even if it did not change.
bool windowNeedsFrame = true;

constexpr size_t FrameBytes = sizeof(uint32_t) * ScreenWidth * ScreenHeight;

class SdlMachine final : public pi::Backend {
 public:
  bool OpenGraphics(int32_t width, int32_t height, int32_t depth, int32_t rate, int32_t) override {
    if (window_ != nullptr) return true;
    if (sdl::NoDisplayCanBeThere()) return Refused(sdl::WhyNoDisplay());
    // SDL would turn SIGINT and SIGTERM into a quit request, which the game
    // ignores (closing the window is no way out); a signal must still end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      if (sdl::DisplaysWouldNotOpen(SDL_GetError())) return Refused(sdl::WhyNoDisplay());
      return Failed("SDL cannot start its video");
    }
    // Left to choose where no display opens, SDL falls back to a driver
    // that shows nothing; a game nobody can see would wait for keys for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
      SDL_SetError("no screen found (SDL could only offer its \"%s\" driver)", driver);
      return Failed("SDL cannot show a window");
    }
    const bool fullScreen = depth != 0 && rate != 0;
    // Scaling the 1024 x 768 frame to the desktop looks best smoothed; a
    // full-screen window that shrinks away when it loses the focus does not.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Full screen starts at the display's corner with the display's size:
    // without a window manager (a virtual X server) nobody else moves it.
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    if (fullScreen && SDL_GetDisplayBounds(0, &place) != 0) {
      place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    }
    window_ = SDL_CreateWindow("Star Pardon", place.x, place.y, place.w, place.h,
                               fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (window_ == nullptr) return Failed("SDL cannot make a window");
    vsync_ = fullScreen;
    // The renderer waits for the probe's answer: it is made when the first
    // frame is shown or input is first taken, so the pictures before the
    // title load while the probe runs.
    return true;
  }

  // The renderer and the frame texture, made once, before the first frame
  // or the first look at the input. A display whose window opened but that
  // cannot show a frame ends the program as one that could not be opened.
  void MakeRenderer() {
    if (renderer_ != nullptr || window_ == nullptr) return;
    std::string rendererName;
    std::string glRendererName;
    sdl::FinishRendererProbe(rendererName, glRendererName);
    std::string why;
    if (sdl::AcceleratedAsked() ||
        sdl::ChooseRenderer(rendererName, glRendererName) == sdl::RendererKind::Accelerated) {
      renderer_ = SDL_CreateRenderer(window_, -1,
                                     SDL_RENDERER_ACCELERATED | (vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0));
      if (renderer_ != nullptr) {
        // Named as made, not as the probe saw it: asked for, the renderer is
        // made even when the probe gave no answer in time.
        SDL_RendererInfo made{};
        const char* name = SDL_GetRendererInfo(renderer_, &made) == 0 && made.name != nullptr
                               ? made.name
                               : rendererName.c_str();
        std::fprintf(stderr, "starpardon: drawing with SDL's accelerated renderer (%s on %s)\n", name,
                     glRendererName.empty() ? "its own driver" : glRendererName.c_str());
      } else {
        why = "the accelerated renderer could not be made: " + std::string(SDL_GetError());
      }
    } else if (rendererName.empty()) {
      why = "no accelerated renderer could be made";
    } else {
      why = "the accelerated renderer, " + rendererName + " on " +
            (glRendererName.empty() ? std::string("no GL driver") : glRendererName) +
            ", would draw on the processor";
    }
    if (renderer_ == nullptr) {
      // The window's surface straight to the display: without this hint SDL
      // would put an accelerated renderer under the software one.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (renderer_ == nullptr) return Lost("SDL cannot make a renderer");
      std::fprintf(stderr, "starpardon: drawing with SDL's software renderer (%s)\n", why.c_str());
    }
    // Letterboxed to the desktop's shape, the bars black: nothing else
    // draws with the renderer, so the colour is set once here.
    SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                 ScreenHeight);
    if (texture_ == nullptr) return Lost("SDL cannot make the frame texture");
    // SDL's software renderer keeps the frame in its texture, where it can be
    // compared; other renderers' textures cannot be read back.
    SDL_RendererInfo info{};
    textureKeepsFrame_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!textureKeepsFrame_) shown_ = std::make_unique_for_overwrite<unsigned char[]>(FrameBytes);
    windowNeedsFrame = true;
    SDL_ShowCursor(SDL_DISABLE);
  }

  void Present(int32_t sync) override {
    MakeRenderer();
    if (texture_ == nullptr) return;
    presentedSinceLook_ = true;
    if (!TakeFrame()) {
      if (sync != 0) Pace();
      return;
    }
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (sync != 0) Pace();
  }

  // Hands the canvas to the texture; false when the window already shows it
  // (present_gate.h says when).
  bool TakeFrame() {
    const uint32_t* frame = pi::Canvas();
    constexpr int rowBytes = ScreenWidth * static_cast<int>(sizeof(uint32_t));
    void* pixels = nullptr;
    int pitch = 0;
    if (textureKeepsFrame_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
      const bool goesOut = present_gate::FrameGoesOut(frame, static_cast<unsigned char*>(pixels),
                                                      static_cast<size_t>(pitch), windowNeedsFrame);
      SDL_UnlockTexture(texture_);
      return goesOut;
    }
    if (shown_ != nullptr && !present_gate::FrameGoesOut(frame, shown_.get(), rowBytes, windowNeedsFrame))
      return false;
    windowNeedsFrame = false;
    SDL_UpdateTexture(texture_, nullptr, frame, rowBytes);
    return true;
  }

  // Dropping what was hit before play must not miss a key typed in the
  // last millisecond: the look is made as if a frame had just been shown.
  void TakeInEveryInput() override {
    presentedSinceLook_ = true;
    TakeInInput();
  }

  void TakeInInput() override {
    if (window_ == nullptr) return;
    MakeRenderer();
    // A frame asks for keys dozens of times, and each look at the window
    // system is a round of system calls: within one millisecond of the last
    // look, with no frame shown in between, nothing new can have been typed
    // that a player could tell apart from a key typed a moment later.
    const uint64_t now = SDL_GetTicks64();
    if (now != lastLook_ || presentedSinceLook_) {
      lastLook_ = now;
      presentedSinceLook_ = false;
      SDL_Event event;
      while (SDL_PollEvent(&event) != 0) sdl::TakeInEvent(event);
    }
    // The pointer as it is now, in frame pixels (the letterbox bars clamp
    // to the frame's edge).
    int windowX = 0;
    int windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    float frameX = 0;
    float frameY = 0;
    SDL_RenderWindowToLogical(renderer_, windowX, windowY, &frameX, &frameY);
    pointerX_ = static_cast<int32_t>(std::clamp(frameX, 0.0f, ScreenWidth - 1.0f));
    pointerY_ = static_cast<int32_t>(std::clamp(frameY, 0.0f, ScreenHeight - 1.0f));
  }

  int32_t PointerX() override { return pointerX_; }
  int32_t PointerY() override { return pointerY_; }

  int32_t MilliClock() override {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // The game's counter is 32 bits and wraps; the conversion is modular.
    return static_cast<int32_t>(static_cast<uint32_t>(milliseconds));
  }

  [[noreturn]] void EndProgram(int32_t exitCode) override {
    Close();
    std::exit(exitCode);
  }

 private:
  // The game puts "cannot open the display" in front of the reason.
  bool Refused(const std::string& reason) {
    pi::SetLastError(reason);
    Close();
    return false;
  }

  bool Failed(const char* what) { return Refused(std::string(what) + ": " + SDL_GetError()); }

  [[noreturn]] void Lost(const char* what) {
    Failed(what);
    std::fprintf(stderr, "starpardon: cannot open the display: %s\n", PlatformLastError().c_str());
    std::exit(1);
  }

  void Close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    sdl::StopRendererProbe();
    SDL_Quit();
  }

  // A display without vertical sync (a virtual X server) returns from the
  // present at once, so the pacer's beat holds the game to its pace. With
  // real sync the present has already waited and the pacer adds nothing.
  void Pace() {
    const pacer::Pace pace =
        pacer::AfterPresent(SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency(), nextFrame_);
    if (pace.waitMs > 0) SDL_Delay(pace.waitMs);
    nextFrame_ = pace.nextBeat;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int32_t pointerX_ = 0;
  int32_t pointerY_ = 0;
  uint64_t nextFrame_ = 0;
  bool vsync_ = false;
  // When input was last taken from the window system.
  uint64_t lastLook_ = 0;
  bool presentedSinceLook_ = true;
  // The frame last handed to SDL, kept here only where the texture cannot
  // be read back.
  bool textureKeepsFrame_ = false;
  std::unique_ptr<unsigned char[]> shown_;
};

SdlMachine machine;

}  // namespace

namespace sdl {

void Install() {
  // The game's relative paths name files beside the program, wherever it
  // is started from.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  SetProgramFolder(error ? std::string(".") : self.parent_path().string());
  pi::UseBackend(&machine);
  pi::DrawCapture = nullptr;
  machine.logsRandom = false;
  DecideDisplay();
}

void TakeInEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // Auto-repeat is not a hit: only the key going down counts.
      // NumLock as it stood when this key went down, not as it stands now.
      if (event.key.repeat == 0)
        pi::AddKeyHits(VirtualKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_NUM) != 0), 1);
      break;
    case SDL_WINDOWEVENT:
      windowNeedsFrame = true;
      break;
    default:
      // A request to close the window (SDL_QUIT) is ignored: Escape in the
      // turn loop is the way out.
      break;
  }
}

}  // namespace sdl
