#pragma once
// Numbered messages: the text of every user message is looked up by its number in the message
// file "error.int" of the program directory; internal errors show their number only.
#include <cstdint>

#include "platform/wintypes.h"

class pictIO;

// Insert lists: strings one after another, each ending with a zero byte, the list ending with an
// empty string. A caller with a single insert passes it alone (count 1); a caller with a list
// passes kInsertList, and the list is read up to its empty string.
constexpr int kInsertList = 0x7FFF;

int errInit();
pictIO* errSearch(int n);
int userErr2(int n, const char* inserts = nullptr, int count = 1);
int error(int n);
int checkError(int n, char* buffer, int size);
int memError(int site);
void OkMsgBox(HWND owner, const char* caption, const char* format, ...);
int OkMsgBoxC(HWND owner, const char* caption, const char* format, ...);
void userErrStack(int n);
unsigned char* reallocUchar(unsigned char* buffer, int& size, int newSize);
void catcher(int);

// The numbers queued by userErrStack, shown and emptied by the child window procedure.
constexpr int kErrorStackSize = 10;
extern std::int16_t errorArray[kErrorStackSize];
extern std::int16_t errorStacked;
// The last internal error shown and how many times in a row it came.
extern std::int16_t lastError;
extern std::int16_t errorRepeats;
