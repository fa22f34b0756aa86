/*
 * Keeps INI settings in memory as lists of lines and answers reads, writes and deletions from
 * them. A call turns its file name into a path, and linesOf gives the parsed lines for that path
 * from one shared map, reading the disk only when its copy may be out of date. Lookups then search
 * those lines, while writes edit them in place and mark the file changed. Nothing reaches the disk
 * until profileFlush writes out the changed files. Because each line keeps its original text,
 * comments and layout survive a rewrite.
 */
#include "platform/profile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>
#include <ctime>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace plat {

// A variable that is set but empty counts as unset. Without HOME the folder falls back to
// ./.config/Vandotes under the working directory.
std::string settingsDir() {
  std::string dir;
  if (const char* h = std::getenv("VANDOTES_HOME"); h && *h) {
    dir = h;
  } else if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
    dir = std::string(x) + "/Vandotes";
  } else {
    const char* home = std::getenv("HOME");
    dir = std::string(home && *home ? home : ".") + "/.config/Vandotes";
  }
  std::error_code ec;
  // The error code form does not throw on a file system error; a folder that could not be made
  // shows up later, when writeLines cannot open its file.
  fs::create_directories(dir, ec);
  return dir;
}

std::string profilePath(const char* file) {
  std::string f = file ? file : "";
  // Any slash makes it a path, so "./a.ini" is relative to the working directory. The returned
  // string is also the cache key, so spell a file's path the same way everywhere.
  if (f.find('/') != std::string::npos) return f;
  return settingsDir() + "/" + f;
}

}  // namespace plat

namespace {

bool equalNoCase(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  // tolower is undefined for negative values, hence the casts to unsigned char for bytes above
  // 127.
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// One line of the file as it stands; comments, blank and unreadable lines are kept verbatim.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string text;   // the line as read (or as written for new lines)
  std::string name;   // section name, or key
  std::string value;  // entry value
};

std::vector<Line> parse(const std::string& path) {
  std::vector<Line> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  std::string raw;
  while (std::getline(in, raw)) {
    // Drops the CR of a CRLF ending; writeLines ends lines with LF alone, so a rewritten file
    // loses its CRs.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line l;
    l.text = raw;
    std::string t = trim(raw);
    if (t.size() >= 2 && t.front() == '[') {
      std::size_t close = t.find(']');
      // Without a closing bracket the line stays Other, even when it holds an equals sign: "[a=b"
      // is no entry.
      if (close != std::string::npos) {
        l.kind = Line::Section;
        l.name = trim(t.substr(1, close - 1));
      }
    } else if (!t.empty() && t.front() != ';') {
      std::size_t eq = t.find('=');
      // Only the first equals sign splits, so "k=a=b" gives key k and value a=b. A line starting
      // with one has no key and stays Other.
      if (eq != std::string::npos && eq > 0) {
        l.kind = Line::Entry;
        l.name = trim(t.substr(0, eq));
        l.value = trim(t.substr(eq + 1));
      }
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

// The index range [begin, end) of the entries of the first section of that name, or nothing.
std::optional<std::pair<std::size_t, std::size_t>> findSection(const std::vector<Line>& lines,
                                                               const char* section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == Line::Section && equalNoCase(lines[i].name, section)) {
      std::size_t e = i + 1;
      while (e < lines.size() && lines[e].kind != Line::Section) ++e;
      // The range starts after the header, so first - 1 is the header's own index, which section
      // removal relies on. A section without lines gives an empty range.
      return std::make_pair(i + 1, e);
    }
  }
  return std::nullopt;
}

std::optional<std::string> lookup(const std::vector<Line>& lines, const char* section, const char* key) {
  auto range = findSection(lines, section);
  if (!range) return std::nullopt;
  for (std::size_t i = range->first; i < range->second; ++i)
    if (lines[i].kind == Line::Entry && equalNoCase(lines[i].name, key)) {
      std::string v = lines[i].value;
      // One matching pair of quotes is stripped on reading only; the stored line keeps them. The
      // size check stops a lone quote from matching itself.
      if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        v = v.substr(1, v.size() - 2);
      return v;
    }
  return std::nullopt;
}

int copyOut(const std::string& s, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(s.size()), size - 1);
  std::memcpy(buf, s.data(), static_cast<std::size_t>(n));
  buf[n] = 0;
  return n;
}

// A list of names, each zero-ended, then one more zero; cut to fit size, as the
// Windows call does (it then returns size - 2).
int copyList(const std::vector<std::string>& names, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  if (size == 1) {
    buf[0] = 0;
    return 0;
  }
  int pos = 0;
  for (const std::string& n : names) {
    for (char c : n) {
      // The last two bytes are held back for the closing zeros. With "ab" and "cd" in size 5, pos
      // is 3 when c comes up, so bytes 3 and 4 become zero and 3 is returned.
      if (pos >= size - 2) {
        buf[size - 2] = 0;
        buf[size - 1] = 0;
        return size - 2;
      }
      buf[pos++] = c;
    }
    // Reached only by an empty name, as from "[]", after the buffer has filled; a longer name is
    // caught in the loop above.
    if (pos >= size - 1) {
      buf[size - 2] = 0;
      buf[size - 1] = 0;
      return size - 2;
    }
    buf[pos++] = 0;
  }
  buf[pos] = 0;
  return pos;
}

bool writeLines(const std::string& path, const std::vector<Line>& lines) {
  // Written beside the file and renamed over it, so a failed write leaves the old file whole.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const Line& l : lines) out << l.text << '\n';
    // Buffered output may fail only when it is pushed out, so the flush must come before the
    // check.
    out.flush();
    if (!out) {
      out.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  // The block above has closed the stream by now, so the complete file is what gets renamed.
  fs::rename(tmp, path, ec);
  if (ec) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// Each settings file is parsed once and kept; changes stay in memory until profileFlush, which
// the frame calls at exit, so a session reads and writes a large file once each. A file whose
// stamp moved since it was read is read again; so is one changed within the last two seconds,
// as its stamp cannot tell two writes of one instant apart.
struct cachedFile {
  std::vector<Line> lines;
  bool read = false;
  bool dirty = false;
  // A missing file is remembered too, so it is not parsed again on each call.
  bool exists = false;
  struct stat st {};
};

std::map<std::string, cachedFile>& cache() {
  // Map nodes do not move when other files are added, so references from linesOf outlive such
  // inserts.
  static std::map<std::string, cachedFile> files;
  return files;
}

bool sameStamp(const struct stat& a, const struct stat& b) {
  // The inode catches a file replaced by rename, and the change time catches one whose
  // modification time was set back.
  return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::vector<Line>& linesOf(const std::string& path) {
  cachedFile& c = cache()[path];
  // Unsaved edits take precedence: the disk is not looked at until they are flushed.
  if (c.dirty) return c.lines;
  struct stat now {};
  const bool exists = ::stat(path.c_str(), &now) == 0;
  // A modification time in the future gives a negative difference and so counts as fresh too.
  const bool fresh = exists && std::time(nullptr) - now.st_mtim.tv_sec < 2;
  if (!c.read || exists != c.exists || (exists && (fresh || !sameStamp(now, c.st)))) {
    c.lines = parse(path);
    c.read = true;
    c.exists = exists;
    // This stamp was taken before parsing, so a write that lands in between still differs from it
    // at the next call.
    c.st = now;
    ++plat::profileStats().reads;
  }
  return c.lines;
}

void flushAtExit() { plat::profileFlush(); }

// Marks a file changed; it is written by the next profileFlush, at the latest when the
// program ends.
BOOL changed(const std::string& path) {
  // Registered once, at the first change. linesOf must have run before, so that the map is built
  // earlier than this registration and the handler runs before the map is destroyed.
  static const bool registered = std::atexit(flushAtExit) == 0;
  (void)registered;
  cache()[path].dirty = true;
  return TRUE;
}

}  // namespace

namespace plat {

profileCounts& profileStats() {
  static profileCounts counts;
  return counts;
}

bool profileFlush() {
  bool ok = true;
  for (auto& [path, c] : cache()) {
    if (!c.dirty) continue;
    if (!writeLines(path, c.lines)) {
      // The file stays dirty, so the next flush tries it again, and the remaining files are still
      // written.
      ok = false;
      continue;
    }
    ++profileStats().writes;
    c.dirty = false;
    // The rename gave the path a new inode and times; without a new stamp, linesOf would take this
    // write for an outside change.
    c.exists = ::stat(path.c_str(), &c.st) == 0;
  }
  return ok;
}

}  // namespace plat

int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf, int size,
                            const char* file) {
  const std::vector<Line>& lines = linesOf(plat::profilePath(file));
  if (!section) {
    std::vector<std::string> names;
    for (const Line& l : lines)
      if (l.kind == Line::Section) names.push_back(l.name);
    return copyList(names, buf, size);
  }
  if (!key) {
    std::vector<std::string> names;
    if (auto range = findSection(lines, section))
      for (std::size_t i = range->first; i < range->second; ++i)
        if (lines[i].kind == Line::Entry) names.push_back(lines[i].name);
    return copyList(names, buf, size);
  }
  auto v = lookup(lines, section, key);
  // The default applies only when the key is missing; "key=" gives an empty string.
  return copyOut(v ? *v : std::string(def ? def : ""), buf, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  if (!section || !key) return def;
  auto v = lookup(linesOf(plat::profilePath(file)), section, key);
  if (!v) return def;
  const std::string& s = *v;
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  long long n = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    n = n * 10 + (s[i++] - '0');
    // Clamping at each digit keeps n from overflowing however long the number is: "99999999999"
    // gives 2147483647, and with a minus sign -2147483647.
    if (n > 0x7FFFFFFF) n = 0x7FFFFFFF;
  }
  return static_cast<int>(neg ? -n : n);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file) {
  if (!section) return FALSE;
  std::string path = plat::profilePath(file);
  std::vector<Line>& lines = linesOf(path);
  auto range = findSection(lines, section);
  if (!key) {
    if (range) lines.erase(lines.begin() + static_cast<long>(range->first - 1),
                           lines.begin() + static_cast<long>(range->second));
    return changed(path);
  }
  Line entry;
  if (value) {
    entry.kind = Line::Entry;
    entry.name = key;
    entry.value = value;
    entry.text = std::string(key) + "=" + value;
  }
  if (!range) {
    // Removing a key from a section that does not exist changes nothing, so the file is not
    // marked.
    if (!value) return TRUE;
    if (!lines.empty() && !trim(lines.back().text).empty()) lines.push_back(Line{});
    Line head;
    head.kind = Line::Section;
    head.name = section;
    head.text = std::string("[") + section + "]";
    lines.push_back(head);
    lines.push_back(entry);
    return changed(path);
  }
  for (std::size_t i = range->first; i < range->second; ++i) {
    if (lines[i].kind == Line::Entry && equalNoCase(lines[i].name, key)) {
      if (value)
        lines[i] = entry;
      else
        lines.erase(lines.begin() + static_cast<long>(i));
      // Only the first match is touched, the same one lookup finds. Returning at once also matters
      // because erase shifts the later indexes.
      return changed(path);
    }
  }
  if (!value) return TRUE;
  // A new key goes after the section's last entry, before the blank lines that part it from the next.
  std::size_t at = range->second;
  while (at > range->first && lines[at - 1].kind == Line::Other && trim(lines[at - 1].text).empty()) --at;
  // For "[a]", "x=1", a blank line and "[b]", the range is 1 to 3; at steps back from 3 to 2,
  // putting the new key right under x=1.
  lines.insert(lines.begin() + static_cast<long>(at), entry);
  return changed(path);
}

int GetProfileString(const char* section, const char* key, const char* def, char* buf, int size) {
  // The name has no slash, so profilePath places it in settingsDir().
  return GetPrivateProfileString(section, key, def, buf, size, "WIN.INI");
}
int GetProfileInt(const char* section, const char* key, int def) {
  return GetPrivateProfileInt(section, key, def, "WIN.INI");
}
BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, "WIN.INI");
}
