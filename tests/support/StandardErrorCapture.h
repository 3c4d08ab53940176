#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

// Takes what the process writes to standard error into a file while it stands; text() ends the
// capture and gives what was written.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (!m_file.open())
            return;
        const QByteArray path = QFile::encodeName(m_file.fileName());
        const int fd = ::open(path.constData(), O_WRONLY | O_TRUNC);
        if (fd < 0)
            return;
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StandardErrorCapture() { restore(); }
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
