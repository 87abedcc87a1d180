/*
 * Finds a plug-in library by its bare name, loads it and asks its entry point for a widget.
 * LoadExternalWidget gets the path from ResolvePluginFile, which checks the name before it looks
 * at the disk and checks the first file found before it returns the canonical path. A failure
 * gives a null handle and a debug line; a refusal is reported as a critical issue as well.
 * IExternalWidget turns changes of dynamic properties into setIntProperty calls.
 */
#include "widgets/external_widget.h"

#include <unistd.h>

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QVariant>
#include <string>

#include "app/regular_file.h"
#include "widgets/critical_issue.h"

IExternalWidget::IExternalWidget(core_widget::Widget* parent) : core_widget::Widget(parent) {}

IExternalWidget::~IExternalWidget() = default;

bool IExternalWidget::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QString name = QString::fromLatin1(static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName());
        // Qt sends this event after the change, so the read gives the new value. A property that
        // was removed reads as an invalid variant and arrives as 0.
        setIntProperty(name, QObject::property(name.toLatin1().constData()).toInt());
    }
    return QWidget::event(e);
}

int IExternalWidget::setProperty(const QString&, const void*) { return 0; }

namespace {

bool IsBareFileName(const QString& name) {
    // The search for ".." covers the whole name, so "a..b.so" is refused as well.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String(".."))) return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    return !QDir::isAbsolutePath(name);
}

void Refuse(const QString& fileName, const QString& why) {
    ReportCriticalIssue(QStringLiteral("ExternalWidget library refused"),
                        QStringLiteral("\"%1\" (%2)").arg(fileName, why));
}

void LogFailure(const char* what, const QString& fileName, const QString& error) {
    qDebug().noquote() << what << QStringLiteral("\"%1\"").arg(fileName) << error;
}

}  // namespace

QString ResolvePluginFile(const QString& fileName, const QStringList& folders, QString* why) {
    const auto refuse = [&](const QString& reason) {
        Refuse(fileName, reason);
        if (why) *why = QStringLiteral("refused: %1").arg(reason);
        return QString();
    };
    if (!IsBareFileName(fileName)) return refuse(QStringLiteral("not a bare file name"));
    for (const QString& folder : folders) {
        // The result is empty for a folder that does not exist, which is then passed over. Links
        // in the folder's own path are resolved too, so the prefix test below compares two
        // canonical paths.
        const QString root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty()) continue;
        const QFileInfo file(root + QLatin1Char('/') + fileName);
        if (!file.exists()) continue;
        const QString canonical = file.canonicalFilePath();
        // A link in the folder that points elsewhere fails here. The slash matters: without it,
        // root "/p/lib" would also match "/p/library/x.so". A refusal ends the search, so later
        // folders are not tried.
        if (!canonical.startsWith(root + QLatin1Char('/'))) return refuse(QStringLiteral("outside the plug-in folder"));
        // A FIFO is looked at without waiting for a writer.
        FileRead state = FileRead::Ok;
        std::string kind;
        // The descriptor serves this check alone and is closed at once; on failure, kind supplies
        // the reason.
        const int fd = OpenRegularFile(QFile::encodeName(canonical).toStdString(), &state, &kind);
        if (fd < 0) return refuse(QString::fromLocal8Bit(kind.c_str()));
        ::close(fd);
        return canonical;
    }
    if (why) *why = QStringLiteral("no such file in the plug-in folders");
    return QString();
}

std::unique_ptr<ExternalWidgetHandle> LoadExternalWidget(const QString& fileName, QObject* parent,
                                                         const QStringList& folders) {
    QString why;
    const QString path = ResolvePluginFile(fileName, folders, &why);
    if (path.isEmpty()) {
        LogFailure("ExternalWidget library not loaded", fileName, why);
        return nullptr;
    }
    // Never unloaded: the library object goes, the code stays mapped.
    QLibrary library;
    library.setFileName(path);
    if (!library.load()) {
        LogFailure("ExternalWidget library not loaded", fileName, library.errorString());
        return nullptr;
    }
    auto create = reinterpret_cast<CreateExternalWidgetFunction>(library.resolve("CreateExternalWidget"));
    if (!create) {
        LogFailure("ExternalWidget loader symbol not resolved", fileName, library.errorString());
        return nullptr;
    }
    IExternalWidget* widget = create(parent);
    if (!widget) {
        LogFailure("ExternalWidget not loaded", fileName, library.errorString());
        return nullptr;
    }
    return std::make_unique<ExternalWidgetHandle>(widget);
}
