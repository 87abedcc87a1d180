#pragma once
// The system-wide event names of a loaded screen's inputs: every callback
// text of the screen becomes "<screen id>_<user input>_<callback>" (or is
// only translated when it already names the screen), and the ids of top-level
// progress bars, scroll pages and custom-widget animations are qualified by
// the screen (or its binding screen).

#include <QString>

#include <memory>

#include "description/loading/loader_utility.h"
#include "description/project/configuration.h"
#include "description/screen_record.h"

namespace vzxml {

class IPropertyEncoding {
public:
    virtual ~IPropertyEncoding() = default;
    virtual QString encodeName(const QString& name) = 0;
    virtual QString encodeCallback(const QString& callback, const QString& userInput) = 0;
};

// Names the inputs of one screen; made for the screen, used once, dropped.
class VzXmlLoaderUtility::EventEncoder : public IPropertyEncoding {
public:
    EventEncoder(vz_xml::ConfigurationPtr configuration, std::shared_ptr<Screen> screen);

    // "<binding screen id or screen id>_<name>".
    QString encodeName(const QString& name) override;
    // "<screen id>_<user input>_<callback>" for a callback that does not yet
    // contain the screen id; otherwise the callback's translation.
    QString encodeCallback(const QString& callback, const QString& userInput) override;

private:
    vz_xml::ConfigurationPtr mConfiguration;
    std::shared_ptr<Screen> mScreen;
    // The screen lies under one of the project's enumeration-callback paths.
    bool mEnumScreen = false;
};

// Rewrites every callback text and qualified id of a screen, in place.
class VzXmlLoaderUtility::UserInputMapper {
public:
    UserInputMapper(vz_xml::ConfigurationPtr configuration, IPropertyEncoding* encoder);

    void mapScreen(Screen& screen);

private:
    void mapInputs(QVector<InputWidgetMapping>& mappings);
    void mapImage(ImageWidget& image);
    void mapLabel(LabelWidget& label);
    void mapFocus(Optional<QString>& callback);
    // A user input and the callback it raises.
    void mapPair(QString& userInput, QString& callback);
    QString userInput(const QString& input) const;

    vz_xml::ConfigurationPtr mConfiguration;
    IPropertyEncoding* mEncoder;
};

}  // namespace vzxml
