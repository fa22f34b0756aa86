#include "geometry/messages.h"

int error(int n) {
  (void)n;
  return 0;
}

int userErr2(int n, const char* inserts) {
  (void)n, (void)inserts;
  return 0;
}
