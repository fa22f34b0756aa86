#pragma once
// A click of an electrical placing command as the shell makes it: kind 0 to 3 for outlets of 110
// and 220 volts, lights and switches; null when the click picked an existing item instead.
#include "geometry/location.h"
#include "items/editservice.h"

inline service* servClick(int kind, double x, double y) {
  location p(x, y);
  int stop = 0;
  if (editService* t = editService::startEdit(p, 462 + kind, nullptr, stop)) {
    delete t;
    return nullptr;
  }
  return editService::create(kind, p, nullptr);
}
