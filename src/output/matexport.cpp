// The materials list as a tab-delimited text file: one line per material with a count, by
// category and in slot order. Numbers are written the same under every locale.
#include <cstdlib>
#include <string>

#include "geometry/filedlg.h"
#include "geometry/messages.h"
#include "geometry/pictio.h"
#include "output/materiallist.h"
#include "platform/window.h"
#include "platform/winconst.h"
#include "shell/shelllink.h"

namespace {

// Dollars, a point and two digits of cents.
std::string priceText(int32 cents) {
  const long long c = cents;
  const long long a = c < 0 ? -c : c;
  std::string s = c < 0 ? "$-" : "$";
  s += std::to_string(a / 100);
  s += '.';
  s += static_cast<char>('0' + (a % 100) / 10);
  s += static_cast<char>('0' + a % 10);
  return s;
}

}  // namespace

std::string materialList::exportText() const {
  std::string out;
  for (int c = 0; c < kMatCategories; ++c) {
    const category& cat = categories[c];
    int number = 0;
    for (int i = 0; cat.records && i < cat.capacity; ++i) {
      const matRecord& r = cat.records[i];
      if (r.count <= 0) continue;
      std::string line = matLineId(c, ++number);
      line += '\t';
      strFix(line, r.sizeText);
      strFix(line, r.itemText);
      line += std::to_string(r.count);
      line += '\t';
      if (r.unit[0]) {
        line += r.unit[0];
        if (r.unit[1]) line += r.unit[1];
      }
      line += '\t';
      line += priceText(r.priceCents);
      line += "\r\n";
      out += line;
    }
  }
  return out;
}

int materialList::matExport(HWND owner) {
  if (itemsListed <= 0) {
    userErr(29316);
    return -1;
  }
  static const fileType types[] = {{"Material Exp. File (*.TXT)", "*.TXT"}, {"", ""}};
  pictIO io;
  io.pathName = "*.TXT";
  if (MyOpen(owner, io, types, "Write Materials Export File", 4, 0) != 0) return -1;
  HCURSOR oldCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // The file holds what the window shows: prices and counts typed since it was loaded, as a save
  // of the plan takes them.
  matReadOut();
  const std::string text = exportText();
  io.writeChunks(text.data(), text.size());
  const bool failed = io.writeFailed();
  io.close();
  SetCursor(oldCursor);
  if (failed) {
    OkMsgBox(owner, nullptr, "The file %s could not be written completely.", io.pathName.c_str());
    return -1;
  }
  return 0;
}
