// The simulator window's "Events" page: a model-events header listed as a
// searchable table, from which a double-click fires the event's id into the
// window's event listener.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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
#include "app/settings_file.h"
#include "app/text_util.h"
#include "simulator/dev_simulation.h"
#include "simulator/events_header.h"

namespace plix {

namespace {

const char* const kEventsFilesKey = "EventsFiles";

// The simulator's own settings: an INI file named after the application,
// without extension, in the working directory. Something in its place that
// cannot be read as a regular file of a settings file's size (a folder; a
// FIFO, on which the settings reader would wait for good; a file of many
// megabytes) is named once and read as no keys; one that is not well-formed
// is named once and read as far as it can be. Neither is ever written.
QString SimulatorSettingsPath(SettingsFileState* checked = nullptr) {
    const QString path = QCoreApplication::applicationName();
    const SettingsFileState state = CheckSettingsFile(path);
    if (checked) *checked = state;
    if (!state.sound() && NameFileFaultOnce(QFileInfo(path).absoluteFilePath().toStdString(),
                                            state.problem.toStdString()))
        Logger("DevSimulation")
            .log(("Warning: " + path + " " + state.problem +
                  (state.read == FileRead::Unreadable
                       ? QStringLiteral(", the events file opened last is neither restored nor kept")
                       : QStringLiteral(", the events file opened last is not kept")))
                     .toStdString());
    return state.read == FileRead::Unreadable ? QString() : path;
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
    SettingsFileState state;
    SimulatorSettingsPath(&state);
    // The settings file keeps its other lines; one that is not sound was
    // named and is left as it is.
    QString error;
    if (state.sound() && !WriteSettingsValues(QCoreApplication::applicationName(), {{kEventsFilesKey, path}}, &error))
        Logger("DevSimulation")
            .log(("Warning: " + QCoreApplication::applicationName() + " " + error +
                  ", the events file opened last is not kept")
                     .toStdString());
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
    // A file far larger than a header of events is refused at once.
    const FileRead read =
        OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text, &error, kMostSettingsFileBytes);
    if (read == FileRead::Missing)
        Logger("DevSimulation").log(("Warning: " + path + " is missing, no events are listed").toStdString());
    if (read == FileRead::Unreadable)
        Logger("DevSimulation")
            .log(("Warning: " + path + " cannot be read (" + error + "), no events are listed").toStdString());
    if (read != FileRead::Ok) return rows;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Logger("DevSimulation")
            .log(("Warning: " + path + " cannot be read (" + file.errorString() + "), no events are listed")
                     .toStdString());
        return rows;
    }
    rows = ParseEventsHeader(bytes);
    // A file that is no header of events (a picture, a damaged copy) is
    // named, not shown as an empty list without a word.
    const std::ptrdiff_t notText = FirstByteNotText(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (rows.isEmpty())
        Logger("DevSimulation")
            .log(("Warning: " + path + " lists no events (no line NAME = ID,)" +
                  (notText >= 0 ? QStringLiteral(" and is not UTF-8 text (byte %1)").arg(notText) : QString()))
                     .toStdString());
    else if (notText >= 0)
        Logger("DevSimulation")
            .log(("Warning: " + path + " is not UTF-8 text (byte " + QString::number(notText) +
                  "); only its lines NAME = ID, are listed")
                     .toStdString());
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
