#pragma once
// The program's string table: numbered texts (the title, the commands' help lines).

namespace res {
// The text of string `id`, or null when the table has none.
const char* stringText(unsigned id);
}  // namespace res
