/*
 * Writes a complete project into a directory when a LoaderProject is constructed, then hands out
 * its configuration and absolute paths. The free functions build the repetitive INI and XML texts,
 * and the constructor combines them so that ids, names and paths agree across files. Values differ
 * on purpose between themes, sets and displays, so a test can tell from one number or path which
 * source was used. Since everything is on disk before load() is called, a test may damage or
 * replace a file in between.
 */
#pragma once
// A small project on disk for the loader tests: three displays in display set
// "0" (one dynamically enabled, one whose Display file is missing), a second
// set that names the center display by id only, Default and Night theme
// variables, id-map INI files, views and screens.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

#include "description/project/configuration.h"
#include "support/project_dir.h"

namespace talvo::test {

using IniEntries = std::initializer_list<std::pair<const char*, const char*>>;

// One settings array of an id-map file: section and array `name`, entries numbered from 1.
inline QByteArray IniArray(const char* name, const char* keyField, const char* valueField, IniEntries entries) {
    QByteArray out = QByteArray("[") + name + "]\n" + name + "\\size=" + QByteArray::number(int(entries.size())) + "\n";
    int i = 1;
    for (const auto& entry : entries) {
        const QByteArray prefix = QByteArray(name) + "\\" + QByteArray::number(i++) + "\\";
        out += prefix + keyField + "=" + entry.first + "\n" + prefix + valueField + "=" + entry.second + "\n";
    }
    return out;
}

inline QByteArray Variables(const QByteArray& body) { return "<vzxml><variables>" + body + "</variables></vzxml>"; }

// Only the width is written, so tests compare the first half of the size.
inline QByteArray SizeVariable(const char* id, int width) {
    return QByteArray("<Size id=\"") + id + "\"><SizeW>" + QByteArray::number(width) + "</SizeW></Size>";
}

// A screen with one seat button raising SeatButton on Release, a title sized
// by the "header" variable, and a scroll page that includes `page`.
inline QByteArray Screen(const char* screenId, const char* page) {
    // Both arguments may be a screen name or a number. The loader replaces names found in
    // config/screen_names.xml, so VC_Home becomes 6001, and leaves others as they are.
    return QByteArray("<vzxml><Display><View><Screen><ScreenID>") + screenId +
           "</ScreenID><ImageWidget><ID>seat</ID><InputWidgetMapping><UserInput>Release</UserInput>"
           "<WidgetCallback>SeatButton</WidgetCallback></InputWidgetMapping></ImageWidget>"
           "<LabelWidget><ID>title</ID><Size var=\"header\"/></LabelWidget>"
           "<ScrollPageWidget><ScrollPageID>pages</ScrollPageID><PageWidget><ID>p1</ID><IncludeScreen>" +
           page + "</IncludeScreen></PageWidget></ScrollPageWidget></Screen></View></Display></vzxml>";
}

class LoaderProject {
public:
    LoaderProject() {
        // Set "5" has cal-id "50" because the two keys serve different look-ups: loading displays
        // goes by cal-id, theme variables by id. Theme Bare has no variable folders, and
        // vars/day/shared is listed beside its own parent folder.
        dir.write("project.xml", R"(<Configuration name="loader">
 <VzXmlRenderer>
  <EnumValueCallBacks><Path>screens/enum</Path></EnumValueCallBacks>
  <Display path="displays/center.display.xml" target="0" targetID="1" referenceId="center">
   <VzXmls><Path>screens</Path><Filter>*.xml</Filter></VzXmls></Display>
  <Display path="displays/cluster.display.xml" target="1" targetID="2" referenceId="cluster">
   <VzXmls><Path>screens</Path><Filter>*.xml</Filter></VzXmls></Display>
  <Display path="displays/missing.display.xml" target="2" targetID="x3" referenceId="missing"/>
  <DisplaySet id="0" name="main" cal-id="0">
   <DisplayRefId>center</DisplayRefId>
   <DisplayRefId dynamic_enable="true">cluster</DisplayRefId>
   <DisplayRefId>missing</DisplayRefId>
   <Themes>
    <Theme id="Default"><Assets><Path>assets/day</Path></Assets>
     <Variables><Path>vars/day</Path><Path>vars/day/shared</Path></Variables></Theme>
    <Theme id="Night"><Assets><Path>assets/night</Path></Assets><Variables><Path>vars/night</Path></Variables></Theme>
   </Themes>
  </DisplaySet>
  <DisplaySet id="5" cal-id="50">
   <DisplayRefId>center</DisplayRefId>
   <Themes><Theme id="Sport"><Variables><Path>vars/sport</Path></Variables></Theme>
    <Theme id="Night"><Variables><Path>vars/night</Path></Variables></Theme></Themes>
  </DisplaySet>
  <DisplaySet id="7" cal-id="70"><DisplayRefId>cluster</DisplayRefId><Themes><Theme id="Bare"/></Themes></DisplaySet>
 </VzXmlRenderer>
 <ZermDesigner><UserInputs path="config"/><CodeGenParams><ScreenIdRange path="config/screen_names.xml"/></CodeGenParams>
 </ZermDesigner>
 <ModelParser><CallbacksPath path="config"/></ModelParser>
</Configuration>
)");
        dir.write("config/UserInputs.ini", "[UserInputs]\nRelease=17\n");
        dir.write("config/CallbacksConfig.ini", "[CallbacksConfig]\nSeatButton=SEAT_BUTTON\n");
        // Names are matched without regard to case: the home screen includes "vc_seat" and gets
        // 6169 from VC_Seat.
        dir.write("config/screen_names.xml",
                  "<ScreenNameToScreenId><VC_Home>6001</VC_Home><VC_Seat>6169</VC_Seat></ScreenNameToScreenId>");
        // The size comes from a variable, so the loaded width shows which set and theme completed
        // the display: 800 for Default, 1000 for Sport.
        dir.write("displays/center.display.xml",
                  "<vzxml><Display><DisplayID>center</DisplayID><Size var=\"display_size\"/></Display></vzxml>");
        dir.write("displays/cluster.display.xml", "<vzxml><Display><DisplayID>cluster</DisplayID></Display></vzxml>");
        // The id maps sit beside the Display file under its base name. Screen 6002 points to a
        // file that is not written, for the failing load. Ids 10 and 9 share the name twin because
        // ids are ordered as text, which puts "10" first.
        dir.write("displays/center.ini",
                  IniArray("ScreenIdToFilename", "ScreenId", "Filename",
                           {{"6001", "screens/home.xml"}, {"6002", "screens/missing.xml"}, {"6169", "screens/enum/seat.xml"}}) +
                      IniArray("ScreenIdToScreenName", "ScreenId", "ScreenName",
                               {{"6001", "vc_home"}, {"10", "twin"}, {"9", "twin"}}) +
                      IniArray("ScreenNameToViewId", "ScreenName", "ViewId", {{"vc_home", "center_main"}}) +
                      IniArray("ViewIdToDisplayId", "ViewId", "DisplayId",
                               {{"center_main", "center"}, {"shared", "center"}}) +
                      IniArray("ViewIdToFilename", "ViewId", "Filename", {{"center_main", "views/main.xml"}}));
        // Screen 6001 and view "shared" also occur in the center maps. The screen name comes from
        // the first display in path order, vc_home, while the displays of a view are collected
        // from both.
        dir.write("displays/cluster.ini",
                  IniArray("ScreenIdToScreenName", "ScreenId", "ScreenName", {{"6001", "cl_home"}, {"7001", "gauges"}}) +
                      IniArray("ScreenNameToViewId", "ScreenName", "ViewId", {{"cl_home", "cluster_main"}}) +
                      IniArray("ViewIdToDisplayId", "ViewId", "DisplayId", {{"shared", "center"}}) +
                      IniArray("ViewIdToFilename", "ViewId", "Filename", {{"cluster_main", "views/cluster.xml"}}));
        dir.write("views/main.xml", "<vzxml><Display><View><ViewID>center_main</ViewID></View></Display></vzxml>");
        dir.write("screens/home.xml", Screen("VC_Home", "vc_seat"));
        // This file lies under the enumeration path of the project, so its callback becomes
        // SEAT_BUTTON, while the home screen keeps SeatButton. Unknown_Name is in no table and
        // stays as text.
        dir.write("screens/enum/seat.xml", Screen("6169", "Unknown_Name"));
        dir.write("vars/day/day.xml",
                  Variables(SizeVariable("header", 10) + SizeVariable("day_only", 1) + SizeVariable("display_size", 800)));
        // Both listed day folders lead to this file, which must still be read only once or its
        // variable would count as a duplicate.
        dir.write("vars/day/shared/shared.xml", Variables(SizeVariable("shared", 3)));
        // Only "header" is defined again here, so the title width changes from 10 to 20 with the
        // theme.
        dir.write("vars/night/night.xml", Variables(SizeVariable("header", 20)));
        dir.write("vars/sport/sport.xml", Variables(SizeVariable("header", 30) + SizeVariable("display_size", 1000)));
        dir.write("assets/day/logo.png", "day");
        // Has no counterpart under night, so a search in that theme has to fall back to the day
        // folder. logo.png exists in both and shows which is searched first.
        dir.write("assets/day/only_day.png", "day");
        dir.write("assets/night/logo.png", "night");
    }

    vz_xml::ConfigurationPtr load() const { return vz_xml::Configuration::load(dir.file("project.xml"), QString()); }
    QString file(const QString& relative) const { return dir.file(relative); }

    // As a member it is constructed before the constructor body runs, which writes into it at
    // once.
    ProjectDir dir;
};

}  // namespace talvo::test
