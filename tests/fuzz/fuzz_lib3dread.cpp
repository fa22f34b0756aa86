// libFuzzer target: any bytes given to the 3D symbol library reader are refused or read, never a
// crash.
#include "fuzzsupport.h"
#include "lib3dread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readLib3DBytes(data, size);
  return 0;
}
