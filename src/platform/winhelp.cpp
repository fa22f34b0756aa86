/*
 * Turns a help request into a file found on disk and passes it to the desktop through Qt, or
 * reports that none is there. The requests all pass one shared recorder pointer, which decides
 * between recording and opening. Only the file is opened: the command, context and key reach
 * nothing but the recorder.
 */
#include "platform/winhelp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/loadstring.h"
#include "platform/msgbox.h"

namespace plat {
namespace {
RecordedHelp* recorder = nullptr;
}

RecordedHelp::RecordedHelp() : previous_(recorder) { recorder = this; }
// Recorders nest as a stack, so they must be destroyed in reverse order of creation.
RecordedHelp::~RecordedHelp() { recorder = previous_; }

std::string findFileNoCase(const std::string& path) {
  QFileInfo fi(QString::fromLocal8Bit(path.c_str()));
  if (fi.exists()) return path;
  QDir dir = fi.dir();
  if (!dir.exists()) return {};
  for (const QString& name : dir.entryList(QDir::Files))
    if (name.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(name).toLocal8Bit().toStdString();
  return {};
}

}  // namespace plat

BOOL WinHelp(HWND owner, const char* file, UINT command, LPARAM data) {
  plat::HelpRequest r;
  r.command = command;
  if (command == HELP_CONTEXT) r.context = static_cast<long>(data);
  if (command == HELP_KEY && data) r.key = reinterpret_cast<const char*>(data);
  r.file = file ? plat::findFileNoCase(file) : std::string();
  if (command == HELP_QUIT) {
    if (plat::recorder) plat::recorder->add(r);
    return TRUE;
  }
  // The message box appears even while recording, and the recorded request then has an empty file.
  if (r.file.empty()) {
    if (plat::recorder) plat::recorder->add(r);
    MessageBox(owner, "Help is not installed.", plat::loadString(10).c_str(), MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }
  if (plat::recorder) {
    plat::recorder->add(r);
    return TRUE;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(r.file.c_str()))) ? TRUE : FALSE;
}
