// Platform layer: deterministic twin.
#include "platform/deterministic/Recorder.h"

#include <utility>

namespace platform {

// Keeps calls in one growing vector, moved in by Add and read by reference until Clear.
void Recorder::Add(det::Call call) { calls.push_back(std::move(call)); }

void Recorder::Clear() { calls.clear(); }

const std::vector<det::Call>& Recorder::Calls() const { return calls; }

}  // namespace platform
