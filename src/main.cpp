// The program: Qt's application object around the program entry.
#include <QApplication>

#include <csignal>

#include "platform/window.h"
#include "shell/frame.h"

#if defined(__SANITIZE_ADDRESS__)
// The session bus library keeps a buffer until the process ends; the leak checker of a sanitizer
// build would report it on every close. Our own leaks are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  // A file written past the user's file-size limit is a failed write, reported as such by its
  // writer, not the end of the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  std::string cmdLine;
  for (int i = 1; i < argc; ++i) cmdLine += (i > 1 ? " " : "") + std::string(argv[i]);
  return WINMAIN(plat::programInstance(), nullptr, cmdLine.c_str(), SW_SHOWNORMAL);
}
