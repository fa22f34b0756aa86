#pragma once
// Printing a plan window: the Print dialog, and the print itself, either to a scale on as many
// pages as the drawing needs (tiled with an overlap) or fitted to one page. The window's plan is
// drawn through a printer view transform by the same drawing code that paints the window.
#include "platform/wintypes.h"

class genTrans;
class masterPlan;
class plan;

struct printerInfo {
  int16 pageWidth = 0;          // printable size in device pixels
  int16 pageHeight = 0;
  double pageWidthInches = 0;
  double pageHeightInches = 0;
  double pixelsPerInchX = 0;    // with the width correction
  double pixelsPerInchY = 0;    // with the height correction
  int16 deviceClass = 0;        // 0 a plotter
  int16 layoutMode = 0;
  double heightScaling = 1.0;
  double widthScaling = 1.0;
};

// The print options, kept from one use of the dialog to the next.
extern int16 printScreen;      // 1 what the window shows now, 0 the entire plan
extern int16 printScale;       // plan inches per printed inch; 0 fit to one page
extern int16 fillPercent;      // 20 to 200: share of the page a fitted drawing fills
extern int16 printSetting;     // 1 black and white, 2 colour
extern int16 thickWallLines;   // wall pen width on paper, 0 to 20
extern double pCorrection[2];  // height and width scaling of the printer, 0.5 to 2.0
extern int16 nPrintCopies;
extern int16 printOverlap;     // percent by which neighbouring pages overlap, 0 to 20
// While a page is drawn: the slot printed (-1 none) and its own view transform.
extern int16 printWindow;
extern genTrans* printConvSave;
// 1 while a colour print shades a 3D view that was not shaded; the view is unshaded afterwards.
extern int16 force3DColor;

// The Print dialog for the current window; 1 OK, 0 Cancel.
int DoPrntDlg(HINSTANCE inst, HWND owner);
BOOL PRNTSETUPDLG(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Reads the printer's colour and copies support into the dialog; 1 when there is no printer.
int variableItems(HWND dlg, int16& copies);
// The selected printer's page; 0 after a message when there is none or it has no resolution.
int getPrinterInfo(printerInfo& info, const double corrections[2]);
// Prints the current window's plan, or the scene of a 3D window, with the options given; 1 on success (or a user abort), 0 on
// failure or cancel.
int printPlan2(HWND window, HINSTANCE inst, masterPlan* mp, int screen, int scale, int copies,
               const double corrections[2], int setting, int fill, int wallLines);
// Draws one page and ends it: 0, -1 when the user aborted, or the number of the message that
// reports the page error.
int printPage2(HDC job, masterPlan* mp, RECT page, int copies);
// The page grid of a print to scale: pages across and down an extent of w x h pixels.
struct pageGrid {
  int stepX = 0, stepY = 0, across = 0, down = 0, otherPages = 0;
  int pages() const { return across * down; }
};
pageGrid pagesFor(int pageWidth, int pageHeight, int overlap, int w, int h);
// Scales a printer's view of a plan or of a scene by fx across and fy down, each kind of view as
// its own transform does it.
void scalePrintView(genTrans* view, double fx, double fy);
// The drawing's extent in device units of view: a scene's bounds, or else the items of p (none
// where there is no plan) as the current view places them.
RECT printExtent(genTrans* view, bool scene, plan* p);
// Grows an extent r on every side so that, fitted to a page, it fills fill percent of it; a fill
// of 100 or more (or none) leaves it as it is.
void growForFill(RECT& r, int fill);
