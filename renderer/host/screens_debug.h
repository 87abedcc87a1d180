#pragma once
// Debug views of the built screens: a process-wide tab window and the
// screens list, whose Visibility column shows or hides a screen widget
// directly.

#include <QAbstractTableModel>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QGridLayout;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace plix_widgets {

// The debug tab window; one per process, made on first use, never destroyed.
class DebugWidget : public QWidget {
    Q_OBJECT

public:
    static DebugWidget* instance();

    void addTab(QWidget* widget, const QString& label);
    QTabWidget* tabWidget() const { return mTabWidget; }

private:
    DebugWidget();

    QGridLayout* gridLayout = nullptr;
    QTabWidget* mTabWidget = nullptr;
};

struct ScreensDebugRow {
    QString screenText;
    QString secondText;
    QPointer<QObject> screenWidget;  // not owned
};

// Six columns: screen, visibility (checkable), view z-order, view, layer and
// display index. The middle three read the screen widget's properties.
class ScreensDebugModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void appendRow(const ScreensDebugRow& row);
    void clear();

    // Model resets driven from outside (the renderer's show and hide).
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

private:
    QWidget* widgetAt(const QModelIndex& index) const;

    QVector<ScreensDebugRow> mRows;
};

class ScreensDebugWidget : public QWidget {
    Q_OBJECT

public:
    explicit ScreensDebugWidget(QWidget* parent = nullptr);

    void addScreen(const QString& screenText, const QString& secondText, QObject* screenWidget);
    void clear();
    void beginReset();
    void endReset();

    QTableView* tableView() const { return mTableView; }
    ScreensDebugModel* model() const { return mModel; }

private:
    QGridLayout* gridLayout = nullptr;
    QTableView* mTableView = nullptr;
    QSortFilterProxyModel* mProxy = nullptr;
    ScreensDebugModel* mModel = nullptr;
};

}  // namespace plix_widgets
