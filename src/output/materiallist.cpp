#include "output/materiallist.h"

materialList::~materialList() = default;
