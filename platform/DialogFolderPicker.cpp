#include "platform/DialogFolderPicker.h"

#include <QDir>
#include <QFileDialog>

using namespace Qt::StringLiterals;

QString DialogFolderPicker::pickFolder(const QString &start)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        m_owner, u"フォルダを指定してください。"_s, start, QFileDialog::ShowDirsOnly);
    // The dialog answers with "/" on every platform; the program's paths use the native one.
    return QDir::toNativeSeparators(chosen);
}
