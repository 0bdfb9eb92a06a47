#include "ending/Ending.h"

Ending::Ending() {}

Ending::~Ending() = default;
int Ending::LoadResources() { return 0; }
int Ending::Start() { return 0; }
int Ending::Update() { return 0; }
int Ending::Draw() { return 0; }

int Ending::SetKey(Key* k) { key = k; return 0; }
int Ending::GetNextScene() { return nextScene; }
int Ending::SetSaveSlot(int slot) { saveSlot = slot; return 0; }
