#include "app/frmMain.h"

#include "app/JapaneseFace.h"
#include "app/layout/CrowdedCaptions.h"
#include "app/layout/TwipsScale.h"
#include "app/widgets/AccessibleInterfaces.h"
#include "app/widgets/CaptionFrame.h"
#include "app/widgets/GlyphTopLabel.h"
#include "app/widgets/OptionHitAreas.h"
#include "app/widgets/OptionTabStops.h"
#include "app/widgets/ReturnPressesButtons.h"
#include "app/widgets/SharedAccessKeys.h"
#include "app/widgets/Spinner.h"
#include "app/widgets/StatusLine.h"
#include "app/widgets/TextField.h"
#include "app/widgets/WorkFolderLabel.h"
#include "app/widgets/WrappingCheckBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The program's icon at each size the resource holds.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48, 256 })
        icon.addFile(u":/icons/%1/"_s.arg(size) + QStringLiteral(KESTRIN_APP_ID ".png"));
    return icon;
}

// Qt sizes a box by its text, which leaves a short title such as "終了" too little room: a window
// manager then cuts it to "…". The box is made as wide as its title needs beside a title bar's
// icon and buttons, about two lines' height each.
void makeRoomForTitle(QMessageBox &box)
{
    constexpr int kTitleBarRoomInLines = 10;
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    // Title bars draw their text bold, which runs up to about a tenth wider: measured in the box's
    // own face with a fifth more, the first box loads no bold faces (some 3 MB) for the estimate.
    constexpr double kBoldWidening = 1.2;
    const QFontMetricsF metrics(box.font());
    const int needed = int(std::ceil(metrics.horizontalAdvance(box.windowTitle()) * kBoldWidening
        + kTitleBarRoomInLines * metrics.height()));
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(needed - margins.left() - margins.right(), 0), grid->rowCount(),
        0, 1, grid->columnCount());
}

// Qt's details of a box take neither the focus nor keys, which leaves the files of a list longer
// than the box's ten to the mouse: Tab reaches them, and the keys move through them as through any
// read-only text.
void makeDetailsReachable(QMessageBox &box)
{
    for (QTextEdit *details : box.findChildren<QTextEdit *>()) {
        details->setFocusPolicy(Qt::StrongFocus);
        details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

// The option buttons and the case boxes, the window's most crowded captions, in their frames.
using Placed = CrowdedCaptions::Placed;
const Placed kAddFront { u"前"_s, { 180, 180, 585, 315 } };
const Placed kAddBack { u"後"_s, { 750, 180, 645, 315 } };
const Placed kAddBeforeLastFour { u"．前"_s, { 1260, 180, 645, 315 } };
const Placed kDeleteFront { u"前"_s, { 150, 180, 525, 315 } };
const Placed kDeleteBack { u"後"_s, { 690, 180, 705, 315 } };
const Placed kReplaceExact { u"大小区別"_s, { 4050, 300, 735, 375 } };
const Placed kRangeExact { u"大小区別"_s, { 4080, 360, 705, 405 } };

// The scale for the window's font, with room for its crowded captions in the style's drawing.
TwipsScale windowScale(const QWidget &window)
{
    CrowdedCaptions crowded(*window.style(), window.font(), window.devicePixelRatioF());
    crowded.addOptionRow({ kAddFront, kAddBack, kAddBeforeLastFour });
    crowded.addOptionRow({ kDeleteFront, kDeleteBack });
    crowded.addCheckBox(kReplaceExact);
    crowded.addCheckBox(kRangeExact);
    return crowded.roomyScale(TwipsScale::forTexts(window.font()));
}

template <typename Widget> Widget *place(Widget *widget, const QString &name, const QRect &geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QString indexed(const QString &name, int index)
{
    return u"%1(%2)"_s.arg(name).arg(index);
}

QPushButton *button(
    QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    return place(new QPushButton(caption, parent), name, geometry);
}

CaptionFrame *frame(
    QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    return place(new CaptionFrame(caption, parent), name, geometry);
}

template <typename Label = QLabel>
Label *label(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    Label *result = place(new Label(caption, parent), name, geometry);
    result->setTextFormat(Qt::PlainText);
    // Room for glyphs that reach left of where their text starts.
    result->setContentsMargins(2, 0, 0, 0);
    return result;
}

// A caption beside fields, whose place reaches over their edges: it takes no clicks, so that a
// click on what shows there as a field's edge reaches the field.
QLabel *fieldCaption(QLabel *caption)
{
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    return caption;
}

QLabel *toLabel(QWidget *parent, const QString &name, const QRect &geometry)
{
    return fieldCaption(label<GlyphTopLabel>(parent, name, u"To"_s, geometry));
}

QLineEdit *textBox(QWidget *parent, const QString &name, const QString &role, const QRect &geometry)
{
    QLineEdit *result = place(new TextField(parent), name, geometry);
    result->setAccessibleName(role);
    return result;
}

QRadioButton *option(QWidget *parent, int index, const Placed &placed, const TwipsScale &twips)
{
    return place(new QRadioButton(placed.caption, parent), indexed(u"optBtn"_s, index),
        twips.rect(placed.place));
}

// A case box; its description names its group, as both boxes share their caption.
QCheckBox *checkBox(
    CaptionFrame *parent, const QString &name, const Placed &placed, const TwipsScale &twips)
{
    auto *box = place(new WrappingCheckBox(placed.caption, parent), name, twips.rect(placed.place));
    box->setAccessibleDescription(parent->title() + u"の"_s + placed.caption);
    return box;
}

// The characters a key press types, as the key filter sees them. A key held with Control types a
// control character (Ctrl+V is 22), which the filter sees like any other; keys that edit rather
// than type (Tab, Delete, the arrows, Shift+Insert's paste) type nothing and never reach it.
std::optional<QString> typedCharacters(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Control with Alt is AltGr on Windows, which types characters.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return QString(QChar(char16_t(event.key() - Qt::Key_A + 1)));
        const QString text = event.text();
        if (text.size() == 1 && text.front().unicode() < 0x20)
            return text;
        return std::nullopt;
    }
    if (event.text().isEmpty() || (modifiers & Qt::MetaModifier))
        return std::nullopt;
    return event.text();
}

} // namespace

frmMain::frmMain(const PickerFactory &makePicker, ProgramPlaces places, RenameService *renamer,
    const WorkClock *clock, QWidget *parent)
    : QWidget(parent)
    , filList(places.ownFiles())
    , m_work(&QCoreApplication::quit)
    , m_run(filList, renamer ? *renamer : m_renamer, m_workView, clock ? *clock : steadyWorkClock())
    , m_picker(makePicker(*this))
    , m_places(std::move(places))
{
    installAccessibleInterfaces();
    // Every text of the program, its boxes' and dialogs' too, is Japanese.
    QApplication::setFont(withJapaneseFace(QApplication::font()));
    setWindowTitle(u"Kestrin"_s);
    // The program has one name: the desktop's window list and assistive tools take the
    // application's, which would otherwise be its file's, "kestrin".
    QCoreApplication::setApplicationName(windowTitle());
    // Read once the event loop runs, after the window is mapped: Qt loads every image-format
    // plugin to read the PNGs, which would otherwise hold back the window's first appearance.
    QTimer::singleShot(0, this, [this] { setWindowIcon(programIcon()); });
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const TwipsScale twips = windowScale(*this);
    setFixedSize(twips.size(7650, 6345));
    createControls(twips);
    setUpTabOrder();
    new SharedAccessKeys(*this);
    new ReturnPressesButtons(this);
    Form_Load();
}

frmMain::~frmMain() = default;

// Controls in their order of creation, so that later ones lie on top where they overlap.
// Inside a frame, positions count from the frame's own top-left corner.
void frmMain::createControls(const TwipsScale &twips)
{
    cmdUndo = button(this, u"cmdUndo"_s, u"やり直し(&R)"_s, twips.rect(4560, 5910, 1335, 345));
    cmdUndo->setEnabled(false);
    cmdExit = button(this, u"cmdExit"_s, u"終了(&E)"_s, twips.rect(5910, 5910, 1335, 345));

    CaptionFrame *frame3
        = frame(this, u"Frame3"_s, u"作業フォルダ"_s, twips.rect(300, 90, 6975, 975));
    cmdShowdlg = button(frame3, u"cmdShowdlg"_s, u"設定(&S)"_s, twips.rect(5010, 390, 1545, 345));
    lblWorkpath
        = place(new WorkFolderLabel(frame3), u"lblWorkpath"_s, twips.rect(300, 390, 4125, 435));

    CaptionFrame *frame2 = frame(this, u"Frame2"_s, QString(), twips.rect(300, 1140, 6945, 4665));

    CaptionFrame *frame7
        = frame(frame2, u"Frame7"_s, u"指定名付加"_s, twips.rect(120, 390, 6675, 885));
    txtPosition[0] = textBox(
        frame7, indexed(u"txtPosition"_s, 0), u"付加する文字列"_s, twips.rect(120, 330, 1545, 345));
    CaptionFrame *addPlace
        = frame(frame7, indexed(u"Frame1"_s, 0), u"対象位置"_s, twips.rect(1980, 150, 2055, 555));
    optBtn[4] = option(addPlace, 4, kAddBeforeLastFour, twips);
    optBtn[0] = option(addPlace, 0, kAddFront, twips);
    optBtn[1] = option(addPlace, 1, kAddBack, twips);
    cmdFrmmain[0] = button(
        frame7, indexed(u"cmdFrmmain"_s, 0), u"付加(&A)"_s, twips.rect(4890, 330, 1545, 345));

    CaptionFrame *frame6
        = frame(frame2, u"Frame6"_s, u"指定名変換"_s, twips.rect(120, 1410, 6675, 855));
    chkStr1 = checkBox(frame6, u"chkStr1"_s, kReplaceExact, twips);
    txtPosition[1] = textBox(
        frame6, indexed(u"txtPosition"_s, 1), u"変換する文字列"_s, twips.rect(120, 330, 1545, 345));
    txtPosition[3] = textBox(frame6, indexed(u"txtPosition"_s, 3), u"変換後の文字列"_s,
        twips.rect(2250, 330, 1545, 345));
    cmdFrmmain[1] = button(
        frame6, indexed(u"cmdFrmmain"_s, 1), u"変換(&C)"_s, twips.rect(4890, 330, 1545, 345));
    toLabel(frame6, indexed(u"Label1"_s, 3), twips.rect(2250, 150, 345, 225));

    CaptionFrame *frame5
        = frame(frame2, u"Frame5"_s, u"指定範囲変換"_s, twips.rect(120, 2430, 6675, 885));
    chkStr2 = checkBox(frame5, u"chkStr2"_s, kRangeExact, twips);
    txtRange[0] = textBox(
        frame5, indexed(u"txtRange"_s, 0), u"範囲の開始文字列"_s, twips.rect(120, 390, 525, 345));
    txtRange[1] = textBox(
        frame5, indexed(u"txtRange"_s, 1), u"範囲の終了文字列"_s, twips.rect(1140, 390, 525, 345));
    txtPosition[4] = textBox(frame5, indexed(u"txtPosition"_s, 4), u"範囲の変換後の文字列"_s,
        twips.rect(2250, 390, 1545, 345));
    cmdFrmmain[2] = button(
        frame5, indexed(u"cmdFrmmain"_s, 2), u"変換(&E)"_s, twips.rect(4890, 390, 1545, 345));
    fieldCaption(label(frame5, u"Label2"_s, u"～"_s, twips.rect(630, 390, 525, 225)))
        ->setAlignment(Qt::AlignCenter);
    toLabel(frame5, indexed(u"Label1"_s, 4), twips.rect(2250, 210, 915, 225));

    CaptionFrame *frame4
        = frame(frame2, u"Frame4"_s, u"指定範囲削除"_s, twips.rect(120, 3420, 6675, 885));
    txtPosition[2] = textBox(
        frame4, indexed(u"txtPosition"_s, 2), u"削除する文字数"_s, twips.rect(120, 330, 1515, 345));
    CaptionFrame *deleteSide = frame(
        frame4, indexed(u"Frame1"_s, 1), u"削除開始位置"_s, twips.rect(2250, 210, 1575, 555));
    optBtn[3] = option(deleteSide, 3, kDeleteBack, twips);
    optBtn[2] = option(deleteSide, 2, kDeleteFront, twips);
    cmdFrmmain[3] = button(
        frame4, indexed(u"cmdFrmmain"_s, 3), u"削除(&D)"_s, twips.rect(4890, 390, 1545, 345));
    updBtn = place(new Spinner(frame4), u"updBtn"_s, twips.rect(1590, 330, 240, 375));
    updBtn->setAccessibleName(u"削除する文字数の増減"_s);
    updBtn->setScale(twips.factor());

    lblStatus
        = label<StatusLine>(this, u"lblStatus"_s, u"READY"_s, twips.rect(300, 5880, 3255, 345));
    // Shown over the status line only while long work runs.
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(u"prgWork"_s);
    m_progress->setAccessibleName(u"処理の進み具合"_s);
    m_progress->hide();

    optBtn[0]->setChecked(true);
    optBtn[2]->setChecked(true);
    // Tab reaches each group at its selected option, and a click the option drawn under it.
    for (const QList<QRadioButton *> &group :
        { QList { optBtn[4], optBtn[0], optBtn[1] }, QList { optBtn[3], optBtn[2] } }) {
        new OptionTabStops(group, this);
        new OptionHitAreas(group, this);
    }

    connect(cmdUndo, &QPushButton::clicked, this, &frmMain::cmdUndo_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    connect(cmdShowdlg, &QPushButton::clicked, this, &frmMain::cmdShowdlg_Click);
    // The buttons stand in the order of the operations.
    for (int i = 0; i < int(cmdFrmmain.size()); ++i) {
        connect(cmdFrmmain[i], &QPushButton::clicked, this,
            [this, i] { cmdFrmmain_Click(RunOperation(i)); });
    }
    for (QLineEdit *field : txtPosition)
        field->installEventFilter(this);
}

// Tab visits the controls that take the focus in the order of their tab indices, the numbers
// beside them; the missing indices belong to frames and labels, which take no focus. Each option
// button has an index of its own, but only the selected button of a group is a tab stop, so a
// group is reached at the place of its selected button.
void frmMain::setUpTabOrder()
{
    const QList<QWidget *> order {
        cmdShowdlg, // 0
        txtPosition[0], // 1
        optBtn[0], // 2
        cmdFrmmain[0], // 3
        txtPosition[1], // 4
        txtPosition[3], // 5
        cmdFrmmain[1], // 6
        txtRange[0], // 7
        txtRange[1], // 8
        txtPosition[4], // 9
        cmdFrmmain[2], // 10
        txtPosition[2], // 11
        optBtn[2], // 12
        cmdFrmmain[3], // 13
        cmdUndo, // 14
        cmdExit, // 15
        optBtn[3], // 23
        updBtn, // 24
        optBtn[1], // 32
        optBtn[4], // 33
        chkStr1, // 34
        chkStr2, // 35
    };
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmMain::Form_Load()
{
    objSetfolder.emplace(*m_picker, static_cast<MessageSink &>(*this), m_places.settingsFolder,
        m_places.fallbackFolder);
    objSetfolder->Setobj(*lblWorkpath);
    objSetfolder->SetBegin();

    // The spinner's set-up: range 1 to 255 by 1, bound to the count field's text, which starts
    // at "1". Its own value is only where a step starts when the field holds no number.
    updBtn->setMaximum(255);
    updBtn->setMinimum(1);
    updBtn->setSingleStep(1);
    updBtn->setValue(1);
    updBtn->setBuddy(txtPosition[2]);
    txtPosition[2]->setText(u"1"_s);
    updBtn->setValue(updBtn->maximum());
    updBtn->setBuddyProperty("text");
    updBtn->setSyncBuddy(true);

    cmdShowdlg->setFocus();
}

void frmMain::showEvent(QShowEvent *event)
{
    // The focus shows from the start, not only after the first key.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QWidget::showEvent(event);
}

void frmMain::Form_Unload()
{
    if (!objSetfolder)
        return;
    objSetfolder->Releaseobj();
    objSetfolder.reset();
}

void frmMain::endProgram()
{
    m_work.requestEnd();
}

void frmMain::finishWork()
{
    m_work.finishUnattended();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A close asked for while work runs is input like any other.
    if (m_work.isBusy()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMain::cmdExit_Click()
{
    close();
}

void frmMain::cmdShowdlg_Click()
{
    m_work.runDialog([this] {
        // The window keeps its controls after unloading; the chooser is gone by then.
        if (objSetfolder)
            objSetfolder->Opendlg();
        cmdUndo->setEnabled(false);
    });
}

void frmMain::cmdFrmmain_Click(RunOperation operation)
{
    const RunFields fields = readFields();
    const QString workFolder = lblWorkpath->caption();
    m_work.runWork([&] { m_run.cmdFrmmain_Click(operation, workFolder, fields); });
}

void frmMain::cmdUndo_Click()
{
    m_work.runWork([this] { m_run.cmdUndo_Click(); });
}

void frmMain::txtPosition_KeyPress(int index, char16_t &keyAscii)
{
    if (index != 2)
        return;
    if ((keyAscii >= u'0' && keyAscii <= u'9') || keyAscii == u'\b')
        return;
    keyAscii = 0;
}

QString frmMain::keptCharacters(int index, const QString &text)
{
    QString kept;
    for (QChar character : text) {
        char16_t keyAscii = character.unicode();
        txtPosition_KeyPress(index, keyAscii);
        if (keyAscii != 0)
            kept += QChar(keyAscii);
    }
    return kept;
}

// Feeds every character typed into a position field, by key or through an input method, to
// txtPosition_KeyPress and drops the ones it discards.
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    const auto field = std::find(txtPosition.begin(), txtPosition.end(), watched);
    if (field == txtPosition.end())
        return QWidget::eventFilter(watched, event);
    const int index = int(field - txtPosition.begin());

    if (event->type() == QEvent::KeyPress) {
        const std::optional<QString> typed
            = typedCharacters(static_cast<const QKeyEvent &>(*event));
        if (!typed)
            return false;
        const QString kept = keptCharacters(index, *typed);
        if (kept == *typed)
            return false;
        if (!kept.isEmpty())
            (*field)->insert(kept);
        return true;
    }
    if (event->type() == QEvent::InputMethod) {
        const auto &input = static_cast<const QInputMethodEvent &>(*event);
        const QString kept = keptCharacters(index, input.commitString());
        if (kept == input.commitString())
            return false;
        QInputMethodEvent filtered(input.preeditString(), input.attributes());
        filtered.setCommitString(kept, input.replacementStart(), input.replacementLength());
        QCoreApplication::sendEvent(*field, &filtered);
        return true;
    }
    return false;
}

RunFields frmMain::readFields() const
{
    RunFields fields;
    fields.addText = txtPosition[0]->text();
    fields.addPlace = optBtn[1]->isChecked() ? AddPlace::Back
        : optBtn[4]->isChecked()             ? AddPlace::BeforeLastFour
                                             : AddPlace::Front;
    fields.searchText = txtPosition[1]->text();
    fields.replaceText = txtPosition[3]->text();
    fields.replaceExact = chkStr1->isChecked();
    fields.rangeStart = txtRange[0]->text();
    fields.rangeEnd = txtRange[1]->text();
    fields.rangeReplace = txtPosition[4]->text();
    fields.rangeExact = chkStr2->isChecked();
    fields.deleteCount = txtPosition[2]->text();
    fields.deleteSide = optBtn[3]->isChecked() ? DeleteSide::Back : DeleteSide::Front;
    return fields;
}

void frmMain::setStatus(const QString &text)
{
    lblStatus->announce(text);
}

void frmMain::showMessage(const QString &prompt, const QString &title)
{
    showMessage(prompt, title, QString());
}

void frmMain::showMessage(const QString &prompt, const QString &title, const QString &detailedText)
{
    m_work.showBox(
        [&] {
            QMessageBox box(QMessageBox::NoIcon, title, prompt, QMessageBox::Ok, this);
            box.setDetailedText(detailedText);
            makeDetailsReachable(box);
            // File names in a message are text, never markup.
            box.setTextFormat(Qt::PlainText);
            makeRoomForTitle(box);
            // Every long work ends in a box: the progress of the work goes as it shows.
            m_progress->hide();
            return m_work.showModal(box);
        },
        prompt, title);
}

void frmMain::setUndoEnabled(bool enabled)
{
    cmdUndo->setEnabled(enabled);
}

void frmMain::showProgress(int done, int total)
{
    m_progress->setGeometry(lblStatus->geometry());
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    // The counts with their digits grouped as the locale groups them, which the bar's own
    // placeholders do not do.
    const QLocale locale;
    m_progress->setFormat(u"%1 / %2 件"_s.arg(locale.toString(done), locale.toString(total)));
    m_progress->show();
    m_progress->raise();
}
