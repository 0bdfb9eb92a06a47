#pragma once
// Order statistics of per-frame costs.

#include <vector>

// The value below which `fraction` (0..1) of the samples lie, by nearest rank;
// 0 for no samples.
double Percentile(std::vector<double> samples, double fraction);
