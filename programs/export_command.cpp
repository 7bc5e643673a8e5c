// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/export_command.h"

#include <cstdio>

#include "programs/headless_pictures.h"
#include "project/project_record.h"
#include "report/view_export.h"
#include "shell/ui_text.h"

// Turns the words of an export command into one written file. Options and operands are sorted out
// first, and the view name and file extension are checked before load runs, so a mistyped argument
// costs no computation. The loaded project and the chosen language reach the writer through the
// globals project and Language. Every error leaves through failed, as one line on standard error.
const char* const exportUsage =
    "  export FILE VIEW OUT.csv|OUT.png|OUT.svg\n"
    "         [--season SEASON] [--language eng|cat|spa]\n"
    "                       write the picture of a view (PNG, or SVG drawn by the same\n"
    "                       code) or the numbers it draws (CSV, a header naming each\n"
    "                       column and its unit, point decimals); the extension chooses.\n"
    "                       VIEW is summary, detailed-data, season-graph, horizon (or\n"
    "                       projection), surroundings, shape, skin or interior; the\n"
    "                       season graph shows SEASON (winter unless given) with every\n"
    "                       curve on; needs no display\n";

namespace {

// Returns the exit status, so that a caller can report and leave in one statement.
int failed(const std::string& message) {
    std::fprintf(stderr, "zenthara-cli: %s\n", message.c_str());
    return 2;
}

// The position in names is the season's number, so the order must match the season constants; an
// unknown name gives -1.
int seasonNamed(const std::string& name) {
    static constexpr const char* names[] = {"spring", "summer", "autumn", "winter"};
    for (int season = 0; season < seasonCount; ++season)
        if (name == names[season]) return season;
    return -1;
}

}  // namespace

int exportCommand(const std::vector<std::string>& rest, int argc, char** argv, ProjectLoader load) {
    std::vector<std::string> operands;
    int season = winter, language = languageEnglish;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == "--season") {
            // The bound is tested first, so a trailing --season never reads past the end. The
            // assignment may store -1, but the function then returns before using it. When the
            // option is repeated, the last value counts.
            if (i + 1 >= rest.size() || (season = seasonNamed(rest[i + 1])) < 0)
                return failed("--season needs spring, summer, autumn or winter");
            ++i;
        } else if (rest[i] == "--language") {
            if (i + 1 >= rest.size() || (language = languageNamed(rest[i + 1].c_str())) < 0)
                return failed("--language needs eng, cat or spa");
            ++i;
        } else if (!rest[i].empty() && rest[i][0] == '-') {
            // A file name that begins with a dash is refused here as well; written as ./-a.csv it
            // passes.
            return failed("unknown option " + rest[i] + " for export");
        } else {
            operands.push_back(rest[i]);
        }
    }
    // Options may stand between operands: FILE skin --season summer OUT.csv still leaves three.
    if (operands.size() != 3)
        return failed("export needs a project file, a view and the file to write (see --help)");
    const std::string& file = operands[0];
    const std::string& out = operands[2];
    ExportView view;
    if (!exportViewNamed(operands[1], &view)) {
        std::string names;
        for (const ExportViewName& entry : exportViewNames)
            names += std::string(names.empty() ? "" : ", ") + entry.name;
        return failed("unknown view " + operands[1] + " (one of " + names + ")");
    }
    if (exportFormatOf(out) == ExportFormat::unknown)
        return failed("the file to write, " + out + ", must end in .csv, .png or .svg");

    std::string error;
    if (!load(file, error)) return failed(error);
    // Built only after the project has loaded, and kept until the function returns, because its
    // destructor deletes the buffer and fonts that drawing uses.
    HeadlessPictures pictures(argc, argv);
    if (!pictures.ready()) return failed("not enough memory for the picture buffer");
    Language = language;
    if (!writeViewExport(out, standardViewExport(view, season), project, &error))
        return failed(error);
    // Only the path goes to standard output, so a script can capture it apart from the error
    // messages.
    std::printf("%s\n", out.c_str());
    return 0;
}
