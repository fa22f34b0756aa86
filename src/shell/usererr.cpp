#include "shell/usererr.h"

#include "geometry/messages.h"

int userErr(int number, const char* insert) { return userErr2(number, insert); }
