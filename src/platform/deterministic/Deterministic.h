// Platform layer: deterministic twin.
#pragma once
// What the deterministic mode offers tests and tools: a virtual clock that only
// SleepMs and AdvanceClock move, keyboard and joypad states set before each
// frame, seeded random numbers, and a record of every draw, sound and
// debug-print call. Pictures are decoded for their sizes only, unless
// offscreen rendering is switched on (then frames can be saved as PNG).

#include <cstdint>
#include <string>
#include <vector>

namespace det {

// One recorded platform call. Recorded: the drawing calls, SetDrawBright and
// SetDrawMode; LoadGraph (args: the handle) and LoadDivGraph (args: count,
// across, down, width, height, result), with the path in `text`; DeleteGraph;
// the four sound calls; printfDx; SetMainWindowText; ChangeWindowMode; and
// ClearDrawScreen and ScreenFlip, which mark where each frame starts and ends.
struct Call {
  std::string name;          // "DrawGraph", "DrawRotaGraph", "PlaySoundMem", "printfDx", ...
  std::vector<double> args;  // numeric arguments in call order (handles included)
  std::string file;          // picture or sound file behind the handle; "" when none
  int cell = -1;             // cell index of a LoadDivGraph cut, -1 for a whole picture
  int rect[4] = {0, 0, 0, 0};  // the picture's rectangle in its file: x, y, width, height
  std::string text;          // printfDx text, or the path of a load call
  int bright[3] = {255, 255, 255};  // SetDrawBright in force when drawing
  int drawMode = 0;                 // SetDrawMode in force when drawing
};

// Puts the deterministic platform back to its starting state: clock 0, no keys,
// no handles, empty record, random generator seeded with `seed`.
void Reset(std::uint32_t seed = 1);

// ---- input for the next frames
void SetKey(int code, bool down);
void ReleaseAllKeys();
void SetPad(int bits);
void SetPadButtons(int buttons);  // PAD_BUTTON_* bits
void UnplugPad();                 // the next TakePadUnplugged reads 1
// A pad of `family` (PAD_FAMILY_*) was used last (PAD_FAMILY_NONE: the keyboard), for the hints.
void UsePad(int family);

// ---- virtual clock
void AdvanceClock(int ms);
int Clock();

// ---- the record (on after Reset; long runs clear it or switch it off)
void SetRecording(bool on);
const std::vector<Call>& Calls();
void ClearCalls();
std::vector<Call> CallsNamed(const std::string& name);

// ---- loads that found nothing since Reset: the path of each failed picture,
// sound or data-file load (files a stage may go without are not counted)
const std::vector<std::string>& FailedLoads();

// ---- live handles (for leak checks)
int LiveGraphCount();
int LiveSoundCount();
// Slots the picture and sound tables hold, live or free (freed slots are reused).
int GraphSlotCount();
int SoundSlotCount();

// ---- random numbers
void SeedRandom(std::uint32_t seed);
// Escape or the pad's back as the window's watch mode takes them: ends a
// replay watched inside the game.
void PressWatchStop();

// ---- offscreen rendering with the software renderer
void EnableOffscreenRendering(bool on);
int SaveScreenPng(const char* path);  // the back buffer as drawn so far; 0 or -1
// The colour 0xRRGGBB of one pixel of the back buffer; 0 when nothing is drawn there.
unsigned int ScreenPixel(int x, int y);

// ---- file faults for tests (until the next Reset)
// Every ReadSmallFile fails with EIO after `bytes` bytes; -1 lets reads succeed again.
void FailReadsAfter(int bytes);
// Every WriteFileAtomically fails at `step` with EIO; None lets writes succeed again.
enum class WriteStep { None, Write, FileSync, Rename, FolderSync };
void FailWriteStep(WriteStep step);

// ---- helpers for tests
void CloseWindow();                  // ProcessMessage and ClearDrawScreen fail from now on
bool IsSoundPlaying(int handle);     // played and not stopped or deleted since
// Writes a width x height picture for tests (making its folders), JPEG when the name ends in ".jpg",
// else PNG: its left half is 0xC87828, its right half 0x2878C8 (so mirroring
// shows). 0 or -1.
int WriteTestPicture(const char* path, int width, int height);

}  // namespace det
