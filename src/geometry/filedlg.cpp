#include "geometry/filedlg.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "platform/filedialog.h"

namespace {

constexpr const char* kCustomName = "Floor Plan";
constexpr std::size_t kCustomSize = 17;

bool samePattern(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 'a' + 'A') : *a;
    char y = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 'a' + 'A') : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

int DoFileOpenDl2(HWND owner, int save, char* name, int size, const fileType* types, const char* title) {
  if (!name || size <= 0) return 0;
  // The extension is the one of the file name, so a dotted folder does not give one.
  const char* base = *name ? getFileName(name) : name;
  const char* dot = std::strrchr(base, '.');
  std::string pattern = dot ? std::string("*") + dot : std::string();
  std::string defExt = dot ? std::string(dot + 1) : std::string();

  // The filter list: description, pattern, ..., each zero-ended, an empty text at the end.
  std::string filters;
  DWORD index = 0;
  int n = 0;
  for (const fileType* t = types; t && t->description && *t->description; ++t) {
    ++n;
    filters.append(t->description).push_back('\0');
    filters.append(t->pattern ? t->pattern : "").push_back('\0');
    if (!index && !pattern.empty() && t->pattern && samePattern(t->pattern, pattern.c_str()))
      index = static_cast<DWORD>(n);
  }
  filters.push_back('\0');

  char custom[kCustomSize] = {};
  bool useCustom = false;
  if (!index) {
    std::size_t need = std::strlen(kCustomName) + 1 + pattern.size() + 1;
    // A pattern that does not fit the custom filter is left out rather than overflowing it.
    if (!pattern.empty() && need <= kCustomSize) {
      std::memcpy(custom, kCustomName, std::strlen(kCustomName) + 1);
      std::memcpy(custom + std::strlen(kCustomName) + 1, pattern.c_str(), pattern.size() + 1);
      useCustom = true;
    } else {
      index = 1;
    }
  }

  char fileTitle[16] = {};
  OPENFILENAME ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filters.c_str();
  ofn.lpstrCustomFilter = useCustom ? custom : nullptr;
  ofn.nMaxCustFilter = kCustomSize;
  ofn.nFilterIndex = index;
  ofn.lpstrFile = name;
  ofn.nMaxFile = static_cast<DWORD>(size);
  ofn.lpstrFileTitle = fileTitle;
  ofn.nMaxFileTitle = sizeof fileTitle;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
  ofn.Flags = save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST
                   : OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  BOOL ok = save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
  if (!ok) name[0] = 0;
  return ok;
}

int MyOpen(HWND owner, pictIO& stream, const fileType* types, const char* title, int mode, int access) {
  // The stream's name is the dialog's starting name and then the chosen one, at any length.
  char name[4096];
  std::snprintf(name, sizeof name, "%s", stream.pathName.c_str());
  bool reading = mode == 0 || mode == 2;
  if (!DoFileOpenDl2(owner, reading ? 0 : 1, name, sizeof name, types, title)) {
    stream.pathName.clear();
    return -2;
  }
  stream.pathName = name;
  if (mode == 5) return 0;
  if (!reading) stream.makePBK();
  // 0 once the stream is open, as every caller tests: the stream's own open answers the file
  // handle, which is not 0 here, so passing it on made Open give up on a file it had opened.
  if (stream.open(name, mode, access) < 0) {
    OkMsgBox(owner, nullptr, "Cannot open file %s", name);
    return -1;
  }
  return 0;
}

char* lstrrchr(char* s, char c) {
  if (!s || !*s) return nullptr;
  for (char* p = s + std::strlen(s) - 1; p > s; --p)
    if (*p == c) return p;
  return nullptr;
}

const char* getFileName(const char* path) {
  if (!path || !*path) return "Untitled";
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}
