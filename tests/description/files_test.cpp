/*
 * Feeds small XML texts to the view, display and variables readers and checks the records, lookup
 * results and log messages that come out. Most cases go through ParseText, which gives the reader
 * an in-memory buffer and a new parser, while the last test writes real files into a temporary
 * directory and uses the path-based openers. Views and displays come back as returned objects, but
 * variables are gathered in a store that the caller supplies. Tests that count messages create a
 * QtMessageCapture before the parsing or lookups they measure, and clear it between steps so that
 * earlier messages do not count.
 */
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "description/file_readers.h"
#include "support/qt_message_capture.h"

namespace {

using talvo::test::QtMessageCapture;

// The buffer and parser are locals that die on return, so the callable must hand back something
// that owns its data, such as a shared pointer, and not a reference into either.
template <typename Parse>
auto ParseText(const QByteArray& xml, Parse parse) {
    QBuffer buffer;
    // The data has to be set before opening, because QBuffer ignores setData on an open buffer.
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    vzxml::XmlParser parser;
    return parse(parser, buffer);
}

std::shared_ptr<vzxml::View> View(const QByteArray& xml) {
    return ParseText(xml, [](vzxml::XmlParser& p, QIODevice& d) { return vzxml::ParseViewFile(p, d, nullptr); });
}

// With the default empty config no merge variables are supplied; a test that needs a View's merge
// attribute resolved by name passes its own configuration.
std::shared_ptr<vzxml::Display> Display(const QByteArray& xml, vz_xml::ConfigurationPtr config = {}) {
    return ParseText(xml, [&](vzxml::XmlParser& p, QIODevice& d) { return vzxml::ParseDisplayFile(p, d, config); });
}

// A new store is made per call, so a duplicate warning can come just from ids repeated within the
// one document passed in.
vzxml::VzXmlVariablesPtr Variables(const QByteArray& xml) {
    auto store = std::make_shared<vzxml::VzXmlVariables>();
    ParseText(xml, [&](vzxml::XmlParser& p, QIODevice& d) {
        vzxml::ParseVariablesFile(p, d, store);
        return 0;
    });
    return store;
}

// Keeps order, repeats and empty loads, so a comparison of the result also checks the reader's
// ordering.
QStringList Loads(const QVector<vzxml::ScreenRef>& refs) {
    QStringList loads;
    for (const auto& r : refs) loads << r.load;
    return loads;
}

TEST(ViewFile, ScreensOverridesAndIncludes) {
    const auto view = View(
        "<vzxml><Display><View><ViewID>v1</ViewID>"
        "<Screen load=\"A\" rhmi=\"r\" hardware=\"hw\"><ThemeOverride theme=\"night\" load=\"B\">"
        "<IncludeScreen load=\"I1\" ref_load=\"I2\"/><ViewOverride view=\"v2\" ref_load=\"C\">"
        "<DriveModeOverride mode=\"sport\" load=\"D\">text<Size/></DriveModeOverride></ViewOverride>"
        "</ThemeOverride><ThemeOverride load=\"E\" ref_load=\"F\"/></Screen>"
        "<Screen load=\"G\"/><Screen load=\"A\"><ThemeOverride Load=\"X\" THEME=\"t\">"
        "<IncludeScreen ref_load=\"J\"/></ThemeOverride></Screen></View></Display></vzxml>");
    EXPECT_EQ(view->id, "v1");
    // Loads from nested overrides and includes come before the screen that holds them: the first
    // Screen yields B, I1, D, E and then its own A. The ref_load values I2, C, F and J add nothing
    // here, and neither does the capitalised Load="X", since attribute names are matched by case.
    EXPECT_EQ(Loads(view->screens), QStringList({"B", "I1", "D", "E", "A", "G", "A"}));
    // Index 4 is the first Screen A itself, after its four nested loads. Index 0 is B, which came
    // from a ThemeOverride and does not inherit the hardware attribute of the enclosing screen.
    EXPECT_EQ(view->screens[4].rhmi, "r");
    EXPECT_EQ(view->screens[4].hardware.value, "hw");
    EXPECT_FALSE(view->screens[0].hardware.present);
    // The keys are asserted first because indexing a Qt map with a missing key gives an empty
    // value instead of failing. G has no overrides yet still gets an entry.
    ASSERT_EQ(view->themeOverrides.keys(), QStringList({"A", "G"}));
    EXPECT_TRUE(view->themeOverrides["G"].isEmpty());
    const auto& a = view->themeOverrides["A"];
    // Two overrides come from the first Screen A and one from the second: repeated screens with
    // the same load append to one list.
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].theme.value, "night");
    // One IncludeScreen element carrying both load and ref_load contributes two names, load first.
    EXPECT_EQ(a[0].includeScreens, QStringList({"I1", "I2"}));
    EXPECT_EQ(a[0].viewOverride.value.view.value, "v2");
    EXPECT_EQ(a[0].viewOverride.value.load.value, "C");
    EXPECT_EQ(a[0].viewOverride.value.driveModeOverride.value.mode.value, "sport");
    // When an override has both attributes, ref_load wins in the record, so F is stored here while
    // E went to the screens list.
    EXPECT_EQ(a[1].load.value, "F");
    // THEME and Load differ in case from the expected names, so the override is recorded with
    // neither field present.
    EXPECT_FALSE(a[2].theme.present);
    EXPECT_FALSE(a[2].load.present);
    // The last non-empty include list of a screen wins.
    EXPECT_EQ(view->includeScreens["A"], QStringList({"J"}));
}

TEST(ViewFile, PropertiesAndFlags) {
    QtMessageCapture log;
    const auto view = View(
        "<vzxml><Display><View><IsRemoteView>true</IsRemoteView><Opaque>TRUE</Opaque>"
        "<DimmingView>2</DimmingView><Ifs>1</Ifs><Alpha>150</Alpha>"
        "<Dimming imageid=\"dim\" zorder=\"x\" ImageId=\"no\"/><Layer Touch=\"TRUE\">3</Layer>"
        "<ZOrder var=\"z\"/><NativeZOrder>4</NativeZOrder><Other><Size><SizeW>10</SizeW></Size></Other>"
        "<CustomLocation theme=\"night\" var=\"cl\"><LocationX>1</LocationX></CustomLocation>"
        "<CustomLocation/><NormalURL>n.png</NormalURL><FocusURL>f.png</FocusURL>"
        "<ViewID>a\n  b</ViewID></View></Display></vzxml>");
    // Presence and value are separate: the text "true" marks this flag as given but leaves it
    // false, whereas Opaque accepts "TRUE" and Ifs accepts "1".
    EXPECT_TRUE(view->isRemoteView.present);
    EXPECT_FALSE(view->isRemoteView.value);
    EXPECT_TRUE(view->opaque.value);
    EXPECT_FALSE(view->dimmingView);
    EXPECT_TRUE(view->ifs.value);
    // 100 is also the value when Alpha is absent, so the warning checked next is what shows that
    // 150 was read and rejected.
    EXPECT_EQ(view->alpha.value, 100);
    EXPECT_EQ(log.countContaining(QtWarningMsg, "Alpha Value out of range 150"), 1);
    EXPECT_TRUE(view->dimming);
    // The exact lower-case imageid is used; the differently cased ImageId="no" on the same element
    // does not override it.
    EXPECT_EQ(view->dimmingImageId.value, "dim");
    // A zorder that is not a number still counts as given, with value 0.
    EXPECT_TRUE(view->dimmingZOrder.present);
    EXPECT_EQ(view->dimmingZOrder.value, 0u);
    // Unlike most attributes tested here, touch is accepted with a capital, and its value "TRUE"
    // is compared without regard to case.
    EXPECT_TRUE(view->layer.value.touchGiven && view->layer.value.touch);
    EXPECT_EQ(view->layer.value.value, 3);
    EXPECT_EQ(view->zOrder.value.var, "z");
    EXPECT_EQ(view->nativeZOrder.value.value, 4);
    // The Size sits inside an unknown element, Other, so this shows that the reader descends into
    // elements it does not know.
    EXPECT_EQ(view->size.value.first.value, 10);
    // An empty CustomLocation also creates an entry, whose location is present although it has no
    // coordinates.
    ASSERT_EQ(view->customLocations.size(), 2);
    EXPECT_EQ(view->customLocations[0].theme.value, "night");
    EXPECT_EQ(view->customLocations[0].location.value.var, "cl");
    EXPECT_EQ(view->customLocations[0].location.value.first.value, 1);
    EXPECT_FALSE(view->customLocations[1].theme.present);
    EXPECT_TRUE(view->customLocations[1].location.present);
    ASSERT_EQ(view->imageUrls.size(), 2);
    EXPECT_EQ(view->imageUrls[1].url, "f.png");
    // The line break and inner spaces of the id are kept, so the text is not collapsed.
    EXPECT_EQ(view->id, "a\n  b");
}

TEST(ViewFile, LayersDefaultsAndCutInput) {
    const struct {
        const char* xml;
        const char* var;
        int value;
        bool touchGiven;
        bool touch;
    } layers[] = {
        {"<Layer var=\"lv\">5</Layer>", "lv", 0, false, false},
        {"<Layer touch=\"yes\">3</Layer>", "", 3, true, false},
        {"<Layer/>", "", 0, false, false},
    };
    // The rows show three rules: a var makes the element text irrelevant, so 5 reads as 0;
    // touch="yes" is recorded as given but false; and an empty Layer is still present.
    for (const auto& c : layers) {
        SCOPED_TRACE(c.xml);
        const auto view = View(QByteArray("<vzxml><Display><View>") + c.xml + "</View></Display></vzxml>");
        ASSERT_TRUE(view->layer.present);
        EXPECT_EQ(view->layer.value.var, c.var);
        EXPECT_EQ(view->layer.value.value, c.value);
        EXPECT_EQ(view->layer.value.touchGiven, c.touchGiven);
        EXPECT_EQ(view->layer.value.touch, c.touch);
    }
    // Empty input, a different root, and a View outside Display each give a non-null view with
    // defaults. Alpha then reads 100 while not present, so callers must check present to tell a
    // default from a given value.
    for (const char* xml : {"", "<root><View><ViewID>x</ViewID></View></root>", "<vzxml><View><ViewID>x</ViewID></View></vzxml>"}) {
        SCOPED_TRACE(xml);
        const auto view = View(xml);
        EXPECT_TRUE(view->id.isEmpty());
        EXPECT_FALSE(view->alpha.present);
        EXPECT_EQ(view->alpha.value, 100);
    }
    // Input ends inside two open elements. The enclosing Screen is still recorded after its nested
    // load, giving B and then A.
    const auto cut = View("<vzxml><Display><View><ViewID>v</ViewID><Screen load=\"A\"><ThemeOverride load=\"B\">");
    EXPECT_EQ(cut->id, "v");
    EXPECT_EQ(Loads(cut->screens), QStringList({"B", "A"}));
}

TEST(DisplayFile, DefaultsViewsAndIndices) {
    const auto empty = Display("<vzxml><Display merge=\"false\"/></vzxml>");
    EXPECT_FALSE(empty->merge);
    // The default of 5 is reported with hasTouchDeadband false, so the flag tells a default from a
    // value in the file.
    EXPECT_EQ(empty->touchDeadband, 5u);
    EXPECT_FALSE(empty->hasTouchDeadband);
    EXPECT_TRUE(empty->views.isEmpty());

    auto config = std::make_shared<vz_xml::Configuration>();
    // A View's merge attribute may name a variable: merge="m" is looked up here and resolves to
    // false.
    config->renderer.mergeVariables.insert("m", false);
    const auto d = Display(
        "<root><Display><DisplayID>outside</DisplayID></Display>"
        "<vzxml><Display><DisplayID>cluster</DisplayID><TOUCH>1</TOUCH><DisplayImageScaling>2</DisplayImageScaling>"
        "<View load=\"main\" merge=\"m\" hardware=\"h\"><ZOrder>7</ZOrder></View><View load=\"main\"/>"
        "<View Load=\"x\"/><View load=\"side\"/>"
        "<DisplayIndex>2<CalId id=\"10\">1</CalId><CalId id=\"10\">3</CalId><CalId>4</CalId></DisplayIndex>"
        "<IntialFocusTags Enabled=\"yes\"/><Unknown><Size var=\"sv\"><SizeW>800</SizeW></Size></Unknown>"
        "<TouchDeadband>x</TouchDeadband><NativeZOrder>9</NativeZOrder></Display></vzxml></root>",
        config);
    // vzxml need not be the document root, but a Display outside it is ignored, so "outside" is
    // not taken.
    EXPECT_EQ(d->displayId, "cluster");
    // The element name is matched without regard to case here, and "1" counts as true, while the
    // "2" given for image scaling counts as false.
    EXPECT_TRUE(d->touch);
    EXPECT_FALSE(d->imageScaling);
    // Four View elements give two records: the second "main" goes to repeatedViews instead, and
    // the one with the capitalised Load is not recorded. Index 1 is therefore "side", whose merge
    // defaults to enabled.
    ASSERT_EQ(d->views.size(), 2);
    EXPECT_EQ(d->views[0].name, "main");
    EXPECT_TRUE(d->views[0].mergeGiven);
    EXPECT_FALSE(d->views[0].mergeEnabled);
    EXPECT_EQ(d->views[0].hardware, "h");
    EXPECT_FALSE(d->views[1].mergeGiven);
    EXPECT_TRUE(d->views[1].mergeEnabled);
    EXPECT_EQ(d->repeatedViews, QStringList({"main"}));
    // This ZOrder was written inside a View, yet it ends up on the display, and as text rather
    // than a number.
    EXPECT_EQ(d->zOrder, "7");
    EXPECT_EQ(d->displayIndex, 2);
    // A repeated id keeps the last value, so 10 maps to 3 and not 1, and a CalId without an id is
    // stored under key 0.
    EXPECT_EQ(d->displayIndexByCalId, (vzxml::CalIdMap{{0, 4}, {10, 3}}));
    // Enabled with a capital is not read. The second document below uses the lower-case name, and
    // its text "on" is kept as written.
    EXPECT_TRUE(d->initialFocusTagsEnabled.isEmpty());
    EXPECT_TRUE(d->hasSize);
    EXPECT_EQ(d->size.var, "sv");
    EXPECT_EQ(d->size.first.value, 800);
    EXPECT_TRUE(d->hasTouchDeadband);
    // An unreadable number replaces the default 5 with 0 and still counts as given.
    EXPECT_EQ(d->touchDeadband, 0u);
    EXPECT_EQ(d->nativeZOrder.value, 9);

    const auto second = Display(
        "<vzxml><Display><DisplayIndex>1<CalId id=\"1\">1</CalId></DisplayIndex>"
        "<IntialFocusTags enabled=\"on\"/><DisplayIndex>3</DisplayIndex></Display></vzxml>");
    // A later DisplayIndex replaces the earlier one entirely: the index goes from 1 to 3 and the
    // CalId map is emptied.
    EXPECT_EQ(second->displayIndex, 3);
    EXPECT_TRUE(second->displayIndexByCalId.isEmpty());
    EXPECT_EQ(second->initialFocusTagsEnabled, "on");
}

TEST(DisplayFile, CompoundElementsAndFontNames) {
    QtMessageCapture log;
    const auto d = Display(
        "<vzxml><Display><LocationOffset><LocationX>5</LocationX></LocationOffset>"
        "<Warping><Enabled>1</Enabled><Size var=\"ws\"><SizeH>2</SizeH></Size></Warping>"
        "<TouchArea><Location><LocationY>3</LocationY></Location></TouchArea>"
        "<Preamble><ImageBuffersCount>2</ImageBuffersCount><BoundaryLayout><Alpha>150</Alpha>"
        "<Color>red</Color></BoundaryLayout></Preamble><Preamble/>"
        "<FontOverride><LanguageList><Language>de</Language></LanguageList><LanguageList><Language>fr</Language>"
        "<Language>it</Language></LanguageList><GlobalOverride><CurrentValue>Sans</CurrentValue>"
        "<OverrideValue>Sans</OverrideValue></GlobalOverride><GlobalOverride><CurrentValue>Serif</CurrentValue>"
        "</GlobalOverride></FontOverride><FontOverride><GlobalOverride><OverrideValue>Sans</OverrideValue>"
        "</GlobalOverride></FontOverride>"
        "<BehaviorStateAnimation var=\"bsa\"/><BehaviorStateAnimation><ID>a</ID><RateMs>16</RateMs>"
        "</BehaviorStateAnimation><AssetFolder><InputFolder>a</InputFolder><InputFolder>b</InputFolder>"
        "<InputFolder>c</InputFolder><OutputFolder>o1</OutputFolder><OutputFolder>o2</OutputFolder></AssetFolder>"
        "<ScreenPack name=\"p\"><Screen load=\"s1\"/><Screen/></ScreenPack><ScreenPack name=\"q\"/>"
        "</Display></vzxml>");
    EXPECT_TRUE(d->hasLocationOffset);
    EXPECT_EQ(d->locationOffset.first.value, 5);
    EXPECT_EQ(d->warping.enabled.value, 1);
    EXPECT_EQ(d->warping.size.var, "ws");
    EXPECT_EQ(d->warping.size.second.value, 2);
    EXPECT_TRUE(d->touchArea.hasLocation);
    EXPECT_FALSE(d->touchArea.hasSize);
    // The second, empty Preamble replaces the first.
    EXPECT_TRUE(d->hasPreamble);
    EXPECT_FALSE(d->preamble.hasBoundaryLayout);
    // The warning comes from the Alpha in the first Preamble, which shows it was parsed in full
    // before being replaced.
    EXPECT_EQ(log.countContaining(QtWarningMsg, "Alpha Value out of range 150"), 1);
    ASSERT_EQ(d->fontOverrides.size(), 2);
    // Within one FontOverride a later LanguageList replaces the earlier one, so "de" is gone,
    // whereas GlobalOverride entries accumulate.
    EXPECT_EQ(d->fontOverrides[0].languageList.languages, QStringList({"fr", "it"}));
    ASSERT_EQ(d->fontOverrides[0].globalOverrides.size(), 2);
    EXPECT_FALSE(d->fontOverrides[0].globalOverrides[1].overrideGiven);
    // Names come from both current and override values across the two FontOverride elements, with
    // repeats dropped: Sans occurs three times but is listed once.
    EXPECT_EQ(d->fontNames, QStringList({"Sans", "Serif"}));
    ASSERT_EQ(d->behaviorStateAnimations.size(), 2);
    EXPECT_EQ(d->behaviorStateAnimations[0].var, "bsa");
    EXPECT_FALSE(d->behaviorStateAnimations[0].id.present);
    EXPECT_EQ(d->behaviorStateAnimations[1].rateMs.value, 16);
    ASSERT_EQ(d->assetFolders.size(), 1);
    // Input folders accumulate in document order, while a repeated OutputFolder overwrites,
    // leaving "o2".
    EXPECT_EQ(d->assetFolders[0].inputFolders, QStringList({"a", "b", "c"}));
    EXPECT_EQ(d->assetFolders[0].outputFolder, "o2");
    ASSERT_EQ(d->screenPacks.size(), 2);
    // A Screen without a load is kept in the pack as an empty reference.
    EXPECT_EQ(Loads(d->screenPacks[0].screens), QStringList({"s1", ""}));
    EXPECT_EQ(d->screenPacks[1].name, "q");
    EXPECT_TRUE(d->screenPacks[1].screens.isEmpty());

    const auto boundary = Display(
        "<vzxml><Display><Preamble><BoundaryLayout><Width>3</Width></BoundaryLayout></Preamble></Display></vzxml>");
    EXPECT_FALSE(boundary->preamble.boundaryLayout.alpha.present);
    EXPECT_EQ(boundary->preamble.boundaryLayout.alpha.value, 100);
    EXPECT_EQ(boundary->preamble.boundaryLayout.width.value, 3);
}

TEST(VariablesFile, KindsTablesAndDuplicates) {
    QtMessageCapture log;
    const auto store = Variables(
        "<vzxml><variables><Size id=\"header\"><SizeW>10</SizeW></Size>"
        "<Location id=\"header\" var=\"other\"><LocationX>1</LocationX></Location>"
        "<Location ID=\"caps\"/><ZOrder id=\"z\">3</ZOrder><NativeZOrder id=\"z\">4</NativeZOrder>"
        "<Wrapper><Location id=\"inner\"/></Wrapper>"
        "<GroupWidget id=\"g\"><Location id=\"nested\"/></GroupWidget>"
        "<LabelWidget id=\"lbl\"/><EditTextWidget id=\"et\"><Cursor><Enabled>0</Enabled></Cursor></EditTextWidget>"
        "<TextButton id=\"tb\"><ImageWidget/></TextButton><Layer id=\"l\" touch=\"true\">2</Layer>"
        "<ListWidget id=\"list\"><Location id=\"inList\"/></ListWidget>"
        "<Font id=\"f\"><Name>Sans</Name></Font><TabOrder id=\"t\"><TabH>1</TabH></TabOrder>"
        "<BehaviorStateAnimation id=\"bsa\"><RateMs>5</RateMs></BehaviorStateAnimation>"
        "<ProgressBarWidget id=\"pb\"/><GroupWidget_Duplicate id=\"gd\" merge=\"x\"/>"
        "</variables><Other/><variables><Spacing id=\"sp\"><Value>8</Value></Spacing>"
        "<LayoutOverride id=\"lo\"><ID>night</ID></LayoutOverride>"
        "<BehaviorState id=\"bs\"><BehaviorProperty>1</BehaviorProperty></BehaviorState></variables></vzxml>");
    EXPECT_EQ(store->sizes.values().keys(), QStringList({"header"}));
    // "header" is also the id of a Size, but the two kinds have separate tables and do not clash.
    // "inner" is found through an unknown wrapper, "caps" is lost because its attribute is ID, and
    // locations inside the group and list widgets stay out of the shared table.
    EXPECT_EQ(store->locations.values().keys(), QStringList({"header", "inner"}));
    EXPECT_EQ(store->locations.values()["header"].var, "other");
    // ZOrder and NativeZOrder share one table, so the second "z" is a duplicate: the first value,
    // 3, stays and one warning is logged.
    EXPECT_EQ(store->zOrders.values()["z"].value, 3);
    EXPECT_EQ(log.countContaining("Duplicate Variable - id- z"), 1);
    EXPECT_EQ(log.countContaining("Duplicate Variable"), 1);
    EXPECT_EQ(store->groupWidgets.values().keys(), QStringList({"g"}));
    // EditTextWidget records are stored in the label widget table, so the ids of the two element
    // kinds share one namespace.
    EXPECT_EQ(store->labelWidgets.values().keys(), QStringList({"et", "lbl"}));
    // The id attribute is the table key, not the widget's own id. With no id given in its content,
    // the widget receives a generated one with a fixed prefix.
    EXPECT_TRUE(store->labelWidgets.values()["lbl"].base.idGenerated);
    EXPECT_TRUE(store->labelWidgets.values()["lbl"].base.id.startsWith("dont_use_unique_id_"));
    // The empty ImageWidget has no mappings in the XML, so this entry is a default that the reader
    // fills in.
    EXPECT_EQ(store->textButtons.values()["tb"].ImageWidget.value.image.inputMappings[0].userInput.value,
              "TouchPressRelease");
    EXPECT_TRUE(store->layers.values()["l"].touch);
    EXPECT_EQ(store->fonts.values()["f"].Name.value, "Sans");
    EXPECT_TRUE(store->tabOrders.values()["t"].given);
    EXPECT_EQ(store->behaviorStateAnimations.values()["bsa"].rateMs.value, 5);
    // A second generated-id pass clears the flag the reader set.
    EXPECT_FALSE(store->progressBarWidgets.values()["pb"].base.idGenerated);
    EXPECT_TRUE(store->groupWidgetDuplicates.values()["gd"].base.merge.value);
    // This comes from the second variables block, so reading goes on past the first block and the
    // unknown element between them.
    EXPECT_EQ(store->spacings.values()["sp"].value.value, 8);
    EXPECT_EQ(store->layoutOverrides.values()["lo"].themeId.value, "night");
    EXPECT_EQ(store->behaviorStates.values()["bs"].property.value, 1);

    // The cut-off Size "b" is stored as well, so an element is added even when its end tag never
    // arrives.
    const auto cut = Variables("<vzxml><variables><Size id=\"a\"/><Size id=\"b\"><SizeW>1");
    EXPECT_EQ(cut->sizes.values().keys(), QStringList({"a", "b"}));
    // Without a store the variables are read and dropped.
    ParseText("<vzxml><variables><Size id=\"a\"/></variables></vzxml>", [](vzxml::XmlParser& p, QIODevice& d) {
        vzxml::ParseVariablesFile(p, d, nullptr);
        return 0;
    });
}

TEST(VariablesFile, ListScrollBarAndProjectionTemplates) {
    QtMessageCapture log;
    const auto store = Variables(
        "<vzxml><variables><ListWidget id=\"list\"><ListID>songs</ListID><ElementData/>"
        "<Location id=\"inList\"/></ListWidget><ScrollBarWidget id=\"bar\" var=\"base\">"
        "<ListID>songs</ListID><Track><ThumbHousing><MinimumSize>50</MinimumSize></ThumbHousing></Track>"
        "</ScrollBarWidget><ProjectionWidget id=\"proj\" var=\"p\"><Size><SizeW>3</SizeW></Size>"
        "</ProjectionWidget><ScrollBarWidget id=\"bar\"/></variables></vzxml>");
    // The Location inside the ListWidget belongs to that widget and must not leak into the shared
    // table.
    EXPECT_TRUE(store->locations.values().isEmpty());
    vzxml::ListWidget list;
    store->getListWidget("list", list);
    // For a list, ListID supplies the widget's own id, while the lookup still uses the attribute
    // "list".
    EXPECT_EQ(list.base.id, "songs");
    EXPECT_EQ(list.ElementData.size(), 1);
    vzxml::ScrollBarWidget bar;
    store->getScrollBarWidget("bar", bar);
    EXPECT_EQ(bar.var, "base");
    // For a scroll bar, ListID stays a field of its own and the widget id is generated, unlike the
    // list above. The second "bar" is reported as a duplicate and the first record is kept, which
    // is why var is still "base".
    EXPECT_EQ(bar.ListID.value, "songs");
    EXPECT_EQ(bar.Track.value.ThumbHousing.value.MinimumSize.value.value, 50);
    EXPECT_TRUE(bar.base.idGenerated);
    EXPECT_EQ(log.countContaining("Duplicate Variable - id- bar"), 1);
    vzxml::ProjectionWidget projection;
    store->getProjectionWidget("proj", projection);
    EXPECT_EQ(projection.var, "p");
    EXPECT_EQ(projection.base.size.value.first.value, 3);
    EXPECT_TRUE(projection.base.id.startsWith("dont_use_unique_id_"));
}

TEST(VariablesStore, LookupsCopyWholeRecordsAndReportMisses) {
    vzxml::VzXmlVariables store;
    vzxml::PointOrSize size;
    size.first.set(10);
    QtMessageCapture log;
    store.addSize("s", size);
    store.addSize("", size);
    vzxml::PointOrSize out;
    // Filling the output beforehand makes it visible whether a lookup leaves it alone, merges into
    // it or overwrites it.
    out.var = "mine";
    out.second.set(4);
    store.getSize("missing", out);
    EXPECT_EQ(log.countContaining(QtCriticalMsg, "Variable not found, id = \"missing\""), 1);
    // A miss logs a critical message and leaves the caller's record untouched.
    EXPECT_EQ(out.var, "mine");
    store.getSize("", out);
    // The count is still one from the earlier miss, so neither adding nor looking up an empty id
    // logs anything.
    EXPECT_EQ(log.lines().size(), 1);
    store.getSize("s", out);
    // A hit replaces the whole record: the earlier var and second value are cleared, not merged
    // with the stored size.
    EXPECT_TRUE(out.var.isEmpty());
    EXPECT_FALSE(out.second.present);
    EXPECT_EQ(out.first.value, 10);
    vzxml::Font font;
    // findFont reports a miss through its return value and logs nothing, unlike getSize. The
    // lookup is also case-sensitive, as "Header" does not match "header" below.
    EXPECT_FALSE(store.findFont("Header", font));
    EXPECT_EQ(log.lines().size(), 1);
    font.Name.set("Sans");
    store.addFont("header", font);
    vzxml::Font found;
    EXPECT_FALSE(store.findFont("Header", found));
    EXPECT_TRUE(store.findFont("header", found));
    EXPECT_EQ(found.Name.value, "Sans");
}

TEST(Openers, MissingFilesAndPaths) {
    QTemporaryDir dir;
    QtMessageCapture log;
    const QString missingDisplay = dir.filePath("display_missing.xml");
    const auto display = vzxml::OpenDisplayFile(missingDisplay, nullptr);
    // A missing display file still yields an object, with an empty filePath as the sign of
    // failure. A missing view file yields a null pointer and a different message, so callers must
    // handle the two differently.
    ASSERT_TRUE(display);
    EXPECT_TRUE(display->filePath.isEmpty());
    EXPECT_EQ(log.countContaining("Unable To Open File - Failed to open file " + missingDisplay), 1);
    EXPECT_EQ(log.countContaining("Aborting file Open"), 0);

    log.clear();
    EXPECT_FALSE(vzxml::OpenViewFile(dir.filePath("view_missing.xml"), nullptr));
    EXPECT_EQ(log.countContaining("Aborting file Open"), 1);
    EXPECT_EQ(log.countContaining("Unable To Open File"), 0);

    log.clear();
    // This must run before vars.xml is written further down, since it relies on the file not
    // existing yet.
    vzxml::OpenVariablesFile(dir.filePath("vars.xml"), std::make_shared<vzxml::VzXmlVariables>());
    EXPECT_EQ(log.countContaining("Unable To Open File"), 1);

    // The QFile is closed and flushed when it goes out of scope, so the content is on disk by the
    // time an opener reads the returned path.
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    };
    log.clear();
    const QString noRoot = write("Display_Main.xml", "<other/>");
    const auto read = vzxml::OpenDisplayFile(noRoot, nullptr);
    // filePath is set because the file could be opened, even though it holds no vzxml element. The
    // capitals in its name cause just a warning.
    EXPECT_EQ(read->filePath, noRoot);
    EXPECT_EQ(log.countContaining("HasCapitalLetter - URL is having capital letters " + noRoot + ","), 1);

    const QString viewPath = write("view.xml", "<vzxml><Display><View><ViewID>v</ViewID></View></Display></vzxml>\n");
    log.clear();
    const auto first = vzxml::OpenViewFile(viewPath, nullptr);
    EXPECT_TRUE(log.lines().isEmpty());
    const auto second = vzxml::OpenViewFile(viewPath, nullptr);
    ASSERT_TRUE(first && second);
    // Opening the same path twice gives separate objects, so a change to one view does not reach
    // the other.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->id, "v");
    EXPECT_EQ(first->filePath, viewPath);

    const QString varsPath = write("vars.xml", "<vzxml><variables><Size id=\"a\"/></variables></vzxml>");
    auto store = std::make_shared<vzxml::VzXmlVariables>();
    vzxml::OpenVariablesFile(varsPath, store);
    EXPECT_EQ(store->sizes.values().size(), 1);

    // A malformed file gives what was read before the fault, and the fault
    // is named with the file and its line.
    const QString broken = write("broken.xml", "<vzxml><Display>\n<View><ViewID>b</ViewID><Size></View>\n");
    log.clear();
    const auto partial = vzxml::OpenViewFile(broken, nullptr);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->id, "b");
    EXPECT_EQ(log.countContaining(QtWarningMsg, "XML error in " + broken + " at line 2"), 1);
}

}  // namespace
