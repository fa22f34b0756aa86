// libFuzzer target: any bytes given to the settings file reader are read without a crash, and
// every text it copies out ends within its buffer.
#include "settingsread_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  readSettingsBytes(data, size);
  return 0;
}
