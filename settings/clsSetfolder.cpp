#include "settings/clsSetfolder.h"

#include "platform/FileNames.h"
#include "platform/FileSystemQueries.h"
#include "platform/OperationError.h"
#include "settings/CaptionHolder.h"
#include "settings/EscapedText.h"
#include "settings/MessageSink.h"
#include "settings/SettingsMessages.h"
#include "settings/basFileset.h"
#include "settings/basInfodrv.h"

#include <QDir>

using namespace Qt::StringLiterals;

clsSetfolder::clsSetfolder(
    FolderPicker &picker, MessageSink &messages, QString settingsFolder, QString fallbackFolder)
    : m_picker(picker)
    , m_messages(messages)
    , m_settingsFolder(std::move(settingsFolder))
    , m_fallbackFolder(std::move(fallbackFolder))
{
}

void clsSetfolder::SetBegin()
{
    if (!objLabel)
        return;
    const QString remembered = basInfodrv::Getinfo(u"DEFAULTPATH"_s, m_settingsFolder);
    // An empty value names no folder; the lookup ends every other value in the separator. A path
    // that does not survive the file-name encoding could name another folder than the one meant,
    // and a relative one would depend on the folder the program was started from.
    if (remembered != basInfodrv::kNothing && QDir::isAbsolutePath(remembered)
        && survivesFileNameEncoding(remembered) && folderExists(remembered)) {
        objLabel->setCaption(remembered);
        return;
    }
    // Without a fallback folder (an installed copy of a user with no home) the label stays
    // empty, and a run says that no work folder is set.
    objLabel->setCaption(
        m_fallbackFolder.isEmpty() ? QString() : withTrailingSeparator(m_fallbackFolder));
}

void clsSetfolder::Opendlg()
{
    if (!objLabel)
        return;
    const QString chosen = basFileset::Browsefolder(m_picker, objLabel->caption());
    if (chosen.isEmpty())
        return;
    // Its text would name another folder, or none, when the run turns it back into a path.
    if (!survivesFileNameEncoding(chosen)) {
        m_messages.showMessage(SettingsMessages::kFolderUnusable.arg(escapedText(chosen)),
            SettingsMessages::kErrorTitle);
        return;
    }

    // Browsefolder's result already ends in the separator; the file gets it as it is.
    objLabel->setCaption(chosen);
    try {
        basInfodrv::writeWorkFolder(chosen, m_settingsFolder);
    } catch (const OperationError &error) {
        m_messages.showMessage(
            SettingsMessages::kNotRemembered.arg(error.reason()), SettingsMessages::kErrorTitle);
    }
}
