// SPDX-License-Identifier: GPL-3.0-or-later
#include "climate/climate_data_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cstring>

#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/day_value_ranges.h"
#include "climate/site_windows.h"
#include "helpview/help_regions.h"
#include "helpview/help_viewer.h"
#include "project/project_record.h"
#include "project/text_encoding.h"
#include "shell/modeless_slots.h"
#include "shell/ui_text.h"

namespace {

// Lets the user edit one season of the project's climate at a time, writing straight into the
// project record while the averages are recomputed from the texts on screen. Number boxes go
// through bindings and the sequence box through readSequence(), and both find their target through
// season_, so typed input has to be stored before season_ changes. Closing the window keeps the
// edits. Only the Cancel button sets restore_, which makes done() copy the zone's database record
// back and the destructor store nothing.
enum : int {
    seasonList = 100,
    durationEdit = 101,
    sequenceEdit = 102,
    firstDayValueEdit = 200,  // 200 + 9 k + v: value v of day type k (A, B, C)
    firstAverageEdit = 227,   // 227 + v
    firstValueLabel = 900,    // 900 + v
    acceptButton = 300,
    cancelButton = 301,
};

constexpr int sequenceLength = 14;
constexpr int firstSeasonText = 1;  // UI texts 1..4: spring, summer, autumn, winter

// The result refers into the live project record, so a write through it takes effect at once. The
// index is not checked and must be 0 to 3.
SeasonClimate& edited(int season) {
    return project.climateEdited.seasons[season];
}

DayValues& dayType(SeasonClimate& season, int k) {
    return k == 0 ? season.dayA : k == 1 ? season.dayB : season.dayC;
}

QString shownSequence(const SeasonClimate& season) {
    return QString::fromStdString(readFixedText(season.sequence, sizeof season.sequence));
}

}  // namespace

ClimateDataWindow::ClimateDataWindow(QWidget* parent, const QString& resource)
    : TemplateDialog(parent, resource) {
    setWindowIcon(QApplication::windowIcon());
    centreLeftOfSummaryPanel(this);

    // The lambdas read season_ when they run, not when they are bound. One binding therefore
    // serves all four seasons, and showSeason() needs only a refresh.
    edits().bind(
        edit(durationEdit), [this] { return static_cast<double>(edited(season_).durationDays); },
        [this](double value) { edited(season_).durationDays = static_cast<float>(value); },
        inputRange("climateEdited.seasons[].durationDays"));
    // k and v are captured by value because the loop variables are gone when the bindings run.
    // Type C (k = 2) with value 3 uses box 200 + 18 + 3 = 221; the last box is 226, just below the
    // averages at 227.
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < dayValueCount; ++v) {
            const DayValueRange& range = dayValueRanges[v];
            QLineEdit* box = edit(firstDayValueEdit + 9 * k + v);
            edits().bind(
                box, [this, k, v] { return static_cast<double>(dayType(edited(season_), k)[v]); },
                [this, k, v](double value) {
                    dayType(edited(season_), k)[v] = static_cast<float>(value);
                },
                *range.entry);
            // The averages follow the texts as they are typed.
            if (box) connect(box, &QLineEdit::textChanged, this, &ClimateDataWindow::showAverages);
        }
    if (QLineEdit* sequence = edit(sequenceEdit)) {
        sequence->setMaxLength(sequenceLength);
        sequence->setText(shownSequence(edited(season_)));
        connect(sequence, &QLineEdit::textChanged, this, &ClimateDataWindow::showAverages);
        connect(sequence, &QLineEdit::editingFinished, this, &ClimateDataWindow::readSequence);
    }

    // The list is filled and set before it is connected. Otherwise adding the first item would
    // move the index from -1 to 0 and call showSeason(0), losing the initial season 3.
    if (QComboBox* seasons = combo(seasonList)) {
        for (int s = 0; s < 4; ++s)
            seasons->addItem(QString::fromUtf8(uiText(firstSeasonText + s, currentLanguage())));
        seasons->setCurrentIndex(season_);
        connect(seasons, &QComboBox::currentIndexChanged, this, &ClimateDataWindow::showSeason);
    }
    if (QAbstractButton* accept = button(acceptButton))
        connect(accept, &QAbstractButton::clicked, this, &QDialog::accept);
    if (QAbstractButton* cancel = button(cancelButton))
        connect(cancel, &QAbstractButton::clicked, this, [this] {
            // Set before reject(), which runs done(), where the flag is read. Escape reaches
            // reject() without passing here and so keeps the edits.
            restore_ = true;
            reject();
        });
    showAverages();

    clearHelpRegions(helpClimateData);
    for (int v = 0; v < dayValueCount; ++v)
        if (QWidget* label = control(firstValueLabel + v)) {
            QRect area = label->geometry();
            addHelpRegion(helpClimateData, area.left(), area.top(), area.left() + area.width(),
                          area.top() + area.height(), dayValueRanges[v].helpAnchor);
        }
    watchHelpRegions(this, helpClimateData);
}

ClimateDataWindow::~ClimateDataWindow() {
    disconnectControls(this);
    // The bindings store into the season shown, a member of this window.
    if (!restore_) {
        // This must run in the destructor's body, while season_ still exists for the bindings.
        // After Cancel it is skipped, as the typed texts would overwrite the climate that done()
        // has just restored.
        edits().commitAll();
        readSequence();
    }
}

void ClimateDataWindow::showSeason(int season) {
    if (season < 0 || season > 3 || season == season_) return;
    // Both stores come before season_ changes; afterwards the old season's texts would land in the
    // new one.
    edits().commitAll();
    readSequence();
    season_ = season;
    edits().refresh();
    if (QLineEdit* sequence = edit(sequenceEdit)) sequence->setText(shownSequence(edited(season_)));
    // Matters when the call did not come from the list. The signal this may raise calls
    // showSeason() again, which returns at once because the season already matches.
    if (QComboBox* seasons = combo(seasonList)) seasons->setCurrentIndex(season_);
    showAverages();
}

void ClimateDataWindow::showAverages() {
    // Fifteen zero bytes, of which at most 14 are overwritten, so the text stays NUL-terminated at
    // full length.
    char sequence[sequenceLength + 1] = {};
    if (QLineEdit* box = edit(sequenceEdit)) {
        // Positions behind the typed text count for no day type.
        std::string bytes = toWindows1252(box->text().toStdString());
        std::memcpy(sequence, bytes.data(), std::min<std::size_t>(bytes.size(), sequenceLength));
    }
    auto typed = [this](int id) {
        QLineEdit* box = edit(id);
        return box ? static_cast<float>(typedNumber(box->text())) : 0.0f;
    };
    for (int v = 0; v < dayValueCount; ++v) {
        const float average =
            dayTypeAverage(sequence, typed(firstDayValueEdit + v), typed(firstDayValueEdit + 9 + v),
                           typed(firstDayValueEdit + 18 + v));
        if (QLineEdit* box = edit(firstAverageEdit + v))
            box->setText(QString::asprintf(dayValueRanges[v].format, average));
    }
}

void ClimateDataWindow::readSequence() {
    QLineEdit* box = edit(sequenceEdit);
    if (!box) return;
    // The typed letters and their NUL; what the field held behind them stays.
    std::string bytes = toWindows1252(box->text().toStdString());
    // With n at most 14, the NUL lands at index 14 or before, inside the 16-byte field.
    const std::size_t n = std::min<std::size_t>(bytes.size(), sequenceLength);
    char* field = edited(season_).sequence;
    std::memcpy(field, bytes.data(), n);
    field[n] = '\0';
}

void ClimateDataWindow::done(int result) {
    // Accept, Escape and the close box keep what is typed, also in the box with the focus.
    readSequence();
    TemplateDialog::done(result);
    if (restore_) {
        // Cancel: every edit of the zone's climate goes, also those accepted earlier.
        const int zone = project.climateZone;
        // guard: a zone outside the database (a foreign project file) has nothing to restore.
        if (zone >= 0 && zone < climateRecordCount)
            copyClimateRecord(ClimateDatabase[zone], project.climateEdited);
    }
}

void runClimateDataDialog(QWidget* owner) {
    // The window lives on the stack, so its destructor has stored the last edits by the time this
    // function returns.
    ClimateDataWindow dialog(owner, localResource("DLG_MODIFICARDATOSCLIMATICOS"));
    dialog.exec();
}
