#include "app/DesktopApplication.h"
#include "app/frmMain.h"
#include "platform/DialogFolderPicker.h"
#include "settings/ProgramPlaces.h"

int main(int argc, char *argv[])
{
    const auto app = startDesktopApplication(argc, argv);
    frmMain window([](QWidget &owner) { return std::make_unique<DialogFolderPicker>(&owner); },
        currentProgramPlaces());
    window.show();
    return app->exec();
}
