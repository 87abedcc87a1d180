// A crawl over the sample car as a person walks it: from the controls home
// with the sample vehicle and the simulator's stand-ins, every page a touch
// reaches is opened and every control it shows is tapped where it is drawn
// (a swipe turns the home's pages and scrolls a list whose rows do not fit).
// Each tap is recorded with what it requested, what the stand-ins answered
// and what the display then showed, into <build>/sample_crawl/.
//
// The crawl fails on a fault in the critical-issue console, a tap that
// leaves no trace, a tap that acts on a screen that is not shown, a page
// whose chosen control disagrees with the list row or the tile of the same
// control, a page with no way out by touch, a question without the controls
// to answer it, and a text id or a format shown in place of words; unless
// the table of exceptions (sample_crawl_exceptions.tsv) names the fault with
// its reason.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plix/binding/vdata_pool.h"
#include "sample_camera_stand_in.h"
#include "sample_controls_fixture.h"
#include "screens/climate/hvac_simulation.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/park_assist/apa_response_handler.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "simulator/park_assist_module_sim.h"
#include "simulator/app_channel_panel.h"
#include "simulator/vehicle_controls_sim.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_handler.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/screen_widget.h"

namespace {

namespace vdata = vz::inc::vdata;

// The screen ids the renderer's user inputs and list touches name while a
// tap is handled: a user input's text and a list's name start with the id.
std::vector<std::string>& CrawlInputScreens() {
    static std::vector<std::string> screens;
    return screens;
}
void CrawlRecordingDispatch(const char* name, plix::RhmiCallbackType type, int flag, void* data) {
    if (type == 0 && data != nullptr) {
        const std::string text = static_cast<const char*>(data);
        CrawlInputScreens().push_back(text.substr(0, text.find('_')));
    } else if (type == 12 && name != nullptr) {
        const std::string list = name;
        CrawlInputScreens().push_back(list.substr(0, list.find('_')));
    }
    plix::RhmiCallbacks::dispatch(name, type, flag, data);
}

// One place a person can touch: a widget that takes touch, a row of a list
// or an element of a row, where it lies on top; or a swipe across a scroll
// area or a list.
struct CrawlTarget {
    std::string screenId;
    std::string screen;  // the screen's name
    std::string key;     // the widget's id, "list/row", "list/row/element" or "swipe ..."
    std::string words;   // what a person reads on it
    QWidget* hit = nullptr;
    QPoint at;           // in the hit widget
    QPoint to;           // a swipe's end, in the hit widget
    bool swipe = false;
};

// One tap and what followed it.
struct CrawlTap {
    std::string seed;
    std::string page;     // the page before
    CrawlTarget target;
    std::vector<std::string> requests;
    std::vector<std::string> answers;
    std::vector<std::string> notes;  // what the program logged it did
    std::vector<std::int32_t> events;  // the statechart events it raised
    std::string pageAfter;
    std::vector<std::string> changed;  // the widgets that show something else
    std::vector<std::string> faults;
    bool drawnUnusable = false;  // its picture was the greyed one of a control that cannot be used
};

// A row of the table of exceptions: the fault of a check on a page (screen
// id) and control ("*": every control of the page) that the crawl lets
// pass, with its reason.
struct CrawlException {
    std::string page, control, check, reason;
    mutable bool used = false;
};

std::vector<CrawlException> ReadCrawlExceptions() {
    std::vector<CrawlException> rows;
    QFile file(QStringLiteral(TALVO_SOURCE_DIR "/tests/hmi/root/sample_crawl_exceptions.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        if (header) {
            header = false;
            continue;
        }
        const QStringList cols = line.split('\t');
        if (cols.size() < 4) {
            rows.push_back({"", "", "malformed", line.toStdString()});
            continue;
        }
        rows.push_back({cols[0].toStdString(), cols[1].toStdString(), cols[2].toStdString(), cols[3].toStdString()});
    }
    return rows;
}

class SampleCrawl : public SampleServicesEndToEnd {
protected:
    // The renderer's callbacks as the program takes them: every type it
    // listens to (a list's settled row, a scroll area's page, a slider's
    // release among them).
    SampleCrawl() {
        const std::vector<plix::RhmiCallbackType> types = plix::RhmiCallbacks::registeredTypes();
        callbackTypes.assign(types.begin(), types.end());
    }

    void SetUp() override {
        SampleServicesEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // The signals as the program takes them: the vehicle-data handler's
        // groups (the statuses kept in internal pools: the auxiliary
        // switches, the outlets, conversation enhance), then every pool.
        VDataHandler::registerGroups();
        RegisterVDataPools();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        hooks.signal = [this](const vdata::signal_value& value) {
            note(value);
            return vdata::kVDataOk;
        };
        hooks.signalSet = [this](const vdata::signal_set_value& set) {
            for (const vdata::signal_value& value : set.values) note(value);
            return vdata::kVDataOk;
        };
        vz::csm::LinChannelAdapter::getInstance().setSendObserver([this](std::uint8_t action, std::uint8_t channel) {
            requests.push_back("LIN action " + std::to_string(action) + " channel " + std::to_string(channel));
        });
        InstallAppChannelPanel();
        vz::csm::AppChannelAdapter::getInstance().init(&vz::csm::RtosHandler::handleAndroidMessage);
        vz::csm::InstallVehicleControlsSim();
        vz::csm::InstallParkAssistModuleSim();
        // The park-assist requests as the start-up joins them.
        vz::csm::Services().sendApaDeactivateButton = [](int value) { vz::csm::SendApaDeactivateButton(value); };
        vz::csm::GetRtosHandlerHooks().sendApaButtonSelection = [](int value) { SendApaButtonSelection(value); };
        vz::csm::GetRtosHandlerHooks().openApaOrShowSnackbar = [] { vz::csm::OpenApaOrShowSnackbar(); };
        cameras.install([this](std::int32_t type, std::int32_t value) {
            requests.push_back("camera manager " + std::to_string(type) + "=" + std::to_string(value));
        });
        vz::csm::HvacSimulation::instance();
        for (int type : {0, 12}) ASSERT_EQ(renderer.registerCallback(type, &CrawlRecordingDispatch), 0);
        // The start-up/shut-down service reports Run, as the simulator's
        // Susd tab does: the outlets and the smart controls' pop-up may open.
        Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
        SmartControlsExpandAllowed.set(true);
        deliverVehicle();
        settleAll();
    }
    void TearDown() override {
        for (int type : {0, 12}) renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch);
        talvo::test::SampleCameraStandIn::closeViews();
        settleAll();
        cameras.uninstall();
        vz::csm::UninstallParkAssistModuleSim();
        vz::csm::UninstallVehicleControlsSim();
        vz::csm::AppChannelAdapter::getInstance().unInit();
        vz::SetAppChannelPanelFactory(nullptr);
        vz::csm::LinChannelAdapter::getInstance().setSendObserver(nullptr);
        UnregisterVDataPools();
        VDataHandler::unregisterGroups();
        SmartControlsExpandAllowed.set(false);
        settleAll();
        SampleServicesEndToEnd::TearDown();
    }

    // A request the head unit sends, as "name=value"; the "no action" 0
    // that follows each is left out.
    void note(const vdata::signal_value& value) {
        if (value.asInt64() == 0) return;
        const char* name = vz::catalogue::SignalNameOf(value.signal_id);
        requests.push_back(std::string(name != nullptr ? name : std::to_string(value.signal_id)) + "=" +
                           std::to_string(value.asInt32()));
    }

    // Signals as the vehicle-data service sends them: each frame that holds
    // one of them goes out whole, its other signals 0.
    void deliver(const std::map<std::string, int>& named) {
        std::map<std::string, std::uint16_t> ids;
        for (const SignalDescriptor& signal : SignalListNet1()) ids.emplace(signal.name, signal.id);
        std::map<std::uint16_t, std::int32_t> values;
        for (const auto& [name, value] : named) {
            const auto id = ids.find(name);
            ASSERT_NE(id, ids.end()) << name;
            values[id->second] = value;
        }
        std::set<std::uint16_t> delivered;
        for (const auto& [frameId, frame] : FrameMapNet1()) {
            const bool held = std::any_of(frame.signalIds.begin(), frame.signalIds.end(),
                                          [&](std::uint16_t id) { return values.count(id) != 0; });
            if (!held) continue;
            for (std::uint16_t id : frame.signalIds) {
                if (!delivered.insert(id).second) continue;
                const auto value = values.find(id);
                vdata::signal_value decoded;
                if (!vz::catalogue::MakeSignalValue(id, value == values.end() ? 0 : value->second, decoded)) continue;
                decoded.status = vdata::kStatusValid;
                vdata::link_detail::DeliverDecoded(decoded);
            }
        }
        settleAll();
        ++epoch;
    }
    void deliverVehicle() { deliver(talvo::test::SampleVehicle()); }

    QWidget* display() { return renderer.displayWidget(0); }

    // The screens the centre display shows.
    std::vector<RhmiWidget::Screen*> shownScreens() {
        std::vector<RhmiWidget::Screen*> shown;
        QWidget* host = display();
        renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            if (screen->screenWidget != nullptr && host->isAncestorOf(screen->screenWidget) &&
                screen->screenWidget->isVisibleTo(host))
                shown.push_back(screen);
            return false;
        });
        return shown;
    }
    static std::string IdOf(const RhmiWidget::Screen* screen) {
        return screen->screenWidget->property("id").toString().toStdString();
    }
    // The ids of the shown screens and of the screens they show inside them
    // (the home's pages of tiles).
    std::set<std::string> shownIds() {
        std::set<std::string> ids;
        QWidget* host = display();
        for (RhmiWidget::Screen* screen : shownScreens()) {
            ids.insert(IdOf(screen));
            for (auto* inner : screen->screenWidget->findChildren<vz_widgets::ScreenWidget*>())
                if (inner->isVisibleTo(host)) ids.insert(inner->property("id").toString().toStdString());
        }
        return ids;
    }
    // The page a person sees: the screens shown beside those that stay from
    // the start (the bars, the indicators).
    std::string page() {
        std::string key;
        for (RhmiWidget::Screen* screen : shownScreens()) {
            const std::string id = IdOf(screen);
            if (ambient.count(id) == 0 && key.find(id) == std::string::npos) key += (key.empty() ? "" : "+") + id;
        }
        return key.empty() ? "-" : key;
    }

    // What the widget shows while a person can see it, or "" when it is not seen.
    static std::string Look(QWidget* widget, QWidget* host) {
        auto* core = qobject_cast<core_widget::Widget*>(widget);
        if (!widget->isVisibleTo(host) || (core != nullptr && core->alpha() == 0)) return std::string();
        if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget))
            return "text " + label->drawnText().toStdString();
        if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget))
            return "image " + image->currentImage().url.toStdString();
        // A group is seen by what it draws: its pictures and its words.
        if (dynamic_cast<vz_widgets::GroupWidget*>(widget) != nullptr) {
            std::string parts;
            for (QWidget* part : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                const std::string look = Look(part, host);
                if (!look.empty() && look != "text " && look != "image ") parts += (parts.empty() ? "" : ", ") + look;
            }
            return parts.empty() ? std::string() : "group of " + parts;
        }
        return "shown";
    }
    static std::string ListLook(vz_widgets::ListWidget* list) {
        vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
        if (rows == nullptr) return "no rows";
        std::string look = std::to_string(rows->rowCount()) + " rows from " + std::to_string(list->firstVisibleRow());
        for (std::uint32_t row = 0; row < rows->rowCount(); ++row)
            for (std::uint32_t e = 0; e < rows->elementCount(row); ++e) {
                if (rows->elementType(row, e) == 0) {
                    look += "|" + rows->labelTextStyle(row, e).text.toStdString();
                    continue;
                }
                const QImage image = rows->elementImage(row, e, false).toImage();
                look += "|" + std::to_string(image.isNull() ? 0u
                                                            : qHashBits(image.constBits(),
                                                                        static_cast<std::size_t>(image.sizeInBytes())));
            }
        return look;
    }
    // Everything the shown screens show, by screen and widget.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> looks;
        QWidget* host = display();
        for (RhmiWidget::Screen* screen : shownScreens()) {
            const std::string id = IdOf(screen);
            for (auto it = screen->widgetsByName.cbegin(); it != screen->widgetsByName.cend(); ++it) {
                const std::string look = Look(it.value(), host);
                if (!look.empty()) looks[id + " " + it.key().toStdString()] = look;
            }
            for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it)
                if (auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value()); list && list->isVisibleTo(host))
                    looks[id + " " + it.key().toStdString()] = ListLook(list);
            for (auto* pages : screen->screenWidget->findChildren<vz_widgets::ScrollPageWidget*>())
                if (pages->isVisibleTo(host))
                    looks[id + " " + pages->property("id").toString().toStdString()] =
                        "page " + std::to_string(pages->currentPage());
        }
        return looks;
    }

    // The words drawn over the widget on its screen.
    static std::string WordsOn(RhmiWidget::Screen* screen, QWidget* widget, QWidget* host) {
        const QRect area(widget->mapTo(host, QPoint(0, 0)), widget->size());
        std::string words;
        const QList<QWidget*> labels = screen->labels.values() + screen->labelElements.values();
        for (QWidget* other : labels) {
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(other);
            if (label == nullptr || Look(label, host).empty() || label->drawnText().trimmed().isEmpty()) continue;
            const QRect at(label->mapTo(host, QPoint(0, 0)), label->size());
            if (!area.contains(at.center())) continue;
            if (!words.empty()) words += " ";
            words += label->drawnText().simplified().toStdString();
        }
        return words;
    }

    // A point of the area (in the host's coordinates) where a touch reaches
    // the widget: its middle, else another point inside it, when what lies
    // topmost there is the widget or a part of it.
    static bool TopmostPoint(QWidget* widget, const QRect& area, QWidget* host, QWidget*& hit, QPoint& at) {
        const QPoint points[] = {area.center(),
                                 area.topLeft() + QPoint(area.width() / 4, area.height() / 2),
                                 area.topLeft() + QPoint(3 * area.width() / 4, area.height() / 2),
                                 area.topLeft() + QPoint(area.width() / 2, area.height() / 4),
                                 area.topLeft() + QPoint(area.width() / 2, 3 * area.height() / 4)};
        for (const QPoint& point : points) {
            QWidget* top = host->childAt(point);
            if (top != nullptr && (top == widget || widget->isAncestorOf(top))) {
                hit = top;
                at = top->mapFrom(host, point);
                return true;
            }
        }
        return false;
    }

    // The label texts of a list row, by element id.
    static std::map<std::string, std::string> RowTexts(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
        std::map<std::string, std::string> texts;
        for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
            if (rows->elementType(row, e) == 0) {
                const std::string text = rows->labelTextStyle(row, e).text.simplified().toStdString();
                if (!text.empty()) texts[rows->elementId(row, e).toStdString()] = text;
            }
        return texts;
    }
    static std::string RowTitle(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
        const std::map<std::string, std::string> texts = RowTexts(rows, row);
        for (const char* id : {"primary", "primary_warning", "centerLabel", "default"})
            if (texts.count(id) != 0) return texts.at(id);
        return texts.empty() ? std::string() : texts.begin()->second;
    }

    // Every place of the shown screens that takes a touch and lies on top, by
    // screen and name.
    std::vector<CrawlTarget> targets() {
        std::vector<CrawlTarget> found = unsortedTargets();
        std::stable_sort(found.begin(), found.end(), [](const CrawlTarget& a, const CrawlTarget& b) {
            return std::tie(a.screenId, a.key) < std::tie(b.screenId, b.key);
        });
        return found;
    }
    std::vector<CrawlTarget> unsortedTargets() {
        std::vector<CrawlTarget> found;
        QWidget* host = display();
        for (RhmiWidget::Screen* screen : shownScreens()) {
            const std::string id = IdOf(screen);
            const std::string name = screen->screenWidget->objectName().toStdString();
            for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it) {
                QWidget* widget = it.key();
                const QVector<int>& numbers = it.value();
                const bool touch = std::any_of(numbers.begin(), numbers.end(),
                                               [](int n) { return n == 77 || n == 78 || n == 79 || n == 152; });
                if (!touch || Look(widget, host).empty() || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
                    continue;
                CrawlTarget target{id, name, widget->property("id").toString().toStdString(),
                                   WordsOn(screen, widget, host), nullptr, QPoint(), QPoint(), false};
                if (TopmostPoint(widget, QRect(widget->mapTo(host, QPoint(0, 0)), widget->size()), host, target.hit,
                                 target.at))
                    found.push_back(target);
            }
            for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it) {
                auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value());
                if (list == nullptr || !list->isVisibleTo(host) || list->adapter() == nullptr) continue;
                list->grab();  // a list records where its rows are as it paints
                vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
                const QPoint origin = list->mapTo(host, QPoint(0, 0));
                for (const auto& [row, hits] : list->hits()) {
                    const std::string base = it.key().toStdString() + "/" + std::to_string(row);
                    const std::string title = RowTitle(rows, row);
                    for (const auto& element : hits.elements) {
                        if (element.context.isEmpty()) continue;
                        CrawlTarget target{
                            id, name, base + "/" + element.id.toStdString(), title, nullptr, QPoint(), QPoint(), false};
                        for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                            if (rows->elementType(row, e) == 0 &&
                                rows->elementRect(row, e).intersects(rows->elementRect(row, element.element)) &&
                                !rows->labelTextStyle(row, e).text.trimmed().isEmpty())
                                target.words = rows->labelTextStyle(row, e).text.simplified().toStdString();
                        if (TopmostPoint(list, element.rect.translated(origin), host, target.hit, target.at))
                            found.push_back(target);
                    }
                    CrawlTarget target{id, name, base, title, nullptr, QPoint(), QPoint(), false};
                    if (TopmostPoint(list, hits.rect.translated(origin), host, target.hit, target.at))
                        found.push_back(target);
                }
                // A list whose rows do not all fit scrolls by a swipe.
                if (rows->rowCount() > 0 && list->lastVisibleRow() + 1 < rows->rowCount()) {
                    CrawlTarget swipe{id, name, "swipe " + it.key().toStdString() + " from row " +
                                                   std::to_string(list->firstVisibleRow()),
                                      "rows below", nullptr, QPoint(), QPoint(), true};
                    swipe.hit = list;
                    swipe.at = QPoint(list->width() / 2, list->height() * 7 / 8);
                    swipe.to = QPoint(list->width() / 2, list->height() / 8);
                    found.push_back(swipe);
                }
            }
            // A scroll area of pages turns by a swipe that starts beside what
            // it shows.
            for (auto* pages : screen->screenWidget->findChildren<vz_widgets::ScrollPageWidget*>()) {
                if (!pages->isVisibleTo(host) || pages->lastPage() <= pages->firstPage()) continue;
                QPoint start;
                for (int step = 0; step < pages->height() && start.isNull(); step += 8)
                    for (int y : {pages->height() / 2 + step, pages->height() / 2 - step}) {
                        if (y <= 0 || y >= pages->height()) continue;
                        QWidget* top = host->childAt(pages->mapTo(host, QPoint(pages->width() - 4, y)));
                        if (top == pages || top == pages->pageStrip() ||
                            qobject_cast<vz_widgets::ScreenWidget*>(top) != nullptr) {
                            start = QPoint(pages->width() - 4, y);
                            break;
                        }
                    }
                if (start.isNull()) continue;
                const std::string pagesId = pages->property("id").toString().toStdString();
                const int current = pages->currentPage();
                for (bool next : {true, false}) {
                    if ((next && current >= pages->lastPage()) || (!next && current <= pages->firstPage())) continue;
                    CrawlTarget swipe{id, name,
                                      "swipe " + pagesId + " from page " + std::to_string(current + 1) +
                                          (next ? " to the next" : " to the one before"),
                                      next ? "next page" : "page before", nullptr, QPoint(), QPoint(), true};
                    swipe.hit = pages;
                    swipe.at = next ? QPoint(pages->width() - 4, start.y()) : QPoint(4, start.y());
                    swipe.to = next ? QPoint(4, start.y()) : QPoint(pages->width() - 4, start.y());
                    found.push_back(swipe);
                }
            }
        }
        return found;
    }

    // A tap (or a swipe) as a person's finger gives it, and what the charts,
    // the renderer and the stand-ins do until they are idle.
    void touch(const CrawlTarget& target) {
        if (!target.swipe) {
            TapAt(target.hit, target.at);
        } else {
            Mouse(target.hit, QEvent::MouseButtonPress, target.at);
            for (int step = 1; step <= 10; ++step)
                Mouse(target.hit, QEvent::MouseMove, target.at + (target.to - target.at) * step / 10);
            Mouse(target.hit, QEvent::MouseButtonRelease, target.to);
            auto* pages = qobject_cast<vz_widgets::ScrollPageWidget*>(target.hit);
            talvo::test::WaitFor([&] {
                QApplication::processEvents();
                return pages == nullptr || !pages->animating();
            });
        }
        settleAll();
        settleAll();
    }

    // The simulator's stand-ins of the vehicle's modules log their answers
    // under these tags.
    static bool StandIn(const std::string& tag) {
        return tag == "VehicleControlsSim" || tag == "HvacSimulation" || tag == "ParkAssistModuleSim" ||
               tag == "CameraSystemSim" || tag == "CameraMgrSim";
    }

    // The vehicle's answer as "status=value" ("answered, <request>, <value>,
    // with, <status>, <value>"); another stand-in's line as it is.
    static std::string AnswerOf(const std::string& tag, const std::string& text) {
        const QStringList items = QString::fromStdString(text).split(QStringLiteral(", "));
        if (tag == "VehicleControlsSim" && items.size() == 6 && items[0] == QLatin1String("answered")) {
            const char* name = vz::catalogue::SignalNameOf(static_cast<std::uint16_t>(items[4].toUInt()));
            return std::string(name != nullptr ? name : items[4].toStdString()) + "=" + items[5].toStdString();
        }
        return "[" + tag + "] " + text;
    }

    // A line the program logged only on taking the input (the renderer's
    // callback, the screen logic's receipt of the event) says nothing of
    // what the tap did.
    static bool Receipt(const std::string& tag, const std::string& text) {
        static const QRegularExpression receipt(
            QStringLiteral("onEvent|event_id|eventId|onListRow|ListUserInput|onUserInput|UserInputCallback|"
                           "InitialRowIndex|ScrollPaging"),
            QRegularExpression::CaseInsensitiveOption);
        return tag == "Callback" || tag == "Model" || tag == "ScreenCallbacks" || tag == "RHMI" ||
               receipt.match(QString::fromStdString(tag + " " + text)).hasMatch();
    }

    // Taps the target as a person does and records what followed.
    CrawlTap tapAndRecord(const CrawlTarget& target) {
        CrawlTap tap;
        tap.seed = seed;
        tap.page = page();
        tap.target = target;
        const std::map<std::string, std::string> before = snapshot();
        const std::set<std::string> shownBefore = shownIds();
        const QString console = talvo::test::ConsoleText();
        requests.clear();
        CrawlInputScreens().clear();
        log.clear();
        root.takeSent();
        touch(target);
        tap.requests = requests;
        tap.events = root.takeSent();

        for (const std::string& line : log.lines()) {
            const std::size_t open = line.find('['), close = line.find(']');
            if (open == std::string::npos || close == std::string::npos) continue;
            const std::string tag = line.substr(open + 1, close - open - 1);
            const std::string text = line.substr(std::min(line.size(), close + 2));
            if (StandIn(tag))
                tap.answers.push_back(AnswerOf(tag, text));
            else if (!Receipt(tag, text))
                tap.notes.push_back("[" + tag + "] " + text);
        }
        if (!tap.answers.empty()) ++epoch;
        tap.pageAfter = page();
        const std::map<std::string, std::string> after = snapshot();
        for (const auto& [widget, look] : after) {
            const auto was = before.find(widget);
            if (was == before.end() || was->second != look) tap.changed.push_back(widget);
        }
        for (const auto& [widget, look] : before)
            if (after.count(widget) == 0) tap.changed.push_back(widget + " gone");
        const QString consoleAfter = talvo::test::ConsoleText();
        if (consoleAfter != console) {
            QString added = consoleAfter.mid(console.size());
            added.remove(QRegularExpression(QStringLiteral("\\b[0-9]{2}:[0-9]{2}:[0-9]{2} : ")));
            tap.faults.push_back("console: " + added.simplified().toStdString());
        }
        for (const std::string& screen : CrawlInputScreens())
            if (!screen.empty() && shownBefore.count(screen) == 0)
                tap.faults.push_back("hidden: acts on screen " + screen + ", which is not shown");
        // A control drawn greyed says that it cannot be used: its tap may do nothing.
        const auto look = before.find(target.screenId + " " + target.key);
        tap.drawnUnusable = look != before.end() && look->second.find("disabled.png") != std::string::npos;
        if (tap.requests.empty() && tap.answers.empty() && tap.notes.empty() && tap.pageAfter == tap.page &&
            tap.changed.empty() && !tap.drawnUnusable)
            tap.faults.push_back("silent: no request, no answer, no page, nothing shown and nothing logged");
        return tap;
    }

    // Closes whatever is open and opens the controls home, as a person
    // coming back to the car does, then the seed's vehicle.
    void restart() {
        for (std::uint8_t app : {0, 1, 2}) {
            const std::uint8_t close[4] = {1, 0, app, 0};
            vz::csm::RtosHandler::handleAndroidMessage(close, sizeof close);
            settleAll();
        }
        driver.advance(30000);
        settleAll();
        ++epoch;
        const std::uint8_t open[4] = {1, 1, 2, 0};
        vz::csm::RtosHandler::handleAndroidMessage(open, sizeof open);
        settleAll();
        // The vehicle asks anew for what the seed opens.
        if (seedEnd) seedEnd();
        if (seedStart) seedStart();
    }

    static std::string StepOf(const CrawlTarget& target) { return target.screenId + " " + target.key; }
    // Taps the step's target; one not on the pages a scroll area shows now is
    // looked for on its other pages first, as a person turns them.
    bool tapStep(const std::string& step) {
        for (const char* direction : {"to the next", "to the one before"})
            for (int turn = 0; turn < 4; ++turn) {
                const std::vector<CrawlTarget> shown = targets();
                for (const CrawlTarget& target : shown)
                    if (StepOf(target) == step) {
                        touch(target);
                        return true;
                    }
                const auto swipe = std::find_if(shown.begin(), shown.end(), [&](const CrawlTarget& target) {
                    return target.swipe && target.key.find(direction) != std::string::npos &&
                           ambient.count(target.screenId) == 0;
                });
                if (swipe == shown.end()) break;
                touch(*swipe);
            }
        return false;
    }
    // A swipe the path took may not be needed again: the scroll area can
    // already show the page it turned to.
    bool follow(const std::vector<std::string>& steps) {
        for (const std::string& step : steps)
            if (!tapStep(step) && step.find(" swipe ") == std::string::npos) return false;
        return true;
    }

    // The taps from one page to another that the crawl has seen lead there.
    std::vector<std::string> route(const std::string& from, const std::string& to) {
        std::map<std::string, std::pair<std::string, std::string>> came;  // page -> (page before, step)
        std::deque<std::string> queue{from};
        came[from] = {"", ""};
        while (!queue.empty() && came.count(to) == 0) {
            const std::string at = queue.front();
            queue.pop_front();
            for (const auto& [step, next] : edges[at])
                if (came.emplace(next, std::make_pair(at, step)).second) queue.push_back(next);
        }
        std::vector<std::string> steps;
        if (came.count(to) == 0) return steps;
        for (std::string at = to; at != from; at = came[at].first) steps.insert(steps.begin(), came[at].second);
        return steps;
    }

    bool reach(const std::string& key) {
        if (page() == key) return true;
        const std::vector<std::string> known = route(page(), key);
        if (!known.empty() && follow(known) && page() == key) return true;
        restart();
        return follow(paths[key]) && page() == key;
    }

    // Taps every control of the page not tapped before (the bars and the
    // indicators that stay from the start only on the home, where their
    // controls act); a page a tap opens is crawled at once, from where the
    // tap left the crawl, and then the crawl comes back. Walking the known
    // ways out too, the crawl finds what a seed shows on pages seen before.
    void crawl(const std::string& key) {
        explored.insert(key);
        for (;;) {
            if (!reach(key)) {
                unreachable.insert(key);
                return;
            }
            checkPage();
            std::vector<CrawlTarget> open;
            for (const CrawlTarget& target : targets())
                if (tapped.count(StepOf(target)) == 0 && (key == "6001" || ambient.count(target.screenId) == 0))
                    open.push_back(target);
            if (open.empty()) break;
            const std::string step = StepOf(open.front());
            tapped.insert(step);
            taps.push_back(tapAndRecord(open.front()));
            const std::string next = taps.back().pageAfter;
            if (!taps.back().answers.empty() && next == key) crossCheck(key);
            edges[key][step] = next;
            if (paths.count(next) == 0) {
                paths[next] = paths[key];
                paths[next].push_back(step);
            }
            if (explored.count(next) == 0) crawl(next);
        }
        if (!walkKnown) return;
        const std::map<std::string, std::string> known = edges[key];
        for (const auto& [step, next] : known)
            if (explored.count(next) == 0 && reach(key) && tapStep(step) && page() == next) crawl(next);
    }

    // After the vehicle answered a tap on a page that chooses a setting, the
    // pages that show the same control (its list row, its tile) are looked
    // at again, as a person checks that they agree.
    void crossCheck(const std::string& key) {
        checkPage();
        std::set<std::string> others;
        for (const auto& [name, paged] : claims["page"]) {
            if (paged.epoch != epoch || paged.seenOn != key) continue;
            for (const char* kind : {"list", "tile"}) {
                const auto other = claims[kind].find(name);
                if (other != claims[kind].end() && !other->second.seenOn.empty() && other->second.seenOn != key)
                    others.insert(other->second.seenOn);
            }
        }
        for (const std::string& other : others)
            if (reach(other)) checkPage();
    }

    // Crawls from the page the seed's vehicle opens over the controls home.
    void crawlSeed(const std::string& name, std::function<void()> start, std::function<void()> end,
                   bool walkKnownPages = false) {
        seed = name;
        walkKnown = walkKnownPages;
        explored.clear();
        seedStart = std::move(start);
        seedEnd = std::move(end);
        restart();
        const std::string first = page();
        seedPages[name] = first;
        paths[first] = {};
        crawl(first);
        if (seedEnd) seedEnd();
        seedStart = nullptr;
        seedEnd = nullptr;
        settleAll();
    }

    // The faults a page shows, checked once for each screen and widget.
    void checkPage() {
        static const QRegularExpression raw(QStringLiteral(
            "_csm\\b|\\bTXT_|^<.*>$|%[0-9]*[sdifu]\\b|%[0-9]\\b|%[0-9]+\\$|\\{[0-9]+\\}|\\bState [0-9]+\\b|"
            "^[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+$"));
        QWidget* host = display();
        for (RhmiWidget::Screen* screen : shownScreens()) claimsOf(screen);
        for (RhmiWidget::Screen* screen : shownScreens()) {
            const std::string id = IdOf(screen);
            std::vector<std::pair<std::string, QString>> texts;
            for (QWidget* widget : screen->labels.values() + screen->labelElements.values())
                if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget); label && !Look(label, host).empty())
                    texts.emplace_back(label->property("id").toString().toStdString(), label->drawnText().simplified());
            for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it) {
                auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value());
                if (list == nullptr || !list->isVisibleTo(host) || list->adapter() == nullptr) continue;
                for (std::uint32_t row = 0; row < list->adapter()->rowCount(); ++row)
                    for (const auto& [element, text] : RowTexts(list->adapter(), row))
                        texts.emplace_back(it.key().toStdString() + "/" + std::to_string(row) + "/" + element,
                                           QString::fromStdString(text));
            }
            // A plain button picture needs words on it.
            for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it) {
                auto* image = qobject_cast<vz_widgets::ImageWidget*>(it.key());
                if (image == nullptr || Look(image, host).empty()) continue;
                const QString url = image->currentImage().url;
                if ((url == QStringLiteral("btn_normal.png") || url == QStringLiteral("btn_pressed.png")) &&
                    WordsOn(screen, image, host).empty())
                    pageFault(id, image->property("id").toString().toStdString(), "words",
                              "a button without words");
            }
            bool question = false;
            for (const auto& [widget, text] : texts) {
                if (raw.match(text).hasMatch())
                    pageFault(id, widget, "words", "shows \"" + text.toStdString() + "\" in place of words");
                question = question || text.endsWith('?');
            }
            if (question) {
                int answers = 0;
                for (const CrawlTarget& target : targets())
                    if (target.screenId == id && !target.swipe) ++answers;
                if (answers < 2)
                    pageFault(id, "*", "question", "asks a question and offers " + std::to_string(answers) +
                                                       " control to answer it");
            }
        }
    }
    // What a list row, a tile and a page say of a control's setting, by the
    // control's name: a page's chosen buttons must say what the row or the
    // tile of the same control says while the vehicle has not answered
    // anything between.
    // The letters and digits of the words, in any order: two names of the
    // same options in another order, case or spacing read alike.
    static std::string Plain(const std::string& words) {
        std::string plain = QString::fromStdString(words)
                                .toLower()
                                .remove(QRegularExpression(QStringLiteral("[^a-z0-9]")))
                                .toStdString();
        std::sort(plain.begin(), plain.end());
        return plain;
    }
    void claim(const std::string& kind, const std::string& control, const std::string& where, const std::string& words) {
        const std::string name = Plain(control);
        Claim& mine = claims[kind][name];
        mine = {where, words, epoch, page()};
        static const Claim none;
        const auto find = [&](const char* of) -> const Claim& {
            const auto found = claims[of].find(name);
            return found == claims[of].end() ? none : found->second;
        };
        for (const char* against : {"list", "tile"}) {
            if (kind != "page" && kind != against) continue;
            const Claim& listed = kind == "page" ? find(against) : mine;
            const Claim& paged = kind == "page" ? mine : find("page");
            if (listed.where.empty() || paged.where.empty() || listed.epoch != paged.epoch) continue;
            if (Agrees(paged.where, paged.words, listed.words)) continue;
            pageFault(paged.where.substr(0, paged.where.find(' ')), "*", "disagrees",
                      "chooses \"" + paged.words + "\" where " + listed.where + " says \"" + listed.words +
                          "\" of " + control);
        }
    }
    bool Agrees(const std::string& page, const std::string& chosen, const std::string& said) {
        if (Plain(chosen) == Plain(said)) return true;
        for (const CrawlException& row : exceptions)
            if (row.check == "same" && row.page == page.substr(0, page.find(' ')) && Plain(row.control) == Plain(chosen) &&
                Plain(row.reason.substr(0, row.reason.find(':'))) == Plain(said)) {
                row.used = true;
                return true;
            }
        return false;
    }
    void claimsOf(RhmiWidget::Screen* screen) {
        QWidget* host = display();
        const std::string id = IdOf(screen);
        // A list row's chosen option, or its one value.
        for (auto it = screen->dynamicListAdapters.cbegin(); it != screen->dynamicListAdapters.cend(); ++it) {
            vz_widgets::DynamicListDataAdapter* rows = it.value();
            QWidget* list = screen->lists.value(it.key());
            if (rows == nullptr || list == nullptr || !list->isVisibleTo(host)) continue;
            for (std::uint32_t row = 0; row < rows->rowCount(); ++row) {
                const std::map<std::string, std::string> texts = RowTexts(rows, row);
                const std::string title = RowTitle(rows, row);
                // A row of options draws the chosen one's words bold.
                bool optionRow = false;
                std::string chosen;
                for (const auto& [element, words] : texts) {
                    const bool bold = QString::fromStdString(element).endsWith(QStringLiteral("Bold"));
                    const std::string plain = bold ? element.substr(0, element.size() - 4) : element;
                    if (plain != "secondary" && plain != "third" && plain != "Label_A_" && plain != "Label_B_" &&
                        plain != "Label_C_" && plain != "Label_A" && plain != "Label_B" && plain != "Label_C")
                        continue;
                    optionRow = true;
                    if (bold) chosen += (chosen.empty() ? "" : " ") + words;
                }
                if (!optionRow && texts.count("sub_title") != 0) chosen = texts.at("sub_title");
                if (!title.empty() && (optionRow || !chosen.empty()))
                    claim("list", title, "the row of " + id, chosen);
            }
        }
        // A tile of the home that switches its control, on or off.
        for (auto it = screen->groups.cbegin(); it != screen->groups.cend(); ++it) {
            if (!it.key().startsWith(QStringLiteral("home_icon_")) || Look(it.value(), host).empty()) continue;
            const QString n = it.key().mid(10);
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(
                screen->widgetsByName.value(QStringLiteral("lbl_home_txt_") + n));
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(
                screen->widgetsByName.value(QStringLiteral("img_home_icon_") + n));
            if (label == nullptr || image == nullptr) continue;
            const QString url = image->currentImage().url;
            if (url.contains(QStringLiteral("_selected")))
                claim("tile", label->drawnText().simplified().toStdString(), "the tile", "On");
            else if (url.contains(QStringLiteral("_normal")))
                claim("tile", label->drawnText().simplified().toStdString(), "the tile", "Off");
        }
        // A page's chosen choice buttons (its radio buttons where it has
        // them beside check boxes of other controls), under the label of its
        // control's name.
        std::vector<std::pair<bool, std::string>> buttons;  // chosen, words
        bool radios = false;
        for (QWidget* widget : screen->images) {
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget);
            if (image == nullptr || Look(image, host).empty() || !screen->widgetInputs.contains(image)) continue;
            const QString url = image->currentImage().url;
            if (url != QStringLiteral("btn_normal.png") && url != QStringLiteral("btn_pressed.png")) continue;
            const bool radio = image->property("id").toString().contains(QStringLiteral("radio"));
            if (radio && !radios) buttons.clear();
            radios = radios || radio;
            if (radio == radios) buttons.emplace_back(url == QStringLiteral("btn_pressed.png"), WordsOn(screen, image, host));
        }
        std::vector<std::string> chosen;
        for (const auto& [on, words] : buttons)
            if (on) chosen.push_back(words);
        const std::size_t choices = buttons.size();
        if (choices < 2) return;
        std::string words;
        for (const std::string& w : chosen) words += (words.empty() ? "" : " ") + w;
        for (QWidget* widget : screen->labels) {
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget);
            if (label == nullptr || Look(label, host).empty()) continue;
            const std::string name = label->drawnText().simplified().toStdString();
            if (!name.empty() && (claims["list"].count(Plain(name)) != 0 || claims["tile"].count(Plain(name)) != 0))
                claim("page", name, id + " " + screen->screenWidget->objectName().toStdString(), words);
        }
    }

    void pageFault(const std::string& page, const std::string& control, const std::string& check,
                   const std::string& text) {
        pageFaults.emplace(page + " " + control + " " + check, std::vector<std::string>{page, control, check, text});
    }

    std::vector<std::string> requests;
    talvo::test::SampleCameraStandIn cameras;
    talvo::test::LogCapture log;
    std::set<std::string> ambient;
    std::string seed;
    std::function<void()> seedStart, seedEnd;
    bool walkKnown = false;
    std::map<std::string, std::string> seedPages;                     // seed -> its first page
    std::map<std::string, std::vector<std::string>> paths;           // page -> steps from its seed's first page
    std::map<std::string, std::map<std::string, std::string>> edges;  // page -> step -> page
    std::set<std::string> tapped, unreachable, explored;
    std::vector<CrawlTap> taps;
    std::map<std::string, std::vector<std::string>> pageFaults;  // page, control, check, text
    struct Claim {
        std::string where, words;
        int epoch = -1;
        std::string seenOn;  // the page
    };
    std::map<std::string, std::map<std::string, Claim>> claims;  // kind -> control -> claim
    int epoch = 0;
    std::vector<CrawlException> exceptions = ReadCrawlExceptions();
};

// The drive and park page of the sample vehicle has more cards than its right
// column holds: the column shows its scroll bar, whose down arrow brings the
// cards below the edge (up to Rear Automatic Braking) into view; the left
// column, whose cards fit, shows none.
TEST_F(SampleCrawl, TheDriveAndParkColumnShowsThatItScrolls) {
    tap("vc_home", "img_see_more_controls");
    tap("vc_home_cards", "home_card_2");
    ASSERT_TRUE(Shown("6009"));
    RhmiWidget::Screen* page = screenNamed(QStringLiteral("vc_drive_park"));
    ASSERT_NE(page, nullptr);
    auto* column = qobject_cast<vz_widgets::ListWidget*>(page->lists.value("6009_virtual_drive_park_list2_view"));
    QWidget* bar = page->scrollBars.value(QStringLiteral("virtual_drive_park_list2_view_scroll"));
    QWidget* leftBar = page->scrollBars.value(QStringLiteral("virtual_drive_park_list_view_scroll"));
    ASSERT_TRUE(column != nullptr && bar != nullptr && leftBar != nullptr);
    column->grab();
    ASSERT_LT(column->lastVisibleRow() + 1, column->rowCount()) << "cards below the edge";
    EXPECT_TRUE(bar->isVisible()) << "the column shows that it scrolls";
    EXPECT_FALSE(leftBar->isVisible()) << "the left column's cards fit";
    // The down arrow at the bar's foot, as a finger taps it.
    TapAt(bar, QPoint(bar->width() / 2, bar->height() - 4));
    settleAll();
    column->grab();
    EXPECT_EQ(column->lastVisibleRow() + 1, column->rowCount()) << "the last card in view";
    const QString last = column->labelText(column->rowCount(), QStringLiteral("primary"));
    EXPECT_EQ(last.toStdString(), "Rear Automatic Braking");
}

// The pages that lead nowhere by touch: no tap of theirs reaches a seed's
// first page (the controls home and what the vehicle opens over it).
std::vector<std::string> CrawlDeadEnds(const std::map<std::string, std::map<std::string, std::string>>& edges,
                                       const std::set<std::string>& pages, const std::set<std::string>& starts) {
    std::set<std::string> out(starts.begin(), starts.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [page, steps] : edges) {
            if (out.count(page) != 0) continue;
            for (const auto& [step, next] : steps)
                if (out.count(next) != 0) {
                    out.insert(page);
                    grew = true;
                    break;
                }
        }
    }
    std::vector<std::string> dead;
    for (const std::string& page : pages)
        if (out.count(page) == 0) dead.push_back(page);
    return dead;
}

std::string CrawlJoined(const std::vector<std::string>& items, const char* separator = "; ") {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

std::vector<std::string> CrawlNumbers(const std::vector<std::int32_t>& numbers) {
    std::vector<std::string> out;
    for (std::int32_t n : numbers) out.push_back(std::to_string(n));
    return out;
}

// A cell of the table: tabs and line ends are spaces there.
std::string CrawlCell(std::string text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// An auxiliary switch's card switches it wherever a finger meets it, its name
// as its picture: the name lets the touch through to the card, which takes
// the switch's press and release.
TEST_F(SampleCrawl, AnAuxiliarySwitchCardSwitchesWhereItsNameIs) {
    openAuxiliarySwitches();
    if (HasFatalFailure()) return;
    RhmiWidget::Screen* page = screenNamed(QStringLiteral("vc_aux_switches"));
    ASSERT_NE(page, nullptr);
    QWidget* name = page->widgetsByName.value(QStringLiteral("dyn_virtualcontrols_1_8_v_aux1"));
    ASSERT_NE(name, nullptr);
    QWidget* host = display();
    const QPoint at = name->mapTo(host, QPoint(8, name->height() / 2));
    QWidget* top = host->childAt(at);
    ASSERT_NE(top, nullptr);
    requests.clear();
    TapAt(top, top->mapFrom(host, at));
    settleAll();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const std::string& sent) { return sent.rfind("VirtCtlAccCkt1Req=", 0) == 0; }))
        << CrawlJoined(requests);
}

TEST_F(SampleCrawl, EveryControlOfEveryPageAnswers) {
    // What stays from the start (the bars, the indicators), once a snack bar
    // the sample vehicle's arrival brought has gone.
    driver.advance(15000);
    settleAll();
    ASSERT_TRUE(Shown("6001"));
    ambient = shownIds();
    ambient.erase("6001");
    crawlSeed("the controls home", nullptr, nullptr);
    // What the vehicle opens over the home: the PIN page, the rear camera in
    // reverse, each park-assist status that the park-assist module reports
    // with an effect, and the options of a stored garage-door remote.
    crawlSeed("the vehicle asks for the PIN", [this] { deliver({{"VirtKeyPinToStrtScrnReq", 1}}); },
              [this] { deliver({{"VirtKeyPinToStrtScrnReq", 0}}); });
    crawlSeed("reverse gear", [this] { deliver({{"VMMP_VehMtnMvmtStatAuth", 3}}); },
              [this] { deliver({{"VMMP_VehMtnMvmtStatAuth", 0}}); });
    const int statuses[] = {61, 60, 1,  2,  3,  4,  6,  7,  8,  9,  15, 16, 18, 19, 21, 22, 23, 24, 26, 27, 28,
                            29, 30, 31, 32, 33, 57, 58, 65, 34, 35, 36, 37, 39, 40, 41, 42, 45, 54, 55, 66, 38,
                            47, 48, 49, 50, 52};
    for (int status : statuses)
        crawlSeed("park-assist status " + std::to_string(status),
                  [this, status] { deliver({{"APAWI_FcsReq", 2}, {"APAWI_WrnIndReq", status}}); },
                  [this] { deliver({{"APAWI_FcsReq", 0}, {"APAWI_WrnIndReq", 0}}); });
    {
        SampleRemote remote;
        settleAll();
        crawlSeed("a stored garage-door remote", nullptr, nullptr, true);
    }
    restart();

    // The faults the table of exceptions does not name.
    const auto excused = [&](const std::string& page, const std::string& control, const std::string& check) {
        for (const CrawlException& row : exceptions)
            if ((row.page == page || ("+" + page + "+").find("+" + row.page + "+") != std::string::npos) &&
                (row.control == "*" || row.control == control) && row.check == check) {
                row.used = true;
                return true;
            }
        return false;
    };
    std::vector<std::string> failures;
    for (CrawlTap& tap : taps)
        for (std::string& fault : tap.faults) {
            const std::string check = fault.substr(0, fault.find(':'));
            if (excused(tap.target.screenId, tap.target.key, check))
                fault += " (excused)";
            else
                failures.push_back(tap.target.screenId + " " + tap.target.key + ": " + fault);
        }
    std::set<std::string> pages, starts;
    for (const auto& [page, path] : paths) pages.insert(page);
    for (const auto& [seedName, first] : seedPages) starts.insert(first);
    for (const std::string& page : CrawlDeadEnds(edges, pages, starts))
        pageFault(page, "*", "no way out", "no tap leads back to the home or to what the vehicle opened");
    for (const std::string& page : unreachable)
        pageFault(page, "*", "unreachable", "the crawl could not come back to it by its path");
    for (const auto& [key, fault] : pageFaults)
        if (!excused(fault[0], fault[1], fault[2])) failures.push_back(fault[0] + " " + fault[1] + ": " + fault[3]);
    for (const CrawlException& row : exceptions)
        if (!row.used) failures.push_back("the exception " + row.page + " " + row.control + " " + row.check +
                                          " names nothing the crawl found");

    // The table of every page, control and answer.
    const QString folder = QStringLiteral(TALVO_BUILD_DIR "/sample_crawl");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile table(folder + QStringLiteral("/crawl.tsv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&table);
    out.setCodec("UTF-8");
    out << "seed\tpage\tscreen\tcontrol\twords\trequested\tanswered\tpage after\tshown changes\tlogged\t"
           "events\tfaults\n";
    for (const CrawlTap& tap : taps)
        out << QString::fromStdString(CrawlCell(tap.seed) + "\t" + tap.page + "\t" + tap.target.screenId + " " +
                                      tap.target.screen + "\t" + CrawlCell(tap.target.key) + "\t" +
                                      CrawlCell(tap.target.words) + "\t" + CrawlCell(CrawlJoined(tap.requests)) +
                                      "\t" + CrawlCell(CrawlJoined(tap.answers)) + "\t" + tap.pageAfter + "\t" +
                                      std::to_string(tap.changed.size()) + "\t" + std::to_string(tap.notes.size()) +
                                      "\t" + CrawlJoined(CrawlNumbers(tap.events), " ") + "\t" +
                                      CrawlCell(CrawlJoined(tap.faults)) +
                                      (tap.drawnUnusable ? CrawlCell(std::string(tap.faults.empty() ? "" : "; ") +
                                                                     "drawn unusable (greyed)")
                                                         : std::string()) +
                                      "\n");
    for (const auto& [key, fault] : pageFaults)
        out << QString::fromStdString("\t" + fault[0] + "\t" + fault[0] + "\t" + fault[1] + "\t\t\t\t\t\t\t\t" +
                                      CrawlCell(fault[2] + ": " + fault[3]) + "\n");
    table.close();
    std::printf("The crawl tapped %zu controls on %zu pages; its table: %s/crawl.tsv\n", taps.size(), pages.size(),
                folder.toUtf8().constData());
    EXPECT_TRUE(failures.empty()) << CrawlJoined(failures, "\n");
}

}  // namespace
