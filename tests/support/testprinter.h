#pragma once
// The printers that print tests see: PDF printers writing to a file of the test's choosing,
// put in place of the system's list through the frame's settings-change message.
#include <string>
#include <utility>
#include <vector>

#include "platform/printer.h"
#include "platform/window.h"

inline plat::PrinterDevice testPdfPrinter(const std::string& name, const std::string& port, int dpi = 0,
                                          double widthInches = 0, double heightInches = 0) {
  plat::PrinterDevice d;
  d.name = name;
  d.driver = "PDF";
  d.port = port;
  if (dpi > 0) d.dpi = dpi;
  if (widthInches > 0) d.widthInches = widthInches;
  if (heightInches > 0) d.heightInches = heightInches;
  return d;
}

inline void useTestPrinters(HWND frame, std::vector<plat::PrinterDevice> printers) {
  plat::setTestPrinters(std::move(printers));
  SendMessage(frame, WM_WININICHANGE, 0, 0);
}
