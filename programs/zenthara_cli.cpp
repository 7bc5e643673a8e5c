// SPDX-License-Identifier: GPL-3.0-or-later
// zenthara-cli: the headless program. Loads a project file, runs the calculation and
// prints what a spreadsheet or a script needs.

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "calc/energy_needs.h"
#include "calc/fourier.h"
#include "climate/epw_import.h"
#include "climate/location.h"
#include "programs/record_json.h"
#include "programs/sweep.h"
#include "programs/sweep_signals.h"
#include "project/data_paths.h"
#include "project/extra_value_file.h"
#include "project/extra_values.h"
#include "project/project_file.h"
#include "project/project_record.h"
#include "project/record_check.h"
#include "project/record_edit.h"
#include "project/regular_file.h"
#include "project/startup_stages.h"
#include "project/text_encoding.h"
#include "report/csv_table.h"
#include "views/season_series_table.h"

#ifdef ZENTHARA_CLI_REPORT
#include "programs/export_command.h"
#include "programs/headless_pictures.h"
#include "report/pdf_report.h"
#include "report/report_writer.h"
#include "shell/ui_text.h"
#endif

namespace {

// Turns one command line into one run of one command on the global record `project`. The main
// function takes out the options that hold for all commands, runs the data stages and then picks a
// command by the first word left. The commands here read all their arguments before they load a
// project, so a mistyped option costs no calculation. They share the record, `projectExtras` and
// `consumptionByUse`, which loading fills and which edits or a weather import change before a new
// calculation. Faults come back as false with a message, and `fail` turns that into a line on
// standard error and exit status 2, so standard output carries results only.
constexpr const char* usage =
    "Usage: zenthara-cli [--data-dir DIR] COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  info FILE            print the project's name, volume, people, use, location,\n"
    "                       shape values and skin totals (\"no result\" for a value\n"
    "                       that is no number, which fails the run), and the extra\n"
    "                       values that differ from their defaults\n"
    "  compute FILE         load the project, run the calculation and print its main\n"
    "                       results per season and the annual consumption\n"
    "  compute FILE --json  print every result field of the record under its name,\n"
    "                       arrays as lists, totalConsumption, consumptionByUse and\n"
    "                       adaptiveComfort (EN 16798-1 and ASHRAE 55 shares per\n"
    "                       season and for the year, percent, and the overheating\n"
    "                       hours), and inputs (every extra value by name), as one\n"
    "                       JSON object\n"
    "  compute FILE --set NAME=VALUE... [--json]\n"
    "                       compute the project after the edits (see Edits)\n"
    "  set FILE NAME=VALUE... --out OUT.znt\n"
    "                       make the edits, compute, and write the project to OUT.znt\n"
    "  sweep FILE --vary NAME=FROM:TO:STEPS... [--set NAME=VALUE]... [--jobs N]\n"
    "        [--shard K/N] [--columns LIST]\n"
    "                       compute every combination of the varied fields (STEPS\n"
    "                       values from FROM to TO) and write one CSV row per variant\n"
    "                       to standard output; --jobs worker processes (every core\n"
    "                       unless given), --shard K/N only the variants K-1 modulo N;\n"
    "                       only whole rows are written: a sweep cut short (a signal,\n"
    "                       a worker that dies, a failed write) stops at once, names\n"
    "                       the rows written and fails\n"
    "  series FILE --season SEASON\n"
    "                       write the 672 half-hour samples of every series of one\n"
    "                       season (spring, summer, autumn or winter) as CSV; its\n"
    "                       last columns pvOutput, electricityUse and pvSelfConsumed\n"
    "                       (W/m3) are the half hours of the solar electricity balance\n"
    "  report FILE OUT.html [--language eng|cat|spa]\n"
    "                       write the HTML report of the project with its pictures in\n"
    "                       the folder OUT.html.graphs beside it (English unless a\n"
    "                       language is given); needs no display\n"
    "  report FILE OUT.pdf [--language eng|cat|spa]\n"
    "                       write the report as one PDF file of A4 pages instead (the\n"
    "                       extension chooses)\n"
    "  import-epw WEATHER.epw OUT.znt [--project IN.znt]\n"
    "                       make an hourly weather file (EPW) the climate of the\n"
    "                       project IN.znt (the data folder's DEFAULT without\n"
    "                       --project): its site on the map, its height and its four\n"
    "                       seasons; write the computed project to OUT.znt and print\n"
    "                       the site and the file's season means. A file that cannot\n"
    "                       be used is refused with its line, and nothing is written\n"
    "  --help               show this text\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR       read the climate database and the zone map from DIR and\n"
    "                       report their faults (also: environment variable\n"
    "                       ZENTHARA_DATA); a folder that does not exist is an error\n"
    "\n"
    "Edits:\n"
    "  NAME is an input field as the record names it (as compute --json names the\n"
    "  results), NAME[i] or NAME[i][j] an element of an array field, and the climate\n"
    "  data window's values are named as climateEdited.seasons[3].dayA.T (seasons 0..3\n"
    "  spring to winter, dayA..dayC, R T dT Hrel Vspeed dV ddV E L, or durationDays).\n"
    "  A value outside the range of the window that edits the field is refused, never\n"
    "  clamped; so are a value that is no number, an unknown name and a result. A shape\n"
    "  value makes the skin follow the shape (the detailed skin surfaces are dropped, as\n"
    "  answering yes in the shape window does); skinKDay, skinKNight, skinWeight and\n"
    "  skinReflectance scale the skin table, opaquePct, transparentPct, opaqueArea and\n"
    "  transparentArea share it out, as the skin window does. NAME may also be one of\n"
    "  the project's extra values, the inputs beyond the record (climateOrigin: 0 the\n"
    "  climate of a zone, 1 of an imported weather file), kept in its own range.\n"
    "\n"
    "A project file is the byte image of a Zenthara project (660100 bytes, *.znt),\n"
    "followed, only when an extra value differs from its default, by an extension that\n"
    "holds them by name (see the manual page). A damaged extension costs its values,\n"
    "never the project; the load names what it could not read.\n"
    "A project whose inputs hold no number is refused, and info, compute and series fail\n"
    "when a result comes out as no number. Errors, and faults found in the files of\n"
    "the data folder, are reported on standard error; errors end with a non-zero\n"
    "exit status.\n";

// The help: the export command's lines follow the report's.
void printUsage(std::FILE* to) {
    const std::string text = usage;
#ifdef ZENTHARA_CLI_REPORT
    // The marker must stay in the help text exactly so, two spaces before and one after: the text
    // is cut there to let the export lines in. If it were not found, `at` would be `npos` and the
    // second `substr` would throw.
    const std::size_t at = text.find("  import-epw ");
    std::fputs((text.substr(0, at) + exportUsage + text.substr(at)).c_str(), to);
#else
    std::fputs(text.c_str(), to);
#endif
}

// Returns the exit status so that a caller can print and leave in one statement, `return
// fail(...)`. Wrong arguments and failed runs share the status 2.
int fail(const std::string& message) {
    std::fprintf(stderr, "zenthara-cli: %s\n", message.c_str());
    return 2;
}

std::string fileNameOf(const std::string& path) {
    // Only '/' separates folders: "a/b.znt" gives "b.znt", "b.znt" gives itself, and a path that
    // ends in '/' gives an empty name.
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Loads and computes a project, and stores its total consumption as the summary panel
// would, so that every command sees the record the program would hold. Inputs outside
// the windows' ranges are reported.
bool load(const std::string& path, std::string& error) {
    // The Fourier tables come from prepareData; loadProject stores the total consumption.
    std::string warning;
    // On failure the reason is in `error` and the caller prints it. The file's name goes in
    // without its folder.
    if (!loadProject(path, fileNameOf(path), &error, &warning)) return false;
    // A warning does not fail the load. It goes to standard error, so JSON or CSV on standard
    // output stays readable by a script.
    if (!warning.empty()) std::fprintf(stderr, "zenthara-cli: warning: %s\n", warning.c_str());
    return true;
}

// The results must all be numbers before they are printed.
bool resultsAreNumbers(std::string& error) {
    // Looks at the live record, so it must run after the last calculation. It gets the name of one
    // field, the first that is not finite, or an empty text when all are numbers.
    std::string field = firstNonFiniteResult();
    if (field.empty()) return true;
    error = "the calculation gives no result for " + field + " (it is not a finite number)";
    return false;
}

// The data stages of the start-up: the paths, the Fourier tables, the zone map and the
// climate database, whose faults go to standard error. A data folder named by
// --data-dir or ZENTHARA_DATA must exist.
bool prepareData(std::string& error) {
    // `getenv` gives null for a variable that is not set, so it is tested below before it becomes
    // a string.
    const char* environment = std::getenv("ZENTHARA_DATA");
    // The option wins over the environment variable. An empty value of either names no folder, and
    // then the check below is skipped.
    const std::string named = !pathOptions.dataDirOption.empty() ? pathOptions.dataDirOption
                              : environment                      ? environment
                                                                 : "";
    struct stat folder;
    // `stat` follows symbolic links, so a link to a folder is accepted, while a plain file of that
    // name is refused.
    if (!named.empty() && (stat(named.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
        error = "the data folder " + named + " does not exist or is not a folder";
        return false;
    }
    // The stages run in ascending order, and only after the folder check, so a mistyped folder is
    // reported as such and not as a list of missing files.
    for (int stage = 1; stage <= 4; ++stage)
        runStartupStage(stage, {});
    // Faults found in the data files are reported but do not stop the run: the function still
    // returns true, and the command goes on with what the stages could read.
    for (const std::string& problem : startupReport().problems)
        std::fprintf(stderr, "zenthara-cli: %s\n", problem.c_str());
    return true;
}

// The number comes from a project file and may be outside 0 to 3. The default case keeps the
// result a valid string for `printf`.
const char* useName(int use) {
    switch (use) {
        case 0:
            return "permanent house";
        case 1:
            return "occasional house";
        case 2:
            return "administrative";
        case 3:
            return "other";
        default:
            return "unknown";
    }
}

// A value as the format shows it, followed by its unit, or "no result" when it is no
// finite number: a number that is none is never printed as one.
std::string shown(const char* format, double value, const char* unit = "") {
    // Catches infinities as well as NaN, which `printf` would otherwise show as "inf" or "nan"
    // followed by a unit.
    if (!std::isfinite(value)) return "no result";
    char text[64];
    // The format must take exactly one double. The number is cut to 63 characters by the buffer,
    // while the unit is joined afterwards and is never cut. The unit brings its own space: "%.2f",
    // 12.5 and " m3" give "12.50 m3".
    std::snprintf(text, sizeof text, format, value);
    return text + std::string(unit);
}

// Runs before the results are checked, unlike `printResults`, so every floating-point value goes
// through `shown`. The integer fields can be printed as they are.
void printInfo() {
    const ProjectRecord& p = project;
    // The text sits in a field of fixed size, so the reader is given that size as its bound.
    std::printf("name: %s\n", readFixedText(p.projectName, sizeof p.projectName).c_str());
    std::printf("volume: %s\n", shown("%.2f", p.buildingVolume, " m3").c_str());
    std::printf("people: %s\n", shown("%.2f", p.occupants).c_str());
    std::printf("use: %d (%s)\n", p.buildingUse, useName(p.buildingUse));
    std::printf("location: latitude %s, longitude %s, zone %d, height %s\n",
                shown("%.2f", p.latitude).c_str(), shown("%.2f", p.longitude).c_str(),
                p.climateZone, shown("%.0f", p.siteHeight, " m").c_str());
    std::printf("climate: %s\n", readFixedText(p.climate.name, sizeof p.climate.name).c_str());
    std::printf(
        "shape: compactness %s, porosity %s, slenderness %s, lengthening %s, orientation %s\n",
        shown("%.2f", p.shapeCompactness).c_str(), shown("%.2f", p.shapePorosity).c_str(),
        shown("%.2f", p.shapeSlenderness).c_str(), shown("%.2f", p.shapeLengthening).c_str(),
        shown("%.0f", p.shapeOrientation).c_str());
    std::printf(
        "skin: total %s, settlement %s (%s), adjoining %s (%s), external %s (%s)\n",
        shown("%.0f", p.skinArea, " m2").c_str(), shown("%.0f", p.settlementArea, " m2").c_str(),
        shown("%.0f", p.settlementPct, " %").c_str(), shown("%.0f", p.adjoinArea, " m2").c_str(),
        shown("%.0f", p.adjoinPct, " %").c_str(), shown("%.0f", p.externalArea, " m2").c_str(),
        shown("%.0f", p.externalPct, " %").c_str());
    std::printf(
        "skin: opaque %s (%s), transparent %s (%s)\n", shown("%.0f", p.opaqueArea, " m2").c_str(),
        shown("%.0f", p.opaquePct, " %").c_str(), shown("%.0f", p.transparentArea, " m2").c_str(),
        shown("%.0f", p.transparentPct, " %").c_str());
    std::printf(
        "skin: K day %s, K night %s, weight %s, reflectance %s\n",
        shown("%.2f", p.skinKDay, " W/m2K").c_str(), shown("%.2f", p.skinKNight, " W/m2K").c_str(),
        shown("%.0f", p.skinWeight, " kg/m2").c_str(), shown("%.2f", p.skinReflectance).c_str());
    // The values beyond the record that the project sets, and those it keeps unread.
    for (std::size_t i = 0; i < extraValueCount; ++i) {
        // The index `i` is the same in `projectExtras` and in `extraValueTable`, so the row found
        // here supplies the name, format and default of the value tested.
        if (projectExtras.isDefault(i)) continue;
        const ExtraValue& row = extraValueTable[i];
        std::printf("extra value: %s %s (default %s)\n", std::string(row.name).c_str(),
                    shown(row.format, projectExtras.value(i)).c_str(),
                    shown(row.format, row.defaultValue).c_str());
    }
    for (const ExtraValueEntry& entry : projectUnknownValues)
        std::printf("kept value: %s (unknown to this program, written back on save)\n",
                    entry.name.c_str());
}

// Prints with plain number formats and no "no result" case, so the caller must have passed
// `resultsAreNumbers` first.
void printResults() {
    const ProjectRecord& p = project;
    // The order is that of the season index in the record, 0 for spring to 3 for winter.
    // `seasonIndex` relies on the same order.
    static constexpr const char* seasons[] = {"spring", "summer", "autumn", "winter"};
    std::printf("%-8s %10s %10s %10s %12s %12s\n", "season", "Ti degC", "Tsens degC", "Hrel %",
                "heating Wh/m3", "cooling Wh/m3");
    for (int s = 0; s < seasonCount; ++s) {
        // The first column is the real part of harmonic 0, the constant term of a Fourier series,
        // and not the temperature of some hour.
        std::printf("%-8s %10.2f %10.2f %10.1f %12.2f %12.2f\n", seasons[s],
                    p.interiorTempHarmonics[s][0].re, p.sensationTempMean[s], p.interiorHumidity[s],
                    p.heatingConsumption[s], p.coolingConsumption[s]);
    }
    // The names are matched to `consumptionByUse` by position alone. The loop runs to
    // `consumptionUseCount`, so a new use needs its name here at the same index.
    static constexpr const char* uses[] = {"heating",   "cooling", "lighting",
                                           "hot water", "cooking", "others"};
    std::printf("\nannual consumption, kWh/m3 year:\n");
    for (int u = 0; u < consumptionUseCount; ++u)
        std::printf("  %-10s %10.2f\n", uses[u], consumptionByUse[u]);
    // The total is not summed here but read from the record, where loading or
    // `storeTotalConsumption` put it. A recalculation without that step would leave it out of step
    // with the uses above.
    std::printf("  %-10s %10.2f\n", "total", p.totalConsumption);
}

// The match is exact and in lower case: "summer" gives 1, while "Summer" and "sum" give -1, which
// callers must test before they index with it.
int seasonIndex(const std::string& name) {
    static constexpr const char* names[] = {"spring", "summer", "autumn", "winter"};
    for (int s = 0; s < seasonCount; ++s)
        if (name == names[s]) return s;
    return -1;
}

// One row per half hour over the 14-day sequence, for spreadsheet users.
void printSeries(int s) {
    // The whole table is built as one text before the first byte is printed.
    std::fputs(csvText(seasonSeriesTable(project, s)).c_str(), stdout);
}

// The edits of --set (or of set's arguments) in the order given.
bool readEdit(const std::string& text, std::vector<FieldEdit>& edits, std::string& error) {
    FieldEdit edit;
    // A text that does not parse adds nothing to the list. Edits that name the same field twice
    // are both kept, and since they are applied in order the later one is applied last.
    if (!parseFieldEdit(text, edit, error)) return false;
    edits.push_back(edit);
    return true;
}

// Applies the edits to the loaded project as the windows would, one after the other,
// and computes it again as the change poll does after an edit.
bool applyEdits(const std::vector<FieldEdit>& edits, std::string& error) {
    // Without edits the record is already computed by the load, so a second calculation is spared.
    if (edits.empty()) return true;
    // The first refused edit ends the loop, and those before it stay in the record without a new
    // calculation. After false the record must therefore not be printed or saved; the callers here
    // end the run.
    for (const FieldEdit& edit : edits)
        if (!applyFieldEdit(edit, error)) return false;
    {
        // The scope object sets the harmonic count for this calculation only; the braces end its
        // life before the total is stored.
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    // Must come after the calculation, since the printed total is the stored field and not a sum
    // made at printing.
    storeTotalConsumption();
    return true;
}

// compute FILE [--set NAME=VALUE]... [--json]
int computeCommand(const std::vector<std::string>& rest) {
    bool json = false;
    std::string file, error;
    std::vector<FieldEdit> edits;
    // Index 0 holds the command's own name. The file and the options may come in any order, and a
    // word that starts with '-' is never taken as the file, so such a file has to be given as
    // "./-name".
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == "--json") {
            json = true;
        } else if (rest[i] == "--set") {
            if (i + 1 >= rest.size()) return fail("--set needs NAME=VALUE");
            // `++i` steps over the value, so the next turn of the loop does not take it for a
            // file. The text is parsed now but applied only after the load.
            if (!readEdit(rest[++i], edits, error)) return fail(error);
        } else if (!rest[i].empty() && rest[i][0] == '-') {
            return fail("unknown option " + rest[i] + " for compute");
        } else if (file.empty()) {
            file = rest[i];
        } else {
            return fail("too many arguments for compute");
        }
    }
    if (file.empty()) return fail("compute needs a project file");
    // The order matters: each step works on what the one before left in the record, and `||` stops
    // at the first that fails, so `error` holds that step's message. Nothing is printed until all
    // three have passed.
    if (!load(file, error) || !applyEdits(edits, error) || !resultsAreNumbers(error))
        return fail(error);
    if (json)
        writeResultsJson(stdout, project, "consumptionByUse", consumptionByUse);
    else
        printResults();
    return 0;
}

// set FILE NAME=VALUE... --out OUT.znt: the project edited, computed and written, as a
// save under OUT.znt after the same edits in the windows writes it.
int setCommand(const std::vector<std::string>& rest) {
    std::string file, out, error;
    std::vector<FieldEdit> edits;
    // The first plain word is the project file and each later one is an edit: in `set a.znt x=1
    // y=2 --out b.znt` the file is a.znt and the edits are x=1 and y=2, in that order.
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == "--out") {
            if (i + 1 >= rest.size()) return fail("--out needs a project file to write");
            out = rest[++i];
        } else if (!rest[i].empty() && rest[i][0] == '-') {
            return fail("unknown option " + rest[i] + " for set");
        } else if (file.empty()) {
            file = rest[i];
        } else if (!readEdit(rest[i], edits, error)) {
            return fail(error);
        }
    }
    if (file.empty()) return fail("set needs a project file, NAME=VALUE edits and --out OUT.znt");
    if (edits.empty()) return fail("set needs at least one NAME=VALUE edit");
    if (out.empty()) return fail("set needs --out OUT.znt, the project file to write");
    // A refused edit or a result that is no number ends the run here, before the output file is
    // touched.
    if (!load(file, error) || !applyEdits(edits, error) || !resultsAreNumbers(error))
        return fail(error);
    // The project takes the name of its new file, as a save under another name gives it.
    nameProjectAfterSavedFile(fileNameOf(out));
    // Comes after the renaming, so the record written carries the name of its new file.
    if (!writeProjectFile(out, &error)) return fail(error);
    return 0;
}

// Reads a whole number from K/N or N, false when text is none.
bool wholeNumber(const std::string& text, int& value) {
    // `from_chars` skips no spaces and takes no '+', and it reports a number too large for an int
    // as a problem. It does take a minus sign, so "-3" is read as a whole number and the callers
    // have to check the range.
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "8" passes, but "8x" stops at the x, so `end` falls
    // short and the text is refused.
    return !text.empty() && problem == std::errc() && end == text.data() + text.size();
}

// sweep FILE --vary NAME=FROM:TO:STEPS... [--set NAME=VALUE]... [--jobs N]
//       [--shard K/N] [--columns LIST]
int sweepCommand(const std::vector<std::string>& rest) {
    SweepPlan plan;
    // The default is set before the arguments are read, so that `--jobs` simply replaces it.
    plan.jobs = availableProcessors();
    std::string file, columns, error;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        // The reference stays bound to this element, so `option` still names the option in
        // messages after `++i` has moved on to its value.
        const std::string& option = rest[i];
        // This one test guards every `rest[++i]` below against running past the end. A new option
        // that takes a value must be added to the list.
        const bool valued = option == "--vary" || option == "--set" || option == "--jobs" ||
                            option == "--shard" || option == "--columns";
        if (valued && i + 1 >= rest.size()) return fail(option + " needs a value");
        if (option == "--vary") {
            SweepAxis axis;
            if (!parseSweepAxis(rest[++i], axis, error)) return fail("--vary " + error);
            // Two axes are the same when they resolve to the same field, extra value and index,
            // however they were written. Two elements of one array differ in their index and may
            // both be varied.
            for (const SweepAxis& other : plan.axes)
                if (other.element.field == axis.element.field &&
                    other.element.extra == axis.element.extra &&
                    other.element.index == axis.element.index)
                    return fail("--vary " + axis.element.name + " is varied twice");
            plan.axes.push_back(axis);
        } else if (option == "--set") {
            if (!readEdit(rest[++i], plan.sets, error)) return fail("--set " + error);
        } else if (option == "--jobs") {
            if (!wholeNumber(rest[++i], plan.jobs) || plan.jobs < 1)
                return fail("--jobs needs a number of processes, at least 1");
        } else if (option == "--shard") {
            // With "2/8" the slash is at 1, so shard is 2 and shards is 8, and the run takes the
            // variants with index 1, 9, 17 and so on. "1/2/3" is refused because "2/3" is no whole
            // number, and "0/4" and "5/4" fall outside the range.
            const std::string& text = rest[++i];
            const std::size_t slash = text.find('/');
            if (slash == std::string::npos || !wholeNumber(text.substr(0, slash), plan.shard) ||
                !wholeNumber(text.substr(slash + 1), plan.shards) || plan.shards < 1 ||
                plan.shard < 1 || plan.shard > plan.shards)
                return fail("--shard needs K/N with 1 <= K <= N, as in 2/8");
        } else if (option == "--columns") {
            columns = rest[++i];
            // An empty list means the standard columns to `parseSweepColumns`. Refusing it here
            // keeps that meaning for a run without the option, so an unset shell variable does not
            // quietly select them.
            if (columns.empty()) return fail("--columns needs a comma-separated list");
        } else if (!option.empty() && option[0] == '-') {
            return fail("unknown option " + option + " for sweep");
        } else if (file.empty()) {
            file = option;
        } else {
            return fail("too many arguments for sweep");
        }
    }
    if (file.empty()) return fail("sweep needs a project file");
    if (plan.axes.empty()) return fail("sweep needs at least one --vary NAME=FROM:TO:STEPS");
    // Read once after the loop, with the last `--columns` given, or an empty text for the standard
    // columns.
    if (!parseSweepColumns(columns, plan.columns, error)) return fail(error);
    // The bar is drawn only when standard error is a terminal, so a log file is not filled with
    // it.
    plan.progress = isatty(STDERR_FILENO) != 0;
    if (!load(file, error)) return fail(error);
    // The rows go out with the descriptor's own writes, whole; nothing else is printed.
    std::fflush(stdout);
    SweepOutcome outcome;
    // The record must be loaded and computed by now, as `runSweep` works from the live record. The
    // `--set` edits travel in the plan instead of going through `applyEdits`.
    const bool done = runSweep(plan, STDOUT_FILENO, outcome, error);
    // Variants with empty cells are only counted in a note. They do not change the exit status,
    // and the note appears for a sweep cut short as well.
    if (outcome.incomplete > 0)
        std::fprintf(stderr, "zenthara-cli: %lld variants gave no number in some columns\n",
                     outcome.incomplete);
    // `fail` is called for its message only and its status is dropped, because `endBySignal` does
    // not return. A failure without a signal goes on to the last line and gives status 2.
    if (!done && outcome.stopSignal != 0) {
        // Ended by the signal that cut it, so that a shell or a batch system sees it was.
        fail(error);
        endBySignal(outcome.stopSignal);
    }
    return done ? 0 : fail(error);
}

// The import-epw command: the project (IN.znt or the default project) takes the weather
// file's site and climate, is computed and written to OUT.znt.
int importWeatherCommand(const std::vector<std::string>& rest) {
    std::string weather, out, in;
    // The two plain words are told apart by position: the weather file first, then the project to
    // write.
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == "--project") {
            if (i + 1 >= rest.size()) return fail("--project needs a project file");
            in = rest[++i];
        } else if (!rest[i].empty() && rest[i][0] == '-') {
            return fail("unknown option " + rest[i] + " for import-epw");
        } else if (weather.empty()) {
            weather = rest[i];
        } else if (out.empty()) {
            out = rest[i];
        } else {
            return fail("too many arguments for import-epw");
        }
    }
    // Testing `out` is enough, since it is filled only after `weather`: with one word or none it
    // is still empty.
    if (out.empty()) return fail("import-epw needs a weather file and the project file to write");
    // The project never replaces the file it is made from.
    if (isSameFile(weather, out))
        return fail(out + " is the weather file " + weather +
                    ": write the project to another file");
    std::string error;
    // A project named by the user must load or the run ends. A default project that fails to load
    // gives only a warning, and the import goes on.
    if (!in.empty()) {
        if (!load(in, error)) return fail(error);
    } else if (!loadDefaultProject(&error)) {
        std::fprintf(stderr, "zenthara-cli: warning: %s\n", error.c_str());
    }
    WeatherImport import;
    // Reading the weather file and applying it are separate steps, so a file that is refused ends
    // the run before `applyWeatherImport` is called and before anything is written.
    if (!prepareWeatherImport(weather, import, &error)) return fail(error);
    for (const std::string& warning : import.warnings)
        std::fprintf(stderr, "zenthara-cli: warning: %s: %s\n", weather.c_str(), warning.c_str());

    // What a new location replaces: nothing of IN.znt itself, which stays as it is.
    const LocationChangeLosses losses = locationChangeLosses();
    const std::string source = in.empty() ? "the default project" : in;
    // The losses were asked for before the import is applied, because they describe the project as
    // it stands now. They are notes only, and the run goes on.
    if (losses.detailedSkin)
        std::fprintf(stderr,
                     "zenthara-cli: note: the default skin replaces the detailed skin of %s, as "
                     "for any new location\n",
                     source.c_str());
    if (losses.editedClimate)
        std::fprintf(stderr,
                     "zenthara-cli: note: the weather file replaces the edited climate of %s\n",
                     source.c_str());
    applyWeatherImport(import);
    {
        // The load computed the project with its former climate, so it has to be computed again
        // here, and its total stored again, before it is checked and saved.
        HarmonicCountScope harmonics(maxHarmonics);
        runCalculation();
    }
    storeTotalConsumption();
    // Checked before the save, so a climate that gives no finite result leaves OUT.znt unwritten.
    if (!resultsAreNumbers(error)) return fail(error);
    nameProjectAfterSavedFile(fileNameOf(out));
    if (!saveProject(out, &error)) return fail(error);

    const EpwPlace& place = import.place;
    std::printf("weather file: %s\n", import.fileName.c_str());
    std::string where = place.city;
    // An empty part or a lone "-" is left out: a region "-" and a country "ESP" after the city "X"
    // give "X, ESP". The city itself is printed whatever it holds.
    for (const std::string* part : {&place.region, &place.country})
        if (!part->empty() && *part != "-") where += ", " + *part;
    std::printf("place: %s\n", where.c_str());
    std::printf("source: %s, station %s\n", place.source.c_str(), place.station.c_str());
    // The elevation is the weather file's own, while the site height is read from the project
    // after the import, so the two may be compared.
    std::printf("site: latitude %.2f, longitude %.2f, elevation %.0f m (site height %.0f m)\n",
                place.latitude, place.longitude, place.elevation, project.siteHeight);
    std::printf("map: cell %d, %d, zone %d\n", project.mapX, project.mapY, project.climateZone);
    std::printf("\nseason means of the file:\n");
    std::printf("%-8s %5s %8s %8s %7s %8s %8s %8s %8s  %s\n", "season", "days", "T degC", "dT K",
                "Hrel %", "V m/s", "dV deg", "R W/m2", "E lux", "sequence");
    static constexpr const char* seasons[] = {"spring", "summer", "autumn", "winter"};
    // One index serves the names, the means and the seasons of the imported climate record, so all
    // three must keep the order from spring to winter.
    for (int s = 0; s < seasonCount; ++s) {
        const EpwSeasonMeans& m = import.climate.means[s];
        std::printf("%-8s %5d %8.1f %8.1f %7.0f %8.1f %8.0f %8.0f %8.0f  %s\n", seasons[s], m.days,
                    m.temperature, m.temperatureRange, m.humidity, m.windSpeed, m.windDirection,
                    m.southWall, m.daylight, import.climate.record.seasons[s].sequence);
    }
    std::printf("\n%s\n", out.c_str());
    return 0;
}

#ifdef ZENTHARA_CLI_REPORT
// Loads and computes a project for a command that draws it: its results must be numbers.
bool loadComputed(const std::string& file, std::string& error) {
    // Also handed to the export command as its loader, so its signature has to suit that call.
    return load(file, error) && resultsAreNumbers(error);
}

bool endsWithPdf(const std::string& path) {
    // Keeps `size() - 4` from wrapping round for a shorter path.
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    // The case is ignored, so "A.PDF" counts as a PDF. The cast is needed because `tolower` is
    // undefined for a negative char, which a byte of a UTF-8 name can be.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".pdf";
}

// The report command: the project computed, its pictures drawn off-screen and the HTML
// beside them, or all of it in one PDF file. Without a display it draws on Qt's offscreen
// platform.
int writeReportCommand(const std::vector<std::string>& rest, int argc, char** argv) {
    std::string file, out;
    int language = 0;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == "--language") {
            // The bound is tested first, so `rest[i + 1]` exists when it is read. The result is
            // assigned inside the test, and a negative one means an unknown language.
            if (i + 1 >= rest.size() || (language = languageNamed(rest[i + 1].c_str())) < 0)
                return fail("--language needs eng, cat or spa");
            ++i;
        } else if (!rest[i].empty() && rest[i][0] == '-') {
            return fail("unknown option " + rest[i] + " for report");
        } else if (file.empty()) {
            file = rest[i];
        } else if (out.empty()) {
            out = rest[i];
        } else {
            return fail("too many arguments for report");
        }
    }
    if (out.empty()) return fail("report needs a project file and the report's file");
    // The folder keeps its slash so that a name can be joined directly: "out/r.html" gives "out/"
    // and "r.html", and a bare "r.html" gives "./" and "r.html".
    const std::size_t slash = out.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : out.substr(0, slash + 1);
    const std::string fileName = slash == std::string::npos ? out : out.substr(slash + 1);
    // A path that ends in '/' leaves no file name, and is refused before the project is loaded and
    // computed.
    if (fileName.empty()) return fail("the report's file " + out + " names a folder");
    if (isSameFile(file, out))
        return fail(out + " is the project file: write the report to another file");

    std::string error;
    if (!loadComputed(file, error)) return fail(error);
    // Made only once the project has been loaded and its results checked. The object lives until
    // the function returns and so covers the whole drawing of the report.
    HeadlessPictures pictures(argc, argv);
    if (!pictures.ready()) return fail("not enough memory for the picture buffer");
    // Must be set before the report is written: `writeReport` is given no language, whereas
    // `writeReportPdf` takes it as an argument too.
    Language = language;
    const bool written = endsWithPdf(out) ? writeReportPdf(out, project, language, &error)
                                          : writeReport(out, folder, fileName, &error);
    if (!written) return fail(error);
    // The path is printed only after a successful write, so a script can take this line as the
    // name of a finished report.
    std::printf("%s\n", out.c_str());
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> rest;
    // `--help` and `--data-dir` are taken wherever they stand, before or after the command. The
    // rest keeps its order, which leaves the command at `rest[0]`.
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Answered before any data is read, so the help works without a data folder, and it wins
        // over whatever command was given.
        if (args[i] == "--help" || args[i] == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (args[i] == "--data-dir") {
            if (i + 1 >= args.size()) return fail("--data-dir needs a folder");
            // Stored in the shared options, from which `prepareData` reads it after the loop. If
            // the option is repeated, the last folder counts.
            pathOptions.dataDirOption = args[++i];
            continue;
        }
        rest.push_back(args[i]);
    }
    // A call without a command is an error, so the help goes to standard error with status 2,
    // while help that was asked for goes to standard output with status 0.
    if (rest.empty()) {
        printUsage(stderr);
        return 2;
    }
    // Must come before every command, since loading a project needs the Fourier tables these
    // stages make. A bad data folder is thus reported even before an unknown command.
    if (std::string error; !prepareData(error)) return fail(error);
    const std::string& command = rest[0];
    if (command == "compute") return computeCommand(rest);
    if (command == "set") return setCommand(rest);
    if (command == "sweep") return sweepCommand(rest);
    if (command == "info") {
        std::string file;
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (!rest[i].empty() && rest[i][0] == '-')
                return fail("unknown option " + rest[i] + " for " + command);
            else if (file.empty())
                file = rest[i];
            else
                return fail("too many arguments for " + command);
        }
        if (file.empty()) return fail(command + " needs a project file");
        std::string error;
        if (!load(file, error)) return fail(error);
        // Printed before the check on purpose: the user sees every value there is, with "no
        // result" in the gaps, and the exit status still tells a script that something failed.
        printInfo();
        // What it could not show fails the run, as compute fails.
        return resultsAreNumbers(error) ? 0 : fail(error);
    }
    if (command == "series") {
        std::string file;
        int season = -1;
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] == "--season") {
                if (i + 1 >= rest.size())
                    return fail("--season needs spring, summer, autumn or winter");
                season = seasonIndex(rest[++i]);
                // `i` has already moved to the value, so the message names the unknown season and
                // not the option.
                if (season < 0) return fail("unknown season " + rest[i]);
            } else if (!rest[i].empty() && rest[i][0] == '-') {
                return fail("unknown option " + rest[i] + " for series");
            } else if (file.empty()) {
                file = rest[i];
            } else {
                return fail("too many arguments for series");
            }
        }
        if (file.empty()) return fail("series needs a project file");
        // -1 still stands when no `--season` was given; it must not reach `printSeries`, which
        // uses it as an index.
        if (season < 0) return fail("series needs --season spring, summer, autumn or winter");
        std::string error;
        // Checked before the first line of CSV, so a failed run leaves standard output empty
        // instead of a table with gaps.
        if (!load(file, error) || !resultsAreNumbers(error)) return fail(error);
        printSeries(season);
        return 0;
    }
    if (command == "import-epw") return importWeatherCommand(rest);
    // Without the report code the command is still recognised, so the user learns that this build
    // lacks it instead of reading "unknown command".
    if (command == "report") {
#ifdef ZENTHARA_CLI_REPORT
        return writeReportCommand(rest, argc, argv);
#else
        return fail("this zenthara-cli was built without the pictures the report needs");
#endif
    }
    if (command == "export") {
#ifdef ZENTHARA_CLI_REPORT
        // `loadComputed` is passed as a function because it is local to this file; through it the
        // export gets the same loading and the same check of the results as the report.
        return exportCommand(rest, argc, argv, loadComputed);
#else
        return fail("this zenthara-cli was built without the pictures the export needs");
#endif
    }
    return fail("unknown command " + command + " (see --help)");
}
