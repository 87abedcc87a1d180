#pragma once
// Turns a freshly read Screen, View or Display record into the record the
// widget factory uses: values an element leaves open are filled from its
// widget template and from the theme variables, text buttons become image
// and label widgets, list ids are made unique per screen, and inconsistent
// content is reported to the critical-issue console. A builder serves one
// record and is then dropped; the theme variables outlive it (fonts derived
// while building are added to them and reused by later screens).

#include <QMap>
#include <QString>
#include <QVector>

#include <memory>

#include "description/records_common.h"
#include "description/records_files.h"
#include "description/records_widgets.h"
#include "description/screen_record.h"
#include "description/vz_xml_variables.h"

namespace vz_xml {
class Configuration;
}

namespace vzxml {

class ScreenBuilder {
public:
    ScreenBuilder(std::shared_ptr<vz_xml::Configuration> configuration, std::shared_ptr<VzXmlVariables> variables);
    ScreenBuilder(const ScreenBuilder&) = delete;
    ScreenBuilder& operator=(const ScreenBuilder&) = delete;

    // Completes a freshly read screen in place, adds the widgets of its text
    // buttons, renames run-time lists and reports inconsistent content.
    void buildScreen(const std::shared_ptr<Screen>& screen);
    void completeDisplay(const std::shared_ptr<Display>& display);
    void completeView(const std::shared_ptr<View>& view);

    // Unique image URLs and font names met while building, first met first.
    QVector<QString> imageUrls() const { return mImageUrls; }
    QVector<QString> fontNames() const { return mFontNames; }

    // Variable references: the named Size (Location) variable fills the
    // values the placement does not give. Flag and var stay as they are.
    void resolveSize(PointOrSize& placement);
    void resolveSize(Placement& placement) { resolveSize(placement.value); }
    void resolveLocation(PointOrSize& placement);
    void resolveLocation(Placement& placement) { resolveLocation(placement.value); }

    void completeWidgetBase(WidgetBase& element, WidgetBase& templ);
    void resolveLayoutOverride(LayoutOverride& entry);
    void resolveBehaviorState(BehaviorState& entry);

    // Fills the font from the variable it names; true when the element set
    // any drawn property itself.
    bool completeFont(Font& font);
    // Points a locally changed font at a derived variable "<var>_<n>", shared
    // with every identical change of the same base font.
    void internFont(Font& font);

    void completeImage(ImageWidget& image);
    void mergeImage(ImageWidget& image, ImageWidget& other);
    void mergeImageUrls(ImageWidget& image, const ImageWidget& other);

    void completeLabel(LabelWidget& label);
    void mergeLabel(LabelWidget& label, LabelWidget& other);

    void completeProgressBar(ProgressBarWidget& bar);
    void mergeProgressBar(ProgressBarWidget& bar, ProgressBarWidget& other);

    void completeGroup(GroupWidget& group);

    void completeList(ListWidget& list);
    void mergeRowLayout(RowLayout& layout, RowLayout& other);
    void mergeRow(ElementData& row, ElementData& other);

    void completeScrollBar(ScrollBarWidget& bar);
    void mergeScrollBarPart(ScrollBarPart& part, ScrollBarPart& other);

    void addFontName(const QString& name);
    void addImageUrl(const QString& url);

    // Text buttons of a layout become an image (the background) and a label.
    ImageWidget makeTextButtonImage(const TextButton& button, const Layout& layout, int index);
    LabelWidget makeTextButtonLabel(const TextButton& button, const Layout& layout, int index);

    // Checks; each problem is one critical issue naming the screen.
    void checkFontSize(const QString& screenId, const QString& kind, const QString& widgetId, const Font& font);
    void checkAsymThumb(const QString& screenId, const ProgressBarWidget& bar);
    void checkEditText(const QString& screenId, const EditTextWidget& editText);
    void checkAnimationContentUpdates(const QString& screenId, const Optional<int32_t>& animationContentUpdates);

private:
    enum class PlacementKind { Size, Location };
    void resolve(PlacementKind kind, PointOrSize& placement);
    void placementFromTemplate(PlacementKind kind, Placement& element, Placement& templ);
    void fontSlot(FontSlot& element, FontSlot& other);
    void completeStateFonts(LabelWidget& label);
    void mergeLabelStates(LabelWidget& label, const LabelWidget& other);
    void mergeImageStates(ImageWidget& image, const ImageWidget& other);
    void takeUrl(Optional<ImageUrl>& url, const Optional<ImageUrl>& other, bool withSkin);
    void recordSkin(const Optional<ImageUrl>& url);
    void recordSkin(const ImageUrl& url);
    template <typename Widget>
    void mergeMembers(QVector<Widget>& members, QVector<Widget>& templMembers,
                      void (ScreenBuilder::*merge)(Widget&, Widget&), void (ScreenBuilder::*complete)(Widget&));
    void placementValuesFromTemplate(PlacementKind kind, Placement& element, Placement& templ);
    void resolveGivenPlacements(ActivityIndicatorWidget& indicator);
    void resolvePlacements(WidgetBase& base);
    void completeRowMembers(ElementData& row);
    void mergeScrollBarPartSlot(Optional<ScrollBarPart>& part, Optional<ScrollBarPart>& other);
    void mergeProgressBarWith(ProgressBarWidget& bar, ProgressBarWidget& other, bool merging);
    Placement textButtonPosition(const TextButton& templ, const Layout& layout, int index) const;
    TextButton textButtonTemplate(const TextButton& button);

    std::shared_ptr<vz_xml::Configuration> mConfiguration;
    std::shared_ptr<VzXmlVariables> mVariables;
    QMap<QString, QString> mListRenames;
    QMap<QString, QString> mImageSkins;
    QVector<QString> mImageUrls;
    QVector<QString> mFontNames;
};

}  // namespace vzxml
