#pragma once
// Allocation of plan items through the registry: registered when made, unregistered when freed.
#include "geometry/heapcheck.h"
