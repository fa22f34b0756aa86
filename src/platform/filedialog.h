#pragma once
// The common open and save dialogs over Qt's file dialog; in tests a ScriptedFileDialogs answers
// them with a name or Cancel and records what was offered.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/wintypes.h"

constexpr DWORD OFN_READONLY = 0x0001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
constexpr DWORD OFN_HIDEREADONLY = 0x0004;
constexpr DWORD OFN_NOCHANGEDIR = 0x0008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x0800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

struct OPENFILENAME {
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr;   // description, pattern, ..., each zero-ended, an empty text at the end
  char* lpstrCustomFilter = nullptr;   // description and pattern of a filter of the caller's own
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;              // 1 for the first of lpstrFilter, 0 for the custom filter
  char* lpstrFile = nullptr;           // in: the initial name (or a pattern); out: the full path
  DWORD nMaxFile = 0;
  char* lpstrFileTitle = nullptr;      // out: the name without its directory
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;                // out: where the name starts in lpstrFile
  WORD nFileExtension = 0;             // out: where its extension starts (0: none)
  const char* lpstrDefExt = nullptr;   // added when the chosen name has no extension
};

// TRUE when a name was chosen and fits the buffer; FALSE for Cancel or a name too long.
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

namespace plat {

// One filter as Qt's file dialog shows it: the description with its patterns in parentheses at
// the end, given once.
std::string qtNameFilter(const std::string& description, const std::string& pattern);

// The filter list of an OPENFILENAME as (description, pattern) pairs, the custom one first when set.
std::vector<std::pair<std::string, std::string>> fileFilters(const OPENFILENAME& ofn);

class ScriptedFileDialogs {
 public:
  struct Shown {
    bool save = false;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters;   // the custom filter first when there is one
    DWORD filterIndex = 0;
    std::string initialName;
    std::string defaultExtension;
    DWORD flags = 0;
    std::string answer;    // the path returned, empty for Cancel
    std::string problem;   // why a scripted name was refused (missing file, buffer too small)
  };
  ScriptedFileDialogs();
  ~ScriptedFileDialogs();
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

  void choose(std::string path) { queue_.push_back(std::move(path)); }
  void cancel() { queue_.push_back(std::string()); }   // with the queue empty every dialog is cancelled
  const std::vector<Shown>& shown() const { return shown_; }

  BOOL run(OPENFILENAME* ofn, bool save);

 private:
  std::deque<std::string> queue_;
  std::vector<Shown> shown_;
  ScriptedFileDialogs* previous_;
};

}  // namespace plat
