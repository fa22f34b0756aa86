// libFuzzer target: any bytes given to the materials file reader are refused or read, never a crash.
#include "fuzzsupport.h"
#include "matread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readMatBytes(data, size);
  return 0;
}
