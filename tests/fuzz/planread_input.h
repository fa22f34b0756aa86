#pragma once
// Feeds bytes to the plan reader as a plan file, with a plan current to come back to; shared by
// the fuzz target and the replay of its corpus in the shell tests.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "geometry/devtrans.h"
#include "geometry/heapcheck.h"
#include "plan/plan.h"
#include "shell/globals.h"
#include "shell/planfile.h"

// Returns 1 when a plan was read (it is deleted again), 0 when the file was refused. Aborts if
// the reader changed the current plan or left a plan behind after refusing.
inline int readPlanBytes(const std::uint8_t* data, std::size_t size) {
  static const std::string file = "/tmp/vandotes-planread-" + std::to_string(::getpid()) + ".PL1";
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  static plan* current = new plan(200, 60, 20, 20);
  masterPlan* keep = cPlan;
  cPlan = current;
  devTrans view(300, 400, 300, 400);
  plan* p = readPlanFile(file, &view, nullptr, 0);
  if (cPlan != current) __builtin_trap();
  int got = 0;
  if (p) {
    got = 1;
    cPlan = p;
    delete p;
  }
  cPlan = keep;
  return got;
}
