#include "platform/UiFont.h"

using namespace Qt::StringLiterals;

QString windowsUiFamily(const QString &systemFamily, const QStringList &japaneseFamilies)
{
    if (japaneseFamilies.contains(systemFamily, Qt::CaseInsensitive))
        return systemFamily;
    for (const QString &family : { u"Yu Gothic UI"_s, u"Meiryo UI"_s, u"MS UI Gothic"_s }) {
        if (japaneseFamilies.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return {};
}
