#include "plan/foundation.h"

foundation::~foundation() = default;

int16 foundation::which() const { return cc::foundation; }
