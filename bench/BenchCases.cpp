#include "bench/BenchCase.h"

#include "bench/BareFolder.h"
#include "bench/EngineRun.h"
#include "bench/FloorJobs.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

std::string sampleName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%05d.JPG", index);
    return name;
}

// One click on a run button over the folder, through the real file list and no-replace rename.
void clickRun(RunOperation operation, const std::string &folder, const RunFields &fields)
{
    EngineRun engine;
    engine.run.cmdFrmmain_Click(operation, QFile::decodeName(folder.c_str()), fields);
}

using FloorJobs::NameMaker;
using FloorJobs::Order;
using FloorJobs::StatusCall;

std::string made(const NameMaker &newName, std::string_view oldName)
{
    std::string name;
    newName(oldName, name);
    return name;
}

// The floor's job: the folder opened, listed and renamed as a minimal program does it.
void floorRename(const std::string &folder, const NameMaker &newName, Order order,
    StatusCall statusCall = StatusCall::None)
{
    const int dir = BareFolder::openFolder(folder);
    FloorJobs::rename(dir, newName, order, statusCall);
    close(dir);
}

// A run over the sample names: the baseline lists the folder, builds each new name with
// newName and renames with the bare call; Kestrin clicks run button index with fields.
BenchCase renameCase(std::string name, RunOperation operation, const RunFields &fields,
    const NameMaker &newName, Order order = Order::Readdir)
{
    BenchCase bench;
    bench.name = std::move(name);
    bench.setup
        = [](const std::string &folder, int count) { return createSampleFiles(folder, count); };
    bench.baseline
        = [newName, order](const std::string &folder) { floorRename(folder, newName, order); };
    bench.kestrin
        = [operation, fields](const std::string &folder) { clickRun(operation, folder, fields); };
    bench.check = [newName](const std::string &folder, int count) {
        std::vector<std::string> expected = sampleNames(count);
        for (std::string &oldName : expected)
            oldName = made(newName, oldName);
        return holdsExactly(folder, expected);
    };
    return bench;
}

const QString kAddText = QString::fromUtf8(kAddPrefixUtf8);

BenchCase addNameFront(std::string name = "AddName front", Order order = Order::Readdir)
{
    RunFields fields;
    fields.addText = kAddText;
    fields.addPlace = AddPlace::Front;
    return renameCase(std::move(name), RunOperation::AddName, fields, addPrefix, order);
}

// Replaces "img_" ignoring letter case, so every name's "IMG_" goes through the folding.
BenchCase convNameIgnoringCase()
{
    RunFields fields;
    fields.searchText = u"img_"_s;
    fields.replaceText = kAddText;
    fields.replaceExact = false;
    return renameCase("ConvName icase", RunOperation::ConvName, fields,
        FloorJobs::replacingFront(QFile::encodeName(kAddText).toStdString(), 4));
}

// Deletes the first four characters, "IMG_", wherever they occur in the name.
BenchCase delRangeFront()
{
    RunFields fields;
    fields.deleteCount = u"4"_s;
    fields.deleteSide = DeleteSide::Front;
    return renameCase(
        "DelRange front", RunOperation::DelRange, fields, FloorJobs::deletingFront(4));
}

using NamesOf = std::function<std::vector<std::string>(int count)>;

// A case whose Kestrin job is the undo of an add of addText in front of namesOf(count): both
// sides start from that completed Kestrin run (not timed), and the undo must leave the names of
// before it. The baseline is the caller's.
BenchCase undoCase(std::string name, const NamesOf &namesOf, const QString &addText)
{
    const auto completed = std::make_shared<std::unique_ptr<EngineRun>>();
    RunFields fields;
    fields.addText = addText;

    BenchCase bench;
    bench.name = std::move(name);
    bench.setup = [completed, fields, namesOf](const std::string &folder, int count) {
        if (!BareFolder::createFiles(folder, namesOf(count)))
            return false;
        *completed = std::make_unique<EngineRun>();
        (*completed)
            ->run.cmdFrmmain_Click(
                RunOperation::AddName, QFile::decodeName(folder.c_str()), fields);
        return true;
    };
    bench.kestrin = [completed](const std::string &) { (*completed)->run.cmdUndo_Click(); };
    bench.check = [namesOf](const std::string &folder, int count) {
        return holdsExactly(folder, namesOf(count));
    };
    return bench;
}

// The undo of a completed add run against bare calls: the baseline lists the folder and renames
// each name back with the bare call, with or without a status call on each name first.
BenchCase undoAfterAddName(std::string name, FloorJobs::StatusCall statusCall)
{
    BenchCase bench = undoCase(std::move(name), sampleNames, kAddText);
    bench.baseline = [statusCall](const std::string &folder) {
        const auto withoutPrefix = [](std::string_view newName, std::string &oldName) {
            oldName.append(newName.substr(sizeof kAddPrefixUtf8 - 1));
        };
        floorRename(folder, withoutPrefix, Order::Readdir, statusCall);
    };
    return bench;
}

// Chains of 240 names, each the one before with "a" in front ("b0001", "ab0001", "aab0001", ...):
// an add-in-front of "a" moves each file onto the name the next one has just left, and its undo
// must take each chain back from its end.
std::vector<std::string> chainNames(int count)
{
    constexpr int kChainLength = 240;
    std::vector<std::string> names;
    names.reserve(count);
    char tail[16];
    for (int chain = 0; chain < count / kChainLength; ++chain) {
        std::snprintf(tail, sizeof tail, "b%04d", chain);
        for (int length = 0; length < kChainLength; ++length)
            names.push_back(std::string(size_t(length), 'a') + tail);
    }
    return names;
}

// The undo of a completed add-in-front of "a" against the run itself: the baseline clicks the
// same add again on the completed run's folder, which moves every file the way the run did.
BenchCase undoAgainstRun(std::string name, const NamesOf &namesOf)
{
    BenchCase bench = undoCase(std::move(name), namesOf, u"a"_s);
    RunFields fields;
    fields.addText = u"a"_s;
    bench.baseline
        = [fields](const std::string &folder) { clickRun(RunOperation::AddName, folder, fields); };
    bench.baselineCheck = [namesOf](const std::string &folder, int count) {
        std::vector<std::string> names = namesOf(count);
        for (std::string &added : names)
            added.insert(0, "aa");
        return holdsExactly(folder, names);
    };
    return bench;
}

} // namespace

std::vector<std::string> sampleNames(int count)
{
    std::vector<std::string> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.push_back(sampleName(i));
    return names;
}

bool createSampleFiles(const std::string &folder, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!BareFolder::createFile(folder, sampleName(i)))
            return false;
    }
    return true;
}

bool holdsExactly(const std::string &folder, std::vector<std::string> expected)
{
    std::vector<std::string> names = BareFolder::readNames(folder);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    return names == expected;
}

std::vector<BenchCase> benchCases()
{
    return { addNameFront(), addNameFront("AddName sorted", Order::List), convNameIgnoringCase(),
        delRangeFront(), undoAfterAddName("Undo AddName", FloorJobs::StatusCall::None),
        undoAfterAddName("Undo checked", FloorJobs::StatusCall::BeforeEachRename),
        undoAgainstRun("Undo vs run", sampleNames), undoAgainstRun("Undo chains", chainNames) };
}
