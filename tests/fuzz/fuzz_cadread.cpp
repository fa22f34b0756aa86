// libFuzzer target: any bytes given to the drawing reader are refused or read, never a crash.
#include <cstring>

#include "cadread_input.h"
#include "geometry/graphics.h"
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
  readCadBytes(data, size);
  boxes->clear();
  return 0;
}
