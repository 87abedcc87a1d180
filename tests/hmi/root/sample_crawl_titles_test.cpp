// The crawl's judgements of a page's way out, a key pad's key and a row of
// its table of exceptions held to a state, on records made up here as the
// crawl makes them; and a seed's way to its first page judged by the crawl
// over the sample car as its walk is.

#include <gtest/gtest.h>

#include "support/crawl/chosen_view.h"
#include "support/crawl/fixture.h"
#include "support/crawl/exceptions.h"
#include "support/crawl/header_pictures.h"
#include "support/crawl/opens.h"
#include "support/crawl/timers.h"
#include "support/crawl/titles.h"
#include "support/crawl/views.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QWidget>

namespace {

using talvo::test::CrawlChangedValues;
using talvo::test::CrawlException;
using talvo::test::CrawlExcused;
using talvo::test::CrawlPictureControl;
using talvo::test::CrawlTap;
using talvo::test::CrawlTarget;
using talvo::test::CrawlHeader;
using talvo::test::CrawlHeaderPictureOf;
using talvo::test::CrawlHeadIconOf;
using talvo::test::CrawlHeaderShown;
using talvo::test::CrawlHeaderPictureFault;
using talvo::test::CrawlHeaderPictureTable;
using talvo::test::ReadCrawlHeaderPictures;
using talvo::test::CrawlDigitKeyFault;
using talvo::test::CrawlOpens;
using talvo::test::CrawlOpensFault;
using talvo::test::CrawlOpensTable;
using talvo::test::CrawlValueShownFault;
using talvo::test::CrawlNodesWithoutWayOut;
using talvo::test::CrawlRowStateHolds;
using talvo::test::CrawlTimerFault;
using talvo::test::ReadCrawlTimers;
using talvo::test::kCrawlHeld;
using talvo::test::CrawlCameraTitleFault;
using talvo::test::CrawlDrawnOutside;
using talvo::test::CrawlOpenedTitleFault;
using talvo::test::CrawlRearViewFault;
using talvo::test::CrawlTitleWords;
using talvo::test::ReadCrawlTitleWords;

struct FakeTarget {
    enum Kind { Tap, Swipe, Drag, Key };
    std::string screenId;
    Kind kind = Tap;
    bool bar = false;
    bool strip = false;
};
struct FakeTap {
    std::string page;
    FakeTarget target;
    std::string pageAfter;
};

std::vector<std::string> ScreensOf(const std::string& page) {
    std::vector<std::string> ids;
    std::string plain = page.substr(0, page.find('#'));
    for (std::size_t from = 0;;) {
        const std::size_t plus = plain.find('+', from);
        ids.push_back(plain.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        if (plus == std::string::npos) return ids;
        from = plus + 1;
    }
}

// A page's way out is a control of its own that the crawl saw leave it: up,
// or out of a dialog to the page under it. Going deeper, a hard key, a bar's
// control, the development strip, reverse gear, or a way out seen only in
// another state of the page are none.
TEST(SampleCrawlTitles, AWayOutIsAControlOfThePagesOwnThatLeavesIt) {
    const auto up = [](const std::string& node, const std::string& after) {
        return after == "6001" || after == "-" || (node == "6026" && after == "6017");
    };
    const std::vector<FakeTap> taps = {
        // Its X back to the page that opened it.
        {"6026", {"6026"}, "6017"},
        // A dialog's answer closes it over the page under it.
        {"6020+6039", {"6039"}, "6020"},
        // A row that opens a page below, a hard key, a bar's icon, the strip.
        {"6017", {"6017"}, "6026"},
        {"6017", {"6017", FakeTarget::Key}, "6001"},
        {"6017", {"6078", FakeTarget::Tap, true}, "6001"},
        {"6017", {"70000", FakeTarget::Tap, false, true}, "-"},
        // Reverse gear and its way back, and a swipe.
        {"6017", {"6017", FakeTarget::Key}, "8015, parked 6001"},
        {"6017", {"6017", FakeTarget::Swipe}, "6001"},
        // The X seen in the first state only.
        {"6113", {"6113"}, "6001"},
        {"6113#2", {"6113"}, "6113"},
        // A page whose only way is deeper, through a dialog it opens.
        {"6043", {"6043"}, "6043+6044"},
    };
    const std::vector<std::string> nodes = {"6026", "6020+6039", "6017", "6113", "6113#2", "6043", "6099"};
    const std::vector<std::string> dead = CrawlNodesWithoutWayOut(taps, nodes, ScreensOf, up, {"6099"});
    EXPECT_EQ(dead, (std::vector<std::string>{"6017", "6043", "6113#2"}));
}

// A key of a key pad answers with its own digit: a cell it fills, or the
// whole entry sent and answered. A key after a wrong entry that only clears
// it shows no digit of its own.
TEST(SampleCrawlTitles, AKeyPadKeyAnswersWithACellItFills) {
    const std::string normal = "image 11/icn_radio_button_normal.png", filled = "image 11/icn_radio_button_selected.png",
                      wrong = "image 11/icn_error.png";
    const auto cells = [](std::vector<std::string> looks) {
        std::map<std::string, std::string> snapshot{{"6091 lbl_title", "text Enter PIN #ffffff"}};
        for (std::size_t i = 0; i < looks.size(); ++i)
            snapshot["6091 img_error_btn" + std::to_string(i + 1)] = looks[i];
        return snapshot;
    };
    struct Case {
        const char* name;
        std::string key, words;
        std::map<std::string, std::string> before, after;
        bool answered, faulty;
    };
    const std::vector<Case> cases = {
        {"the first digit", "img_keypad_bg8", "8", cells({normal, normal, normal, normal}),
         cells({filled, normal, normal, normal}), false, false},
        {"a new entry after a wrong one", "img_keypad_bg8", "8", cells({wrong, wrong, wrong, wrong}),
         cells({filled, normal, normal, normal}), false, false},
        {"the last digit sends the entry", "img_keypad_bg3", "3", cells({filled, filled, filled, normal}),
         cells({wrong, wrong, wrong, wrong}), true, false},
        {"a dead key clears the wrong entry alone", "img_keypad_bg8", "8", cells({wrong, wrong, wrong, wrong}),
         cells({normal, normal, normal, normal}), false, true},
        {"a dead key", "img_keypad_bg9", "9", cells({filled, normal, normal, normal}),
         cells({filled, normal, normal, normal}), false, true},
        {"not a key of the pad", "img_ptos_help", "Help", cells({normal}), cells({normal}), false, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const std::string fault = CrawlDigitKeyFault("6091", one.key, one.words, one.before, one.after, one.answered, false);
        EXPECT_EQ(!fault.empty(), one.faulty) << fault;
        if (one.faulty) {
            EXPECT_NE(fault.find("the key " + one.words + " "), std::string::npos) << fault;
        }
    }
}

// A row held to a state ("~<widget>") excuses a tap's fault only while the
// row's screen drew the widget ("~!": while it did not).
TEST(SampleCrawlTitles, ARowHeldToAStateHoldsWhileItsWidgetIsDrawn) {
    const std::set<std::string> withNote = {"6091 img_ptos_help", "6091 choreography_9_1F_ForgotPINNote_csm"};
    const std::set<std::string> withoutNote = {"6091 img_ptos_help"};
    struct Case {
        const char* row;
        const std::set<std::string>* drawn;
        bool holds;
        const char* page;
    };
    const std::vector<Case> cases = {
        {"6091~choreography_9_1F_ForgotPINNote_csm", &withNote, true, "6091"},
        {"6091~choreography_9_1F_ForgotPINNote_csm", &withoutNote, false, "6091"},
        {"6091~!choreography_9_1F_ForgotPINNote_csm", &withoutNote, true, "6091"},
        {"6091~choreography_9_1F_ForgotPINNote_csm", nullptr, false, "6091"},
        {"8018@8010", nullptr, true, "8018@8010"},
        {"8018@8010~img_x", &withNote, false, "8018@8010"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.row);
        std::string page;
        EXPECT_EQ(CrawlRowStateHolds(one.row, one.drawn, page), one.holds);
        EXPECT_EQ(page, one.page);
    }
}

// A notice goes within its time and a second's margin, not a second or more
// before it; a held one stays. The notice here goes at `goes` ms (0: never).
// An icon whose place follows what the vehicle offers (a smart control moves
// one place when another is offered before it) is named in the table of
// exceptions by its picture, wherever it stands; a finger held on it by
// "long picture".
TEST(SampleCrawlTitles, AnExceptionRowNamesAnIconByItsPictureWhereverItStands) {
    const std::vector<CrawlException> rows = {{"8019", "picture 11/gloves.png", "silent", "a pulse"},
                                              {"8019", "long picture 11/gloves.png", "unanswered", "a pulse"}};
    struct Case {
        const char* name;
        const char* widget;
        CrawlTarget::Kind kind;
        const char* look;
        const char* check;
        bool excused;
    };
    const Case cases[] = {
        {"the icon in its place", "img_3", CrawlTarget::Tap, "image 11/gloves.png", "silent", true},
        {"the icon one place on", "img_4", CrawlTarget::Tap, "image 11/gloves.png", "silent", true},
        {"another icon in its place", "img_3", CrawlTarget::Tap, "image 11/dome.png", "silent", false},
        {"another check of the icon", "img_4", CrawlTarget::Tap, "image 11/gloves.png", "unanswered", false},
        {"the icon held", "img_4", CrawlTarget::LongPress, "image 11/gloves.png", "unanswered", true},
        {"the icon held, the tap's check", "img_4", CrawlTarget::LongPress, "image 11/gloves.png", "silent", false},
        {"a control of words", "img_3", CrawlTarget::Tap, "text Gloves #ffffff", "silent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrawlTap tap;
        tap.target.kind = c.kind;
        tap.target.key = std::string(c.kind == CrawlTarget::LongPress ? "long " : "") + c.widget;
        tap.look = c.look;
        const std::string picture = CrawlPictureControl(tap);
        EXPECT_EQ(CrawlExcused(rows, "8019", tap.target.key, c.check) ||
                      (!picture.empty() && CrawlExcused(rows, "8019", picture, c.check)),
                  c.excused);
    }
}

TEST(SampleCrawlTitles, ANoticeGoesWithinItsTimeAndAHeldOneStays) {
    std::string malformed;
    const auto times = ReadCrawlTimers(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/timers.tsv"), &malformed);
    EXPECT_EQ(malformed, "") << "the table of times reads whole";
    EXPECT_EQ(times.at("7019"), 3000);
    // Its snack bars that ask nothing are a tap's answers, not pages the
    // control opens; a dialog's snack bar asks.
    const std::set<std::string>& snackBars = talvo::test::CrawlSnackBars();
    EXPECT_EQ(snackBars.count("6045"), 1u);
    EXPECT_EQ(snackBars.count("6118"), 1u);
    EXPECT_EQ(snackBars.count("6039"), 0u);
    EXPECT_EQ(snackBars.count("7019"), 0u);
    struct Case {
        std::int32_t time, goes;
        const char* fault;  // how the fault starts, "" for none
    };
    const std::vector<Case> cases = {
        {3000, 3000, ""},
        {3000, 3900, ""},
        {3000, 2100, ""},
        {3000, 0, "timer: 6082 still shows 4000 ms after it came, past its time of 3000 ms"},
        {3000, 4100, "timer: 6082 still shows"},
        {11000, 1000, "timer: 6082 goes after 1000 ms, before its time of 11000 ms"},
        {kCrawlHeld, 0, ""},
        {kCrawlHeld, 45000, "timer: 6082 goes by itself after 45000 ms"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.time) + " " + std::to_string(one.goes));
        std::int32_t now = 0;
        const std::string fault = CrawlTimerFault("6082", one.time, [&](std::int32_t ms) {
            now += ms;
            return one.goes == 0 || now < one.goes;
        });
        if (std::string(one.fault).empty())
            EXPECT_EQ(fault, "");
        else
            EXPECT_EQ(fault.rfind(one.fault, 0), 0u) << fault;
    }
}

// A page a tap opened is titled with what the control's words name: the
// same words, the one's all among the other's, or a pair of the table.
TEST(SampleCrawlTitles, APageATapOpensIsTitledWithTheControlsWords) {
    const CrawlTitleWords accepted = {{"smart controls", "controls"}, {"wattkeep", "power outlets"}};
    struct Case {
        const char* words;
        const char* title;
        bool names;
    };
    const std::vector<Case> cases = {
        {"Lights", "Lights", true},
        {"Doors & Windows", "Doors and windows", true},
        {"Headlights", "Turn off the headlights?", true},
        {"Camera settings", "Settings", true},
        {"Smart Controls", "Controls", true},
        {"Rear camera", "Front camera", false},
        {"Lights", "Drive and park", false},
        {"Controls", "Smart controls", true},
        {"Park", "", true},
        // A pair's title stands for the control's words, in a longer title too.
        {"WattKeep", "Power outlets", true},
        {"WattKeep", "Power Outlets on", true},
        {"WattKeep", "Lights", false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::string(one.words) + " -> " + one.title);
        const std::string fault = CrawlOpenedTitleFault("6017", one.words, one.title, accepted);
        if (one.names)
            EXPECT_EQ(fault, "");
        else
            EXPECT_EQ(fault, std::string("title: the control \"") + one.words + "\" opens 6017, titled \"" +
                                 one.title + "\"");
    }
    // A card's state opens the page its name beside it names.
    EXPECT_EQ(CrawlOpenedTitleFault("6005", "On", "Child locks", accepted, {"Child locks", "On"}), "");
    EXPECT_NE(CrawlOpenedTitleFault("6006", "On", "Child locks", accepted, {"Power window lockout", "On"}), "");
    // The checked-in table reads whole.
    std::string malformed;
    ReadCrawlTitleWords(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/title_words.tsv"), &malformed);
    EXPECT_EQ(malformed, "");
}

// A camera view's title names the side of the viewport the camera system
// shows; in reverse the rear view itself shows.
TEST(SampleCrawlTitles, ACameraViewIsTitledWithItsSideAndReverseShowsTheRearView) {
    EXPECT_EQ(CrawlCameraTitleFault("8010", "Front camera", 1), "");
    EXPECT_EQ(CrawlCameraTitleFault("8015", "Rear camera", 5), "");
    EXPECT_EQ(CrawlCameraTitleFault("8010", "Front camera", 5),
              "title: 8010 is titled \"Front camera\" while the camera system shows viewport 5, a rear view");
    EXPECT_EQ(CrawlCameraTitleFault("8015", "Rear camera", 3),
              "title: 8015 is titled \"Rear camera\" while the camera system shows viewport 3, a front view");
    EXPECT_EQ(CrawlCameraTitleFault("8028", "Camera views", 5), "");
    EXPECT_EQ(CrawlCameraTitleFault("8010", "Front camera", 23), "");

    struct Case {
        std::set<std::string> shown;
        std::int32_t presence, viewport;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {{"8001"}, 1, 0, ""},
        {{"8034", "8015"}, 2, 5, ""},
        {{"8034", "8015"}, 3, 7, ""},
        {{"7015"}, 2, 5, ""},
        {{"8034", "8010"}, 2, 1, "the camera shows viewport 1, a front view, not the rear view"},
        {{"8034", "8010"}, 3, 3, "the camera shows viewport 3, a front view, not the rear view"},
        {{"6017"}, 2, 5, "no camera picture shows"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.presence) + " " + std::to_string(one.viewport));
        EXPECT_EQ(CrawlRearViewFault(one.shown, one.presence, one.viewport), one.fault);
    }
}

// A widget drawn past its screen or its display is named; one that a list
// inside the screen clips is judged by what the list leaves of it.
TEST(SampleCrawlTitles, AWidgetDrawnOutsideItsScreenOrDisplayIsNamed) {
    int argc = 0;
    std::unique_ptr<QApplication> app;
    if (QApplication::instance() == nullptr) app = std::make_unique<QApplication>(argc, nullptr);
    QWidget host;
    host.resize(800, 480);
    auto* screen = new QWidget(&host);
    screen->setGeometry(0, 0, 400, 480);
    const auto place = [](QWidget* widget, const char* id, const QRect& at) {
        widget->setProperty("id", QString::fromLatin1(id));
        widget->setGeometry(at);
    };
    place(new QLabel(screen), "lbl_inside", QRect(10, 10, 100, 40));
    auto* list = new QWidget(screen);
    place(list, "list", QRect(0, 100, 400, 200));
    place(new QLabel(list), "row_clipped", QRect(0, 150, 400, 100));  // the list clips it on purpose
    host.show();
    EXPECT_EQ(CrawlDrawnOutside(screen, &host), std::vector<std::string>{});

    auto* past = new QLabel(screen);
    place(past, "lbl_past", QRect(380, 10, 100, 40));
    past->show();
    EXPECT_EQ(CrawlDrawnOutside(screen, &host),
              std::vector<std::string>{"lbl_past (380,10 100x40) outside (0,0 400x480)"});

    screen->setGeometry(500, 0, 400, 480);  // the screen past its display
    const std::vector<std::string> outside = CrawlDrawnOutside(screen, &host);
    ASSERT_FALSE(outside.empty());
    EXPECT_EQ(outside.front().rfind("screen ", 0), 0u) << outside.front();
}

// A control named for one of the vehicle's opens one of its own pages, not
// another control's, and requests its own signals; the end of a momentary
// request an earlier touch raised is no request of this one.
TEST(SampleCrawlTitles, ANamedControlOpensItsOwnPageAndRequestsItsOwnSignals) {
    CrawlOpensTable table;
    table.byWords["Dome Light"] = {{"6019"}, {"VCDLR_DomeLgt"}};
    table.byWords["Motion Sensor"] = {{"6007"}, {"VirtCtlAuxAlrmSnsrReqAuth"}};
    table.byWords["Glove Box"] = {{}, {"VirtCtlIntrCmptRelReqd"}};
    table.pages = {"6019", "6007"};
    struct Case {
        std::vector<std::string> names, opened, requested;
        const char* fault;  // "" for none
    };
    const std::vector<Case> cases = {
        {{"Dome Light"}, {"6019"}, {}, ""},
        {{"Dome Light"}, {}, {"VCDLR_DomeLgt=1"}, ""},
        // An option of a card is read by its row's words.
        {{"On", "Dome Light", "Off"}, {}, {"VCDLR_DomeLgt=2"}, ""},
        // A page that is no control's (a snack bar, the pop-up) is no fault.
        {{"Glove Box"}, {"6082", "6090"}, {"VirtCtlIntrCmptRelReqd=1"}, ""},
        // Words the table does not name.
        {{"Standard"}, {"6007"}, {"VCDLR_DomeLgt=1"}, ""},
        {{"Dome Light"}, {"6007"}, {}, "opens: \"Dome Light\" opened 6007 where its words name 6019"},
        {{"Dome Light"}, {"6007", "6019"}, {}, ""},
        {{"Motion Sensor"}, {}, {"VirtCtlAuxAlrmSnsrReqAuth=2", "VCDLR_DomeLgt=1"},
         "opens: \"Motion Sensor\" requested VCDLR_DomeLgt=1 where its words name the signals VirtCtlAuxAlrmSnsrReqAuth"},
        {{"Glove Box"}, {"6019"}, {"VCDLR_DomeLgt=1"},
         "opens: \"Glove Box\" opened 6019 where its words name nothing; and requested VCDLR_DomeLgt=1 where its "
         "words name the signals VirtCtlIntrCmptRelReqd"},
        {{"Motion Sensor"}, {}, {"PsngrAirbgCtfVirtCtlReqd=0", "VirtCtlAuxAlrmSnsrReqAuth=2"}, ""},
        {{"Motion Sensor"}, {}, {"PsngrAirbgCtfVirtCtlReqd=1"}, "opens: \"Motion Sensor\" requested PsngrAirbgCtfVirtCtlReqd=1"},
    };
    const auto lowered = [](const std::string& request) { return request == "PsngrAirbgCtfVirtCtlReqd=0"; };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.names.front() + " " + std::to_string(one.opened.size()) + " " +
                     std::to_string(one.requested.size()));
        const std::string fault = CrawlOpensFault(table, one.names, one.opened, one.requested, lowered);
        if (std::string(one.fault).empty())
            EXPECT_EQ(fault, "");
        else
            EXPECT_EQ(fault.rfind(one.fault, 0), 0u) << fault;
    }
    // The checked-in table reads whole, its pages among its rows'.
    EXPECT_EQ(CrawlOpens().malformed, "");
    ASSERT_NE(CrawlOpens().byWords.count("Dome Light"), 0u);
    EXPECT_EQ(CrawlOpens().byWords.at("Dome Light").opens, std::set<std::string>{"6019"});
    EXPECT_NE(CrawlOpens().pages.count("6005"), 0u);
}

// A value a tap changed shows on the page or fly-out it was changed on:
// words or a picture of that screen, not only the bar or the head-up
// display beside it.
TEST(SampleCrawlTitles, AValueATapChangedShowsOnThePageItWasChangedOn) {
    const auto was = [](const std::string& status, const std::string& value) {
        return status == "VCDLS_DomeLgtCurrSeltnVal" && value == "1";
    };
    EXPECT_EQ(CrawlChangedValues({"VCDLS_DomeLgtCurrSeltnVal=1"}, was), std::vector<std::string>{});
    EXPECT_EQ(CrawlChangedValues({"VCDLS_DomeLgtCurrSeltnVal=2", "[CameraMgrSim] shown"}, was),
              std::vector<std::string>{"VCDLS_DomeLgtCurrSeltnVal=2"});
    EXPECT_EQ(CrawlChangedValues({"[HvacSimulation] sendSimulationResponse", "[HvacSimulation] sendSimulationResponse:, 1702, 21"}, was),
              std::vector<std::string>{"1702, 21"});
    struct Case {
        bool stays;
        std::vector<std::string> values, changed;
        const char* fault;  // how the fault starts, "" for none
    };
    const std::vector<Case> cases = {
        {true, {"1702, 21"}, {"9006 lbl_value", "9001 dyn_lbl_lefttemp"}, ""},
        {true, {"1702, 21"}, {"9006 img_ctl_temp_up"}, ""},
        {true, {"1702, 21"}, {"9001 dyn_lbl_lefttemp", "hud 9001 dyn_lbl_lefttemp"},
         "no value: the tap changed 1702, 21 while 9006 shows nothing new (only 9001 dyn_lbl_lefttemp, hud 9001"},
        // Nothing changed anywhere: the silent tap's fault, not this one's.
        {true, {"1702, 21"}, {}, ""},
        // A page opened or closed answers the tap.
        {false, {"1702, 21"}, {"9001 dyn_lbl_lefttemp"}, ""},
        {true, {}, {"9001 dyn_lbl_lefttemp"}, ""},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(std::to_string(one.stays) + " " + std::to_string(one.changed.size()));
        const std::string fault = CrawlValueShownFault("9006", one.stays, one.values, one.changed);
        if (std::string(one.fault).empty())
            EXPECT_EQ(fault, "");
        else
            EXPECT_EQ(fault.rfind(one.fault, 0), 0u) << fault;
    }
}

}  // namespace

// A camera view's list shows chosen the row of the view the camera system
// reports shown, one row; a viewport of none of the list's views asks nothing.
TEST(SampleCrawlTitles, ACameraListShowsTheViewShownChosen) {
    struct Case {
        const char* what;
        const char* screen;
        std::vector<std::string> chosen;
        std::int32_t viewport;
        bool fault;
    };
    const Case cases[] = {
        {"the rear view's standard row", "8015", {"Standard"}, 5, false},
        {"the rear view's hitch row", "8015", {"Hitch"}, 12, false},
        {"another row chosen", "8015", {"Overhead"}, 5, true},
        {"no row chosen", "8010", {}, 3, true},
        {"two rows chosen", "8010", {"Standard", "Overhead"}, 1, true},
        {"the front view's words on the rear list", "8015", {"Side"}, 4, false},
        {"a trailer view", "8027", {"Combined"}, 17, false},
        {"a page without views", "8013", {"Standard"}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fault = talvo::test::CrawlChosenViewFault(c.screen, c.chosen, c.viewport);
        EXPECT_EQ(!fault.empty(), c.fault) << fault;
        if (c.fault) {
            EXPECT_NE(fault.find(c.screen), std::string::npos) << fault;
        }
    }
}

// A page's header picture is the one its row of the table gives (by the file
// the theme resolves it to), none where it gives none or has no row, and the
// tile or row that opened the page draws a picture the row gives its openers.
TEST(SampleCrawlTitles, AHeaderPictureIsThePagesOwnAndAgreesWithWhatOpenedIt) {
    const CrawlHeaderPictureTable table = {
        {"6012", {"img_traction_control", "beside", "11/traction.png", {"11/traction_row.png"}, "the row's"}},
        {"6163", {"img_power_assist", "beside", "11/steps.png", {}, "no opener picture"}},
        {"6019", {"img_control_icn_dome", "above", "11/dome.png", {"11/dome.png"}, "the dome row's"}},
        {"6017", {"-", "-", "-", {}, "titled alone"}},
    };
    // The theme resolves a name to its folder's file; "theme/" names the same.
    const auto resolve = [](const QString& url) {
        return url.startsWith(QLatin1String("theme/")) ? url.mid(6) : url;
    };
    struct Case {
        const char* name;
        const char* page;
        std::optional<CrawlHeader> shown;
        std::vector<QString> opener;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"its own picture", "6012", CrawlHeader{"img_traction_control", "11/traction.png"}, {}, ""},
        {"its own, resolved", "6012", CrawlHeader{"img_traction_control", "theme/11/traction.png"}, {}, ""},
        {"a placeholder", "6012", CrawlHeader{"img_traction_control", "icon_light.png"}, {},
         "header picture: 6012 shows icon_light.png beside its title (img_traction_control), not 11/traction.png"},
        {"hidden", "6012", std::nullopt, {}, ""},
        {"opened by its row", "6012", std::nullopt, {QStringLiteral("theme/11/traction_row.png")}, ""},
        {"opened by another control's row", "6012", std::nullopt, {QStringLiteral("11/doors_row.png")},
         "header picture: the control \"Doors\" (picture 11/doors_row.png) opens 6012, whose header picture is "
         "11/traction.png: a control of another picture"},
        {"opened by a card without an icon", "6163", std::nullopt, {QStringLiteral("11/card.png")}, ""},
        {"none where it has none", "6017", std::nullopt, {QStringLiteral("11/lights.png")}, ""},
        {"one where it has none", "6017", CrawlHeader{"img_icon", "11/doors.png"}, {},
         "header picture: 6017 shows 11/doors.png beside its title (img_icon) where it shows none (titled alone)"},
        {"one without a row", "6005", CrawlHeader{"img_child", "11/child.png"}, {},
         "header picture: 6005 shows 11/child.png beside its title (img_child), a picture that "
         "header_pictures.tsv does not give it (the page has no row)"},
        {"none without a row", "6005", std::nullopt, {QStringLiteral("11/child.png")}, ""},
        {"its head icon", "6019", CrawlHeader{"img_control_icn_dome", "theme/11/dome.png", true}, {}, ""},
        {"another control's head icon", "6019", CrawlHeader{"img_control_icn_dome", "11/headlights.png", true}, {},
         "header picture: 6019 shows 11/headlights.png above its title (img_control_icn_dome), not 11/dome.png"},
        {"a generic glyph as head icon", "6019", CrawlHeader{"img_control_icn_dome", "icon_dome_light.png", true},
         {}, "header picture: 6019 shows icon_dome_light.png above its title (img_control_icn_dome), not 11/dome.png"},
        {"opened by the headlights' row", "6019", std::nullopt, {QStringLiteral("11/headlights.png")},
         "header picture: the control \"Doors\" (picture 11/headlights.png) opens 6019, whose header picture is "
         "11/dome.png: a control of another picture"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(CrawlHeaderPictureFault(one.page, one.shown, one.opener, "Doors", table, resolve), one.fault);
    }
}

// The table reads whole, and a malformed row is named: too few columns, no
// reason, a widget without its picture, a picture at no place, a page twice.
TEST(SampleCrawlTitles, TheTableOfHeaderPicturesReadsWholeAndNamesAMalformedRow) {
    std::string malformed;
    const CrawlHeaderPictureTable checkedIn =
        ReadCrawlHeaderPictures(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/header_pictures.tsv"), &malformed);
    EXPECT_EQ(malformed, "");
    EXPECT_EQ(checkedIn.at("6012").picture, "11/controls_icn_traction_control_normal.png");
    EXPECT_EQ(checkedIn.at("6004").picture, "-");
    EXPECT_EQ(checkedIn.at("6113").picture, "icon_plug.png,icon_plug_on.png");
    EXPECT_EQ(checkedIn.at("6012").place, "beside");
    EXPECT_EQ(checkedIn.at("6019").place, "above");
    EXPECT_EQ(checkedIn.at("6019").openers, std::vector<std::string>{"11/controls_icn_dome_light_normal.png"});

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"6012\timg_t\tbeside\t11/t.png\t-", "too few columns"},
        {"6012\timg_t\tbeside\t11/t.png\t-\t ", "no reason"},
        {"6012\timg_t\tbeside\t-\t-\twhy", "a widget without its picture"},
        {"6012\t-\t-\t11/t.png\t-\twhy", "a picture without its widget"},
        {"6012\timg_t\tbelow\t11/t.png\t-\twhy", "a picture at no place"},
        {"6012\timg_t\t-\t11/t.png\t-\twhy", "a picture without its place"},
        {"6012\t-\tabove\t-\t-\twhy", "a place without a picture"},
        {"6012\timg_t\tbeside\t11/t.png\t-\twhy\n6012\timg_u\tabove\t11/u.png\t-\twhy", "a page twice"},
    };
    for (const auto& [row, name] : rows) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QStringLiteral("table.tsv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("page\twidget\tplace\tpicture\topeners\treason\n") + row + "\n");
        file.close();
        std::string named;
        ReadCrawlHeaderPictures(path, &named);
        EXPECT_NE(named.find("malformed row"), std::string::npos) << named;
    }
}

// The header picture is the picture beside the page's title, level with it,
// on either side (mirrored in the right-to-left languages), that is no
// control: not a close X, not a picture that takes a touch, not one hidden
// or standing away from the title. The head icon is such a picture just
// above the title, over its start or (mirrored) its end.
namespace {

// A screen in `host` with only its title, `words`, drawn at (100, 40)
// 300 x 40; the test adds its pictures.
void TitledScreen(RhmiWidget::Screen& screen, QWidget& host, const QString& words) {
    host.resize(800, 480);
    screen.screenWidget = new vz_widgets::ScreenWidget(&host);
    screen.screenWidget->resize(800, 480);
    auto* title = new vz_widgets::LabelWidget(screen.screenWidget);
    TextStyle style;
    style.pixelSize = 32;
    style.color = Qt::white;
    title->setNormalStyle(style);
    title->setLiteralText(words);
    title->setGeometry(100, 40, 300, 40);
    title->setProperty("id", QStringLiteral("lbl_title"));
    screen.labels.insert(QStringLiteral("lbl_title"), title);
}

}  // namespace

TEST(SampleCrawlTitles, TheHeaderPictureIsThePictureBesideTheTitleThatIsNoControl) {
    struct Case {
        const char* name;
        const char* id;
        QPoint at;
        bool touch;
        bool hidden;
        const char* found;
    };
    // The title stands at (100, 40), 300 x 40; each picture is 40 x 40.
    const std::vector<Case> cases = {
        {"beside it, before", "img_icon", {44, 40}, false, false, "img_icon"},
        {"beside it, after (mirrored)", "img_icon", {416, 40}, false, false, "img_icon"},
        {"hidden", "img_icon", {44, 40}, false, true, ""},
        {"a close X", "img_close", {44, 40}, false, false, ""},
        {"a picture that takes a touch", "img_icon", {44, 40}, true, false, ""},
        {"away from the title", "img_icon", {480, 40}, false, false, ""},
        {"below the title", "img_icon", {44, 100}, false, false, ""},
    };
    // The head icon stands above the title instead.
    const std::vector<Case> above = {
        {"above its start", "img_icon", {100, 0}, false, false, "img_icon"},
        {"above its end (mirrored)", "img_icon", {360, 0}, false, false, "img_icon"},
        {"hidden", "img_icon", {100, 0}, false, true, ""},
        {"a close X", "img_close", {100, 0}, false, false, ""},
        {"a picture that takes a touch", "img_icon", {100, 0}, true, false, ""},
        {"beside the title", "img_icon", {44, 40}, false, false, ""},
        {"far above the title", "img_icon", {100, -60}, false, false, ""},
        {"above, away from the title", "img_icon", {480, 0}, false, false, ""},
    };
    using Finder = std::optional<CrawlHeader> (*)(RhmiWidget::Screen*, QWidget*);
    for (const auto& [finder, table] : {std::pair<Finder, const std::vector<Case>*>{&CrawlHeaderPictureOf, &cases},
                                        {&CrawlHeadIconOf, &above}})
    for (const Case& one : *table) {
        SCOPED_TRACE(std::string(finder == &CrawlHeadIconOf ? "head icon: " : "beside: ") + one.name);
        QWidget host;
        RhmiWidget::Screen screen;
        TitledScreen(screen, host, QStringLiteral("Traction control"));
        auto* picture = new vz_widgets::ImageWidget(screen.screenWidget);
        picture->setImageUrls(vz_widgets::ImageRef{QStringLiteral("11/traction.png"), QString()});
        picture->setGeometry(QRect(one.at, QSize(40, 40)));
        if (one.hidden) picture->setAlpha(0);
        screen.images.insert(QString::fromLatin1(one.id), picture);
        if (one.touch) screen.widgetInputs.insert(picture, QVector<int>{77});
        const std::optional<CrawlHeader> header = finder(&screen, &host);
        EXPECT_EQ(header ? header->widget : std::string(), one.found);
        if (header) {
            EXPECT_EQ(header->url, QStringLiteral("11/traction.png"));
            EXPECT_EQ(header->above, finder == &CrawlHeadIconOf);
        }
    }
}

// A page that draws a head icon above its title is judged by it whatever its
// row says, so that a new page cannot show one unjudged: with no row it is a
// fault, with a row that gives it none too; only a page whose row places its
// picture beside the title (hidden there in a state) is not asked of it. A
// row may give the file of each state its logic sets.
TEST(SampleCrawlTitles, APageThatDrawsAHeadIconIsJudgedByItWhateverItsRow) {
    const CrawlHeaderPictureTable table = {
        {"6076", {"img_hold", "above", "11/hold.png", {}, "its row's"}},
        {"6017", {"-", "-", "-", {}, "titled alone"}},
        {"6012", {"img_traction_control", "beside", "11/traction.png", {}, "hidden at speed"}},
        {"6113", {"img_reserve", "above", "11/plug.png,11/hold.png", {}, "its state's"}},
        {"6115", {"img_timer", "above", "11/plug.png,11/timer.png", {}, "its state's"}},
    };
    struct Case {
        const char* page;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"6076", ""},
        {"6017", "header picture: 6017 shows 11/hold.png above its title (img_hold) where it shows none (titled alone)"},
        {"6012", ""},
        {"6113", ""},
        {"6115", "header picture: 6115 shows 11/hold.png above its title (img_hold), not 11/plug.png,11/timer.png"},
        {"6138", "header picture: 6138 shows 11/hold.png above its title (img_hold), a picture that "
                 "header_pictures.tsv does not give it (the page has no row)"},
    };
    QWidget host;
    RhmiWidget::Screen screen;
    TitledScreen(screen, host, QStringLiteral("Auto hold"));
    auto* icon = new vz_widgets::ImageWidget(screen.screenWidget);
    icon->setImageUrls(vz_widgets::ImageRef{QStringLiteral("11/hold.png"), QString()});
    icon->setGeometry(100, 0, 40, 40);
    screen.images.insert(QStringLiteral("img_hold"), icon);
    const auto same = [](const QString& url) { return url; };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.page);
        const std::optional<CrawlHeader> shown = CrawlHeaderShown(&screen, &host, one.page, table);
        EXPECT_EQ(CrawlHeaderPictureFault(one.page, shown, {}, "", table, same), one.fault);
    }
}

namespace {

// The crawl over the sample car, bringing a seed whose way to its first page
// taps a tile of the controls home that shows another tile's words or
// picture, as a sample whose tile were drawn wrong would.
class SampleCrawlTitlesOnTheWay : public talvo::test::SampleCrawl {
protected:
    // The home's tile and what it draws: its label and its icon.
    struct Tile {
        vz_widgets::LabelWidget* label = nullptr;
        vz_widgets::ImageWidget* icon = nullptr;
    };
    Tile tile(const QString& name) {
        Tile found;
        for (RhmiWidget::Screen* screen : shownScreens())
            for (QWidget* widget : screen->widgetsByName.values(name)) {
                if (!widget->isVisibleTo(display())) continue;
                for (auto* label : widget->findChildren<vz_widgets::LabelWidget*>())
                    if (found.label == nullptr && label->isVisibleTo(display()) && !label->drawnText().isEmpty())
                        found.label = label;
                for (auto* image : widget->findChildren<vz_widgets::ImageWidget*>())
                    if (found.icon == nullptr && image->isVisibleTo(display()) &&
                        image->property("id").toString().contains(QLatin1String("icon"), Qt::CaseInsensitive))
                        found.icon = image;
            }
        return found;
    }
};

// The passenger airbag's tile opens its page, titled "Passenger airbag" under
// the airbag's head icon. Its tap is judged whether the seed's path takes it
// or the seed's start taps it, and a tile that shows the HUD tile's words
// or the dome light tile's picture fails by the page it is tapped on, its
// control and the seed; drawn as the sample draws it, it passes.
TEST_F(SampleCrawlTitlesOnTheWay, ATapOfASeedsWayIsJudgedByThePageItOpens) {
    const std::string airbag = "6001 home_icon_0";
    enum class Drawn { AsTheSample, TheHudTilesWords, TheDomeLightTilesPicture };
    struct Case {
        const char* name;
        bool tappedByTheStart;  // else the seed's path takes it
        Drawn drawn;
        const char* fault;  // "" none
    };
    const std::vector<Case> cases = {
        {"the path, the tile as the sample draws it", false, Drawn::AsTheSample, ""},
        {"the start, the tile as the sample draws it", true, Drawn::AsTheSample, ""},
        {"the path, the HUD tile's words", false, Drawn::TheHudTilesWords,
         "6001 6001 home_icon_0: title: the control \"HUD\" opens 6166, titled \"Passenger airbag\""},
        {"the start, the HUD tile's words", true, Drawn::TheHudTilesWords,
         "6001 6001 home_icon_0: title: the control \"HUD\" opens 6166, titled \"Passenger airbag\""},
        {"the path, the dome light tile's picture", false, Drawn::TheDomeLightTilesPicture,
         "6001 6001 home_icon_0: header picture: the control \"Passenger Airbag\" (picture "},
        {"the start, the dome light tile's picture", true, Drawn::TheDomeLightTilesPicture,
         "6001 6001 home_icon_0: header picture: the control \"Passenger Airbag\" (picture "},
    };
    noteAmbient();
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        pathTaps.clear();
        std::function<void()> undo = [] {};
        const auto drawWrong = [this, &one, &undo] {
            const Tile airbagTile = tile(QStringLiteral("home_icon_0"));
            ASSERT_NE(airbagTile.label, nullptr);
            ASSERT_NE(airbagTile.icon, nullptr);
            if (one.drawn == Drawn::TheHudTilesWords) {
                const Tile hud = tile(QStringLiteral("home_icon_2"));
                ASSERT_NE(hud.label, nullptr);
                undo = [label = airbagTile.label, id = airbagTile.label->textId(), text = airbagTile.label->text(),
                        literal = airbagTile.label->literal()] {
                    if (literal)
                        label->setLiteralText(text);
                    else
                        label->setTextId(id);
                };
                airbagTile.label->setLiteralText(hud.label->drawnText());
            } else if (one.drawn == Drawn::TheDomeLightTilesPicture) {
                const Tile dome = tile(QStringLiteral("home_icon_5"));
                ASSERT_NE(dome.icon, nullptr);
                undo = [icon = airbagTile.icon, was = airbagTile.icon->currentImage()] { icon->setImageUrls(was); };
                airbagTile.icon->setImageUrls(dome.icon->currentImage());
            }
        };
        Seed seed{std::string("the airbag's page by ") + one.name, nullptr, nullptr, {}, "6166"};
        if (one.tappedByTheStart)
            seed.start = [this, drawWrong, airbag] {
                drawWrong();
                follow({airbag});
            };
        else {
            seed.start = drawWrong;
            seed.path = {airbag};
        }
        bringSeed(seed);
        current = nullptr;
        undo();
        EXPECT_TRUE(Shown("6166")) << "the tile opens the passenger airbag's page";
        ASSERT_EQ(pathTaps.size(), 1u) << "the tap of the way is judged";
        EXPECT_EQ(pathTaps.front().page, "6001");
        EXPECT_EQ(pathTaps.front().pageAfter, "6166");
        const std::vector<std::string> failures = wayFailures();
        if (std::string(one.fault).empty()) {
            EXPECT_TRUE(failures.empty()) << talvo::test::CrawlJoined(failures, "\n");
            continue;
        }
        ASSERT_EQ(failures.size(), 1u) << talvo::test::CrawlJoined(failures, "\n");
        EXPECT_EQ(failures.front().rfind(one.fault, 0), 0u) << failures.front();
        EXPECT_NE(failures.front().find("(on the way of the seed \"" + seed.name + "\")"), std::string::npos)
            << failures.front();
    }
}

// A snack bar a tap of the way brings over the page (the auto high beams'
// tile refused while the driver controls them: "Automatic high beams are
// unavailable") is the tap's answer, not a page the tile opens: its words are
// not the title the tile's words must name.
TEST_F(SampleCrawlTitlesOnTheWay, ASnackBarATapOfTheWayBringsIsItsAnswerNotAPage) {
    noteAmbient();
    std::string autoHighBeams = tileFor(27606);  // off
    if (autoHighBeams.empty()) autoHighBeams = tileFor(27607);  // on
    ASSERT_FALSE(autoHighBeams.empty());
    const Seed seed{"the auto high beams under the driver's control",
                    [this] { deliver({{"VCAHBS_UsrCtlAllwd", 1}}); },
                    nullptr,
                    {"6001 " + autoHighBeams},
                    "6037"};
    bringSeed(seed);
    current = nullptr;
    deliver({{"VCAHBS_UsrCtlAllwd", 0}});
    ASSERT_EQ(pathTaps.size(), 1u) << "the tap of the way is judged";
    EXPECT_EQ(pathTaps.front().pageAfter, "6001+6037");
    EXPECT_TRUE(pathTaps.front().faults.empty()) << talvo::test::CrawlJoined(pathTaps.front().faults, "\n");
}

}  // namespace
