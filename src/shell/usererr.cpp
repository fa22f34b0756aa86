#include "shell/usererr.h"

#include "shell/globals.h"

namespace {
constexpr int kShowLimit = 3;
int lastNumber = 0;
long lastChangeCount = -1;
int shownInARow = 0;
}  // namespace

int userErr(int number, const char* insert, int count) {
  long change = shellLink::planChangeCount();
  if (change >= 0 && number == lastNumber && change == lastChangeCount) {
    if (shownInARow >= kShowLimit) return (number / 100) % 10 == 9 ? 1 : 0;
    ++shownInARow;
  } else {
    lastNumber = number;
    lastChangeCount = change;
    shownInARow = 1;
  }
  return userErr2(number, insert, count);
}
