#pragma once
// What the runner checks before the engine starts, so an unusable folder is one clear line and
// not a cascade of failures inside the run.
#include <string>

namespace Run {

// The application root and its persistent folder exist (made when missing) and take a new file,
// and the disk folder of the resources, when there, is a folder. Returns the line that says what
// is wrong, empty when all can be used.
std::string CheckRoot();

// The codec settings of the login server (--login-url) can be read and hold usable values.
std::string CheckCodecSettings(const std::string& path);

// The packaged content folder exists and holds the files the start-up reads.
std::string CheckContent();

// A downloaded file of the disk folder that `failure` names, removed so that the next start
// fetches it again (built-in package files are never touched); its path, or "" when the failure
// names none.
std::string RemoveDamagedDownload(const std::string& failure);

}  // namespace Run
