#include "app/widgets/AccessibleInterfaces.h"

#include "app/widgets/Spinner.h"
#include "app/widgets/StatusLine.h"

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

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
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
