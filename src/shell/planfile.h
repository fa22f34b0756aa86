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

// Saves a plan with its drawing and materials files (unless flags leave them out) as one unit, so
// that at every moment the names hold a whole unit, the old or the new one, and the backup names
// the one before: every file goes to a temporary file beside its name, every write checked and the
// file synced; with backup, the old files are linked (or copied) to their backup names; then the
// companions are renamed into place and the plan last. A plan named through a link is saved to
// the link's target. The new files keep the old ones' modes. 0 on success; -1 when a write failed
// (message 30009, or 30027 for a companion, unless quiet), -2 when no file could be made there or
// the existing plan file may not be written (nothing shown). Either way the old files, their
// backups and the change count are as they were.
int savePlanFile(plan& p, const std::string& path, int flags, bool backup);

// What a plan file says of the companion files it was saved with: for its drawing and its
// materials file, whether the save left it as it was (unknown, as in files of other writers), the
// plan has none, or the file was written, with a digest of its bytes.
struct companionMark {
  enum : std::uint8_t { unknown = 0, none = 1, file = 2 };
  std::uint8_t drawing = unknown, materials = unknown;
  std::uint64_t drawingDigest = 0, materialsDigest = 0;
  bool any() const { return drawing == file || materials == file; }
};
// The mark stands in header bytes that the layout leaves unset, after a tag of its own: a file of
// another writer, whose unset bytes hold anything, is read as it always was.
inline constexpr int kCompanionMarkAt = 152;
inline constexpr char kCompanionMarkTag[4] = {'U', 'N', 'I', 'T'};
// The mark the next plan header written carries (null: none); a plan with no companion file
// writes none, so that its bytes stay those of a plan file without companions.
void setPlanWriteMark(const companionMark* mark);

// Message 30027: the file that could not be written, what was saved and what was not.
void tellNotWritten(const std::string& file, const std::string& saved, const std::string& notSaved);

// The mark in the header of the plan file at path; all unknown when it has none.
companionMark planFileMark(const std::string& path);

// A digest of the bytes of a file; ok false when it could not be read.
std::uint64_t fileDigest(const std::string& path, bool& ok);

// The file a name stands for: the end of a chain of symbolic links, or the name itself.
std::string unitTarget(const std::string& path);

// Called after each step of a save that puts a file under a name or takes one away: the moments
// at which a killed save may leave the folder, for tests to stop a save at.
extern void (*unitStepDone)();

// Opens path and reads a plan from it (plan::read); null when the file does not open or holds
// no readable plan. The caller reports the failure.
plan* readPlanFile(const std::string& path, class devTrans* view, const char* name, int flags);

// Removes the temporary files that saves of the plan at path (of its drawing and materials files,
// and of their backups) left behind when their process died, after finishing a save that died
// with its unit whole on the disk; those of running processes stay.
void cleanStaleTemps(const std::string& path);

// Milliseconds the last save (savePlanFile, saveFileReplacing) spent waiting for the disk in its
// syncs of the file and of its folder; for measuring saves.
double lastSaveSyncMillis();
