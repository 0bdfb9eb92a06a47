// Platform layer: file places.
#pragma once
// A throwaway folder under the system's temporary folder, removed at the end
// unless it is kept elsewhere. The program can be sent into it to work there.

#include <cstddef>
#include <string>

class TempFolder {
 public:
  // `prefix` starts the folder's name ("lumivane-run" gives "lumivane-run-XXXXXX").
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Ok() const { return !path.empty(); }
  const std::string& Path() const { return path; }

  // Makes `name` inside a link to the folder `target`.
  bool Link(const std::string& name, const std::string& target);
  // Writes `name` inside with `size` bytes, plainly: the folder is thrown away.
  bool Write(const std::string& name, const void* bytes, std::size_t size);
  // Makes the folder the working folder until it is left or removed.
  bool Enter();
  // Leaves the folder and moves it to `target` (which must not exist) instead
  // of deleting it; false when it could not be moved.
  bool KeepAs(const std::string& target);

 private:
  std::string path;
  std::string previousDir;

  void Leave();
};
