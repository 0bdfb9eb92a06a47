#include "menus/Menu.h"

Menu::Menu(int kind) : kind(kind) {}

Menu::~Menu() = default;
int Menu::Initialize(int) { return 0; }
int Menu::LoadResources() { return 0; }
int Menu::Update() { return 0; }
int Menu::Draw(int) { return 0; }

int Menu::SetKey(Key* k) { key = k; return 0; }
int Menu::SetKind(int k) { kind = k; return 0; }
int Menu::SetDifficulty(int, int) { return 0; }
int Menu::SetStageNameImage(int*, int) { return 0; }
int Menu::SetSongNameImage(int*, int) { return 0; }
int Menu::SetSounds(int* c, int* d) { cursorSound = c; decideSound = d; return 0; }

int Menu::GetSetting(int) { return 0; }
int Menu::IsAllCleared() { return allCleared; }
int Menu::IsLastStageCleared() { return lastStageCleared; }
int Menu::GetNextScene() { return nextScene; }
int Menu::GetKind() { return kind; }
int Menu::GetStage() { return stage; }
int Menu::GetSlotClearCount(int) const { return 0; }
