#pragma once
// Auto-save: a named plan window writes its plan to the auto-save file (".PA" plus the floor
// digit) at most once a minute, at the first mouse release after its timer ran out, and only when
// the plan changed. The files of this session's plans are cleaned up when a house closes and at exit.
#include <string>

#include "platform/wintypes.h"

class masterPlan;
class windArray;

constexpr int kAutoSaveMs = 60000;

// At start: message 30015 when the current folder holds auto-save files.
void autoSaveCheck();
// At the creation of a plan or materials window (not a zoom window) in slot s.
void autoSaveInit(windArray* s);
// A save gave plan p a name (or a new one): its plan and materials windows that had nothing to
// auto-save under start now.
void autoSaveNamed(const masterPlan* p);
// The window's timer ran out: the next release writes.
void autoSaveTimer(windArray* s);
// A left or right release with no tool dragged in the current window.
void autoSaveRelease();
void autoSaveFile();
void autoSaveStop(windArray* s);
// The last window of a house closed: its auto-save files become backups.
void autoSaveDone(const std::string& houseName, int floors);
// At exit: this session's auto-save files become backups and its undo files are deleted.
void autoSaveCleanup();

// Remembers a plan file name of this session, for the clean-up.
void noteSessionPlan(const std::string& name);
// The folder of the undo files of unnamed plans (made on first use).
std::string sessionTempDir();
// Remembers an undo file in the temporary folder.
void noteSessionTemp(const std::string& path);
