// A plan window maximised by its own title-bar button: CAD On and Off grey and enable the menu
// titles they name (Build, CAD) and no others, as they do for a window that is not maximised.
#include "shellfixture.h"

#include <QWidget>

namespace {

using MaxCadMenu = shellFixture;

// Each title of the menu bar with 'E' when enabled and 'g' when greyed, the system menu of a
// maximised child left out.
std::string titles(HMENU bar) {
  std::string s;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    const std::string t = plat::menuText(bar, static_cast<UINT>(i), MF_BYPOSITION);
    if (t == "-") continue;
    s += t + ((GetMenuState(bar, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) ? ":g " : ":E ");
  }
  return s;
}

TEST_F(MaxCadMenu, CadOnAndOffInAWindowMaximisedByItsOwnButtonGreyOnlyBuildOrCad) {
  HWND child = activeChild();
  ASSERT_TRUE(child);
  const std::string plain = titles(GetMenu(frame));
  ASSERT_EQ(plain, "&File:E &Edit:E &Build:E &Options:E &3D:E &Window:E &CAD:g &Help:E ");

  for (bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored again");
    QWidget* sub = plat::rec(child)->host;
    ASSERT_TRUE(sub);
    if (maximised) sub->showMaximized();  // what the title bar's button does, past ShowWindow
    else sub->showNormal();
    plat::pumpMessages();
    ASSERT_EQ(IsZoomed(child) != 0, maximised);
    EXPECT_EQ(GetSubMenu(GetMenu(frame), 0) != nullptr && plat::menuText(GetMenu(frame), 0, MF_BYPOSITION) == "-",
              maximised);

    command(660);
    EXPECT_EQ(titles(GetMenu(frame)), "&File:E &Edit:E &Build:g &Options:E &3D:E &Window:E &CAD:E &Help:E ");
    command(660);
    EXPECT_EQ(titles(GetMenu(frame)), plain);
  }
}

}  // namespace
