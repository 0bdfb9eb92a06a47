// The few platform operations the stage and block code call, as no-ops, so
// the fuzz target builds from the reader's own sources alone.

#include "platform/Platform.h"

int DrawGraph(int, int, int, int) { return 0; }
int DeleteGraph(int) { return 0; }
int LoadDivGraph(const char*, int, int, int, int, int, int*, int) { return -1; }
int FileRead_open(const char*, int) { return 0; }
int FileRead_openOptional(const char*) { return 0; }
int FileRead_getc(int) { return -1; }
int FileRead_close(int) { return 0; }
