// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "helpview/glossary_tooltips.h"
#include "helpview/help_regions.h"
#include "project/data_paths.h"
#include "services/building_use_dialog.h"
#include "shell/dialog_template.h"
#include "shell/graphics.h"
#include "shell/main_window.h"
#include "shell/modeless_slots.h"
#include "shell/slot_windows.h"
#include "shell/ui_text.h"

namespace {

// These tests follow a help request from the click to the page shown. A rectangle registered in a
// global table names an anchor; a hit writes the caller page and puts a HelpArea into helpSlot,
// whose browser ends up at the glossary page and anchor the caller redirects to. Tooltips take
// their words from the same glossary pages. Folders, Language, the slot and the tables are global,
// so the fixture sets them before each test and clears up afterwards. The widgets need the
// QApplication that the test environment creates first.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The source folder is a string literal macro, so it joins the path at compile time. The argument
// is the page's suffix, such as cat.
QString glossaryPath(const char* language) {
    return QStringLiteral(ZENTHARA_SOURCE_DIR "/data/help/zenthara_help_glossary_%1.html")
        .arg(QLatin1String(language));
}

// The real glossary pages, the caller file in a scratch folder.
class HelpViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("zenthara-helpview-" + std::to_string(getpid()));
        // Leftovers are removed but the folder is not created here; a test that writes its own
        // files into it creates it first.
        std::filesystem::remove_all(folder);
        dataPaths.applicationFolder = (folder / "config").string();
        dataPaths.dataFolder = ZENTHARA_SOURCE_DIR "/data/";
        installSlotWindows();
        Language = languageEnglish;
        for (int table = 0; table < helpTableCount; ++table)
            clearHelpRegions(table);
    }
    void TearDown() override {
        // The area is closed while the window table is still installed; only then is the table
        // emptied.
        closeSlot(helpSlot);
        installWindowTable({});
        Language = languageEnglish;
        std::filesystem::remove_all(folder);
    }

    // Gives null for an empty slot and also for a window of another class, so a test can use it to
    // ask whether help is open.
    HelpArea* helpArea() const { return qobject_cast<HelpArea*>(slotWindow(helpSlot)); }

    std::filesystem::path folder;
};

TEST(HelpAreaGeometry, SitsUnderThePanelAtMost228High) {
    struct Case {
        QSize client;
        QRect expected;
    } cases[] = {
        {{1200, 700}, {974, 500, 225, 198}},
        {{1200, 800}, {974, 570, 225, 228}},
        {{1200, 731}, {974, 501, 225, 228}},
        {{1000, 730}, {774, 500, 225, 228}},
        // guard: no room under the panel
        {{1200, 500}, {974, 500, 225, 0}},
        {{1200, 400}, {974, 500, 225, 0}},
    };
    // The expected rectangles fit x = width - 226 and y = max(500, height - 230), with two pixels
    // left free below. A client 800 high gives y 570 and height 228; one 700 high gives y 500 and
    // height 198. Where nothing is left under the panel the height stops at 0 and does not turn
    // negative.
    for (const Case& c : cases) {
        QRect at = helpAreaGeometry(c.client, QSize(225, 500));
        EXPECT_EQ(at, c.expected) << "client " << c.client.width() << "x" << c.client.height()
                                  << ": " << at.x() << "," << at.y() << " " << at.width() << "x"
                                  << at.height();
    }
}

TEST(HelpRedirect, LeadsToThePageAndAnchorOfTheCaller) {
    // A relative address is resolved against the folder of this caller, so help/g.html lands
    // beside helpcall.html.
    QUrl caller = QUrl::fromLocalFile(QStringLiteral("/home/user/.config/zenthara/helpcall.html"));
    struct Case {
        const char* page;
        QUrl expected;
    } cases[] = {
        {"<script>document.location.href='/opt/z/help/g.html#Gv'</script>",
         QUrl(QStringLiteral("file:///opt/z/help/g.html#Gv"))},
        {"<script>document.location.href='help/g.html'</script>",
         QUrl(QStringLiteral("file:///home/user/.config/zenthara/help/g.html"))},
        {"<script>document.location.href='/home/jos%C3%A9/g.html#Li'</script>",
         QUrl::fromLocalFile(QStringLiteral("/home/jos\u00e9/g.html#Li").section('#', 0, 0))},
        {"<body>no script</body>", QUrl()},
        {"document.location.href='unterminated", QUrl()},
    };
    // The fragment is set apart from the path because fromLocalFile takes a # as part of the file
    // name. The expected path holds the plain letter, so this case also shows that %C3%A9 is read
    // as that one letter.
    cases[2].expected.setFragment(QStringLiteral("Li"));
    // A page with no script, or with a quote that never closes, gives an empty URL.
    for (const Case& c : cases)
        EXPECT_EQ(helpRedirect(QByteArray(c.page), caller), c.expected) << c.page;
}

TEST_F(HelpViewer, EmptyFrameCaptionedInEachLanguage) {
    const char* captions[3] = {"help", "ajuda", "ayuda"};
    for (int language = 0; language < 3; ++language) {
        Language = language;
        // With IGNORE in place of an address the area gets its frame but no browser. It is opened
        // again in each round, after Language is set, because the caption has to follow the
        // language.
        openHelpArea("IGNORE");
        ASSERT_NE(helpArea(), nullptr);
        EXPECT_EQ(helpArea()->browser(), nullptr);
        EXPECT_EQ(helpArea()->group(100)->title(), QLatin1String(captions[language]));
    }
}

TEST_F(HelpViewer, PlacedAndLaidOutInsideItsParent) {
    QWidget client;
    client.resize(1200, 700);
    // The area takes its width and its top edge from this global, so it has to be set before the
    // area is constructed.
    summaryPanelSize = QSize(225, 500);
    HelpArea area(&client, QStringLiteral("DLG_HELP"), "IGNORE");
    EXPECT_EQ(area.geometry(), QRect(974, 500, 225, 198));
    // The frame keeps 6 pixels free at the left, top and right and 4 at the bottom: 225 - 12 = 213
    // and 198 - 10 = 188.
    EXPECT_EQ(area.group(100)->geometry(), QRect(6, 6, 213, 188));
    EXPECT_EQ(area.button(101)->geometry(), QRect(199, 16, 14, 14));
}

TEST_F(HelpViewer, TwoRequestsLeaveOneAreaShowingTheSecond) {
    Language = languageCatalan;
    showGlossary();
    // A QPointer turns null when its object is destroyed, so the test can later ask whether the
    // first area still exists without touching a dangling pointer.
    QPointer<HelpArea> first = helpArea();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->browser(), nullptr);
    EXPECT_EQ(first->browser()->source(), QUrl::fromLocalFile(glossaryPath("cat")));

    addHelpRegion(helpDetailedData, 100, 100, 120, 114, "Gv");
    // The region starts at x 100, so this point is on its left border and counts as outside. The
    // request returns false and the open area stays.
    EXPECT_FALSE(showHelpAt(helpDetailedData, 100, 105));
    EXPECT_EQ(helpArea(), first.data()) << "a click on the border opens nothing";
    ASSERT_TRUE(showHelpAt(helpDetailedData, 110, 105));

    EXPECT_TRUE(first.isNull()) << "the first help area is gone";
    // Looking at the slot alone would miss an area that was taken out of it but is still alive, so
    // the widgets of the whole application are counted.
    int areas = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<HelpArea*>(widget)) ++areas;
    EXPECT_EQ(areas, 1);
    ASSERT_NE(helpArea(), nullptr);
    ASSERT_NE(helpArea()->browser(), nullptr);
    QUrl expected = QUrl::fromLocalFile(glossaryPath("cat"));
    expected.setFragment(QStringLiteral("Gv"));
    EXPECT_EQ(helpArea()->browser()->source(), expected);
    // The file on disk has to match the text built for the same address, which shows that the
    // second request rewrote it.
    EXPECT_EQ(readFile(helpCallerPath()),
              helpCallerText(std::string(ZENTHARA_SOURCE_DIR) +
                             "/data/help/zenthara_help_glossary_cat.html#Gv"));
    EXPECT_EQ(std::string(helpTarget), helpCallerPath());
}

TEST_F(HelpViewer, BrowserScrollsToTheAnchor) {
    addHelpRegion(helpSummary, 0, 0, 50, 50, "Li");
    ASSERT_TRUE(showHelpAt(helpSummary, 10, 10));
    HelpArea* area = helpArea();
    ASSERT_NE(area, nullptr);
    // Gives the area its full size, so that the page is much longer than the view and has to
    // scroll. Pending events are run before the scroll bar is read.
    area->resize(225, 228);
    QApplication::processEvents();
    QScrollBar* bar = area->browser()->verticalScrollBar();
    EXPECT_GT(bar->value(), 0) << "the entry lies far down the page";
    // The entry shows at the top: the page's text there begins with it.
    QTextCursor top = area->browser()->cursorForPosition(QPoint(4, 4));
    // Only the line at the top edge is selected, so the word has to stand there and not merely
    // somewhere on the page.
    top.select(QTextCursor::LineUnderCursor);
    EXPECT_TRUE(top.selectedText().contains(QLatin1String("noise"), Qt::CaseInsensitive))
        << top.selectedText().toStdString();
}

// Nothing the browser reads may wait for ever: a page a link leads to or a picture in a
// page that is a FIFO is not read.
TEST_F(HelpViewer, BrowserReadsOnlyRegularFiles) {
    std::filesystem::create_directories(folder);
    // No process opens the other end of either FIFO, so an ordinary blocking open for reading
    // would hang the test here.
    ASSERT_EQ(mkfifo((folder / "pipe.html").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    // The temporary stream closes at the end of the statement, so the page is complete on disk
    // before a browser loads it.
    std::ofstream(folder / "page.html") << "<p>words</p><img src=\"pipe.png\">";
    const struct {
        const char* page;
        const char* text;
    } cases[] = {
        {"pipe.html", ""},
        {"page.html", "words"},
    };
    for (const auto& c : cases) {
        // A new browser for each page keeps the text of one case from showing up in the next.
        HelpBrowser browser;
        browser.resize(300, 200);
        browser.setSource(QUrl::fromLocalFile(QString::fromStdString((folder / c.page).string())));
        browser.grab();  // lays the page out, pictures included
        // Any text starts with an empty string, so the pipe.html case rests on the load returning
        // at all; page.html has to keep its words although its picture cannot be read.
        EXPECT_TRUE(browser.toPlainText().startsWith(QLatin1String(c.text))) << c.page;
    }
}

TEST_F(HelpViewer, CloseButtonEmptiesTheSlot) {
    openHelpArea("IGNORE");
    ASSERT_NE(helpArea(), nullptr);
    helpArea()->button(101)->click();
    // Runs what the click has queued before the slot is looked at.
    QApplication::processEvents();
    EXPECT_EQ(slotWindow(helpSlot), nullptr);
}

TEST_F(HelpViewer, HotSpotsShowTheHelpCursorAndTakeTheirClicks) {
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("heating"), &window);
    label->setGeometry(20, 20, 80, 14);
    auto* plain = new QLabel(QStringLiteral("volume"), &window);
    plain->setGeometry(20, 60, 80, 14);
    // Regions are given in window coordinates, and this one matches the label's rectangle. The
    // point (10, 7) in the first label is (30, 27) in the window and inside; in the second label
    // it is (30, 67) and outside.
    addHelpRegion(helpSummary, 20, 20, 100, 34, "Heating");
    watchHelpRegions(&window, helpSummary);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseMove(label, QPoint(10, 7));
    // The cursor is read from the window, not from the label under the pointer, since the window
    // is what watches the regions.
    EXPECT_EQ(window.cursor().shape(), cursorTable[helpCursor].shape());
    QTest::mouseMove(plain, QPoint(10, 7));
    EXPECT_EQ(window.cursor().shape(), cursorTable[0].shape());

    // A click beside the region has to leave the slot empty, so the area found after the next
    // click can only come from that one.
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(10, 7));
    EXPECT_EQ(helpArea(), nullptr);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 7));
    ASSERT_NE(helpArea(), nullptr);
    EXPECT_EQ(helpArea()->browser()->source().fragment(), QLatin1String("Heating"));
}

// A frame registered whole, as the building windows register theirs: the controls inside
// keep their presses, also those that pass a press on to the window (a track with no
// range, a disabled button); the caption and the empty area of the frame open the page.
TEST_F(HelpViewer, HotSpotAroundControlsAnswersOnlyOnItsOwnSurface) {
    QWidget window;
    window.resize(300, 200);
    auto* caption = new QLabel(QStringLiteral("porosity"), &window);
    caption->setGeometry(12, 10, 80, 14);
    auto* track = new QSlider(Qt::Horizontal, &window);
    track->setGeometry(12, 30, 150, 20);
    track->setRange(0, 100);
    auto* off = new QPushButton(QStringLiteral("off"), &window);
    off->setGeometry(12, 60, 80, 20);
    off->setEnabled(false);
    auto* entries = new QTreeWidget(&window);
    entries->setGeometry(12, 90, 150, 60);
    auto* empty = new QSlider(Qt::Horizontal, &window);
    empty->setGeometry(12, 155, 150, 20);
    // With the range 0 to 0 the slider has nothing to move and lets the press go on to its parent.
    // That is how the window comes to see a press that was meant for a control.
    empty->setRange(0, 0);
    // The region reaches from (10, 8) to (200, 180) and so encloses the controls; position alone
    // cannot tell them from the surface of the frame.
    addHelpRegion(helpShape, 10, 8, 200, 180, "forma_Porosity");
    watchHelpRegions(&window, helpShape);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Presses on the tree go to its viewport, the child widget that receives the mouse in an item
    // view. The last point has x 180, right of the controls, which end at x 162, and still inside
    // the region.
    const struct {
        QWidget* target;
        QPoint at;
        bool opensHelp;
    } presses[] = {
        {track, {140, 10}, false},
        {off, {40, 10}, false},
        {entries->viewport(), {60, 20}, false},
        {empty, {140, 10}, false},
        {caption, {20, 7}, true},
        {&window, {180, 120}, true},  // the empty area of the frame
    };
    for (const auto& press : presses) {
        // Closes what the previous press may have opened, so each press is judged alone.
        closeSlot(helpSlot);
        QTest::mouseClick(press.target, Qt::LeftButton, {}, press.at);
        EXPECT_EQ(helpArea() != nullptr, press.opensHelp)
            << press.target->metaObject()->className();
    }
    // The slider started at 0 and was pressed far to the right of its handle, so a higher value
    // shows that the press reached it and was not swallowed by the window.
    EXPECT_GT(track->value(), 0) << "the slider took its press";
}

}  // namespace

namespace {

// The words an abbreviation's tooltip says come from its glossary entry in the language:
// the heading and the unit of its facts line.
TEST_F(HelpViewer, TooltipsSayTheGlossaryEntryAndItsUnitInTheLanguage) {
    forgetGlossaryTooltips();
    // The texts are beginnings, not whole lines, so "fsd — " checks only the abbreviation and the
    // dash. Anchors such as uso_Sue carry a prefix that the tooltip must not show.
    const struct {
        int language;
        const char* anchor;
        const char* words;
        const char* unit;
    } cases[] = {
        {languageEnglish, "Gtit", "Gtit — conductance of the opaque skin", "Unit: W/(K·m³)"},
        {languageCatalan, "fsd", "fsd — ", "Unitat: m²/m³"},
        {languageSpanish, "Mi", "Mi — ", "Unidad: "},
        {languageEnglish, "uso_Sue", "Sue — lit floor area per volume", "Unit: m²/m³"},
        {languageCatalan, "uso_Qacs", "Qacs — aigua calenta sanitària per persona",
         "Unitat: l/(persona·dia)"},
        {languageSpanish, "uso_dape", "dape — densidad de potencia", "Unidad: W/m³"},
    };
    for (const auto& c : cases) {
        const QStringList lines =
            glossaryTooltip(c.language, QString::fromLatin1(c.anchor)).split(QLatin1Char('\n'));
        // Stops the test here when the count is wrong, because the next lines index both entries.
        ASSERT_EQ(lines.size(), 2) << c.anchor << " " << c.language;
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8(c.words))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8(c.unit))) << lines[1].toStdString();
    }
    // An anchor with no entry gives an empty text, not a heading without words.
    EXPECT_TRUE(glossaryTooltip(languageEnglish, QStringLiteral("no_such_entry")).isEmpty());
}

// Resting on a hot spot shows its entry's words; resting beside it, nothing.
TEST_F(HelpViewer, HotSpotsExplainTheirAbbreviationWhereThePointerRests) {
    Language = languageCatalan;
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel(QStringLiteral("Gtit:"), &window);
    label->setGeometry(20, 20, 80, 14);
    addHelpRegion(helpDetailedData, 20, 20, 100, 34, "Gtit");
    watchHelpRegions(&window, helpDetailedData);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The event is sent straight to the label, so the test does not depend on the pointer resting
    // long enough. It carries the position twice, in the label and on the screen.
    QHelpEvent over(QEvent::ToolTip, QPoint(10, 7), label->mapToGlobal(QPoint(10, 7)));
    QApplication::sendEvent(label, &over);
    EXPECT_EQ(QToolTip::text(), glossaryTooltip(languageCatalan, QStringLiteral("Gtit")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("W/(K·m³)")));
    // The first tip may take a moment to vanish. Without the wait it could still be visible at the
    // last check and look like an answer to the second event.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    // The point (150, 150) is outside the region, which ends at (100, 34).
    QHelpEvent beside(QEvent::ToolTip, QPoint(150, 150), window.mapToGlobal(QPoint(150, 150)));
    QApplication::sendEvent(&window, &beside);
    EXPECT_FALSE(QToolTip::isVisible());
}

// The building-use dialog names its values by abbreviations only: each has its tooltip.
TEST_F(HelpViewer, BuildingUseAbbreviationsHaveTheirTooltips) {
    // Counting from one constant to the other relies on the three languages having consecutive
    // numbers.
    for (int language = languageEnglish; language <= languageSpanish; ++language) {
        Language = language;
        BuildingUseDialog dialog(nullptr, localResource("DLG_PARAMETROSEDIFICIO"));
        int explained = 0;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            const QString anchor = label->property(glossaryAnchorProperty).toString();
            // Labels without the property name no abbreviation and are passed over.
            if (anchor.isEmpty()) continue;
            ++explained;
            EXPECT_EQ(label->toolTip(), glossaryTooltip(language, anchor))
                << label->text().toStdString();
            // Needed beside the comparison above: an unknown anchor has an empty tooltip, and two
            // empty texts would be equal.
            EXPECT_FALSE(label->toolTip().isEmpty()) << label->text().toStdString();
        }
        // Without a fixed count the loop would also pass if no label carried an anchor.
        EXPECT_EQ(explained, 16) << "language " << language;
    }
}

}  // namespace
