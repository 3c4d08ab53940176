#include "platform/DialogFolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// Qt's file dialog keeps its history, last folder and view in a settings file of the toolkit's own
// in the user's configuration folder (QtProject.conf). The program keeps nothing outside its own
// settings file: the toolkit's user settings are pointed below a path that is no folder, where no
// file can be made, so the dialog starts afresh each time and its writes go nowhere. (On Windows
// the toolkit keeps them in the registry, which no path reaches.)
void keepToolkitSettingsNowhere()
{
    static const bool pointed = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, u"/dev/null"_s);
        return true;
    }();
    Q_UNUSED(pointed);
}

} // namespace

QString DialogFolderPicker::pickFolder(const QString &start)
{
    keepToolkitSettingsNowhere();
    const QString chosen = QFileDialog::getExistingDirectory(
        m_owner, u"フォルダを指定してください。"_s, start, QFileDialog::ShowDirsOnly);
    // The dialog answers with "/" on every platform; the program's paths use the native one.
    return QDir::toNativeSeparators(chosen);
}
