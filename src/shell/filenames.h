#pragma once
// The names of a plan's files: plan files by floor, backups, auto-save and undo files, and the
// checks that a name given by the user is a plan name. Only the last path component's extension
// counts; letters put in take the case of the letters they replace.
#include <string>

#include "platform/wintypes.h"

// 0 a plan or layout name; 1 its extension was replaced by "PL1"; 2 shorter than two
// characters; 3 the user refused the change. A backup name (".PB" plus digit) becomes its plan's.
int16 nameCheck(std::string& name);

// 1 when the two names are equal apart from their last three characters (when both have a '.'
// four characters from the end), else 0.
int16 cmpPlanFileNames(const std::string& a, const std::string& b);

// 1 when source was copied into target; 0 when source does not open (nothing shown) or target
// cannot be written (message 30027).
int16 copyFile(const std::string& target, const std::string& source);

// The extension of the last path component (without its '.'), empty when there is none.
std::string fileExtension(const std::string& path);
// name with the letters of its extension from position at replaced by letters (a missing
// extension or missing letters are added).
std::string withExtLetters(const std::string& name, std::size_t at, const std::string& letters);
// The floor file of a house name: its last character becomes the digit.
std::string floorFileName(const std::string& name, int floor);
// The floor of a plan file name (".PL" plus 0 to 4), -1 for any other name.
int planFloorOf(const std::string& name);
bool fileExists(const std::string& path);
// The file on disk that path names when its extension is taken without regard to case (the
// path itself when it exists as written); empty when there is none.
std::string existingFile(const std::string& path);
