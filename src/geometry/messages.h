#pragma once
// Numbered user messages and internal errors.

// Shows internal error n; returns 0.
int error(int n);
// Shows numbered message n with its insertion text; 1 when the user cancelled a question.
int userErr2(int n, const char* inserts);
