// The menus and accelerator tables of the program.
#include <string>
#include <utility>
#include <vector>

#include "platform/accel.h"
#include "platform/restypes.h"
#include "platform/winconst.h"
#include "resources/commands.h"

namespace res {
namespace {

// The small menu shown while no plan window is open.
const MenuTemplate vandoInit{
    "VandoInit",
    {
        {"&File",
         {
             {"&New", 101},
             {"&Open...", 102},
             {},
             {"P&rint Setup...", 110},
             {},
             {"E&xit", 116},
             {},
         }},
        {"&Help",
         {
             {"&Index", 801},
             {"&Basics", 802},
             {"&Current Mode", 803},
             {"&Using Help", 806},
             {},
             {"&About", 807},
         }},
    }};

// A command item becomes a menu item, greyed while it cannot run yet.
MenuEntry fromCommand(const CommandItem& c) {
  if (!c.text) return MenuEntry();
  if (!c.items.empty()) {
    std::vector<MenuEntry> sub;
    for (const CommandItem& s : c.items) sub.push_back(fromCommand(s));
    return MenuEntry(c.text, std::move(sub));
  }
  return MenuEntry(c.text, c.id, c.ready && !c.startsGrey ? 0u : MF_GRAYED);
}

// The main menu, shown while a plan window is open; the "&CAD" popup stays greyed until CAD
// mode is switched on.
MenuTemplate makeMain() {
  MenuTemplate m{"Vandotes", {}};
  for (const CommandItem& c : mainMenuCommands()) {
    MenuEntry e = fromCommand(c);
    if (std::string(c.text) == "&CAD") e.flags = MF_GRAYED;
    m.items.push_back(std::move(e));
  }
  return m;
}

const MenuTemplate vandotes = makeMain();

const MenuTemplate* menuTable[] = {&vandoInit, &vandotes};

const AccelTemplate vandoAccel{
    "VandoAccel",
    {
        {FVIRTKEY, VK_F1, 803},
        {FVIRTKEY, VK_F2, 660},
        {FVIRTKEY, VK_F3, 103},
        {FVIRTKEY, VK_F4, 115},
        {FVIRTKEY, VK_F5, 415},
        {FVIRTKEY, VK_F6, 404},
        {FVIRTKEY, VK_F9, 647},
        {FVIRTKEY | FSHIFT, VK_F5, 502},
        {FVIRTKEY | FSHIFT, VK_F6, 501},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_F9, 425},  // the table of 3D tuning values
        {FVIRTKEY | FCONTROL, 'Z', 655},
        {FVIRTKEY | FCONTROL, 'X', 653},
        {FVIRTKEY | FCONTROL, 'C', 652},
        {FVIRTKEY | FCONTROL, 'V', 657},
    }};

const AccelTemplate* accelTable[] = {&vandoAccel};

}  // namespace

const MenuTemplate* findMenu(const char* name) {
  for (const MenuTemplate* m : menuTable)
    if (sameName(m->name, name)) return m;
  return nullptr;
}

const AccelTemplate* findAccelerators(const char* name) {
  for (const AccelTemplate* a : accelTable)
    if (sameName(a->name, name)) return a;
  return nullptr;
}

}  // namespace res
