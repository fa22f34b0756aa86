/*
 * Answers the Open and Save calls, either with a Qt file dialog or, while a ScriptedFileDialogs
 * lives, with the next path from its queue. Both ways read the caller's filters through
 * fileFilters and pass the chosen path to finish, which writes it back into the OPENFILENAME. The
 * caller's record is thus both input and output, and what is needed from it is read before finish
 * overwrites the file buffer.
 */
#include "platform/filedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QFileInfo>
#include <QStringList>
#include <cstring>

#include "platform/msgbox.h"

namespace plat {
namespace {

// Non-null means that no Qt dialog is opened.
ScriptedFileDialogs* scripted = nullptr;

// The file buffer doubles as input, so it must hold a terminated string, even if an empty one,
// when the call is made.
std::string initialName(const OPENFILENAME& ofn) {
  return ofn.lpstrFile ? std::string(ofn.lpstrFile) : std::string();
}

// The name part of a path; the extension only in that part.
std::size_t nameStart(const std::string& p) {
  // Only the forward slash separates folders. For "/a.b/c" the name starts at 5.
  std::size_t s = p.find_last_of('/');
  return s == std::string::npos ? 0 : s + 1;
}

// Fills in the caller's record from the chosen path; FALSE when it does not fit.
BOOL finish(OPENFILENAME* ofn, std::string path, std::string* problem) {
  std::size_t name = nameStart(path);
  std::size_t dot = path.find('.', name);
  // The search for a dot began at the name, so dots in folders do not count: "/a.b/plan" with
  // "dxf" becomes "/a.b/plan.dxf".
  if (dot == std::string::npos && ofn->lpstrDefExt && *ofn->lpstrDefExt) {
    path += ".";
    path += ofn->lpstrDefExt;
    dot = path.find('.', name);
  }
  // Counts the terminator, and keeps the path short enough for the WORD offsets below. Nothing has
  // been written yet, so a refusal leaves the caller's record as it was.
  if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile || path.size() > 0xFFFF) {
    if (problem) *problem = "the name does not fit the buffer";
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  ofn->nFileOffset = static_cast<WORD>(name);
  std::size_t lastDot = path.rfind('.');
  // The offset just past the last dot of the name, or 0 without one. "/a.b/plan.tar.gz" gives 5
  // for the name and 14 for the extension.
  ofn->nFileExtension = lastDot != std::string::npos && lastDot >= name ? static_cast<WORD>(lastDot + 1) : 0;
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::string title = path.substr(name);
    // The limit includes the terminator, so a longer title is cut: "plan.dxf" with room for 5
    // becomes "plan".
    std::size_t n = std::min<std::size_t>(title.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, title.data(), n);
    ofn->lpstrFileTitle[n] = 0;
  }
  return TRUE;
}

QString qtFilter(const std::pair<std::string, std::string>& f) {
  return QString::fromLocal8Bit(qtNameFilter(f.first, f.second).c_str());
}

BOOL runQt(OPENFILENAME* ofn, bool save) {
  auto filters = fileFilters(*ofn);
  QStringList list;
  for (const auto& f : filters) list << qtFilter(f);
  bool custom = ofn->lpstrCustomFilter && *ofn->lpstrCustomFilter;
  // Filter numbers start at 1, with 0 standing for the custom filter. A custom filter is entry 0
  // of the list, so the number is already the index; without one it is reduced by one, so number 2
  // means list[1].
  int index = custom ? (ofn->nFilterIndex == 0 ? 0 : static_cast<int>(ofn->nFilterIndex))
                     : (ofn->nFilterIndex > 0 ? static_cast<int>(ofn->nFilterIndex) - 1 : 0);
  // A dialog that has just ended is still the active window until it is deleted, which may happen
  // while this one runs: the file dialog is not made its child, and is kept on the heap so that a
  // parent that goes away takes it along safely (that counts as Cancel).
  QWidget* parent = QApplication::activeWindow();
  while (parent && !parent->isVisible()) parent = parent->parentWidget();
  QPointer<QFileDialog> box = new QFileDialog(parent, QString::fromLocal8Bit(ofn->lpstrTitle ? ofn->lpstrTitle : ""));
  QFileDialog& dlg = *box;
  dlg.setNameFilters(list);
  if (index >= 0 && index < list.size()) dlg.selectNameFilter(list[index]);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : (ofn->Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                                  : QFileDialog::AnyFile);
  if (!(ofn->Flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
  if (ofn->lpstrInitialDir) dlg.setDirectory(QString::fromLocal8Bit(ofn->lpstrInitialDir));
  std::string init = initialName(*ofn);
  // A pattern such as "*.dxf" in the buffer is not a file that could be preselected.
  if (!init.empty() && init.find_first_of("*?") == std::string::npos) dlg.selectFile(QString::fromLocal8Bit(init.c_str()));
  if (ofn->lpstrDefExt) dlg.setDefaultSuffix(QString::fromLocal8Bit(ofn->lpstrDefExt));
  const int answer = dlg.exec();
  // Null when the parent was deleted during exec and took the dialog along. The reference dlg is
  // dead then too, so this test must come before any further use.
  if (!box) return FALSE;
  const QStringList files = box->selectedFiles();
  // Looked up by text, so of two equal filters the first is reported. If none matches, the
  // caller's number stays unchanged.
  const int chosen = static_cast<int>(list.indexOf(box->selectedNameFilter()));
  delete box;
  if (answer != QDialog::Accepted || files.isEmpty()) return FALSE;
  if (chosen >= 0) ofn->nFilterIndex = static_cast<DWORD>(custom ? chosen : chosen + 1);
  return finish(ofn, files.first().toLocal8Bit().toStdString(), nullptr);
}

}  // namespace

// Qt separates patterns by spaces where the caller uses semicolons: "Drawings" with "*.dxf;*.dwg"
// gives "Drawings (*.dxf *.dwg)".
std::string qtNameFilter(const std::string& description, const std::string& pattern) {
  std::string pat = pattern;
  for (char& c : pat)
    if (c == ';') c = ' ';
  // Qt takes the patterns from the parentheses that end the text: a description that ends in its
  // own pattern already ("DXF Files (*.DXF)") is shown as it stands, not with the pattern twice.
  const std::string own = "(" + pat + ")";
  if (description.size() >= own.size() && description.compare(description.size() - own.size(), own.size(), own) == 0)
    return description;
  return description + " " + own;
}

std::vector<std::pair<std::string, std::string>> fileFilters(const OPENFILENAME& ofn) {
  std::vector<std::pair<std::string, std::string>> out;
  // The custom pair goes first; the index arithmetic in runQt depends on that.
  if (ofn.lpstrCustomFilter && *ofn.lpstrCustomFilter) {
    const char* d = ofn.lpstrCustomFilter;
    const char* p = d + std::strlen(d) + 1;
    out.emplace_back(d, p);
  }
  // The filter is a run of description and pattern strings, each ending in a zero byte, closed by
  // an empty description. Each description needs a pattern after it, or the walk would leave the
  // buffer.
  for (const char* d = ofn.lpstrFilter; d && *d;) {
    const char* p = d + std::strlen(d) + 1;
    out.emplace_back(d, p);
    d = p + std::strlen(p) + 1;
  }
  return out;
}

ScriptedFileDialogs::ScriptedFileDialogs() : previous_(scripted) { scripted = this; }
ScriptedFileDialogs::~ScriptedFileDialogs() { scripted = previous_; }

BOOL ScriptedFileDialogs::run(OPENFILENAME* ofn, bool save) {
  Shown sh;
  sh.save = save;
  sh.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  sh.filters = fileFilters(*ofn);
  sh.filterIndex = ofn->nFilterIndex;
  sh.initialName = initialName(*ofn);
  sh.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  sh.flags = ofn->Flags;
  std::string path;
  // An empty queue or an empty path acts as Cancel: the call returns FALSE and no problem is
  // noted.
  if (!queue_.empty()) {
    path = queue_.front();
    queue_.pop_front();
  }
  BOOL ok = FALSE;
  if (!path.empty()) {
    QFileInfo fi(QString::fromLocal8Bit(path.c_str()));
    // The first check that fails supplies the problem, and the caller's record is left alone.
    if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !fi.exists()) {
      sh.problem = "the file does not exist";
    } else if ((ofn->Flags & OFN_PATHMUSTEXIST) && !fi.dir().exists()) {
      sh.problem = "the folder does not exist";
    } else if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && fi.exists() &&
               MessageBox(ofn->hwndOwner, (path + " already exists.\nDo you want to replace it?").c_str(),
                          sh.title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
      sh.problem = "replacing was refused";
    } else {
      ok = finish(ofn, path, &sh.problem);
      if (ok) sh.answer = ofn->lpstrFile;
    }
  }
  // Recorded for cancelled and refused calls as well, so a test can see what was asked for.
  shown_.push_back(sh);
  return ok;
}

}  // namespace plat

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (!ofn) return FALSE;
  return plat::scripted ? plat::scripted->run(ofn, false) : plat::runQt(ofn, false);
}

BOOL GetSaveFileName(OPENFILENAME* ofn) {
  if (!ofn) return FALSE;
  return plat::scripted ? plat::scripted->run(ofn, true) : plat::runQt(ofn, true);
}
