#pragma once
// Numbered messages with a limit on repeats while the plan stays unchanged.
int userErr(int number, const char* insert);
