// Saving a file so that its name holds a whole file at every moment, and a plan with its drawing
// and materials files as one unit.
//
// A plan's unit is its plan file and the two companions beside it: the CAD drawing and the
// materials file, each with a backup. A save writes every file of the unit to a temporary file
// and syncs it; then the plan's temporary file takes a "ready" name that says the unit is whole
// on the disk and which companions it has; then the old files are linked to their backup names,
// the companions are renamed into place (or removed, when the plan has none now) and the plan is
// renamed last. A save killed after the ready name is finished by the next use of the folder
// (cleanStaleTemps), one killed before it leaves the old unit and only temporary files, which that
// use removes. The plan file keeps a digest of each companion it was saved with, so that a reader
// can tell a companion of another save from its own.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CADN/picture.h"
#include "geometry/filedlg.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "output/materiallist.h"
#include "plan/plan.h"
#include "shell/planfile.h"
#include "shell/shelllink.h"

namespace {

double gSyncMillis = 0;  // what the last save spent in its syncs

void stepDone() {
  if (unitStepDone) unitStepDone();
}
constexpr std::size_t kNameMax = 255;  // bytes of one name in a folder

// Flushes a file (or a folder, so that a rename in it lasts) to the disk.
bool syncPath(const std::string& path, bool folder) {
  const auto t0 = std::chrono::steady_clock::now();
  const int fd = ::open(path.empty() ? "." : path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  gSyncMillis += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return closed && ok;
}

// Copies a file byte by byte into a new file, synced; for folders that cannot hold two names of
// one file.
bool copySynced(const std::string& from, const std::string& to, mode_t mode) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n && ok;) {
      const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else done += w;
    }
    if (!ok) break;
  }
  ok = ::fsync(out) == 0 && ok;
  ok = ::close(out) == 0 && ok;
  ::close(in);
  if (!ok) ::unlink(to.c_str());
  return ok;
}

void splitPath(const std::string& path, std::string& dir, std::string& base) {
  const std::size_t slash = path.find_last_of('/');
  dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  base = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint64_t digestStart() { return 1469598103934665603ull; }
std::uint64_t digestMore(std::uint64_t h, const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Room in a temporary name beyond its file's name: ".", ".", a process number, ".", a tag of up to
// three letters and ".tmp".
constexpr std::size_t kTempRoom = 1 + 1 + 10 + 1 + 3 + 4;

// The part of a temporary name that names its file: the file's own name, or for a name too long
// to leave room for the rest, its start and a digest of the whole, so that the temporary name stays
// within the folder's limit and still belongs to one file.
std::string tempStem(const std::string& base) {
  if (base.size() + kTempRoom <= kNameMax) return base;
  char hex[24];
  std::snprintf(hex, sizeof hex, "~%016llx",
                static_cast<unsigned long long>(
                    digestMore(digestStart(), reinterpret_cast<const unsigned char*>(base.data()), base.size())));
  return base.substr(0, kNameMax - kTempRoom - std::strlen(hex)) + hex;
}

// The temporary files of a file are ".<name>.<process>.<tag>.tmp" beside it: tags 0 to 99 for the
// file being written, "b" for a backup being made, and for a plan whose unit is ready "u" or "U"
// (the save makes backups) followed by one letter for the drawing and one for the materials file:
// "w" written, "n" none, "k" kept as it is.
std::string tempName(const std::string& dir, const std::string& base, const std::string& tag, long pid = ::getpid()) {
  return dir + "." + tempStem(base) + "." + std::to_string(pid) + "." + tag + ".tmp";
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Whether two names hold one file: the same file, or (where backups are copies) the same bytes.
bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  if (sa.st_size != sb.st_size) return false;
  bool okA = false, okB = false;
  return fileDigest(a, okA) == fileDigest(b, okB) && okA && okB;
}

// Makes `to` hold the file at `from`, beside its name first and renamed over it, so that both
// names hold a whole file at every moment; the file's own name is never taken away.
bool linkBackup(const std::string& from, const std::string& to) {
  std::string dir, base;
  splitPath(to, dir, base);
  const std::string temp = tempName(dir, base, "b");
  ::unlink(temp.c_str());
  bool made = ::link(from.c_str(), temp.c_str()) == 0;
  if (!made) {
    struct stat st {};
    made = ::stat(from.c_str(), &st) == 0 && copySynced(from, temp, st.st_mode);
  }
  if (made) stepDone();
  if (!made || ::rename(temp.c_str(), to.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  stepDone();
  return true;
}

// A file the user may not write, or that its owner made read-only, is not replaced behind
// anyone's back (a super-user may write anything, but the protection was meant).
bool mayReplace(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  return ::access(path.c_str(), W_OK) == 0 && (st.st_mode & 0222) != 0;
}

// Writes a file to a new temporary file beside path, every write checked; the file takes the mode
// of the one it will replace and is synced. The temporary name, or "" when body failed (b holds
// its answer) or the file could not be made (b is -2).
std::string writeTemp(const std::string& path, const std::function<int(pictIO&)>& body, int& b) {
  std::string dir, base;
  splitPath(path, dir, base);
  std::string temp;
  for (int i = 0; i < 100 && temp.empty(); ++i) {
    std::string t = tempName(dir, base, std::to_string(i));
    if (!exists(t)) temp = t;
  }
  pictIO io;
  b = -2;
  if (temp.empty() || io.open(temp.c_str(), 4, 0) < 0) return std::string();
  b = body(io);
  io.close();
  if (b >= 0 && io.writeFailed()) b = -1;
  struct stat old {};
  if (b >= 0 && ::stat(path.c_str(), &old) == 0 && ::chmod(temp.c_str(), old.st_mode & 07777) != 0) b = -1;
  if (b >= 0 && !syncPath(temp, false)) b = -1;
  if (b < 0) {
    ::unlink(temp.c_str());
    return std::string();
  }
  return temp;
}

// One companion of a plan in a save of its unit.
struct companion {
  std::string name;
  char state = 'k';   // 'w' written, 'n' the plan has none now, 'k' left as it is
  std::string temp;   // its written file while it waits to be renamed into place
};

// Puts a unit whose files are all on the disk in place: backups, companions, the plan last.
// recovering: the save is finished for a process that died, and any step may have been made.
// 0 done; -1 nothing was changed (the backups may be); -2 stopped after the first rename.
int commitUnit(const std::string& planTemp, const std::string& planName, std::vector<companion>& comps, bool backup,
               bool recovering) {
  const std::string planBackup = backupName(planName);
  const bool planThere = exists(planName);
  // The plan's backup is made after those of its companions: while the plan file and its backup
  // are two files, no companion has moved yet.
  if (backup && planBackup != planName && !(recovering && planThere && sameFile(planName, planBackup))) {
    // What the plan being replaced says of its companions: a file it was not saved with (damaged,
    // or of another save) is never moved over the backup of one it was.
    const companionMark old = planThere ? planFileMark(planName) : companionMark();
    for (std::size_t k = 0; k < comps.size(); ++k) {
      companion& c = comps[k];
      const std::string cb = backupName(c.name);
      if (c.state == 'k' || cb == c.name) continue;
      const std::uint8_t had = k == 0 ? old.drawing : old.materials;
      const std::uint64_t digest = k == 0 ? old.drawingDigest : old.materialsDigest;
      bool read = false;
      if (had == companionMark::file && exists(c.name) && !(c.state == 'w' && c.temp.empty()) &&
          (fileDigest(c.name, read) != digest || !read))
        continue;
      if (had != companionMark::none && exists(c.name)) {
        if (c.state == 'w' && c.temp.empty()) continue;  // already in place
        if (!sameFile(c.name, cb) && !linkBackup(c.name, cb)) return -1;
      } else if (planThere && had != companionMark::file) {
        // The older unit had no such file: neither has its backup.
        if (::unlink(cb.c_str()) != 0 && errno != ENOENT) return -1;
        stepDone();
      }
    }
    if (planThere && !linkBackup(planName, planBackup)) return -1;
  }
  for (companion& c : comps) {
    if (c.state == 'w' && !c.temp.empty()) {
      if (::rename(c.temp.c_str(), c.name.c_str()) != 0) return -2;
      c.temp.clear();
    } else if (c.state == 'n' && ::unlink(c.name.c_str()) != 0 && errno != ENOENT) {
      return -2;
    }
    stepDone();
  }
  if (::rename(planTemp.c_str(), planName.c_str()) != 0) return -2;
  stepDone();
  std::string dir, base;
  splitPath(planName, dir, base);
  syncPath(dir, true);
  return 0;
}

// The files whose temporary files belong to a save of path: path and its backup, and for a plan
// its drawing and materials files with theirs.
std::vector<std::string> unitNames(const std::string& path) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& n) {
    if (n.empty()) return;
    for (const std::string& m : names)
      if (m == n) return;
    names.push_back(n);
  };
  add(path);
  add(backupName(path));
  for (const std::string& c : {picture::cadFileName(path), matFileName(path)}) {
    add(c);
    add(backupName(c));
  }
  return names;
}

int gSaveDepth = 0;  // a save may write another file (the drawing) within it

int replaceFile(const std::string& path, bool quiet, bool backup, const std::function<int(pictIO&)>& body,
                int failMessage, const std::function<int()>& beforeReplace) {
  cleanStaleTemps(path);
  const bool existed = exists(path);
  if (!mayReplace(path)) return -2;
  int b = 0;
  const std::string temp = writeTemp(path, body, b);
  if (temp.empty()) {
    if (b == -2) return -2;
    if (b != -3 && !quiet && failMessage) userErr2(failMessage);
    return -1;
  }
  if (beforeReplace && beforeReplace() < 0) {
    ::unlink(temp.c_str());
    return -1;
  }
  std::vector<companion> none;
  if (commitUnit(temp, path, none, backup && existed, false) != 0) {
    ::unlink(temp.c_str());
    if (!quiet && failMessage) userErr2(failMessage);
    return -1;
  }
  return 0;
}

// The process of a dead save whose unit was ready ("<anything>.<process>.<u|U><d><m>.tmp"), or 0.
long readyProcess(const char* n, std::size_t size) {
  if (size < 4 + 4 + 2 || n[size - 8] != '.' || (n[size - 7] != 'u' && n[size - 7] != 'U')) return 0;
  for (int k = 6; k >= 5; --k)
    if (!std::strchr("wnk", n[size - static_cast<std::size_t>(k)]) || !n[size - static_cast<std::size_t>(k)]) return 0;
  std::size_t at = size - 8, digits = 0;
  while (at > 0 && std::isdigit(static_cast<unsigned char>(n[at - 1]))) --at, ++digits;
  if (digits == 0 || digits > 9 || at == 0 || n[at - 1] != '.') return 0;
  const long pid = std::stol(std::string(n + at, digits));
  if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return 0;
  return pid;
}

// A write past the file-size limit is to fail with its message like any other failed write, not
// end the program.
void ignoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace

void (*unitStepDone)() = nullptr;

std::uint64_t fileDigest(const std::string& path, bool& ok) {
  ok = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::uint64_t h = digestStart();
  unsigned char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return 0;
    }
    if (n == 0) break;
    h = digestMore(h, buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  ok = true;
  return h;
}

std::string unitTarget(const std::string& path) {
  std::string at = path;
  // A chain of links is followed as the system would follow it, a loop no further than it would.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(at.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return at;
    const std::string to(buf, static_cast<std::size_t>(n));
    std::string dir, base;
    splitPath(at, dir, base);
    at = to[0] == '/' ? to : dir + to;
  }
  return path;
}

void cleanStaleTemps(const std::string& named) {
  const std::string path = unitTarget(named);
  std::string dir, base;
  splitPath(path, dir, base);
  if (base.empty()) return;
  std::vector<std::string> heads;
  for (const std::string& n : unitNames(path)) {
    std::string d, b;
    splitPath(n, d, b);
    heads.push_back("." + tempStem(b) + ".");
  }
  struct stale {
    std::string name;
    std::size_t head;
    long pid;
    std::string tag;
  };
  // One pass of the folder's names with a test of their start: every open and save makes it, so
  // nothing is built for the names of other files.
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  std::vector<stale> found;
  std::vector<long> pending;
  while (const dirent* e = ::readdir(d)) {
    const char* n = e->d_name;
    if (n[0] != '.') continue;
    const std::size_t size = std::strlen(n);
    if (size < 4 || std::strcmp(n + size - 4, ".tmp") != 0) continue;
    // The ready file of any plan's unit: its process's temporary files wait for that plan's
    // next use, even where they are named after a file of this unit.
    if (const long pid = readyProcess(n, size); pid > 0) pending.push_back(pid);
    for (std::size_t h = 0; h < heads.size(); ++h) {
      const std::string& head = heads[h];
      if (size <= head.size() + 4 || std::strncmp(n, head.c_str(), head.size()) != 0) continue;
      // Only files of processes that are gone: a save running now keeps its file.
      const char* rest = n + head.size();
      std::size_t dot = 0;
      while (rest[dot] && rest[dot] != '.') ++dot;
      if (dot == 0 || dot > 9 || rest[dot] == 0) continue;
      bool digits = true;
      for (std::size_t i = 0; i < dot; ++i) digits = digits && std::isdigit(static_cast<unsigned char>(rest[i]));
      if (!digits) continue;
      const long pid = std::stol(std::string(rest, dot));
      if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
      const std::string tag(rest + dot + 1, n + size - 4);
      found.push_back({dir + n, h, pid, tag});
      break;
    }
  }
  ::closedir(d);
  // A save that died with its unit whole on the disk is finished: its plan's ready file says so.
  // Done after the pass: a folder changed while it is read may show a name twice or not at all.
  const std::vector<std::string> names = unitNames(path);
  const std::string drawing = picture::cadFileName(path), materials = matFileName(path);
  for (const stale& s : found) {
    if (s.head != 0 || s.tag.size() != 3 || (s.tag[0] != 'u' && s.tag[0] != 'U')) continue;
    std::vector<companion> comps(2);
    comps[0].name = drawing;
    comps[1].name = materials;
    bool sound = true;
    for (int k = 0; k < 2; ++k) {
      companion& c = comps[static_cast<std::size_t>(k)];
      c.state = s.tag[static_cast<std::size_t>(k) + 1];
      if (c.state != 'w' && c.state != 'n' && c.state != 'k') sound = false;
      if (c.state != 'w') continue;
      for (const stale& t : found)
        if (t.pid == s.pid && names[t.head] == c.name && !t.tag.empty() && std::isdigit(static_cast<unsigned char>(t.tag[0])))
          c.temp = t.name;
    }
    if (sound) commitUnit(s.name, path, comps, s.tag[0] == 'U', true);
  }
  for (const stale& s : found) {
    bool waits = false;
    for (long pid : pending) waits = waits || pid == s.pid;
    for (const stale& r : found)
      if (r.pid == s.pid && r.head == 0 && r.tag.size() == 3 && (r.tag[0] == 'u' || r.tag[0] == 'U')) waits = false;
    if (!waits) ::unlink(s.name.c_str());
  }
}

void tellNotWritten(const std::string& file, const std::string& saved, const std::string& notSaved) {
  std::string list;
  for (const std::string& s : {std::string(getFileName(file.c_str())), saved, notSaved}) list += s + '\0';
  list += '\0';
  userErr2(30027, list.c_str(), kInsertList);
}

double lastSaveSyncMillis() { return gSyncMillis; }

int saveFileReplacing(const std::string& path, bool quiet, bool backup, const std::function<int(pictIO&)>& body,
                      int failMessage, const std::function<int()>& beforeReplace) {
  ignoreFileSizeSignal();
  if (gSaveDepth == 0) gSyncMillis = 0;
  ++gSaveDepth;
  const int r = replaceFile(unitTarget(path), quiet, backup, body, failMessage, beforeReplace);
  --gSaveDepth;
  return r;
}

int savePlanFile(plan& p, const std::string& path, int flags, bool backup) {
  ignoreFileSizeSignal();
  gSyncMillis = 0;
  const bool quiet = (flags & kQuietSave) != 0;
  // Saved through a link, the file it names is replaced and the link stays; the companions are
  // the target's.
  const std::string target = unitTarget(path);
  cleanStaleTemps(target);
  if (!mayReplace(target)) return -2;

  std::vector<companion> comps(2);
  companion& drawing = comps[0];
  companion& materials = comps[1];
  drawing.name = picture::cadFileName(target);
  if (!(flags & 2)) drawing.state = p.cadPict && p.cadPict->figures.lastSlot() >= 0 ? 'w' : 'n';
  // Auto-saves and undo copies, which are quiet, leave the materials file alone: theirs would be
  // the plan's own.
  materials.name = matFileName(target);
  if (!(flags & 1) && !quiet && !materials.name.empty()) materials.state = p.matList ? 'w' : 'n';

  const auto dropTemps = [&]() {
    for (companion& c : comps)
      if (!c.temp.empty()) ::unlink(c.temp.c_str());
  };
  // What was not saved, and that nothing else was.
  const auto companionFailed = [&](const std::string& file) {
    dropTemps();
    if (!quiet)
      tellNotWritten(file, "nothing, the plan still holds your changes",
                     "the plan " + std::string(getFileName(path.c_str())) +
                         " with its drawing and materials list; the files on disk are as they were");
    return -1;
  };
  companionMark mark;
  const std::function<int(pictIO&)> writers[2] = {
      [&](pictIO& io) {
        p.cadPict->fileName = path;
        return p.cadPict->pictSave(io);
      },
      [&](pictIO& io) { return p.matList->matSave(io); },
  };
  for (int k = 0; k < 2; ++k) {
    companion& c = comps[static_cast<std::size_t>(k)];
    std::uint8_t& state = k == 0 ? mark.drawing : mark.materials;
    std::uint64_t& digest = k == 0 ? mark.drawingDigest : mark.materialsDigest;
    if (c.state == 'n') state = companionMark::none;
    if (c.state != 'w') continue;
    if (!mayReplace(c.name)) return companionFailed(c.name);
    int b = 0;
    c.temp = writeTemp(c.name, writers[k], b);
    bool read = false;
    if (!c.temp.empty()) digest = fileDigest(c.temp, read);
    if (c.temp.empty() || !read) return companionFailed(c.name);
    state = companionMark::file;
  }

  // planSave reports its own failure (and removes its file).
  const int16 changes = p.changeCount;
  setPlanWriteMark(mark.any() ? &mark : nullptr);
  int b = 0;
  std::string temp = writeTemp(target, [&](pictIO& io) { return p.planSave(io, flags) >= 0 ? 0 : -3; }, b);
  setPlanWriteMark(nullptr);
  if (temp.empty()) {
    dropTemps();
    p.changeCount = changes;
    if (b == -2) return -2;
    if (b == -1 && !quiet) userErr2(30009);
    return -1;
  }
  // A plan with no companion file before or after is one file, put in place in one step.
  bool unit = false;
  for (const companion& c : comps)
    unit = unit || c.state == 'w' || (c.state == 'n' && (exists(c.name) || (backup && exists(backupName(c.name)))));
  if (unit) {
    // From here on the unit is whole on the disk: a save killed now is finished by the next use
    // of the folder.
    std::string dir, base;
    splitPath(target, dir, base);
    const std::string ready =
        tempName(dir, base, std::string(1, backup ? 'U' : 'u') + drawing.state + materials.state);
    if (::rename(temp.c_str(), ready.c_str()) != 0) {
      ::unlink(temp.c_str());
      dropTemps();
      if (!quiet) userErr2(30009);
      p.changeCount = changes;
      return -1;
    }
    temp = ready;
    stepDone();
    syncPath(dir, true);
  }
  const int r = commitUnit(temp, target, comps, backup, false);
  if (r == -1) {
    ::unlink(temp.c_str());
    dropTemps();
  }
  // Stopped after the first rename, the ready file stays for the folder's next use to finish.
  if (r != 0) {
    if (!quiet) userErr2(30009);
    p.changeCount = changes;
    return -1;
  }
  return 0;
}
