// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The climate data window (modal, from the location window): per season its length, its
// 14-day sequence of day types and the nine daily values of each day type, edited in the
// project's copy of the zone's climate; cancel restores the zone's record. A button
// imports a weather file, whose site and climate the project then takes; cancel then
// restores that climate, as it does the one of a weather file the window opened with.

#include <optional>

#include "climate/climate_record.h"
#include "shell/dialog_template.h"

class ClimateDataWindow : public TemplateDialog {
    Q_OBJECT
  public:
    ClimateDataWindow(QWidget* parent, const QString& resource);
    ~ClimateDataWindow() override;

    int seasonShown() const { return season_; }
    // Stores what is typed for the season shown and shows season s.
    void showSeason(int season);
    // The average column from the texts of the edits.
    void showAverages();

    void done(int result) override;

    // The import button: a weather file's site and climate, shown at once.
    void importWeather();

  private:
    void readSequence();

    int season_ = 3;
    bool restore_ = false;
    // The climate of a weather file that cancel restores; the database holds no copy.
    std::optional<ClimateRecord> importedClimate_;
};

// Runs the window in the current language, owned by owner.
void runClimateDataDialog(QWidget* owner);
