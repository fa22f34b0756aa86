// libFuzzer target: any bytes given to the symbol library reader are refused or read, never a crash.
#include "fuzzsupport.h"
#include "libread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readLibBytes(data, size);
  return 0;
}
