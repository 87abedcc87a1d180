// Graphs (points, grid configuration, units, dotted level line) and drive
// tubes (shape and colours).

#include <cstring>

#include "renderer/operations/operation_support.h"
#include "widgets/drive_tube_widget.h"
#include "widgets/graph_widget.h"

using renderer::FoundOrReport;
using renderer::Match;
using renderer::TextArgument;
using renderer::VisitNamed;
using vz_widgets::DriveTubeWidget;
using vz_widgets::GraphConfiguration;
using vz_widgets::GraphWidget;

namespace {

// The three texts differ only in the word for the widget and its capital letter. Each operation
// keeps its own wording, so check which one it uses before merging them.
const QString kWidgetText = QStringLiteral("Failed to find \"%1\" Widget in any visible screen");
const QString kGraphText = QStringLiteral("Failed to find \"%1\" GraphWidget in any visible screen");
const QString kLowerWidgetText = QStringLiteral("Failed to find \"%1\" widget in any visible screen");

// The graph keeps its point index in 16 bits.
constexpr int kMaxGraphPoints = 32767;

// A 32-bit colour 0xRRGGBBAA as the "r,g,b,a" text the drive tube reads.
QString ColourText(std::uint32_t colour) {
    // Each arg call fills the lowest marker left, so the order of the calls fixes the order of the
    // channels. For example, 0xFF800040 gives "255,128,0,64". The value is unsigned, so the shift
    // by 24 brings in no sign bits.
    return QStringLiteral("%1,%2,%3,%4")
        .arg((colour >> 24) & 0xFF)
        .arg((colour >> 16) & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg(colour & 0xFF);
}

// Ties VisitNamed to the graphs map and drops the screen argument, so the operations below only
// supply what to do with a graph. The result tells whether a graph was found, not whether the
// action changed anything.
template <typename Apply>
bool VisitGraphs(const RhmiWidget& renderer, const QString& name, Apply&& apply) {
    return VisitNamed<GraphWidget>(renderer, &RhmiWidget::Screen::graphs, name, Match::All,
                                   [&](GraphWidget* graph, RhmiWidget::Screen*) { apply(graph); });
}

// The counterpart of VisitGraphs for the driveTubes map, with the same meaning of the result.
template <typename Apply>
bool VisitDriveTubes(const RhmiWidget& renderer, const QString& name, Apply&& apply) {
    return VisitNamed<DriveTubeWidget>(renderer, &RhmiWidget::Screen::driveTubes, name, Match::All,
                                       [&](DriveTubeWidget* tube, RhmiWidget::Screen*) { apply(tube); });
}

}  // namespace

int RhmiWidget::addGraphPoint(const char* widget, double value) {
    const QString name = TextArgument(widget);
    const bool found = VisitGraphs(*this, name, [&](GraphWidget* graph) { graph->addGraphPoint(value); });
    // The flag decides the return value, and the text is used for the report. The text is built
    // before the call, even when the graph was found.
    return FoundOrReport(found, QStringLiteral("Widget not found "), kWidgetText.arg(name));
}

int RhmiWidget::addGraphPoints(const char* widget, const double* values, int count) {
    const QString name = TextArgument(widget);
    // Counts the graph cannot index, and a missing array, are refused.
    const bool usable = count >= 0 && count <= kMaxGraphPoints && (values != nullptr || count == 0);
    // The short circuit keeps an unusable request away from the graphs. A count of 40000 is
    // refused here and answered just like an unknown name, while a count of 0 passes even with a
    // null array.
    const bool found =
        usable && VisitGraphs(*this, name, [&](GraphWidget* graph) { graph->addGraphPoints(values, count); });
    return FoundOrReport(found, QStringLiteral("Widget not found"), kWidgetText.arg(name));
}

int RhmiWidget::clearGraph(const char* widget) {
    const QString name = TextArgument(widget);
    // As in the other graph operations, the name is resolved on each call; no graph pointer is
    // kept between calls, so a screen may be built or dropped in between.
    const bool found = VisitGraphs(*this, name, [](GraphWidget* graph) { graph->clearGraph(); });
    return FoundOrReport(found, QStringLiteral("Widget not found clearGraph"), kGraphText.arg(name));
}

int RhmiWidget::setGraphUnits(const char* widget, int units) {
    const QString name = TextArgument(widget);
    const bool found = VisitGraphs(*this, name, [&](GraphWidget* graph) { graph->setGraphUnits(units); });
    return FoundOrReport(found, QStringLiteral("Widget not found setGraphUnits"), kGraphText.arg(name));
}

int RhmiWidget::setGraphLevel(const char* widget, double level) {
    // The name is converted once, ahead of the walk, and serves both the lookup and the failure
    // text.
    const QString name = TextArgument(widget);
    const bool found = VisitGraphs(*this, name, [&](GraphWidget* graph) { graph->setGraphLevel(level); });
    return FoundOrReport(found, QStringLiteral("Widget not found "), kWidgetText.arg(name));
}

int RhmiWidget::showGraphDottedLine(const char* widget) {
    const QString name = TextArgument(widget);
    const bool found = VisitGraphs(*this, name, [](GraphWidget* graph) { graph->showGraphDottedLine(); });
    return FoundOrReport(found, QStringLiteral("Widget not found showGraphDottedLine"), kLowerWidgetText.arg(name));
}

int RhmiWidget::hideGraphDottedLine(const char* widget) {
    const QString name = TextArgument(widget);
    const bool found = VisitGraphs(*this, name, [](GraphWidget* graph) { graph->hideGraphDottedLine(); });
    return FoundOrReport(found, QStringLiteral("Widget not found hideGraphDottedLine"), kLowerWidgetText.arg(name));
}

int RhmiWidget::getGraphConfiguration(const char* widget, void* record) {
    const QString name = TextArgument(widget);
    // If several graphs are visited, each overwrites the record in turn and the client sees the
    // configuration of the last one.
    const bool found = VisitGraphs(*this, name, [&](GraphWidget* graph) {
        // The braces zero the members first, so a field that the graph does not fill reaches the
        // client as zero and not as stack contents.
        GraphConfiguration configuration{};
        graph->getGraphConfiguration(configuration);
        // The client's buffer must hold sizeof(GraphConfiguration) bytes. A null record is allowed
        // and turns the call into a test of whether the graph exists.
        if (record != nullptr) std::memcpy(record, &configuration, sizeof configuration);
    });
    return FoundOrReport(found, QStringLiteral("Widget not found getGraphConfiguration"), kGraphText.arg(name));
}

int RhmiWidget::setGraphConfiguration(const char* widget, const void* record) {
    const QString name = TextArgument(widget);
    const bool found = VisitGraphs(*this, name, [&](GraphWidget* graph) {
        // The check sits inside the visit, so a null record leaves the graphs unchanged but still
        // counts as found when the name is known.
        if (record == nullptr) return;
        // Needs no zeroing, because the copy overwrites the whole object. It also spares the
        // client's record any alignment demand.
        GraphConfiguration configuration;
        std::memcpy(&configuration, record, sizeof configuration);
        graph->setGraphConfiguration(configuration);
    });
    return FoundOrReport(found, QStringLiteral("Widget not found setGraphConfiguration"), kGraphText.arg(name));
}

int RhmiWidget::setDriveTubeWidget(const char* widget, int first, int second, int third) {
    const QString name = TextArgument(widget);
    // The three numbers are handed on in the order given, with no range check at this level.
    const bool found =
        VisitDriveTubes(*this, name, [&](DriveTubeWidget* tube) { tube->setDriveTube(first, second, third); });
    return FoundOrReport(found, QStringLiteral("Widget not found setDriveTubeWidget"),
                  QStringLiteral("Failed to find widget \"%1\" in visible screens").arg(name));
}

int RhmiWidget::setDriveTubeInnerColor(const char* widget, int colour) {
    const QString name = TextArgument(widget);
    // The colour arrives as a signed int. The cast keeps its bits, so a red of 0x80 or more, which
    // makes the int negative, still comes out right.
    const QString text = ColourText(static_cast<std::uint32_t>(colour));
    const bool found = VisitDriveTubes(*this, name, [&](DriveTubeWidget* tube) {
        tube->setInnerColor(text);
        // Asks for a repaint after the new colour is stored; the other order would work too, since
        // Qt only schedules the paint, but the call itself has to stay with the change.
        tube->update();
    });
    return FoundOrReport(found, QStringLiteral("Widget not found setDriveTubeInnerColor"), kWidgetText.arg(name));
}

int RhmiWidget::setDriveTubeOuterColor(const char* widget, int colour) {
    const QString name = TextArgument(widget);
    const QString text = ColourText(static_cast<std::uint32_t>(colour));
    // The outer colour takes another route than the inner one: the same "r,g,b,a" text is applied
    // as a style sheet, with no update call here.
    const bool found =
        VisitDriveTubes(*this, name, [&](DriveTubeWidget* tube) { vz_widgets::ApplyRgbaStyleSheet(tube, text); });
    return FoundOrReport(found, QStringLiteral("Widget not found"), kWidgetText.arg(name));
}
