#pragma once

#include <functional>
#include <string>

// One timed job, run in a forked child so that each job's memory peak is its own.
struct Sample {
    bool ok = false; // the folder was made, filled and checked
    double ms = 0; // wall time of the timed job
    double userMs = 0; // processor time of the job in the program itself
    double systemMs = 0; // processor time of the job in the kernel
    long peakKiB = 0; // the child's peak resident size (ru_maxrss) after the job
    long riseKiB = 0; // how far the job raised that peak above its level before the job
};

// In a child process: makes a fresh temporary folder under base, runs setup (not timed), then
// job (timed), then check (not timed), and removes the folder.
Sample measureInChild(const std::string &base,
    const std::function<bool(const std::string &)> &setup,
    const std::function<void(const std::string &)> &job,
    const std::function<bool(const std::string &)> &check);
