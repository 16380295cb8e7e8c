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
#include <utility>
#include <vector>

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

// The drivers SDL_VIDEODRIVER may name that the game knows, spelt as SDL
// spells them: the two window systems', which show a window where their
// display is, and those that never show one.
enum class WindowSystem { X11, Wayland, NoWindow };
struct KnownDriver {
  std::string_view name;
  WindowSystem system;
};
constexpr KnownDriver KnownDrivers[] = {
    {"x11", WindowSystem::X11},
    {"wayland", WindowSystem::Wayland},
    {"offscreen", WindowSystem::NoWindow},
    {"dummy", WindowSystem::NoWindow},
    {"evdev", WindowSystem::NoWindow},
};
constexpr const KnownDriver& X11Driver = KnownDrivers[0];

// SDL takes SDL_VIDEODRIVER as a comma list and holds each entry against
// its drivers' names without regard to case but at their exact length, so
// " x11" names no driver. Empty entries name nothing and are passed over,
// as SDL passes them. Null where an entry names a driver the game does not
// know; a name given twice is kept once.
std::optional<std::vector<const KnownDriver*>> DriversNamed(std::string_view list) {
  std::vector<const KnownDriver*> named;
  while (!list.empty()) {
    const size_t comma = std::min(list.find(','), list.size());
    const std::string_view entry = list.substr(0, comma);
    list.remove_prefix(std::min(comma + 1, list.size()));
    if (entry.empty()) continue;
    const auto known = std::ranges::find_if(KnownDrivers, [entry](const KnownDriver& driver) {
      return std::ranges::equal(entry, driver.name, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
      });
    });
    if (known == std::end(KnownDrivers)) return std::nullopt;
    if (std::ranges::find(named, known) == named.end()) named.push_back(known);
  }
  return named;
}

// "A", or "A and B": the subject of a reason that names one display or two.
std::string BothOrOne(const std::vector<std::string>& parts) {
  std::string said;
  for (const std::string& part : parts) {
    if (!said.empty()) said += " and ";
    said += part;
  }
  return said;
}

// What names the display a driver opens, as the reason quotes it. A
// Wayland client takes WAYLAND_SOCKET before WAYLAND_DISPLAY, and the
// default socket only without either.
std::string DisplayNamed(WindowSystem system, const sdl::DisplayEnvironment& environment) {
  if (system == WindowSystem::X11) return "DISPLAY \"" + std::string(environment.display) + "\"";
  if (Named(environment.waylandSocket))
    return "WAYLAND_SOCKET \"" + std::string(environment.waylandSocket) + "\"";
  if (Named(environment.waylandDisplay))
    return "WAYLAND_DISPLAY \"" + std::string(environment.waylandDisplay) + "\"";
  return "the Wayland display \"wayland-0\"";
}

// Decided once from the environment, read when the window opens.
sdl::DisplayDecision displayDecision{sdl::DisplayChoice::SdlChooses, "", ""};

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

void DecideDisplay() {
  // The probe starts SDL too, so the choice is made before it, and the
  // probe inherits the hint.
  displayDecision = ChooseDisplay({std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                   std::getenv("WAYLAND_SOCKET"), std::getenv("SDL_VIDEODRIVER"),
                                   HoldsDefaultWaylandSocket(std::getenv("XDG_RUNTIME_DIR"))});
  // Above the player's own SDL_VIDEODRIVER, which names these drivers
  // among others, or none at all.
  if (displayDecision.choice == DisplayChoice::GameChooses)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, displayDecision.drivers.c_str(), SDL_HINT_OVERRIDE);
  if (displayDecision.choice != DisplayChoice::None) probe.Start();
}

bool NoDisplayCanBeThere() { return displayDecision.choice == DisplayChoice::None; }

// SDL names the whole list it was handed when none of its drivers starts:
// for a window system's driver, its display did not open (no server there,
// none reachable, or one that refused us).
bool DisplaysWouldNotOpen(const char* sdlError) {
  return displayDecision.choice == DisplayChoice::GameChooses &&
         std::string_view(sdlError) == displayDecision.drivers + " not available";
}

const std::string& WhyNoDisplay() { return displayDecision.reason; }

void FinishRendererProbe(std::string& rendererName, std::string& glRendererName) {
  probe.Finish(rendererName, glRendererName);
}

void StopRendererProbe() { probe.Stop(); }

DisplayDecision ChooseDisplay(const DisplayEnvironment& environment) {
  // Set but empty, DISPLAY still names the display X11 would open, and the
  // reason quotes it as it is.
  const bool x11CanBeThere = environment.display != nullptr;
  const bool waylandCanBeThere = Named(environment.waylandDisplay) || Named(environment.waylandSocket) ||
                                 environment.defaultWaylandSocket;
  std::vector<const KnownDriver*> named;
  if (!Named(environment.videoDriver)) {
    // A Wayland desktop may offer X11 too, through its own X server; SDL
    // knows best which to take there. Elsewhere only X11 can be there.
    if (waylandCanBeThere) return {DisplayChoice::SdlChooses, "", ""};
    named.push_back(&X11Driver);
  } else {
    std::optional<std::vector<const KnownDriver*>> known = DriversNamed(environment.videoDriver);
    // A list that names a driver the game does not know, or none at all,
    // is the player's business with SDL.
    if (!known || known->empty()) return {DisplayChoice::SdlChooses, "", ""};
    named = std::move(*known);
  }
  // A window system's driver named after one that shows no window is
  // still tried: the game wants a window, and the player offered one.
  std::string drivers;
  std::vector<std::string> opened;
  std::vector<std::string> notSet;
  for (const KnownDriver* driver : named) {
    if (driver->system == WindowSystem::NoWindow) continue;
    const bool canBeThere = driver->system == WindowSystem::X11 ? x11CanBeThere : waylandCanBeThere;
    if (canBeThere) {
      if (!drivers.empty()) drivers += ',';
      drivers += driver->name;
      opened.push_back(DisplayNamed(driver->system, environment));
    } else {
      notSet.push_back(driver->system == WindowSystem::X11 ? "DISPLAY" : "WAYLAND_DISPLAY");
    }
  }
  if (!drivers.empty()) return {DisplayChoice::GameChooses, drivers, BothOrOne(opened) + " cannot be opened"};
  // The driver the player put first says why: one that shows no window was
  // asked for, or a window system's display is missing.
  if (named.front()->system == WindowSystem::NoWindow) {
    return {DisplayChoice::None, "",
            "SDL_VIDEODRIVER asks for \"" + std::string(named.front()->name) + "\", which shows no window"};
  }
  return {DisplayChoice::None, "",
          BothOrOne(notSet) + (notSet.size() > 1 ? " are" : " is") + " not set; start the game on a desktop"};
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
