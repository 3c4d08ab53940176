#include "app/DesktopApplication.h"
#include "app/QtJapanese.h"
#include "app/frmMain.h"
#include "platform/DialogFolderPicker.h"
#include "platform/EndRequests.h"
#include "platform/UiFont.h"
#include "settings/ProgramPlaces.h"

#include <QLibraryInfo>

int main(int argc, char *argv[])
{
    const auto app = startDesktopApplication(argc, argv);
    if (const std::optional<QFont> font = systemUiFont())
        QApplication::setFont(*font);
    installQtJapanese(*app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    frmMain window([](QWidget &owner) { return std::make_unique<DialogFolderPicker>(&owner); },
        currentProgramPlaces());
    // Signals and the session's end wait for work in progress before they end the program.
    const EndRequests endRequests(
        [&window] { window.endProgram(); }, [&window] { window.finishWork(); });
    window.show();
    return app->exec();
}
