#pragma once

#include <QObject>
#include <QString>

class QWidget;

// News of a control for assistive tools to speak wherever the focus is, such as a new status text
// or the count after a step. Screen readers pass over a change in a control that does not have the
// focus, but speak a notification as it appears: the notice is one, drawn nowhere, a child of the
// control whose news it carries.
class SpokenNotice final : public QObject {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget *source);

    QWidget *source() const;
    QString text() const { return m_text; }

    // Shows text to assistive tools as a notification that appears now.
    void say(const QString &text);

private:
    QString m_text;
};
