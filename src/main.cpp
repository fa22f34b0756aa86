// The program: a Qt application around the MDI frame.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "platform/loadstring.h"

#if defined(__SANITIZE_ADDRESS__)
// The session bus library keeps a buffer until the process ends; the leak checker of a sanitizer
// build would report it on every close. Our own leaks are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow frame;
  frame.setWindowTitle(QString::fromStdString(plat::loadString(10)));
  auto* client = new QMdiArea(&frame);
  frame.setCentralWidget(client);
  frame.resize(1024, 768);
  frame.show();
  return app.exec();
}
