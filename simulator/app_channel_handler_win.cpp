/*
 * Builds a panel where a radio button per message type brings up a page of fields, and Send turns
 * the visible page into four bytes for the mReceive callback. The keyboard window's messages take
 * the same way out, through deliver. In the other direction, showSent takes the head unit's
 * requests and either lists them on a label or opens and hides the keyboard. Pages, fields and
 * slots are tied together by object names looked up at run time, so a renamed widget must be
 * renamed wherever its name is spelled out.
 */
#include "simulator/app_channel_handler_win.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <iterator>

#include "app/log.h"
#include "simulator/android_keyboard_win.h"
#include "simulator/panel_controls.h"
#include "vehicle/link/app_channel_messages.h"

namespace vz {

namespace {

// Stands both for "no button checked" and for a byte that the message type does not use. It equals
// neither 0 nor 1, so an action left unchosen neither opens nor closes the keyboard after Send.
constexpr std::uint8_t kNone = 255;

constexpr sim_panel::Texts Tr("AppChannel");

using Choice = sim_panel::Control;

// The HMI's requests to the Android side about its keyboard (type 2, app 2,
// feature 7) and the Android side's answers.
constexpr std::uint8_t kAppRequest = 2;
constexpr std::uint8_t kVirtualControlsApp = 2;
constexpr std::uint8_t kKeyboardFeature = 7;
// Must equal the first byte that composeMessage gives the keyboard page; on_mPbSend_clicked
// compares the two to decide whether the keyboard window follows.
constexpr std::uint8_t kKeyboardScreen = 65;
constexpr std::uint8_t kKeyboardOpened = 26;
// The head unit's requests the tab lists.
constexpr int kRequestsListed = 6;

// A request of the head unit to the Android side ([2, open, app, feature])
// in words; empty for the keyboard's, which the keyboard answers.
QString RequestInWords(const std::vector<std::uint8_t>& message) {
    // Reads bytes 1 to 3 without a check of its own; showSent passes on only messages of at least
    // four bytes.
    const bool open = message[1] == 1;
    const std::uint8_t app = message[2];
    const std::uint8_t feature = message[3];
    if (app == kVirtualControlsApp && feature == kKeyboardFeature) return QString();
    // Indexed by the application byte, so the order of the names matters. A byte past the end is
    // shown as a number.
    static const char* const kApps[] = {"the rear camera",  "park assist",  "the controls", "the settings",
                                        "the climate",      "the stay-in-vehicle application", "the rear climate"};
    const QString name = app < std::size(kApps) ? QString::fromLatin1(kApps[app])
                                                : QStringLiteral("application %1").arg(app);
    // [2, 1, 4, 3] becomes "open the climate, page 3", and [2, 5, 9, 0] becomes "(action 5)
    // application 9". There is always an action word, so the result is empty only for the
    // keyboard's requests.
    QString words = (open ? QStringLiteral("open ") : message[1] == 0 ? QStringLiteral("close ")
                                                                       : QStringLiteral("(action %1) ").arg(message[1])) +
                    name;
    if (feature != 0) words += QStringLiteral(", page %1").arg(feature);
    return words;
}

// A radio button carrying its byte in the dynamic property "value".
QRadioButton* ChoiceButton(const Choice& choice, QWidget* parent) { return Tr.button<QRadioButton>(choice, parent); }

// A group box of radio buttons, side by side or in columns of at most
// `perColumn` (a long list in two columns keeps the panel low).
template <std::size_t N>
QGroupBox* ChoiceBox(const char* objectName, const char* title, const Choice (&choices)[N], bool sideBySide,
                     QWidget* parent, std::size_t perColumn = N) {
    // Radio buttons with the same parent exclude each other, so giving each group its own box lets
    // one choice be made per group.
    auto* box = new QGroupBox(Tr(title), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    if (sideBySide) {
        auto* layout = new QHBoxLayout(box);
        for (const Choice& choice : choices) layout->addWidget(ChoiceButton(choice, box));
        return box;
    }
    auto* layout = new QGridLayout(box);
    layout->setVerticalSpacing(0);
    // Fills column by column: with perColumn 10, entry 12 lands in row 2 of column 1. By default
    // perColumn is N, which gives a single column.
    for (std::size_t i = 0; i < N; ++i)
        layout->addWidget(ChoiceButton(choices[i], box), static_cast<int>(i % perColumn), static_cast<int>(i / perColumn));
    return box;
}

// The value of the checked radio button among the children of `group`; 255
// when none is checked.
std::uint8_t Chosen(const QWidget* group) {
    // Only direct children are searched, so buttons of a nested group are not mixed in. This also
    // lets a page that holds its buttons without a group box be passed as the group.
    for (const QRadioButton* button : group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (button->isChecked()) return static_cast<std::uint8_t>(button->property("value").toInt());
    return kNone;
}

// The text of a field as an unsigned decimal number (0 when it is not one),
// cut to its low eight bits.
std::uint8_t FieldByte(const QString& text) {
    // "300" gives 44, its low eight bits; an empty field, "-1" or "0x10" does not parse as decimal
    // and gives 0.
    bool ok = false;
    const unsigned value = text.toUInt(&ok, 10);
    return static_cast<std::uint8_t>(ok ? value : 0u);
}

QWidget* Page(const char* objectName, QStackedWidget* stack) {
    auto* page = new QWidget(stack);
    // This name is the page's identity: showPage looks it up to bring the page forward, and
    // composeMessage selects the message layout by it.
    page->setObjectName(QString::fromLatin1(objectName));
    stack->addWidget(page);
    return page;
}

QSpinBox* SpinBox(const char* objectName, int maximum, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    // The range is set before the value, because setValue clamps to the range in force at that
    // moment.
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

// The zeros here are not read. The checked button selects a page through its toggled slot, and
// composeMessage supplies the type byte from that page. The object names must match the
// on_..._toggled slots.
const Choice kMessageTypes[] = {
    {"mRbRecievedId", "RecieveId", 0},
    {"mRbVolBarSetup", "Volume_Bar_Setup_Data", 0},
    {"mRbVolData", "Volume_Actual_Data", 0},
    {"mRbLangBtn", "LanguageId", 0},
    {"mRbKeyScreen", "KeyBoard ScreenID", 0},
    {"mRbThemeId", "ThemeId", 0},
    {"mRbFlyout", "Flyout", 0},
    {"mRbAmbientLightingScreen", "Ambient Lighting Screen", 0},
};

const Choice kAppActions[] = {{"mRbOpen", "Open", 1}, {"mRbClose", "Close", 0}};
// The last column is the byte sent, not the position in the list, so rows can be reordered without
// changing the messages.
const Choice kApplications[] = {
    {"mRbVirtCtrl", "Virtual Controls", 2}, {"mRbCamera", "Camera", 0},   {"mRbClimate", "Climate", 4},
    {"mRbRearClimate", "Rear Climate", 6},  {"mRbApa", "Advances Park Assist", 1},
};

// The language rows; a row's id is its row number except where given.
const Choice kLanguages[] = {
    {"mRbEnglish", "NA_English", 0},          {"mRbGerman", "German", 1},
    {"mRbItalian", "Italian", 2},             {"mRbSwedish", "Swedish", 3},
    {"mRbFrench", "French", 4},               {"mRbSpanish", "Spanish", 5},
    {"mRbDutch", "Dutch", 6},                 {"mRbPortuguese", "Portuguese", 7},
    {"mRbNorweign", "Norwegian", 8},          {"mRbFinnish", "Finnish", 9},
    {"mRbDanish", "Danish", 10},              {"mRbGreek", "Greek", 11},
    {"mRbJapanese", "Japanese", 12},          {"mRbArabic", "Arabic", 13},
    {"mRbStdChinese", "Standard Chinese", 14}, {"mRbPolish", "Polish", 15},
    {"mRbTurkish", "Turkish", 16},            {"mRbKorean", "Korean", 17},
    {"mRbTdChinese", "Traditional Chinese", 18}, {"mRbUkEnglish", "Uk English", 19},
    {"mRbHungarian", "Hungarian", 20},        {"mRbCzech", "Czech", 21},
    {"mRbSlovak", "Slovak", 22},              {"mRbRussian", "Russian", 23},
    {"mRbBzPotuguese", "Brazillian Portuguese", 24}, {"mRbThai", "Thai", 25},
    {"mRbBulgarian", "Bulgarian", 26},        {"mRbRomanian", "Romanian", 27},
    {"mRbSlovenian", "Slovenian", 28},        {"mRbCroatian", "Croatian", 29},
    {"mRbUkrainian", "Ukrainian", 30},        {"mRbNaFrench", "NA French", 31},
    {"mRbNaSpanish", "NA Spanish", 32},       {"mRbCantonese", "Cantonese", 33},
    {"mRbUzbek", "Uzbek", 34},                {"mRbSerbian", "Serbian", 35},
    {"mRbLithuanian", "Lithuanian", 36},      {"mRbEstonian", "Estonian", 37},
    {"mRbLatvian", "Latvian", 38},            {"mRbMacedonian", "Macedonian", 39},
    {"mRbAuEnglish", "AU English", 40},       {"mRbZaEnglish", "ZA English", 41},
    {"mRbHebrew", "Hebrew", 42},              {"mRbLaSpanish", "LA Spanish", 43},
    {"mRbGLaSpanish", "GA LA Spanish", 48},   {"mRbInEnglish", "In English", 99},
};

const Choice kKeyboardActions[] = {{"mRbKeyOpen", "Open ", 1}, {"mRbKeyClose", "Close", 0}};
// These bytes are the values of AndroidKeyboard_Win::Type; after Send the chosen one is passed
// directly to the keyboard's open.
const Choice kKeyboardTypes[] = {
    {"mRbKeyNone", "None", 0},   {"mRbKeyStandard", "Standard", 1}, {"mRbNumeric", "Numeric", 2},
    {"mRbPhone", "Phone", 3},    {"mRbEmail", "Email", 4},          {"mRbPassword", "Password", 5},
    {"mRbDwl", "DWL", 6},
};

const Choice kThemeTypes[] = {{"mRbStatic", "Static", 0}, {"mRbDynamic", "Dynamic", 1}};
// Enable carries 0 and Disable 1, the reverse of Open and Close in the action lists.
const Choice kFlyouts[] = {{"mRbEnableFlyout", "Enable Flyout", 0}, {"mRbDisableFlyout", "Disable Flyout", 1}};

const Choice kAmbientScreens[] = {
    {"mRbAmbientLightingAndroidEntry", "Ambient Lighting Android Entry", 128},
    {"mRbAmbientLightingAndroidExit", "Ambient Lighting Android Exit", 129},
    {"mRbAmbientLightingSyncOn", "Ambient Lighting Sync On", 33},
    {"mRbAmbientLightingSyncOff", "Ambient Lighting Sync Off", 32},
    {"mRbAmbientLightingStyleCustom_1", "Ambient Lighting Style Custom1", 17},
    {"mRbAmbientLightingStyleCustom_2", "Ambient Lighting Style Custom2", 18},
    {"mRbAmbientLightingStyleType_1", "Ambient Lighting Style Type1", 19},
    {"mRbAmbientLightingStyleType_2", "Ambient Lighting Style Type2", 20},
    {"mRbAmbientLightingStyleType_3", "Ambient Lighting Style Type3", 21},
    {"mRbAmbientLightingStyleType_4", "Ambient Lighting Style Type4", 22},
    {"mRbAmbientLightingStyleType_5", "Ambient Lighting Style Type5", 23},
    {"mRbAmbientLightingStyleType_6", "Ambient Lighting Style Type6", 24},
    {"mRbAmbientLightingStyleType_7", "Ambien tLighting Style Type7", 25},
    {"mRbAmbientLightingStyleType_8", "Ambient Lighting Style Type8", 26},
    {"mRbAmbientLightingStyleType_9", "Ambient Lighting Style Type9", 27},
    {"mRbAmbientLightingScreenLoading_1", "Ambient Lighting Screen Loading1", 19},
    {"mRbAmbientLightingScreenLoading_2", "Ambient Lighting Screen Loading2", 51},
    {"mRbAmbientLightingScreenLoading_3", "Ambient Lighting Screen Loading3", 60},
    {"mRbAmbientLightingScreenLoading_4", "Ambient Lighting Screen Loading4", 67},
    {"mRbAmbientLightingScreenLoading_5", "Ambient Lighting Screen Loading5", 76},
};

// Adds "label | field" rows to a grid at the given rows.
void AddLabelled(QGridLayout* grid, int row, const char* label, QWidget* field) {
    // The label gets the field's own parent, so the field must already have been created inside
    // the widget that owns the grid.
    grid->addWidget(new QLabel(Tr(label), field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace

AppChannelHandler_Win::AppChannelHandler_Win(Receive receive, QWidget* parent)
    : QWidget(parent), mReceive(std::move(receive)) {
    setObjectName(QStringLiteral("AppChannel"));
    // The message types and the Send button left, the chosen type's page
    // right: the panel fits the simulator's opening size.
    auto* panel = new QGridLayout(this);
    panel->setContentsMargins(4, 4, 4, 4);

    auto* types = ChoiceBox("groupBox", "Message Type", kMessageTypes, false, this);
    panel->addWidget(types, 0, 0);

    mStackedWidget = new QStackedWidget(this);
    mStackedWidget->setObjectName(QStringLiteral("mStackedWidget"));
    // The pages span all three rows of the right column, beside the types, Send and the list of
    // requests.
    panel->addWidget(mStackedWidget, 0, 1, 3, 1);
    panel->setColumnStretch(1, 1);

    auto* send = new QPushButton(Tr("Send"), this);
    send->setObjectName(QStringLiteral("mPbSend"));
    panel->addWidget(send, 1, 0);
    // What the head unit asked of the Android side, which opens its own pages.
    mRequests = new QLabel(this);
    mRequests->setObjectName(QStringLiteral("mLblRequests"));
    mRequests->setWordWrap(true);
    mRequests->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The first line of this label is a heading that requestsShown strips off. Any text set here
    // must keep that line, or the newest request would be lost; with the heading alone the list is
    // empty.
    mRequests->setText(Tr("Asked by the head unit: nothing yet"));
    panel->addWidget(mRequests, 2, 0);
    panel->setRowStretch(2, 1);

    // Applications: open or close one.
    QWidget* app = Page("mAppPage", mStackedWidget);
    auto* appLayout = new QVBoxLayout(app);
    appLayout->addWidget(ChoiceBox("groupBox_2", "Action", kAppActions, true, app));
    appLayout->addWidget(ChoiceBox("groupBox_3", "Application", kApplications, false, app));
    appLayout->addStretch(1);

    QWidget* volumeSetup = Page("mVolumeSetupPage", mStackedWidget);
    auto* setupGrid = new QGridLayout(volumeSetup);
    AddLabelled(setupGrid, 1, "Maximum Volume Scale", SpinBox("mSbMaxVolScale", 99, 63, volumeSetup));
    AddLabelled(setupGrid, 2, "Minimum Volume", SpinBox("mSbMinVolume", 99, 99, volumeSetup));
    AddLabelled(setupGrid, 4, "Maximum Volume", SpinBox("mSbMaxVolume", 99, 63, volumeSetup));

    QWidget* volumeData = Page("mVolumeDataPage", mStackedWidget);
    auto* dataGrid = new QGridLayout(volumeData);
    AddLabelled(dataGrid, 0, "Volume Info", SpinBox("spinBox", 99, 10, volumeData));
    AddLabelled(dataGrid, 1, "Volume Type", SpinBox("spinBox_2", 99, 1, volumeData));
    AddLabelled(dataGrid, 2, "Volume Stattus", SpinBox("spinBox_3", 99, 1, volumeData));

    QWidget* language = Page("mLanguagePage", mStackedWidget);
    auto* languageLayout = new QVBoxLayout(language);
    auto* scroll = new QScrollArea(language);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    // Created without a parent, because setWidget below hands it to the scroll area, which then
    // owns it. Its layout is in place before that call, as QScrollArea requires for the contents
    // to show.
    auto* languages = new QWidget();
    languages->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    languages->setGeometry(0, 0, 404, 1208);
    auto* languageColumn = new QVBoxLayout(languages);
    for (const Choice& choice : kLanguages) languageColumn->addWidget(ChoiceButton(choice, languages));
    scroll->setWidget(languages);
    languageLayout->addWidget(scroll);

    QWidget* keyboard = Page("mKeyBoardPage", mStackedWidget);
    auto* keyboardLayout = new QVBoxLayout(keyboard);
    keyboardLayout->addWidget(ChoiceBox("mGbAction", "Action", kKeyboardActions, true, keyboard));
    keyboardLayout->addWidget(ChoiceBox("mGpKeyBoardType", "KeyBoard Type", kKeyboardTypes, false, keyboard));
    keyboardLayout->addStretch(1);

    QWidget* themes = Page("mThemesPage", mStackedWidget);
    auto* themesLayout = new QVBoxLayout(themes);
    themesLayout->addWidget(ChoiceBox("groupBox_4", "ThemeType", kThemeTypes, true, themes));
    auto* themeValue = new QGroupBox(Tr("ThemeValue"), themes);
    themeValue->setObjectName(QStringLiteral("groupBox_5"));
    auto* themeGrid = new QGridLayout(themeValue);
    // One field starts with "0" and the other empty; both are read as 0 by composeMessage.
    auto* themeValue1 = new QLineEdit(QStringLiteral("0"), themeValue);
    themeValue1->setObjectName(QStringLiteral("mLeThemeValue1"));
    auto* themeValue2 = new QLineEdit(themeValue);
    themeValue2->setObjectName(QStringLiteral("mLeThemeValue2"));
    AddLabelled(themeGrid, 0, "Byte2", themeValue1);
    AddLabelled(themeGrid, 1, "Byte3", themeValue2);
    themesLayout->addWidget(themeValue);
    themesLayout->addStretch(1);

    QWidget* flyouts = Page("mHvacFlyoutsPage", mStackedWidget);
    auto* flyoutLayout = new QHBoxLayout(flyouts);
    // These buttons are children of the page itself, with no group box, which is why
    // composeMessage passes the page to Chosen.
    for (const Choice& choice : kFlyouts) flyoutLayout->addWidget(ChoiceButton(choice, flyouts));

    QWidget* ambient = Page("mAmbientLightingScreenPage", mStackedWidget);
    auto* ambientLayout = new QVBoxLayout(ambient);
    // Twenty entries at ten per column make two columns.
    ambientLayout->addWidget(
        ChoiceBox("mGpAmbientLightingScreen", "Ambient Lighting Screen Type", kAmbientScreens, false, ambient, 10));
    auto* colours = new QGroupBox(QString(), ambient);
    colours->setObjectName(QStringLiteral("groupBox_6"));
    auto* colourGrid = new QGridLayout(colours);
    // These are spin boxes, although their names resemble those of the line edits on the themes
    // page; the text helper in composeMessage reads either kind. The maximum of 127 fits in one
    // byte.
    AddLabelled(colourGrid, 0, "Byte2", SpinBox("mLeColorValue1", 127, 0, colours));
    AddLabelled(colourGrid, 1, "Byte3", SpinBox("mLeColorValue2", 127, 0, colours));
    ambientLayout->addWidget(colours);

    // The slots are not connected yet, so checking the button does not switch the page; the next
    // statement does that explicitly.
    findChild<QRadioButton*>(QStringLiteral("mRbRecievedId"))->setChecked(true);
    mStackedWidget->setCurrentWidget(app);
    // Connects the on_<object name>_<signal> slots to the children that exist now, so every button
    // with such a slot must have been created and named before this call.
    QMetaObject::connectSlotsByName(this);

    // Made without a parent, so it is a top-level window rather than part of the panel. Its
    // callback captures this panel, so the keyboard must not outlive it; the destructor deletes
    // it.
    mKeyboard = new AndroidKeyboard_Win([this](const std::vector<std::uint8_t>& message) { deliver(message); });
}

AppChannelHandler_Win::~AppChannelHandler_Win() { delete mKeyboard; }

void AppChannelHandler_Win::setKeyboardPlacement(std::function<QRect()> placement) {
    mKeyboard->setPlacement(std::move(placement));
}

// Takes its own copy of the message. reserve changes only the capacity, so a four-byte message is
// still reported with length 4. The callback gets a pointer into this local vector, which is gone
// once deliver returns.
void AppChannelHandler_Win::deliver(std::vector<std::uint8_t> message) {
    message.reserve(16);
    if (!mReceive) {
        plix::Logger("AppChannelHandler_Win").log("No receive callback, message dropped");
        return;
    }
    mReceive(message.data(), static_cast<std::uint16_t>(message.size()));
}

// The window is shown first and the opening acknowledged afterwards. The acknowledgement is [26,
// 0, 0, 0] whatever the type.
void AppChannelHandler_Win::openKeyboard(int type) {
    mKeyboard->open(type);
    deliver({kKeyboardOpened, 0, 0, 0});
}

QStringList AppChannelHandler_Win::requestsShown() const {
    // The label's text is the only record of the requests. split returns at least one element even
    // for an empty text, so there is a first line to remove.
    QStringList lines = mRequests->text().split(QLatin1Char('\n'));
    lines.removeFirst();
    return lines;
}

void AppChannelHandler_Win::showSent(const std::vector<std::uint8_t>& message) {
    // Lets only application requests through and guarantees the four bytes that RequestInWords
    // reads.
    if (message.size() < 4 || message[0] != kAppRequest) return;
    if (const QString words = RequestInWords(message); !words.isEmpty()) {
        QStringList lines = requestsShown();
        // The newest goes to the front, so once six are listed a further request pushes the oldest
        // off the end.
        lines.prepend(words);
        while (lines.size() > kRequestsListed) lines.removeLast();
        mRequests->setText(Tr("Asked by the head unit:") + QLatin1Char('\n') + lines.join(QLatin1Char('\n')));
        return;
    }
    // The request carries no keyboard type, so the standard keys are shown. For a close, plain
    // hide() is used instead of hideKeyboard(): the head unit asked for it, so no [25, 2, 0, 0] is
    // sent back. Other action bytes change nothing.
    if (message[1] == 1)
        openKeyboard(AndroidKeyboard_Win::Standard);
    else if (message[1] == 0)
        mKeyboard->hide();
}

std::vector<std::uint8_t> AppChannelHandler_Win::composeMessage() const {
    // The message follows the page on show, not the checked message type; the toggled slots keep
    // the two in step.
    const QWidget* page = mStackedWidget->currentWidget();
    const QString name = page->objectName();
    auto child = [page](const char* objectName) {
        return page->findChild<QWidget*>(QString::fromLatin1(objectName));
    };
    // Returns the text of a line edit or a spin box, and an empty string for a name not found on
    // the page, which FieldByte turns into 0.
    auto text = [&child](const char* objectName) {
        QWidget* field = child(objectName);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
        if (auto* box = qobject_cast<QSpinBox*>(field)) return box->text();
        return QString();
    };
    // The name must be that of a spin box on the current page. Those read this way stop at 99, so
    // the value fits in the byte.
    auto value = [&child](const char* objectName) {
        return static_cast<std::uint8_t>(qobject_cast<QSpinBox*>(child(objectName))->value());
    };
    // Open with Climate gives [1, 1, 4, 0]; with nothing chosen it is [1, 255, 255, 0].
    if (name == QLatin1String("mAppPage")) return {1, Chosen(child("groupBox_2")), Chosen(child("groupBox_3")), 0};
    if (name == QLatin1String("mVolumeSetupPage"))
        return {22, value("mSbMaxVolScale"), value("mSbMinVolume"), value("mSbMaxVolume")};
    // The search by name is recursive, so the contents are found inside the scroll area. Korean
    // gives [16, 17, 255, 255].
    if (name == QLatin1String("mLanguagePage")) return {16, Chosen(child("scrollAreaWidgetContents")), kNone, kNone};
    if (name == QLatin1String("mKeyBoardPage"))
        return {65, Chosen(child("mGbAction")), Chosen(child("mGpKeyBoardType")), kNone};
    // Dynamic with "300" in the first field and nothing in the second gives [21, 1, 44, 0].
    if (name == QLatin1String("mThemesPage"))
        return {21, Chosen(child("groupBox_4")), FieldByte(text("mLeThemeValue1")), FieldByte(text("mLeThemeValue2"))};
    if (name == QLatin1String("mHvacFlyoutsPage")) return {19, Chosen(page), kNone, kNone};
    // Ambient Lighting Sync On with 5 and 6 in the fields gives [48, 33, 5, 6].
    if (name == QLatin1String("mAmbientLightingScreenPage"))
        return {48, Chosen(child("mGpAmbientLightingScreen")), FieldByte(text("mLeColorValue1")),
                FieldByte(text("mLeColorValue2"))};
    // The volume the Android side reports: the current volume, the volume
    // type (which the HMI does not read) and the status (non-zero muted).
    if (name == QLatin1String("mVolumeDataPage"))
        return {static_cast<std::uint8_t>(vz::csm::AndroidMsgType::VolumeData), value("spinBox"), value("spinBox_2"),
                value("spinBox_3")};
    // Each page built in the constructor has a branch above, so this is reached only when a page
    // is added without one.
    return {0, kNone, kNone, kNone};
}

// The message is composed once, so the keyboard acts on exactly the bytes that were delivered,
// whatever the callback does to the panel meanwhile.
void AppChannelHandler_Win::on_mPbSend_clicked() {
    const std::vector<std::uint8_t> message = composeMessage();
    deliver(message);
    // Without a callback nothing reached the HMI, so the keyboard window stays as it is.
    if (!mReceive || message[0] != kKeyboardScreen) return;
    // The Android side's keyboard follows its own keyboard-screen message.
    if (message[1] == 1)
        openKeyboard(message[2]);
    else if (message[1] == 0)
        mKeyboard->hideKeyboard();
}

void AppChannelHandler_Win::showPage(const char* pageName, bool checked) {
    // Changing the type toggles two buttons, the one switched off and the one switched on; only
    // the latter may choose the page.
    if (!checked) return;
    // An unknown page name leaves the current page in place.
    if (QWidget* page = mStackedWidget->findChild<QWidget*>(QString::fromLatin1(pageName)))
        mStackedWidget->setCurrentWidget(page);
}

// These slots are reached by name through connectSlotsByName, so a mismatch between a slot and its
// radio button still compiles but leaves the page unchanged. Each one ties its button to the page
// that composeMessage then reads.
void AppChannelHandler_Win::on_mRbRecievedId_toggled(bool checked) { showPage("mAppPage", checked); }
void AppChannelHandler_Win::on_mRbVolBarSetup_toggled(bool checked) { showPage("mVolumeSetupPage", checked); }
void AppChannelHandler_Win::on_mRbVolData_toggled(bool checked) { showPage("mVolumeDataPage", checked); }
void AppChannelHandler_Win::on_mRbLangBtn_toggled(bool checked) { showPage("mLanguagePage", checked); }
void AppChannelHandler_Win::on_mRbKeyScreen_toggled(bool checked) { showPage("mKeyBoardPage", checked); }
void AppChannelHandler_Win::on_mRbThemeId_toggled(bool checked) { showPage("mThemesPage", checked); }
void AppChannelHandler_Win::on_mRbFlyout_toggled(bool checked) { showPage("mHvacFlyoutsPage", checked); }
void AppChannelHandler_Win::on_mRbAmbientLightingScreen_toggled(bool checked) {
    showPage("mAmbientLightingScreenPage", checked);
}

}  // namespace vz
