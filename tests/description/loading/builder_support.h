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

inline vzxml::LabelWidget LabelXml(const QString& xml) {
    Snippet s(xml);
    vzxml::LabelWidget label;
    vzxml::ReadLabelWidget(s.parser, label, vzxml::keyword::kLabelWidget);
    return label;
}

inline vzxml::ImageWidget ImageXml(const QString& xml) {
    Snippet s(xml);
    vzxml::ImageWidget image;
    vzxml::ReadImageWidget(s.parser, image, vzxml::keyword::kImageWidget);
    return image;
}

inline vzxml::GroupWidget GroupXml(const QString& xml) {
    Snippet s(xml);
    vzxml::GroupWidget group;
    vzxml::ReadGroupWidget(s.parser, group);
    return group;
}

inline vzxml::ProgressBarWidget ProgressBarXml(const QString& xml) {
    Snippet s(xml);
    vzxml::ProgressBarWidget bar;
    vzxml::ReadProgressBar(s.parser, bar, vzxml::keyword::kProgressBarWidget);
    return bar;
}

inline vzxml::EditTextWidget EditTextXml(const QString& xml) {
    Snippet s(xml);
    vzxml::EditTextWidget editText;
    vzxml::ReadEditTextWidget(s.parser, editText, vzxml::keyword::kEditTextWidget);
    return editText;
}

inline vzxml::Layout LayoutXml(const QString& xml) {
    Snippet s(xml);
    vzxml::Layout layout;
    vzxml::ReadLayout(s.parser, layout);
    return layout;
}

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
