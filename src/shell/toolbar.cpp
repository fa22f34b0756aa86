#include "shell/toolbar.h"

namespace {
int gGroup = -1;
}

void setLower4Buttons(HWND w, int group) {
  (void)w;
  gGroup = group < 0 ? -1 : group;
}

int lowerButtonGroup() { return gGroup; }
