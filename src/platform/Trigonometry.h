// Platform layer: contract.
#pragma once

// Sine and cosine that give the same bits on every target: the C libraries of the
// desktop and the browser round differently, and one ulp parts the balls' paths.
// Double arguments get under one ulp of error; float ones are worked in double and
// rounded once, so they are correctly rounded in practically every case.
// Arguments are reduced exactly up to about 1.6e6 in magnitude.
namespace platform {

double Sin(double x);
double Cos(double x);
float Sin(float x);
float Cos(float x);

}  // namespace platform
