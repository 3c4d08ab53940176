#include "platform/ToolkitSettings.h"

#include <QSettings>

using namespace Qt::StringLiterals;

void withoutToolkitSettings(const std::function<void()> &step)
{
    // Qt keeps them in QtProject.conf in the user's configuration folder. Its user settings are
    // pointed below a path that is no folder, where no file can be read or made.
    static const bool pointed = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, u"/dev/null"_s);
        return true;
    }();
    Q_UNUSED(pointed);
    step();
}
