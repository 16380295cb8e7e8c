#include "platform/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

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

SDL_Event KeyDown(SDL_Keycode key, int repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = static_cast<Uint8>(repeat);
  event.key.keysym.sym = key;
  return event;
}

using SdlEventTest = GameTest;

TEST_F(SdlEventTest, KeysMapToTheGamesKeyCodes) {
  struct Mapping {
    SDL_Keycode sdl;
    int32_t key;
  };
  std::vector<Mapping> mappings = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32}, {SDLK_LEFT, 37},
      {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},   {SDLK_KP_0, 48},  {SDLK_KP_1, 49},
      {SDLK_KP_2, 50},   {SDLK_KP_3, 51},     {SDLK_KP_4, 52},   {SDLK_KP_5, 53},  {SDLK_KP_6, 54},
      {SDLK_KP_7, 55},   {SDLK_KP_8, 56},     {SDLK_KP_9, 57},
  };
  // The digit row gives 48..57, the letters 65..90.
  for (int32_t digit = 0; digit < 10; ++digit) mappings.push_back({SDLK_0 + digit, 48 + digit});
  for (int32_t letter = 0; letter < 26; ++letter) mappings.push_back({SDLK_a + letter, 65 + letter});
  for (const Mapping& mapping : mappings) {
    ClearKeyState();
    sdl::TakeInEvent(KeyDown(mapping.sdl));
    sdl::TakeInEvent(KeyDown(mapping.sdl));
    EXPECT_EQ(TakeKeyHits(mapping.key), 2) << SDL_GetKeyName(mapping.sdl);
    for (int32_t other = 0; other < KeyCount; ++other) {
      EXPECT_EQ(TakeKeyHits(other), 0) << SDL_GetKeyName(mapping.sdl) << " also hit key " << other;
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
  for (SDL_Keycode unused : {SDLK_F1, SDLK_LSHIFT, SDLK_TAB, SDLK_KP_PLUS, SDLK_BACKSPACE}) {
    sdl::TakeInEvent(KeyDown(unused));
  }
  EXPECT_EQ(TakeKeyHits(KeyRight), 1);
  for (int32_t key = 0; key < KeyCount; ++key) EXPECT_EQ(TakeKeyHits(key), 0) << "key " << key;
}

}  // namespace
