#pragma once
// One level of undo, kept in a plan file: a plan's undo file lies next to its plan file (".TM"
// plus the floor digit), or for an unnamed plan in this session's temporary folder, one per plan,
// so that every window of a plan undoes the same file.
#include <string>

class plan;

constexpr unsigned kUndoCommand = 655;

std::string undoFileName(const plan* p);
// Clears the current plan's undo-file bit and greys Undo.
void undoOff();
