#pragma once
// A device context that records its calls instead of drawing: for tests, and the base of the
// metafile recorder. Each record carries the call's integer arguments and the pen, brush and
// raster operation selected when it was made.
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace plat {

struct GdiCall {
  std::string op;          // the function's name, "LineTo"
  std::vector<int> args;   // its integer arguments, in order (points as x, y)
  std::string text;        // the text of TextOut
  LOGPEN pen;
  LOGBRUSH brush;
  int rop = R2_COPYPEN;
  // "LineTo(10,20) pen(0,1,0000ff) brush(1,000000,0) rop 10"; colours as COLORREF hex.
  std::string str() const;
};

class GdiRecorder {
 public:
  std::vector<GdiCall> calls;
  void clear() { calls.clear(); }
  // The calls named op, in order.
  std::vector<GdiCall> named(const std::string& op) const;
};

// A context of the given size and technology that draws nothing and records every call in rec.
HDC createRecordingDC(GdiRecorder* rec, int width, int height, int technology = DT_RASDISPLAY);
// Records a drawing context's calls as well (null stops); returns the previous recorder.
GdiRecorder* attachRecorder(HDC dc, GdiRecorder* rec);

}  // namespace plat
