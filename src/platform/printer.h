#pragma once
// Printers: the system's printers through Qt's print support, or a PDF file when there is none.
// A printer context takes the same drawing calls as the screen and keeps each figure as vectors
// (lines, fills, text as text), which go to the printer as each page is finished. Jobs are run
// through the printer escapes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi.h"

// Printer escapes.
constexpr int NEWFRAME = 1;
constexpr int ABORTDOC = 2;
constexpr int QUERYESCSUPPORT = 8;
constexpr int SETABORTPROC = 9;
constexpr int STARTDOC = 10;
constexpr int ENDDOC = 11;
constexpr int SETCOPYCOUNT = 17;
// Escape failures.
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// Called while pages are sent; 0 stops the job.
using ABORTPROCTYPE = BOOL (*)(HDC, int);

// A printer context for the device (a name of plat::printerDevices) through its driver and port;
// null when there is no such printer. It draws nothing until a job starts on it.
HDC CreateDC(const char* driver, const char* device, const char* port, const void* init);
// STARTDOC takes the document name; SETABORTPROC the ABORTPROCTYPE; SETCOPYCOUNT and
// QUERYESCSUPPORT an int16 (SETCOPYCOUNT hands back the copies set through out). Negative on failure.
int Escape(HDC dc, int escape, int count, const void* in, void* out);

namespace plat {

// A printer as the printer list shows it. The PDF printer's port "FILE:" asks for the file when
// a job starts; a port that is a path writes there.
struct PrinterDevice {
  std::string name, driver, port;
  // Only for printers a test makes: the printable page in inches, the resolution, colour, copies.
  double widthInches = 8.0, heightInches = 10.5;
  int dpi = 300;
  bool colour = true;
  bool copies = false;
};

// The printers there are: the system's, or the PDF printer when it has none.
std::vector<PrinterDevice> printerDevices();
// The system's default printer's name; empty when none.
std::string defaultPrinterName();
// Tests give the printers (PDF printers writing to their port) or, with nullopt, the system's back.
void setTestPrinters(std::optional<std::vector<PrinterDevice>> devices);
// The printer's own setup (page size and orientation) for the rest of the run; false when cancelled
// or there is no such printer.
bool printerSetupDialog(HWND owner, const std::string& device);

// What the last job did: its pages, copies asked for, how it ended.
struct JobReport {
  std::string document, output;
  int pages = 0;
  int copies = 1;
  bool ended = false, aborted = false;
};
const JobReport& lastJob();
// Tests: called with the page number and the job's context when each page is about to go out,
// before the abort check. While a hook is set, the context also draws a picture of each page, in
// the screen's pixels, which is the context's image.
void setPageHook(std::function<void(int, HDC)> hook);

}  // namespace plat
