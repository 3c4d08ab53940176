#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// Loads Qt's own Japanese texts (the folder dialog's, the text fields' context menus) from
// folder, Qt's translations folder in the program, since the program speaks Japanese. Returns
// the installed translator, owned by application, or nullptr when the catalogue is missing:
// Qt's texts then stay English and the program runs as before.
QTranslator *installQtJapanese(QCoreApplication &application, const QString &folder);
