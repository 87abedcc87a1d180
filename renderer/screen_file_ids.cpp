// The widget ids the display set's screen files hold, for the operations that
// remember a value for a widget no built screen holds yet.

#include <QFile>
#include <QXmlStreamReader>

#include "app/regular_file.h"
#include "description/loading/runtime_loader.h"
#include "renderer/rhmi_widget.h"

namespace {

// Every <ID> text of the file: its widgets', their elements' and its own
// parts'. A file that cannot be read adds nothing (showing its screen
// reports it).
void AddIds(const QString& path, QSet<QString>& ids) {
    QFile file(path);
    if (OpenRegularQFile(file, path, QIODevice::ReadOnly) != FileRead::Ok) return;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("ID")) continue;
        const QString id = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        if (!id.isEmpty()) ids.insert(id);
    }
}

}  // namespace

bool RhmiWidget::screenFilesHold(const QString& name) {
    if (xmlLoader == nullptr || name.isEmpty()) return false;
    if (screenFileIdsLoader != xmlLoader) {
        screenFileIdsLoader = xmlLoader;
        screenFileWidgetIds.clear();
        for (const QString& screenId : xmlLoader->screenIds()) {
            const QString path = xmlLoader->screenFilePath(screenId);
            if (path.isEmpty()) continue;
            const auto checked = checkedScreenFileIds.constFind(path);
            if (checked != checkedScreenFileIds.constEnd())
                screenFileWidgetIds.unite(checked.value());
            else
                AddIds(path, screenFileWidgetIds);
        }
        checkedScreenFileIds.clear();
    }
    return screenFileWidgetIds.contains(name);
}
