// Every screen of the sample's id maps, family by family (6xxx virtual
// controls, 7xxx park assist, 8xxx cameras, 9xxx climate): each is shown
// alone on its display and drawn at half size into the family's contact
// sheets, pages of pictures with the id under each. The sheets go to TALVO_SHEETS_DIR when it is set (the screenshot
// script points it at docs/), else into <build>/screenshots/sheets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <map>
#include <vector>

#include "sample_project_fixture.h"
#include "test_paths.h"

namespace {

const QString kProjectDir = QStringLiteral(TALVO_SAMPLE_DIR "/project");

struct Family {
    QChar digit;
    const char* stem;  // the pages are <stem>_1.png, <stem>_2.png, ...
};
const Family kFamilies[] = {{QLatin1Char('6'), "vc_screens"},
                            {QLatin1Char('7'), "park_assist_screens"},
                            {QLatin1Char('8'), "camera_screens"},
                            {QLatin1Char('9'), "climate_screens"}};

// Half size keeps the texts of the screens readable (the body text of the
// rows is 12 pixels high on the sheet); a page holds 3 x 6 screens.
constexpr double kScale = 0.5;
constexpr int kColumns = 3;
constexpr int kRowsPerPage = 6;
constexpr int kCaption = 30;
constexpr int kGap = 10;

// Screen id -> display name, for the four-digit ids of every display's id map.
std::map<int, QString> MappedScreens() {
    std::map<int, QString> screens;
    for (const char* display : {"center", "hud"}) {
        QSettings map(kProjectDir + QStringLiteral("/displays/") + QLatin1String(display) + QStringLiteral(".ini"),
                      QSettings::IniFormat);
        map.beginGroup(QStringLiteral("ScreenIdToFilename"));
        const int count = map.beginReadArray(QStringLiteral("ScreenIdToFilename"));
        for (int i = 0; i < count; ++i) {
            map.setArrayIndex(i);
            const QString id = map.value(QStringLiteral("ScreenId")).toString();
            if (QRegularExpression(QStringLiteral("^[6-9]\\d{3}$")).match(id).hasMatch())
                screens.emplace(id.toInt(), QLatin1String(display));
        }
        map.endArray();
        map.endGroup();
    }
    return screens;
}

class ScreenSheets : public talvo::test::SampleProjectTest {};

TEST_F(ScreenSheets, EveryScreenOfEachFamilyShowsAloneAndGoesOnItsSheet) {
    QWidget* center = renderer.displays().value(QStringLiteral("center"));
    QWidget* hud = renderer.displays().value(QStringLiteral("hud"));
    ASSERT_NE(center, nullptr);
    ASSERT_NE(hud, nullptr);
    // The displays start with their first screens: hide them so that each
    // screen is drawn alone.
    for (const char* first : {"6001", "9001", "6100", "6078"}) renderer.hideScreen(first, 0);
    settle();

    const QString out = qEnvironmentVariableIsSet("TALVO_SHEETS_DIR")
                            ? qEnvironmentVariable("TALVO_SHEETS_DIR")
                            : QStringLiteral(TALVO_BUILD_DIR "/screenshots/sheets");
    ASSERT_TRUE(QDir().mkpath(out));
    const std::map<int, QString> screens = MappedScreens();
    const int thumbWidth = static_cast<int>(center->width() * kScale);
    const int thumbHeight = static_cast<int>(center->height() * kScale);
    // Six levels a channel (216 colours) and the strongest compression
    // (quality 0) keep the files small: the backdrop's gradient turns into a
    // few flat bands.
    QVector<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) palette.append(qRgb(r * 51, g * 51, b * 51));
    for (const Family& family : kFamilies) {
        std::vector<std::pair<int, QImage>> pictures;
        for (const auto& [id, display] : screens) {
            if (QString::number(id).at(0) != family.digit) continue;
            const QByteArray name = QByteArray::number(id);
            SCOPED_TRACE(name.constData());
            QWidget* target = display == QLatin1String("hud") ? hud : center;
            ASSERT_EQ(renderer.showScreen(name.constData(), 0), 0);
            for (int pass = 0; pass < 3; ++pass) {
                renderer.updateRHMI(0);
                settle();
            }
            // Alone: one screen drawn on its display (with the screens it includes).
            std::vector<RhmiWidget::Screen*> drawn;
            renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
                QWidget* widget = screen->screenWidget;
                if (widget != nullptr && target->isAncestorOf(widget) && widget->isVisibleTo(target))
                    drawn.push_back(screen);
                return false;
            });
            QStringList alone;
            for (RhmiWidget::Screen* screen : drawn) {
                const QString own = screen->screenWidget->objectName();
                if (std::none_of(drawn.begin(), drawn.end(), [&](RhmiWidget::Screen* other) {
                        return other != screen && other->includedScreens.contains(own);
                    }))
                    alone << own;
            }
            EXPECT_EQ(alone.size(), 1) << alone.join(QStringLiteral(", ")).toStdString();
            QImage picture = target->grab().toImage().convertToFormat(QImage::Format_RGB32);
            renderer.hideScreen(name.constData(), 0);
            settle();
            pictures.emplace_back(id, picture.scaled(static_cast<int>(picture.width() * kScale),
                                                     static_cast<int>(picture.height() * kScale),
                                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        ASSERT_FALSE(pictures.empty()) << family.stem;
        const int perPage = kColumns * kRowsPerPage;
        const int cellHeight = thumbHeight + kCaption;
        for (int first = 0, page = 1; first < static_cast<int>(pictures.size()); first += perPage, ++page) {
            const int count = std::min(perPage, static_cast<int>(pictures.size()) - first);
            const int rows = (count + kColumns - 1) / kColumns;
            QImage sheet(kColumns * (thumbWidth + kGap) + kGap, rows * (cellHeight + kGap) + kGap,
                         QImage::Format_RGB32);
            sheet.fill(QColor(32, 32, 36));
            QPainter painter(&sheet);
            QFont font = painter.font();
            font.setPixelSize(22);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(QColor(230, 230, 230));
            for (int i = 0; i < count; ++i) {
                const int x = kGap + (i % kColumns) * (thumbWidth + kGap);
                const int y = kGap + (i / kColumns) * (cellHeight + kGap);
                const QImage& picture = pictures[first + i].second;
                painter.drawImage(x + (thumbWidth - picture.width()) / 2, y, picture);
                painter.drawText(QRect(x, y + cellHeight - kCaption, thumbWidth, kCaption), Qt::AlignCenter,
                                 QString::number(pictures[first + i].first));
            }
            painter.end();
            for (int y = 0; y < sheet.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
                for (int x = 0; x < sheet.width(); ++x) {
                    const auto level = [](int c) { return (c + 25) / 51 * 51; };
                    line[x] = qRgb(level(qRed(line[x])), level(qGreen(line[x])), level(qBlue(line[x])));
                }
            }
            const QImage indexed = sheet.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
            const QString path =
                out + QLatin1Char('/') + QLatin1String(family.stem) + QStringLiteral("_%1.png").arg(page);
            EXPECT_TRUE(indexed.save(path, "PNG", 0)) << path.toStdString();
        }
    }
}

}  // namespace
