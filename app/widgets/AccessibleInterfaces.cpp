#include "app/widgets/AccessibleInterfaces.h"

#include "app/widgets/Spinner.h"
#include "app/widgets/SpokenNotice.h"
#include "app/widgets/StatusLine.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

// The status line as a status bar, named by its text.
class AccessibleStatusLine final : public QAccessibleWidget {
public:
    explicit AccessibleStatusLine(StatusLine *line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return static_cast<StatusLine *>(widget())->text();
        return QAccessibleWidget::text(type);
    }
};

class AccessibleSpinner final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpinner(Spinner *spinner)
        : QAccessibleWidget(spinner, QAccessible::SpinBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return spinner()->value(); }
    void setCurrentValue(const QVariant &value) override { spinner()->stepTo(value.toLongLong()); }
    QVariant maximumValue() const override { return spinner()->maximum(); }
    QVariant minimumValue() const override { return spinner()->minimum(); }
    QVariant minimumStepSize() const override { return spinner()->singleStep(); }

private:
    Spinner *spinner() const { return static_cast<Spinner *>(widget()); }
};

// A notice as a notification named by its text, standing where its control stands.
class AccessibleNotice final : public QAccessibleObject {
public:
    explicit AccessibleNotice(SpokenNotice *notice)
        : QAccessibleObject(notice)
    {
    }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(notice()->source());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? notice()->text() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return parent()->rect(); }
    QWindow *window() const override { return parent()->window(); }

private:
    SpokenNotice *notice() const { return static_cast<SpokenNotice *>(object()); }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == u"SpokenNotice"_s)
        return new AccessibleNotice(static_cast<SpokenNotice *>(object));
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == u"frmMain"_s)
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == u"StatusLine"_s)
        return new AccessibleStatusLine(static_cast<StatusLine *>(widget));
    if (className == u"Spinner"_s)
        return new AccessibleSpinner(static_cast<Spinner *>(widget));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}
