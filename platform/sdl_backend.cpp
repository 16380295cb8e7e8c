// The real machine: the canvas shown full screen through SDL2, the keys
// and the pointer read from SDL, the clock from the system.
#include "platform/sdl_backend.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

constexpr int32_t FrameRate = 60;

// The virtual-key code of each SDL key the game can ask for; letters and
// digits follow from their ranges.
struct KeyName {
  SDL_Keycode sdl;
  int32_t key;
};
constexpr KeyName NamedKeys[] = {
    {SDLK_RETURN, KeyEnter}, {SDLK_KP_ENTER, KeyEnter}, {SDLK_ESCAPE, KeyEscape}, {SDLK_SPACE, KeySpace},
    {SDLK_LEFT, KeyLeft},    {SDLK_UP, KeyUp},          {SDLK_RIGHT, KeyRight},   {SDLK_DOWN, KeyDown},
    {SDLK_KP_0, '0'},        {SDLK_KP_1, '1'},          {SDLK_KP_2, '2'},         {SDLK_KP_3, '3'},
    {SDLK_KP_4, '4'},        {SDLK_KP_5, '5'},          {SDLK_KP_6, '6'},         {SDLK_KP_7, '7'},
    {SDLK_KP_8, '8'},        {SDLK_KP_9, '9'},
};

int32_t VirtualKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return 'A' + (code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return '0' + (code - SDLK_0);
  for (const KeyName& named : NamedKeys) {
    if (named.sdl == code) return named.key;
  }
  return -1;
}

class SdlMachine final : public pi::Backend {
 public:
  bool OpenGraphics(int32_t width, int32_t height, int32_t depth, int32_t rate, int32_t) override {
    if (window_ != nullptr) return true;
    // SDL would turn SIGINT and SIGTERM into a quit request, which the game
    // ignores (closing the window is no way out); a signal must still end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Failed("SDL cannot start its video");
    // Without a display SDL falls back to drivers that show nothing; a game
    // nobody can see would wait for keys for ever.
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
    renderer_ = SDL_CreateRenderer(window_, -1, fullScreen ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) return Failed("SDL cannot make a renderer");
    // Letterboxed to the desktop's shape, the bars black: nothing else
    // draws with the renderer, so the colour is set once here.
    SDL_RenderSetLogicalSize(renderer_, ScreenWidth, ScreenHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                 ScreenHeight);
    if (texture_ == nullptr) return Failed("SDL cannot make the frame texture");
    SDL_ShowCursor(SDL_DISABLE);
    return true;
  }

  void Present(int32_t sync) override {
    if (texture_ == nullptr) return;
    SDL_UpdateTexture(texture_, nullptr, pi::Canvas(), ScreenWidth * static_cast<int>(sizeof(uint32_t)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (sync != 0) Pace();
  }

  void TakeInInput() override {
    if (window_ == nullptr) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      switch (event.type) {
        case SDL_KEYDOWN:
          // Auto-repeat is not a hit: only the key going down counts.
          if (event.key.repeat == 0) pi::AddKeyHits(VirtualKey(event.key.keysym.sym), 1);
          break;
        default:
          // A request to close the window (SDL_QUIT) is ignored: Escape in
          // the turn loop is the way out.
          break;
      }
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
  // The game puts "cannot open the display" in front of this.
  bool Failed(const char* what) {
    pi::SetLastError(std::string(what) + ": " + SDL_GetError());
    Close();
    return false;
  }

  void Close() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }

  // A display without vertical sync (a virtual X server) returns from the
  // present at once; the game's pace is one frame per 60th of a second, so
  // wait out the rest of the frame. With real sync the present has already
  // waited and nothing is added.
  void Pace() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / FrameRate;
    const uint64_t margin = frequency / 500;  // 2 ms of scheduling slack
    uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now > nextFrame_ + period) {
      // First frame, or far behind (a long command): start the beat afresh.
      nextFrame_ = now + period;
      return;
    }
    if (now + margin < nextFrame_) {
      SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / frequency));
    }
    nextFrame_ += period;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int32_t pointerX_ = 0;
  int32_t pointerY_ = 0;
  uint64_t nextFrame_ = 0;
};

SdlMachine machine;

}  // namespace

namespace sdl {

void Install() {
  pi::UseBackend(&machine);
  pi::DrawCapture = nullptr;
  machine.logsRandom = false;
}

}  // namespace sdl
