/*
 * Sorts its own copy of the samples and picks one by nearest rank, without interpolating.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  // Ten samples at 0.5 give rank 5, so index 4.
  const double rank = std::ceil(fraction * static_cast<double>(samples.size()));
  const auto index = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  return samples[std::min(index, samples.size() - 1)];
}
