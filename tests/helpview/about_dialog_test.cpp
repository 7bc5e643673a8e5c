// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/about_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "project/data_paths.h"
#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"

namespace {

// Stands in for the desktop's browser and mail program.
class OpenedUrls : public QObject {
    Q_OBJECT
  public:
    // Filled in the order in which the addresses are opened.
    QList<QUrl> urls;
  public slots:
    // Qt calls this by the name given to setUrlHandler, so the string "open" there and the name
    // here have to change together.
    void open(const QUrl& url) { urls.append(url); }
};

class AboutDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        dataPaths.dataFolder = "/opt/zenthara/share/";
        // Takes over both kinds of address the tests use, so that opening one starts no program on
        // the machine running the tests.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &opened, "open");
    }
    // Runs while the member opened still exists, so the handlers are gone before the object they
    // point to.
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        // The slot outlives a single test; the panel that the centring test puts there must not
        // shift the dialog of another.
        closeSlot(summarySlot);
    }

    OpenedUrls opened;
};

// No address is made up: the test build sets none, and a button without an address is
// not shown. The credits take the room of the rows that are not shown.
TEST_F(AboutDialog, ButtonsWithoutAnAddressAreNotShown) {
    AboutAddresses all;
    all.web[0] = QStringLiteral("file:///srv/zenthara/index.html");
    all.web[1] = QStringLiteral("file:///srv/team/index.html");
    all.mail[0] = QStringLiteral("team@example.org");
    all.mail[1] = QStringLiteral("lab@example.org");
    // The dialog has no parent here, so the unique_ptr is its only owner.
    std::unique_ptr<QWidget> full(createAboutDialog(nullptr, all));
    auto* fullDialog = qobject_cast<TemplateDialog*>(full.get());
    // The template's gap between the credits and the higher of the first row's buttons.
    const int gap = std::min(fullDialog->button(200)->y(), fullDialog->button(202)->y()) -
                    fullDialog->textBox(100)->geometry().bottom();

    AboutAddresses onlySecondMail;
    onlySecondMail.mail[1] = all.mail[1];
    AboutAddresses onlyFirstWeb;
    onlyFirstWeb.web[0] = all.web[0];
    const struct {
        // The single-address cases tie web[0] to button 200 and mail[1] to button 203.
        const char* name;
        AboutAddresses addresses;
        bool shown[4];     // buttons 200, 201, 202, 203
        int highestShown;  // 0: none shown
    } cases[] = {
        {"the build's own", aboutAddresses(), {false, false, false, false}, 0},
        {"only the second e-mail", onlySecondMail, {false, false, false, true}, 203},
        {"only the first web page", onlyFirstWeb, {true, false, false, false}, 200},
        {"all four", all, {true, true, true, true}, 202},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> widget(createAboutDialog(nullptr, c.addresses));
        auto* dialog = qobject_cast<TemplateDialog*>(widget.get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QLatin1String("about zenthara"));
        // The dialog is never shown, so isVisible would be false for each button; isVisibleTo
        // tells whether a button would appear along with the dialog.
        for (int id : {200, 201, 202, 203})
            EXPECT_EQ(dialog->button(id)->isVisibleTo(dialog), c.shown[id - 200])
                << c.name << ": button " << id;
        const QRect credits = dialog->textBox(100)->geometry();
        // bottom() is the last row inside the rectangle. With no button the margin below equals
        // the one above: for a top of 10 and a height of 300, bottom is 289 and ten rows stay
        // free. Otherwise the credits end above the highest button shown, at the distance measured
        // in the full dialog.
        if (c.highestShown == 0)
            EXPECT_EQ(credits.bottom() + 1, dialog->height() - credits.top()) << c.name;
        else
            EXPECT_EQ(credits.bottom() + gap, dialog->button(c.highestShown)->y()) << c.name;
    }
}

// The credits are in the current language, name the program's licence and what it is
// built on and from with their licences, and give no address.
TEST_F(AboutDialog, CreditsNameTheLicencesInTheCurrentLanguage) {
    const char* named[] = {"GPL-3.0-or-later", "Zenthara",    "Qt 6",        "LGPL-3.0",
                           "libjpeg-turbo",    "IJG",         "GoogleTest",  "BSD-3-Clause",
                           "Natural Earth",    "world-atlas", "DejaVu Sans", "Liberation Sans"};
    // Indexed by the language constants, which therefore have to be 0, 1 and 2.
    QString shown[3];
    for (int language : {languageEnglish, languageCatalan, languageSpanish}) {
        // Set before the dialog is created, which takes no language argument and has to follow
        // this global.
        Language = language;
        std::unique_ptr<QWidget> widget(createAboutDialog(nullptr));
        auto* dialog = qobject_cast<TemplateDialog*>(widget.get());
        shown[language] = dialog->textBox(100)->toPlainText();
        EXPECT_TRUE(dialog->textBox(100)->isReadOnly());
        // The text box gives back plain line feeds, so the carriage returns are dropped before
        // comparing.
        EXPECT_EQ(shown[language], creditsText(language).remove(QLatin1Char('\r')));
        EXPECT_FALSE(shown[language].contains(QLatin1Char('%'))) << "a placeholder is left";
        for (const char* name : named)
            EXPECT_TRUE(shown[language].contains(QLatin1String(name)))
                << "language " << language << " lacks " << name;
        for (const char* address : {"http", "www.", "@"})
            EXPECT_FALSE(shown[language].contains(QLatin1String(address))) << language;
    }
    // Language is global and would otherwise stay Spanish for the tests that follow.
    Language = languageEnglish;
    // Compared in pairs, so that a language showing the text of another is noticed.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_NE(shown[1], shown[2]);
    // 7 is none of the languages; such a number falls back to English.
    EXPECT_EQ(creditsText(7), creditsText(languageEnglish));
    // Lines end in carriage return and line feed.
    const QString text = creditsText(languageSpanish);
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(QLatin1Char('\n')));
}

// Without its accents, as stations.csv spells the publishers.
QString plainLetters(const QString& text) {
    QString plain;
    // Form D splits an accented letter into the base letter and a combining mark, and the mark is
    // dropped: "é" becomes "e". Letters without such a split, such as "ø", stay as they are.
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) plain += c;
    return plain;
}

// Each climate normal the database was made from is credited to its publisher: a
// station added from a new source cannot go unnamed.
TEST_F(AboutDialog, CreditsNameEveryPublisherOfTheClimateNormals) {
    std::ifstream stations(std::string(ZENTHARA_SOURCE_DIR) + "/tools/data/stations.csv");
    ASSERT_TRUE(stations) << "tools/data/stations.csv";
    std::set<std::string> publishers;
    std::string line;
    while (std::getline(stations, line)) {
        // The publisher is the text between the last comma and " normals ", so a last field of "X
        // normals 1991-2020" gives X. The name itself cannot contain a comma.
        const std::size_t comma = line.rfind(',');
        const std::size_t normals = line.find(" normals ", comma);
        if (line.starts_with('#') || comma == std::string::npos || normals == std::string::npos)
            continue;
        publishers.insert(line.substr(comma + 1, normals - comma - 1));
    }
    // If the layout of the file changed, no line might match and the loop below would pass without
    // checking anything.
    EXPECT_GT(publishers.size(), 30u);
    for (int language : {languageEnglish, languageCatalan, languageSpanish}) {
        // Only the credits are stripped of accents; the publishers are compared as the file spells
        // them.
        const QString credits = plainLetters(creditsText(language));
        for (const std::string& publisher : publishers)
            EXPECT_TRUE(credits.contains(QString::fromStdString(publisher)))
                << "language " << language << " does not credit " << publisher;
    }
}

TEST_F(AboutDialog, CentredOverThePartLeftOfThePanel) {
    QWidget owner;
    owner.setGeometry(40, 30, 1200, 800);
    owner.show();
    // The position of the window is dependable only once it is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    summaryPanelSize = QSize(225, 500);
    openInSlot(&owner, summarySlot, QStringLiteral("panel"),
               [](QWidget* parent, const QString&) { return new QWidget(parent); });
    // Declared after owner and so destroyed first; the dialog then leaves its parent's list of
    // children and is not deleted twice.
    std::unique_ptr<QWidget> dialog(createAboutDialog(&owner));
    QPoint origin = owner.mapToGlobal(QPoint(0, 0));
    // The panel leaves 1200 - 225 = 975 columns, so a dialog 400 wide would start at column 287.
    // The height is not reduced. Measuring from the mapped origin holds even if the window manager
    // moved the owner.
    EXPECT_EQ(dialog->pos(),
              origin + QPoint((1200 - 225 - dialog->width()) / 2, (800 - dialog->height()) / 2));
}

}  // namespace

#include "about_dialog_test.moc"
