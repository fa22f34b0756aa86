#pragma once
// The program's own notion of the current printer (the printers there are, the chosen one, its
// driver and port), the Print Setup dialog that chooses it, and print jobs with their Printing
// box, whose Cancel aborts the job.
#include <string>
#include <vector>

#include "platform/wintypes.h"

extern std::vector<std::string> gPrintNames;   // the printers that can print, in list order
extern int16 printerIndex;                     // the chosen one's place in the list
extern std::string glDevice, glDriver, glOutput;
extern int16 glPrintFlag;                      // set once a printer has been chosen
extern int16 propogatePrint;                   // set while our own change of the default comes back
extern int16 gResetPrinter;                    // set while the list is rebuilt for the setup dialog
extern int16 bUserAbort;                       // the user cancelled the running job
extern HWND hDlgPrint;                         // the Printing box of the running job
extern HWND hWndCaller;                        // the window that started it

// Rebuilds the printer list (and, unless gResetPrinter, finds the default printer again).
void printMenu(HWND w);
void findDefaultPrinter();
// Takes the printer at printerIndex; with an owner, shows the printer's own setup.
int printMod(HWND setupOwner);
int DoPrintSetupDlg(HINSTANCE inst, HWND owner);
BOOL PRINTSETUPDLG(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
void printFree();
// "Printer: " + device + ": " + port, without a final colon; cut to size - 1 characters.
void getPrinterName(char* out, int size);
// A context of the chosen printer, 0 when none has been chosen or it is gone.
HDC GetPrinterDC();
// Starts a job named document with the Printing box; its context, or 0 (after a message when
// the job could not start; quietly when the user chose no output file).
HDC startPrint(HWND w, HINSTANCE inst, const char* document);
// Ends the job when finished, else aborts it; deletes the context and sets dc to 0.
int endPrint(HWND w, HDC& dc, bool finished);
BOOL ABORTPROC(HDC dc, int code);
BOOL PRINTDLGPROC(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
