// libFuzzer target: any bytes given to the DXF reader of the 3D library compiler are refused or
// read, never a crash.
#include "fuzzsupport.h"
#include "dxfread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readDxfBytes(data, size);
  return 0;
}
