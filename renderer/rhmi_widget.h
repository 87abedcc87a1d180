#pragma once
// The renderer: implements the renderer interface on Qt widgets built from
// the project's screen files. One instance per process, made by the factory
// CreateRhmiWidget (rhmi_factory.cpp) and driven from the main thread only.
// Operations this object does not override answer through
// RhmiOperationFrame.

#include <QMap>
#include <QSet>
#include <QMultiMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "renderer/operation_frame.h"

namespace vz_xml {
class Configuration;
}
namespace vzxml {
class IVzXml;
struct View;
struct Screen;
}
namespace core_widget {
class ResourceManager;
}
class ExternalWidgetHandle;
class Transition;
class LayoutHandler;
namespace plix {
struct AnimationDefinition;
}

namespace vz_widgets {
class VzXmlRuntimeLoader;
class ScreenWidget;
class IStateSelector;
class IBehaviourSelector;
class CustomDrawingWidget;
class DynamicListDataAdapter;
class StaticList;
}  // namespace vz_widgets
namespace plix_widgets {
class ScreensDebugWidget;
}

class RhmiWidget : public QObject, public renderer::RhmiOperationFrame, public plix::RhmiExtApi {
    Q_OBJECT

public:
    // One built screen: its root widget, the view it is shown in and its
    // widgets by name and kind.
    struct Screen {
        using KindMap = QMap<QString, QWidget*>;
        // Labels are filed each, also where several of a screen carry one
        // id (a button's words repeated on two buttons): every one of them
        // is set and read.
        using LabelMap = QMultiMap<QString, QWidget*>;
        using HandleMap = QMap<QString, ExternalWidgetHandle*>;
        // Callback text by widget, for one user-input number.
        using InputEntry = QMap<QObject*, QString>;
        // Files the widgets the factory creates for this screen (factory_user.h).
        class FactoryUser;

        Screen() = default;
        Screen(const Screen&) = delete;
        Screen& operator=(const Screen&) = delete;
        // Frees the plug-in handles; their widgets belong to the widget tree.
        ~Screen();

        vz_widgets::ScreenWidget* screenWidget = nullptr;
        QWidget* viewWidget = nullptr;
        QMultiMap<QString, QWidget*> widgetsByName;
        QMap<QString, QPoint> widgetLocations;
        LabelMap labels, labelElements;
        KindMap images;
        QMap<QString, QPair<QString, QString>> imageUrls;
        KindMap lists, progressBars, scrollPages, activityIndicators;
        KindMap groups, editTexts, customWidgets, graphs;
        KindMap rvccGuideLines, customDrawings, scrollBars, driveTubes;
        HandleMap rvcWidgets, externalWidgets, adasWidgets, blurWidgets;
        QMap<QString, vz_widgets::DynamicListDataAdapter*> dynamicListAdapters;
        QMap<QString, vz_widgets::StaticList*> staticListAdapters;
        QMap<QString, vz_widgets::IStateSelector*> stateSelectors;
        QMap<QString, vz_widgets::IBehaviourSelector*> behaviourSelectors;
        // Layout key -> (widget, point); the empty key holds the defaults.
        QMap<QString, QVector<QPair<QWidget*, QPoint>>> layouts;
        // ID -> (enabled, reference icon widget).
        QMap<QString, QPair<bool, QString>> draggables;
        // ID -> (present, "TabV", "TabH").
        QMap<QString, std::tuple<bool, QString, QString>> tabOrder;
        // ID -> (present, "OnFocusCallback").
        QMap<QString, QPair<bool, QString>> focusCallbacks;
        // Widget -> its user-input numbers in mapping order.
        QMultiMap<QWidget*, QVector<int>> widgetInputs;
        // User-input number -> callback text of a dynamic list's row elements.
        QMap<int, QString> listRowInputs;
        // User-input number -> (focus input or widget input -> callback text),
        // from the screen's "InputScreenMap" and its lists'
        // "ListInputWidgetMapping" elements.
        using InputTable = QMap<int, QMap<int, QString>>;
        InputTable screenInputs, listInputs;
        // The same tables of each included screen, by its name.
        QMap<QString, InputTable> screenInputsByName, listInputsByName;
        QStringList includedScreens;
        QStringList consumedInputs;
        QStringList activeLayouts;
        std::shared_ptr<FactoryUser> factoryUser;
        // Behaviour selectors made for this screen; they go with it.
        std::vector<std::shared_ptr<vz_widgets::IBehaviourSelector>> ownedBehaviourSelectors;

        // Queues the widget's callback text of the entry as a user input
        // (type 0); a widget without text is reported as an empty callback.
        static void raiseWidgetCallback(const InputEntry& entry, QWidget* widget);
    };

    explicit RhmiWidget();
    ~RhmiWidget() override;

    using renderer::RhmiOperationFrame::inspectResult;

    // Built operations of the renderer interface.
    void inspectResult(int result, const char* operation, const char* message, void* reserved) override;
    void setUrlMapper(plix::RhmiUrlMapper mapper) override;
    plix::RhmiVersion version() override;
    int queryVersionString(int unused) override;
    int closeDisplays() override;
    int updateRHMI(int unused) override;
    int registerCallback(plix::RhmiCallbackType type, plix::RhmiCallbackFunction function) override;
    int configureValues(int transitionId, std::uint8_t easing, int duration) override;
    int displayEnable(int displayIndex, int flag) override;

    // Initialisation: the project, the display set and one window per
    // enabled display (init.cpp).
    int initRHMI() override;
    // Language, theme and resources (settings_ops.cpp).
    int setFilesystemReady() override;
    int setLanguage(int languageId) override;
    int setTheme(const char* theme) override;
    int setFontColor(const char* name, std::uint32_t colour) override;
    int setSkinColor(const char* name, std::uint32_t colour) override;
    int setTouchDeadband(int pixels) override;

    // Edit texts (operations/edit_text_ops.cpp).
    int setEditText(const char* widget, int encoding, const char* text) override;
    int addEditText(const char* widget, int encoding, const char* text) override;
    int removeEditTextChar(const char* widget) override;
    int getEditText(const char* widget, const char16_t** text) override;
    int setCursorFlashing(int intervalMs) override;
    // Graphs and drive tubes (operations/graph_ops.cpp).
    int addGraphPoint(const char* widget, double value) override;
    int addGraphPoints(const char* widget, const double* values, int count) override;
    int clearGraph(const char* widget) override;
    int setGraphUnits(const char* widget, int units) override;
    int setGraphLevel(const char* widget, double level) override;
    int showGraphDottedLine(const char* widget) override;
    int hideGraphDottedLine(const char* widget) override;
    int getGraphConfiguration(const char* widget, void* record) override;
    int setGraphConfiguration(const char* widget, const void* record) override;
    int setDriveTubeWidget(const char* widget, int first, int second, int third) override;
    int setDriveTubeInnerColor(const char* widget, int colour) override;
    int setDriveTubeOuterColor(const char* widget, int colour) override;
    // Lists (operations/list_ops.cpp). Where the interface names a slot for
    // another purpose, the comment says what the slot does here.
    int updateDynamicListData(const char* list, int rowCount, int count, void* rows) override;
    int updateDynamicListRowCount(const char* list, int first, int second) override;
    // The threshold notice, armed with `row` rows before the end.
    int updateDynamicListFocusRow(const char* list, int row) override;
    int setDynamicListInitialRowIndex(const char* list, int row) override;
    // Keep (`animate` non-zero) or drop the rendered image of row `position`.
    int setListScrollPosition(const char* list, int position, int animate) override;
    int setDynamicListScrollPosition(const char* list, int position, int animate) override;
    int setListFocusRow(const char* list, std::int16_t row) override;
    int setDynamicListRowFocusable(const char* list, int row, int flag) override;
    int setDynamicListDragRow(const char* list, int flag) override;
    int enableListWrapDragRow(const char* list, int flag) override;
    // Rows advanced per 100 ms step by every list.
    int setListScrollSpeed(int intervalMs) override;
    // The arrow auto-repeat interval of every scroll bar.
    int setListScrollValue(int value) override;
    int setDynamicListBackgroundURL(const char* list, const char* url) override;
    int resetDynamicListBackgroundURL(const char* list) override;
    int setDynamicListStateSelector(const char* list, int row, const char* element, int state) override;
    // `kind` is the state to show.
    int setDynamicListElementData(const char* list, int row, const char* element, int kind, void* first,
                                  void* second) override;
    // The progress override: `text` names the progress-bar element, `value`
    // the percentage.
    int setDynamicListLabelText(const char* list, int row, const char* text, float value) override;
    int setDynamicListRowElements(const char* list, int row, const char* element, void* first, void* second,
                                  void* third) override;
    int startListActivityIndicator(const char* list, int row, const char* element) override;
    int stopListActivityIndicator(const char* list, int row, const char* element) override;
    // The frame (`row`) the activity row's indicators show.
    int setDynamicListActiveRow(const char* list, int row) override;
    int getDynamicListElementVisible(const char* list, int row, const char* element) override;
    int getDynamicListLabelText(const char* list, int row, const char* element, int* status, char** text) override;
    int getDynamicListStateSelector(const char* list, int row, const char* element, int* state) override;
    // The line count of the label named `list`.
    int getIndex(const char* list, int* index) override;
    // Scroll pages (operations/scroll_page_ops.cpp).
    int showPage(const char* widget, int page, int animate) override;
    int hidePage(const char* widget, int page) override;
    int configurePage(const char* widget, int first, int second) override;
    int setStartPage(const char* widget, int page) override;
    int setPageCount(const char* widget, int pageCount) override;
    int setPageRange(const char* widget, int firstPage, int lastPage) override;
    int assignWidgetToPage(const char* scrollPage, const char* widget, int page) override;
    int setScrollPageScrollSpeed(const char* widget, int speed) override;
    int setScrollPageCircularScroll(const char* widget, int flag) override;
    int setScrollTransitionThreshold(const char* widget, int threshold) override;
    // Plug-in widgets and custom drawing (operations/external_ops.cpp).
    int adasInit() override;
    int adasDeinit() override;
    int adasProcessInputStream(const void* data, int size) override;
    int adasCameraParameters(float rearOffset, float zOffset, float pitch, float hostAngleOffset, float focalLength,
                             float sensorSize, std::uint8_t sensorFit) override;
    int setCameraDeviation(const char* widget, float deviation) override;
    int updateBlurWidget(const char* widget) override;
    int setRvcAngle(const char* widget, std::int16_t first, std::int16_t second) override;
    int setRvcFixedData(const char* widget, const void* data) override;
    int setRvcDynamicData(const char* widget, const void* data) override;
    int cdwRegisterOnDraw(const char* widget, plix::RhmiDrawFunction routine) override;
    int cdwDrawLine(void* context, const plix::RhmiPoint* points, std::uint16_t count, int colour,
                    std::int16_t width) override;
    int cdwDrawPolygon(void* context, const plix::RhmiPoint* points, std::uint16_t count, int colour) override;
    int cdwInvalidate(const char* widget) override;

    int reservedOperation() override { return 0; }

    // Showing and hiding screens (screen_show_hide.cpp).
    int showScreen(const char* screen, int transitionId) override;
    int showScreen(const char* screen, const char* animation) override;
    int hideScreen(const char* screen, const char* animation) override;
    int hideScreen(const char* screen) override;
    int hideScreen(const char* screen, int transitionId) override;
    int showScreenDirect(const char* screen) override;
    int hideScreenDirect(const char* screen) override;
    // Views, the modal screen and render views (views.cpp).
    int setFocusScreen(const char* screen) override;
    int setScreenModal(const char* screen, int flag) override;
    int setViewLocation(const char* view, int x, int y) override;
    int setRenderViewPosition(const char* screen, int x, int y) override;

    // Gives the screen its initial focus (apply) or takes its focus away;
    // true only when the initial focus was applied (focus_config.cpp).
    bool applyFocusConfiguration(const QString& screenName, bool apply);
    // The id of the screen's focused widget, when it belongs to the focused
    // screen; else empty.
    QString focusedWidgetId(const Screen& screen) const;
    // Takes the focus off the screen's widgets and empties its focus record;
    // with a parent name, only off the widgets of the screen held under that
    // name (a page screen of its scroll pages), and the record stays.
    void dropFocus(Screen& screen, const QString& parentName = QString());

    // User input and the focus on a screen's tab-order grid (input.cpp).
    int handleUserInput(int userInput) override;
    // A list's or group's state set on a screen makes that screen the one
    // that takes the inputs, unless the screen holding them has a use for
    // the knob's keys and that screen has none (the smart-controls bar
    // rebuilt under a page would else take the knob away from it).
    void takeInputsForStateChange(const QString& screenName);
    // The frame that setFocus put on a screen which has since handed the
    // inputs on (a state change above) goes as setFocus frames another
    // screen, or this one without a widget: one frame shows.
    void dropFrameLeftBehind(const QString& name);
    int setFocus(const char* screenName, int tabV, int tabH) override;
    int setInitialFocus(const char* screenName, int tabV, int tabH) override;
    int getTouchCoords(int* x, int* y) override;

    // Simulated mouse input on a display window and captures of it
    // (capture.cpp).
    int sendMouseDown(int x, int y, int display) override;
    int sendMouseUp(int x, int y, int display) override;
    int sendMouseMove(int x, int y, int display) override;
    int sendLongPress(int x, int y, int display) override;
    int sendDrag(int x, int y, int toX, int toY, int display) override;
    int sendSequenceStep(void* pageName, int lastPage, int firstPage, int delayMs) override;
    int screenShot(const char* screenName, std::intptr_t display, plix::RhmiScreenRegion area,
                   plix::RhmiScreenshotHolder output) override;

    // Remote screens: descriptions handed over at run time, shown in a view of
    // their own on the display of their layer (remote_screens.cpp).
    int showRemoteScreenBuffer(std::int8_t number, const void* buffer, int x, int y) override;
    int showRemoteScreen(std::int8_t number, const void* buffer) override;
    int hideRemoteScreen(std::int8_t number) override;
    // Shown at (0, 0) with the transition whose kind is the first field of
    // the named animation definition; hidden with it, the screen and its view
    // destroyed when the hide is over.
    int showRemoteScreenAnimated(std::int8_t number, const void* buffer, const char* animation) override;
    int hideRemoteScreenAnimated(std::int8_t number, const char* animation) override;
    int hideRemoteActivityIndicator(std::int8_t number) override;
    // The bytes read from a remote screen buffer: the fixed fields and room
    // for the off-focus name that ends the description.
    static constexpr std::size_t kRemoteDescriptionSize = 189829 + 200;

    // The newest screen built under the name, else the first screen that
    // includes a screen of that name (byOtherName set); null when none.
    Screen* screenForName(const QString& name, bool* byOtherName = nullptr) const;

    // Labels, texts and layouts (operations/label_ops.cpp).
    int setLabelText(const char* widget, int encoding, const char* text) override;
    int setMaxLengthLabelText(const char* widget, int encoding, const char* text, int maximum) override;
    int setLabelPagingMode(const char* widget, std::uint8_t mode) override;
    int labelNextPage(const char* widget) override;
    int labelPreviousPage(const char* widget) override;
    int labelResetPaging(const char* widget) override;
    int setPagingInterval(int intervalMs) override;
    int getLabelText(const char* widget, int* status, char* buffer, int bufferSize) override;
    int getLabelTextByteSize(const char* widget, int* length) override;
    int getLabelTextWidth(const char* widget, int* width) override;
    int getGroupLabelTextWidth(const char* group, const char* label, int* width) override;
    const char* getLocalizedText(const char* textId) override;
    const char* getLocalizedTextPlural(const char* textId, int count) override;
    int setLayout(const char* layout) override;
    // The layout part of setLayout: moves the widgets of every built screen
    // to the layout's points and adds the layout to the applied ones.
    int applyLayout(const char* layout);

    // Images, states and geometry (operations/image_ops.cpp).
    int setWidgetAlpha(const char* widget, int alpha) override;
    int getWidgetAlpha(const char* widget) override;
    int setImageURL(const char* widget, const char* url, std::uint8_t kind, std::uint8_t value) override;
    int resetImageURL(const char* widget, std::uint8_t kind) override;
    std::string applyImageUrl(const std::string& imageName) override;
    int setStateSelector(const char* widget, int state) override;
    int getStateSelector(const char* widget) override;
    int setBehaviourState(const char* widget, std::uint8_t state, int value) override;
    int setWidgetPos(const char* widget, std::int16_t x, std::int16_t y) override;
    int getWidgetPos(const char* widget, std::int16_t* x, std::int16_t* y, int* width, int* height) override;
    int resetWidgetPos(const char* widget) override;
    int setDirection(const char* widget, int direction) override;
    int setDraggableIcon(const char* widget, int flag) override;
    int setDimmingViewAlpha(const char* layerId, int alpha) override;
    int setHudGridRotationAngle(float angle) override;

    // Group elements (operations/group_ops.cpp).
    int setGroupLabelText(const char* group, const char* elementId, int encoding, const char* text) override;
    int setGroupImageURL(const char* group, const char* elementId, const char* url, std::uint8_t kind) override;
    int setGroupElementAlpha(const char* group, const char* elementId, int alpha) override;
    int setGroupElementStateSelector(const char* group, const char* elementId, int state) override;
    int getGroupElementLabelText(const char* group, const char* elementId, int* status, char* buffer,
                                 int bufferSize) override;
    // Answers the length of the element label's text in UTF-16 units.
    int getGroupElementStateSelector(const char* group, const char* elementId, int* state) override;

    // Progress bars and activity indicators (operations/progress_ops.cpp).
    int setProgressBar(const char* widget, float value) override;
    int startProgressBarAnimation(const char* widget, int step, int intervalMs) override;
    int stopProgressBarAnimation(const char* widget) override;
    int startActivityIndicator(const char* widget, int intervalMs) override;
    int stopActivityIndicator(const char* widget) override;

    // Frame animations and animation definitions (operations/animation_ops.cpp).
    int defineAnimation(const char* name, const plix::AnimationDefinition* definition) override;
    int undefineAnimation(const char* name) override;
    int playAnim(const char* widget, const char* animation, int firstFrame, int lastFrame, int intervalMs,
                 int* endAction) override;
    int bulkPlayAnim(const char* widget, const char* const* animations, int count, int firstFrame, int lastFrame,
                     int intervalMs, int* endAction) override;
    int bulkStopAnim(int frame) override;
    int stopCustomAnimation(int frame) override;
    int setAnimFrame(const char* name, int frame) override;
    // The stored definition of the name (its tracks and key frames are the
    // renderer's own copies), or null.
    const plix::AnimationDefinition* animationDefinition(const QString& name) const;
    // A kept animation definition with its own copies of the tracks and key
    // frames it points to.
    struct StoredAnimation;

    // The display window whose property "Index" equals the index, walking
    // the views in ascending id order; else the first view's window; null
    // when there are no displays.
    QWidget* displayWidget(quint64 displayIndex) const;

    // Visits the built screens by ascending screen id, the newest of one id
    // first, until the predicate answers true. The predicate must not show
    // or hide screens.
    void forEachLoadedScreen(const std::function<bool(Screen*)>& predicate) const;

    // Title and text to the critical-issue console (posts nothing).
    static void reportError(const QString& title, const QString& text);

    // The screens debug list, made on first use and never destroyed
    // (debug_views.cpp).
    plix_widgets::ScreensDebugWidget* screensDebugWidget();
    // Rebuilds the screens debug list from the built screens.
    void refreshScreensDebugView();

    // Read access for the host and tests.
    // Transition id -> (id, easing kind, duration in steps of 100 ms).
    const QMap<int, std::tuple<int, int, int>>& transitionSettings() const { return configuredValues; }
    const QMap<int, bool>& enabledDisplays() const { return displayEnabled; }
    const QMap<QString, QWidget*>& displays() const { return displaysById; }
    const QMap<int, QPair<QWidget*, int>>& layers() const { return layerDisplays; }
    vzxml::IVzXml* loader() const { return xmlLoader; }
    std::shared_ptr<vz_xml::Configuration> projectConfiguration() const { return configuration; }

public slots:
    // Applies the value to every state selector of every built screen.
    void setSelectorState(int value);
    // The display's context menu with the "Debug Mode" switch, at the cursor.
    void showDebugModeMenu(QWidget* display);
    // Switches the debug outlines and the debug views on or off.
    void setDebugMode(bool enabled);

protected:
    // Adds a built screen under its id (newest first within one id).
    void addLoadedScreen(const QString& screenId, Screen* screen) { loadedScreens.insert(screenId, screen); }
    // Adds a display window that shows the view.
    void addDisplayForView(const QString& viewId, QWidget* display) { displaysByView.insert(viewId, display); }

private:
    // Makes the language current in the text store and the default resource
    // manager, with the renderer's configuration and display set.
    void switchLanguage(int languageId);
    // After a language of the other direction: the built screens' widgets
    // take the places the layouts applied so far give in that direction, as
    // a start in it would have given them, and screens built later replay
    // those layouts in it.
    void turnLayouts(bool rightToLeft);
    // The display set's theme, asset folders and font folders on a manager.
    void applyTheme(core_widget::ResourceManager* manager);
    // Files the window under the layers that the project's rhmi entries give
    // the views shown on the display at the path.
    void addToLayerTable(const QString& displayPath, QWidget* window);
    // Lists one built screen once per display of each of its views; always
    // false, so the refresh visits every screen.
    bool addScreenDebugRows(Screen* screen);
    // Moves the focus of the screen one step on its grid (focus input 0 to
    // 3), wrapping within the column or row; 0 when a widget took it.
    int moveFocus(Screen& screen, int focusInput);
    // Moves the input focus off a scroll page's page that another page
    // covers, to the page shown.
    void leaveHiddenPage();
    // Focuses the first widget at the position whose alpha is not 0.
    int focusWidgetAt(Screen& screen, int tabV, int tabH);
    bool isFocusScreenRemote() const;
    // Builds the remote screen of the buffer on the layer's display and
    // registers it among the loaded screens; nothing is shown yet. Null
    // without a display.
    Screen* presentRemoteScreen(int layer, const void* buffer, int x, int y);
    // Takes the layer's remote screen out of every registry (the renderer's
    // focus too) and hands it over; null when the layer shows none.
    Screen* detachRemoteScreen(int layer);
    // Destroys the layer's remote screen with its view and forgets it.
    void removeRemoteScreen(int layer);
    // Forgets the layer's remote screen at once and destroys it, with its
    // view, at the end of its hide transition of the kind (at once for a
    // kind without a direction).
    void removeRemoteScreenAnimated(int layer, int kind);
    // A press or release on the widget of the widget set at the point.
    int sendMouseButton(int x, int y, int display, bool press);
    // Sets the focused flag of a widget of the widget set.
    static void setWidgetFocus(QWidget* widget, bool focused);
    // The screen's widget of the id; null for an empty id.
    static QWidget* namedWidget(const Screen& screen, const QString& id);

    // Whether a screen file of the display set has a widget or element of the
    // id: a widget that no built screen holds yet but a screen built later
    // will. The ids of every screen file are read once, at the first question.
    bool screenFilesHold(const QString& name);

    // The text on every label of the name (labels of a screen first, else
    // its label elements; then the remote screens' labels), remembered for
    // labels built later.
    int applyLabelText(const QString& name, const QString& text);

    // screen_show_hide.cpp
    // Builds the screen on every display of every view that places it.
    int buildScreen(const QString& name, int transitionId);
    // Positions and shows the screen's view and screen widget, raises the
    // shown callbacks and starts the show transition.
    // Shows one entry of the screen. A screen placed on several displays is
    // shown once: only the entry that `reports` raises the screen-shown and
    // transition callbacks, so its logic hears of one show; a screen that
    // was up already (`wasUp`) is shown as before and reported shown to no
    // logic again, which shows it already.
    void showScreenNow(const QString& name, int transitionId, Screen* screen, bool reports = true,
                       bool wasUp = false);
    QWidget* createViewWidget(QWidget* display, const std::shared_ptr<vzxml::View>& view);
    // Fills the screen's input tables from its record and its included
    // screens' records on the display.
    void fillInputTables(Screen* screen, const vzxml::Screen& record, const QString& displayId);
    // A transition on the widget with the configured easing and duration of
    // the id, when there are any.
    Transition* makeTransition(QWidget* target, int transitionId);
    // The shared first step of the direct operations: the newest screen of
    // the name, or a report and null.
    Screen* directScreen(const QString& name);

    bool initialised = false;
    std::unique_ptr<LayoutHandler> layoutHandler;
    QString layoutName;
    // The first initialisation's answer, given again to later calls.
    int initResult = 0;
    std::shared_ptr<vz_xml::Configuration> configuration;
    std::unique_ptr<vz_widgets::VzXmlRuntimeLoader> loaderObject;
    vzxml::IVzXml* xmlLoader = nullptr;
    QStringList warpingDisplays;
    QWidget* firstDisplay = nullptr;
    int longPressTime = 1000;
    int dynamicListRowOffset = 0;
    QString focusScreenName;
    // The screen whose widget setFocus focused last, while that frame shows.
    QString framedScreenName;
    QString displaySetName;
    QMap<QString, QWidget*> displaysById;
    QMap<QString, int> longPressTimeByDisplay;
    QMap<int, QPair<QWidget*, int>> layerDisplays;
    QMultiMap<QString, Screen*> loadedScreens;
    // Records taken out of loadedScreens while their widgets live on (the
    // included screens of a scroll page hidden with an animation); deleted
    // with the loaded ones.
    QSet<Screen*> droppedScreens;
    // Remote screens shown, by layer.
    QMap<int, Screen*> remoteScreens;
    int languageId = 0;
    QMap<QString, QString> rememberedLabelTexts;
    // ID -> image kind (0 normal, 1 focus) -> URL.
    QMap<QString, QMap<int, QString>> rememberedImageUrls;
    // User-input number -> the entry of every widget mapped to it.
    QMap<int, Screen::InputEntry> widgetInputCallbacks;
    QString listInputElementName;
    QPoint touchPosition;
    QMap<QString, int> rememberedStateSelectors;
    QMap<QString, int> rememberedAlpha;
    // The widget ids of the screen files, and the loader they were read from.
    QSet<QString> screenFileWidgetIds;
    const vzxml::IVzXml* screenFileIdsLoader = nullptr;
    // The ids of each screen file as the start's check of the project files
    // read them, by path: the first question above takes them from here
    // instead of reading the files again.
    QHash<QString, QSet<QString>> checkedScreenFileIds;
    QStringList appliedLayouts;
    // The last interval of setPagingInterval, given to labels built later; 0
    // until set.
    int pagingInterval = 0;
    QMap<QString, std::shared_ptr<StoredAnimation>> animationDefinitions;
    QMap<QString, QWidget*> displaysByView;
    QMap<QString, QWidget*> viewWidgets;
    QVector<QWidget*> screenWidgets;
    QMap<int, std::tuple<int, int, int>> configuredValues;
    QMap<QString, QPoint> viewLocations;
    QMap<QString, QPoint> renderViews;
    QMap<QString, QPointer<Transition>> directScreens;
    QVector<QString> hudGridRotation;
    QString modalScreenName;
    QMap<int, bool> displayEnabled;
    plix_widgets::ScreensDebugWidget* screensDebug = nullptr;
    // Custom-drawing registrations by widget name; never removed.
    QMap<QString, QPair<QPointer<vz_widgets::CustomDrawingWidget>, plix::RhmiDrawFunction>> customDrawRegistrations;

    friend class Screen::FactoryUser;
    friend class LayoutHandler;
    friend class RhmiWidgetTestAccess;
};
