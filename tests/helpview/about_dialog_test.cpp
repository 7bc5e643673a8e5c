#include "helpview/about_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "project/data_paths.h"
#include "shell/dialog_template.h"
#include "shell/modeless_slots.h"

namespace {

// Stands in for the desktop's browser and mail program.
class OpenedUrls : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls.append(url); }
};

class AboutDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        dataPaths.dataFolder = "/opt/zenthara/share/";
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &opened, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        closeSlot(summarySlot);
    }

    OpenedUrls opened;
};

// The test build sets no addresses: the web buttons open the local glossary, the mail
// buttons are disabled.
TEST_F(AboutDialog, WebButtonsOpenTheLocalGlossaryAndMailButtonsNeedAnAddress) {
    std::unique_ptr<QWidget> widget(createAboutDialog(nullptr));
    auto* dialog = qobject_cast<TemplateDialog*>(widget.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QLatin1String("about zenthara"));
    EXPECT_FALSE(dialog->button(201)->isEnabled());
    EXPECT_FALSE(dialog->button(203)->isEnabled());

    dialog->button(200)->click();
    dialog->button(202)->click();
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(QStringLiteral(
                                  "/opt/zenthara/share/help/zenthara_help_glossary_eng.html")));
    EXPECT_EQ(opened.urls[1], QUrl::fromLocalFile(QStringLiteral(
                                  "/opt/zenthara/share/help/zenthara_help_glossary_spa.html")));
    EXPECT_EQ(dialog->button(200)->toolTip(), opened.urls[0].toString());
}

TEST_F(AboutDialog, ButtonsOpenTheAddressesTheyShow) {
    AboutAddresses addresses;
    addresses.web[0] = QStringLiteral("file:///srv/zenthara/index.html");
    addresses.web[1] = QStringLiteral("file:///srv/team/index.html");
    addresses.mail[0] = QStringLiteral("team@example.org");
    addresses.mail[1] = QStringLiteral("a-long-address-of-the-laboratory@example.org");
    std::unique_ptr<QWidget> widget(createAboutDialog(nullptr, addresses));
    auto* dialog = qobject_cast<TemplateDialog*>(widget.get());
    for (int id : {200, 201, 202, 203}) {
        EXPECT_TRUE(dialog->button(id)->isEnabled()) << id;
        dialog->button(id)->click();
    }
    ASSERT_EQ(opened.urls.size(), 4);
    EXPECT_EQ(opened.urls[0], QUrl(addresses.web[0]));
    EXPECT_EQ(opened.urls[1], QUrl(QStringLiteral("mailto:team@example.org")));
    EXPECT_EQ(opened.urls[2], QUrl(addresses.web[1]));
    EXPECT_EQ(opened.urls[3], QUrl(QStringLiteral("mailto:") + addresses.mail[1]));
    // A caption shows its address, shortened in the middle only when it does not fit.
    EXPECT_EQ(dialog->button(201)->text(), addresses.mail[0]);
    EXPECT_TRUE(dialog->button(203)->text().contains(QChar(0x2026)));
    EXPECT_EQ(dialog->button(203)->toolTip(), addresses.mail[1]);
}

TEST_F(AboutDialog, CreditsShowAsLinesWithoutCarriageReturns) {
    std::unique_ptr<QWidget> widget(createAboutDialog(nullptr));
    auto* dialog = qobject_cast<TemplateDialog*>(widget.get());
    QString credits = dialog->textBox(100)->toPlainText();
    EXPECT_FALSE(credits.contains(QLatin1Char('\r')));
    EXPECT_EQ(credits.count(QLatin1Char('\n')),
              QString::fromUtf8(creditsText).count(QLatin1Char('\n')));
    EXPECT_TRUE(dialog->textBox(100)->isReadOnly());
}

TEST_F(AboutDialog, CentredOverThePartLeftOfThePanel) {
    QWidget owner;
    owner.setGeometry(40, 30, 1200, 800);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    summaryPanelSize = QSize(225, 500);
    openInSlot(&owner, summarySlot, QStringLiteral("panel"),
               [](QWidget* parent, const QString&) { return new QWidget(parent); });
    std::unique_ptr<QWidget> dialog(createAboutDialog(&owner));
    QPoint origin = owner.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(dialog->pos(),
              origin + QPoint((1200 - 225 - dialog->width()) / 2, (800 - dialog->height()) / 2));
}

}  // namespace

#include "about_dialog_test.moc"
