// Platform layer: deterministic twin.
#pragma once
// The deterministic mode's record of platform calls, in call order.

#include <string>
#include <vector>

#include "platform/deterministic/Deterministic.h"

namespace platform {

class Recorder {
 public:
  void Add(det::Call call);
  void Clear();
  const std::vector<det::Call>& Calls() const;

 private:
  std::vector<det::Call> calls;
};

}  // namespace platform
