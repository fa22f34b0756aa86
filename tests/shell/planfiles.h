/*
 * Gives a test its own application globals and an empty temporary folder, and puts the previous
 * globals back at its end. The constructor installs the globals before it loads the messages, and
 * the destructor restores them before the members they point to go away. The static helpers draw
 * walls and label rooms in a plan and move whole files to and from disk.
 */
#pragma once
// A current plan with walls drawn as the wall tool draws them, messages recorded, and a private
// folder for the files a test writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/anglex.h"
#include "geometry/graphics.h"
#include "geometry/messages.h"
#include "geometry/pvector.h"
#include "items/textobj.h"
#include "plan/plan.h"
#include "plan/room.h"
#include "plan/wall.h"
#include "platform/msgbox.h"
#include "shell/globals.h"

struct planFiles {
  plat::ScriptedMessageBoxes boxes;
  graphics app;
  // Initialised before the constructor body replaces cG, so it holds the caller's pointer.
  graphics* savedApp = cG;
  masterPlan* savedPlan = cPlan;
  std::filesystem::path dir;

  planFiles() {
    std::strcpy(app.title, "Vandotes");
    app.progDir = VANDOTES_PROGRAM_DIR "/";
    cG = &app;
    // Comes after cG and progDir are set, since the messages are those of the program directory.
    errInit();
    // Null outside a running test, so the object has to be created within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("vandotes-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    // Clears what an earlier run under the same test name and process id may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~planFiles() {
    cPlan = savedPlan;
    cG = savedApp;
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  planFiles(const planFiles&) = delete;
  planFiles& operator=(const planFiles&) = delete;

  std::string path(const std::string& name) const { return (dir / name).string(); }

  static wall* stroke(double x1, double y1, double x2, double y2, double thick = 6.0) {
    const location a(x1, y1), b(x2, y2);
    vector d(a, b, 0);
    const int code = angleX::closeAngle(&d, 0.0001);
    plan* p = currentPlan();
    // The wall is formed with half its thickness, 3 for the default 6, and with a snap distance of
    // 5.5 when no plan is current.
    return FormNewWall(nullptr, a, b, code, thick / 2, p ? p->snapDist : 5.5, 0, nullptr);
  }

  // The first room of p without a label gets one named name (a room of type 5).
  static void labelFirstRoom(plan& p, const char* name) {
    alistScan rs(p.roomList);
    while (lobject* o = rs.next()) {
      room* r = static_cast<room*>(o);
      // Outlines and labelled rooms are passed over, so repeated calls label one further room each
      // time, and do nothing once none is left.
      if (r->isOutline() || r->label) continue;
      textObj* t = new textObj();
      t->setlocation(r->labelLoc);
      t->setText(name);
      t->size = 6.0f;
      t->flags = textObj::roomLabelFlag;
      r->label = t;
      r->roomType = 5;
      return;
    }
  }
  // A file that cannot be opened gives an empty vector, just as an empty file does.
  static std::vector<std::uint8_t> bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void put(const std::string& file, const std::vector<std::uint8_t>& data) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  // Looks for the decimal digits anywhere in a box's text or caption, so 12 is also found within
  // 312.
  bool shown(int number) const {
    const std::string n = std::to_string(number);
    for (const auto& b : boxes.shown())
      if (b.text.find(n) != std::string::npos || b.caption.find(n) != std::string::npos) return true;
    return false;
  }
};
