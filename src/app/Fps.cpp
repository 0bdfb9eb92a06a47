/*
 * Each frame has a due time counted from the start of its group of 60, not from the frame before,
 * so rounding and small delays do not add up. Wait also stores the frame durations, from which the
 * rate that Draw shows is worked out once per group.
 */
#include "app/Fps.h"

#include "platform/Platform.h"

namespace {

constexpr int kGroup = 60;
constexpr double kFrameMs = 16.666666666666668;

// The last decimal digit of n, 0..9 even for a negative n.
int Digit(int n) { return (n % 10 + 10) % 10; }

}  // namespace

int Fps::lastFrameTime = 0;

void Fps::ForgetLastFrame() { lastFrameTime = 0; }

Fps::Fps()
    : frameIndex(0), groupStart(0), durations{}, rate(0.0), labelImage(-1), digitImages{},
      pointImage(-1) {
  for (int& digit : digitImages) digit = -1;
}

Fps::~Fps() = default;

int Fps::Initialize() {
  for (int& duration : durations) duration = 0;
  LoadGraphics();
  return 0;
}

int Fps::LoadGraphics() {
  labelImage = LoadGraph("data/設定/fps.png", 0);
  LoadDivGraph("data/設定/数字.png", 10, 10, 1, 22, 33, digitImages, 0);
  pointImage = LoadGraph("data/設定/小数点.png", 0);
  return 0;
}

int Fps::Wait() {
  int wait = 0;
  if (frameIndex != 0) {
    // Frame 1 is due 16 ms after the group's start and frame 2 at 33 ms, as the fraction is cut
    // off only after multiplying.
    int target = static_cast<int>(frameIndex * kFrameMs + groupStart);
    wait = target - GetNowCount();
  } else if (lastFrameTime != 0) {
    // A new group's first frame is due a full second after the old group's start.
    wait = groupStart - GetNowCount() + 1000;
  }
  if (wait > 0) SleepMs(wait);
  int now = GetNowCount();
  if (frameIndex == 0) groupStart = now;
  durations[frameIndex] = now - lastFrameTime;
  lastFrameTime = now;
  if (frameIndex == kGroup - 1) {
    double sum = 0.0;
    for (int duration : durations) sum += duration;
    double mean = sum / kGroup;
    rate = mean != 0.0 ? 1000.0 / mean : 0.0;
  }
  frameIndex = (frameIndex + 1) % kGroup;
  return 0;
}

int Fps::Draw() {
  // A rate of 59.5 splits into 5, 9 and 5. Digit keeps the image index within 0..9, so 120 would
  // show as 20.0.
  int tens = static_cast<int>(rate / 10);
  int units = static_cast<int>(rate - 10 * tens);
  int tenths = static_cast<int>(10 * rate - 100 * tens - 10 * units);
  DrawGraph(20, 717, labelImage, TRUE);
  DrawGraph(85, 717, digitImages[Digit(tens)], TRUE);
  DrawGraph(107, 717, digitImages[Digit(units)], TRUE);
  DrawGraph(129, 742, pointImage, TRUE);
  DrawGraph(142, 717, digitImages[Digit(tenths)], TRUE);
  return 0;
}

double Fps::GetRate() const { return rate; }
