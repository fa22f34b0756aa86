/*
 * Looks up texts of the string table by number, cut to a caller's buffer or whole.
 */
#include "platform/loadstring.h"

#include <cstring>

#include "resources/strings.h"

int LoadString(HINSTANCE, UINT id, char* buf, int max) {
  if (!buf || max <= 0) return 0;
  const char* s = res::stringText(id);
  if (!s) {
    buf[0] = 0;
    return 0;
  }
  int n = static_cast<int>(std::strlen(s));
  // With max 5, a nine-character text is cut to 4, leaving buf[4] for the zero.
  if (n > max - 1) n = max - 1;
  std::memcpy(buf, s, static_cast<std::size_t>(n));
  buf[n] = 0;
  return n;
}

namespace plat {
std::string loadString(UINT id) {
  const char* s = res::stringText(id);
  return s ? std::string(s) : std::string();
}
}  // namespace plat
