// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the default project DEFAULT (the record that New and the start-up load): a
// permanent house for four people in Barcelona, computed once, as buildDefaultProject
// (project/default_project.h) builds it from the zone map and climate database of the
// folder. Every value is explained in tools/README.md. Usage: make-default-project DATA_FOLDER
#include <cstdio>
#include <string>

#include "calc/fourier.h"
#include "climate/climate_database.h"
#include "climate/zone_map.h"
#include "project/default_project.h"
#include "project/project_file.h"
#include "project/project_record.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-default-project DATA_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    if (!loadZoneMap(folder + "MAPZONES.MZO")) return 1;
    fillClimateDefaults();
    if (!loadClimateDatabase(folder + "ZENTHARA.DB0")) {
        std::fprintf(stderr, "make-default-project: cannot read %sZENTHARA.DB0\n", folder.c_str());
        return 1;
    }
    buildFourierTables();
    buildDefaultProject();

    std::string error;
    if (!saveProject(folder + "DEFAULT", &error)) {
        std::fprintf(stderr, "make-default-project: %s\n", error.c_str());
        return 1;
    }
    std::printf("DEFAULT: zone %d (%s), %.0f m3, %.0f people, heating %.2f, cooling %.2f\n",
                project.climateZone, project.climate.name, project.buildingVolume,
                project.occupants, project.heatingConsumption[3], project.coolingConsumption[1]);
    return 0;
}
