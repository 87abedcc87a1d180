/*
 * Lists the built screens in a sortable table and lets a person show or hide each one by its check
 * box. ScreensDebugWidget::addScreen() appends a row to the model, and the table shows the model
 * through a sorting proxy. The rows hold only texts and a guarded pointer, so visibility, z-order,
 * view and layer are read from the live screen widget each time a cell is asked for. A separate
 * window, one per process, collects debug pages as tabs.
 */
#include "renderer/host/screens_debug.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>

#include "renderer/host/geometry_keepers.h"

namespace plix_widgets {

namespace {

// The order is that of the table's columns and of the titles in headerData(); kColumnCount has to
// stay last, as it sizes both.
enum Column { kScreen, kVisibility, kZOrder, kView, kLayer, kDisplayIndex, kColumnCount };

QGridLayout* BareGrid(QWidget* widget) {
    auto* layout = new QGridLayout(widget);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace

DebugWidget* DebugWidget::instance() {
    // Made on the first call, so the QApplication must exist by then. Held by pointer, so no
    // widget is destroyed among the statics at exit, when the application may be gone.
    static DebugWidget* const window = new DebugWidget;
    return window;
}

DebugWidget::DebugWidget() : QWidget(nullptr) {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("DebugWidget"));
    resize(400, 300);
    gridLayout = BareGrid(this);
    mTabWidget = new QTabWidget(this);
    mTabWidget->setObjectName(QStringLiteral("mTabWidget"));
    gridLayout->addWidget(mTabWidget, 0, 0);
    mTabWidget->setCurrentIndex(-1);
    setWindowTitle(QStringLiteral("Debug Widget"));
}

void DebugWidget::addTab(QWidget* widget, const QString& label) { mTabWidget->addTab(widget, label); }

// A valid parent is a cell, and cells of a table have no children.
int ScreensDebugModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mRows.size(); }

int ScreensDebugModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

// The row must be in range, which data() and setData() check first. Null when the screen is gone
// or is no widget.
QWidget* ScreensDebugModel::widgetAt(const QModelIndex& index) const {
    return qobject_cast<QWidget*>(mRows.at(index.row()).screenWidget.data());
}

QVariant ScreensDebugModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= mRows.size()) return {};
    const ScreensDebugRow& row = mRows.at(index.row());
    if (role == Qt::DisplayRole) {
        // Null once the screen is destroyed: its row stays with both texts, while the three
        // property cells turn empty and the box unticked.
        const QObject* widget = row.screenWidget.data();
        switch (index.column()) {
            case kScreen:
                return row.screenText;
            case kVisibility:
                return QStringLiteral("Visibility");
            case kZOrder:
                return widget ? widget->property("ZOrder") : QVariant();
            case kView:
                return widget ? widget->property("View") : QVariant();
            case kLayer:
                return widget ? widget->property("Layer") : QVariant();
            case kDisplayIndex:
                return row.secondText;
            default:
                return {};
        }
    }
    if (role == Qt::CheckStateRole && index.column() == kVisibility) {
        const QWidget* widget = widgetAt(index);
        // isVisible() also depends on the ancestors, so a screen inside a hidden parent reads as
        // unticked even after it was told to show.
        return static_cast<int>(widget && widget->isVisible() ? Qt::Checked : Qt::Unchecked);
    }
    return {};
}

QVariant ScreensDebugModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kHeaders[kColumnCount] = {"Screen", "Visibility", "View ZOrder",
                                                       "View",   "Layer",      "Display Index"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumnCount)
        return QString::fromLatin1(kHeaders[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ScreensDebugModel::flags(const QModelIndex& index) const {
    if (index.isValid() && index.column() == kVisibility)
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    return QAbstractTableModel::flags(index);
}

bool ScreensDebugModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != kVisibility ||
        index.row() >= mRows.size())
        return QAbstractTableModel::setData(index, value, role);
    bool converted = false;
    const int state = value.toInt(&converted);
    // Only Qt::Checked (2) shows the screen; a partial check (1) or a value that is no number
    // hides it. With the widget gone nothing changes, yet the edit still counts as handled.
    if (QWidget* widget = widgetAt(index)) widget->setVisible(converted && state == Qt::Checked);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::CheckStateRole});
    return true;
}

void ScreensDebugModel::appendRow(const ScreensDebugRow& row) {
    // First and last new row are the same: with three rows present, row 3 is announced. The call
    // has to come before the append so that the proxy and view keep in step.
    beginInsertRows(QModelIndex(), mRows.size(), mRows.size());
    mRows.append(row);
    endInsertRows();
}

void ScreensDebugModel::clear() {
    beginResetModel();
    mRows.clear();
    endResetModel();
}

ScreensDebugWidget::ScreensDebugWidget(QWidget* parent) : QWidget(parent) {
    mProxy = new QSortFilterProxyModel(this);
    mModel = new ScreensDebugModel(this);
    mProxy->setSourceModel(mModel);

    if (objectName().isEmpty()) setObjectName(QStringLiteral("ScreensDebugWidget"));
    resize(400, 300);
    gridLayout = BareGrid(this);
    mTableView = new QTableView(this);
    mTableView->setObjectName(QStringLiteral("mTableView"));
    mTableView->setSortingEnabled(true);
    // The view works on the proxy, so its indexes are the proxy's and need mapToSource() before
    // they are used with mModel.
    mTableView->setModel(mProxy);
    gridLayout->addWidget(mTableView, 0, 0);
    setWindowTitle(QStringLiteral("Form"));

    setWindowTitle(QStringLiteral("Screens Debug Widget"));
    setObjectName(QStringLiteral("Screens Debug Widget"));
    new RestoreGeometry(this);
}

// Sorts again after each added row, which replaces an order picked by a click on a header. Rows
// end up by layer, then view, then z-order: layer 1, view 3, z-order 0 comes before layer 2, view
// 1, z-order 0.
void ScreensDebugWidget::addScreen(const QString& screenText, const QString& secondText, QObject* screenWidget) {
    mModel->appendRow({screenText, secondText, screenWidget});
    // The proxy sorts stably: the last key sorted by ends up the major one.
    for (int column : {kZOrder, kView, kLayer}) mTableView->sortByColumn(column, Qt::AscendingOrder);
    mTableView->resizeColumnsToContents();
}

void ScreensDebugWidget::clear() { mModel->clear(); }
// Needs a matching endReset(). The rows are kept; the reset makes the view read every cell anew,
// which picks up screens shown or hidden elsewhere, as the model sends no signal for those.
void ScreensDebugWidget::beginReset() { mModel->beginReset(); }
void ScreensDebugWidget::endReset() { mModel->endReset(); }

}  // namespace plix_widgets
