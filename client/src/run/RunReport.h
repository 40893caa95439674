#pragma once
// The run's account on standard error: the error entries it logged, and the short summary
// printed at the end of every run unless --quiet.
#include <cstdio>
#include <string>
#include <vector>

namespace Run {

// Counts the error entries logged while it listens and keeps the first lines of the first three.
class ErrorTally {
public:
    ErrorTally();
    ~ErrorTally();
    ErrorTally(const ErrorTally&) = delete;
    ErrorTally& operator=(const ErrorTally&) = delete;

    int Count() const { return count_; }
    const std::vector<std::string>& First() const { return first_; }

private:
    int count_ = 0;
    std::vector<std::string> first_;
};

// Keeps the lines logged while it listens, as the console's copy to standard output writes them:
// a quiet run that turns out to have no log file writes them there after all.
class HeldLines {
public:
    HeldLines();
    ~HeldLines();
    HeldLines(const HeldLines&) = delete;
    HeldLines& operator=(const HeldLines&) = delete;
    // Stops listening and writes what it kept.
    void WriteTo(std::FILE* out);
    // Stops listening and drops what it kept.
    void Drop();

private:
    bool listening_ = true;
};

// The summary: outcome and status, the error entries and the first three, and where the log is
// ("" when no log file could be written).
void PrintSummary(std::FILE* out, const std::string& outcome, int status, const ErrorTally& errors, const std::string& logPath);

}  // namespace Run
