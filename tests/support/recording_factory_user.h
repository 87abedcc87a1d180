/*
 * Turns each creation callback into one entry of `calls`, through `add` for built-in widgets and
 * through `keep` for those that arrive as a plug-in handle. The widget pointers are ignored, so a
 * test can pass null for them. Nothing is locked or cleared here: calls pile up for the life of
 * the object and must come from one thread at a time.
 */
#pragma once
// A widget factory user that records every notification in call order: the
// operation, the element's id and, for images, the element's input mappings. Plug-in handles are kept, as the
// renderer's user keeps them.

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

#include "description/records_widgets.h"
#include "description/screen_record.h"
#include "widgets/external_widget.h"
#include "widgets/factory/widget_factory_user.h"

namespace talvo::test {

class RecordingFactoryUser : public IWidgetFactoryUser {
public:
    struct Call {
        QString operation;
        QString id;
        // Filled by `imageCreated` alone; empty for every other operation.
        QVector<vzxml::InputWidgetMapping> inputs;
    };

    QVector<Call> calls;
    // Owned here and deleted with the recorder. The indexes do not follow `calls`: an image "a"
    // and then a blur widget "b" give two calls but one handle.
    std::vector<std::unique_ptr<ExternalWidgetHandle>> handles;

    // "operation:id" per call, in order.
    QStringList trace() const {
        // For that image and blur widget the result is "imageCreated:a", "blurWidgetCreated:b".
        QStringList lines;
        for (const Call& call : calls) lines << call.operation + ':' + call.id;
        return lines;
    }

    void imageCreated(const vzxml::ImageWidget& e, vz_widgets::ImageWidget*) override {
        // Appends directly because `add` has no parameter for the mappings, which are copied and
        // so outlive the element.
        calls.append({"imageCreated", e.base.id, e.inputMappings});
    }
    void labelCreated(const vzxml::LabelWidget& e, vz_widgets::LabelWidget*) override {
        add("labelCreated", e.base.id);
    }
    void listCreated(const vzxml::ListWidget& e, vz_widgets::ListWidget*) override { add("listCreated", e.base.id); }
    void scrollPageCreated(const vzxml::ScrollPageWidget& e, vz_widgets::ScrollPageWidget*) override {
        add("scrollPageCreated", e.base.id);
    }
    void progressBarCreated(const vzxml::ProgressBarWidget& e, vz_widgets::ProgressBarWidget*) override {
        add("progressBarCreated", e.base.id);
    }
    void activityIndicatorCreated(const vzxml::ActivityIndicatorWidget& e,
                                  vz_widgets::ActivityIndicatorWidget*) override {
        add("activityIndicatorCreated", e.base.id);
    }
    void editTextCreated(const vzxml::EditTextWidget& e, vz_widgets::EditTextWidget*) override {
        // The id sits one level deeper, since an edit text's record holds a whole label record.
        add("editTextCreated", e.label.base.id);
    }
    void projectionCreated(const vzxml::ProjectionWidget& e, vz_widgets::ImageWidget*) override {
        add("projectionCreated", e.base.id);
    }
    void scrollBarCreated(const vzxml::ScrollBarWidget& e, vz_widgets::ScrollBarWidget*) override {
        add("scrollBarCreated", e.base.id);
    }
    void groupCreated(const vzxml::GroupWidget& e, vz_widgets::GroupWidget*) override {
        add("groupCreated", e.base.id);
    }
    void rvccGuideLineCreated(const vzxml::RVCGuideLinesWidget& e, vz_widgets::RVCCGuideLineWidget*) override {
        add("rvccGuideLineCreated", e.base.id);
    }
    // Takes the same record type as `rvccGuideLineCreated`, so the operation name is what tells
    // the two apart in a trace.
    void rvcWidgetCreated(const vzxml::RVCGuideLinesWidget& e, ExternalWidgetHandle* h) override {
        keep("rvcWidgetCreated", e.base.id, h);
    }
    void customDrawingCreated(const vzxml::CustomDrawingWidget& e, vz_widgets::CustomDrawingWidget*) override {
        add("customDrawingCreated", e.base.id);
    }
    void externalWidgetCreated(const vzxml::WidgetBase& e, ExternalWidgetHandle* h) override {
        // Receives the common base record itself, hence `e.id` without `base`.
        keep("externalWidgetCreated", e.id, h);
    }
    void adasWidgetCreated(const vzxml::AdasWidget& e, ExternalWidgetHandle* h) override {
        keep("adasWidgetCreated", e.base.id, h);
    }
    void blurWidgetCreated(const vzxml::BlurWidget& e, ExternalWidgetHandle* h) override {
        keep("blurWidgetCreated", e.base.id, h);
    }
    void customWidgetCreated(const vzxml::CustomWidget& e, vz_widgets::CustomWidget*) override {
        add("customWidgetCreated", e.base.id);
    }
    void driveTubeCreated(const vzxml::DriveTubeWidget& e, vz_widgets::DriveTubeWidget*) override {
        add("driveTubeCreated", e.base.id);
    }
    void graphCreated(const vzxml::GraphWidget& e, vz_widgets::GraphWidget*) override {
        add("graphCreated", e.base.id);
    }

private:
    void add(const char* operation, const QString& id) { calls.append({QString::fromLatin1(operation), id, {}}); }
    // Takes ownership of the raw handle, so the caller must not delete it or pass it twice. A null
    // handle is still recorded as a call and leaves an empty entry in `handles`.
    void keep(const char* operation, const QString& id, ExternalWidgetHandle* handle) {
        add(operation, id);
        handles.emplace_back(handle);
    }
};

}  // namespace talvo::test
