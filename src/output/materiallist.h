#pragma once
// The materials list of a plan.
class materialList {
 public:
  virtual ~materialList();
};
