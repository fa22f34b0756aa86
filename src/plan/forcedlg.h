#pragma once
// "Set Dimension Line" for a tool other than the wall tool: the picked dimension's value is
// changed by at most low inches down or high inches up; the move is left in the tool's
// forceValue. Returns the dialog's result (1 OK).
class editGen;
int runForceDialog(editGen* t, double low, double high);
