/*
 * Runs print jobs on top of QPrinter. CreateDC finds the device and ties a Job to a recording
 * context; after that Escape drives it. STARTDOC points the context at the job's vector page,
 * drawing calls fill that page, each NEWFRAME paints it on the printer and empties it, and ENDDOC
 * or ABORTDOC closes the job and detaches the context. The test printers, page hook, last report
 * and chosen layouts are shared by the whole program through function-local statics.
 */
#include "platform/printer.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "platform/filedialog.h"
#include "platform/gdiint.h"

namespace {

// Pages are drawn at this resolution at most; a finer printer gets the page scaled up.
constexpr int kPageDpi = 300;

// Being set is what counts, not having entries: an empty list still means test mode, with no
// printers at all.
std::optional<std::vector<plat::PrinterDevice>>& testPrinters() {
  static std::optional<std::vector<plat::PrinterDevice>> t;
  return t;
}
std::function<void(int, HDC)>& pageHook() {
  static std::function<void(int, HDC)> h;
  return h;
}
// STARTDOC resets it, and it outlives the context, so lastJob can be read after the job is gone.
plat::JobReport& report() {
  static plat::JobReport r;
  return r;
}
// The page layouts chosen in a printer's setup, by printer name, for the run.
std::map<std::string, QPageLayout>& layouts() {
  static std::map<std::string, QPageLayout> m;
  return m;
}

const char* kPdfName = "PDF File";
const char* kPdfDriver = "PDF";
// Devices are told apart by this driver name alone; with any other driver the device is treated as
// a PDF writer.
const char* kSystemDriver = "SYSTEM";

// The name must match exactly and the first match wins; a null name finds nothing.
std::optional<plat::PrinterDevice> findDevice(const char* device) {
  if (!device) return std::nullopt;
  for (const plat::PrinterDevice& d : plat::printerDevices())
    if (d.name == device) return d;
  return std::nullopt;
}

// A Qt printer set up for the device: the system printer of that name, or a PDF writer.
std::unique_ptr<QPrinter> makePrinter(const plat::PrinterDevice& d) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (d.driver == kSystemDriver) {
    p->setPrinterName(QString::fromStdString(d.name));
  } else {
    p->setOutputFormat(QPrinter::PdfFormat);
    // A test printer's size is its printable area, so the paper is made exactly that size with no
    // margins.
    if (testPrinters()) {
      p->setFullPage(true);
      p->setPageLayout(QPageLayout(QPageSize(QSizeF(d.widthInches, d.heightInches), QPageSize::Inch),
                                   QPageLayout::Portrait, QMarginsF()));
    }
  }
  // Applied last, so a layout chosen in the setup dialog overrides the defaults above.
  auto it = layouts().find(d.name);
  if (it != layouts().end()) p->setPageLayout(it->second);
  return p;
}

struct Page {
  int width = 0, height = 0, dpi = kPageDpi;
};

// Gives the size of the context in dots. A test printer of 8 by 10.5 inches at 300 dpi gives 2400
// by 3150.
Page pageOf(const plat::PrinterDevice& d, QPrinter* printer) {
  Page g;
  if (d.driver != kSystemDriver && testPrinters()) {
    g.dpi = d.dpi;
    g.width = static_cast<int>(std::lround(d.widthInches * d.dpi));
    g.height = static_cast<int>(std::lround(d.heightInches * d.dpi));
    return g;
  }
  // A 1200 dpi printer is drawn at 300 and a 200 dpi one at 200; a resolution of zero or less
  // counts as 300.
  g.dpi = std::min(kPageDpi, printer->resolution() > 0 ? printer->resolution() : kPageDpi);
  const QRect r = printer->pageLayout().paintRectPixels(g.dpi);
  g.width = r.width();
  g.height = r.height();
  return g;
}

// The context holds pointers to vectors and page while a document is open, so a Job must not move.
// The painter is declared after the printer so that it is destroyed before the device it paints
// on.
struct Job {
  plat::PrinterDevice device;
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  // The page's figures as vectors, painted on the printer when the page is sent.
  plat::gdi::VectorPage vectors;
  // A picture of the page as well, for those who look at the pages as they go (tests); the
  // printer is sent the vectors either way.
  QImage page;
  // Settled at STARTDOC: a hook installed later in the document is called but gets no picture.
  bool keepPicture = false;
  ABORTPROCTYPE abort = nullptr;
  int copies = 1;
  bool started = false;   // STARTDOC done
  std::string output;     // the PDF file written, when it is one
};

// The context's jobFree callback. A context dropped in mid-document has its painter ended first,
// while the printer still exists.
void freeJob(void* j) {
  auto* job = static_cast<Job*>(j);
  if (job->painter.isActive()) job->painter.end();
  delete job;
}

// Does no checking; Escape makes sure that the context has a job before anything here uses it.
Job* jobOf(HDC dc) { return static_cast<Job*>(dc->job); }

void whitePage(Job* job) { job->page.fill(0xFFFFFFFFu); }

// Refuses a second STARTDOC until the first document has ended. The failures below return before
// started is set, so STARTDOC can be tried again.
int startDoc(HDC dc, const char* name) {
  Job* job = jobOf(dc);
  if (job->started) return SP_ERROR;
  const std::string doc = name ? name : "";
  if (job->device.driver != kSystemDriver) {
    std::string path = job->device.port;
    if (path == "FILE:") {
      // The PDF printer asks where the pages go.
      char file[1024] = "*.PDF";
      OPENFILENAME ofn;
      ofn.hwndOwner = nullptr;
      // Label and pattern are separated by a NUL; the literal's own final NUL adds the second one
      // that ends the list.
      ofn.lpstrFilter = "PDF Files (*.PDF)\0*.PDF\0";
      ofn.nFilterIndex = 1;
      ofn.lpstrFile = file;
      ofn.nMaxFile = sizeof file;
      ofn.lpstrTitle = "Print to File";
      ofn.lpstrDefExt = "PDF";
      ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
      if (!GetSaveFileName(&ofn)) return SP_APPABORT;
      path = file;
    }
    job->printer->setOutputFileName(QString::fromLocal8Bit(path.c_str()));
    // Kept so that ABORTDOC can delete the file and the report can name it.
    job->output = path;
  }
  job->printer->setDocName(QString::fromLocal8Bit(doc.c_str()));
  job->keepPicture = static_cast<bool>(pageHook());
  if (job->keepPicture) {
    job->page = QImage(dc->width, dc->height, QImage::Format_RGB32);
    if (job->page.isNull()) return SP_OUTOFMEMORY;
    whitePage(job);
    // From here on the context draws on the picture too.
    dc->kind = DCRec::Image;
    dc->image = &job->page;
  }
  job->vectors = plat::gdi::VectorPage{};
  dc->vector = &job->vectors;
  job->started = true;
  report() = plat::JobReport{};
  report().document = doc;
  report().output = job->output;
  return 1;
}

// Sends the page drawn so far. The hook runs before the abort check, and both run before the
// painter is opened, so a job stopped on its first page never begins printing.
int newFrame(HDC dc) {
  Job* job = jobOf(dc);
  if (!job->started) return SP_ERROR;
  if (pageHook()) pageHook()(report().pages + 1, dc);
  // The job stays started after this, so the caller still has to end it with ABORTDOC or ENDDOC.
  if (job->abort && !job->abort(dc, 0)) return SP_APPABORT;
  // begin() already opens the first page, so newPage() is for later ones. The copy count is handed
  // over before begin(), which means SETCOPYCOUNT has to come before the first NEWFRAME.
  if (!job->painter.isActive()) {
    job->printer->setCopyCount(job->copies);
    if (!job->painter.begin(job->printer.get())) return SP_ERROR;
  } else if (!job->printer->newPage()) {
    return SP_ERROR;
  }
  // The page's pixels cover the printable area at the printer's resolution.
  const QRect target = job->printer->pageLayout().paintRectPixels(job->printer->resolution());
  QSizeF to(target.width(), target.height());
  if (job->device.driver != kSystemDriver && testPrinters()) to = QSizeF(job->printer->width(), job->printer->height());
  job->painter.save();
  // A page 2400 dots wide on a 9600-dot target is scaled by 4. The save and restore around this
  // keep the factor from building up from page to page.
  job->painter.scale(to.width() / std::max(1, dc->width), to.height() / std::max(1, dc->height));
  // Hatches keep the spacing of the page's pixels, as on the screen, not the printer's finer dots.
  job->painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
  job->vectors.paint(job->painter);
  job->painter.restore();
  // Emptied in place, so the context's pointer to it stays valid for the next page.
  job->vectors = plat::gdi::VectorPage{};
  ++report().pages;
  report().copies = job->copies;
  if (job->keepPicture) whitePage(job);
  return 1;
}

// Figures drawn since the last NEWFRAME are dropped, not printed, even on ENDDOC.
int endDoc(HDC dc, bool abort) {
  Job* job = jobOf(dc);
  if (!job->started) return SP_ERROR;
  if (abort) {
    if (job->painter.isActive()) {
      job->printer->abort();
      job->painter.end();
    }
    // The output name is empty for a system printer, so only a PDF is deleted.
    if (!job->output.empty()) QFile::remove(QString::fromLocal8Bit(job->output.c_str()));
  } else if (job->painter.isActive()) {
    job->painter.end();
  }
  report().ended = !abort;
  report().aborted = abort;
  job->started = false;
  // The context lets go of the picture and vectors before they are cleared, and can then take
  // another STARTDOC.
  dc->kind = DCRec::Recording;
  dc->image = nullptr;
  dc->vector = nullptr;
  job->page = QImage();
  job->vectors = plat::gdi::VectorPage{};
  return 1;
}

}  // namespace

namespace plat {

std::vector<PrinterDevice> printerDevices() {
  if (testPrinters()) return *testPrinters();
  std::vector<PrinterDevice> out;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) {
    PrinterDevice d;
    d.name = n.toStdString();
    d.driver = kSystemDriver;
    d.port = "CUPS";
    out.push_back(d);
  }
  // The PDF printer is offered only when the system lists no printers.
  if (out.empty()) {
    PrinterDevice d;
    d.name = kPdfName;
    d.driver = kPdfDriver;
    d.port = "FILE:";
    out.push_back(d);
  }
  return out;
}

std::string defaultPrinterName() {
  if (testPrinters()) return testPrinters()->empty() ? std::string() : testPrinters()->front().name;
  const QString n = QPrinterInfo::defaultPrinterName();
  if (!n.isEmpty()) return n.toStdString();
  // Printers without a default give an empty name; no printers at all gives the PDF one, matching
  // printerDevices.
  return QPrinterInfo::availablePrinterNames().isEmpty() ? kPdfName : std::string();
}

void setTestPrinters(std::optional<std::vector<PrinterDevice>> devices) {
  testPrinters() = std::move(devices);
  // Layouts are keyed by name alone, so one left over could be applied to a different printer of
  // the same name.
  layouts().clear();
}

// Refuses test printers, so no dialog opens in a test. The layout takes effect in contexts created
// afterwards; existing ones keep theirs.
bool printerSetupDialog(HWND owner, const std::string& device) {
  const auto d = findDevice(device.c_str());
  if (!d || testPrinters()) return false;
  std::unique_ptr<QPrinter> p = makePrinter(*d);
  (void)owner;
  QPageSetupDialog dlg(p.get(), QApplication::activeWindow());
  if (dlg.exec() != QDialog::Accepted) return false;
  layouts()[device] = p->pageLayout();
  return true;
}

const JobReport& lastJob() { return report(); }
void setPageHook(std::function<void(int, HDC)> hook) { pageHook() = std::move(hook); }

}  // namespace plat

HDC CreateDC(const char* driver, const char* device, const char* port, const void*) {
  (void)driver;
  (void)port;
  const auto d = findDevice(device);
  if (!d) return nullptr;
  auto* job = new Job;
  job->device = *d;
  job->printer = makePrinter(*d);
  const Page g = pageOf(*d, job->printer.get());
  // Rejects an empty page and any side beyond the int16 maximum, about 109 inches at 300 dpi. No
  // context owns the job yet, so it is deleted here.
  if (g.width <= 0 || g.height <= 0 || g.width > 32767 || g.height > 32767) {
    delete job;
    return nullptr;
  }
  HDC dc = plat::createRecordingDC(nullptr, g.width, g.height, DT_RASPRINTER);
  dc->dpiX = dc->dpiY = g.dpi;
  const bool colour = testPrinters() ? d->colour : job->printer->colorMode() == QPrinter::Color;
  dc->colours = colour ? 256 : 2;
  dc->job = job;
  // From here the context carries the job along with the function that frees it.
  dc->jobFree = freeJob;
  return dc;
}

// Returns 0 for an invalid context, one without a job, or an unknown escape; job failures come
// back as negative SP_ codes.
int Escape(HDC dc, int escape, int count, const void* in, void* out) {
  (void)count;
  if (!plat::gdi::validDC(dc) || !dc->job) return 0;
  Job* job = jobOf(dc);
  switch (escape) {
    case QUERYESCSUPPORT: {
      if (!in) return 0;
      // Copied bytewise because the caller's pointer need not be aligned for an int16.
      int16 which;
      std::memcpy(&which, in, sizeof which);
      switch (which) {
        case NEWFRAME:
        case ABORTDOC:
        case QUERYESCSUPPORT:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC: return 1;
        case SETCOPYCOUNT:
          return testPrinters() ? job->device.copies : job->device.driver == kSystemDriver;
        default: return 0;
      }
    }
    // The callback itself is passed as in, not a pointer to it; null removes the abort check.
    case SETABORTPROC:
      job->abort = reinterpret_cast<ABORTPROCTYPE>(const_cast<void*>(in));
      return 1;
    case STARTDOC: return startDoc(dc, static_cast<const char*>(in));
    case NEWFRAME: return newFrame(dc);
    case ENDDOC: return endDoc(dc, false);
    case ABORTDOC: return endDoc(dc, true);
    case SETCOPYCOUNT: {
      if (!in) return 0;
      int16 n;
      std::memcpy(&n, in, sizeof n);
      // 0 becomes 1 and 1500 becomes 999. The input is read before out is written, so both may
      // point to the same variable.
      job->copies = std::clamp<int>(n, 1, 999);
      if (out) {
        const int16 v = static_cast<int16>(job->copies);
        std::memcpy(out, &v, sizeof v);
      }
      return 1;
    }
    default: return 0;
  }
}
