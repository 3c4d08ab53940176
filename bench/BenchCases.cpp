#include "BenchCase.h"

#include "BareFolder.h"
#include "BatchRun.h"
#include "DiscardingRunView.h"
#include "FileList.h"
#include "FileRename.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Names like a camera's, in the order they are made.
std::vector<std::string> sampleNames(int count)
{
    std::vector<std::string> names;
    names.reserve(count);
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "IMG_%05d.JPG", i);
        names.emplace_back(name);
    }
    return names;
}

// Whether the folder holds exactly the expected names.
bool holdsExactly(const std::string &folder, std::vector<std::string> expected)
{
    std::vector<std::string> names = BareFolder::readNames(folder);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    return names == expected;
}

// One click on a run button over the folder, through the real file list and no-replace rename.
void clickRun(int index, const std::string &folder, const RunFields &fields)
{
    FolderFileList files;
    NoReplaceRename renamer;
    DiscardingRunView view;
    BatchRun run(files, renamer, view);
    run.cmdFrmmain_Click(index, QFile::decodeName(folder.c_str()), fields);
}

const QString kAddText = u"旅行_"_s;

BenchCase addNameFront()
{
    const std::string prefix = QFile::encodeName(kAddText).toStdString();
    BenchCase bench;
    bench.name = "AddName front";
    bench.setup = [](const std::string &folder, int count) {
        return BareFolder::createFiles(folder, sampleNames(count));
    };
    bench.baseline = [prefix](const std::string &folder) {
        const std::vector<std::string> oldNames = BareFolder::readNames(folder);
        std::vector<std::string> newNames;
        newNames.reserve(oldNames.size());
        for (const std::string &name : oldNames)
            newNames.push_back(prefix + name);
        BareFolder::renameAll(folder, oldNames, newNames);
    };
    bench.kestrin = [](const std::string &folder) {
        RunFields fields;
        fields.addText = kAddText;
        fields.addPlace = AddPlace::Front;
        clickRun(0, folder, fields);
    };
    bench.check = [prefix](const std::string &folder, int count) {
        std::vector<std::string> expected = sampleNames(count);
        for (std::string &name : expected)
            name.insert(0, prefix);
        return holdsExactly(folder, expected);
    };
    return bench;
}

} // namespace

std::vector<BenchCase> benchCases()
{
    return { addNameFront() };
}
