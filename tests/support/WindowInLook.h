#pragma once

#include "tests/support/ApplicationLook.h"
#include "tests/support/WindowDriver.h"

#include <QTemporaryDir>

// The real window, portable from a program folder of its own, built under the given application
// font and style, which stay until it is gone. A null style keeps the application's.
class WindowInLook {
public:
    WindowInLook(const QFont &font, QStyle *style)
        : m_look(font, style)
        , m_driver(m_programFolder.path())
    {
    }

    frmMain &window() { return m_driver.window; }
    const frmMain &window() const { return m_driver.window; }
    ScriptedFolderPicker *picker() const { return m_driver.picker; }
    BoxCloser &boxes() { return m_driver.closer; }
    template <typename Widget = QWidget> Widget *find(const QString &name) const
    {
        return m_driver.find<Widget>(name);
    }

private:
    ApplicationLook m_look;
    QTemporaryDir m_programFolder;
    Window m_driver;
};
