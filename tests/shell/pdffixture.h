#pragma once
// A shell fixture whose only printer writes small pages (8 x 10 inches at 100 dots an inch) into
// a PDF file of the test's own, every page caught as it goes; the messages come from the program
// directory's message file.
#include <QFile>
#include <string>
#include <vector>

#include "geometry/messages.h"
#include "platform/printer.h"
#include "shellfixture.h"
#include "pagecapture.h"
#include "testprinter.h"

struct pdfPrintFixture : shellFixture {
  static constexpr int kPageDpi = 100;
  std::string pdf;
  std::vector<printedPage> pages;

  explicit pdfPrintFixture(const char* file) : pdf(::testing::TempDir() + file) {}
  void SetUp() override {
    shellFixture::SetUp();
    cG->progDir = VANDOTES_PROGRAM_DIR "/";
    errInit();
    QFile::remove(QString::fromStdString(pdf));
    useTestPrinters(frame, {testPdfPrinter("Test PDF", pdf, kPageDpi, 8, 10)});
    capturePages(pages);
  }
  void TearDown() override {
    plat::setPageHook({});
    plat::setTestPrinters(std::nullopt);
    shellFixture::TearDown();
    QFile::remove(QString::fromStdString(pdf));
  }
};
