#pragma once

#include <functional>
#include <string>
#include <vector>

// One timed job, measured from inside the process that does it.
struct Sample {
    bool ok = false; // the folder was made, filled and checked
    double ms = 0; // wall time of the timed job
    double userMs = 0; // processor time of the job in the program itself
    double systemMs = 0; // processor time of the job in the kernel
    long peakKiB = 0; // the process's peak resident size after the job
    long riseKiB = 0; // how far that peak rose above the resident size before the first job
    long faults = 0; // page faults during the job, minor and major
};

// The process's own clocks, memory and faults at one moment, for a Sample between two of them.
class Measurement {
public:
    // Starts the measurement: the peak resident size is reset to the present one, so that the
    // peak read later is the jobs' own.
    static Measurement start();
    // The sample from the start, or from the end of the step before, to now.
    Sample step();

private:
    double m_ms = 0;
    double m_userMs = 0;
    double m_systemMs = 0;
    long m_faults = 0;
    long m_startKiB = 0;
};

// In a child process: makes a fresh temporary folder under base, runs setup (not timed), then
// each step (timed one by one), then check (not timed), and removes the folder. One sample for
// each step, each with the peak since the first; all not ok when any part failed.
std::vector<Sample> measureInChild(const std::string &base,
    const std::function<bool(const std::string &)> &setup,
    const std::vector<std::function<void(const std::string &)>> &steps,
    const std::function<bool(const std::string &)> &check);

// The same with one step.
Sample measureInChild(const std::string &base,
    const std::function<bool(const std::string &)> &setup,
    const std::function<void(const std::string &)> &job,
    const std::function<bool(const std::string &)> &check);
