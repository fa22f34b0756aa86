// libFuzzer target: any bytes given to the plan reader are refused or read, never a crash.
#include "fuzzsupport.h"
#include "planread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzApp();
  readPlanBytes(data, size);
  return 0;
}
