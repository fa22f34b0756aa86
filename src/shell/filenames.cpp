/*
 * Tests and rewrites plan file names, and finds and copies the files they name. The name functions
 * take a path apart through baseStart and extDot, so a '.' in a folder name is not taken for an
 * extension, and letters put in go through likeCase. Questions to the user and reports of a failed
 * write go through userErr and tellNotWritten.
 */
#include "shell/filenames.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "geometry/filedlg.h"
#include "shell/planfile.h"
#include "shell/usererr.h"

namespace {

// A replaced digit or sign counts as upper case: 'L' put over 'b' gives 'l', over '3' it gives
// 'L'.
char likeCase(char put, char replaced) {
  return std::islower(static_cast<unsigned char>(replaced)) ? static_cast<char>(std::tolower(put))
                                                              : static_cast<char>(std::toupper(put));
}

bool sameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

std::size_t baseStart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// Where the extension's '.' is in the last path component (not its first character), or npos.
std::size_t extDot(const std::string& path) {
  const std::size_t base = baseStart(path);
  const std::size_t dot = path.find_last_of('.');
  // A '.' before base belongs to a folder, and one at base begins a name such as ".PL1"; neither
  // starts an extension.
  if (dot == std::string::npos || dot <= base) return std::string::npos;
  return dot;
}

// Whether the name ends in '.', the two letters (either case) and a digit 0 to 4.
bool endsLike(const std::string& name, char a, char b) {
  const std::size_t n = name.size();
  if (n < 4 || extDot(name) != n - 4) return false;
  const char d = name[n - 1];
  return sameLetter(name[n - 3], a) && sameLetter(name[n - 2], b) && d >= '0' && d <= '4';
}

}  // namespace

std::string fileExtension(const std::string& path) {
  const std::size_t dot = extDot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string withExtLetters(const std::string& name, std::size_t at, const std::string& letters) {
  std::string out = name;
  std::size_t dot = extDot(out);
  if (dot == std::string::npos) {
    dot = out.size();
    out += '.';
  }
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // With "house.pl1", at 1 and "A", dot is 5 and k is 7, so 'l' becomes 'a': "house.pa1".
    const std::size_t k = dot + 1 + at + i;
    if (k < out.size())
      out[k] = std::isalpha(static_cast<unsigned char>(letters[i])) ? likeCase(letters[i], out[k]) : letters[i];
    else
      out += letters[i];
  }
  return out;
}

std::string floorFileName(const std::string& name, int floor) {
  if (name.empty()) return name;
  std::string out = name;
  out.back() = static_cast<char>('0' + floor);
  return out;
}

int planFloorOf(const std::string& name) { return endsLike(name, 'P', 'L') ? name.back() - '0' : -1; }

bool fileExists(const std::string& path) { return !path.empty() && ::access(path.c_str(), F_OK) == 0; }

std::string existingFile(const std::string& path) {
  if (fileExists(path)) return path;
  const std::size_t base = baseStart(path), dot = extDot(path);
  if (dot == std::string::npos) return std::string();
  const std::string folder = base ? path.substr(0, base) : std::string("./");
  std::error_code ec;
  // An unreadable folder sets ec and ends the search with an empty result.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // The stem must match exactly, case included; the equal lengths also keep path[base + i] in
    // range below.
    if (entry.size() != path.size() - base || entry.compare(0, dot - base, path, base, dot - base) != 0) continue;
    bool same = true;
    for (std::size_t i = dot - base; i < entry.size() && same; ++i) same = sameLetter(entry[i], path[base + i]);
    if (same) return path.substr(0, base) + entry;
  }
  return std::string();
}

int16 nameCheck(std::string& name) {
  if (name.size() < 2) return 2;
  const std::size_t n = name.size();
  // Done before the test below, so "house.PB2" becomes "house.PL2" and passes without a question.
  if (n >= 4 && extDot(name) == n - 4 && sameLetter(name[n - 3], 'P') && sameLetter(name[n - 2], 'B'))
    name[n - 2] = likeCase('L', name[n - 2]);
  if (endsLike(name, 'P', 'L') || endsLike(name, 'L', 'A')) return 0;
  if (userErr(30923)) return 3;
  const std::size_t dot = extDot(name);
  if (dot == std::string::npos) {
    name += ".PL1";
  } else {
    const std::string ext = name.substr(dot + 1);
    std::string put = ".";
    const char pl1[] = "PL1";
    // "house.dwg" becomes "house.pl1": the two letters follow the old case, the digit is fixed.
    for (int i = 0; i < 3; ++i)
      put += i < static_cast<int>(ext.size()) && i < 2 ? likeCase(pl1[i], ext[static_cast<std::size_t>(i)]) : pl1[i];
    name = name.substr(0, dot) + put;
  }
  return 1;
}

int16 cmpPlanFileNames(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return 0;
  const std::size_t n = a.size();
  const bool ext = n >= 4 && a[n - 4] == '.' && b[n - 4] == '.';
  // upto takes in the '.', so "a.PL1" and "a.PB3" are compared over "a." and count as equal.
  const std::size_t upto = ext ? n - 3 : n;
  return a.compare(0, upto, b, 0, upto) == 0 ? 1 : 0;
}

int16 copyFile(const std::string& target, const std::string& source) {
  // The source is opened first, so a missing one leaves an existing target untouched. Opening the
  // target empties it, so the two must be different files.
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) return 0;
  std::FILE* out = std::fopen(target.c_str(), "wb");
  const auto tell = [&]() {
    tellNotWritten(target, "the plan under its new name",
                   std::string("the copy of ") + getFileName(source.c_str()) + ", which stays under its old name");
  };
  if (!out) {
    std::fclose(in);
    tell();
    return 0;
  }
  char buf[8192];
  bool ok = true;
  for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, in)) > 0;)
    if (std::fwrite(buf, 1, got, out) != got) ok = false;
  // fread gives 0 at the end and on an error alike; ferror tells them apart.
  ok = !std::ferror(in) && ok;
  std::fclose(in);
  // fclose writes out what is still buffered, so a full disk may show only here. It stands first
  // so that the file is closed even when ok is false.
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::remove(target.c_str());
    tell();
    return 0;
  }
  return 1;
}
