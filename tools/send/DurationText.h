#pragma once
// A duration as vorn-send writes it: exact in milliseconds (the JSON lines and the summary)
// or in seconds (the JUnit report), or roughly in its two largest units (the progress line).

#include <chrono>
#include <string>

namespace vorn::send {

// "1.500": three decimals.
std::string MillisecondsText(std::chrono::duration<double, std::milli> time);

// "91.700000": six decimals, as JUnit readers take a time.
std::string SecondsText(std::chrono::duration<double> time);

// "1 h 02 min", "3 min 05 s", "12 s": what is left of a run, as a person reads it.
std::string RoughDurationText(std::chrono::seconds time);

}  // namespace vorn::send
