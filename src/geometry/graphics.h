#pragma once
// The application object: the window handles, menus, cursors, drawing modes and small shared
// states that every layer reads, reached through cG. It also keeps the pen stack through which
// drawing code pushes and pops pens, including the not-xor pen of temporary drawing.
#include <cstdint>
#include <string>

#include "platform/wintypes.h"

class lobject;
class vector;

class graphics {
 public:
  HINSTANCE hInstance = nullptr;
  HWND hwndChild = nullptr;      // the current child window
  int16 metaOutput = 0;          // drawing into a metafile: 1 or 2 (2 also deletes popped pens)
  int16 printMode = 0;           // while printing: 1 black and white, 2 colour, 8 plotter
  int16 refDrawing = 0;          // a reference floor is being drawn
  int16 wallPenWidth = 0;        // wall pen width when printing or writing a metafile
  double wallThickness = 4.0;    // inches, of new walls
  int16 wallThicknessCmd = 369;
  int16 requestMode = 0;
  HWND hDeleteDlg = nullptr;
  void* deleteDlgProc = nullptr;
  int16 deleteKind = 0;
  int16 deleteMask = 0;
  int16 tempPenStyle = 0;        // the pen of temporary drawing
  COLORREF tempPenColor = 0;
  int16 footingsDrawn = 0;
  int16 penStyle = 0;            // the pen on top of the pen stack
  COLORREF penColor = 0;
  static constexpr int kCursors = 21;
  HCURSOR cursors[kCursors] = {};
  int16 childCursor = 0;
  char title[24] = "";           // the program title shown in captions
  std::string progDir;           // the program directory, ending with the separator
  char sysName[12] = "";
  int16 helpLineId = 0;
  lobject* markedItem = nullptr;
  lobject* pasteItem = nullptr;  // owned
  int16 pasteState = 0;          // negative: copied by minus the command; positive: armed
  int16 activeSlot = -1;
  HWND hwndFrame = nullptr;
  HWND hwndClient = nullptr;
  HWND hwndToolBar = nullptr;
  int16 toolBarState = 0;        // 2 hidden until a plan window exists, 1 shown, 0 hidden by the user
  HWND hwndZoom = nullptr;
  HMENU hInitMenu = nullptr;
  HMENU hMainMenu = nullptr;
  HMENU hInitWindowMenu = nullptr;
  HMENU hWindowMenu = nullptr;
  std::int16_t msgBoxUp = 0;     // a numbered message box is up

  graphics() = default;
  graphics(const graphics&) = delete;
  graphics& operator=(const graphics&) = delete;
  ~graphics();

  // Chooses the temporary pen for the frame's display: solid red on colour, dotted black on two colours.
  void setup();

  // Entry i of the 16-colour table (black for an index outside it).
  static COLORREF getColor(int i);
  // The cursor index for a standard angle code: type 1 the resize arrows, 2 the move cursors.
  static int arrowCur(int code, int type);
  static int arrowCur(const vector* v, int type);

  void metaFileActivate(int m);

  // Push (width >= 0) or pop (width < 0) a pen; width 100 and over also pushes not-xor drawing,
  // inside which further pushes and pops only count. Style 255 and colour -1 keep the top's.
  void penManage(HDC hdc, int style, unsigned long colour, int width);
  // The depth of the pen stack (for tests and checks).
  static int penDepth();
};

extern graphics* cG;
