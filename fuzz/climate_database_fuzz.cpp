// SPDX-License-Identifier: GPL-3.0-or-later
// The climate database reader and what the location stage computes from its records.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "climate/climate_database.h"
#include "project/project_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    readClimateDatabase(data, size, "fuzz", &problem);
    for (ClimateRecord& record : ClimateDatabase) {
        // Every record that stays in the database is one the dialogs can show.
        if (climateRecordFault(record)) std::abort();
        annualMean(record, valueT);
        windDirection(record);
        for (int s = 0; s < seasonCount; ++s)
            countDayTypes(record, s);
        copyClimateRecord(record, project.climateEdited);
    }
    return 0;
}
