// The names of the commands agree with the command table: every command of the main menu and every
// command with a help line has a name, each number has one name, and a name without a menu item or
// help line is one of the commands that only the tool bar, a tool or the program itself sends.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "resources/commandids.h"
#include "resources/commands.h"

namespace {

std::map<int, std::string> named() {
  std::map<int, std::string> m;
#define ROW(name, number) m.emplace(number, #name);
  VANDOTES_COMMANDS(ROW)
#undef ROW
  return m;
}

void menuIds(const std::vector<res::CommandItem>& items, std::set<int>& ids) {
  for (const res::CommandItem& c : items) {
    if (c.id) ids.insert(static_cast<int>(c.id));
    menuIds(c.items, ids);
  }
}

TEST(CommandNames, EveryCommandOfTheMenuAndTheHelpLinesHasItsName) {
  const std::map<int, std::string> names = named();
  std::set<int> ids;
  menuIds(res::mainMenuCommands(), ids);
  // The window list's items are numbered from the first: the first names them.
  for (unsigned id = 1; id < 1000; ++id)
    if (res::commandHelp(id)) ids.insert(static_cast<int>(id));
  ASSERT_GT(ids.size(), 100u);
  for (int id : ids) EXPECT_TRUE(names.count(id)) << "command " << id << " has no name";
}

TEST(CommandNames, EachNumberHasOneNameAndEachNameAKnownCommand) {
  int rows = 0;
  std::set<int> numbers;
#define ROW(name, number) ++rows, numbers.insert(number);
  VANDOTES_COMMANDS(ROW)
#undef ROW
  EXPECT_EQ(numbers.size(), static_cast<size_t>(rows)) << "two names share a number";

  std::set<int> known;
  menuIds(res::mainMenuCommands(), known);
  for (int n : numbers)
    if (res::commandHelp(static_cast<unsigned>(n))) known.insert(n);
  // Sent by the tool bar, a tool or the program only: no menu item or help line of their own.
  const std::set<int> unlisted = {cmd::itemRow,     cmd::unusedButton,      cmd::layoutWindow,
                                  cmd::figureDialog, cmd::freeFireplace,    cmd::drawBox,
                                  cmd::landing,      cmd::curvedWallSecond, cmd::cadTwoStroke,
                                  cmd::cadSecondStroke, cmd::connecting,
                                  cmd::wallFamily,   cmd::doorFamily,       cmd::windowFamily,
                                  cmd::cabinetFamily, cmd::electricalFamily, cmd::dimensionFamily,
                                  cmd::zoomFamily,   cmd::elevationFamily,  cmd::cameraMoveFamily,
                                  cmd::cameraRegenFamily, cmd::viewFamily3D};
  for (int n : numbers)
    EXPECT_TRUE(known.count(n) || unlisted.count(n)) << "the name of " << n << " names no command";
  for (int n : unlisted) EXPECT_FALSE(known.count(n)) << n << " is listed: it needs no exception";
}

}  // namespace
