#include "shell/usererr.h"

#include "shell/globals.h"

namespace {
constexpr int kShowLimit = 3;
int lastNumber = 0;
long lastChangeCount = -1;
int shownInARow = 0;
int lastAnswer = 0;
}  // namespace

int userErr(int number, const char* insert, int count) {
  long change = shellLink::planChangeCount();
  if (change >= 0 && number == lastNumber && change == lastChangeCount) {
    // A box held back answers as the user answered it last, so that a question taken with OK
    // three times does not silently turn into Cancel (and Save As into saving nothing).
    if (shownInARow >= kShowLimit) return lastAnswer;
    ++shownInARow;
  } else {
    lastNumber = number;
    lastChangeCount = change;
    shownInARow = 1;
  }
  lastAnswer = userErr2(number, insert, count);
  return lastAnswer;
}
