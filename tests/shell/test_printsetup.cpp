// Choosing the printer in Print Setup: the list leaves out printers that are not connected, the
// choice becomes the default printer in the settings, the program's own announcement of it does
// not rebuild the list, and Cancel keeps the printer chosen before.
#include <cstring>
#include <string>

#include "geometry/messages.h"
#include "geometry/printjob.h"
#include "platform/dialog.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "shellfixture.h"
#include "testprinter.h"

namespace {

struct PrintSetupInShell : shellFixture {
  void SetUp() override {
    shellFixture::SetUp();
    cG->progDir = VANDOTES_PROGRAM_DIR "/";
    errInit();
    WriteProfileString("windows", "device", nullptr);
    useTestPrinters(frame, {testPdfPrinter("Office", "/tmp/office.pdf"), testPdfPrinter("Unplugged", "None"),
                            testPdfPrinter("Attic", "/tmp/attic.pdf")});
  }
  void TearDown() override {
    plat::setTestPrinters(std::nullopt);
    WriteProfileString("windows", "device", nullptr);
    shellFixture::TearDown();
  }
  static std::string defaultDevice() {
    char buf[128];
    GetProfileString("windows", "device", "", buf, sizeof buf);
    return buf;
  }
};

TEST_F(PrintSetupInShell, aPrinterThatIsNotConnectedIsNotListed) {
  EXPECT_EQ(gPrintNames, (std::vector<std::string>{"Office", "Attic"}));
  EXPECT_EQ(glDevice, "Office");
  char name[64];
  getPrinterName(name, sizeof name);
  EXPECT_STREQ(name, "Printer: Office: /tmp/office.pdf");
  // Cut to the buffer, always ended.
  char tiny[8];
  getPrinterName(tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "Printer");
}

TEST_F(PrintSetupInShell, choosingAnotherPrinterMakesItTheDefaultWithoutRebuildingTheList) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSelect", plat::DialogScript().pick(101, 1).click(IDOK));
  command(110);
  ASSERT_EQ(dialogs.shown().size(), 1u);
  EXPECT_EQ(dialogs.shown()[0].atStart.at(101).items, (std::vector<std::string>{"Office", "Attic"}));
  EXPECT_EQ(dialogs.shown()[0].result, 1);
  EXPECT_EQ(glDevice, "Attic");
  EXPECT_EQ(glOutput, "/tmp/attic.pdf");
  EXPECT_EQ(defaultDevice(), "Attic,PDF,/tmp/attic.pdf");
  EXPECT_EQ(propogatePrint, 0);
  // The settings read again later find the same printer.
  printMenu(frame);
  EXPECT_EQ(glDevice, "Attic");
}

TEST_F(PrintSetupInShell, cancelKeepsThePrinterChosenBefore) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSelect", plat::DialogScript().pick(101, 1).click(IDCANCEL));
  command(110);
  EXPECT_EQ(glDevice, "Office");
  EXPECT_EQ(defaultDevice(), "");
}

TEST_F(PrintSetupInShell, setupWithNothingSelectedAsksForAPrinterFirst) {
  plat::ScriptedDialogs dialogs;
  dialogs.expect("PrintSelect", plat::DialogScript()
                                    .inspect([](HWND d) { SendDlgItemMessage(d, 101, LB_SETCURSEL, static_cast<WPARAM>(-1), 0); })
                                    .click(104)
                                    .click(IDCANCEL));
  command(110);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("Choose a printer"), std::string::npos);
}

}  // namespace
