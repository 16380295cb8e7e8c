// Which display the window opens on and which renderer shows the frame
// there: decided from the environment before SDL starts, and from a probe
// that asks SDL in a child process, so the game itself never loads a GL
// driver it will not use.
#include "platform/sdl_display.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl_backend.h"

namespace {

// GL drivers that draw on the processor: the frame reaches the screen
// faster through SDL's own software renderer than through any of them.
constexpr std::string_view SoftwareRasterisers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer"};

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

bool IsGlRenderer(std::string_view rendererName) { return rendererName.substr(0, 6) == "opengl"; }

bool Named(const char* value) { return value != nullptr && *value != '\0'; }

// SDL's error, word for word, when it was kept to X11 (by the game or by
// the player) and the display DISPLAY names would not open: no server
// there, none reachable, or one that refused us.
constexpr const char* X11NotAvailable = "x11 not available";

// Decided once from the environment, read when the window opens.
sdl::DisplayChoice displayChoice = sdl::DisplayChoice::SdlChooses;
std::optional<std::string> displayName;  // DISPLAY's value, if set

// How long start-up waits for the probe: a loaded machine takes its time
// loading a GL driver, but the title must come up in any case.
constexpr int ProbePatienceMs = 5000;
constexpr unsigned GlRendererString = 0x1F01;  // GL_RENDERER

// Asks, in a child process, which renderer SDL would pick first and what GL
// driver it runs on. A GL driver, once loaded, keeps tens of megabytes of
// code mapped in the process for the rest of the run; when the answer is "a
// software rasteriser" the game wants none of that, so it is only ever
// loaded in the child.
class RendererProbe {
 public:
  // Called by Install(), while the process still has a single thread, so
  // the child may go on using SDL after the fork.
  void Start() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    const pid_t child = fork();
    if (child == 0) {
      close(ends[0]);
      AnswerInChild(ends[1]);
    }
    close(ends[1]);
    if (child < 0) {
      close(ends[0]);
      return;
    }
    child_ = child;
    answer_ = ends[0];
  }

  // The probe's two names (empty when it gave none in time); the child is
  // gone afterwards.
  void Finish(std::string& rendererName, std::string& glRendererName) {
    std::string said;
    if (answer_ >= 0) {
      const uint64_t deadline = SDL_GetTicks64() + ProbePatienceMs;
      char chunk[256];
      for (;;) {
        const uint64_t now = SDL_GetTicks64();
        if (now >= deadline) break;
        pollfd wait{answer_, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(deadline - now)) <= 0) break;
        const ssize_t got = read(answer_, chunk, sizeof chunk);
        if (got <= 0) break;
        said.append(chunk, static_cast<size_t>(got));
      }
    }
    Stop();
    const size_t lineEnd = said.find('\n');
    const size_t secondEnd = lineEnd == std::string::npos ? lineEnd : said.find('\n', lineEnd + 1);
    if (secondEnd == std::string::npos) return;  // no whole answer: nothing is known
    rendererName = said.substr(0, lineEnd);
    glRendererName = said.substr(lineEnd + 1, secondEnd - lineEnd - 1);
  }

  // Ends the probe, answered or not: a game that ends before its first
  // frame leaves no child behind still loading a GL driver.
  void Stop() {
    if (answer_ >= 0) close(answer_);
    answer_ = -1;
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    child_ = -1;
  }

 private:
  [[noreturn]] static void AnswerInChild(int out) {
    // Whatever the driver has to say is not the game's to print.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::string rendererName;
    std::string glRendererName;
    SDL_RendererInfo info{};
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_GetNumRenderDrivers() > 0 &&
        SDL_GetRenderDriverInfo(0, &info) == 0) {
      rendererName = info.name != nullptr ? info.name : "";
      // A bare GL context is enough to learn the driver's name, and much
      // cheaper than a whole renderer with its shaders.
      if (IsGlRenderer(rendererName)) {
        if (rendererName != "opengl") {
          SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
          SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
          SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name =
            context != nullptr && getString != nullptr ? getString(GlRendererString) : nullptr;
        if (name != nullptr) glRendererName = reinterpret_cast<const char*>(name);
      }
    }
    const std::string answer = rendererName + "\n" + glRendererName + "\n";
    if (write(out, answer.data(), answer.size()) < 0) _exit(1);
    _exit(0);
  }

  pid_t child_ = -1;
  int answer_ = -1;
};

RendererProbe probe;

}  // namespace

namespace sdl {

// STARPARDON_RENDERER=accelerated takes the accelerated renderer even where
// it draws on the processor: the end-to-end tests run a desktop's present
// path that way, on a virtual X server's software GL.
bool AcceleratedAsked() {
  const char* asked = std::getenv("STARPARDON_RENDERER");
  return asked != nullptr && std::string_view(asked) == "accelerated";
}

// Why no X display opens, said the same whether the game saw it coming or
// SDL found it out.
std::string NoX11Display() {
  if (!displayName) return "DISPLAY is not set; start the game on a desktop";
  return "DISPLAY \"" + *displayName + "\" cannot be opened";
}

void DecideDisplay() {
  // The probe starts SDL too, so the choice is made before it.
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr) displayName = display;
  displayChoice = ChooseDisplay({display, std::getenv("WAYLAND_DISPLAY"), std::getenv("WAYLAND_SOCKET"),
                                 std::getenv("SDL_VIDEODRIVER"),
                                 HoldsDefaultWaylandSocket(std::getenv("XDG_RUNTIME_DIR"))});
  // Above the player's own SDL_VIDEODRIVER only where it is set empty,
  // which SDL takes for no choice.
  if (displayChoice == DisplayChoice::X11Only)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  if (displayChoice != DisplayChoice::None) probe.Start();
}

bool NoDisplayCanBeThere() { return displayChoice == DisplayChoice::None; }

bool X11WouldNotOpen(const char* sdlError) { return SDL_strcmp(sdlError, X11NotAvailable) == 0; }

void FinishRendererProbe(std::string& rendererName, std::string& glRendererName) {
  probe.Finish(rendererName, glRendererName);
}

void StopRendererProbe() { probe.Stop(); }

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment) {
  if (Named(environment.videoDriver)) return DisplayChoice::SdlChooses;
  // A Wayland desktop may offer X11 too, through its own X server; SDL
  // knows best which to take there.
  if (Named(environment.waylandDisplay) || Named(environment.waylandSocket) ||
      environment.defaultWaylandSocket)
    return DisplayChoice::SdlChooses;
  // Set but empty, DISPLAY still names the display X11 would open, and
  // the reason quotes it as it is.
  if (environment.display == nullptr) return DisplayChoice::None;
  return DisplayChoice::X11Only;
}

bool HoldsDefaultWaylandSocket(const char* runtimeDir) {
  if (!Named(runtimeDir)) return false;
  std::error_code error;
  return std::filesystem::is_socket(std::filesystem::path(runtimeDir) / "wayland-0", error);
}

RendererKind ChooseRenderer(std::string_view rendererName, std::string_view glRendererName) {
  // Nothing could be made, or SDL itself offers only software.
  if (rendererName.empty() || rendererName == "software") return RendererKind::Software;
  // A GL renderer whose driver gave no name has no context to draw with.
  if (IsGlRenderer(rendererName) && glRendererName.empty()) return RendererKind::Software;
  for (std::string_view rasteriser : SoftwareRasterisers) {
    if (ContainsIgnoringCase(glRendererName, rasteriser)) return RendererKind::Software;
  }
  return RendererKind::Accelerated;
}

}  // namespace sdl
