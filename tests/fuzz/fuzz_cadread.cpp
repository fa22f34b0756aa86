// libFuzzer target: any bytes given to the drawing reader are refused or read, never a crash.
#include "fuzzsupport.h"
#include "cadread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readCadBytes(data, size);
  return 0;
}
