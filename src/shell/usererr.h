#pragma once
// User messages with a repeat limit: userErr is declared in the contract header.
#include "geometry/messages.h"
#include "shell/shelllink.h"
