#include "items/openingdlg.h"

opening* windDlg = nullptr;
double minWinA = 0.0, maxWinA = 0.0;

int DoDoorDlg(HINSTANCE, HWND, door*) { return 0; }
int DoWindowDlg(HINSTANCE, HWND, nwindow*) { return 0; }
