// Platform layer: facade.
#include "platform/Machine.h"

#include <utility>

#include "platform/PlatformMode.h"

namespace platform {

bool IsScripted() { return GetPlatformMode() != PlatformMode::Sdl; }

void NoteFailedLoad(const char* what, const char* path) {
  TheMachine().failedLoads.Note(what, path, IsDeterministic());
}

void CloseDataFiles() {
  // Each slot is taken by reference so it can be nulled, and null slots are skipped because fclose
  // does not accept a null stream.
  for (std::FILE*& file : TheMachine().dataFiles) {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }
  // Handles are index + 1, so emptying the list makes the numbering start over at 1.
  TheMachine().dataFiles.clear();
}

void Record(const char* name, std::initializer_list<double> args, std::string_view text) {
  if (!Recording()) return;
  det::Call call;
  call.name = name;
  call.args.assign(args.begin(), args.end());
  // Copied by length, since a string_view need not end in a zero byte.
  call.text.assign(text.data(), text.size());
  TheMachine().recorder.Add(std::move(call));
}

// Must run while the handle is still live, which is why DeleteGraph records before it deletes. For
// a handle without a picture, such as DrawBox's -1, file, cell and rect keep their defaults, but
// brightness and draw mode are still noted.
void RecordPicture(const char* name, std::initializer_list<double> args, int handle) {
  if (!Recording()) return;
  Machine& m = TheMachine();
  det::Call call;
  call.name = name;
  call.args.assign(args.begin(), args.end());
  if (const Picture* picture = m.pictures.Find(handle)) {
    call.file = m.pictures.SourceOf(handle)->file;
    call.cell = picture->cell;
    const SDL_Rect& rect = picture->rect;
    call.rect[0] = rect.x;
    call.rect[1] = rect.y;
    call.rect[2] = rect.w;
    call.rect[3] = rect.h;
  }
  for (int i = 0; i < 3; ++i) call.bright[i] = m.screen.bright[i];
  call.drawMode = m.screen.drawMode;
  m.recorder.Add(std::move(call));
}

void RecordSound(const char* name, std::initializer_list<double> args, int handle) {
  if (!Recording()) return;
  Machine& m = TheMachine();
  det::Call call;
  call.name = name;
  call.args.assign(args.begin(), args.end());
  if (const Sound* sound = m.sounds.Find(handle)) call.file = sound->file;
  m.recorder.Add(std::move(call));
}

}  // namespace platform
