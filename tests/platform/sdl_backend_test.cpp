#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl_display.h"
#include "support/game_fixture.h"

namespace sdl {
// Failures name the choice, not its number.
void PrintTo(DisplayChoice choice, std::ostream* out) {
  constexpr const char* Names[] = {"None", "GameChooses", "SdlChooses"};
  *out << Names[static_cast<int>(choice)];
}
}  // namespace sdl

namespace {

struct RendererCase {
  const char* renderer;
  const char* glRenderer;
  sdl::RendererKind expected;
};

TEST(RendererChoice, SoftwareRasterisersAndFailuresGetTheSoftwareRenderer) {
  using enum sdl::RendererKind;
  const RendererCase cases[] = {
      // Real graphics hardware behind the accelerated renderer.
      {"opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Accelerated},
      {"opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2", Accelerated},
      {"opengles2", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", Accelerated},
      {"direct3d", "", Accelerated},
      // The processor drawing in the GL driver's place.
      {"opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", Software},
      {"opengl", "LLVMPIPE (LLVM 11.0.1, 128 bits)", Software},
      {"opengles2", "softpipe", Software},
      {"opengl", "Mesa DRI swrast", Software},
      {"opengl", "Software Rasterizer", Software},
      // Nothing accelerated could be made, or SDL offers only software.
      {"", "", Software},
      {"opengl", "", Software},
      {"software", "", Software},
  };
  for (const RendererCase& c : cases) {
    EXPECT_EQ(sdl::ChooseRenderer(c.renderer, c.glRenderer), c.expected)
        << c.renderer << " / " << c.glRenderer;
  }
}

// Where the window looks for its display, as (choice, the drivers SDL is
// kept to, the reason given when none of their displays opens). No display
// at all is said at once; SDL is kept off a window system whose display
// cannot be there, whose library would complain about the environment, and
// off drivers that show no window. A Wayland display with no driver named,
// or a driver the game does not know, leaves the choice to SDL.
TEST(DisplayChoice, FollowsTheVariablesThatNameADisplay) {
  using enum sdl::DisplayChoice;
  struct DisplayCase {
    const char* what;
    sdl::DisplayEnvironment environment;
    sdl::DisplayChoice choice;
    const char* drivers;
    const char* reason;
  };
  constexpr const char* NoDisplay = "DISPLAY is not set; start the game on a desktop";
  constexpr const char* NoWayland = "WAYLAND_DISPLAY is not set; start the game on a desktop";
  constexpr const char* NoX11NorWayland =
      "DISPLAY and WAYLAND_DISPLAY are not set; start the game on a desktop";
  constexpr const char* Display0 = "DISPLAY \":0\" cannot be opened";
  constexpr const char* Dummy = "SDL_VIDEODRIVER asks for \"dummy\", which shows no window";
  constexpr const char* Offscreen = "SDL_VIDEODRIVER asks for \"offscreen\", which shows no window";
  // DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET, SDL_VIDEODRIVER, wayland-0.
  const DisplayCase cases[] = {
      // No driver named: X11 where only an X display can be there.
      {"nothing", {nullptr, nullptr, nullptr, nullptr, false}, None, "", NoDisplay},
      {"empty Wayland and SDL variables", {nullptr, "", "", "", false}, None, "", NoDisplay},
      {"DISPLAY", {":0", nullptr, nullptr, nullptr, false}, GameChooses, "x11", Display0},
      {"DISPLAY naming no server",
       {":77", nullptr, nullptr, nullptr, false},
       GameChooses,
       "x11",
       "DISPLAY \":77\" cannot be opened"},
      {"DISPLAY set empty",
       {"", nullptr, nullptr, nullptr, false},
       GameChooses,
       "x11",
       "DISPLAY \"\" cannot be opened"},
      {"DISPLAY, empty Wayland and SDL variables", {":0", "", "", "", false}, GameChooses, "x11", Display0},
      {"only WAYLAND_DISPLAY", {nullptr, "wayland-1", nullptr, nullptr, false}, SdlChooses, "", ""},
      {"only the wayland-0 socket", {nullptr, nullptr, nullptr, nullptr, true}, SdlChooses, "", ""},
      {"only WAYLAND_SOCKET", {nullptr, nullptr, "5", nullptr, false}, SdlChooses, "", ""},
      {"DISPLAY and WAYLAND_DISPLAY", {":0", "wayland-0", nullptr, nullptr, false}, SdlChooses, "", ""},
      {"DISPLAY and the wayland-0 socket", {":0", nullptr, nullptr, nullptr, true}, SdlChooses, "", ""},
      // X11 named, in any case, alone or in a list.
      {"X11 without DISPLAY", {nullptr, nullptr, nullptr, "X11", false}, None, "", NoDisplay},
      {"X11 with DISPLAY naming no server",
       {":77", nullptr, nullptr, "X11", false},
       GameChooses,
       "x11",
       "DISPLAY \":77\" cannot be opened"},
      {"x11 beside a Wayland display",
       {":0", "wayland-1", nullptr, "x11", false},
       GameChooses,
       "x11",
       Display0},
      {"x11 twice and empty entries", {nullptr, nullptr, nullptr, ",x11,,X11,", false}, None, "", NoDisplay},
      {"x11 twice with DISPLAY", {":0", nullptr, nullptr, "x11,X11", false}, GameChooses, "x11", Display0},
      // Wayland named: only tried where a Wayland display can be there.
      {"wayland without a Wayland display",
       {nullptr, nullptr, nullptr, "wayland", false},
       None,
       "",
       NoWayland},
      {"wayland with only DISPLAY", {":0", nullptr, nullptr, "wayland", false}, None, "", NoWayland},
      {"Wayland with WAYLAND_DISPLAY",
       {nullptr, "wayland-9", nullptr, "Wayland", false},
       GameChooses,
       "wayland",
       "WAYLAND_DISPLAY \"wayland-9\" cannot be opened"},
      {"Wayland with the wayland-0 socket",
       {nullptr, nullptr, nullptr, "Wayland", true},
       GameChooses,
       "wayland",
       "the Wayland display \"wayland-0\" cannot be opened"},
      {"wayland with WAYLAND_SOCKET, which a client takes first",
       {nullptr, "wayland-9", "5", "wayland", false},
       GameChooses,
       "wayland",
       "WAYLAND_SOCKET \"5\" cannot be opened"},
      // Both named: those whose display can be there, in the player's order.
      {"x11,wayland without a display",
       {nullptr, nullptr, nullptr, "x11,wayland", false},
       None,
       "",
       NoX11NorWayland},
      {"x11,wayland with only DISPLAY",
       {":0", nullptr, nullptr, "x11,wayland", false},
       GameChooses,
       "x11",
       Display0},
      {"x11,wayland with only WAYLAND_DISPLAY",
       {nullptr, "wayland-1", nullptr, "x11,wayland", false},
       GameChooses,
       "wayland",
       "WAYLAND_DISPLAY \"wayland-1\" cannot be opened"},
      {"x11,Wayland with both",
       {":0", "wayland-1", nullptr, "x11,Wayland", false},
       GameChooses,
       "x11,wayland",
       "DISPLAY \":0\" and WAYLAND_DISPLAY \"wayland-1\" cannot be opened"},
      {"WAYLAND,x11 with both",
       {":0", "wayland-1", nullptr, "WAYLAND,x11", false},
       GameChooses,
       "wayland,x11",
       "WAYLAND_DISPLAY \"wayland-1\" and DISPLAY \":0\" cannot be opened"},
      // Drivers that show no window are never handed to SDL; put first,
      // they are why nothing opens.
      {"dummy", {nullptr, nullptr, nullptr, "dummy", false}, None, "", Dummy},
      {"dummy with DISPLAY", {":0", nullptr, nullptr, "dummy", false}, None, "", Dummy},
      {"offscreen", {nullptr, nullptr, nullptr, "offscreen", false}, None, "", Offscreen},
      {"OffScreen with both displays", {":0", "wayland-1", nullptr, "OffScreen", true}, None, "", Offscreen},
      {"x11,dummy without DISPLAY", {nullptr, nullptr, nullptr, "x11,dummy", false}, None, "", NoDisplay},
      {"x11,dummy with DISPLAY", {":0", nullptr, nullptr, "x11,dummy", false}, GameChooses, "x11", Display0},
      {"dummy,x11 without DISPLAY", {nullptr, nullptr, nullptr, "dummy,x11", false}, None, "", Dummy},
      {"offscreen,x11 with DISPLAY",
       {":0", nullptr, nullptr, "offscreen,x11", false},
       GameChooses,
       "x11",
       Display0},
      // A name the game does not know leaves the whole list to SDL, even
      // where it only differs by a space.
      {"kmsdrm", {nullptr, nullptr, nullptr, "kmsdrm", false}, SdlChooses, "", ""},
      {"kmsdrm with DISPLAY", {":0", nullptr, nullptr, "kmsdrm", false}, SdlChooses, "", ""},
      {"kmsdrm in a list", {nullptr, nullptr, nullptr, "x11,kmsdrm", false}, SdlChooses, "", ""},
      {"a space before a name", {":0", nullptr, nullptr, "dummy, x11", false}, SdlChooses, "", ""},
      {"only commas", {nullptr, nullptr, nullptr, ",", false}, SdlChooses, "", ""},
  };
  for (const DisplayCase& c : cases) {
    const sdl::DisplayDecision decision = sdl::ChooseDisplay(c.environment);
    EXPECT_EQ(decision.choice, c.choice) << c.what;
    EXPECT_EQ(decision.drivers, c.drivers) << c.what;
    EXPECT_EQ(decision.reason, c.reason) << c.what;
  }
}

// A listening Unix socket at path; false when it cannot be made.
bool MakeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (socketFd < 0) return false;
  const bool made = bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(socketFd);
  return made;
}

// A Wayland client without WAYLAND_DISPLAY connects to the socket
// "wayland-0" in XDG_RUNTIME_DIR, and to nothing else there.
TEST(DisplayChoice, TheDefaultWaylandSocketIsASocketNamedWayland0) {
  ScratchFolder runtime;
  ASSERT_FALSE(runtime.path().empty());
  const std::string dir = runtime.path();
  EXPECT_FALSE(sdl::HoldsDefaultWaylandSocket(nullptr));
  EXPECT_FALSE(sdl::HoldsDefaultWaylandSocket(""));
  EXPECT_FALSE(sdl::HoldsDefaultWaylandSocket((dir + "/missing").c_str()));
  EXPECT_FALSE(sdl::HoldsDefaultWaylandSocket(dir.c_str()));
  ASSERT_TRUE(MakeSocket(dir + "/wayland-1"));
  EXPECT_FALSE(sdl::HoldsDefaultWaylandSocket(dir.c_str())) << "only wayland-1";
  std::FILE* file = std::fopen((dir + "/wayland-0").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_FALSE(sdl::HoldsDefaultWaylandSocket(dir.c_str())) << "a plain file named wayland-0";
  ASSERT_EQ(unlink((dir + "/wayland-0").c_str()), 0);
  ASSERT_TRUE(MakeSocket(dir + "/wayland-0"));
  EXPECT_TRUE(sdl::HoldsDefaultWaylandSocket(dir.c_str()));
}

SDL_Event KeyDown(SDL_Keycode key, int repeat = 0, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = static_cast<Uint8>(repeat);
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  return event;
}

// The keys hit by two presses of one key, as (key code, hits); checks that
// every other key stayed unhit.
std::vector<std::pair<int32_t, int32_t>> HitsOf(const SDL_Event& press) {
  ClearKeyState();
  sdl::TakeInEvent(press);
  sdl::TakeInEvent(press);
  std::vector<std::pair<int32_t, int32_t>> hits;
  for (int32_t key = 0; key < KeyCount; ++key) {
    if (const int32_t n = TakeKeyHits(key); n > 0) hits.emplace_back(key, n);
  }
  return hits;
}

using SdlEventTest = GameTest;

TEST_F(SdlEventTest, KeysMapToTheGamesKeyCodes) {
  struct Mapping {
    SDL_Keycode sdl;
    int32_t key;
  };
  std::vector<Mapping> mappings = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},
      {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},
  };
  // The digit row gives 48..57, the letters 65..90.
  for (int32_t digit = 0; digit < 10; ++digit) mappings.push_back({SDLK_0 + digit, 48 + digit});
  for (int32_t letter = 0; letter < 26; ++letter) mappings.push_back({SDLK_a + letter, 65 + letter});
  // NumLock changes none of them.
  for (const Uint16 modifiers : {KMOD_NONE, KMOD_NUM}) {
    for (const Mapping& mapping : mappings) {
      const std::vector<std::pair<int32_t, int32_t>> want = {{mapping.key, 2}};
      EXPECT_EQ(HitsOf(KeyDown(mapping.sdl, 0, modifiers)), want)
          << SDL_GetKeyName(mapping.sdl) << (modifiers == KMOD_NUM ? " with NumLock on" : "");
    }
  }
}

// The keypad as the game's keyboard gives it: with NumLock off, 8 4 6 2 are
// the arrows and the rest are keys no command reads (Home, End, Page Up,
// Page Down, Clear, Insert, Delete); with NumLock on, its digits are keys of
// their own that no command reads either. Enter is Enter both ways. A keypad
// key never counts as a digit of the main row: those buy things.
TEST_F(SdlEventTest, KeypadKeysFollowNumLockAndNeverActAsDigits) {
  constexpr int32_t None = -1;
  struct KeypadCase {
    SDL_Keycode sdl;
    int32_t numLockOff;
    int32_t numLockOn;
  };
  const KeypadCase cases[] = {
      {SDLK_KP_8, 38, None},        {SDLK_KP_4, 37, None},        {SDLK_KP_6, 39, None},
      {SDLK_KP_2, 40, None},        {SDLK_KP_0, None, None},      {SDLK_KP_1, None, None},
      {SDLK_KP_3, None, None},      {SDLK_KP_5, None, None},      {SDLK_KP_7, None, None},
      {SDLK_KP_9, None, None},      {SDLK_KP_PERIOD, None, None}, {SDLK_KP_ENTER, 13, 13},
      {SDLK_KP_PLUS, None, None},   {SDLK_KP_MINUS, None, None},  {SDLK_KP_MULTIPLY, None, None},
      {SDLK_KP_DIVIDE, None, None},
  };
  for (const KeypadCase& c : cases) {
    for (const bool numLock : {false, true}) {
      const int32_t key = numLock ? c.numLockOn : c.numLockOff;
      std::vector<std::pair<int32_t, int32_t>> want;
      if (key != None) want.emplace_back(key, 2);
      // CapsLock changes nothing; only NumLock counts.
      for (const Uint16 others : {KMOD_NONE, KMOD_CAPS}) {
        const Uint16 modifiers = static_cast<Uint16>(others | (numLock ? KMOD_NUM : KMOD_NONE));
        EXPECT_EQ(HitsOf(KeyDown(c.sdl, 0, modifiers)), want)
            << SDL_GetKeyName(c.sdl) << " with NumLock " << (numLock ? "on" : "off") << ", modifiers "
            << modifiers;
      }
    }
  }
}

TEST_F(SdlEventTest, AutoRepeatReleasesAndOtherEventsAreNoHits) {
  ClearKeyState();
  sdl::TakeInEvent(KeyDown(SDLK_RIGHT));
  sdl::TakeInEvent(KeyDown(SDLK_RIGHT, 1));
  sdl::TakeInEvent(KeyDown(SDLK_RIGHT, 1));
  SDL_Event release = KeyDown(SDLK_RIGHT);
  release.type = SDL_KEYUP;
  release.key.state = SDL_RELEASED;
  sdl::TakeInEvent(release);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  sdl::TakeInEvent(quit);
  // Keys the game never asks for count for no key at all.
  for (SDL_Keycode unused : {SDLK_F1, SDLK_LSHIFT, SDLK_TAB, SDLK_NUMLOCKCLEAR, SDLK_BACKSPACE}) {
    sdl::TakeInEvent(KeyDown(unused));
  }
  EXPECT_EQ(TakeKeyHits(KeyRight), 1);
  for (int32_t key = 0; key < KeyCount; ++key) EXPECT_EQ(TakeKeyHits(key), 0) << "key " << key;
}

}  // namespace
