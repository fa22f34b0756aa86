#pragma once
// The plan file: a header with the plan's settings, the shared wall vertices, one record per
// item, an end mark and the electrical section. Plan files, their backups, auto-save and undo
// files all share it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

class pictIO;
class plan;

constexpr int16 kPlanFileVersion = 108;
constexpr int kPlanHeaderSize = 696;
// Save flags: 1 no materials file, 2 no CAD drawing file; kQuietSave leaves the failure message
// to the caller.
constexpr int kQuietSave = 0x100;

// The version of the plan file being read (or read last); item readers consult it.
extern int16 versionNum;

// Writes one object record: size, class code, then the object's image (its first two bytes stand
// where the class-table word is), then tail. -1 when the record cannot be written, which
// also fails the save that it belongs to.
int writeObjectRecord(pictIO& io, int16 code, const std::vector<std::uint8_t>& image,
                      const std::vector<std::uint8_t>& tail = {});

// What a read found that it could not keep, for the caller's message: kinds of items left out.
const std::string& planReadSkipped();

// Saves a plan to path so that at every moment path holds a whole plan, the old or the new one:
// the plan goes to a temporary file beside it, every write checked and the file synced; with
// backup, the old file is linked (or copied) to its backup name, which is renamed into place in
// the same way; then the temporary file is renamed over path. The new file keeps the old one's
// mode. 0 on success; -1 when the write failed (message 30009 unless quiet), -2 when no file
// could be made there or the existing one may not be written (nothing shown). Either way the
// old file, its backup and the change count are as they were.
int savePlanFile(plan& p, const std::string& path, int flags, bool backup);

// Opens path and reads a plan from it (plan::read); null when the file does not open or holds
// no readable plan. The caller reports the failure.
plan* readPlanFile(const std::string& path, class devTrans* view, const char* name, int flags);

// Removes the temporary files that saves of the plan at path left behind when their process
// died; those of running processes stay.
void cleanStaleTemps(const std::string& path);

// Milliseconds the last save (savePlanFile, saveFileReplacing) spent waiting for the disk in its
// syncs of the file and of its folder; for measuring saves.
double lastSaveSyncMillis();
