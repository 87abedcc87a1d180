/*
 * Checks the two selectors that turn an integer value into a look for an image or a label. Each
 * test fills an element with its own look and a list of states, builds a selector over the widget
 * and then looks at the widget itself. refresh() makes a listed value the current state, while an
 * unlisted one leaves the state as it was. preview() changes only what is shown, and endPreview()
 * goes back to the look that belongs to the current state.
 */
#include "widgets/state_selectors.h"

#include <gtest/gtest.h>

#include "widget_test_support.h"
#include "widgets/label_widget.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::test::ImageFolder;
using vz_widgets::ImageSelectorElement;
using vz_widgets::ImageStateSelector;
using vz_widgets::ImageWidget;
using vz_widgets::LabelSelectorElement;
using vz_widgets::LabelStateSelector;
using vz_widgets::LabelWidget;

// Three pictures of one colour each and an image widget of their size.
class ImageStateSelectorTest : public ::testing::Test {
protected:
    // The widget has the size of the pictures, so the pixel at (2, 2) lies inside the picture
    // shown.
    void SetUp() override { image.resize(4, 4); }

    // Must stay declared before the three paths: members are initialised in order, and the paths
    // are written through it.
    ImageFolder folder;
    const QString red = folder.writeImage("red.png", QSize(4, 4), Qt::red);
    const QString green = folder.writeImage("green.png", QSize(4, 4), Qt::green);
    const QString blue = folder.writeImage("blue.png", QSize(4, 4), Qt::blue);
    ImageWidget image;
    ImageSelectorElement element;
};

TEST_F(ImageStateSelectorTest, ListedValuesShowTheirImagesOthersTheElementsOwn) {
    element.images = {{red, ""}, {red, "skin"}, {}};
    element.states = {{0, {{green, ""}, {}, {}}}, {1, {{red, ""}, {}, {}}}, {1, {{blue, ""}, {green, ""}, {}}},
                      {2, {{}, {}, {}}}};
    ImageStateSelector selector(element, &image);
    // -1 stands for "no value matched yet".
    EXPECT_EQ(selector.currentState(), -1);
    EXPECT_TRUE(image.normalImage().empty());  // nothing applied at construction

    struct Case {
        int value;
        int state;
        QColor shown;
        QString focus;
    };
    // The order matters, as the rows share one selector: 7 keeps the state 1 left by the first
    // row, and 2 keeps the red picture that 7 brought back. An empty focus image, unlike an empty
    // normal one, does replace the earlier one.
    const Case cases[] = {
        {1, 1, Qt::blue, green},  // the later entry of a value wins
        {7, 1, Qt::red, red},     // unlisted: the element's images, the state kept
        {2, 2, Qt::red, ""},      // an empty normal image keeps the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(selector.refresh(c.value), c.state);
        EXPECT_EQ(selector.currentState(), c.state);
        EXPECT_EQ(talvo::test::Grab(&image).pixel(2, 2), c.shown.rgba());
        EXPECT_EQ(image.focusImage().url, c.focus);
    }
    // The pictures shown by the selector do not pass through the widget's normalImage(), which is
    // still empty after three refreshes.
    EXPECT_TRUE(image.normalImage().empty());
}

class LabelStateSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strings go into the default manager, through which the label resolves its text ids;
        // nothing takes them out again after a test.
        manager->setLanguageStrings(0, {{"own", "Own text"}, {"on", "On"}});
        manager->setLanguage(0);
        normal.pixelSize = 20;
        normal.color = Qt::red;
        focus.pixelSize = 30;
        focus.color = Qt::blue;
        element.textId = "own";
        element.font = normal;
    }

    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    // The two styles differ in colour, so a check can tell which of them was applied.
    TextStyle normal, focus;
    LabelSelectorElement element;
    LabelWidget label;
};

TEST_F(LabelStateSelectorTest, ListedValuesSetTextsAndStylesOthersNothing) {
    element.literal = QString("Literal");
    TextStyle stateFont = normal;
    stateFont.color = Qt::green;
    element.states = {
        {1, "on", "", stateFont, std::nullopt},
        {2, "own", "", std::nullopt, focus},  // the element's own id: its literal shows
        {3, "", "two\\nlines", std::nullopt, std::nullopt},
        {4, "on", "", std::nullopt, std::nullopt},
        {4, "own", "", std::nullopt, std::nullopt},  // later entry wins
    };
    LabelStateSelector selector(element, &label);
    // Set by hand so that a refresh which changes nothing can be told apart: the id alone reads
    // "Own text", whereas the selector would show "Literal" for it.
    label.setTextId("own");

    EXPECT_EQ(selector.refresh(9), -1);  // unlisted before any match
    EXPECT_EQ(label.text(), "Own text");

    struct Case {
        int value;
        QString text;
        QColor normalColour, focusColour;
    };
    // A state without a normal style takes the element's font, red. One without a focus style uses
    // its normal style for both, so 1 is green twice, while 2 has red and its own blue. In 3 the
    // backslash and n of the source text become a real line break.
    const Case cases[] = {
        {1, "On", Qt::green, Qt::green},
        {2, "Literal", Qt::red, Qt::blue},
        {3, "two\nlines", Qt::red, Qt::red},
        {4, "Literal", Qt::red, Qt::red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(selector.refresh(c.value), c.value);
        EXPECT_EQ(label.text(), c.text);
        EXPECT_EQ(label.normalStyle().color, c.normalColour);
        EXPECT_EQ(label.focusStyle().color, c.focusColour);
    }
    // Unlike the image selector, an unlisted value leaves the label alone: state 4 and its text
    // both stay.
    EXPECT_EQ(selector.refresh(9), 4);
    EXPECT_EQ(label.text(), "Literal");
}

// The host's "Widget State" shows a state's look without making it the
// state; its end gives back the look of the screen's own choice, or the
// element's own look where the screen made none.
TEST_F(ImageStateSelectorTest, APreviewShowsAStateAndItsEndGivesBackTheScreensChoice) {
    element.images = {{red, ""}, {}, {}};
    element.states = {{0, {{green, ""}, {}, {}}}, {1, {{blue, ""}, {}, {}}}};
    ImageStateSelector selector(element, &image);
    // Grabs anew on each call, so it gives the picture at that moment.
    const auto shown = [this] { return QColor(talvo::test::Grab(&image).pixel(2, 2)); };

    selector.preview(1);
    EXPECT_EQ(shown(), QColor(Qt::blue));
    selector.endPreview();
    EXPECT_EQ(shown(), QColor(Qt::red)) << "no choice yet: the element's own image";

    // From here on the screen has made a choice, so the end of the preview must lead to green and
    // no longer to the element's red.
    selector.refresh(0);
    selector.preview(1);
    EXPECT_EQ(shown(), QColor(Qt::blue));
    EXPECT_EQ(selector.currentState(), 0);
    selector.endPreview();
    EXPECT_EQ(shown(), QColor(Qt::green));
}

TEST_F(LabelStateSelectorTest, APreviewShowsAStateAndItsEndGivesBackTheScreensChoice) {
    TextStyle stateFont = normal;
    stateFont.color = Qt::green;
    element.states = {{1, "on", "", stateFont, std::nullopt}, {3, "", "three", std::nullopt, std::nullopt}};
    LabelStateSelector selector(element, &label);
    // Text id and style match the element's own, so the label starts with the look that the first
    // endPreview() has to restore. No literal is set here, which is why the id resolves to "Own
    // text".
    label.setTextId("own");
    label.setNormalStyle(normal);

    selector.preview(1);
    EXPECT_EQ(label.text(), "On");
    selector.endPreview();
    EXPECT_EQ(label.text(), "Own text");
    EXPECT_EQ(label.normalStyle().color, QColor(Qt::red));

    selector.refresh(1);
    selector.preview(3);
    EXPECT_EQ(label.text(), "three");
    EXPECT_EQ(selector.currentState(), 1);
    selector.endPreview();
    EXPECT_EQ(label.text(), "On");
    // The style of state 1 has to come back along with its text.
    EXPECT_EQ(label.normalStyle().color, QColor(Qt::green));
}

}  // namespace
