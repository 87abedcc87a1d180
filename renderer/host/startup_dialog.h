#pragma once
// The start-up dialog: lets the developer choose the project configuration
// file, checks that it and everything it names exist (red lines for what is
// missing) and starts by itself after a five-second countdown when nothing
// is missing. The chosen path is kept in the host settings.

#include <QDialog>
#include <QSettings>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimerEvent;

class StartUpDialog : public QDialog {
    Q_OBJECT

public:
    explicit StartUpDialog(bool startCountdown, QWidget* parent = nullptr);
    ~StartUpDialog() override;

    // Appends a red line for every missing item of the configuration at the
    // path, keeps the error flag and the countdown, and enables Start only
    // when nothing is missing.
    void runChecks(const QString& path);

    bool hasErrors() const { return mError; }
    // The project configuration the dialog starts with: the path in its
    // field, chosen or typed there (the settings file may not have kept it).
    QString projectPath() const;
    int countdown() const { return mCountdown; }

    // What "Select Configuration" asks for the file with: Qt's file chooser
    // unless another is put in (the tests answer it themselves). It gets the
    // folder to start in and returns the file chosen, or nothing.
    using ProjectChooser = std::function<QString(QWidget* parent, const QString& start)>;
    void setProjectChooser(ProjectChooser chooser) { mChooser = std::move(chooser); }

private slots:
    void on_mPbCancel_clicked();
    void on_mPbSelectProject_clicked();
    void on_mPbOk_clicked();
    void on_mChbkRunChecks_stateChanged(int state);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void buildForm();
    void reportMissing(const QString& label, const QString& path);
    // A line saying that the settings file did not take a choice, and why.
    void reportNotKept(const QString& error);
    void checkDirectory(const QString& label, const QString& path);
    void checkFile(const QString& label, const QString& path);

    std::unique_ptr<QSettings> mSettings;
    ProjectChooser mChooser;
    int mTimerId = -1;
    int mCountdown = 5;
    bool mError = false;
    QLineEdit* mLeHmiPath = nullptr;
    QPushButton* mPbSelectProject = nullptr;
    QCheckBox* mChbkRunChecks = nullptr;
    QPushButton* mPbOk = nullptr;
    QPushButton* mPbCancel = nullptr;
    QPlainTextEdit* mPteLog = nullptr;
};
