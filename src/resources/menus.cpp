// The menus and accelerator tables of the program.
#include <string>

#include "platform/accel.h"
#include "platform/restypes.h"
#include "platform/winconst.h"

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

const MenuTemplate* menuTable[] = {&vandoInit};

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
