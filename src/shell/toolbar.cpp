/*
 * Draws and runs the tool bar: main buttons chosen by the kind of the active window, a second
 * group that follows the pressed main button or the selected item, and a read-only text field.
 * setupPad picks the pad mode and fills the main buttons, then setLower4Buttons fills the second
 * group. Both write table rows into mapRows, which painting, hit testing and lookups read.
 * padMouse turns a press and release on one button into a command sent to the frame. Pushed states
 * are kept per row, so they outlast a button's leaving the bar. The pad mode also decides which
 * menu items are enabled.
 */
#include "shell/toolbar.h"
#include "resources/commandids.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "CADN/caddialogs.h"
#include "geometry/anglex.h"
#include "geometry/graphics.h"
#include "geometry/lengthtext.h"
#include "geometry/location.h"
#include "geometry/messages.h"
#include "geometry/vector.h"
#include "geometry/windutil.h"
#include "plan/plan.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/commands.h"
#include "shell/commands.h"
#include "shell/frame.h"
#include "shell/globals.h"
#include "shell/windarray.h"
#include "view3d/camera.h"
#include "view3d/viewscene.h"

// Set while the bar window exists. Functions that draw test it, so button state can change without
// a window.
HWND buttonhWnd = nullptr;
HWND hWndBarEdit = nullptr;
int16 gPadWidth = 600;
// Whether Shift was down at the last button release, for handlers of the command sent.
int16 gShiftFlag = 0;
int16 padCapture = 0;
// The command of the button held by the mouse. It is negated while the pointer is over another
// button, and 0 when none is held.
int16 pressedBtn = 0;
int16 padMode = kPadNone;
HWND cursorWindow = nullptr;
// One command per pad mode, used for the window title and the cursor of that mode.
int16 padLastMode[7] = {360, 359, 359, 359, 359, 202, 359};
// When true, buttons are drawn and answer as if every command were built. The menu items do not
// follow it.
bool padAllBuilt = false;

namespace {

// Row numbers are stored as BYTE in mapRows, so the table may not grow past 256 rows.
constexpr int kRows = 97;

// The command of every button row; the row is the button's identity in the other tables.
constexpr int16 mapBtn[kRows] = {
    360, 335, 341, 330, 332, 459, 455, 458, 460, 462, 401, 331, 402, 404, 648, 642, 463, 464, 465, 468,
    368, 369, 370, 367, 336, 337, 338, 339, 342, 343, 344, 410, 411, 461, 355, 470, 650, 651, 652, 654,
    490, 491, 492, 493, 494, 495, 498, 422, 406, 403, 416, 420, 417, 423, 100, 371, 372, 365, 359, 546,
    1360, 1335, 1341, 1330, 1462, 1459, 1401, 1416, 1490, 1498, 333, 418, 1420, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 200, 202, 203, 205, 206, 207, 201, 210, 270, 271, 272, 273, 274, 275, 209};

// paintBlanks fills empty places with this row's picture. The number must follow when rows are
// inserted before it.
constexpr int kBlankRow = 54;   // the row of command 100

// Pictures by row, loaded in createPad and deleted in destroyPad. A null entry is not drawn.
HBITMAP hBitMode[kRows] = {};
BYTE pushedBtn[kRows] = {};
// Rows of the shown buttons: the main ones first, then the second group directly after them
// without a gap. A position on the bar is an index into this.
BYTE mapRows[kMainButtons + kSecButtons] = {};
int16 numberMainButtons = 0;
int16 numberSecButtons = 0;
// The main button last chosen in each pad mode, by position. The first mode starts on its second
// button, the wall family.
BYTE padMainBut[7] = {1, 0, 0, 0, 0, 0, 0};
// The last request to setLower4Buttons, or -1 when it was negative.
int lastGroup = -1;
HFONT toolFont = nullptr;
constexpr int toolHi = 16;
constexpr int fnWeight = 600;
// Kept apart from the edit control, so text set before the window exists appears once it is
// created.
std::string fieldText;

// Main buttons of each pad mode, left to right.
const std::vector<int16> leftButtons[7] = {
    {cmd::selectItems, cmd::wallFamily, cmd::doorFamily, cmd::windowFamily, cmd::cabinetFamily, cmd::fixtures,
     cmd::furniture, cmd::stairs, cmd::electricalFamily, cmd::text, cmd::dimensionFamily, cmd::zoomFamily,
     cmd::viewFamily3D},
    {cmd::selectItems, cmd::selectColor, cmd::zoomFamily},
    {cmd::selectItems, cmd::selectColor, cmd::zoomFamily, cmd::viewAngle},
    {cmd::selectItems, cmd::selectColor, cmd::zoomFamily, cmd::cameraTurnLeft, cmd::cameraTurnRight, cmd::cameraForward,
     cmd::cameraBackward, cmd::cameraLeft, cmd::cameraRight},
    {cmd::selectItems},
    {cmd::cadSelect, cmd::cadLine, cmd::cadArc, cmd::cadBox, cmd::cadOval, cmd::cadCircle, cmd::cadPoint, cmd::text,
     cmd::unusedButton, cmd::zoomFamily},
    {},
};

// The families shown beside a main button; the last place of the walls family holds the current
// wall-thickness button.
std::vector<int16> wallFamily = {cmd::stdWall, cmd::railings, cmd::hatchWalls, cmd::breakWall, cmd::walls4Inch};
// setLower4Buttons recognises this list by its address, so familyOf has to return this very
// object.
const std::vector<int16> zoomFamily = {cmd::zoom, cmd::undoZoom, cmd::moveOut, cmd::fillWindow};
// Takes the place of zoomFamily in a plan window that has a reference floor.
const std::vector<int16> special = {cmd::referenceToggle, cmd::swapWorkRef, cmd::zoom,
                                    cmd::undoZoom,        cmd::moveOut,     cmd::fillWindow};
const std::vector<int16> cadSnaps = {cmd::snapPoint,    cmd::snapItemEnd,      cmd::snapItem,
                                     cmd::snapMidpoint, cmd::snapIntersection, cmd::breakAtPoint};

// Gives the second group of a main button, or null when it has none. The lists are static, so the
// pointer stays valid after the call.
const std::vector<int16>* familyOf(int mode, int command) {
  static const std::vector<int16> doors = {cmd::stdDoor, cmd::slidingDoors, cmd::pocketDoors, cmd::bifoldDoors,
                                           cmd::garageDoors},
                                  windows = {cmd::stdWindow, cmd::bayWindow, cmd::boxWindow, cmd::bow5},
                                  cabinets = {cmd::baseCabinet, cmd::wallCabinet, cmd::fullHeightCabinet,
                                              cmd::shelfRod},
                                  electric = {cmd::outlets110V, cmd::lights,       cmd::switches,
                                              cmd::connect,     cmd::placeOutlets, cmd::symbolLibrary},
                                  dimensions = {cmd::dimension, cmd::exteriorDimensions},
                                  views = {cmd::placeCamera, cmd::elevateWall, cmd::planOverview};
  // Tested before the mode, because several pad modes share the zoom button.
  if (command == cmd::zoomFamily && mode != kPadMaterials && mode != kPadNone) return &zoomFamily;
  if (mode == kPadPlan) switch (command) {
      case cmd::wallFamily: return &wallFamily;
      case cmd::doorFamily: return &doors;
      case cmd::windowFamily: return &windows;
      case cmd::cabinetFamily: return &cabinets;
      case cmd::electricalFamily: return &electric;
      case cmd::dimensionFamily: return &dimensions;
      case cmd::viewFamily3D: return &views;
      default: return nullptr;
    }
  // A range test, so it relies on the numeric order of the CAD commands; cadTwoStroke lies inside
  // it and is excluded.
  if (mode == kPadCad && command >= cmd::cadSelect && command <= cmd::cadCircle && command != cmd::cadTwoStroke)
    return &cadSnaps;
  return nullptr;
}

// Second groups for a selection, numbered 40 to 51: 43 gives next, open, copy and delete. 41 and
// 42 give an empty row, while a number outside the range gives null.
const std::vector<int16>* editRow(int which) {
  static const std::vector<int16> rows[12] = {
      {cmd::referenceToggle, cmd::swapWorkRef, cmd::zoom, cmd::undoZoom, cmd::moveOut, cmd::fillWindow},
      {},
      {},
      {cmd::nextItem, cmd::openItem, cmd::copy, cmd::deleteItem},
      {cmd::openItem},
      {cmd::nextItem, cmd::openItem, cmd::deleteItem},
      {cmd::nextItem, cmd::deleteItem},
      {cmd::nextItem, cmd::copy, cmd::deleteItem},
      {cmd::nextItem, cmd::openItem, cmd::copy, cmd::deleteItem, cmd::itemRow},
      {cmd::nextItem},
      {cmd::nextItem, cmd::openItem, cmd::copy},
      {cmd::openItem, cmd::deleteItem}};
  return which >= 40 && which <= 51 ? &rows[which - 40] : nullptr;
}

// The modes of each family, for finding the family button of a mode.
struct Group {
  int16 button;
  std::vector<int16> members;
};
// Not the same lists as in familyOf: breakWall and exteriorDimensions are shown in a family but
// missing here, so getMainBut finds no family button for them.
const Group groups[] = {
    {cmd::wallFamily, {cmd::stdWall, cmd::railings, cmd::hatchWalls}},
    {cmd::doorFamily, {cmd::stdDoor, cmd::slidingDoors, cmd::pocketDoors, cmd::bifoldDoors, cmd::garageDoors}},
    {cmd::windowFamily, {cmd::stdWindow, cmd::bayWindow, cmd::boxWindow, cmd::bow5}},
    {cmd::cabinetFamily, {cmd::baseCabinet, cmd::fullHeightCabinet, cmd::wallCabinet, cmd::shelfRod}},
    {cmd::electricalFamily,
     {cmd::outlets110V, cmd::lights, cmd::switches, cmd::connect, cmd::symbolLibrary, cmd::placeOutlets}},
    {cmd::dimensionFamily, {cmd::dimension}},
    {cmd::zoomFamily, {cmd::zoom}},
    {cmd::viewFamily3D, {cmd::placeCamera, cmd::elevateWall, cmd::planOverview}}};

// The menu items that follow the pad mode: 1 enabled, 0 greyed, per pad mode 0 to 5. Show Items
// stays on in the materials window, where it chooses the categories of the sheet.
struct PadMenu {
  int16 command;
  BYTE on[6];
};
constexpr PadMenu padMenu[] = {{cmd::remove3D, {1, 0, 0, 0, 0, 1}},
                               {cmd::selectColor, {0, 1, 1, 1, 0, 0}},
                               {cmd::viewAngle, {0, 0, 1, 0, 0, 0}},
                               {cmd::colorOff, {1, 1, 1, 1, 0, 0}},
                               {cmd::elevateWall, {1, 0, 0, 0, 0, 1}},
                               {cmd::placeCamera, {1, 0, 0, 0, 0, 1}},
                               {cmd::planOverview, {1, 0, 0, 0, 0, 1}},
                               {cmd::planCheck, {1, 0, 0, 0, 0, 0}},
                               {cmd::exteriorDimensions, {1, 0, 0, 0, 0, 0}},
                               {cmd::placeOutlets, {1, 0, 0, 0, 0, 0}},
                               {cmd::deleteItems, {1, 0, 0, 0, 0, 0}},
                               {cmd::reversePlan, {1, 0, 0, 0, 0, 0}},
                               {cmd::moveArea, {1, 0, 0, 0, 0, 0}},
                               {cmd::setPlanColors, {1, 0, 0, 0, 0, 1}},
                               {cmd::referenceToggle, {1, 0, 0, 0, 0, 0}},
                               {cmd::swapWorkRef, {1, 0, 0, 0, 0, 0}},
                               {cmd::showFloors, {1, 0, 0, 0, 0, 0}},
                               {cmd::newView, {1, 1, 0, 0, 0, 0}},
                               {cmd::zoomWindow, {1, 0, 0, 0, 0, 1}},
                               {cmd::metafile, {1, 1, 1, 1, 0, 1}},
                               {cmd::dxfCurrent, {1, 0, 0, 0, 0, 1}},
                               {cmd::dxfAll, {1, 0, 0, 0, 0, 1}},
                               {cmd::calculateTotals, {0, 0, 0, 0, 1, 0}},
                               {cmd::exportMaterials, {0, 0, 0, 0, 1, 0}},
                               {cmd::materialsFromArea, {1, 0, 0, 0, 0, 1}},
                               {cmd::materialsFromRoom, {1, 0, 0, 0, 0, 1}},
                               {cmd::cadOn, {1, 0, 0, 0, 0, 1}},
                               {cmd::showItems, {1, 1, 1, 1, 1, 1}},
                               {cmd::zoom, {1, 1, 1, 1, 0, 1}},
                               {cmd::undoZoom, {1, 1, 1, 1, 0, 1}},
                               {cmd::moveOut, {1, 1, 1, 1, 0, 1}},
                               {cmd::fillWindow, {1, 1, 1, 1, 0, 1}}};

// The cursor of a mode: indices into the application object's cursors.
struct ModeCursor {
  int16 mode;
  int16 cursor;
};
// A mode missing here gets cursor 0.
constexpr ModeCursor cursorOf[] = {{359, 1},  {401, 10}, {420, 11}, {416, 12}, {642, 13}, {455, 14}, {458, 15},
                                   {422, 16}, {657, 17}, {644, 18}, {470, 19}, {107, 20}};

// Command 0 fills the spare rows of the table, so it is never found.
int rowOf(int command) {
  for (int i = 0; i < kRows; ++i)
    if (mapBtn[i] == command && command != 0) return i;
  return -1;
}

int16 totalShown() { return static_cast<int16>(numberMainButtons + numberSecButtons); }

// The position among the shown buttons of a command, main ones first; -1 when not shown.
int shownAt(int command) {
  for (int i = 0; i < totalShown(); ++i)
    if (mapBtn[mapRows[i]] == command) return i;
  return -1;
}

HMENU frameMenu() { return cG ? cG->hMainMenu : nullptr; }

HWND activeChild() {
  if (!cG || !cG->hwndClient || !IsWindow(cG->hwndClient)) return nullptr;
  return reinterpret_cast<HWND>(SendMessage(cG->hwndClient, WM_MDIGETACTIVE, 0, 0));
}

// Matters for menu positions; see setupPad.
bool childMaximized() {
  HWND a = activeChild();
  return a && IsZoomed(a);
}

bool hasRefFloor() { return wAp && wAp->refFloor >= 0; }
bool inCadMode() { return wAp && wAp->cadMode; }

// The text is stored before the control is touched, so padText is right even without a window.
// Null counts as empty.
void setField(const char* text) {
  fieldText = text ? text : "";
  if (hWndBarEdit && IsWindow(hWndBarEdit)) SetWindowText(hWndBarEdit, fieldText.c_str());
}

// Runs f with a device context of the tool bar, when it exists.
template <class F>
void withPadDC(F f) {
  if (!buttonhWnd || !IsWindow(buttonhWnd)) return;
  HDC dc = GetDC(buttonhWnd);
  if (!dc) return;
  f(dc);
  ReleaseDC(buttonhWnd, dc);
}

// The second group starts at a fixed place whatever the number of main buttons. With 13 main
// buttons, position 14 lies one button right of kSecLeft.
int placeX(int position) {
  return position < numberMainButtons ? kButtonSize * position : kSecLeft + kButtonSize * (position - numberMainButtons);
}

// The pressed look is the picture with its colours inverted, so no second bitmap is needed.
void blit(HDC dc, HBITMAP bm, int x, bool down) {
  if (!bm) return;
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return;
  HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(dc, x, 0, kButtonSize, kButtonSize, mem, 0, 0, down ? NOTSRCCOPY : SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

// Replaces the second group. Commands without a table row are skipped and those beyond kSecButtons
// dropped; null leaves the group empty. Painting with blanks covers what the previous, perhaps
// longer, group left behind.
void showRow(const std::vector<int16>* row) {
  numberSecButtons = 0;
  if (row)
    for (int16 c : *row) {
      if (numberSecButtons >= kSecButtons) break;
      const int r = rowOf(c);
      if (r < 0) continue;
      mapRows[numberMainButtons + numberSecButtons++] = static_cast<BYTE>(r);
    }
  paintAllButtons(buttonhWnd, 1, 1);
}

bool notBuilt(int command) { return !padAllBuilt && res::commandNotBuilt(static_cast<unsigned>(command)); }

// A button of a command that is not built yet; a family button when none of its family is.
bool greyed(int command) {
  if (command < cmd::familyBase) return notBuilt(command);
  const std::vector<int16>* family = familyOf(padMode, command);
  // Without a family list the button stands for the mode in its last three digits, as 1401 does
  // for 401.
  if (!family || family->empty()) return notBuilt(command % 1000);
  for (int16 c : *family)
    if (!greyed(c)) return false;
  return true;
}

// A command whose subsystem is not there yet stays greyed whatever the window.
void enableItem(int command, bool on) {
  if (on && !res::commandReady(static_cast<unsigned>(command))) on = false;
  if (HMENU m = frameMenu()) EnableMenuItem(m, static_cast<UINT>(command), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void sendToFrame(int command) {
  // Falls back on the bar's parent when the frame is not recorded.
  HWND frame = cG && cG->hwndFrame ? cG->hwndFrame : (buttonhWnd ? GetParent(buttonhWnd) : nullptr);
  if (frame) SendMessage(frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

// A release over the button held: the command goes to the frame, which passes what it does not
// handle on to the active child window.
void releaseOver(int command, WPARAM keys) {
  // Stored before the command goes out, so its handler can already read it.
  gShiftFlag = (keys & MK_SHIFT) ? 1 : 0;
  if (command >= cmd::familyBase && notBuilt(command % 1000)) {
    // The family's own mode is not built yet (the zoom box): the button still shows its family.
    pressedBtn = 0;
    const int at = shownAt(command);
    if (at >= 0 && at < numberMainButtons && pushLeftButton(buttonhWnd, at)) setLower4Buttons(buttonhWnd, at);
    withPadDC([&](HDC dc) { setChildButton(dc, command, -1); });
    return;
  }
  // A family button sends its own mode, as 1360 sends 360. A plain command is below 1000 and stays
  // as it is.
  int c = command % 1000;
  // With a child window active, a thickness button asks for the next size: 2 to 4, 4 to 6, and any
  // other back to 2.
  if (cmd::isWallThickness(c) && activeChild())
    c = c == cmd::walls2Inch ? cmd::walls4Inch : c == cmd::walls4Inch ? cmd::walls6Inch : cmd::walls2Inch;
  // Set during the send, so a repaint made by the handler draws the button as held.
  pressedBtn = static_cast<int16>(c);
  sendToFrame(c);
  // With a child window active, the copy button pastes as well, in the same click.
  if (c == cmd::copy && activeChild()) sendToFrame(cmd::paste);
  // The button let go shows its kept state again, also when the command changed nothing (a
  // command not carried out yet) or put another button in its place (the thickness cycle).
  pressedBtn = 0;
  withPadDC([&](HDC dc) {
    setChildButton(dc, command, -1);
    if (c != command) setChildButton(dc, c, -1);
  });
}

// Cancels a held button when the pointer is off the buttons, then gives up the mouse capture and
// resets the title.
void leavePad(HWND w) {
  tempRelease(w, WM_LBUTTONUP);
  if (GetCapture() == w && pressedBtn == 0) {
    ReleaseCapture();
    padCapture = 0;
    showTitleBar(0);
  }
}

void padMouse(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  // Read as signed 16-bit, because with the mouse captured the pointer may be left of or above the
  // bar: 0xFFFF has to become -1.
  const int x = static_cast<int16>(LOWORD(static_cast<DWORD>(lp)));
  const int y = static_cast<int16>(HIWORD(static_cast<DWORD>(lp)));
  // Division rounds towards zero, so a small negative x would otherwise land on button 0.
  int position = x >= 0 ? x / kButtonSize : -1;
  // Past the main buttons, x either falls in the second group or in the space around it, which
  // belongs to no button.
  if (position >= numberMainButtons) {
    position = -1;
    if (x >= kSecLeft && (x - kSecLeft) / kButtonSize < numberSecButtons)
      position = numberMainButtons + (x - kSecLeft) / kButtonSize;
  }
  // While a command is being carried out, the mouse is treated as being off the bar.
  if (position < 0 || x < 0 || x >= gPadWidth || y < 0 || y > kPadHeight || inDoWMCommand) {
    leavePad(w);
    return;
  }
  const int command = mapBtn[mapRows[position]];
  // A greyed button takes no clicks, but moves go on, so its title is still shown.
  if (greyed(command) && msg != WM_MOUSEMOVE) {
    leavePad(w);
    return;
  }
  if (msg == WM_LBUTTONDBLCLK) {
    // In CAD mode a double click types what the mode would draw, or opens the CAD settings.
    if (inCadMode() && (cState == cmd::cadPoint || cState == cmd::cadLine) && command == cState) {
      DoNewCadDlg(activeChild(), cState);
      return;
    }
    if (inCadMode() && cState == cmd::cadArc) {
      DoArcDlg(activeChild());
      return;
    }
    if (inCadMode() && cState == cmd::cadSelect) {
      DoCadDlg(activeChild());
      return;
    }
    // Double clicks on these two families send a command of their own instead of the family's
    // mode.
    if (command == cmd::dimensionFamily) {
      sendToFrame(510);
      return;
    }
    if (command == cmd::viewFamily3D) {
      sendToFrame(426);
      return;
    }
    // Windows sends a double click in place of the second press. Taking it as a press keeps fast
    // repeated clicks working.
    msg = WM_LBUTTONDOWN;
  }
  switch (msg) {
    case WM_LBUTTONDOWN:
      // Set elsewhere to swallow a single press; a right click clears it too.
      if (ignoreFlag) {
        ignoreFlag = 0;
        return;
      }
      pressedBtn = static_cast<int16>(command);
      withPadDC([&](HDC dc) { dispButton(dc, position, 1); });
      return;
    case WM_LBUTTONUP:
      // The command runs when the release is over the button that was pressed. Press 401, move to
      // its neighbour and pressedBtn is -401; releasing there clears it to 0 and sends nothing.
      if (pressedBtn == command) releaseOver(command, wp);
      tempRelease(w, WM_LBUTTONUP);
      return;
    case WM_MOUSEMOVE:
      showTitleBar(command % 1000);
      // After keyHookFlag was set, one move passes without capturing the mouse.
      if (keyHookFlag) keyHookFlag = 0;
      else if (!GetCapture() && cG && GetActiveWindow() == cG->hwndFrame) {
        // Capturing lets the bar see the pointer leave, which leavePad needs to reset the title
        // and let the capture go.
        SetCapture(w);
        padCapture = 1;
      }
      // The pointer has come back to the button it pressed, so the button goes down again.
      if (pressedBtn == -command) {
        pressedBtn = static_cast<int16>(command);
        withPadDC([&](HDC dc) { dispButton(dc, position, 1); });
      } else if (pressedBtn != 0 && pressedBtn != command) {
        tempRelease(w, WM_MOUSEMOVE);
      }
      return;
    default: return;
  }
}

void createPad(HWND w) {
  buttonhWnd = w;
  hWndBarEdit = CreateWindow("edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_READONLY, kPadTextLeft, 0, kPadTextWidth,
                             kButtonSize, w, childId(1), cG ? cG->hInstance : nullptr, nullptr);
  LOGFONT lf;
  lf.lfHeight = toolHi;
  lf.lfWeight = fnWeight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = 0x20;   // the Swiss family
  std::strcpy(lf.lfFaceName, "Arial");
  toolFont = CreateFontIndirect(&lf);
  if (hWndBarEdit) {
    SendMessage(hWndBarEdit, WM_SETFONT, 0, reinterpret_cast<LPARAM>(toolFont));
    SetWindowText(hWndBarEdit, fieldText.c_str());
  }
  // The resource name is "btn" and the command number, as in "btn360". Spare rows keep a null
  // picture.
  for (int i = 0; i < kRows; ++i)
    if (mapBtn[i] != 0) hBitMode[i] = LoadBitmap(cG ? cG->hInstance : nullptr, ("btn" + std::to_string(mapBtn[i])).c_str());
}

void destroyPad() {
  // The field gives up the font before it is deleted, since the control would go on using the
  // handle.
  if (hWndBarEdit && IsWindow(hWndBarEdit)) SendMessage(hWndBarEdit, WM_SETFONT, 0, 0);
  if (toolFont) DeleteObject(toolFont);
  toolFont = nullptr;
  for (HBITMAP& b : hBitMode) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
  buttonhWnd = nullptr;
  hWndBarEdit = nullptr;
}

void paintPad(HWND w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  if (!dc) return;
  FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveTo(dc, 0, kButtonSize);
  LineTo(dc, gPadWidth, kButtonSize);
  MoveTo(dc, kSecLeft - 1, 0);
  LineTo(dc, kSecLeft - 1, kButtonSize);
  SelectObject(dc, old);
  // State -1 redraws each button in its kept state and changes nothing.
  for (int i = 0; i < totalShown(); ++i) setChildButton(dc, mapBtn[mapRows[i]], -1);
  paintBlanks(dc, 0);
  paintBlanks(dc, 1);
  EndPaint(w, &ps);
}

}  // namespace

LRESULT PADPROC(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: createPad(w); return 0;
    case WM_DESTROY: destroyPad(); return 0;
    case WM_PAINT: paintPad(w); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: padMouse(w, msg, wp, lp); return 0;
    // Windows is taking the mouse away, as when a modal dialog opens, so a held button is dropped.
    case WM_CANCELMODE: leavePad(w); return 0;
    case WM_RBUTTONDOWN: ignoreFlag = 0; return 0;
    case WM_KEYUP:
      if (wp != VK_SHIFT) break;
      [[fallthrough]];
    case kMsgShiftUp:
      // Camera steps taken with Shift held reach the view once Shift is let go.
      if (wAp && wAp->hWnd && wAp->kind == 3) camera::displayCamera();
      return 0;
    case WM_COMMAND:
      // The text field never keeps the focus.
      if (HIWORD(static_cast<DWORD>(lp)) == EN_SETFOCUS && cG && cG->hwndFrame) SetFocus(cG->hwndFrame);
      return 0;
    // TRUE makes the default procedure draw the bar as active even when it is being deactivated.
    case WM_NCACTIVATE: return DefWindowProc(w, msg, TRUE, lp);
    default: break;
  }
  return DefWindowProc(w, msg, wp, lp);
}

bool buttonGreyed(int command) { return greyed(command); }

// Chooses the pad mode from the window's kind and, for a 3D window, from its scene. A null plan,
// or one that is no viewScene, fails the cast and counts as an overview.
int16 get3DType(const windArray* slot) {
  if (!slot) return kPadNone;
  if (slot->kind == 1) return kPadPlan;
  if (slot->kind == 4) return kPadMaterials;
  const auto* scene = dynamic_cast<const viewScene*>(slot->mPlan);
  if (scene && scene->kind == 1) return kPadElevation;
  if (scene && scene->kind == 2) return kPadCamera;
  return kPadOverview;
}

// Draws one button by its position; an index outside the shown ones reports error 101. A greyed
// button looks the same whether down or not.
void dispButton(HDC dc, int position, int down) {
  if (position < 0 || position >= totalShown()) {
    error(101);
    return;
  }
  const int row = mapRows[position];
  if (!greyed(mapBtn[row])) {
    blit(dc, hBitMode[row], placeX(position), down != 0);
    return;
  }
  // Greyed as the menus grey it: or-ing the picture onto mid grey turns its black lines grey and
  // leaves its lighter face as it is.
  if (!hBitMode[row]) return;
  const RECT place{placeX(position), 0, placeX(position) + kButtonSize, kButtonSize};
  HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
  FillRect(dc, &place, grey);
  DeleteObject(grey);
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return;
  HGDIOBJ old = SelectObject(mem, hBitMode[row]);
  // For each colour channel, black 0 or-ed with 128 gives 128, while a light value such as 192
  // stays 192.
  BitBlt(dc, place.left, 0, kButtonSize, kButtonSize, mem, 0, 0, SRCPAINT);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void paintBlanks(HDC dc, int side) {
  const int from = side == 0 ? numberMainButtons : numberSecButtons;
  const int places = side == 0 ? kMainButtons : kSecButtons;
  for (int i = from; i < places; ++i)
    blit(dc, hBitMode[kBlankRow], side == 0 ? kButtonSize * i : kSecLeft + kButtonSize * i, false);
}

// Side 0 paints the main buttons, any other side the second group. A button is down when it is
// held or when its kept state is pushed.
void paintAllButtons(HWND w, int side, int withBlanks) {
  if (!w || !IsWindow(w)) return;
  HDC dc = GetDC(w);
  if (!dc) return;
  const int from = side == 0 ? 0 : numberMainButtons, to = side == 0 ? numberMainButtons : totalShown();
  for (int i = from; i < to; ++i) {
    const int c = mapBtn[mapRows[i]];
    dispButton(dc, i, c == pressedBtn || pushedBtn[mapRows[i]]);
  }
  if (withBlanks) paintBlanks(dc, side);
  ReleaseDC(w, dc);
}

// Sets a button's kept state to 0 or 1, or with -1 just redraws it. With a null device context the
// state changes without drawing.
void setChildButton(HDC dc, int command, int state) {
  const int at = shownAt(command);
  // The state of a button not on the bar is still recorded, and shows when the button returns.
  if (at < 0) {
    const int r = rowOf(command);
    if (r >= 0 && state >= 0) pushedBtn[r] = static_cast<BYTE>(state);
    return;
  }
  const int row = mapRows[at];
  if (state < 0) {
    state = pushedBtn[row];
  } else {
    pushedBtn[row] = static_cast<BYTE>(state);
    // Main buttons exclude each other: pushing one releases the others and brings up its own
    // second group. Main positions do not move when that group changes, so the position stays
    // valid below.
    if (state == 1 && at < numberMainButtons) {
      for (int i = 0; i < numberMainButtons; ++i)
        if (i != at && pushedBtn[mapRows[i]]) {
          pushedBtn[mapRows[i]] = 0;
          if (dc) dispButton(dc, i, 0);
        }
      setLower4Buttons(buttonhWnd, at);
    }
  }
  // The held button is drawn down whatever its kept state.
  if (dc) dispButton(dc, at, command == pressedBtn ? 1 : state);
}

int16 leftPressedButton(int skip) {
  for (int i = 0; i < numberMainButtons; ++i)
    if (i != skip && pushedBtn[mapRows[i]]) return static_cast<int16>(i);
  return -1;
}

// Moves the push between family buttons, those numbered 1000 and up. With 1360 pushed and the
// position of 1335 given, 1360 comes up and 1335 goes down. When a plain button is given, a pushed
// family button is released and the plain one left alone. Returns 1 if either was a family button,
// which tells callers to refresh the second group.
int16 pushLeftButton(HWND w, int position) {
  if (position < 0 || position >= numberMainButtons) return 0;
  const int other = leftPressedButton(position);
  const bool given = mapBtn[mapRows[position]] >= 1000;
  const bool otherGroup = other >= 0 && mapBtn[mapRows[other]] >= 1000;
  if (!given && !otherGroup) return 0;
  HDC dc = w && IsWindow(w) ? GetDC(w) : nullptr;
  if (otherGroup) {
    pushedBtn[mapRows[other]] = 0;
    if (dc) dispButton(dc, other, 0);
  }
  if (given) {
    pushedBtn[mapRows[position]] = 1;
    if (dc) dispButton(dc, position, 1);
  }
  if (dc) ReleaseDC(w, dc);
  return 1;
}

// Finds the main position of the family a mode belongs to. Gives -1 when the mode is in no group
// or its family button is not among the main ones shown.
int16 getMainBut(int command) {
  for (const Group& g : groups)
    for (int16 m : g.members)
      if (m == command) {
        const int at = shownAt(g.button);
        return static_cast<int16>(at >= 0 && at < numberMainButtons ? at : -1);
      }
  return -1;
}

// The order matters: the old mode is released, the new family is pushed and its second group
// shown, and then the new mode's button is pushed, by now at its place on the bar. Going from
// stdWall to stdDoor thus brings up the door family first.
void pushAndReleaseButtons(int oldMode, int newMode) {
  HDC dc = buttonhWnd && IsWindow(buttonhWnd) ? GetDC(buttonhWnd) : nullptr;
  setChildButton(dc, oldMode, 0);
  const int at = getMainBut(newMode);
  if (at >= 0 && pushLeftButton(buttonhWnd, at)) setLower4Buttons(buttonhWnd, at);
  setChildButton(dc, newMode, 1);
  if (dc) ReleaseDC(buttonhWnd, dc);
}

// Fills the second group. Below 40 the argument is a main button's position, from 40 up a
// selection row for editRow, and a negative value goes back to the main button remembered for the
// pad mode.
void setLower4Buttons(HWND, int which) {
  const int asked = which;
  if (which < 0) which = padMode <= kPadNone ? padMainBut[padMode] : 0;
  const std::vector<int16>* row = nullptr;
  if (which < 40) {
    if (which < numberMainButtons) {
      const int c = mapBtn[mapRows[which]];
      row = familyOf(padMode, c);
      if (padMode == kPadPlan && row == &zoomFamily && hasRefFloor()) row = &special;
    }
    // Remembered for the next negative request. Selection rows skip this, so they do not disturb
    // it.
    if (padMode <= kPadNone) padMainBut[padMode] = static_cast<BYTE>(which);
    lastGroup = asked < 0 ? -1 : which;
  } else {
    row = editRow(which);
    lastGroup = which;
  }
  showRow(row);
  if (asked >= 40 && row && !row->empty()) {
    for (int16 c : *row) {
      enableItem(c, true);
      // 653 has no button in the table, so its menu item follows that of 652.
      if (c == 652) enableItem(653, true);
    }
  }
  // A negative request also greys the menu items that act on a selection.
  if (asked < 0)
    for (int c : {650, 651, 652, 654, 653}) enableItem(c, false);
}

// Fits the bar and menus to the active window: 1 asks for the CAD pad, 0 for the pad of the active
// window's type, and other values for the empty pad. A negative value also leaves the per-mode
// menu items alone. Buttons are rebuilt when the mode differs; the part after that runs on each
// call.
void setupPad(int which) {
  int mode = kPadNone;
  if (which == 1) mode = kPadCad;
  else if (which == 0) mode = get3DType(wAp);
  if (mode != padMode) {
    padMode = static_cast<int16>(mode);
    numberMainButtons = 0;
    numberSecButtons = 0;
    for (int16 c : leftButtons[mode]) {
      const int r = rowOf(c);
      if (r >= 0 && numberMainButtons < kMainButtons) mapRows[numberMainButtons++] = static_cast<BYTE>(r);
    }
    // The main buttons are painted before one is pushed, because pushing redraws just the buttons
    // it changes.
    paintAllButtons(buttonhWnd, 0, 1);
    pushLeftButton(buttonhWnd, padMainBut[mode]);
    setLower4Buttons(buttonhWnd, padMainBut[mode]);
    setDlgTitle(frameMenu(), padLastMode[mode]);
    paintAllButtons(buttonhWnd, 1, 1);
    if (which >= 0) {
      for (const PadMenu& m : padMenu) enableItem(m.command, m.on[mode]);
      // Set after the table loop, since this item depends on pasteState as well as on the mode.
      enableItem(657, mode == kPadPlan && cG && cG->pasteState != 0);
      if (HMENU menu = frameMenu()) {
        // A maximized MDI child puts its system menu first on the menu bar, so the frame's menus
        // move up by one: position 2 becomes 3.
        const UINT shift = childMaximized() ? 1 : 0;
        EnableMenuItem(menu, 2 + shift, MF_BYPOSITION | (mode == kPadPlan ? MF_ENABLED : MF_GRAYED));
        EnableMenuItem(menu, 4 + shift, MF_BYPOSITION | (mode == kPadMaterials ? MF_GRAYED : MF_ENABLED));
        EnableMenuItem(menu, 6 + shift, MF_BYPOSITION | (inCadMode() || mode == kPadCad ? MF_ENABLED : MF_GRAYED));
        // Changes to top-level menus do not show until the bar is redrawn.
        if (cG && cG->hwndFrame) DrawMenuBar(cG->hwndFrame);
      }
    }
  }
  if (which >= 0) {
    plan* p = dynamic_cast<plan*>(cPlan);
    menuUpdate();
    enableItem(655, p && (p->planFlags & 0x0001));
    // Commands 368 to 371 index the plan's four nominal thicknesses, stored in sixteenths: 72
    // times 0.0625 is 4.5. Any other command leaves the thickness as it was.
    if (p && cG && cG->wallThicknessCmd >= 368 && cG->wallThicknessCmd <= 371)
      cG->wallThickness = p->nominalThick[cG->wallThicknessCmd - 368] * 0.0625;
  } else {
    enableItem(655, false);
  }
}

// Rewrites the toggle texts, each naming what the command would do next.
void menuUpdate() {
  HMENU m = frameMenu();
  if (!m || !cG) return;
  auto retext = [&](int command, const char* text) {
    // ModifyMenu replaces an item's flags along with its text, so the greyed and checked state is
    // read first and passed back. The value 0xFFFFFFFF means the menu has no such item.
    const UINT state = GetMenuState(m, static_cast<UINT>(command), MF_BYCOMMAND);
    if (state == 0xFFFFFFFFu) return;
    ModifyMenu(m, static_cast<UINT>(command), MF_BYCOMMAND | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
               static_cast<UINT>(command), text);
  };
  if (wAp && wAp->kind != 4) {
    const auto* scene = wAp->kind == 3 ? dynamic_cast<const viewScene*>(cPlan) : nullptr;
    // A plan window keeps its colour state in its options; a 3D window takes it from whether its
    // scene is shaded.
    const bool off = wAp->kind == 1 ? (wAp->options & 0x8000) != 0 : scene ? !scene->shaded : false;
    retext(427, off ? "&Color On" : "&Color Off");
  }
  retext(415, cG->toolBarState ? "&Hide Toolbar\tF5" : "S&how Toolbar\tF5");
  retext(660, inCadMode() ? "&CAD Off\tF2" : "&CAD On\tF2");
}

// Makes a wall thickness current in the menu, the wall family and, if shown, the bar. Asking for
// the current one again does nothing.
void setThickButton(HMENU menu, int command) {
  if (!cG || command == cG->wallThicknessCmd) return;
  if (menu) {
    CheckMenuItem(menu, static_cast<UINT>(cG->wallThicknessCmd), MF_BYCOMMAND | MF_UNCHECKED);
    CheckMenuItem(menu, static_cast<UINT>(command), MF_BYCOMMAND | MF_CHECKED);
  }
  if (command >= cmd::walls2Inch && command <= cmd::walls12Inch) {
    wallFamily.back() = static_cast<int16>(command);
    // The thickness button is last in the wall family, so checking the last shown button is
    // enough. If it is one, its row is swapped in place without rebuilding the group.
    const int last = totalShown() - 1;
    if (numberSecButtons > 0) {
      const int c = mapBtn[mapRows[last]];
      if (c >= 368 && c <= 372) {
        mapRows[last] = static_cast<BYTE>(rowOf(command));
        withPadDC([&](HDC dc) { setChildButton(dc, command, 0); });
      }
    }
  }
  // Assigned last, because the old value is needed above to remove its check mark.
  cG->wallThicknessCmd = static_cast<int16>(command);
}

void setNewCursor(int mode) {
  if (!cG) return;
  int16 n = 0;
  for (const ModeCursor& c : cursorOf)
    if (c.mode == mode) n = c.cursor;
  cG->childCursor = n;
}

void setChildCursor() {
  if (!cG) return;
  // The cursor is worked out again when the active child differs from last time. Clearing
  // cursorWindow therefore forces a fresh choice.
  if (cG->hwndChild != cursorWindow) {
    cursorWindow = cG->hwndChild;
    const int mode = inCadMode() ? kPadCad : wAp && wAp->kind == 1 ? kPadPlan : get3DType(wAp);
    setNewCursor(padLastMode[mode < 7 ? mode : kPadNone]);
  }
  if (cG->childCursor >= 0 && cG->childCursor < graphics::kCursors) SetCursor(cG->cursors[cG->childCursor]);
}

// Lets the held button come up. On a button-up message the press ends; on a move it is negated, so
// padMouse can resume it when the pointer returns. pressedBtn changes before the redraw, otherwise
// setChildButton would still draw it down.
void tempRelease(HWND w, UINT msg) {
  if (pressedBtn > 0) {
    const int c = pressedBtn;
    pressedBtn = static_cast<int16>(msg == WM_LBUTTONUP ? 0 : -c);
    if (w && IsWindow(w)) {
      HDC dc = GetDC(w);
      if (dc) {
        setChildButton(dc, c, -1);
        ReleaseDC(w, dc);
      }
    }
  } else if (pressedBtn < 0 && msg == WM_LBUTTONUP) {
    pressedBtn = 0;
  }
}

void showLengthPad(double inches) {
  char buf[64];
  int len = 0;
  numToText(inches, buf, len);
  setField(buf);
}

// Shows the distance between two points, changed by added and taken as positive, followed by the
// direction in degrees when the length is over 0.1.
void showLengthDeg(const location& from, const location& to, double added) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::fabs(std::hypot(dx, dy) + added);
  char buf[96];
  int len = 0;
  numToText(length, buf, len);
  std::string text = buf;
  if (length > 0.1) {
    // Spaces the angle out roughly as a column. Blanks are narrower than digits in this
    // proportional font, hence 1.5 per missing character: 4 characters get 9 blanks, 5 get 7, and
    // 10 or more get none.
    const int blanks = static_cast<int>((10 - static_cast<int>(text.size())) * 1.5);
    if (blanks > 0) text.append(static_cast<std::size_t>(blanks), ' ');
    char deg[48];
    cscAngle(deg, angleX::fGetAngle(vector(from, to, 0)), 1, 0);
    text += deg;
  }
  setField(text.c_str());
}

void showAnglePad(double radians) {
  char buf[48];
  cscAngle(buf, radians * 180.0 / std::numbers::pi, 1, 0);
  setField(buf);
}

void showTextPad(const char* text) {
  setField(text);
  // Paints the field at once instead of waiting for the message loop.
  if (hWndBarEdit && IsWindow(hWndBarEdit)) UpdateWindow(hWndBarEdit);
}

std::string padText() { return fieldText; }

// Copies the shown commands, main buttons first, up to max, and returns how many were written.
int shownButtons(int* commands, int max) {
  int n = 0;
  for (; n < totalShown() && n < max; ++n) commands[n] = mapBtn[mapRows[n]];
  return n;
}

int16 mainButtonCount() { return numberMainButtons; }

// Reads the kept state by table row, so it answers for buttons not on the bar as well.
bool buttonPushed(int command) {
  const int r = rowOf(command);
  return r >= 0 && pushedBtn[r];
}

int lowerButtonGroup() { return lastGroup; }

// Puts the button state back to its start without touching the window, the pictures or the font,
// and without repainting. It also runs during static initialisation, so wallFamily and fieldText
// must stay defined above the variable that calls it.
void resetPad() {
  std::memset(pushedBtn, 0, sizeof pushedBtn);
  pushedBtn[rowOf(360)] = 1;
  pushedBtn[rowOf(1360)] = 1;
  numberMainButtons = numberSecButtons = 0;
  // With no pad set, the next setupPad for a real window sees a change of mode and fills the bar.
  padMode = kPadNone;
  const BYTE mainBut[7] = {1, 0, 0, 0, 0, 0, 0};
  std::memcpy(padMainBut, mainBut, sizeof padMainBut);
  const int16 last[7] = {360, 359, 359, 359, 359, 202, 359};
  std::memcpy(padLastMode, last, sizeof padLastMode);
  wallFamily.back() = 369;
  pressedBtn = 0;
  padCapture = 0;
  gShiftFlag = 0;
  lastGroup = -1;
  cursorWindow = nullptr;
  fieldText.clear();
}

namespace {
// The state of a fresh start.
const bool padStart = (resetPad(), true);
}  // namespace
