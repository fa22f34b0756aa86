#pragma once
// The View Angle dialog of a 3D window: turn the view about the point at the window's centre,
// tilt it from straight down to straight up, and bring the eye nearer or farther.
#include "platform/wintypes.h"

class devTrans3;
class viewScene;

// Edits the three view values; 1 after OK with them written back, 0 after Cancel with them
// untouched.
int16 DoViewDlg(float& horizontal, float& vertical, float& distanceChange);
BOOL VIEWSETUPDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The preview's scene (a model of its own holding the building's outline) and a transform that
// starts from the view the dialog was asked from; the preview frame is fitted to the view's shape.
// Both null when the plan cannot have one.
void setupDirectDlg(HWND dialog, HWND preview, viewScene*& scene, devTrans3*& transform);
// Draws the preview scene into its frame.
void paintOver(HWND preview);
// Installs the dialog as the view transform's View Angle hook.
void installViewAngleDialog(HINSTANCE instance, HWND owner);
