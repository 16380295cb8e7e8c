// The software frame and everything that draws into it. Every operation
// clips against the 1024 x 768 frame with 64-bit (or wider) arithmetic, so
// any int32 coordinate the game computes is safe to pass.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/backend.h"
#include "platform/platform.h"

namespace pi = platform_internal;

namespace {

#include "platform/font8x16.inc"

constexpr uint32_t White = 0xFFFFFF;
constexpr int32_t FirstGlyph = 32;
constexpr int32_t LastGlyph = 127;
constexpr int32_t GlyphWidth = 8;
constexpr int32_t GlyphHeight = 16;

uint32_t canvasPixels[ScreenWidth * ScreenHeight];

// Each glyph row byte spread over 8 pixels: White where the bit is set.
// OR-ing it into the frame sets exactly those pixels to white (frame
// pixels have no high byte), without a branch per pixel.
struct SpreadBits {
  uint32_t pixels[256][8];
};
constexpr SpreadBits MakeSpreadBits() {
  SpreadBits spread{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int bit = 0; bit < 8; ++bit) spread.pixels[bits][bit] = (bits & (0x80 >> bit)) ? White : 0;
  }
  return spread;
}
constexpr SpreadBits Spread = MakeSpreadBits();

__extension__ typedef __int128 Wide;

// A new captured call of the kind at (x, y); the caller fills in the rest.
// Built in place in the list, so a captured text is copied once. Only
// called while a test listens (DrawCapture set); kept out of line so the
// drawing functions the game's frames run stay small.
[[gnu::cold, gnu::noinline]] script::DrawCall& Record(script::DrawCall::Kind kind, int32_t x, int32_t y) {
  script::DrawCall& call = pi::DrawCapture->emplace_back();
  call.kind = kind;
  call.x = x;
  call.y = y;
  return call;
}

// Floor and ceiling of a / b for b > 0, numerators of either sign.
Wide FloorDiv(Wide a, Wide b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
Wide CeilDiv(Wide a, Wide b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

// One Bresenham line, seen along its major axis: step k (0..steps) is at
// major = major0 + majorDir * k and minor = minor0 + minorDir * off(k), with
// off(k) = floor((2 k rise + steps) / (2 steps)), the nearest row rounded
// half up. The closed form lets a line that starts far off the frame jump
// straight to its first visible step and still hit exactly the pixels the
// whole line would.
void DrawMajorLine(int64_t major0, int64_t majorDir, int64_t majorSize, int64_t minor0, int64_t minorDir,
                   int64_t minorSize, int64_t steps, int64_t rise, bool xMajor) {
  // Steps whose major coordinate is on the frame.
  Wide first = 0;
  Wide last = steps;
  if (majorDir > 0) {
    first = std::max<Wide>(first, -major0);
    last = std::min<Wide>(last, majorSize - 1 - major0);
  } else {
    first = std::max<Wide>(first, major0 - (majorSize - 1));
    last = std::min<Wide>(last, major0);
  }
  if (first > last) return;
  // Offsets whose minor coordinate is on the frame.
  Wide lowOff = minorDir > 0 ? -minor0 : minor0 - (minorSize - 1);
  Wide highOff = minorDir > 0 ? minorSize - 1 - minor0 : minor0;
  const Wide twoSteps = Wide(2) * steps;
  if (rise == 0) {
    if (lowOff > 0 || highOff < 0) return;
  } else {
    // off(k) >= lowOff  <=>  2 k rise + steps >= 2 steps lowOff
    first = std::max(first, CeilDiv(twoSteps * lowOff - steps, Wide(2) * rise));
    // off(k) <= highOff <=>  2 k rise + steps < 2 steps (highOff + 1)
    last = std::min(last, CeilDiv(twoSteps * (highOff + 1) - steps, Wide(2) * rise) - 1);
  }
  if (first > last) return;
  // Walk the visible steps with the remainder of the division, as an index
  // into the frame that moves one pixel along and now and then one across.
  const Wide numerator = Wide(2) * first * rise + steps;
  const int64_t off = static_cast<int64_t>(FloorDiv(numerator, twoSteps));
  int64_t remainder = static_cast<int64_t>(numerator - Wide(off) * twoSteps);
  const int64_t twoStepsNarrow = 2 * steps;
  const int64_t twoRise = 2 * rise;
  const int64_t major = major0 + majorDir * static_cast<int64_t>(first);
  const int64_t minor = minor0 + minorDir * off;
  int64_t index = xMajor ? minor * ScreenWidth + major : major * ScreenWidth + minor;
  const int64_t alongStep = xMajor ? majorDir : majorDir * ScreenWidth;
  const int64_t acrossStep = xMajor ? minorDir * ScreenWidth : minorDir;
  for (int64_t count = static_cast<int64_t>(last - first); count >= 0; --count) {
    canvasPixels[index] = White;
    index += alongStep;
    remainder += twoRise;
    if (remainder >= twoStepsNarrow) {
      remainder -= twoStepsNarrow;
      index += acrossStep;
    }
  }
}

// Where output pixel `index` of a `size`-pixel stretch samples a `source`
// of that many pixels: two neighbours and the weight (0..256) of the second.
struct Sample {
  int32_t first;
  int32_t second;
  uint32_t weight;
};

// a * (256 - t) + b * t over 256 for each channel of two 0x??RRGGBB
// colours, red and blue side by side in one multiply (no lane overflows:
// 255 * 256 fits in 16 bits).
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t t) {
  const uint32_t redBlue = (((a & 0xFF00FF) * (256 - t) + (b & 0xFF00FF) * t) >> 8) & 0xFF00FF;
  const uint32_t green = (((a & 0x00FF00) * (256 - t) + (b & 0x00FF00) * t) >> 8) & 0x00FF00;
  return redBlue | green;
}

Sample SampleAt(int64_t index, int64_t size, int32_t source) {
  double position = (static_cast<double>(index) + 0.5) * source / static_cast<double>(size) - 0.5;
  position = std::clamp(position, 0.0, static_cast<double>(source - 1));
  int32_t first = static_cast<int32_t>(position);
  int32_t second = std::min(first + 1, source - 1);
  uint32_t weight = static_cast<uint32_t>((position - first) * 256.0 + 0.5);
  if (weight > 256) weight = 256;
  return {first, second, weight};
}

}  // namespace

uint32_t* pi::Canvas() { return canvasPixels; }

void pi::ClearCanvas() { std::memset(canvasPixels, 0, sizeof canvasPixels); }

void Cls() {
  if (pi::DrawCapture != nullptr) Record(script::DrawCall::Clear, 0, 0);
  pi::ClearCanvas();
}

void DrawImageAt(int32_t picture, int32_t x, int32_t y, int32_t frame) {
  if (pi::DrawCapture != nullptr) Record(script::DrawCall::Image, x, y).picture = picture;
  const pi::Picture* image = pi::FindPicture(picture);
  if (image == nullptr || frame != 0) return;
  const int64_t left = x;
  const int64_t top = y;
  if (left >= ScreenWidth || left + image->width <= 0) return;
  const int64_t rowFirst = std::max<int64_t>(0, -top);
  const int64_t rowEnd = std::min<int64_t>(image->height, ScreenHeight - top);
  for (int64_t row = rowFirst; row < rowEnd; ++row) {
    const uint32_t runFirst = image->rowStart[row];
    const uint32_t runEnd = image->rowStart[row + 1];
    if (runFirst == runEnd) continue;
    // The span from the first drawn pixel of the row to its last, clipped.
    const int64_t from = std::max<int64_t>(left + image->runs[runFirst].first, 0);
    const int64_t to =
        std::min<int64_t>(left + image->runs[runEnd - 1].first + image->runs[runEnd - 1].second, ScreenWidth);
    if (from >= to) continue;
    uint32_t* target = canvasPixels + (top + row) * ScreenWidth + from;
    const uint32_t* source = image->pixels.get() + static_cast<size_t>(row * image->width + (from - left));
    const int64_t count = to - from;
    if (runEnd - runFirst == 1) {
      // One solid run: a straight copy without the alpha byte.
      for (int64_t i = 0; i < count; ++i) target[i] = source[i] & White;
    } else {
      // Holes in between: the alpha byte's top bit, spread over the word,
      // selects; a loop the compiler vectorises.
      for (int64_t i = 0; i < count; ++i) {
        const uint32_t mask = static_cast<uint32_t>(static_cast<int32_t>(source[i]) >> 31);
        target[i] = (source[i] & White & mask) | (target[i] & ~mask);
      }
    }
  }
}

void DrawImageScaled(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frame) {
  if (pi::DrawCapture != nullptr) {
    script::DrawCall& call = Record(script::DrawCall::ImageScaled, x, y);
    call.picture = picture;
    call.w = w;
    call.h = h;
  }
  const pi::Picture* image = pi::FindPicture(picture);
  if (image == nullptr || frame != 0 || w <= 0 || h <= 0) return;
  const int64_t left = x;
  const int64_t top = y;
  const int64_t columnFirst = std::max<int64_t>(left, 0);
  const int64_t columnEnd = std::min<int64_t>(left + w, ScreenWidth);
  const int64_t rowFirst = std::max<int64_t>(top, 0);
  const int64_t rowEnd = std::min<int64_t>(top + h, ScreenHeight);
  if (columnFirst >= columnEnd || rowFirst >= rowEnd) return;

  Sample columns[ScreenWidth];
  for (int64_t column = columnFirst; column < columnEnd; ++column) {
    columns[column] = SampleAt(column - left, w, image->width);
  }
  const uint32_t* pixels = image->pixels.get();
  for (int64_t row = rowFirst; row < rowEnd; ++row) {
    const Sample down = SampleAt(row - top, h, image->height);
    const uint32_t* upper = pixels + static_cast<int64_t>(down.first) * image->width;
    const uint32_t* lower = pixels + static_cast<int64_t>(down.second) * image->width;
    uint32_t* target = canvasPixels + row * ScreenWidth;
    for (int64_t column = columnFirst; column < columnEnd; ++column) {
      const Sample across = columns[column];
      const uint32_t corner[4] = {upper[across.first], upper[across.second], lower[across.first],
                                  lower[across.second]};
      if ((corner[0] & corner[1] & corner[2] & corner[3]) >> 24 == 0xFF) {
        // All four opaque, the common case: along the rows, then between them.
        target[column] = Mix(Mix(corner[0], corner[1], across.weight),
                             Mix(corner[2], corner[3], across.weight), down.weight);
        continue;
      }
      // Colours are weighted by alpha as well, so the black of transparent
      // neighbours does not darken the edge of what is drawn.
      const uint32_t weight[4] = {(256 - across.weight) * (256 - down.weight),
                                  across.weight * (256 - down.weight), (256 - across.weight) * down.weight,
                                  across.weight * down.weight};
      uint64_t alphaSum = 0;
      uint64_t red = 0;
      uint64_t green = 0;
      uint64_t blue = 0;
      for (int corner_index = 0; corner_index < 4; ++corner_index) {
        const uint64_t share = static_cast<uint64_t>(weight[corner_index]) * (corner[corner_index] >> 24);
        alphaSum += share;
        red += share * ((corner[corner_index] >> 16) & 0xFF);
        green += share * ((corner[corner_index] >> 8) & 0xFF);
        blue += share * (corner[corner_index] & 0xFF);
      }
      // The weights add up to 65536; the filtered alpha decides the pixel.
      if ((alphaSum >> 16) < 128) continue;
      target[column] =
          static_cast<uint32_t>((red / alphaSum) << 16 | (green / alphaSum) << 8 | (blue / alphaSum));
    }
  }
}

void DrawLineSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (pi::DrawCapture != nullptr) {
    script::DrawCall& call = Record(script::DrawCall::Line, x1, y1);
    call.x2 = x2;
    call.y2 = y2;
  }
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const int64_t stepX = dx < 0 ? -1 : 1;
  const int64_t stepY = dy < 0 ? -1 : 1;
  const int64_t lengthX = dx < 0 ? -dx : dx;
  const int64_t lengthY = dy < 0 ? -dy : dy;
  if (lengthX == 0 && lengthY == 0) {
    if (x1 >= 0 && x1 < ScreenWidth && y1 >= 0 && y1 < ScreenHeight)
      canvasPixels[y1 * ScreenWidth + x1] = White;
  } else if (lengthX >= lengthY) {
    DrawMajorLine(x1, stepX, ScreenWidth, y1, stepY, ScreenHeight, lengthX, lengthY, true);
  } else {
    DrawMajorLine(y1, stepY, ScreenHeight, x1, stepX, ScreenWidth, lengthY, lengthX, false);
  }
}

void DrawString(const std::string& text, int32_t x, int32_t y) {
  if (pi::DrawCapture != nullptr) Record(script::DrawCall::Text, x, y).text = text;
  const int64_t top = y;
  const int64_t rowFirst = std::max<int64_t>(0, -top);
  const int64_t rowEnd = std::min<int64_t>(GlyphHeight, ScreenHeight - top);
  if (rowFirst >= rowEnd) return;
  int64_t pen = x;
  for (const char letter : text) {
    if (pen >= ScreenWidth) break;
    const int32_t code = static_cast<unsigned char>(letter);
    if (pen + GlyphWidth > 0 && code >= FirstGlyph && code <= LastGlyph) {
      const uint8_t* glyph = Font8x16[code - FirstGlyph];
      const bool whole = pen >= 0 && pen + GlyphWidth <= ScreenWidth;
      for (int64_t row = rowFirst; row < rowEnd; ++row) {
        const uint32_t bits = glyph[row];
        if (bits == 0) continue;
        uint32_t* line = canvasPixels + (top + row) * ScreenWidth;
        if (whole) {
          uint32_t* target = line + pen;
          const uint32_t* spread = Spread.pixels[bits];
          for (int bit = 0; bit < GlyphWidth; ++bit) target[bit] |= spread[bit];
        } else {
          for (int bit = 0; bit < GlyphWidth; ++bit) {
            if ((bits & (0x80u >> bit)) && pen + bit >= 0 && pen + bit < ScreenWidth) line[pen + bit] = White;
          }
        }
      }
    }
    pen += GlyphWidth;
  }
}

void FlipBuffers(int32_t sync) { pi::CurrentBackend().Present(sync); }
