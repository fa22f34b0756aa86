#pragma once
// What the subsystems below the shell (geometry, CAD, plan, items, cabinets, 3D, output) may know
// of it: the current-window globals and the window slot they point into, the user's messages,
// repainting, the tool-bar text and the driving of edit tools, and the commands by name (the
// modes in `cState` are command numbers). The shell implements all of it.
// This is the one shell header those subsystems include; the layering test keeps it so, and it
// includes no other shell header itself.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/wintypes.h"
#include "resources/commandids.h"

class editGen;
class genTrans;
class location;
class masterPlan;
class Master;
class picture;
class pictIO;
class devTrans3;
class pvector;
class viewScene;

// The shell's current-window globals. The child window procedure points them at the slot whose
// message is being handled, so that every layer works on the current plan, house and view
// transform without passing them; code that works on another plan saves and restores them.
class windArray;

constexpr int kWindowSlots = 10;

extern windArray* wA;               // the first of the ten window slots; a slot's index is its place
extern windArray* wAp;              // the current window slot, null when none
extern genTrans* conv;              // its view transform
extern masterPlan* cPlan;           // its plan (in a 3D window, the scene, whose plan is used)
extern Master* cM;                  // its house

extern std::int16_t cState;         // the current mode, a command number
extern editGen* eState;             // the selected edit tool, null for none
extern editGen* eMove;              // the tool being dragged, null when no drag runs
extern std::int16_t currentDialog;  // help context of the dialog on screen, 0 when none
extern editGen* gEdWall;            // the wall or opening tool whose forced-length dialog runs
extern std::int16_t printWindNo;    // slot of the print-layout window, -1 none
extern std::int16_t overZoom;       // slot served by the small overview window, -1 none

// What lower layers ask about the current window and plan, answered from the globals above;
// tests put their own answers in.
namespace shellLink {
// The current window's option word; 0 when no window is current.
extern unsigned (*windowOptions)();
// The current plan's change count; -1 when no plan window is current.
extern long (*planChangeCount)();
// Has the current window's plan widen the view's extent (devExtent) to its items; nothing until
// the window slots exist.
extern void (*recomputeExtent)(genTrans* view);
// Draws the current window's reference floor over what was drawn, when the window shows it.
extern void (*drawReference)(HDC hdc, RECT& area);
}  // namespace shellLink

// Option word bit: dimensions in eighths of an inch.
constexpr unsigned kOptEighths = 0x001;

// The ten window slots: each plan, 3D or materials window lives in one, which holds what the
// window shows, its house, its view transform, its display settings and a little per-window state.
class windArray {
 public:
  HWND hWnd = nullptr;            // null: the slot is free
  genTrans* conv = nullptr;       // the window's view transform (owned in plan and 3D windows)
  masterPlan* mPlan = nullptr;    // the plan (plan and materials windows) or the 3D scene
  Master* master = nullptr;       // the house
  unsigned displayed = 0;         // item categories shown: 0x400 invisible walls, 0x800 beams, ...
  unsigned options = 0;           // 0x4 opening sizes, 0x1000 CAD drawing shown, 0x8000 colour off, ...
  BYTE colorIndex[16] = {};       // one colour index per item category
  int16 workFloor = 0;
  int16 refFloor = -1;
  BYTE refShown = 0;
  BYTE kind = 1;                  // 1 plan window, 3 3D window, 4 materials window
  BYTE titleNumber = 255;         // 255 not given yet, n for the (n+1)th window of its kind
  BYTE rectPending = 0;
  BYTE saveDue = 0;
  BYTE cadMode = 0;
  RECT pendingRect;
  int16 saveCount = -1;           // -1 while auto-save is off for the window
  int32 saveTime = 0;
};

int16 wANumber(HWND w);

// Creates a plan or 3D child window in the first free slot (flags 1 zoom window, 2 no scroll
// bars, 4 camera window); the slot index, or -1 when all ten are in use or the window could not
// be made. Plan windows are activated and shown; a 3D window is left to its caller to show.
int16 newChildWindow(masterPlan* p, Master* house, genTrans* view, int flags);
// Rebuilds a window slot's title.
void newSetTitle(int slot);
// The colour picker on colour number `color` (-1: all colours) at the screen point (x, y); 1 when
// confirmed, 0 when cancelled.
int16 DoColorDlg(HINSTANCE instance, HWND owner, int16& color, int x, int y);

// Makes slot i current (its globals and the current window of the application object); null
// clears them. Code that works on another window saves the current slot and puts it back.
void makeSlotCurrent(windArray* slot);
// Keeps the current window (slot, view, plan, house and child window) while code works through
// other windows' slots, and puts it back when it goes.
class keepCurrentWindow {
 public:
  keepCurrentWindow();
  ~keepCurrentWindow();
  keepCurrentWindow(const keepCurrentWindow&) = delete;
  keepCurrentWindow& operator=(const keepCurrentWindow&) = delete;

 private:
  windArray* slot_;
  genTrans* view_;
  masterPlan* plan_;
  Master* house_;
  HWND child_;
};

// User messages with a repeat limit: a message that the user has already seen three times in a
// row, with no change to the plan in between, is not shown again.
// Shows message number (see userErr2 for the inserts); answers 1 when the user chose Cancel on a
// question. A message or question held back answers as the user answered it the last time it
// showed, so that an action the user has refused three times over does not go ahead unasked.
int userErr(int number, const char* insert = nullptr, int count = 1);

// Repainting the current window: at once, or later as one pending area; and the same area in
// every other plan window of the plan, each through its own view.
// Adds r to the current window's pending area; a rectangle with left >= right is ignored.
void addRect(const RECT& r);
// Repaints r, merged with the pending area, in the current window now (null: the whole window).
// The pending area itself is emptied by the next paint.
void invalRect(const RECT* r, BOOL erase);
// Repaints r in the current window and in every other plan window of its plan, at once (now)
// or with the next paint.
void invalAllRect(const RECT* r, BOOL now);

// The tool bar's text field, for edit tools: a length in feet and inches; the distance between
// two points (plus `added`) with its direction; an angle in degrees and minutes; any text.
void showLengthPad(double inches);
void showLengthDeg(const location& from, const location& to, double added);
void showAnglePad(double radians);
void showTextPad(const char* text);
// Shows a family row: 0 to 39 a main button's position, 40 to 51 an edit row, -1 the row of the
// pad mode's remembered main button (greying the editing commands).
void setLower4Buttons(HWND w, int which);

// Makes `mode` the current mode; the menu check follows (0 nothing, -1 the last mode chosen).
void setDlgTitle(HMENU menu, int mode);
// The next item of the select cycle at the plan point (with a selected tool: the next one under
// the same point, as Tab asks).
editGen* startEditProc(HWND w, const location* point);

// The tools of the item kinds that are built; a kind without its tool finds nothing.
namespace shellTools {
// The stroke tool of the wall modes 360 to 366 and of dimension mode 459.
extern editGen* (*wallTool)(int mode);
// The select cycle's tools of the kinds opening (54) to stair section (62), in cycle order.
constexpr int kFirstKind = 54;
constexpr int kKinds = 9;
extern editGen* (*findByKind[kKinds])(location& p, int mode);
// The room under the point, offered last.
extern editGen* (*roomTool)(location& p, int mode);
}  // namespace shellTools

// Writes a file so that path holds the old or the new whole file at every moment: body writes it
// to a temporary file beside path (every write checked, the file synced; body answers 0, -1 on a
// failure to report, -3 on one it reported itself), the old file becomes its backup when asked,
// and the temporary file is renamed over path, keeping the old file's mode. beforeReplace, when
// given, runs just before the old file is touched and may still call the save off (-1). 0 on
// success; -1 when writing failed (message failMessage unless quiet), -2 when no file could be
// made there or the existing one may not be written (nothing shown). Either way the old file and
// its backup are as they were.
int saveFileReplacing(const std::string& path, bool quiet, bool backup, const std::function<int(pictIO&)>& body,
                      int failMessage, const std::function<int()>& beforeReplace = {});

// The plan of floor f (0 to 4) of the house when that floor is in memory; null otherwise.
masterPlan* houseFloorPlan(const Master* house, int floor);

// The shell's links to a plan's CAD drawing.
// Unregisters a plan's CAD drawing and deletes it.
void cadLinkDel(picture* p);
// The CAD drawing of the current slot's plan (in a 3D window, of the scene's plan).
picture* getCadPtr();
// The colour of a CAD figure of this colour index: the program's colour, or black while the
// window shows no colour (unless printing in colour).
COLORREF cadLinkGetColor(int colorIndex);
// The device rectangle of a plan's CAD drawing in r; 0 when the drawing has no extent.
int cadLinkRect(picture* p, RECT& r);
// A figure of the current plan's drawing changed: the plan has changes to save.
void cadLinkChanged();

// The item colours dialog (the template the caller names), run from inside an item's dialog on
// the colour fields of one item of class `kind`: values hold 255 for the plan default of a
// field's category and take the confirmed values back (kind 30, the plan's room defaults, edits
// the plan's own colours and needs none). categories null: the kind's own. 1 confirmed, 0 not.
int showColorDlg(HWND itemDlg, int kind, const char* templateName, BYTE* values, int count,
                 const BYTE* categories = nullptr);
// Makes sure the current window's plan (in a 3D window, the scene's) has its palette and
// realises it once in w: 3D painting and the item dialogs' previews call it before drawing.
void getPlanPal(HWND w);
// The owner-drawn samples of a colour list: the table colour of each place.
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;
void showColorItem(const DRAWITEMSTRUCT* d);
void showColorMeasure(MEASUREITEMSTRUCT* m);
// 3D windows raise it at every paint, so that the colour picker knows its changes were seen.
extern std::int16_t paintCount3D;

// The 3D preview pane of an item dialog: a scene of the current plan with an empty model of its
// own and a view sized to area (its right and bottom), looking at the point `height` inches above
// the middle of line from the line's side, tilted down by tilt degrees, showing the line's length
// and `distance` inches high (each plus 6). The caller owns both; none (after the user's message)
// when no scene can be made.
void setupDispDlg(pvector& line, float height, float distance, RECT& area, devTrans3** transOut, viewScene** sceneOut,
                  int tilt);
