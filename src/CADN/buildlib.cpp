/*
 * Compiles a text script into a library file of records, most of which open with a 16-bit size and
 * a class. The script's first line supplies the extension of the drawings; after it, a line
 * starting with a digit becomes a category and one starting with a space becomes an item copied
 * from its drawing. Output is written as the script is read, so an error stops the build with the
 * earlier records already in the file. A zero size ends each item's list and, once more, the
 * library.
 */
#include "CADN/buildlib.h"

#include <cctype>
#include <cstring>
#include <string>

#include "CADN/library.h"
#include "CADN/picture.h"
#include "geometry/filedlg.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "platform/bytes.h"

namespace {
using plat::i16At;

// Description, category and path are one shorter than their fields, which leaves room for a
// closing 0; the name may use all 12 bytes.
constexpr int kNameMax = 12, kDescrMax = 19, kCategoryMax = 21, kPathMax = 39;

// Leading spaces must stay, because libBuild recognises an item line by its first one.
std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
  return s;
}

// The fields after an item line's name: description (up to a double space), flag word, type.
struct itemFields {
  std::string descr, flags;
  int type = 0;
};

// The double space is what ends the description, so single spaces may occur inside it. "Hex bolt
// X.X 12" gives "Hex bolt", "X.X" and 12. Without a double space the whole text is description,
// with no flags and type 0.
bool parseRest(const std::string& rest, itemFields& f) {
  const std::size_t cut = rest.find("  ");
  f.descr = rest.substr(0, cut);
  if (f.descr.size() > static_cast<std::size_t>(kDescrMax)) f.descr.resize(kDescrMax);
  std::size_t at = cut == std::string::npos ? rest.size() : cut;
  while (at < rest.size() && rest[at] == ' ') ++at;
  const std::size_t flagEnd = rest.find(' ', at);
  f.flags = rest.substr(at, flagEnd == std::string::npos ? std::string::npos : flagEnd - at);
  at = flagEnd == std::string::npos ? rest.size() : flagEnd;
  while (at < rest.size() && rest[at] == ' ') ++at;
  int type = 0, digits = 0;
  for (; at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at])) && digits < 5; ++at, ++digits)
    type = type * 10 + (rest[at] - '0');
  f.type = type;
  return true;
}
}  // namespace

int libFlags(const char* word) {
  int flags = 0;
  // Stops at a space, at the end or after 16 characters. Characters other than a capital X just
  // hold a position: "X.X" gives 1 + 4 = 5.
  for (int b = 0; b < 16 && word[b] && word[b] != ' '; ++b)
    if (word[b] == 'X') flags |= 1 << b;
  return flags;
}

int libLoadObj(const char* name, const char* rest, pictIO& drawing, pictIO& library) {
  if (drawing.lseek(0, 0) != 0) return 0;
  int len = 0;
  const std::uint8_t* rec = drawing.readnext(len);
  if (!rec || len != picture::headerSize || i16At(rec + 2) != picture::headerType) return 0;
  std::uint8_t item[kItemHeaderSize];
  // Copied out before the drawing is read further, so the item does not depend on the record
  // buffer.
  std::memcpy(item, rec + 10, kItemHeaderSize);
  // A drawing whose figures do not end where its header says is damaged: nothing of it is taken.
  const long list = displayListAt(drawing);
  if (list < 0) return 0;
  itemFields f;
  parseRest(rest ? rest : "", f);
  plat::ByteWriter w(kItemHeaderSize);
  w.putBytes(0, item, kItemHeaderSize);
  // Size, class and the fields from byte 40 to 77 replace what the drawing held; the bytes between
  // 4 and 39 carry over from it.
  w.putI16(0, kItemHeaderSize);
  w.putI16(2, kItemClass);
  // A name of 12 characters fills its field without a closing 0, as the readers expect.
  std::uint8_t nameField[12] = {};
  std::memcpy(nameField, name, strnlen(name, kNameMax));
  w.putBytes(40, nameField, 12);
  w.putChars(52, f.descr, 20);
  w.putI16(72, libFlags(f.flags.c_str()));
  w.putI16(74, f.type);
  w.putI16(76, 0);
  if (library.write(reinterpret_cast<const char*>(w.data().data()), kItemHeaderSize) < 0) return 0;
  // Finding the list may have moved the file position, so it is set again before the records are
  // copied unchanged.
  if (drawing.lseek(list, 0) != list) return 0;
  while ((rec = drawing.readnext(len)) != nullptr)
    if (library.write(reinterpret_cast<const char*>(rec), len) < 0) return 0;
  const char end[2] = {0, 0};
  return library.write(end, 2) < 0 ? 0 : 1;
}

int libBuild(const char* scriptPath, int& errorNo) {
  errorNo = 0;
  std::string path = scriptPath ? scriptPath : "";
  std::string upper = path;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".BLD") != 0) {
    errorNo = 44;
    return 0;
  }
  pictIO script;
  if (script.open(path.c_str(), 0, 0) < 0) {
    errorNo = 44;
    return 0;
  }
  // The new extension follows the case of the script's last letter: parts.bld gives parts.plb,
  // PARTS.BLD gives PARTS.PLB.
  const std::string out = path.substr(0, path.size() - 4) + (std::islower(static_cast<unsigned char>(path.back())) ? ".plb" : ".PLB");
  pictIO lib;
  if (lib.open(out.c_str(), 4, 0) < 0) {
    errorNo = 45;
    return 0;
  }
  const std::size_t slash = path.find_last_of('/');
  // Keeps the closing slash, so drawings are looked up beside the script; with no slash the names
  // are used as they stand.
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  char line[100];
  std::string first = script.readText(line, sizeof line) ? trimRight(line) : std::string();
  std::size_t sp = first.find(' ');
  while (sp != std::string::npos && sp < first.size() && first[sp] == ' ') ++sp;
  // Takes up to three characters after the first run of spaces, so a first line of "LIBRARY  cad"
  // makes item BOLT open BOLT.cad.
  const std::string ext = sp == std::string::npos ? std::string() : first.substr(sp, 3);
  plat::ByteWriter h(kLibHeaderSize);
  h.putI16(0, kLibHeaderSize);
  h.putI16(2, kLibHeaderClass);
  h.putChars(12, upper.substr(0, kPathMax), 40);
  h.putI16(52, 100);
  h.putChars(54, ext, 4);
  lib.write(reinterpret_cast<const char*>(h.data().data()), kLibHeaderSize);
  while (script.readText(line, sizeof line)) {
    const std::string l = trimRight(line);
    if (l.empty()) continue;
    if (l[0] >= '1' && l[0] <= '9') {
      std::size_t at = 1;
      while (at < l.size() && l[at] == ' ') ++at;
      plat::ByteWriter c(kCategorySize);
      c.putI16(0, kCategorySize);
      c.putI16(2, kCategoryClass);
      c.putI16(4, l[0] - '0');
      c.putChars(6, l.substr(at, kCategoryMax), 22);
      lib.write(reinterpret_cast<const char*>(c.data().data()), kCategorySize);
    } else if (l[0] == ' ') {
      // Exactly one space goes before the name; a second one makes the name empty and gives error
      // 50. One space also separates name and description, as further ones would count towards the
      // double space parseRest looks for.
      const std::size_t end = l.find(' ', 1);
      const std::string name = l.substr(1, end == std::string::npos ? std::string::npos : end - 1);
      const std::string rest = end == std::string::npos ? std::string() : l.substr(end + 1);
      if (name.empty() || name.size() > static_cast<std::size_t>(kNameMax)) {
        errorNo = 50;
        return 0;
      }
      pictIO drawing;
      if (drawing.open((dir + name + "." + ext).c_str(), 0, 0) < 0) {
        errorNo = 46;
        return 0;
      }
      if (!libLoadObj(name.c_str(), rest.c_str(), drawing, lib)) {
        errorNo = 47;
        return 0;
      }
    } else {
      errorNo = 50;
      return 0;
    }
  }
  const char end[2] = {0, 0};
  lib.write(end, 2);
  // The header, category and end writes above are not tested one by one, so a failure among them
  // is caught here before success is reported.
  if (lib.writeFailed()) {
    errorNo = 45;
    return 0;
  }
  lib.close();
  return 1;
}

int buildLib(HWND window) {
  static const fileType types[] = {{"Library Script (*.BLD)", "*.BLD"}, {"", ""}};
  char name[260] = {};
  // Cancelling the dialog returns 0 without a message; a failed build returns 0 after reporting
  // its number.
  if (!DoFileOpenDl2(window, 0, name, sizeof name, types, "Open BLD File")) return 0;
  int err = 0;
  if (libBuild(name, err)) return 1;
  error(err);
  return 0;
}
