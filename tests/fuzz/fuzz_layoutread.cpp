// libFuzzer target: any bytes given to the drawing reader as a print layout's drawing are refused
// or read, never a crash.
#include "fuzzsupport.h"
#include "layoutread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readLayoutBytes(data, size);
  return 0;
}
