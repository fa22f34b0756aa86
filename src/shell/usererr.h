#pragma once
// User messages with a repeat limit: a message that the user has already seen three times in a
// row, with no change to the plan in between, is not shown again.
#include "geometry/messages.h"

// Shows message number (see userErr2 for the inserts); answers 1 when the user chose Cancel on a
// question. A suppressed message answers 0, and a suppressed question answers 1 (Cancel), so that
// an action the user has refused does not go ahead unasked.
int userErr(int number, const char* insert = nullptr, int count = 1);
