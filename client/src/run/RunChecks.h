#pragma once
// What the runner checks before the engine starts, so an unusable folder is one clear line and
// not a cascade of failures inside the run.
#include <string>

namespace Run {

// The application root and its persistent folder exist (made when missing) and take a new file.
// Returns the line that says what is wrong, empty when both can be used.
std::string CheckRoot();

// The packaged content folder exists and holds the files the start-up reads.
std::string CheckContent();

}  // namespace Run
