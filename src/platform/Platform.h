// Platform layer: contract.
#pragma once
// The one boundary between the game and the machine: window, pictures, sound,
// input, clock, random numbers and data files. Every operation works the same
// in both modes (SDL2 and deterministic); see PlatformMode.h for the switch and
// Deterministic.h for what the deterministic mode offers tests and tools.
//
// Handles are ints; a picture or sound that failed to load gives -1, and
// drawing, playing or deleting such a handle does nothing.

#include <cstddef>

// ---- library start and end
int DxLib_Init();
int DxLib_End();

// ---- window
int SetMainWindowText(const char* title);
int SetWindowIconID(int id);
int ChangeWindowMode(int windowed);  // TRUE: a window, FALSE: desktop full screen
int SetGraphMode(int width, int height, int colourBits, int refreshRate);
// The mode the window is in now, however it was switched (F11 and Alt+Enter
// included): TRUE in a window, FALSE in full screen.
int GetWindowMode();

// ---- frame
int SetDrawScreen(int screen);  // -2: the back buffer
int ProcessMessage();           // nonzero: the window was closed
int ClearDrawScreen();
int ScreenFlip();

// ---- pictures
int LoadGraph(const char* path, int notUse3D = 0);
// Cuts `count` cells of width x height, `across` per row, row-major into handles.
int LoadDivGraph(const char* path, int count, int across, int down, int width, int height,
                 int* handles, int notUse3D = 0);
int DerivationGraph(int srcX, int srcY, int width, int height, int srcHandle);
int DeleteGraph(int handle);
int GetGraphSize(int handle, int* width, int* height);

// ---- drawing
int DrawGraph(int x, int y, int handle, int transparent);
// Centred at (x, y), scaled, turned by `angle` radians, mirrored left-right when `turn`.
int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int transparent,
                  int turn = 0);
int DrawTurnGraph(int x, int y, int handle, int transparent);
// The part (srcX, srcY, width, height) of the picture, unscaled, with its corner
// at (x, y); mirrored left to right when `turn`. A part reaching past the picture
// is cut to it.
int DrawRectGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent,
                  int turn = 0);
int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int filled);
int SetDrawBright(int red, int green, int blue);
int SetDrawMode(int mode);  // 1 bilinear, 0 nearest
unsigned int GetColor(int red, int green, int blue);

// ---- sound
int LoadSoundMem(const char* path, int bufferCount = 3, int unionHandle = -1);
int PlaySoundMem(int handle, int playType, int topPosition = 1);  // 1 once, 3 looped
int StopSoundMem(int handle);
int DeleteSoundMem(int handle);
constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;

// ---- input
int GetHitKeyStateAll(char* keyStates);  // 256 bytes, 1 where the key is down
int GetJoypadInputState(int inputType);  // 1: the first pad
constexpr int DX_INPUT_PAD1 = 1;

// The first game controller's own buttons, apart from the joypad bits above,
// which mix several buttons into one bit: the pad's back, pause and the like.
// Buttons are named by where they sit, whatever their label says.
constexpr int PAD_BUTTON_SOUTH = 1 << 0;
constexpr int PAD_BUTTON_EAST = 1 << 1;
constexpr int PAD_BUTTON_WEST = 1 << 2;
constexpr int PAD_BUTTON_NORTH = 1 << 3;
constexpr int PAD_BUTTON_BACK = 1 << 4;
constexpr int PAD_BUTTON_START = 1 << 5;
constexpr int PAD_BUTTON_LEFT_SHOULDER = 1 << 6;
constexpr int PAD_BUTTON_RIGHT_SHOULDER = 1 << 7;
constexpr int PAD_BUTTON_UP = 1 << 8;
constexpr int PAD_BUTTON_DOWN = 1 << 9;
constexpr int PAD_BUTTON_LEFT = 1 << 10;
constexpr int PAD_BUTTON_RIGHT = 1 << 11;
int GetPadButtons();     // the buttons held now; 0 without a pad
int TakePadUnplugged();  // 1 once after the pad in use was unplugged, else 0

// ---- the player's own controls: which keys and pad buttons feed the eight
// inputs (0 right, 1 left, 2 up, 3 down, 4 fast, 5 slow, 6 pause/back,
// 7 confirm). Keys are numbered as KeyFromName gives them. Escape and Return
// always stay pause/back and confirm, and the pad's south button confirm.
constexpr int GAME_INPUT_COUNT = 8;
int SetInputKeys(int input, const int* keys, int count);
int GetInputKeys(int input, int* keys, int size);  // the count; fills up to `size`
int SetInputPadButtons(int input, int buttons);    // PAD_BUTTON_* bits
int GetInputPadButtons(int input);
// The same for the game's own keys and buttons, whatever is bound now.
int GetDefaultInputKeys(int input, int* keys, int size);
int GetDefaultInputPadButtons(int input);
int KeyFromName(const char* name);  // -1 for a name no key has
const char* KeyName(int key);       // "" for no key
// The key or pad button that went down last since the last call: -1 and 0 when none.
int TakePressedKey();
int TakePressedPadButton();
int IsPadUsedLast();  // 1 when the pad was touched after the keyboard

// The pad's family, for pictures of its own buttons: numbered buttons, the
// four face buttons lettered A B X Y from the south, marked with shapes, or
// lettered B A Y X from the south.
constexpr int PAD_FAMILY_NONE = 0;
constexpr int PAD_FAMILY_GENERIC = 1;
constexpr int PAD_FAMILY_LETTERS = 2;
constexpr int PAD_FAMILY_SHAPES = 3;
constexpr int PAD_FAMILY_SWAPPED_LETTERS = 4;
int GetPadFamily();
int RumblePad(int strength, int ms);  // strength 0..65535; nothing without a pad

// Key codes of the keyboard (the game's own numbering, one byte each).
constexpr int KEY_INPUT_ESCAPE = 0x01;
constexpr int KEY_INPUT_RETURN = 0x1C;
constexpr int KEY_INPUT_W = 0x11;
constexpr int KEY_INPUT_Z = 0x2C;
constexpr int KEY_INPUT_X = 0x2D;
constexpr int KEY_INPUT_UP = 0xC8;
constexpr int KEY_INPUT_LEFT = 0xCB;
constexpr int KEY_INPUT_RIGHT = 0xCD;
constexpr int KEY_INPUT_DOWN = 0xD0;

// ---- time and chance
int GetNowCount();       // milliseconds
int GetRand(int max);    // 0..max inclusive
void SleepMs(int ms);    // the frame pacer's thread sleep
// The real clock (and so the whole game) runs at `percent` (1..100) of real
// time: an assisted pace. The virtual clock of tests and replays keeps its own.
int SetGamePace(int percent);
int GetGamePace();

// ---- data files (read only); FileRead_open gives 0 when the file is missing
int FileRead_open(const char* path, int async = 0);
// The same for a file the game may go without (a stage's own files): its
// absence is not reported as a failed load.
int FileRead_openOptional(const char* path);
int FileRead_getc(int handle);  // -1 at the end
int FileRead_close(int handle);

// ---- save and settings files
// Reads up to `size` bytes; returns the count read, -1 when the file cannot be
// opened (errno tells why: ENOENT when it is missing), or kReadFailed when it
// opened but a read failed part-way (the bytes read so far must not be trusted).
constexpr int kReadFailed = -2;
int ReadSmallFile(const char* path, void* buffer, std::size_t size);
// Replaces the file as a whole (temporary file, flush, rename, folder sync):
// afterwards the file holds either its old or its new content, never a part.
// A symbolic link is followed and kept, the file keeps its mode, and a file
// without any write permission is left alone. Returns 0; -1 when nothing was
// changed; kWrittenNotSynced when the new content is in place but its folder
// could not be synced, so it may not survive a power cut. Failures also go to
// stderr.
constexpr int kWrittenNotSynced = -2;
int WriteFileAtomically(const char* path, const void* data, std::size_t size);
// Removes temporaries that an interrupted WriteFileAtomically of `path` left behind.
void RemoveStaleTemporaries(const char* path);

// ---- the player's folder, which two games may share
// Held while a save or the settings file is read, merged and replaced, so that
// neither of two games on one folder replaces a file with content that misses
// the other's last write. MayWrite is false when the other game held the lock
// for a quarter of a second (a write takes milliseconds): write nothing then,
// and try again later.
class PlayerFilesLock {
 public:
  PlayerFilesLock();
  PlayerFilesLock(const PlayerFilesLock&) = delete;
  PlayerFilesLock& operator=(const PlayerFilesLock&) = delete;
  ~PlayerFilesLock();
  bool MayWrite() const { return mayWrite; }

 private:
  bool mayWrite = true;
  bool owner = false;
};
// Marks this game as running on the player's folder (the working folder) until
// it ends. False when another game already runs there; this one may go on.
bool ClaimPlayerFolder();

// ---- watching a replay
// Keeps the frame last shown in the window, with the sound paused, for up to
// `ms` milliseconds or until the watcher presses a key or closes the window.
// Returns at once without a window.
void HoldShownFrame(int ms);

// ---- debug text
int printfDx(const char* format, ...) __attribute__((format(printf, 1, 2)));

constexpr int TRUE = 1;
constexpr int FALSE = 0;
