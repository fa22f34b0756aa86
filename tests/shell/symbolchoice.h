#pragma once
// The Symbol Library browser answered by script: the first category (outlets), then its item k.
#include "platform/dialog.h"

inline plat::DialogScript chooseOutlet(int k) {
  RECT area{8, 22, 332, 146};
  MapDialogRect(nullptr, &area);
  const int cell = (area.right - area.left) / 4;
  return plat::DialogScript()
      .press(area.left + cell / 2, area.top + 10)
      .press(area.left + cell * k + cell / 2, area.top + 10)
      .click(IDOK);
}
