#include "platform/DialogFolderPicker.h"

#include "platform/ToolkitSettings.h"

#include <QDir>
#include <QFileDialog>

#include <memory>

using namespace Qt::StringLiterals;

QString DialogFolderPicker::pickFolder(const QString &start)
{
    // The dialog reads the toolkit's settings as it is made and writes them as it is destroyed:
    // both steps run without them.
    std::unique_ptr<QFileDialog> dialog;
    withoutToolkitSettings([&] {
        dialog = std::make_unique<QFileDialog>(m_owner, u"フォルダを指定してください。"_s, start);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    });
    const QString chosen
        = dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
    withoutToolkitSettings([&] { dialog.reset(); });
    // The dialog answers with "/" on every platform; the program's paths use the native one.
    return QDir::toNativeSeparators(chosen);
}
