// The simulator window's "Events" page: a model-events header listed as a
// searchable table, from which a double-click fires the event's id into the
// window's event listener.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include "app/log.h"
#include "app/regular_file.h"
#include "simulator/dev_simulation.h"

namespace plix {

namespace {

const char* const kEventsFilesKey = "EventsFiles";

// The simulator's own settings: an INI file named after the application,
// without extension, in the working directory. Something in its place that
// cannot be read as a regular file (a folder; a FIFO, on which the settings
// reader would wait for good) is named once and read as no keys, and
// nothing is written to it.
QString SimulatorSettingsPath() {
    const QString path = QCoreApplication::applicationName();
    QString error;
    if (CheckRegularFile(path, &error) != FileRead::Unreadable) return path;
    static bool told = false;
    if (!told) {
        told = true;
        Logger("DevSimulation")
            .log(("Warning: " + path + " cannot be read (" + error +
                  "), the events file opened last is neither restored nor kept")
                     .toStdString());
    }
    return QString();
}

std::uint32_t EventId(const QString& idText) {
    bool ok = false;
    const std::uint32_t id = idText.toUInt(&ok, 10);
    return ok ? id : 0;
}

// Rows as high as their text needs; a table may shrink to its header (a
// row's height) and `rows` rows, no further.
void SetUpTable(QTableView* view, int rows) {
    const int rowHeight = view->fontMetrics().height() + 4;
    view->verticalHeader()->setMinimumSectionSize(rowHeight);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->setMinimumHeight((rows + 1) * rowHeight + 2 * view->frameWidth());
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSortingEnabled(true);
    view->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace

// ---------------------------------------------------------------------------
// EventModel

int DevSimulation::EventModel::rowCount(const QModelIndex& parent) const { return mRows.size(); }

int DevSimulation::EventModel::columnCount(const QModelIndex& parent) const { return 2; }

QVariant DevSimulation::EventModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= mRows.size()) return QVariant();
    if (index.column() == 0) return mRows.at(index.row()).first;
    if (index.column() == 1) return mRows.at(index.row()).second;
    return QVariant();
}

QVariant DevSimulation::EventModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0) return QStringLiteral("Event ID");
        if (section == 1) return QStringLiteral("Event Name");
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DevSimulation::EventModel::setRows(const QVector<EventRow>& rows) {
    beginResetModel();
    mRows = rows;
    endResetModel();
}

// ---------------------------------------------------------------------------
// The page

void DevSimulation::buildEventsPage() {
    // Made in the window, so that its rows are measured in the window's font.
    mEventsWidget = new QWidget(this);
    mEventsWidget->setObjectName(QStringLiteral("mEventsWidget"));
    auto* layout = new QVBoxLayout(mEventsWidget);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    mPbOpenEventsFile = new QPushButton(QStringLiteral("Click to open Events Header file"), mEventsWidget);
    mPbOpenEventsFile->setObjectName(QStringLiteral("mPbOpenEventsFile"));
    layout->addWidget(mPbOpenEventsFile);

    mLblFileName = new QLabel(QStringLiteral("<filename>"), mEventsWidget);
    mLblFileName->setObjectName(QStringLiteral("mLblFileName"));
    mLblFileName->setTextFormat(Qt::PlainText);
    layout->addWidget(mLblFileName);

    auto* search = new QHBoxLayout();
    search->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* searchLabel = new QLabel(QStringLiteral("Search -->"), mEventsWidget);
    searchLabel->setObjectName(QStringLiteral("label"));
    search->addWidget(searchLabel);
    mLeSearchEvent = new QLineEdit(mEventsWidget);
    mLeSearchEvent->setObjectName(QStringLiteral("mLeSearchEvent"));
    search->addWidget(mLeSearchEvent);
    layout->addLayout(search);

    mTableView = new QTableView(mEventsWidget);
    mTableView->setObjectName(QStringLiteral("mTableView"));
    // The events table takes most of the page: at the window's opening size
    // it shows ten events and more, the used events and the log a few lines.
    SetUpTable(mTableView, 10);
    layout->addWidget(mTableView, 6);

    auto* usedLabel = new QLabel(QStringLiteral("Used Events"), mEventsWidget);
    usedLabel->setObjectName(QStringLiteral("label_2"));
    layout->addWidget(usedLabel);

    mRecentTableView = new QTableView(mEventsWidget);
    mRecentTableView->setObjectName(QStringLiteral("mRecentTableView"));
    SetUpTable(mRecentTableView, 1);
    mRecentTableView->horizontalHeader()->setProperty("showSortIndicator", true);
    layout->addWidget(mRecentTableView, 1);

    mTeEventLog = new QTextEdit(mEventsWidget);
    mTeEventLog->setObjectName(QStringLiteral("mTeEventLog"));
    mTeEventLog->setReadOnly(true);
    // The newest lines only: events sent for as long as the program runs cost
    // neither memory nor layout time without end.
    mTeEventLog->document()->setMaximumBlockCount(1000);
    mTeEventLog->setMinimumHeight(2 * mTeEventLog->fontMetrics().lineSpacing() + 2 * mTeEventLog->frameWidth() +
                                  2 * static_cast<int>(mTeEventLog->document()->documentMargin()));
    layout->addWidget(mTeEventLog, 1);
}

void DevSimulation::setUpEventsPage() {
    mEventsModel = new EventModel(this);
    mUsedEventsModel = new EventModel(this);
    mEventsFilter = new QSortFilterProxyModel(this);
    mEventsFilter->setSourceModel(mEventsModel);
    mEventsFilter->setFilterKeyColumn(-1);
    mEventsFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);

    mTableView->setModel(mEventsFilter);
    mRecentTableView->setModel(mUsedEventsModel);

    connect(mPbOpenEventsFile, &QPushButton::clicked, this, &DevSimulation::openEventsFile);
    connect(mTableView, &QTableView::doubleClicked, this, &DevSimulation::onEventDoubleClicked);
    connect(mRecentTableView, &QTableView::doubleClicked, this, &DevSimulation::onUsedEventDoubleClicked);
    connect(mLeSearchEvent, &QLineEdit::textChanged, this, &DevSimulation::onSearchTextChanged);

    const QString stored = QSettings(SimulatorSettingsPath(), QSettings::IniFormat).value(kEventsFilesKey).toString();
    if (!stored.isEmpty()) loadEventsFile(stored);
}

void DevSimulation::setEventListener(EventListener listener) { mEventListener = std::move(listener); }

void DevSimulation::openEventsFile() {
    // The dialog starts in the run folder, where the project's model-events
    // header lies (sample/ModelEvents.h in the sample).
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open ModelEvents File"),
                                                      QDir::currentPath(),
                                                      QStringLiteral("ModelEvents File (*.h)"));
    if (path.isEmpty()) return;
    QSettings(SimulatorSettingsPath(), QSettings::IniFormat).setValue(kEventsFilesKey, path);
    loadEventsFile(path);
}

void DevSimulation::loadEventsFile(const QString& path) {
    mLblFileName->setText(path);
    mTeEventLog->clear();
    // Paint the label and the empty log before reading; a click queued
    // meanwhile waits for the load to finish.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mEventsModel->setRows(readEventsFile(path));
    mUsedIds.clear();
    mUsedRows.clear();
    mUsedEventsModel->setRows(QVector<EventRow>());
    mLeSearchEvent->clear();
}

QVector<DevSimulation::EventRow> DevSimulation::readEventsFile(const QString& path) {
    QVector<EventRow> rows;
    QFile file(path);
    QString error;
    const FileRead read = OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text, &error);
    if (read == FileRead::Unreadable)
        Logger("DevSimulation")
            .log(("Warning: " + path + " cannot be read (" + error + "), no events are listed").toStdString());
    if (read != FileRead::Ok) return rows;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QStringList lines = stream.readAll().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        QStringList tokens = line.trimmed().split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (tokens.size() < 3 || !tokens.at(2).endsWith(QLatin1Char(','))) continue;
        QString id = tokens.at(2);
        id.chop(1);
        rows.append(EventRow(id, tokens.at(0)));
    }
    return rows;
}

void DevSimulation::onSearchTextChanged(const QString& text) { mEventsFilter->setFilterWildcard(text); }

void DevSimulation::onEventDoubleClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int row = index.row();
    const QModelIndex nameIndex = mEventsFilter->mapToSource(mEventsFilter->index(row, 1));
    const QModelIndex idIndex = mEventsFilter->mapToSource(mEventsFilter->index(row, 0));
    const QString name = mEventsModel->data(nameIndex).toString();
    const QString idText = mEventsModel->data(idIndex).toString();
    const std::uint32_t id = EventId(idText);
    if (!mUsedIds.contains(id)) {
        mUsedIds.insert(id);
        mUsedRows.append(EventRow(idText, name));
        mUsedEventsModel->setRows(mUsedRows);
    }
    fireEvent(name, static_cast<std::int32_t>(id));
}

void DevSimulation::onUsedEventDoubleClicked(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= mUsedEventsModel->rows().size()) return;
    const EventRow used = mUsedEventsModel->rows().at(index.row());
    fireEvent(used.second, static_cast<std::int32_t>(EventId(used.first)));
}

void DevSimulation::fireEvent(const QString& name, std::int32_t id) {
    const QString line = QStringLiteral("Event %1(%2)").arg(name).arg(id);
    if (mEventListener)
        mTeEventLog->append(line);
    else
        mTeEventLog->append(QStringLiteral("Event Listener Not set, ignoring event %1").arg(line));
    // Show the line before the listener runs; clicks wait for the firing to end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (mEventListener) {
        // A copy: the listener may replace itself.
        const EventListener listener = mEventListener;
        listener(id);
    }
}

}  // namespace plix
