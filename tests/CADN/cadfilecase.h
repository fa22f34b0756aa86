#pragma once
// A drawing in the CAD fixture with a plan name in a folder of its own: saves it, reads it back
// and hands out the bytes of its file, and names the records of a saved file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cadfixture.h"

struct cadFileCase {
  cadFixture fx;
  plat::ScriptedMessageBoxes& boxes = fx.boxes;
  std::string dir;
  std::string planName;
  std::vector<picture*> read;

  cadFileCase() {
    static int n = 0;
    dir = (std::filesystem::temp_directory_path() /
           ("cadfile-" + std::to_string(::getpid()) + "-" + std::to_string(n++)))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    planName = dir + "/HOUSE.PL1";
  }
  ~cadFileCase() {
    for (picture* p : read) delete p;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  cadFileCase(const cadFileCase&) = delete;
  cadFileCase& operator=(const cadFileCase&) = delete;

  std::string drawingName() const { return picture::cadFileName(planName); }

  static std::vector<std::uint8_t> bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void put(const std::vector<std::uint8_t>& b) const {
    std::ofstream(drawingName(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
  }
  static void put16(std::vector<std::uint8_t>& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }

  // Writes the fixture's drawing and returns its file.
  std::vector<std::uint8_t> save() {
    EXPECT_EQ(picture::cadWrite(fx.pic, planName.c_str(), 0, false), 0);
    return bytes(drawingName());
  }
  // Reads the drawing file; the drawing is deleted with the case.
  picture* load() {
    bool damaged = true;
    picture* q = picture::cadRead(planName.c_str(), 0, &damaged);
    EXPECT_FALSE(damaged);
    read.push_back(q);
    return q;
  }
  // Reads the file and writes what was read over it.
  std::vector<std::uint8_t> saveRead() {
    picture* q = load();
    EXPECT_EQ(picture::cadWrite(q, planName.c_str(), 0, false), 0);
    return bytes(drawingName());
  }

  // One figure of every class, a reversed double arc among them, in a polyline of three lines.
  void everyClass() {
    picture* pic = fx.pic;
    fx.addLine(-50, -50, -40, -40);
    fx.chain({fx.addLine(0, 0, 10, 0), fx.addLine(10, 0, 10, 10), fx.addLine(10, 10, 0, 10)});
    fx.arc(cadFixture::seg(20, 0, 30, 0), location(25, -3), rightSide);
    arcc* d = new arcc(pvector(location(40, 0), vector(1, 0, 1, 0)), pvector(location(50, 6), vector(1, 0, 1, 0)));
    d->arcSet();
    d->reverse();
    if (!d->reversed) d->reversed = 1;
    new box(cadFixture::seg(0, 20, 12, 20), 6);
    new circle(cadFixture::seg(20, 20, 28, 20));
    new oval(cadFixture::seg(40, 20, 52, 20), 5);
    new northPoint(cadFixture::seg(60, 0, 60, 12));
    pictframe* f = new pictframe(cadFixture::seg(-60, -60, 50, -60), 85);
    pic->frame = f;
    dimenLine2* dl = new dimenLine2(cadFixture::seg(0, -20, 30, -20));
    static_cast<pvector&>(*dl) = cadFixture::seg(0, -20, 30, -20);
    dl->marks = new BYTE[dimenLine2::maxMarks * dimenLine2::markSize]();
    for (int i = 0; i < 2 * dimenLine2::markSize; ++i) dl->marks[i] = static_cast<BYTE>(i + 1);
    dl->markCount = 2;
    dl->dimWord1 = 7;
    pic->addA(dl);
    pic->north = 123456;
    pic->showFlags = 0x5A;
  }

  // The records of section 1: where each starts and its class.
  struct layout {
    std::vector<std::pair<std::size_t, int>> records;
    explicit layout(const std::vector<std::uint8_t>& b) {
      std::size_t at = 388;
      while (at + 4 <= b.size()) {
        const int len = b[at] | (b[at + 1] << 8);
        if (len == 0) break;
        records.emplace_back(at, b[at + 2] | (b[at + 3] << 8));
        at += static_cast<std::size_t>(len);
      }
    }
    std::size_t at(int code) const {
      for (const auto& r : records)
        if (r.second == code) return r.first;
      ADD_FAILURE() << "no record of class " << code;
      return 0;
    }
    // The k-th member record after the polyline's.
    std::size_t member(int k) const {
      for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].second == cc::polyLine) return records[i + 1 + static_cast<std::size_t>(k)].first;
      ADD_FAILURE() << "no polyline";
      return 0;
    }
  };
};
