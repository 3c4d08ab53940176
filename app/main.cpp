#include "app/frmMain.h"
#include "platform/ApplicationFolder.h"
#include "platform/DialogFolderPicker.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    frmMain window([](QWidget &owner) { return std::make_unique<DialogFolderPicker>(&owner); },
        applicationFolder());
    window.show();
    return app.exec();
}
