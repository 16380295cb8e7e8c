// The gunsight on the cockpit picture: the laser tests only a craft's top-left
// corner, so the sight marks where the craft's middle must lie, one zone per
// range that can be hit. A craft centred on or inside the marks is hit; one
// a pixel outside them is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "arcade/arcade_fixture.h"
#include "support/decoded_picture.h"

namespace {

struct Zone {
  int x0, y0, x1, y1;  // both ends included
};

bool operator==(const Zone& a, const Zone& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

std::ostream& operator<<(std::ostream& out, const Zone& z) {
  return out << "x " << z.x0 << ".." << z.x1 << ", y " << z.y0 << ".." << z.y1;
}

enum class Mark { Green, Amber };

struct Sight {
  const char* name;
  int32_t range;
  Zone corners;       // where the laser hits a craft's top-left corner
  int width, height;  // the size the craft is drawn at
  Mark mark;

  // Where the craft's middle lies when its corner is in reach.
  Zone Middles() const {
    return {corners.x0 + width / 2, corners.y0 + height / 2, corners.x1 + width / 2, corners.y1 + height / 2};
  }
};

// Middles: near x 506..549, y 194..234; middle x 503..531, y 193..219.
constexpr Sight kSights[] = {
    {"near", RangeNear, {481, 179, 524, 219}, 50, 30, Mark::Green},
    {"middle", RangeMiddle, {486, 183, 514, 209}, 35, 20, Mark::Amber},
};

// Only the sight lies here: open canopy all round it.
constexpr Zone kAround = {400, 100, 650, 320};

DecodedPicture Cockpit() {
  return DecodePicture(std::filesystem::path(STARPARDON_BUILD_DIR) / "QuennoxArt" / "pit1.png");
}

struct Pixel {
  int x, y;
};

// Every pixel of the sight in the given colour.
std::vector<Pixel> MarksOf(const DecodedPicture& d, Mark mark) {
  std::vector<Pixel> found;
  for (int y = kAround.y0; y <= kAround.y1; ++y) {
    for (int x = kAround.x0; x <= kAround.x1; ++x) {
      if (d.Clear(x, y)) continue;
      const uint8_t* p = d.At(x, y);
      if ((p[0] > p[1] ? Mark::Amber : Mark::Green) == mark) found.push_back({x, y});
    }
  }
  return found;
}

Zone Bounds(const std::vector<Pixel>& pixels) {
  Zone z = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const Pixel& p : pixels) {
    z = {std::min(z.x0, p.x), std::min(z.y0, p.y), std::max(z.x1, p.x), std::max(z.y1, p.y)};
  }
  return z;
}

TEST(GunsightTest, EachZoneIsMarkedOnItsEdgesAndNowhereElse) {
  const DecodedPicture d = Cockpit();
  ASSERT_TRUE(d.ok);
  for (const Sight& s : kSights) {
    SCOPED_TRACE(s.name);
    const std::vector<Pixel> marks = MarksOf(d, s.mark);
    ASSERT_FALSE(marks.empty());
    const Zone zone = s.Middles();
    EXPECT_EQ(Bounds(marks), zone);
    for (const Pixel& p : marks) {
      EXPECT_TRUE(p.x == zone.x0 || p.x == zone.x1 || p.y == zone.y0 || p.y == zone.y1)
          << p.x << "," << p.y << " lies off the edges of " << zone;
    }
  }
}

using GunsightFireTest = ArcadeTest;

// The marks as the picture draws them, tried against the real shot: the
// middle on each edge is hit, the middle a pixel beyond it is not.
TEST_F(GunsightFireTest, ACraftCentredOnTheMarksIsHitAndAPixelOutsideIsNot) {
  const DecodedPicture d = Cockpit();
  ASSERT_TRUE(d.ok);
  for (const Sight& s : kSights) {
    const Zone zone = Bounds(MarksOf(d, s.mark));
    const int cx = (zone.x0 + zone.x1) / 2;
    const int cy = (zone.y0 + zone.y1) / 2;
    struct Try {
      int x, y;
      bool hit;
    };
    const Try tries[] = {
        {zone.x0, cy, true},      {zone.x1, cy, true},      {cx, zone.y0, true},
        {cx, zone.y1, true},      {zone.x0 - 1, cy, false}, {zone.x1 + 1, cy, false},
        {cx, zone.y0 - 1, false}, {cx, zone.y1 + 1, false},
    };
    for (const Try& t : tries) {
      SCOPED_TRACE(std::string(s.name) + " craft centred at " + std::to_string(t.x) + "," +
                   std::to_string(t.y));
      PlaceEnemy(1, t.x - s.width / 2, t.y - s.height / 2, s.range);
      EnemyShield[1] = 100;
      script::QueueRandom({15, 15, 15, 15, 15, 15, 15, 15});
      FireLaser();
      EXPECT_EQ(EnemyShield[1], t.hit ? 85 : 100);
    }
  }
}

}  // namespace
