// Entry point: one Appli runs the whole program. The exit code is always 0.

#include "app/Appli.h"

int main() {
  Appli* appli = new Appli();
  if (appli->Initialize() != -1) appli->Run();
  delete appli;  // also after a bad scene, so the window and sound device close
  return 0;
}
