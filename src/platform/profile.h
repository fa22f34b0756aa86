#pragma once
// Settings files: the private INI file and the stand-in for WIN.INI, as plain INI files in the
// user's settings folder. Sections and keys compare without regard to case.
#include <string>

#include "platform/wintypes.h"

// Copies the value of key in section into buf (cut to size-1 characters, zero-ended), or def when
// missing; returns the characters copied. With key null, buf receives every key of the section,
// each zero-ended, with one more zero at the end; with section null, every section name likewise.
int GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf, int size,
                            const char* file);
// The value as an integer (an optional sign and leading digits; other text gives 0), def when missing.
int GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);
// Sets key to value, creating the section and file as needed; value null removes the key, key null
// removes the section. Returns nonzero on success.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);

// The same on "WIN.INI".
int GetProfileString(const char* section, const char* key, const char* def, char* buf, int size);
int GetProfileInt(const char* section, const char* key, int def);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

namespace plat {
// The folder of the settings files: $VANDOTES_HOME, else $XDG_CONFIG_HOME/Vandotes, else
// ~/.config/Vandotes. Created when missing.
std::string settingsDir();
// Where a settings file of that name lives: a bare name goes into settingsDir(); a path is kept.
std::string profilePath(const char* file);
// Writes every settings file changed since it was read; the frame calls it at exit, and the end
// of the program does when nothing did. False when a file could not be written.
bool profileFlush();
// How often settings files were parsed and written in this process.
struct profileCounts {
  long reads = 0;
  long writes = 0;
};
profileCounts& profileStats();
}  // namespace plat
