#pragma once
// Help: shown from the help file when one is present, otherwise the user is told that help is
// not installed. Tests record the requests instead of opening a viewer.
#include <string>
#include <vector>

#include "platform/wintypes.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_HELPONHELP = 0x0004;
constexpr UINT HELP_KEY = 0x0101;

// data: the context number (HELP_CONTEXT) or a pointer to the key word (HELP_KEY).
BOOL WinHelp(HWND owner, const char* file, UINT command, LPARAM data);

namespace plat {

struct HelpRequest {
  std::string file;      // as found on disk, empty when there was none
  UINT command = 0;
  long context = 0;
  std::string key;
};

// While one lives, requests are recorded here rather than opened.
class RecordedHelp {
 public:
  RecordedHelp();
  ~RecordedHelp();
  RecordedHelp(const RecordedHelp&) = delete;
  RecordedHelp& operator=(const RecordedHelp&) = delete;
  const std::vector<HelpRequest>& requests() const { return requests_; }
  void add(HelpRequest r) { requests_.push_back(std::move(r)); }

 private:
  std::vector<HelpRequest> requests_;
  RecordedHelp* previous_;
};

// The file in its folder whose name matches without regard to case; empty when there is none.
std::string findFileNoCase(const std::string& path);

}  // namespace plat
