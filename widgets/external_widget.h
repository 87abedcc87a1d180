#pragma once
// Widgets from plug-in libraries. A plug-in derives its widget from
// IExternalWidget, which the program exports, and exports an unmangled entry
// point "CreateExternalWidget" that takes the parent object and returns the
// new widget (or null). The plug-in links against the program's own copy of
// the class (the program is linked with its symbols exported), so the class
// layout and the order of its virtual operations are part of the contract.
//
// Plug-ins load only by bare file name from the folders the caller names
// (the project's plug-in or asset folders), and only when the file's
// canonical path lies inside one of them; the working directory and the
// system library path are never searched. A loaded library stays loaded for
// the rest of the process.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "widgets/core_widget.h"

#define TALVO_EXPORT __attribute__((visibility("default")))

class QEvent;
class QObject;

class TALVO_EXPORT IExternalWidget : public core_widget::Widget {
public:
    explicit IExternalWidget(core_widget::Widget* parent);
    ~IExternalWidget() override;

    // A change of a dynamic property reaches setIntProperty(name, value as
    // int, 0 when it does not convert); every event then goes to the base.
    bool event(QEvent* e) override;

    // Keeps the place of the first own virtual slot; nothing in the program
    // calls it.
    virtual void reservedOperation() = 0;
    // A named value whose type is agreed per name with the plug-in. Returns 0.
    virtual int setProperty(const QString& name, const void* value);
    // A named integer value. The result is not used.
    virtual int setIntProperty(const QString& name, int value) = 0;

    // Qt's property setter stays reachable beside the named-value one.
    using QObject::setProperty;
};

// The entry point a plug-in exports under the name "CreateExternalWidget".
extern "C" {
typedef IExternalWidget* (*CreateExternalWidgetFunction)(QObject* parent);
}

// What LoadExternalWidget gives back: the created widget, owned by its Qt
// parent (the handle only watches it).
class TALVO_EXPORT ExternalWidgetHandle {
public:
    explicit ExternalWidgetHandle(IExternalWidget* widget) : mWidget(widget) {}
    IExternalWidget* widget() const { return mWidget.data(); }

private:
    QPointer<IExternalWidget> mWidget;
};

// The canonical path of a plug-in file named by a bare file name, looked up
// in the folders in order; empty when the name is refused (a path separator,
// "..", a drive or absolute path, or a file whose canonical path leaves its
// folder, or that is no regular file, a folder or a FIFO say: then the
// critical issue "ExternalWidget library refused" is reported with the
// reason) or when no folder holds the file; `why` then says which.
QString ResolvePluginFile(const QString& fileName, const QStringList& folders, QString* why = nullptr);

// Loads the plug-in named fileName from the folders (see ResolvePluginFile)
// and calls its entry point with parent. Null after a debug log line
// ("ExternalWidget library not loaded", "ExternalWidget loader symbol not
// resolved" or "ExternalWidget not loaded", with the quoted file name and the
// error text: for a name not resolved, why).
std::unique_ptr<ExternalWidgetHandle> LoadExternalWidget(const QString& fileName, QObject* parent,
                                                         const QStringList& folders);
