#pragma once

#include <functional>
#include <string>
#include <vector>

// One job the benchmark times: Kestrin's real code path against bare system calls doing the same
// work. Each measurement gets a fresh, empty folder (a path in the file-name encoding).
struct BenchCase {
    std::string name;
    // Fills the folder with count files; not timed. False when the files could not be made.
    std::function<bool(const std::string &folder, int count)> setup;
    // The same job done the shortest way with readdir and the bare system call; timed.
    std::function<void(const std::string &folder)> baseline;
    // The job done through Kestrin's own classes; timed.
    std::function<void(const std::string &folder)> kestrin;
    // Whether the folder holds what the job should leave; not timed. A job that failed would
    // otherwise pass for a fast one.
    std::function<bool(const std::string &folder, int count)> check;
    // Where the baseline leaves other files than Kestrin's job (when the baseline is another of
    // Kestrin's jobs), what it should leave; otherwise check holds for both.
    std::function<bool(const std::string &folder, int count)> baselineCheck;
};

// The text the add cases put in front of every name, in UTF-8.
inline constexpr char kAddPrefixUtf8[] = "旅行_";

// Every case the benchmark runs, in order.
std::vector<BenchCase> benchCases();
