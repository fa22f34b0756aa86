// libFuzzer target: any bytes given to the symbol library reader are refused or read, never a crash.
#include <cstring>

#include "geometry/graphics.h"
#include "libread_input.h"
#include "platform/msgbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static plat::ScriptedMessageBoxes* boxes = new plat::ScriptedMessageBoxes();
  static graphics* app = [] {
    graphics* g = new graphics();
    std::strcpy(g->title, "Vandotes");
    cG = g;
    return g;
  }();
  (void)app;
  readLibBytes(data, size);
  boxes->clear();
  return 0;
}
