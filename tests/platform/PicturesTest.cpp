/*
 * Checks loading, cutting, measuring, drawing and freeing of pictures through the integer handles
 * the game uses. The PicturesTest cases look at handles, sizes and recorded calls; the
 * OffscreenTest cases also render and read back single pixels of a 1024 x 768 screen. Size limits
 * are applied from the picture's header at load time. Handles refer to slots that are used again
 * after a delete, so an old handle must stay dead even when its slot is filled.
 */
#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/Machine.h"
#include "support/ScratchTest.h"

using PicturesTest = ScratchTest;

TEST_F(PicturesTest, DivGraphCutsRowMajorAndDrawsAreRecordedWithFileAndCell) {
  ASSERT_EQ(det::WriteTestPicture("strip.png", 60, 40), 0);
  int cells[6];
  ASSERT_EQ(LoadDivGraph("strip.png", 6, 3, 2, 20, 20, cells, 0), 0);
  det::ClearCalls();
  // Cells count along each row first: with three columns, row 1 and column 1 give 1 * 3 + 1 = 4.
  DrawGraph(5, 6, cells[4], TRUE);  // row 1, column 1
  auto draws = det::CallsNamed("DrawGraph");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].file, "strip.png");
  EXPECT_EQ(draws[0].cell, 4);
  EXPECT_EQ(draws[0].args, (std::vector<double>{5, 6, static_cast<double>(cells[4]), 1}));
  int w = 0, h = 0;
  EXPECT_EQ(GetGraphSize(cells[5], &w, &h), 0);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 20);
}

TEST_F(PicturesTest, FailedLoadsGiveMinusOneAndUsingThemDoesNothing) {
  // Half the height needed by the 2 x 2 grid of 20-pixel cells below, which wants 40 x 40.
  ASSERT_EQ(det::WriteTestPicture("small.png", 40, 20), 0);
  WriteFile("broken.png", "not a picture");
  // The 7s show that a failed cut overwrites the whole array with -1, so no old handle is left to
  // be drawn by mistake.
  int cells[4] = {7, 7, 7, 7};
  struct Case {
    const char* what;
    int result;
  } cases[] = {
      {"missing file", LoadGraph("none.png", 0)},
      {"broken file", LoadGraph("broken.png", 0)},
      {"grid larger than the picture", LoadDivGraph("small.png", 4, 2, 2, 20, 20, cells, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, -1) << c.what;
  for (int cell : cells) EXPECT_EQ(cell, -1);
  EXPECT_EQ(DrawGraph(0, 0, -1, TRUE), -1);
  EXPECT_EQ(DrawRotaGraph(0, 0, 1.0, 0.0, -1, TRUE, FALSE), -1);
  EXPECT_EQ(DeleteGraph(-1), -1);
  EXPECT_EQ(det::LiveGraphCount(), 0);
}

TEST_F(PicturesTest, SizesComeFromPngAndJpegHeaders) {
  struct Case {
    const char* file;
    int width, height;
  } cases[] = {{"a.png", 33, 7}, {"b.jpg", 90, 90}, {"c.jpg", 1024, 768}};
  for (const Case& c : cases) {
    ASSERT_EQ(det::WriteTestPicture(c.file, c.width, c.height), 0) << c.file;
    int w = 0, h = 0;
    EXPECT_EQ(GetGraphSize(LoadGraph(c.file, 0), &w, &h), 0) << c.file;
    EXPECT_EQ(w, c.width) << c.file;
    EXPECT_EQ(h, c.height) << c.file;
  }
}

TEST_F(PicturesTest, HandlesAreNeverZeroAndDeletingReleasesThem) {
  ASSERT_EQ(det::WriteTestPicture("a.png", 10, 10), 0);
  int first = LoadGraph("a.png", 0);
  int part = DerivationGraph(2, 2, 4, 4, first);
  EXPECT_GT(first, 0);
  EXPECT_GT(part, 0);
  EXPECT_EQ(det::LiveGraphCount(), 2);
  EXPECT_EQ(DeleteGraph(first), 0);
  EXPECT_EQ(DeleteGraph(first), -1);
  // The part counts as a picture of its own and outlives the one it was cut from.
  EXPECT_EQ(det::LiveGraphCount(), 1);
  EXPECT_EQ(DerivationGraph(8, 8, 4, 4, part), -1);  // outside its parent
}

TEST_F(PicturesTest, JapaneseNameFallsBackToCodePage932OnDisk) {
  // Spelt as raw bytes because this source is UTF-8. No folder with the UTF-8 name exists, so both
  // the picture and the table below are found only by trying the legacy spelling.
  std::string legacy = "data/\x8B\xC8/fps.png";  // "曲" in code page 932
  std::filesystem::create_directories("data/\x8B\xC8");
  ASSERT_EQ(det::WriteTestPicture(legacy.c_str(), 8, 4), 0);
  EXPECT_GT(LoadGraph("data/曲/fps.png", 0), 0);
  WriteFile("data/\x8B\xC8/t.csv", "1,");
  int file = FileRead_open("data/曲/t.csv", 0);
  ASSERT_NE(file, 0);
  EXPECT_EQ(FileRead_getc(file), '1');
  FileRead_close(file);
}

// Adds rendering to the scratch fixture, with a 20 x 10 picture loaded and the screen cleared. A
// failed ASSERT in SetUp keeps the test body from running, so the tests can rely on picture being
// a good handle.
class OffscreenTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    det::EnableOffscreenRendering(true);
    ASSERT_EQ(det::WriteTestPicture("two.png", 20, 10), 0);
    picture = LoadGraph("two.png", 0);
    ASSERT_GT(picture, 0);
    ClearDrawScreen();
  }
  int picture = -1;
};

// A picture whose header reads well but whose pixels do not is decoded only
// when first drawn: that draw names it as a failed load, once, and no draw
// tries the file again.
TEST_F(OffscreenTest, PixelsThatDoNotDecodeAreAFailedLoadOnce) {
  ASSERT_EQ(det::WriteTestPicture("cut.png", 20, 10), 0);
  const std::filesystem::path cut = "cut.png";
  // A PNG signature and its header chunk take 8 + 25 = 33 bytes, so 40 keeps them whole and cuts
  // into the next chunk.
  std::filesystem::resize_file(cut, 40);  // the header and the size stay, the pixels go
  const int handle = LoadGraph("cut.png", 0);
  ASSERT_GT(handle, 0);
  const std::size_t before = det::FailedLoads().size();
  DrawGraph(0, 0, handle, TRUE);
  DrawGraph(0, 0, handle, TRUE);
  // An ASSERT, because back() on an empty list is undefined.
  ASSERT_EQ(det::FailedLoads().size(), before + 1);
  EXPECT_EQ(det::FailedLoads().back(), "cut.png");
  EXPECT_EQ(det::ScreenPixel(5, 5), 0u);
}

// The two halves of the picture WriteTestPicture paints, as 0xRRGGBB; unlike halves make mirroring
// and turning visible.
constexpr unsigned kLeftColour = 0xC87828;
constexpr unsigned kRightColour = 0x2878C8;

TEST_F(OffscreenTest, DrawsPlainMirroredAndRotatedAroundTheCentre) {
  DrawGraph(100, 100, picture, FALSE);
  DrawTurnGraph(200, 100, picture, FALSE);
  DrawRotaGraph(300, 300, 2.0, 3.14159265358979 / 2, picture, FALSE, FALSE);
  EXPECT_EQ(det::ScreenPixel(102, 105), kLeftColour);
  EXPECT_EQ(det::ScreenPixel(117, 105), kRightColour);
  EXPECT_EQ(det::ScreenPixel(202, 105), kRightColour);
  EXPECT_EQ(det::ScreenPixel(217, 105), kLeftColour);
  // 40 x 20 turned a quarter clockwise about (300, 300): left half now on top.
  EXPECT_EQ(det::ScreenPixel(300, 285), kLeftColour);
  EXPECT_EQ(det::ScreenPixel(300, 315), kRightColour);
  // Inside the doubled picture before the turn, x 280 to 320, but outside it afterwards, x 290 to
  // 310.
  EXPECT_EQ(det::ScreenPixel(285, 300), 0u);
  EXPECT_EQ(det::ScreenPixel(99, 99), 0u);
}

TEST_F(OffscreenTest, BrightnessDarkensLaterDrawsAndBoxesAreFilled) {
  SetDrawBright(128, 128, 128);
  DrawGraph(0, 0, picture, FALSE);
  // Brightness stays in force for later draws, so it is put back before the box, which must come
  // out full red.
  SetDrawBright(255, 255, 255);
  DrawBox(50, 50, 60, 60, GetColor(255, 0, 0), TRUE);
  unsigned dim = det::ScreenPixel(1, 1);
  // The red part 0xC8 is 200, and 200 * 128 / 255 is about 100; the 2 allows for rounding in the
  // blend.
  EXPECT_NEAR((dim >> 16) & 0xFF, 0xC8 * 128 / 255, 2);
  EXPECT_EQ(det::ScreenPixel(55, 55), 0xFF0000u);
  EXPECT_EQ(det::ScreenPixel(60, 60), 0u);  // the far corner is outside
  EXPECT_EQ(det::SaveScreenPng("shot.png"), 0);
  int shot = LoadGraph("shot.png", 0);
  int w = 0, h = 0;
  GetGraphSize(shot, &w, &h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
}

TEST_F(OffscreenTest, FocusVeilDimsTheFrameAndCentresItsMessage) {
  std::filesystem::create_directories("data/メッセージ");
  ASSERT_EQ(det::WriteTestPicture(platform::FocusVeil::kMessagePicture, 20, 10), 0);
  // On a white frame a black veil of opacity a leaves 255 - a, which is the value expected below.
  DrawBox(0, 0, 1024, 768, GetColor(255, 255, 255), TRUE);
  platform::TheMachine().veil.Draw(platform::TheMachine().screen.Renderer(), 1024, 768);
  const unsigned dimmed = 255 - platform::FocusVeil::kVeilAlpha;
  EXPECT_NEAR(det::ScreenPixel(5, 5) & 0xFF, dimmed, 2);
  EXPECT_NEAR(det::ScreenPixel(1000, 700) >> 16, dimmed, 2);
  // The 20-wide message centred on 512 spans 502 to 522; the probes sit 2 pixels inside each end.
  // Full colours show that it is drawn over the veil, not under it.
  EXPECT_EQ(det::ScreenPixel(512 - 10 + 2, 384), kLeftColour);
  EXPECT_EQ(det::ScreenPixel(512 + 10 - 2, 384), kRightColour);
  platform::TheMachine().veil.Close();
}

TEST_F(PicturesTest, PicturesOverTheSizeLimitAreRefusedFromTheirHeaderWithOneLine) {
  // A JPEG start-of-frame segment claiming 65535 x 65535 pixels, then nothing.
  WriteFile("huge.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF\x03", 12));
  WritePictureHeader("fits.png", 8192, 2048);  // exactly 64 MB decoded
  // The side limit and the memory limit are tried apart. 8193 x 1 needs little memory but passes
  // 8192 a side; 4097 x 4097 keeps within the sides but takes 67,141,636 bytes at four a pixel,
  // against 67,108,864 allowed.
  struct Case {
    const char* what;
    int width, height;  // of a crafted PNG header; 0: the JPEG above
  } cases[] = {
      {"one pixel too wide", 8193, 1},  {"one pixel too tall", 1, 8193},
      {"over 64 MB", 4097, 4097},       {"what froze the game", 30000, 30000},
      {"JPEG of 65535 a side", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.width > 0) WritePictureHeader("claim.png", c.width, c.height);
    const char* path = c.width > 0 ? "claim.png" : "huge.jpg";
    int cells[2] = {7, 7};
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadGraph(path, 0), -1);
    EXPECT_EQ(LoadDivGraph(path, 2, 2, 1, 1, 1, cells, 0), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;  // one line a load
    EXPECT_NE(said.find("over the limit"), std::string::npos) << said;
    // The last cell is set to -1 even though the picture is refused before any cutting.
    EXPECT_EQ(cells[1], -1);
  }
  WritePictureHeader("claim.png", -1, 16);  // 4294967295 wide cannot be a PNG at all
  EXPECT_EQ(LoadGraph("claim.png", 0), -1);
  EXPECT_EQ(det::LiveGraphCount(), 0);
  // Exactly at both limits is still accepted, and a header is all that loading needs.
  EXPECT_GT(LoadGraph("fits.png", 0), 0);
}

TEST_F(PicturesTest, FreedSlotsAreReusedAndStaleHandlesReachNothing) {
  ASSERT_EQ(det::WriteTestPicture("a.png", 20, 20), 0);
  ASSERT_EQ(det::WriteTestPicture("b.png", 30, 10), 0);
  const int first = LoadGraph("a.png", 0);
  // Taken with one picture live. Each round frees one and loads one, so a count that grows would
  // mean freed slots are not used again.
  const int slots = det::GraphSlotCount();
  int previous = first;
  for (int round = 0; round < 1000; ++round) {
    EXPECT_EQ(DeleteGraph(previous), 0);
    previous = LoadGraph(round % 2 == 0 ? "b.png" : "a.png", 0);
    ASSERT_GT(previous, 0);
  }
  EXPECT_EQ(det::GraphSlotCount(), slots);
  int w = 0, h = 0;
  // A handle must therefore carry more than its slot number, or the first one would now reach the
  // newer picture.
  EXPECT_EQ(GetGraphSize(first, &w, &h), -1);  // the slot now holds another picture
  EXPECT_EQ(DrawGraph(0, 0, first, TRUE), -1);
  EXPECT_EQ(DeleteGraph(first), -1);
  EXPECT_EQ(GetGraphSize(previous, &w, &h), 0);
  // The last round is 999, an odd one, so the live picture is a.png, 20 wide.
  EXPECT_EQ(w, 20);

  const int sound = LoadSoundMem("a.png", 3, -1);  // any readable file stands for a sound here
  ASSERT_GT(sound, 0);
  EXPECT_EQ(DeleteSoundMem(sound), 0);
  const int again = LoadSoundMem("b.png", 3, -1);
  // Sounds keep the same rule: the one slot is used again under a new handle, and the old handle
  // plays nothing.
  EXPECT_NE(again, sound);
  EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_BACK), -1);
  EXPECT_EQ(PlaySoundMem(again, DX_PLAYTYPE_BACK), 0);
  EXPECT_EQ(det::SoundSlotCount(), 1);
}
