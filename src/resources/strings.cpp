#include "resources/strings.h"

#include <algorithm>
#include <iterator>

namespace res {
namespace {

struct Entry {
  unsigned id;
  const char* text;
};

// Kept in ascending order of id.
constexpr Entry table[] = {
    {10, "Korvelle"},
};

}  // namespace

const char* stringText(unsigned id) {
  auto it = std::lower_bound(std::begin(table), std::end(table), id,
                             [](const Entry& e, unsigned v) { return e.id < v; });
  return it != std::end(table) && it->id == id ? it->text : nullptr;
}

}  // namespace res
