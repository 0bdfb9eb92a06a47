#pragma once
// Floats as text that reads back to the same bits, in every standard library
// (not all of them read and write floats with from_chars and to_chars).

#include <string>

// The shortest text that reads back as the same float.
std::string FloatText(float value);

// The whole of `text` as a float in plain decimal (as from_chars takes it: no
// blanks, no leading '+', no hex); false, leaving `value`, when it is not one.
bool ReadFloat(const std::string& text, float& value);
