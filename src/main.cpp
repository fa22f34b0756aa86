// The program: a Qt application around the MDI frame.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "platform/loadstring.h"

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
