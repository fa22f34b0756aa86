#include "geometry/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "geometry/graphics.h"
#include "geometry/heapcheck.h"
#include "geometry/lengthtext.h"
#include "geometry/pictio.h"
#include "platform/msgbox.h"

std::int16_t errorArray[kErrorStackSize] = {};
std::int16_t errorStacked = 0;
std::int16_t lastError = 0;
std::int16_t errorRepeats = 0;

namespace {

pictIO* errorFile = nullptr;
bool errorFileOpen = false;
std::int16_t lastFound = 0;
long nextPos = 0;

constexpr int kLineMax = 120;
constexpr int kTextMax = 800;

bool boxUp() { return cG && cG->msgBoxUp; }

// Shows a box with the box-up flag set around it, so that messages arriving from the box's own
// message loop are not stacked on top of it.
int guardedBox(const char* text, const char* caption, UINT style) {
  if (cG) cG->msgBoxUp = 1;
  int r = MessageBox(nullptr, text, caption, style);
  if (cG) cG->msgBoxUp = 0;
  return r;
}

// The number of an entry line ("-" and the number), or -1 for any other line.
long entryNumber(char* line) {
  if (line[0] != '-') return -1;
  char* c = line + 1;
  if (*c == ' ' || *c == '\t') {
    while (*c == ' ' || *c == '\t') ++c;
  }
  if (*c < '0' || *c > '9') return -1;
  return icn2(&c);
}

std::string& errorPath() {
  static std::string path;
  return path;
}

// A line longer than the stream's buffer fails the stream (message 4605); the file is opened
// again at offset, so that one damaged line costs only the entries it spoils.
bool reopenAt(long offset) {
  errorFileOpen = errorFile->open(errorPath().c_str(), 0, 0) >= 0;
  return errorFileOpen && errorFile->lseek(offset, 0) == offset;
}

// The entry's lines from the stream's position, joined with blanks, up to the next entry line.
// False when a line of the entry could not be read: its text would be cut or empty.
bool entryText(pictIO& f, std::string& text) {
  text.clear();
  char line[kLineMax + 1];
  while (f.readText(line, sizeof line)) {
    if (line[0] == '-') break;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return !f.failed();
}

bool lookUp(int n, std::string& text) {
  pictIO* f = errSearch(n);
  if (!f) return false;
  if (entryText(*f, text)) return true;
  reopenAt(0);
  return false;
}

// Puts the inserts into each "##" in turn. Scanning goes on after the inserted text, so an insert
// that itself holds "##" stays as it was typed.
void putInserts(std::string& text, const char* inserts, int count) {
  if (!inserts) return;
  const char* next = inserts;
  for (std::size_t at = 0; count > 0;) {
    std::size_t mark = text.find("##", at);
    if (mark == std::string::npos) return;
    std::size_t len = std::strlen(next);
    // A one-character insert keeps the blank that pads it to the marks' width only where the text
    // has none before it: after a blank it would show a doubled one ("takes  9 pages").
    const bool blankBefore = mark == 0 || text[mark - 1] == ' ';
    std::string put = len >= 2   ? std::string(next, len)
                      : len == 1 ? (blankBefore ? std::string(1, next[0]) : std::string(" ") + next[0])
                                 : std::string("  ");
    text.replace(mark, 2, put);
    at = mark + put.size();
    if (len == 0) return;  // the empty string ends the list
    next += len + 1;
    --count;
  }
}

}  // namespace

int errInit() {
  if (!errorFile) errorFile = new (std::nothrow) pictIO;
  if (!errorFile) return 0;
  lastFound = 0;
  nextPos = 0;
  errorPath() = programFile("error.int");
  errorFileOpen = errorFile->open(errorPath().c_str(), 0, 0) >= 0;
  return errorFileOpen ? 1 : 0;
}

pictIO* errSearch(int n) {
  if (!errorFile || !errorFileOpen) return nullptr;
  long from = n <= lastFound + 1 ? 0 : nextPos;
  nextPos = 0;
  if (errorFile->failed()) {
    if (!reopenAt(from)) return nullptr;
  } else {
    errorFile->lseek(from, 0);
  }
  char line[kLineMax + 1];
  bool skipping = false;  // inside a line too long to be read whole
  for (;;) {
    const long lineAt = errorFile->rtell();
    if (!errorFile->readText(line, sizeof line)) {
      if (!errorFile->failed() || lineAt < 0) break;
      if (!reopenAt(lineAt + pictIO::kBufferSize)) return nullptr;
      skipping = true;
      continue;
    }
    if (skipping) {
      skipping = false;  // the rest of the long line
      continue;
    }
    if (entryNumber(line) == n) {
      lastFound = static_cast<std::int16_t>(n);
      nextPos = errorFile->rtell();
      return errorFile;
    }
  }
  return nullptr;
}

int userErr2(int n, const char* inserts, int count) {
  if (boxUp()) return 1;
  if (cG) cG->msgBoxUp = 1;
  std::string text;
  if (lookUp(n, text)) {
    putInserts(text, inserts, count);
  } else {
    char fallback[160];
    std::snprintf(fallback, sizeof fallback,
                  "No message for this error no. %d.  Check if ERROR.INT file is in your installation directory.", n);
    text = fallback;
  }
  std::string caption = cG ? cG->title : "";
  caption += " - ";
  char num[24];
  int pos = 0;
  csc0(n, num, pos);
  caption += num;
  bool question = (n / 100) % 10 == 9;
  int r = MessageBox(nullptr, text.c_str(), caption.c_str(),
                     MB_TASKMODAL | MB_ICONEXCLAMATION | (question ? MB_OKCANCEL : MB_OK));
  if (cG) cG->msgBoxUp = 0;
  return r == IDOK ? 0 : 1;
}

int error(int n) {
  if (boxUp()) return 0;
  if (n == lastError) {
    if (errorRepeats < 0x7FFF) ++errorRepeats;
    if (errorRepeats > 4) return 0;
  } else {
    lastError = static_cast<std::int16_t>(n);
    errorRepeats = 0;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Internal Error no. %d", n);
  guardedBox(text, "", MB_TASKMODAL | MB_ICONEXCLAMATION | MB_OK);
  return 0;
}

int checkError(int n, char* buffer, int size) {
  std::string text;
  if (!lookUp(n, text)) return 0;
  if (buffer && size > 0) {
    std::size_t k = text.size() < static_cast<std::size_t>(size - 1) ? text.size() : static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, text.data(), k);
    buffer[k] = 0;
  }
  return 1;
}

int memError(int site) {
  userErr2(3009);
  userErr2(site);
  return 0;
}

namespace {
int formattedBox(HWND owner, const char* caption, UINT buttons, const char* format, va_list args) {
  char text[256];
  std::vsnprintf(text, sizeof text, format ? format : "", args);
  return MessageBox(owner, text, caption ? caption : "", MB_TASKMODAL | MB_ICONEXCLAMATION | buttons);
}
}  // namespace

void OkMsgBox(HWND owner, const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  formattedBox(owner, caption, MB_OK, format, args);
  va_end(args);
}

int OkMsgBoxC(HWND owner, const char* caption, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int r = formattedBox(owner, caption, MB_OKCANCEL, format, args);
  va_end(args);
  return r;
}

void userErrStack(int n) {
  if (errorStacked < kErrorStackSize) errorArray[errorStacked++] = static_cast<std::int16_t>(n);
}

unsigned char* reallocUchar(unsigned char* buffer, int& size, int newSize) {
  if (buffer && newSize == size) return buffer;
  int old = buffer ? size : 0;
  if (newSize < 0) newSize = 0;
  unsigned char* grown = cHeapNew(new (std::nothrow) unsigned char[newSize > 0 ? newSize : 1], 11);
  if (!grown) return buffer;  // reported; the caller keeps what it had
  int keep = old < newSize ? old : newSize;
  if (keep > 0) std::memcpy(grown, buffer, static_cast<std::size_t>(keep));
  if (newSize > keep) std::memset(grown + keep, 0, static_cast<std::size_t>(newSize - keep));
  cHeapDeleteArray(buffer);
  size = newSize;
  return grown;
}

void catcher(int) { error(10101); }
