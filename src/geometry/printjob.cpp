/*
 * Keeps a list of usable printers and one chosen index, turns that index into the device, driver
 * and port strings, and runs print jobs from them. printMenu fills the list and printMod resolves
 * the index, so the strings follow a changed index only after printMod has run. The setup dialog
 * moves the index and calls printMod on Setup, OK and Cancel. A job goes from startPrint to
 * endPrint, with the caller's windows disabled in between; while it runs, ABORTPROC pumps messages
 * so that Cancel in the Printing box can set bUserAbort, which the next abort check reports.
 */
#include "geometry/printjob.h"

#include <algorithm>
#include <cstring>

#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/windutil.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/window.h"

std::vector<std::string> gPrintNames;
int16 printerIndex = 0;
std::string glDevice, glDriver, glOutput;
int16 glPrintFlag = 0;
int16 propogatePrint = 0;
int16 gResetPrinter = 0;
int16 bUserAbort = 0;
HWND hDlgPrint = nullptr;
HWND hWndCaller = nullptr;

namespace {

constexpr int kList = 101, kSetup = 104, kHelp = 10, kDocument = 16;

// The printer of that name as the system lists it.
bool deviceOf(const std::string& name, plat::PrinterDevice& out) {
  for (const plat::PrinterDevice& d : plat::printerDevices())
    if (d.name == name) {
      out = d;
      return true;
    }
  return false;
}

void enableCallers(BOOL on) {
  if (hWndCaller) EnableWindow(hWndCaller, on);
  if (cG && cG->hwndFrame) EnableWindow(cG->hwndFrame, on);
}

}  // namespace

void printMenu(HWND w) {
  (void)w;
  // The flag is used up by this one call, so a later change notice rebuilds the list again.
  if (propogatePrint) {
    propogatePrint = 0;
    return;
  }
  gPrintNames.clear();
  for (const plat::PrinterDevice& d : plat::printerDevices()) {
    std::string port = d.port;
    // Ports are compared in lower case, so "None" and "NONE" are dropped too; the unsigned char
    // parameter keeps tolower defined for bytes above 127.
    std::transform(port.begin(), port.end(), port.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!d.name.empty() && port != "none") gPrintNames.push_back(d.name);
  }
  if (!gResetPrinter) findDefaultPrinter();
}

void findDefaultPrinter() {
  char buf[81];
  GetProfileString("windows", "device", "...", buf, sizeof buf);
  // name,driver,port: the printer the user last made the default, when it is still there.
  std::string text(buf), name;
  // "Laser,drv,LPT1:" gives c1 = 5 and c2 = 9, so the name is "Laser". An empty name, driver or
  // port leaves name empty, as does the "..." default, which has no comma.
  const auto c1 = text.find(','), c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
  if (c2 != std::string::npos && c1 > 0 && c2 > c1 + 1 && c2 + 1 < text.size()) name = text.substr(0, c1);
  if (name.empty() || std::find(gPrintNames.begin(), gPrintNames.end(), name) == gPrintNames.end())
    name = plat::defaultPrinterName();
  const auto it = std::find(gPrintNames.begin(), gPrintNames.end(), name);
  // A name not in the list falls back to index 0; if the list is empty, printMod finds 0 out of
  // range and clears the choice.
  printerIndex = static_cast<int16>(it == gPrintNames.end() ? 0 : it - gPrintNames.begin());
  printMod(nullptr);
}

// Returns 0 when the index is out of range or the setup dialog is declined, else 1. A declined
// setup still leaves the printer chosen.
int printMod(HWND setupOwner) {
  if (printerIndex < 0 || printerIndex >= static_cast<int>(gPrintNames.size())) {
    glDevice.clear();
    glDriver.clear();
    glOutput.clear();
    glPrintFlag = 0;
    return 0;
  }
  glDevice = gPrintNames[static_cast<std::size_t>(printerIndex)];
  plat::PrinterDevice d;
  if (deviceOf(glDevice, d)) {
    glDriver = d.driver;
    glOutput = d.port;
  }
  glPrintFlag = 1;
  int r = 1;
  if (setupOwner) r = plat::printerSetupDialog(setupOwner, glDevice) ? 1 : 0;
  if (propogatePrint) {
    // The same name,driver,port form that findDefaultPrinter takes apart.
    const std::string value = glDevice + "," + glDriver + "," + glOutput;
    WriteProfileString("windows", "device", value.c_str());
    // The frame hears of the change as of any other and leaves the list alone this once.
    if (cG && cG->hwndFrame)
      SendMessage(cG->hwndFrame, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("windows"));
    else
      propogatePrint = 0;
  }
  return r;
}

namespace {
bool setupBusy = false;
// The index to go back to on Cancel, and the row last passed through Setup, or -1 for none.
int16 rememberedIndex = 0;
int setUpIndex = -1;
}  // namespace

BOOL PRINTSETUPDLG(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  return whileNotBusy(setupBusy, [&] {
    BOOL r = FALSE;
    if (msg == WM_INITDIALOG) {
      for (const std::string& n : gPrintNames) SendDlgItemMessage(dlg, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
      SendDlgItemMessage(dlg, kList, LB_SETCURSEL, static_cast<WPARAM>(printerIndex), 0);
      rememberedIndex = printerIndex;
      setUpIndex = -1;
      r = TRUE;
    } else if (msg == WM_COMMAND) {
      // Messages carry the control id in the whole of wp and the notification code in the high
      // word of lp.
      const int id = static_cast<int>(wp), code = HIWORD(lp);
      const int sel = static_cast<int>(SendDlgItemMessage(dlg, kList, LB_GETCURSEL, 0, 0));
      r = TRUE;
      switch (id) {
        case kList:
          // Only the index moves here; glDevice and the rest wait for Setup or OK.
          if (code == LBN_SELCHANGE && sel >= 0) printerIndex = static_cast<int16>(sel);
          break;
        case kSetup:
          if (sel < 0) {
            userErr2(12003);
            break;
          }
          printerIndex = static_cast<int16>(sel);
          printMod(dlg);
          setUpIndex = sel;
          break;
        case IDOK:
          if (sel >= 0) {
            printerIndex = static_cast<int16>(sel);
            // A row already taken through Setup is not taken again; any other also becomes the
            // system default, since propogatePrint is set before printMod.
            if (sel != setUpIndex) {
              propogatePrint = 1;
              printMod(nullptr);
            }
            EndDialog(dlg, 1);
            break;
          }
          [[fallthrough]];
        case IDCANCEL:
          // OK without a selection ends here as well. Setup may have changed the device strings,
          // so restoring the index alone is not enough and printMod resolves them again.
          printerIndex = rememberedIndex;
          printMod(nullptr);
          EndDialog(dlg, 0);
          break;
        case kHelp: helpFcn(helpDialog, 43); break;
        default: r = FALSE; break;
      }
    }
    return r;
  });
}

int DoPrintSetupDlg(HINSTANCE inst, HWND owner) {
  // Keeps printMenu from replacing the current choice with the default printer.
  gResetPrinter = 1;
  printMenu(owner);
  gResetPrinter = 0;
  if (gPrintNames.empty()) {
    userErr2(12005);
    return 0;
  }
  // The rebuilt list may be shorter than the one the index was chosen from.
  if (printerIndex >= static_cast<int>(gPrintNames.size())) printerIndex = 0;
  return DialogBox(inst, "PrintSelect", owner, PRINTSETUPDLG);
}

void printFree() {
  gPrintNames.clear();
  glPrintFlag = 0;
}

void getPrinterName(char* out, int size) {
  if (!out || size <= 0) return;
  std::string s = "Printer: " + glDevice + ": " + glOutput;
  // A port "LPT1:" thus reads "Printer: Laser: LPT1".
  if (!s.empty() && s.back() == ':') s.pop_back();
  const std::size_t n = std::min(s.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

HDC GetPrinterDC() {
  if (!glPrintFlag || glDevice.empty()) return nullptr;
  return CreateDC(glDriver.c_str(), glDevice.c_str(), glOutput.c_str(), nullptr);
}

HDC startPrint(HWND w, HINSTANCE inst, const char* document) {
  HDC dc = GetPrinterDC();
  if (!dc) return nullptr;
  hWndCaller = w;
  enableCallers(FALSE);
  // Cleared before the box exists, as its Cancel may set it from then on.
  bUserAbort = 0;
  hDlgPrint = CreateDialog(inst, "PrintDlgBox", w, PRINTDLGPROC);
  if (hDlgPrint) SetDlgItemText(hDlgPrint, kDocument, document ? document : "");
  // The abort procedure has to be installed before STARTDOC for it to cover the job.
  Escape(dc, SETABORTPROC, 0, reinterpret_cast<const void*>(&ABORTPROC), nullptr);
  const int started = Escape(dc, STARTDOC, document ? static_cast<int>(std::strlen(document)) : 0, document, nullptr);
  if (started < 0) {
    // No output file chosen for a file printer is the user's choice, not a failure.
    if (started != SP_APPABORT) userErr2(12001);
    // Gives back the windows, the box and the context, so a failed start needs no endPrint from
    // the caller.
    endPrint(w, dc, false);
    return nullptr;
  }
  return dc;
}

int endPrint(HWND w, HDC& dc, bool finished) {
  if (!dc) return 0;
  Escape(dc, finished ? ENDDOC : ABORTDOC, 0, nullptr, nullptr);
  hWndCaller = w;
  // Enabled before the box goes, so that Windows can activate the caller rather than another
  // program's window. After Cancel the box is already destroyed.
  enableCallers(TRUE);
  if (!bUserAbort && hDlgPrint) DestroyWindow(hDlgPrint);
  hDlgPrint = nullptr;
  DeleteDC(dc);
  dc = nullptr;
  return 1;
}

BOOL ABORTPROC(HDC, int) {
  MSG m;
  // The flag is tested before each message because dispatching one may be the Cancel that sets it.
  // Returning FALSE tells the system to abort the job.
  while (!bUserAbort && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (!hDlgPrint || !IsDialogMessage(hDlgPrint, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  return !bUserAbort;
}

BOOL PRINTDLGPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      if (cG) SetWindowText(dlg, cG->title);
      // The job ends by Cancel alone, which also gives the calling windows back.
      EnableMenuItem(GetSystemMenu(dlg, FALSE), static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
      return TRUE;
    case WM_COMMAND:
      if (static_cast<int>(wp) != IDCANCEL) return FALSE;
      bUserAbort = 1;
      enableCallers(TRUE);
      // The box is modeless, so it is destroyed rather than ended with EndDialog; clearing the
      // handle keeps ABORTPROC and endPrint from using a dead window.
      DestroyWindow(dlg);
      hDlgPrint = nullptr;
      return TRUE;
    default: return FALSE;
  }
}
