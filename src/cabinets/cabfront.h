#pragma once
// The front column of a cabinet as the cabinet dialog edits it: reading an item's top and size,
// sizing, inserting, changing and deleting items, and checking a special end shape. Heights are
// in sixteenths of an inch; item 0 is the top item.
#include "cabinets/cabinet.h"
#include "platform/wintypes.h"

class cabinet;
class fixtHeader;

// Shared with the cabinet dialog while it runs: the panel separation it took at opening, and the
// library item a deleted appliance item took out of the cabinet (freed on OK, put back on Cancel).
extern int16 dlgPanelGap;
extern fixtHeader* holdForDelete;

namespace frontEdit {
inline int kindOf(uint16 word) { return cabFront::kind(word); }
inline int topOf(uint16 word) { return cabFront::top(word); }
using cabFront::make;
// The size class of a kind (0 small, 1 drawers and panels, 2 the rest) and its smallest size.
int sizeClass(int kind);
int minSize(int sizeClass);
// Whether an item of this kind may stand in a cabinet with a sink.
bool allowedWithSink(int kind);
int count(const cabinet* c);
void setCount(cabinet* c, int n);
// The line the last item reaches down to: the bottom, at least the 4-inch toe kick.
int floorLine(const cabinet* c);
bool hasSink(const cabinet* c);
}  // namespace frontEdit

int getCabHPosition(cabinet* c, int i);
int getCabItemSize(cabinet* c, int i, int& kind);
// The size a new item may take below item index (-1: at the top); 0 when it cannot be added
// (a message has been shown).
int getNewCabItemSize(cabinet* c, int kind, int size, int index);
void insertNewCabItem(cabinet* c, int kind, int size, int index);
// 0 when done (size gets the size that resulted), 1 when refused with a message.
int changeCabItem(cabinet* c, int kind, int& size, int index);
void delCabItem(cabinet* c, int& index);
// 1 when the special end kind was set, 0 when refused (message shown, the end left as it was).
int makeSpecial(cabinet* c, int kind);
