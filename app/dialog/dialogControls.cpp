#include "app/dialog/dialogControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "app/dialog/CLevelMeterCtrl.h"
#include "app/choiceTables.h"
#include "app/dialog/dialogUnits.h"
#include "app/session/takeText.h"

namespace {

using id = dialogControls::controlId;

enum class controlKind { defaultButton, button, comboBox, label, edit };

struct controlTemplate {
    int id;
    controlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
    int buddy = 0;            // a label's: the control it names
};

// Dialog 102, in template order, which is also the tab order. A combo box's
// height is that of its dropped list; the closed box is as tall as its field.
// The dialog is the template's 174 units tall plus the two-line status strip
// and the row of a saved take's buttons under it.
constexpr int dialogWidth = 228;
constexpr int dialogHeight = 209;
constexpr controlTemplate dialogTemplate[] = {
    {id::IDC_EXIT, controlKind::defaultButton, QT_TRANSLATE_NOOP("dialogControls", "Exit"), 171, 124, 50, 43},
    {id::IDC_STARTSTOP, controlKind::button, QT_TRANSLATE_NOOP("dialogControls", "Start Recording"), 6, 125, 154, 43},
    {id::IDC_DEVICE, controlKind::comboBox, "", 52, 7, 169, 30},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "&Device:"), 7, 9, 25, 8, id::IDC_DEVICE},
    {id::IDC_LINE, controlKind::comboBox, "", 52, 25, 169, 30},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "L&ine:"), 7, 27, 16, 8, id::IDC_LINE},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "&Bit Rate:"), 7, 45, 35, 8, id::IDC_BITRATE},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "&Sample Rate:"), 7, 63, 44, 8, id::IDC_SAMPLERATE},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "&Volume:"), 7, 81, 26, 8, id::IDC_VOLUME},
    {id::IDC_PATH, controlKind::edit, "", 52, 97, 123, 14},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "Save mp3 &to:"), 7, 100, 44, 8, id::IDC_PATH},
    {id::IDC_VOLUME, controlKind::edit, "", 52, 78, 40, 14},
    {id::IDC_SAMPLERATE, controlKind::comboBox, "", 52, 61, 104, 30},
    {id::IDC_BITRATE, controlKind::comboBox, "", 52, 43, 74, 30},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "kbps"), 130, 45, 16, 8},
    {-1, controlKind::label, QT_TRANSLATE_NOOP("dialogControls", "Hz"), 159, 63, 9, 8},
};

// Beyond the template, in its free space: the level beside the Volume box,
// the take's figures between the Path box and the buttons, and the status
// strip below the buttons.
struct place {
    int id;
    int x, y, width, height;  // dialog units
};
constexpr place levelPlace = {id::IDC_LEVEL, 98, 80, 67, 10};
constexpr place takePlace = {id::IDC_TAKE, 7, 113, 214, 9};
constexpr place statusPlace = {id::IDC_STATUS, 7, 172, 214, 18};
constexpr place pausePlace = {id::IDC_PAUSE, 171, 61, 50, 14};
constexpr place markPlace = {id::IDC_MARK, 171, 78, 50, 14};
constexpr place bitRateNotePlace = {id::IDC_BITRATENOTE, 149, 45, 72, 8};
constexpr place browsePlace = {id::IDC_BROWSE, 178, 97, 43, 14};
constexpr place playPlace = {id::IDC_PLAY, 7, 192, 44, 14};
constexpr place showFolderPlace = {id::IDC_SHOWFOLDER, 55, 192, 72, 14};
constexpr place takesPlace = {id::IDC_TAKES, 171, 192, 50, 14};

// The order Tab follows: the controls as they stand on screen, top to
// bottom and left to right (Pause stands right of the Sample-rate list,
// Mark right of the level), then the buttons below, a saved take's, then
// Takes under Exit.
constexpr int visualTabOrder[] = {id::IDC_DEVICE,    id::IDC_LINE,      id::IDC_BITRATE,    id::IDC_SAMPLERATE,
                                  id::IDC_PAUSE,     id::IDC_VOLUME,    id::IDC_MARK,       id::IDC_PATH,
                                  id::IDC_BROWSE,    id::IDC_STARTSTOP, id::IDC_EXIT,       id::IDC_PLAY,
                                  id::IDC_SHOWFOLDER, id::IDC_TAKES};

// A label's text as a name for the control it labels: no colon, no
// mnemonic marker, nor the space some languages set before the colon.
QString AccessibleNameOf(const QString& labelText) {
    QString name = labelText;
    name.remove(u'&');
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

QString ShownText(const controlTemplate& entry) {
    return QCoreApplication::translate("dialogControls", entry.text);
}

// The template's label boxes were measured for their English texts. A
// translation may take the room up to the control its label names, so a
// longer word widens its own label rather than the whole dialog.
constexpr int labelGap = 1;  // dialog units between a label and its control

int LabelWidth(const controlTemplate& entry) {
    if (entry.kind != controlKind::label || !entry.buddy || ShownText(entry) == QString::fromUtf8(entry.text))
        return entry.width;
    for (const controlTemplate& named : dialogTemplate)
        if (named.id == entry.buddy)
            return std::max(entry.width, named.x - entry.x - labelGap);
    return entry.width;
}

QWidget* CreateControl(const controlTemplate& entry, QWidget* parent) {
    const QString text = ShownText(entry);
    switch (entry.kind) {
    case controlKind::defaultButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(true);
        return button;
    }
    case controlKind::button:
        return new QPushButton(text, parent);
    case controlKind::comboBox: {
        auto* list = new QComboBox(parent);
        list->setEditable(true);
        // Typed text never becomes an entry: a position is always an index
        // into the sequence behind the list.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setDuplicatesEnabled(true);
        // The field shows what the user typed, never a guessed completion.
        list->setCompleter(nullptr);
        // Names come already shortened to fit their records; cut again,
        // they would carry two ellipses.
        list->view()->setTextElideMode(Qt::ElideNone);
        return list;
    }
    case controlKind::label: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case controlKind::edit:
        return new QLineEdit(parent);
    }
    return nullptr;
}

QRect ControlRect(const controlTemplate& entry, const dialogUnits& units, const QWidget& control) {
    QRect rect = units.ToPixels(entry.x, entry.y, LabelWidth(entry), entry.height);
    if (entry.kind == controlKind::comboBox)
        rect.setHeight(qMin(rect.height(), control.sizeHint().height()));
    return rect;
}

template <typename control>
control* Placed(control* widget, const place& where, const dialogUnits& units) {
    widget->setProperty("controlId", where.id);
    widget->setGeometry(units.ToPixels(where.x, where.y, where.width, where.height));
    return widget;
}

QLabel* PlainLabel(QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

dialogControls::dialogControls(QDialog& dialog) {
    dialogUnits units(dialog.font());
    // A mnemonic's marker is not drawn, so it takes no room.
    for (const controlTemplate& entry : dialogTemplate)
        if (entry.kind == controlKind::label)
            units.FitText(ShownText(entry).remove(u'&'), LabelWidth(entry));
    // The status strip holds two lines of the language's text, its own name
    // being one.
    units.FitLines(QCoreApplication::translate("dialogControls", "Status"), 2, statusPlace.height);

    std::map<int, QWidget*> made;
    std::vector<std::pair<QLabel*, int>> buddies;
    for (const controlTemplate& entry : dialogTemplate) {
        QWidget* control = CreateControl(entry, &dialog);
        control->setProperty("controlId", entry.id);
        control->setGeometry(ControlRect(entry, units, *control));
        made[entry.id] = control;
        if (entry.buddy)
            buddies.emplace_back(static_cast<QLabel*>(control), entry.buddy);
    }
    pauseButton = Placed(new QPushButton(QCoreApplication::translate("dialogControls", "&Pause"), &dialog), pausePlace, units);
    pauseButton->setEnabled(false);
    made[IDC_PAUSE] = pauseButton;
    browseButton = Placed(new QPushButton(QCoreApplication::translate("dialogControls", "Browse\u2026"), &dialog),
                          browsePlace, units);
    browseButton->setAccessibleName(QCoreApplication::translate("dialogControls", "Browse for the file"));
    made[IDC_BROWSE] = browseButton;
    playButton = Placed(new QPushButton(QCoreApplication::translate("dialogControls", "P&lay"), &dialog),
                        playPlace, units);
    made[IDC_PLAY] = playButton;
    showFolderButton = Placed(
        new QPushButton(QCoreApplication::translate("dialogControls", "Show in &folder"), &dialog),
        showFolderPlace, units);
    made[IDC_SHOWFOLDER] = showFolderButton;
    takesButton = Placed(new QPushButton(QCoreApplication::translate("dialogControls", "Ta&kes\u2026"), &dialog),
                         takesPlace, units);
    made[IDC_TAKES] = takesButton;
    playButton->hide();
    showFolderButton->hide();
    markButton = Placed(new QPushButton(QCoreApplication::translate("dialogControls", "&Mark"), &dialog),
                        markPlace, units);
    markButton->setEnabled(false);
    made[IDC_MARK] = markButton;
    echoCancelAction = new QAction(QCoreApplication::translate("dialogControls", "&Cancel the speakers' echo on calls"),
                                   &dialog);
    echoCancelAction->setCheckable(true);
    echoCancelAction->setChecked(true);
    noiseReductionAction =
        new QAction(QCoreApplication::translate("dialogControls", "&Reduce background noise"), &dialog);
    noiseReductionAction->setCheckable(true);
    for (std::size_t i = 1; i < std::size(visualTabOrder); ++i)
        QWidget::setTabOrder(made[visualTabOrder[i - 1]], made[visualTabOrder[i]]);
    for (const auto& [label, named] : buddies) {
        label->setBuddy(made[named]);
        made[named]->setAccessibleName(AccessibleNameOf(label->text()));
    }
    exitButton = static_cast<QPushButton*>(made[IDC_EXIT]);
    startStopButton = static_cast<QPushButton*>(made[IDC_STARTSTOP]);
    deviceList = static_cast<QComboBox*>(made[IDC_DEVICE]);
    lineList = static_cast<QComboBox*>(made[IDC_LINE]);
    pathBox = static_cast<QLineEdit*>(made[IDC_PATH]);
    volumeBox = static_cast<QLineEdit*>(made[IDC_VOLUME]);
    sampleRateList = static_cast<QComboBox*>(made[IDC_SAMPLERATE]);
    bitRateList = static_cast<QComboBox*>(made[IDC_BITRATE]);

    levelControl = Placed(new CLevelMeterCtrl(&dialog), levelPlace, units);
    takeLabel = PlainLabel(Placed(new QLabel(&dialog), takePlace, units));
    takeLabel->setAccessibleName(QCoreApplication::translate("dialogControls", "Take"));
    statusLabel = PlainLabel(Placed(new QLabel(&dialog), statusPlace, units));
    statusLabel->setAccessibleName(QCoreApplication::translate("dialogControls", "Status"));
    // Two lines: a warning names the line, whose name may be long.
    statusLabel->setWordWrap(true);
    statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bitRateNote = PlainLabel(Placed(new QLabel(&dialog), bitRateNotePlace, units));

    dialog.setFixedSize(units.ToPixels(dialogWidth, dialogHeight));
}

std::optional<QString> dialogControls::ListPosition(const QComboBox& list) {
    if (list.currentIndex() == -1)
        return std::nullopt;
    return QString::number(list.currentIndex());
}

void dialogControls::SelectPosition(QComboBox& list, int position) {
    list.setCurrentIndex(position >= 0 && position < list.count() ? position : -1);
}

bool dialogControls::FollowTypedText(QComboBox& list, const QString& text) {
    const int match = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match == list.currentIndex())
        return false;
    if (match < 0) {
        const int cursor = list.lineEdit()->cursorPosition();
        list.setCurrentIndex(-1);  // this empties the field, which keeps the text
        list.setEditText(text);
        list.lineEdit()->setCursorPosition(cursor);
        return false;
    }
    list.setCurrentIndex(match);
    return true;
}

void dialogControls::FitDropDown(QComboBox& list) {
    QAbstractItemView& view = *list.view();
    const int frame = 2 * view.frameWidth();
    const int scrollBar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    view.setMinimumWidth(view.sizeHintForColumn(0) + frame + scrollBar);
}

void dialogControls::FillRateLists() {
    for (const std::int32_t bitRate : choiceTables::bitRates)
        bitRateList->addItem(QString::number(bitRate));
    for (const std::int32_t sampleRate : choiceTables::sampleRates)
        sampleRateList->addItem(QString::number(sampleRate));
    bitRateList->setCurrentIndex(-1);
    sampleRateList->setCurrentIndex(-1);
}

void dialogControls::ShowBitRateNote() {
    const int bitRate = bitRateList->currentIndex();
    const int sampleRate = sampleRateList->currentIndex();
    const QString note = bitRate < 0 || sampleRate < 0
                             ? QString()
                             : BitRateNote(choiceTables::bitRates[bitRate], choiceTables::sampleRates[sampleRate]);
    bitRateNote->setText(note);
    bitRateNote->setAccessibleName(note);
}

void dialogControls::ShowTakeState(bool running, bool paused, bool stopping) {
    // Disabling the button moves the focus on; a keyboard user who stopped
    // from it finds the Start/Stop button instead.
    if (!running && (pauseButton->hasFocus() || markButton->hasFocus()))
        startStopButton->setFocus(Qt::OtherFocusReason);
    pauseButton->setEnabled(running);
    markButton->setEnabled(running);
    pauseButton->setText(paused ? QCoreApplication::translate("dialogControls", "&Resume") : QCoreApplication::translate("dialogControls", "&Pause"));
    startStopButton->setText(stopping  ? QCoreApplication::translate("dialogControls", "Stopping...")
                             : running ? QCoreApplication::translate("dialogControls", "Stop Recording")
                                       : QCoreApplication::translate("dialogControls", "Start Recording"));
    for (QWidget* choice : {static_cast<QWidget*>(deviceList), static_cast<QWidget*>(lineList),
                            static_cast<QWidget*>(bitRateList), static_cast<QWidget*>(sampleRateList),
                            static_cast<QWidget*>(volumeBox), static_cast<QWidget*>(pathBox),
                            static_cast<QWidget*>(browseButton)})
        choice->setEnabled(!running && !stopping);
    for (QAction* choice : {echoCancelAction, noiseReductionAction})
        choice->setEnabled(!running && !stopping);
}

void dialogControls::ShowSavedTake(bool saved) {
    if (!saved && (playButton->hasFocus() || showFolderButton->hasFocus()))
        startStopButton->setFocus(Qt::OtherFocusReason);
    playButton->setVisible(saved);
    showFolderButton->setVisible(saved);
}
