#pragma once

#include <functional>
#include <string>
#include <string_view>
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

// Writes into name the new name the add in front gives the file named oldName.
inline void addPrefix(std::string_view oldName, std::string &name)
{
    name.append(kAddPrefixUtf8).append(oldName);
}

// Names like a camera's ("IMG_00000.JPG", ...), in the order they are made.
std::vector<std::string> sampleNames(int count);
// Makes the files of sampleNames(count) in folder one by one, with no list of their names: a
// job's child that held one first would start with its heap's thresholds moved by it.
bool createSampleFiles(const std::string &folder, int count);

// Whether the folder holds exactly the expected names; not timed.
bool holdsExactly(const std::string &folder, std::vector<std::string> expected);

// Every case the benchmark runs, in order.
std::vector<BenchCase> benchCases();
