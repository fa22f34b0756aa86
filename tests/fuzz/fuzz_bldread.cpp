// libFuzzer target: any script and drawing given to the library builder are built or refused,
// never a crash.
#include "fuzzsupport.h"
#include "bldread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readBldBytes(data, size);
  return 0;
}
