#include "app/QtJapanese.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

QTranslator *installQtJapanese(QCoreApplication &application, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(&application);
    if (!translator->load(u"qtbase_ja"_s, folder)
        || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}
