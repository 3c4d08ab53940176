#pragma once

#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

// A folder of real files inside a temporary folder of its own, so that a file moved out of it
// shows in escaped() instead of landing somewhere shared. Each file made by create() holds its own
// first name as contents, so after any renames contents() tells which file went where.
class TestFolder {
public:
    TestFolder() { QDir(m_dir.path()).mkdir(kFolderName); }

    bool isValid() const { return m_dir.isValid() && QFileInfo(path()).isDir(); }
    // The folder, ending in the separator as the work-folder label does.
    QString path() const { return m_dir.path() + kPathSeparator + kFolderName + kPathSeparator; }

    // The path of name beside the folder, in the temporary folder that holds it.
    QString beside(const QString &name) const { return m_dir.path() + kPathSeparator + name; }

    // Whatever stands beside the folder: empty unless something left it.
    QStringList escaped() const
    {
        QStringList beside
            = QDir(m_dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        beside.removeOne(kFolderName);
        return beside;
    }

    bool create(const QString &name) { return create(name, name.toUtf8()); }
    bool create(const QString &name, const QByteArray &contents)
    {
        QFile file(path() + name);
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            && file.write(contents) == contents.size();
    }
    bool create(const QStringList &names)
    {
        for (const QString &name : names) {
            if (!create(name))
                return false;
        }
        return true;
    }

    // Every entry on disk, hidden ones included, by exact name.
    QStringList names() const
    {
        return QDir(path()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Name on disk → contents, for every file.
    QMap<QString, QByteArray> contents() const
    {
        QMap<QString, QByteArray> result;
        for (const QString &name : names()) {
            QFile file(path() + name);
            if (file.open(QIODevice::ReadOnly))
                result.insert(name, file.readAll());
        }
        return result;
    }

    // The contents a folder made by create(names) holds before anything is renamed.
    static QMap<QString, QByteArray> untouched(const QStringList &names)
    {
        QMap<QString, QByteArray> result;
        for (const QString &name : names)
            result.insert(name, name.toUtf8());
        return result;
    }

private:
    inline static const QString kFolderName = QStringLiteral("files");
    QTemporaryDir m_dir;
};
