#include "bench/WindowOperations.h"

#include "bench/BenchCase.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

std::vector<WindowOperation> makeOperations()
{
    const QString text = QString::fromUtf8(kAddPrefixUtf8);
    // Every sample name starts with "IMG_", which each operation but the add replaces or deletes.
    const FloorJobs::NameMaker replacingImg
        = FloorJobs::replacingFront(QFile::encodeName(text).toStdString(), 4);

    WindowOperation add { "add", RunOperation::AddName, {}, addPrefix };
    add.fields.addText = text;

    WindowOperation replace { "replace", RunOperation::ConvName, {}, replacingImg };
    replace.fields.searchText = u"IMG_"_s;
    replace.fields.replaceText = text;
    replace.fields.replaceExact = true;

    // Folds every name's "IMG_" to match.
    WindowOperation replaceIgnoringCase = replace;
    replaceIgnoringCase.name = "icase";
    replaceIgnoringCase.fields.searchText = u"img_"_s;
    replaceIgnoringCase.fields.replaceExact = false;

    // The range from the first "i" to the first "_" after it, "IMG_", ignoring case.
    WindowOperation range { "range", RunOperation::ConvRange, {}, replacingImg };
    range.fields.rangeStart = u"i"_s;
    range.fields.rangeEnd = u"_"_s;
    range.fields.rangeReplace = text;
    range.fields.rangeExact = false;

    WindowOperation deletion { "delete", RunOperation::DelRange, {}, FloorJobs::deletingFront(4) };
    deletion.fields.deleteCount = u"4"_s;
    deletion.fields.deleteSide = DeleteSide::Front;

    return { add, replace, replaceIgnoringCase, range, deletion };
}

} // namespace

const std::vector<WindowOperation> &windowOperations()
{
    static const std::vector<WindowOperation> operations = makeOperations();
    return operations;
}
