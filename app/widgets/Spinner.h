#pragma once

#include <QByteArray>
#include <QPointer>
#include <QWidget>

class SpinArrow;
class SpokenNotice;

// An up and a down arrow, drawn as the style draws a spin box's, that step a number within
// [minimum, maximum] and write it into a buddy widget's property as text. A step starts from the
// number the buddy shows when it holds one (the result is clamped to the range), and from the
// spinner's own value otherwise. Up and Down pressed in the buddy or in the spinner step it as
// well. Where the spinner's place overlaps its buddy, the arrows stand beside the buddy rather than
// over its border. The arrows are as large as the style draws them at the window's scale. A ring
// in the highlight colour shows the keyboard focus. Assistive tools hear each new value: as the
// spinner's own where it has the focus, as a notice where it has not.
class Spinner final : public QWidget {
    Q_OBJECT

public:
    explicit Spinner(QWidget *parent = nullptr);

    int maximum() const { return m_maximum; }
    int minimum() const { return m_minimum; }
    int singleStep() const { return m_step; }
    void setMaximum(int maximum) { m_maximum = maximum; }
    void setMinimum(int minimum) { m_minimum = minimum; }
    void setSingleStep(int step) { m_step = step; }
    void setValue(int value) { m_value = value; }
    // The number a step starts from, within the range: what the spinner stands at.
    int value() const;

    // The widget whose property receives the value; its Up and Down keys step the spinner.
    void setBuddy(QWidget *buddy);
    void setBuddyProperty(const QByteArray &name) { m_buddyProperty = name; }
    // When on, every step writes the new value into the buddy.
    void setSyncBuddy(bool on) { m_syncBuddy = on; }
    // The factor by which the window around the spinner is scaled: the arrows grow by it as the
    // window's other controls do.
    void setScale(double factor);

    // Steps by steps times the single step (negative steps go down), clamped to the range.
    void stepBy(int steps);
    // Goes to value, clamped to the range, as a step there would.
    void stepTo(qint64 value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The number a step starts from: the buddy's, when it shows one.
    qint64 startValue() const;
    // The part of the spinner's place that its buddy, beside it in the same container, leaves free.
    QRect arrowArea() const;
    void placeArrows();

    SpinArrow *m_up;
    SpinArrow *m_down;
    QWidget *m_focusRing;
    SpokenNotice *m_notice;
    QPointer<QWidget> m_buddy;
    QByteArray m_buddyProperty;
    int m_minimum = 0;
    int m_maximum = 10;
    int m_step = 1;
    int m_value = 0;
    bool m_syncBuddy = false;
    double m_scale = 1;
};
