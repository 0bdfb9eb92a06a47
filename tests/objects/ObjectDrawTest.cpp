// The drawing windows of the object base and of blocks, read from the calls
// the deterministic platform records.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "objects/Block.h"
#include "objects/Object.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

namespace {

// The base on its own, as a subclass that adds nothing.
struct Plain : Object {};

// The position is in stage coordinates and the scroll is subtracted from it to give the expected
// screen position. Where drawn is false, screenX and screenY aren't compared and are left at 0.
struct DrawCase {
  const char* name;
  float x, y, scrollX, scrollY;
  bool drawn;
  int screenX, screenY;
};

// GoogleTest finds this by argument type and shows the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class Drawing : public testing::TestWithParam<DrawCase> {
 protected:
  void SetUp() override {
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(1);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }

  // Sets picture, position and scroll, draws once and compares the recorded DrawGraph calls.
  // SetImage takes the address of a local, so the object mustn't be drawn again after this
  // returns.
  void ExpectDrawnAsCase(Object& object) {
    const DrawCase& c = GetParam();
    int handle = 42;
    object.SetImage(&handle);
    object.SetX(c.x);
    object.SetY(c.y);
    object.SetScroll(c.scrollX, c.scrollY);
    // Leaves only what the next Draw records.
    det::ClearCalls();
    EXPECT_EQ(object.Draw(), 0);
    const std::vector<det::Call> draws = det::CallsNamed("DrawGraph");
    if (!c.drawn) {
      EXPECT_TRUE(draws.empty());
      return;
    }
    // Must stop here on a wrong count, because draws[0] is read next.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args, (std::vector<double>{double(c.screenX), double(c.screenY), 42, TRUE}));
  }
};

// GoogleTest accepts only letters, digits and underscores here, and the names must be unique
// within one suite.
std::string NameOf(const testing::TestParamInfo<DrawCase>& info) { return info.param.name; }

// An empty subclass for each kind of object gives each its own suite name, to which its own list
// of cases is bound.
class ObjectDrawing : public Drawing {};
class BlockDrawing : public Drawing {};

TEST_P(ObjectDrawing, DrawsOnlyWhenTheCornerIsInTheField) {
  Plain object;
  ExpectDrawnAsCase(object);
}

TEST_P(BlockDrawing, DrawsOnlyWhenTheWholeSquareIsInTheField) {
  Block block;
  ExpectDrawnAsCase(block);
}

// The corner may lie on x 60..960 and y 100..700, limits included. The check comes before the
// fraction is cut: 960.5 is refused although it would cut to 960. Scrolled gives 1000 - 100 = 900
// and 1300.5 - 1000 = 300.5, drawn at 300.
INSTANTIATE_TEST_SUITE_P(Window, ObjectDrawing,
                         testing::Values(DrawCase{"BottomRightCorner", 960, 700, 0, 0, true, 960, 700},
                                         DrawCase{"TopLeftCorner", 60, 100, 0, 0, true, 60, 100},
                                         DrawCase{"PastRight", 960.5f, 300, 0, 0, false, 0, 0},
                                         DrawCase{"AboveTop", 300, 99.9f, 0, 0, false, 0, 0},
                                         DrawCase{"LeftOfField", 59.9f, 300, 0, 0, false, 0, 0},
                                         DrawCase{"FractionCutOff", 75.9f, 300.7f, 0, 0, true, 75, 300},
                                         DrawCase{"Scrolled", 1000, 1300.5f, 100, 1000, true, 900, 300},
                                         DrawCase{"ScrolledOut", 100, 300, 41, 0, false, 0, 0}),
                         NameOf);

// The far limits are one 30-pixel block side nearer than for the plain object: 960 - 30 = 930 and
// 700 - 30 = 670. ScrolledBeforeTop lands at y 400 - 301 = 99, one pixel above the field.
INSTANTIATE_TEST_SUITE_P(Window, BlockDrawing,
                         testing::Values(DrawCase{"RightmostColumn", 930, 300, 0, 0, true, 930, 300},
                                         DrawCase{"OnePixelPastRight", 931, 300, 0, 0, false, 0, 0},
                                         DrawCase{"BottomRow", 300, 670, 0, 0, true, 300, 670},
                                         DrawCase{"OnePixelPastBottom", 300, 671, 0, 0, false, 0, 0},
                                         DrawCase{"LeftOfField", 59.5f, 300, 0, 0, false, 0, 0},
                                         DrawCase{"ScrolledIn", 990, 400, 60, 0, true, 930, 400},
                                         DrawCase{"ScrolledBeforeTop", 990, 400, 60, 301, false, 0, 0}),
                         NameOf);

TEST(Object, SetHomeLeavesThePositionAlone) {
  Plain object;
  object.SetX(5);
  object.SetY(6);
  object.SetHome(70, 80);
  EXPECT_EQ(object.GetX(), 5.0f);
  EXPECT_EQ(object.GetY(), 6.0f);
  EXPECT_EQ(object.GetHomeX(), 70.0f);
  EXPECT_EQ(object.GetHomeY(), 80.0f);
}

// Doesn't use the Drawing fixture, so it starts and ends the platform itself. A missing picture
// isn't an error: Draw still returns 0.
TEST(Object, WithoutAPictureDrawsNothing) {
  SetPlatformMode(PlatformMode::Deterministic);
  det::Reset(1);
  ASSERT_EQ(DxLib_Init(), 0);
  Block block;
  block.PlaceOnGrid();
  det::ClearCalls();
  EXPECT_EQ(block.Draw(), 0);
  EXPECT_TRUE(det::CallsNamed("DrawGraph").empty());
  DxLib_End();
}

}  // namespace
