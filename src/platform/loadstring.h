#pragma once
#include <string>

#include "platform/wintypes.h"

// Copies string `id` of the string table into buf (at most max-1 characters and a zero);
// returns the number of characters copied, 0 when the table has no such string.
int LoadString(HINSTANCE inst, UINT id, char* buf, int max);

namespace plat {
// The whole text of string `id`, empty when there is none.
std::string loadString(UINT id);
}  // namespace plat
