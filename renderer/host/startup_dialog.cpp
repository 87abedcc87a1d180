/*
 * Builds the start-up form in code and decides whether its project may start. The constructor, a
 * newly chosen file and Start all go through runChecks, which passes what is missing to
 * reportMissing; that sets mError and stops the countdown, and Start is then enabled or disabled
 * from the flag. When the countdown runs out it calls the Start slot itself, so a start without a
 * click passes the same checks. Settings are read through mSettings but written straight into the
 * file, so sync() follows each write.
 */
#include "renderer/host/startup_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimerEvent>

#include "description/project/configuration.h"
#include "renderer/host/zerm_settings.h"

// The order matters. The settings are opened before buildForm connects the slots, because filling
// the box can call on_mChbkRunChecks_stateChanged, which reads them. The timer starts before the
// checks so that reportMissing has an id to stop; no tick can arrive until an event loop runs.
StartUpDialog::StartUpDialog(bool startCountdown, QWidget* parent) : QDialog(parent) {
    mSettings = host::OpenZermSettings();
    mTimerId = -1;
    mCountdown = 5;
    mError = false;
    buildForm();
    mLeHmiPath->setText(host::GetZermSourcePath(*mSettings));
    mChbkRunChecks->setCheckState(static_cast<Qt::CheckState>(host::GetRunChecks(*mSettings)));
    if (startCountdown) mTimerId = startTimer(1000);
    runChecks(mLeHmiPath->text());
    if (mError && mTimerId != -1) {
        killTimer(mTimerId);
        mTimerId = -1;
    }
}

// Reads nothing more and writes nothing: what it stores is written at once.
StartUpDialog::~StartUpDialog() = default;

QString StartUpDialog::projectPath() const { return mLeHmiPath->text(); }

void StartUpDialog::buildForm() {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("StartUpDialog"));
    setEnabled(true);
    resize(842, 376);
    setWindowTitle(QStringLiteral("Dialog"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    mLeHmiPath = new QLineEdit(this);
    mLeHmiPath->setObjectName(QStringLiteral("mLeHmiPath"));
    grid->addWidget(mLeHmiPath, 0, 0, 1, 3);
    mPbSelectProject = new QPushButton(QStringLiteral("Select Configuration"), this);
    mPbSelectProject->setObjectName(QStringLiteral("mPbSelectProject"));
    grid->addWidget(mPbSelectProject, 0, 4);
    mChbkRunChecks = new QCheckBox(QStringLiteral("RunChecks"), this);
    mChbkRunChecks->setObjectName(QStringLiteral("mChbkRunChecks"));
    mChbkRunChecks->setEnabled(true);
    grid->addWidget(mChbkRunChecks, 3, 0);
    auto* buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("gridLayout"));
    mPbOk = new QPushButton(QStringLiteral("Start"), this);
    mPbOk->setObjectName(QStringLiteral("mPbOk"));
    buttons->addWidget(mPbOk, 0, 0);
    mPbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    mPbCancel->setObjectName(QStringLiteral("mPbCancel"));
    buttons->addWidget(mPbCancel, 0, 1);
    grid->addLayout(buttons, 3, 3, 1, 2);
    auto* label = new QLabel(QStringLiteral("Errors"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 6, 0);
    mPteLog = new QPlainTextEdit(this);
    mPteLog->setObjectName(QStringLiteral("mPteLog"));
    mPteLog->setEnabled(true);
    mPteLog->setReadOnly(true);
    grid->addWidget(mPteLog, 7, 0, 1, 5);

    setTabOrder(mPbOk, mLeHmiPath);
    setTabOrder(mLeHmiPath, mPbSelectProject);
    setTabOrder(mPbSelectProject, mChbkRunChecks);
    setTabOrder(mChbkRunChecks, mPbCancel);
    // Connects slots such as on_mPbOk_clicked by matching the middle part with a child's object
    // name, so it must follow the naming above; renaming only one side breaks the link without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
}

// Each tick shows the count, then lowers it: from 5, ticks one to five show Start (5) to Start
// (1), and the sixth, finding 0, starts.
void StartUpDialog::timerEvent(QTimerEvent* event) {
    // Another id means a countdown abandoned by setting mTimerId to -1, as
    // on_mPbSelectProject_clicked does; the event is then the only place that still knows which
    // timer to kill.
    if (event->timerId() != mTimerId) {
        mPbOk->setText(QStringLiteral("Start"));
        killTimer(event->timerId());
        return;
    }
    if (mCountdown == 0) {
        mPbOk->setText(QStringLiteral("Start"));
        killTimer(mTimerId);
        // Cleared before the slot runs, so that a failing check does not kill the same timer
        // again.
        mTimerId = -1;
        on_mPbOk_clicked();
        return;
    }
    mPbOk->setText(QStringLiteral("Start (%1)").arg(mCountdown));
    --mCountdown;
}

void StartUpDialog::on_mPbSelectProject_clicked() {
    // The countdown ends at its next tick, whether or not a file is chosen.
    mTimerId = -1;
    const QString start = host::GetZermSourcePath(*mSettings);
    // The chooser can run its own event loop, where a tick still arrives; with mTimerId already -1
    // that tick ends the countdown instead of starting the project behind the open chooser.
    const QString name = mChooser ? mChooser(this, start)
                                  : QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open Project Config"), start,
                                                                 QStringLiteral("*.xml"));
    if (name.isEmpty()) return;
    // runChecks sets the flag but does not clear it, so without this an earlier error would keep
    // Start disabled for a good file. The log is emptied before the write so that a line from
    // reportNotKept stays visible.
    mError = false;
    mPteLog->clear();
    QString error;
    if (!host::SetZermSourcePath(name, &error)) reportNotKept(error);
    mSettings->sync();  // reads what was written
    mLeHmiPath->setText(name);
    runChecks(name);
}

// Checks again because the field may have been edited, or files removed, since the last run;
// accept() is reached only with mError unset.
void StartUpDialog::on_mPbOk_clicked() {
    runChecks(mLeHmiPath->text());
    if (!mError) {
        accept();
        return;
    }
    if (mTimerId != -1) killTimer(mTimerId);
    mTimerId = -1;
}

// A path or box state already written to the settings file stays there.
void StartUpDialog::on_mPbCancel_clicked() { reject(); }

// With 2 stored, the constructor's setCheckState emits 2 and the comparison ends the call; a later
// click emits 0, which differs and is written.
void StartUpDialog::on_mChbkRunChecks_stateChanged(int state) {
    // The stored state put in the box is not written back.
    if (state == host::GetRunChecks(*mSettings)) return;
    QString error;
    if (!host::SetRunChecks(state, &error)) reportNotKept(error);
    mSettings->sync();
}

void StartUpDialog::reportNotKept(const QString& error) {
    // Not an error of the project: Start stays as the checks leave it, and
    // starts with the configuration in the field.
    const QString why =
        QStringLiteral("not written, as it %1; the configuration chosen is used for this start only")
            .arg(error)
            .toHtmlEscaped();
    mPteLog->appendHtml(QStringLiteral("<a style=\"color:Red;\">%1:%2</a>").arg(host::ZermSettingsPath(), why));
}

void StartUpDialog::reportMissing(const QString& label, const QString& path) {
    // The two-argument arg() fills both places in one pass, so a path that itself contains %1 or
    // %2 is not substituted into.
    mPteLog->appendHtml(QStringLiteral("<a style=\"color:Red;\">%1:%2</a>").arg(label, path));
    mError = true;
    if (mTimerId != -1) killTimer(mTimerId);
    mTimerId = -1;
}

void StartUpDialog::checkDirectory(const QString& label, const QString& path) {
    if (!QFileInfo(path).isDir()) reportMissing(label, path);
}

void StartUpDialog::checkFile(const QString& label, const QString& path) {
    if (!QFileInfo(path).isFile()) reportMissing(label, path);
}

// Does not stop at the first missing item, so one run lists them all; even when the document has a
// problem, the paths that were read from it are still checked.
void StartUpDialog::runChecks(const QString& path) {
    if (path.isEmpty()) {
        // Why there is none to check: the settings file names none (or could
        // not be read), or the field was emptied.
        const QString why = host::GetZermSourcePath(*mSettings).isEmpty() ? host::NoProjectReason()
                                                                           : QStringLiteral("none is chosen");
        reportMissing(QStringLiteral("Configuration"),
                      (why + QStringLiteral("; choose one with Select Configuration")).toHtmlEscaped());
    } else if (!QFileInfo::exists(path)) {
        reportMissing(QStringLiteral("Configuration"), path);
    } else {
        std::shared_ptr<vz_xml::Configuration> configuration = vz_xml::Configuration::load(path, QString());
        const vz_xml::Configuration& c = *configuration;
        // A file that cannot be read whole is refused at the start.
        if (!c.documentProblem().isEmpty())
            reportMissing(QStringLiteral("Configuration"),
                          QStringLiteral("%1 %2").arg(path, c.documentProblem()).toHtmlEscaped());
        for (const vz_xml::DisplaySet& set : c.displaySets()) {
            for (const vz_xml::ThemeEntry& theme : set.themes) {
                for (const QString& p : theme.assetPaths) checkDirectory(QStringLiteral("Assets Path"), c.projectPath(p));
                for (const QString& p : theme.fontPaths) checkDirectory(QStringLiteral("Fonts Path"), c.projectPath(p));
                for (const QString& p : theme.variablePaths)
                    checkDirectory(QStringLiteral("Variable Path"), c.projectPath(p));
            }
        }
        for (const QString& p : c.renderer.vzXmlPaths) checkDirectory(QStringLiteral("VzXml Path"), c.projectPath(p));
        for (const QString& p : c.renderer.variablePaths)
            checkDirectory(QStringLiteral("Global Variable Path"), c.projectPath(p));
        for (const vz_xml::DisplaySet& set : c.displaySets()) {
            for (const vz_xml::DisplayRef& ref : set.displayRefs) {
                const vz_xml::DisplayEntry& display = c.displayEntry(ref.referenceId);
                for (const QString& p : display.vzXmlPaths) checkDirectory(QStringLiteral("VZXML Path"), c.projectPath(p));
                // Sits inside the loop over displays because the file depends on both the set and
                // the display. The folder is therefore tested once per display: missing in a set
                // of three, it gives three lines.
                if (set.qnxConfigPath.present) {
                    checkDirectory(QStringLiteral("QnxConfigPath Path"), c.projectPath(set.qnxConfigPath.srcPath));
                    checkFile(QStringLiteral("QnxConfigPath Path"), c.qnxConfigPath(set, display));
                }
            }
        }
        const QStringList strings = c.stringFiles();
        // An empty list would pass the loop below without a word, so it counts as an error itself.
        if (strings.isEmpty()) reportMissing(QStringLiteral("Strings Filename"), QStringLiteral("not specified"));
        for (const QString& file : strings) checkFile(QStringLiteral("Strings Filename"), file);
    }
    mPbOk->setEnabled(!mError);
}
