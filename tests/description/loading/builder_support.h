#pragma once
// Theme variables and widget records read from small XML texts, as the
// screen builder meets them after the readers.

#include <QBuffer>
#include <QStringList>

#include <memory>

#include "description/elements_widgets.h"
#include "description/file_readers.h"
#include "description/keywords.h"
#include "description/loading/screen_builder.h"
#include "description/snippet.h"
#include "description/xml_reading.h"
#include "support/qt_message_capture.h"

namespace talvo::test {

// The children of one "variables" element.
inline vzxml::VzXmlVariablesPtr ThemeVariables(const QString& variables) {
    auto store = std::make_shared<vzxml::VzXmlVariables>();
    QBuffer buffer;
    buffer.setData(("<vzxml><variables>" + variables + "</variables></vzxml>").toUtf8());
    buffer.open(QIODevice::ReadOnly);
    vzxml::XmlParser parser;
    vzxml::ParseVariablesFile(parser, buffer, store);
    return store;
}

// One element read by the reader the screen file reader uses for it.
template <typename Record, typename Read>
Record ReadXml(const QString& xml, Read read) {
    Snippet s(xml);
    Record record;
    read(s.parser, record);
    return record;
}

inline vzxml::LabelWidget LabelXml(const QString& xml) {
    return ReadXml<vzxml::LabelWidget>(xml, [](vzxml::XmlParser& p, vzxml::LabelWidget& r) {
        vzxml::ReadLabelWidget(p, r, vzxml::keyword::kLabelWidget);
    });
}

inline vzxml::ImageWidget ImageXml(const QString& xml) {
    return ReadXml<vzxml::ImageWidget>(xml, [](vzxml::XmlParser& p, vzxml::ImageWidget& r) {
        vzxml::ReadImageWidget(p, r, vzxml::keyword::kImageWidget);
    });
}

inline vzxml::GroupWidget GroupXml(const QString& xml) {
    return ReadXml<vzxml::GroupWidget>(xml, vzxml::ReadGroupWidget);
}

inline vzxml::ProgressBarWidget ProgressBarXml(const QString& xml) {
    return ReadXml<vzxml::ProgressBarWidget>(xml, [](vzxml::XmlParser& p, vzxml::ProgressBarWidget& r) {
        vzxml::ReadProgressBar(p, r, vzxml::keyword::kProgressBarWidget);
    });
}

inline vzxml::EditTextWidget EditTextXml(const QString& xml) {
    return ReadXml<vzxml::EditTextWidget>(xml, [](vzxml::XmlParser& p, vzxml::EditTextWidget& r) {
        vzxml::ReadEditTextWidget(p, r, vzxml::keyword::kEditTextWidget);
    });
}

inline vzxml::ListWidget ListXml(const QString& xml) { return ReadXml<vzxml::ListWidget>(xml, vzxml::ReadListWidget); }

inline vzxml::ScrollBarWidget ScrollBarXml(const QString& xml) {
    return ReadXml<vzxml::ScrollBarWidget>(xml, vzxml::ParseScrollBarWidget);
}

inline vzxml::Layout LayoutXml(const QString& xml) { return ReadXml<vzxml::Layout>(xml, vzxml::ReadLayout); }

// The critical issues reported while it lives (the console stays
// suppressed in tests, so each report is one critical log line).
class IssueCapture {
public:
    QStringList issues() const {
        QStringList out;
        const QString prefix = QStringLiteral("Critical Issue:  \"");
        for (const QString& line : mMessages.texts(QtCriticalMsg))
            if (line.startsWith(prefix)) out << line.mid(prefix.size()).chopped(1);
        return out;
    }

private:
    QtMessageCapture mMessages;
};

}  // namespace talvo::test
