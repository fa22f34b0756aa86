#include "shell/autosave.h"

#include <unistd.h>

#include <filesystem>
#include <set>

#include "CADN/picture.h"
#include "geometry/graphics.h"
#include "geometry/pictio.h"
#include "plan/plan.h"
#include "platform/timer.h"
#include "shell/filenames.h"
#include "shell/globals.h"
#include "shell/planfile.h"
#include "shell/usererr.h"
#include "shell/windarray.h"

namespace {

std::set<std::string>& sessionPlans() {
  static std::set<std::string> names;
  return names;
}
std::set<std::string>& sessionTemps() {
  static std::set<std::string> names;
  return names;
}
std::string& tempDir() {
  static std::string dir;
  return dir;
}

bool extStartsWith(const std::string& name, char a, char b) {
  const std::string ext = fileExtension(name);
  return ext.size() >= 2 && std::toupper(static_cast<unsigned char>(ext[0])) == a &&
         std::toupper(static_cast<unsigned char>(ext[1])) == b;
}

void toBackup(const std::string& path) {
  if (!fileExists(path)) return;
  // An auto-save's drawing goes with it, to the name where the backup plan finds its drawing;
  // moved first, so that the plan is never without it.
  const std::string drawing = picture::cadFileName(path), backupDrawing = picture::cadFileName(backupName(path));
  if (drawing != backupDrawing && fileExists(drawing)) ::rename(drawing.c_str(), backupDrawing.c_str());
  pictIO io;
  io.pathName = path;
  io.makePBK();
}

// The plan file names of each floor of name (whose extension ends in the floor digit).
std::string floorVariant(const std::string& name, int floor, const char* letters) {
  return floorFileName(withExtLetters(name, 0, letters), floor);
}

}  // namespace

void noteSessionPlan(const std::string& name) {
  if (!name.empty()) sessionPlans().insert(std::filesystem::absolute(name).string());
}

std::string sessionTempDir() {
  std::error_code ec;
  // The folder may have gone with a cleanup (or with the system's sweep of old temporary files).
  if (!tempDir().empty() && !std::filesystem::is_directory(tempDir(), ec)) tempDir().clear();
  if (tempDir().empty()) {
    std::filesystem::path d = std::filesystem::temp_directory_path(ec) / ("vandotes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d, ec);
    tempDir() = d.string();
  }
  return tempDir();
}

void noteSessionTemp(const std::string& path) { sessionTemps().insert(path); }

void autoSaveCheck() {
  std::error_code ec;
  // Only the auto-save files of plans (".PA" and a floor digit), not any file whose extension
  // happens to begin so (UNIT.PAS).
  for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string ext = fileExtension(it->path().filename().string());
    if (ext.size() == 3 && ext[2] >= '0' && ext[2] <= '4' && it->is_regular_file(ec) &&
        extStartsWith(it->path().filename().string(), 'P', 'A')) {
      userErr(30015);
      return;
    }
  }
}

void autoSaveInit(windArray* s) {
  if (!s) return;
  s->saveTime = static_cast<int32>(GetTickCount());
  s->saveCount = -1;
  s->saveDue = 0;
  plan* p = dynamic_cast<plan*>(s->mPlan);
  if (!p || !extStartsWith(p->fileName, 'P', 'L')) return;
  if (!SetTimer(s->hWnd, 1, kAutoSaveMs, nullptr)) {
    userErr(30010);
    return;
  }
  s->saveCount = 0;
}

void autoSaveNamed(const masterPlan* p) {
  for (int i = 0; p && wA && i < kWindowSlots; ++i) {
    windArray& s = wA[i];
    // Zoom windows never auto-save; windows that already do keep their timer and their minute.
    if (!s.hWnd || s.mPlan != p || s.saveCount >= 0 || (s.kind != 1 && s.kind != 4)) continue;
    if (cG && s.hWnd == cG->hwndZoom) continue;
    autoSaveInit(&s);
  }
}

void autoSaveTimer(windArray* s) {
  if (s) s->saveDue = 1;
}

void autoSaveRelease() {
  if (!wAp || !wAp->saveDue) return;
  wAp->saveDue = 0;
  autoSaveFile();
}

void autoSaveFile() {
  windArray* s = wAp;
  plan* p = currentPlan();
  if (!s || !p || s->saveCount == -1) return;
  const int32 now = static_cast<int32>(GetTickCount());
  if (s->saveCount == p->changeCount) {
    s->saveTime = now;
    return;
  }
  if (now - s->saveTime < kAutoSaveMs) return;
  const std::string name = withExtLetters(p->fileName, 1, "A");
  const int16 count = p->changeCount;
  // The new auto-save replaces the last one in one step; turning the last one into a backup
  // would destroy the backup that Save made of the plan file.
  const int r = savePlanFile(*p, name, kQuietSave, false);
  p->changeCount = count;
  if (r != 0) {
    // The state stays as it was, so the next release tries again.
    userErr(30014);
    return;
  }
  s->saveTime = now;
  s->saveCount = count;
  p->saveCount = static_cast<int16>(p->saveCount + 4);
  noteSessionPlan(p->fileName);
}

void autoSaveStop(windArray* s) {
  if (!s || s->saveCount < 0) return;
  KillTimer(s->hWnd, 1);
  s->saveCount = -1;
}

void autoSaveDone(const std::string& houseName, int floors) {
  if (!extStartsWith(houseName, 'P', 'L')) return;
  for (int f = 0; f < floors && f < 5; ++f) toBackup(floorVariant(houseName, f, "PA"));
}

void autoSaveCleanup() {
  for (const std::string& name : sessionPlans()) {
    const std::string ext = fileExtension(name);
    if (ext.size() != 3) continue;
    for (int f = 0; f < 5; ++f) {
      toBackup(floorVariant(name, f, "PA"));
      const std::string undo = floorVariant(name, f, "TM");
      if (fileExists(undo)) ::unlink(undo.c_str());
    }
  }
  for (const std::string& t : sessionTemps()) ::unlink(t.c_str());
  if (!tempDir().empty()) {
    std::error_code ec;
    std::filesystem::remove(tempDir(), ec);  // only when nothing else is in it
    tempDir().clear();
  }
  sessionPlans().clear();
  sessionTemps().clear();
}
