// Screens built through the widget factory's creators with the renderer's
// factory user: what gets filed where, what is replayed, and which touches and
// list signals reach the application.

#include "renderer/factory_user.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>

#include "description/records_widgets.h"
#include "renderer/callbacks.h"
#include "renderer_test_support.h"
#include "support/wait_for.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/edit_text_widget.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/scroll_bar_widget.h"
#include "widgets/state_selectors.h"

namespace {

using talvo::test::RendererEnvironment;
using Access = RhmiWidgetTestAccess;

using talvo::test::Renderer;

// One callback as the application saw it, its payload copied during the call.
struct SeenFactoryCall {
    QString name;
    int type = 0;
    int flag = 0;
    QString text;
    int value = 0;
};

std::vector<SeenFactoryCall>& SeenFactoryCalls() {
    static std::vector<SeenFactoryCall> calls;
    return calls;
}

void Receive(const char* name, plix::RhmiCallbackType type, int flag, void* data) {
    SeenFactoryCall call{QString::fromUtf8(name), type, flag, {}, 0};
    if (type == 0 && data != nullptr) call.text = QString::fromUtf8(static_cast<const char*>(data));
    if (type == 3) call.value = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    if (type == 11) call.value = static_cast<const renderer::OffsetRecord*>(data)->offset;
    if (type == 12) call.value = static_cast<const renderer::ListInputRecord*>(data)->value;
    SeenFactoryCalls().push_back(call);
}

using talvo::test::ConsoleText;

vzxml::InputWidgetMapping Mapping(const QString& number, const QString& callback) {
    vzxml::InputWidgetMapping mapping;
    mapping.userInput.set(number);
    if (!callback.isNull()) mapping.widgetCallback.set(callback);
    return mapping;
}

vzxml::ImageWidget Image(const QString& id, QVector<vzxml::InputWidgetMapping> mappings = {}) {
    vzxml::ImageWidget image;
    image.base.id = id;
    image.inputMappings = std::move(mappings);
    return image;
}

vzxml::LayoutOverride Override(const QString& id, int x, int y, bool rtl) {
    vzxml::LayoutOverride entry;
    if (!id.isEmpty()) entry.themeId.set(id);
    if (rtl) entry.rtl.set(1);
    vzxml::PointOrSize point;
    point.first.set(x);
    point.second.set(y);
    entry.location.set(point);
    return entry;
}

class FactoryUserTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeenFactoryCalls().clear();
        for (int type : {0, 3, 11, 12}) Renderer().registerCallback(type, &Receive);
        parent = std::make_unique<QWidget>();
        user = std::make_shared<RhmiWidget::Screen::FactoryUser>(&Renderer(), &screen, 0);
        screen.factoryUser = user;
    }
    void TearDown() override {
        parent.reset();
        Access::rememberedLabelTexts(Renderer()).clear();
        Access::rememberedImageUrls(Renderer()).clear();
        Access::rememberedStateSelectors(Renderer()).clear();
        Access::rememberedAlpha(Renderer()).clear();
        Access::appliedLayouts(Renderer()).clear();
        Access::dynamicListRowOffset(Renderer()) = 0;
        Renderer().updateRHMI(0);
        for (int type : {0, 3, 11, 12}) Renderer().registerCallback(type, nullptr);
    }
    // Runs renderer updates until `count` callbacks of the type arrived.
    std::vector<SeenFactoryCall> waitFor(int type, std::size_t count) {
        std::vector<SeenFactoryCall> found;
        talvo::test::WaitFor([&] {
            Renderer().updateRHMI(0);
            found.clear();
            for (const SeenFactoryCall& call : SeenFactoryCalls())
                if (call.type == type) found.push_back(call);
            return found.size() >= count;
        });
        return found;
    }
    vz_widgets::ImageWidget* image(const vzxml::ImageWidget& record) {
        return static_cast<vz_widgets::ImageWidget*>(CreateImageWidget(record, user.get(), parent.get()));
    }

    RhmiWidget::Screen screen;
    std::shared_ptr<RhmiWidget::Screen::FactoryUser> user;
    std::unique_ptr<QWidget> parent;
};

TEST_F(FactoryUserTest, FilesEveryWidgetByIdAndKind) {
    QWidget* first = image(Image("Icon"));
    vzxml::ImageWidget draggable = Image("Icon");
    draggable.draggable.set({});
    draggable.draggable.value.enabled = true;
    draggable.draggable.value.refIconWidget.set("Ref");
    draggable.base.tabOrder.given = true;
    draggable.base.tabOrder.tabV.set("2");
    draggable.normalUrl.set({});
    draggable.normalUrl.value.url = "a.png";
    vzxml::PointOrSize location;
    location.first.set(7);
    draggable.base.location.set(location);
    QWidget* second = image(draggable);

    vzxml::LabelWidget label;
    label.base.id = "Title";
    vzxml::LabelWidget rowLabel = label;
    rowLabel.base.id = "RowTitle";
    rowLabel.element = true;
    CreateLabelWidget(label, user.get(), parent.get());
    CreateLabelWidget(rowLabel, user.get(), parent.get());

    vzxml::GroupWidget group;
    group.base.id = "Box";
    group.OnFocusCallback.set("focusBox");
    CreateGroupWidget(group, user.get(), parent.get());

    EXPECT_EQ(screen.widgetsByName.values("Icon").size(), 2);
    EXPECT_EQ(screen.images.value("Icon"), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(screen.draggables.value("Icon"), qMakePair(true, QString("Ref")));
    EXPECT_EQ(screen.draggables.value("Box"), qMakePair(false, QString()));
    EXPECT_EQ(screen.imageUrls.value("Icon").first, "a.png");
    EXPECT_EQ(screen.widgetLocations.value("Icon"), QPoint(7, 0));
    EXPECT_EQ(std::get<1>(screen.tabOrder.value("Icon")), "2");
    EXPECT_FALSE(screen.tabOrder.contains("Box"));
    EXPECT_TRUE(screen.labels.contains("Title"));
    EXPECT_FALSE(screen.labels.contains("RowTitle"));
    EXPECT_TRUE(screen.labelElements.contains("RowTitle"));
    // Focus callbacks are filed also when the record has none.
    EXPECT_EQ(screen.focusCallbacks.value("Icon"), qMakePair(false, QString()));
    EXPECT_EQ(screen.focusCallbacks.value("Box"), qMakePair(true, QString("focusBox")));
}

TEST_F(FactoryUserTest, ReplaysWhatWasSetBeforeTheWidgetExisted) {
    Access::rememberedLabelTexts(Renderer()).insert("Title", "Hello");
    Access::rememberedAlpha(Renderer()).insert("Title", 40);
    Access::rememberedAlpha(Renderer()).insert("Icon", 30);
    Access::rememberedImageUrls(Renderer())["Icon"] = {{0, "normal.png"}, {1, "focus.png"}};
    Access::rememberedStateSelectors(Renderer()).insert("Icon", 2);

    vzxml::LabelWidget label;
    label.base.id = "Title";
    auto* title = static_cast<vz_widgets::LabelWidget*>(CreateLabelWidget(label, user.get(), parent.get()));
    vzxml::ImageWidget record = Image("Icon");
    vzxml::ImageSelectorState state;
    state.dataValue.set(2);
    record.selectorStates.append(state);
    vz_widgets::ImageWidget* icon = image(record);

    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(title->alpha(), 40u);
    EXPECT_EQ(icon->alpha(), 30u);
    ASSERT_TRUE(screen.stateSelectors.contains("Icon"));
    EXPECT_EQ(screen.stateSelectors.value("Icon")->currentState(), 2);
}

TEST_F(FactoryUserTest, RecordsLayoutOverridesAndAppliesTheActiveOnes) {
    Access::appliedLayouts(Renderer()) = QStringList{"Wide-RTL"};
    user = std::make_shared<RhmiWidget::Screen::FactoryUser>(&Renderer(), &screen, 0);
    vzxml::ImageWidget record = Image("Icon");
    vzxml::PointOrSize location;
    location.first.set(5);
    location.second.set(6);
    record.base.location.set(location);
    record.base.size.set(location);
    record.base.layoutOverrides = {Override("Wide", 50, 60, true), Override("Narrow", 1, 2, false),
                                   Override(QString(), 9, 9, true)};
    QWidget* icon = image(record);

    EXPECT_EQ(screen.activeLayouts, QStringList{"Wide-RTL"});
    EXPECT_FALSE(screen.layouts.contains("Wide"));
    EXPECT_EQ(screen.layouts.value("Wide-RTL").value(0).second, QPoint(50, 60));
    EXPECT_EQ(screen.layouts.value("-RTL").value(0).second, QPoint(9, 9));
    EXPECT_EQ(screen.layouts.value("Narrow").value(0).second, QPoint(1, 2));
    // One default entry; it holds the built position, although the active
    // layout moved the widget before its later entries.
    ASSERT_EQ(screen.layouts.value(QString()).size(), 1);
    EXPECT_EQ(screen.layouts.value(QString()).value(0).second, QPoint(5, 6));
    EXPECT_EQ(icon->pos(), QPoint(50, 60));
}

TEST_F(FactoryUserTest, TouchesRaiseTheMappedCallbacks) {
    vz_widgets::ImageWidget* pressed = image(Image("Press", {Mapping("77", "onPress")}));
    vz_widgets::ImageWidget* dragged = image(Image("Drag", {Mapping("85", "onDrag")}));
    vz_widgets::ImageWidget* both = image(Image("Both", {Mapping("80", "begin80"), Mapping("89", "begin89")}));
    vz_widgets::ImageWidget* silent = image(Image("Silent", {Mapping("92", "never")}));
    vz_widgets::ImageWidget* plain = image(Image("Plain"));

    emit pressed->pressDown();
    emit pressed->pressed();
    emit dragged->dragBegin();
    emit both->dragBegin();
    emit silent->pressed();

    const std::vector<SeenFactoryCall> calls = waitFor(0, 3);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "Press");
    EXPECT_EQ(calls[0].text, "onPress");
    EXPECT_EQ(calls[1].text, "onPress");
    EXPECT_EQ(calls[2].name, "Both");
    EXPECT_EQ(calls[2].text, "begin89");
    EXPECT_TRUE(ConsoleText().contains("Empty callback detected for widget \"Drag\""));

    EXPECT_FALSE(pressed->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(silent->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(plain->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(screen.widgetInputs.value(both), (QVector<int>{80, 89}));
    EXPECT_FALSE(screen.widgetInputs.contains(plain));

    emit pressed->touchCoords(QPoint(3, 4));
    EXPECT_EQ(Access::touchPosition(Renderer()), QPoint(3, 4));
}

TEST_F(FactoryUserTest, ActivityIndicatorsAndEditTextsTakeOnlyPressAndSelect) {
    vzxml::ActivityIndicatorWidget busy;
    busy.base.id = "Busy";
    busy.InputWidgetMapping = {Mapping("79", "hold")};
    auto* indicator = CreateActivityIndicatorWidget(busy, user.get(), parent.get());
    vzxml::EditTextWidget edit;
    edit.label.base.id = "Edit";
    edit.label.inputMappings = {Mapping("78", "typed"), Mapping("77", "ignored")};
    QWidget* editor = CreateEditTextWidget(edit, user.get(), parent.get());

    EXPECT_EQ(screen.widgetInputs.value(indicator), QVector<int>{79});
    EXPECT_TRUE(indicator->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(Access::widgetInputCallbacks(Renderer())[78].value(editor), "typed");
    EXPECT_FALSE(Access::widgetInputCallbacks(Renderer())[77].contains(editor));
    EXPECT_FALSE(screen.widgetInputs.contains(editor));
}

TEST_F(FactoryUserTest, DynamicListsReportOneBasedRows) {
    Access::dynamicListRowOffset(Renderer()) = 5;
    vzxml::ListWidget record;
    record.base.id = "Songs";
    vzxml::ElementData row;
    row.ImageElements.append(Image("RowIcon", {Mapping("78", "rowTap")}));
    record.ElementData.append(row);
    vz_widgets::ListWidget list(parent.get());
    user->listCreated(record, &list);

    emit list.rowSelected(0);
    emit list.thresholdLimitReached(10, 3);
    EXPECT_EQ(waitFor(12, 1).front().value, 1);
    EXPECT_EQ(waitFor(11, 1).front().value, 2);
    EXPECT_EQ(screen.lists.value("Songs"), &list);
    EXPECT_EQ(screen.listRowInputs.value(78), "rowTap");
    EXPECT_EQ(Access::listInputElementName(Renderer()), "RowIcon");

    // A list without a row template, and a static list on a remote screen.
    vzxml::ListWidget empty;
    empty.base.id = "Empty";
    vz_widgets::ListWidget bare(parent.get());
    user->listCreated(empty, &bare);
    vzxml::ListWidget fixed;
    fixed.base.id = "Fixed";
    fixed.TotalRowCount.set(3);
    vz_widgets::ListWidget rows(parent.get());
    RhmiWidget::Screen remote;
    RhmiWidget::Screen::FactoryUser remoteUser(&Renderer(), &remote, 4);
    remoteUser.listCreated(fixed, &rows);
    emit rows.rowSelected(1);
    const SeenFactoryCall selected = waitFor(3, 1).front();
    EXPECT_EQ(selected.value, 2);
    EXPECT_EQ(selected.flag, 4);
}

TEST_F(FactoryUserTest, ScrollBarsFollowTheirTargetOrHide) {
    vzxml::LabelWidget label;
    label.base.id = "Text";
    QWidget* text = CreateLabelWidget(label, user.get(), parent.get());
    EXPECT_TRUE(text->testAttribute(Qt::WA_TransparentForMouseEvents));

    struct Case {
        const char* listId;
        const char* labelId;
        bool hidden;
    };
    for (const Case& c : {Case{"", "Text", false}, Case{"NoList", "Text", true}, Case{"", "", true}}) {
        SCOPED_TRACE(QString("%1/%2").arg(c.listId, c.labelId).toStdString());
        vzxml::ScrollBarWidget record;
        record.base.id = "Bar";
        if (*c.listId) record.ListID.set(c.listId);
        if (*c.labelId) record.LabelID.set(c.labelId);
        vz_widgets::ScrollBarWidget bar(parent.get());
        bar.show();
        user->scrollBarCreated(record, &bar);
        EXPECT_EQ(bar.isHidden(), c.hidden);
    }
    EXPECT_FALSE(text->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
