// The bounty hunters in the message panel: boarders and the hunters in the
// trade hall.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "artgen/font.h"
#include "artgen/noise.h"
#include "artgen/palette.h"
#include "artgen/pictures.h"
#include "artgen/shading.h"
#include "artgen/shapes.h"

namespace art {

namespace {

constexpr int kHuntW = 384;
constexpr int kHuntH = 108;
constexpr int kHuntTop = 20;  // rows above stay clear for the second message line

struct Figure {
  float x;       // centre of the feet
  float feet;    // y of the soles
  float height;  // to the top of the head
  int facing;    // +1 right, -1 left
  Col suit;
  Col trim;
  Col visor;
  Col helmet;
  bool cloak;
};

// A person in a space suit holding a gun level at chest height.
void DrawFigure(Canvas& cv, const Figure& f) {
  float H = f.height;
  float top = f.feet - H;
  float s = static_cast<float>(f.facing);
  float headR = H * 0.1f;
  Pt head = {f.x + s * H * 0.02f, top + headR};
  float shoulder = top + H * 0.24f;
  float hip = top + H * 0.56f;
  float halfW = H * 0.14f;
  auto shade = [&](Col base) {
    return [base, f, halfW, s](float x, float) {
      float u = (x - f.x) / halfW * s;  // toward the front
      return base * (0.75f + 0.3f * Clamp01(0.5f - u * 0.5f));
    };
  };
  // Back leg, back arm.
  Line(cv, f.x - s * H * 0.05f, hip, f.x - s * H * 0.14f, f.feet - 2, H * 0.1f, f.suit * 0.6f);
  FillRoundRect(cv, f.x - s * H * 0.14f - H * 0.07f, f.feet - 3, f.x - s * H * 0.14f + H * 0.07f, f.feet, 1,
                f.trim * 0.5f);
  // Body.
  if (f.cloak) {
    FillPoly(cv,
             {{f.x - halfW, shoulder},
              {f.x + halfW, shoulder},
              {f.x + halfW * 1.5f, f.feet - H * 0.1f},
              {f.x - halfW * 1.5f, f.feet - H * 0.1f}},
             shade(f.suit));
  } else {
    FillRoundRect(cv, f.x - halfW, shoulder, f.x + halfW, hip + H * 0.04f, H * 0.05f, shade(f.suit));
    FillRect(cv, static_cast<int>(f.x - halfW), static_cast<int>(hip - 1), static_cast<int>(f.x + halfW),
             static_cast<int>(hip + 1), f.trim);
  }
  // Front leg.
  Line(cv, f.x + s * H * 0.05f, hip, f.x + s * H * 0.12f, f.feet - 2, H * 0.11f, shade(f.suit));
  FillRoundRect(cv, f.x + s * H * 0.12f - H * 0.07f, f.feet - 3, f.x + s * H * 0.12f + H * 0.09f, f.feet, 1,
                f.trim);
  // Shoulder pad, chest light.
  FillCircle(cv, f.x - s * halfW * 0.2f, shoulder + 1, H * 0.08f, f.trim);
  // Gun arm: held out level, gun pointing the way the figure faces.
  float gunY = shoulder + H * 0.08f;
  Line(cv, f.x, shoulder + 2, f.x + s * H * 0.22f, gunY, H * 0.08f, f.suit * 0.9f);
  float g0 = f.x + s * H * 0.14f;
  float g1 = f.x + s * H * 0.42f;
  FillRect(cv, static_cast<int>(std::min(g0, g1)), static_cast<int>(gunY - H * 0.035f),
           static_cast<int>(std::max(g0, g1)), static_cast<int>(gunY + H * 0.035f), Rgb(60, 62, 70));
  FillRect(cv, static_cast<int>(f.x + s * H * 0.2f) - 1, static_cast<int>(gunY),
           static_cast<int>(f.x + s * H * 0.2f) + 1, static_cast<int>(gunY + H * 0.1f), Rgb(45, 46, 52));
  FillCircle(cv, g1, gunY, 1.0f, f.visor);
  // Head: helmet (or hood) and glowing visor.
  if (f.cloak) {
    FillPoly(cv,
             {{head.x - headR * 1.3f, head.y + headR},
              {head.x, head.y - headR * 1.6f},
              {head.x + headR * 1.3f, head.y + headR}},
             f.suit * 0.8f);
  }
  FillCircle(cv, head.x, head.y, headR, [&](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, head.x, head.y, headR, n);
    return Lit(f.helmet, n, Norm({-0.4f * s, -0.6f, 0.6f}), 0.3f, 0.6f, 20);
  });
  FillRoundRect(cv, head.x + s * headR * 0.1f - headR * 0.7f, head.y - headR * 0.3f,
                head.x + s * headR * 0.1f + headR * 0.7f, head.y + headR * 0.25f, 1, f.visor);
  Glow(cv, head.x + s * headR * 0.5f, head.y, headR * 1.8f, f.visor * 0.35f);
}

// The crew's side of every hunter fight (left), aiming right.
void Crew(Canvas& cv) {
  DrawFigure(cv, {42, 92, 60, 1, Rgb(200, 160, 60), Rgb(240, 210, 120), Rgb(120, 230, 255),
                  Rgb(240, 210, 120), false});
  DrawFigure(cv, {72, 94, 62, 1, Rgb(210, 170, 70), Rgb(245, 215, 130), Rgb(120, 230, 255),
                  Rgb(245, 215, 130), false});
}

}  // namespace

// Boarders inside our own ship: they came through a hole burnt in the hull.
Canvas BoardingHunters() {
  Canvas cv(kHuntW, kHuntH, true);
  // The left column stays clear: bounty1 is drawn one pixel up and left of
  // bounty2, over the message panel's frame line.
  cv.Clip(1, kHuntTop, kHuntW - 2, kHuntH - 1);
  // Corridor: wall panels with ribs, floor grating, red alarm light.
  FillRect(cv, 0, kHuntTop, kHuntW - 1, kHuntH - 1, [](float x, float y) {
    float rib = (static_cast<int>(x) % 48 < 3) ? 1.5f : 1.0f;
    float band = (static_cast<int>(y) % 24 < 1) ? 0.7f : 1.0f;
    Col wall = Mix(Rgb(62, 72, 92), Rgb(36, 42, 56), (y - kHuntTop) / 70.0f) * rib * band;
    if (y > 90) {
      bool grate = (static_cast<int>(x) % 6 == 0) || (static_cast<int>(y) % 4 == 0);
      wall = grate ? Rgb(14, 15, 20) : Rgb(30, 32, 40);
    }
    return wall;
  });
  FillRect(cv, 0, kHuntTop, kHuntW - 1, kHuntTop + 1, Rgb(70, 80, 100));
  for (float x : {150.0f, 240.0f}) {
    FillRoundRect(cv, x - 5, kHuntTop + 3, x + 5, kHuntTop + 8, 2, Rgb(255, 60, 40));
    Glow(cv, x, kHuntTop + 6, 30, Rgb(255, 40, 20) * 0.35f);
  }
  // The breach: a ragged hole with glowing edges, stars beyond.
  Pt hole = {334, 56};
  Paint(
      cv, hole.x - 40, kHuntTop + 1, hole.x + 40, 92,
      [&](float x, float y) {
        float ang = std::atan2(y - hole.y, x - hole.x);
        float rr = 26 + 7 * Fbm(std::cos(ang) * 2 + 9, std::sin(ang) * 2, 121, 3);
        float d = std::hypot((x - hole.x) * 0.8f, y - hole.y) - rr;
        return EdgeCov(d);
      },
      [&](float x, float y) {
        float st = Hash2(static_cast<int>(x), static_cast<int>(y), 44);
        return st > 0.985f ? Rgb(230, 230, 255) : Rgb(4, 5, 12);
      });
  FillRing(cv, hole.x, hole.y, 33, 27, 0, 3.0f, 0, [](float x, float y) {
    return Mix(Rgb(255, 90, 20), Rgb(255, 220, 120), Fbm(x / 3, y / 3, 9, 2));
  });
  Glow(cv, hole.x, hole.y, 48, Rgb(255, 110, 30) * 0.3f, 2.5f);
  Crew(cv);
  // Three armoured boarders, red visors, aiming left.
  DrawFigure(cv,
             {332, 89, 56, -1, Rgb(92, 52, 56), Rgb(170, 46, 40), Rgb(255, 60, 40), Rgb(60, 56, 64), false});
  DrawFigure(cv,
             {300, 95, 66, -1, Rgb(105, 58, 62), Rgb(200, 52, 44), Rgb(255, 60, 40), Rgb(70, 64, 74), false});
  DrawFigure(cv,
             {364, 93, 62, -1, Rgb(98, 55, 58), Rgb(185, 48, 42), Rgb(255, 60, 40), Rgb(64, 60, 70), false});
  Text(cv, 150, kHuntTop + 12, "HULL BREACH", Rgb(255, 90, 60));
  return cv;
}

// Hunters who found the crew trading: cloaked gunmen among the cargo crates
// of the trading hall, a window onto the world outside.
Canvas TradeHunters() {
  Canvas cv(kHuntW, kHuntH, true);
  cv.Clip(1, kHuntTop, kHuntW - 2, kHuntH - 1);
  FillRect(cv, 0, kHuntTop, kHuntW - 1, kHuntH - 1, [](float, float y) {
    Col wall = Mix(Rgb(78, 64, 52), Rgb(46, 38, 32), (y - kHuntTop) / 70.0f);
    if (y > 90) wall = Rgb(20, 18, 17);
    return wall;
  });
  // Observation window with the planet below.
  Inset(cv, 120, kHuntTop + 4, 250, 72, Rgb(4, 5, 12));
  cv.Clip(121, kHuntTop + 5, 249, 71);
  FillCircle(cv, 185, 150, 95, [](float x, float y) {
    Vec3 n;
    SphereNormal(x, y, 185, 150, 95, n);
    float land = Fbm(x / 14, y / 8, 5, 4);
    Col col = land < 0.5f ? Rgb(30, 80, 160) : Rgb(70, 130, 70);
    return col * Smooth(-0.1f, 0.6f, Dot(n, Norm({-0.3f, -0.8f, 0.5f})));
  });
  for (int i = 0; i < 18; ++i) {
    int x = 122 + static_cast<int>(Hash2(i, 1, 6) * 126);
    int y = kHuntTop + 6 + static_cast<int>(Hash2(i, 2, 6) * 20);
    cv.Blend(x, y, Rgb(220, 220, 255), 1.0f);
  }
  cv.Clip(1, kHuntTop, kHuntW - 2, kHuntH - 1);
  FillRect(cv, 184, kHuntTop + 4, 186, 72, Rgb(50, 44, 40));
  FillRect(cv, 116, 73, 254, 76, Rgb(60, 52, 46));
  // Cargo crates.
  auto crate = [&](int x0, int y0, int x1, int y1, Col col) {
    Raised(cv, x0, y0, x1, y1, col);
    Line(cv, x0 + 2.0f, y0 + 2.0f, x1 - 2.0f, y1 - 2.0f, 1.0f, col * 0.6f);
    Line(cv, x1 - 2.0f, y0 + 2.0f, x0 + 2.0f, y1 - 2.0f, 1.0f, col * 0.6f);
  };
  crate(96, 70, 118, 92, Rgb(120, 84, 40));
  crate(100, 52, 116, 69, Rgb(104, 72, 36));
  crate(260, 72, 280, 92, Rgb(70, 90, 60));
  Text(cv, 126, 80, "TRADE HALL", Rgb(255, 190, 90));
  Crew(cv);
  // Two cloaked hunters with burning orange eyes.
  DrawFigure(cv,
             {352, 91, 60, -1, Rgb(40, 36, 44), Rgb(90, 80, 96), Rgb(255, 150, 30), Rgb(22, 20, 26), true});
  DrawFigure(cv,
             {312, 94, 66, -1, Rgb(46, 40, 50), Rgb(100, 88, 106), Rgb(255, 150, 30), Rgb(24, 22, 28), true});
  return cv;
}

}  // namespace art
