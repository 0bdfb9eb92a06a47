// The UFO's shared rules: the hole table the stage generator reads from its
// data file is the game's, and the edges of the field, cells and hit circles
// are inclusive where the game's arithmetic makes them so.

#include "objects/UfoRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kHolesFile =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets" / "stages" / "holes.csv";

std::vector<std::pair<float, float>> HolesOfKind(const std::string& kind) {
  std::ifstream in(kHolesFile);
  EXPECT_TRUE(in) << kHolesFile;
  std::vector<std::pair<float, float>> holes;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name, x, y;
    if (std::getline(words, name, ',') && name == kind && std::getline(words, x, ',') && std::getline(words, y)) {
      holes.emplace_back(std::stof(x), std::stof(y));
    }
  }
  return holes;
}

TEST(UfoRules, TheGeneratorsHoleFileIsTheGamesTable) {
  const auto black = HolesOfKind("black");
  ASSERT_EQ(black.size(), static_cast<std::size_t>(ufo_rules::kBlackHoleCount));
  for (int i = 0; i < ufo_rules::kBlackHoleCount; ++i) {
    EXPECT_EQ(black[static_cast<std::size_t>(i)].first, ufo_rules::kBlackHoles[i][0]) << "black hole " << i;
    EXPECT_EQ(black[static_cast<std::size_t>(i)].second, ufo_rules::kBlackHoles[i][1]) << "black hole " << i;
  }
  const auto white = HolesOfKind("white");
  ASSERT_EQ(white.size(), static_cast<std::size_t>(ufo_rules::kWhiteHoleCount));
  for (int i = 0; i < ufo_rules::kWhiteHoleCount; ++i) {
    EXPECT_EQ(white[static_cast<std::size_t>(i)].first, ufo_rules::kWhiteHoles[i][0]) << "white hole " << i;
    EXPECT_EQ(white[static_cast<std::size_t>(i)].second, ufo_rules::kWhiteHoles[i][1]) << "white hole " << i;
  }
}

TEST(UfoRules, OppositeArrowsCancelAndTheSpeedKeysScale) {
  EXPECT_EQ(ufo_rules::DirectionOf(true, true, false, false), 0);
  EXPECT_EQ(ufo_rules::DirectionOf(true, false, true, true), 0);
  EXPECT_EQ(ufo_rules::DirectionOf(false, true, false, true), 8);
  const ufo_rules::Velocity both = ufo_rules::Steer(5, true, true);  // fast and slow together: 1.4 * 2 * 0.5
  EXPECT_FLOAT_EQ(both.x, 1.4f);
  EXPECT_FLOAT_EQ(both.y, -1.4f);
}

TEST(UfoRules, TheFieldCellsAndCirclesIncludeTheirEdges) {
  float x = 59.0f, y = 30.0f * 20 + 85.0f;
  ufo_rules::ClampToField(x, y, 20, 30);
  EXPECT_EQ(x, 60.0f);
  EXPECT_EQ(y, 684.0f);  // the UFO's square ends on the field's bottom edge
  EXPECT_TRUE(ufo_rules::TouchesCell(90, 100, 74.0f, 130.0f));   // corner to corner
  EXPECT_FALSE(ufo_rules::TouchesCell(90, 100, 73.9f, 130.0f));
  // Centres 18 apart: the UFO's radius 8 and a ball's 10 just meet.
  EXPECT_TRUE(ufo_rules::HitsBall(100.0f, 100.0f, 116.0f, 98.0f, 10));
  EXPECT_FALSE(ufo_rules::HitsBall(100.0f, 100.0f, 116.1f, 98.0f, 10));
  EXPECT_FALSE(ufo_rules::Harms(12));
  EXPECT_TRUE(ufo_rules::Harms(15));
}

}  // namespace

// The quick look before the circle test never rules out a ball the circle test
// meets, near the edge of reach or far out in a large field, for small, large
// and nonsensical radii; and it does rule out a ball well away.
TEST(UfoRules, ABallFarOffIsNeverOneThatHits) {
  struct Case {
    float ux, uy;
    int radius;
  };
  const Case cases[] = {{100, 100, 10}, {100, 100, 8}, {100, 100, 3}, {100, 100, 23},
                        {20000.5f, 27000.25f, 10}, {100, 100, -12}, {100, 100, 0}};
  for (const Case& c : cases) {
    int hits = 0;
    for (float dx = -60; dx <= 60; dx += 0.25f) {
      for (float dy = -60; dy <= 60; dy += 0.25f) {
        const float bx = c.ux + dx;
        const float by = c.uy + dy;
        const bool hit = ufo_rules::HitsBall(c.ux, c.uy, bx, by, c.radius);
        hits += hit ? 1 : 0;
        if (hit) {
          ASSERT_FALSE(ufo_rules::BallFarOff(c.ux, c.uy, bx, by, c.radius)) << dx << "," << dy;
        }
      }
    }
    EXPECT_GT(hits, 0) << c.radius;
    EXPECT_TRUE(ufo_rules::BallFarOff(c.ux, c.uy, c.ux + 100, c.uy, c.radius)) << c.radius;
    EXPECT_TRUE(ufo_rules::BallFarOff(c.ux, c.uy, c.ux, c.uy - 100, c.radius)) << c.radius;
  }
}
