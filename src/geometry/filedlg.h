#pragma once
// Choosing a file by dialog for every command that opens or writes one, and opening the record
// stream on it.
#include "platform/wintypes.h"

class pictIO;

// One file type of a caller's table; the table ends with an entry whose description is empty.
struct fileType {
  const char* description;
  const char* pattern;   // such as "*.PL1"
};

// Shows the open (save 0) or save dialog starting from name's extension; name (size bytes) gets
// the chosen path, or is emptied when cancelled. Nonzero when a name was chosen.
int DoFileOpenDl2(HWND owner, int save, char* name, int size, const fileType* types, const char* title);

// Modes 0 and 2 read through the open dialog; other modes write through the save dialog, mode 5
// only choosing the name. Returns -2 when cancelled, -1 when the file cannot be opened (after
// saying so), 0 when the stream is open.
int MyOpen(HWND owner, pictIO& stream, const fileType* types, const char* title, int mode, int access);

// The last c in s, found stepping back from the end; null when only the first character is left.
char* lstrrchr(char* s, char c);
// The name after the path's last separator; "Untitled" for an empty path.
const char* getFileName(const char* path);
