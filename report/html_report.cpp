// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/html_report.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "building/skin_table.h"
#include "calc/adaptive_comfort.h"
#include "calc/comfort.h"
#include "calc/daylight.h"
#include "calc/energy_needs.h"
#include "calc/energy_table.h"
#include "climate/climate_database.h"
#include "climate/epw_import.h"
#include "project/extra_values.h"
#include "project/file_replacement.h"
#include "project/project_record.h"
#include "project/text_encoding.h"
#include "services/solar_economics.h"
#include "shell/ui_text.h"
#include "views/season_values.h"

namespace {

// Written line by line by reportHtml before anything else. It ends inside an open title cell:
// reportHtml writes the project name there, closes the cell and its row, and closes the table once
// the index is done. The declared charset belongs to the Windows-1252 conversion of the texts,
// since browsers read that label as Windows-1252; text added here has to be in the same encoding.
constexpr const char* fileHead[] = {
    "<html>",
    "<style type=\"text/css\">",
    ".body{",
    "font-size: 14px;",
    "font-style: normal;",
    "\tline-height: normal;",
    "\tfont-weight: normal;",
    "\tfont-variant: normal;",
    "\ttext-transform: none;",
    "\tcolor: #000000;",
    "\tbackground-attachment: fixed;",
    "\tbackground-color: #FFFFFF;",
    "\tbackground-repeat: no-repeat;",
    "\tbackground-position: center center;",
    "\tclear: none;",
    "\tfloat: none;",
    "\twidth: auto;",
    "\tborder: thin none #0033CC;",
    "\tfont-family: Verdana, Arial, Helvetica, sans-serif;",
    "\t}",
    "",
    ".photo {",
    "\tcolor: #000000;",
    "\tborder: 1px solid #000000;",
    "  font-size: 18px;",
    "}",
    "",
    ".tdtitle {",
    "font-size: 16px;",
    "\tfont-style: normal;",
    "\tline-height: normal;",
    "\tfont-weight: bold;",
    "\tfont-variant: normal;",
    "\tcolor: #FFFFFF;",
    "\tbackground-color: #640000;",
    "\tborder: 1px solid #000000;",
    "}",
    ".tdexplanation {",
    "\tfont-size: 14px;",
    "\tfont-style: normal;",
    "\tline-height: normal;",
    "\tfont-weight: normal;",
    "\tfont-variant: normal;",
    "\tcolor: #151010;",
    "\tbackground-color: #C9CCCF;",
    "\tborder: none;",
    "}",
    ".thelinksa { ",
    " font-size: 14px;",
    "\tfont-style: normal;",
    "\tline-height: normal;",
    "\tfont-weight: normal;",
    "\tfont-variant: normal;",
    "\ttext-transform: none;",
    "\t}\t",
    "A.thelinksa:link \t{ color: #0000FF; text-decoration : none;}",
    "A.thelinksa:visited { color:  #2000FF; text-decoration : none;}",
    "A.thelinksa:hover \t{ color: #FF0000; text-decoration : none;}",
    "A.thelinksa:active \t{ color: #0000FF; text-decoration : none;}",
    "</style>",
    "<head>",
    "<title>",
    "Zenthara",
    "</title>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
    "</head>",
    "<body class=\"body\">",
    "<div class=\"photo\" align=\"center\">zenthara 3.0.</div><br>",
    "<table width=\"90%\" border=\"0\" align=\"center\">",
    "<tr>",
    "<td class=\"tdtitle\">",
};

// The sections in the order of the index and of the body, with their anchor and title.
constexpr struct {
    // The name after # in the index link; it has to equal the name attribute the section writes in
    // the body.
    const char* anchor;
    // Index of the UI text, looked up in the report's language through HtmlLines::text.
    int title;
} sections[] = {
    {"global", 39}, {"location", 40}, {"environment_map", 41}, {"environment_cyl", 42},
    {"shape", 43},  {"skin", 44},     {"interior", 45},        {"winter", 46},
    {"spring", 47}, {"summer", 48},   {"autumn", 49},
};

// First index is the record's buildingUse, second the language: English, Catalan, Spanish, the
// order of the other three-text tables here. The strings are converted to the file's encoding when
// they are written.
constexpr const char* useNames[4][3] = {
    {"permanent housing", "habitatge permanent", "vivienda permanente"},
    {"occasional housing", "habitatge ocasional", "vivienda ocasional"},
    {"administrative", "administratiu", "administrativo"},
    {"other", "altres", "otros"},
};

// legendTable lays these out five to a row, so entries 0 to 4 form the first row and 5 to 9 the
// second. The text is a UI text index and the colour is that of its letters.
constexpr struct {
    const char* colour;
    int text;
} legendCells[10] = {
    {"#000000", 98},  {"#FFFFFF", 99},  {"#00FFFF", 100}, {"#0000FF", 101}, {"#00A000", 102},
    {"#FF5D00", 103}, {"#FFFF00", 104}, {"#FF0000", 105}, {"#00FF00", 106}, {"#005418", 107},
};

// The adaptive comfort band of the season graphs, in its own row under the ten curves.
constexpr const char* adaptiveBandColour = "#C800C8";
// legendTable shows this text or the EN 16798-1 one below, according to the comfort standard
// chosen in the project's extra values.
constexpr const char* ashraeBandLegend[3] = {"adaptive comfort zone (ASHRAE 55, 80 %)",
                                             "zona de confort adaptatiu (ASHRAE 55, 80 %)",
                                             "zona de confort adaptativo (ASHRAE 55, 80 %)"};
constexpr const char* adaptiveBandLegend[3] = {"adaptive comfort zone (EN 16798-1 cat. II)",
                                               "zona de confort adaptatiu (EN 16798-1 cat. II)",
                                               "zona de confort adaptativo (EN 16798-1 cat. II)"};

// The adaptive comfort section: its anchor, title, column heads, the year's row, the
// overheating hours and the note on what the shares are and where they hold.
constexpr const char* adaptiveAnchor = "adaptive_comfort";
constexpr const char* energyAnchor = "energy_emissions";
// Used twice, for the entry in the index and for the heading of the section.
constexpr const char* adaptiveTitles[3] = {"adaptive comfort (EN 16798-1, ASHRAE 55)",
                                           "confort adaptatiu (EN 16798-1, ASHRAE 55)",
                                           "confort adaptativo (EN 16798-1, ASHRAE 55)"};
// The first head stands over the season names. The others stand over the shares, which
// adaptiveComfortSection writes in the order of adaptiveComfortShareFields, so a field added or
// moved there needs the same change here.
constexpr const char* adaptiveHeads[10][3] = {
    {"season", "estació", "estación"},
    {"cat. I", "cat. I", "cat. I"},
    {"cat. II", "cat. II", "cat. II"},
    {"cat. III", "cat. III", "cat. III"},
    {"above cat. II", "sobre cat. II", "sobre cat. II"},
    {"below cat. II", "sota cat. II", "bajo cat. II"},
    {"90 % accept.", "accept. 90 %", "acept. 90 %"},
    {"80 % accept.", "accept. 80 %", "acept. 80 %"},
    {"above 80 %", "sobre 80 %", "sobre 80 %"},
    {"below 80 %", "sota 80 %", "bajo 80 %"},
};
// Names the yearly row under the four seasons, in the adaptive comfort table and in both blocks of
// the solar table.
constexpr const char* yearNames[3] = {"year", "any", "año"};
constexpr const char* overheatingLabels[3] = {"overheating hours (above cat. II)",
                                              "hores de sobreescalfament (sobre cat. II)",
                                              "horas de sobrecalentamiento (sobre cat. II)"};
constexpr const char* adaptiveNotes[3] = {
    "Share of the half hours whose sensation temperature lies in each band, %; the year weighs "
    "the seasons by their days. The adaptive models hold for buildings without mechanical "
    "cooling whose occupants can open the windows.",
    "Part de les mitges hores en què la temperatura de sensació és a cada franja, %; l'any "
    "pondera les estacions pels seus dies. Els models adaptatius són vàlids per a edificis "
    "sense refrigeració mecànica en què els ocupants poden obrir les finestres.",
    "Parte de las medias horas en que la temperatura de sensación está en cada franja, %; el "
    "año pondera las estaciones por sus días. Los modelos adaptativos son válidos para "
    "edificios sin refrigeración mecánica cuyos ocupantes pueden abrir las ventanas."};

// Opened by sectionStart; the section function that called it writes the closing tag.
constexpr const char* sectionTable =
    "<table width=\"90%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">";

// Markup characters of a text as entities; the text's bytes otherwise as they are.
std::string escaped(std::string_view text) {
    // Reads each input character once, so the ampersand of an inserted entity is not escaped
    // again: a<b & c gives a&lt;b &amp; c. Calling it on a text that is already escaped would turn
    // &lt; into &amp;lt;, so a text has to pass through here a single time.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A Windows-1252 field of the record up to its first NUL.
std::string recordField(const char* field, std::size_t width) {
    // The width bounds the search, because a field filled to its last byte has no NUL; it is then
    // returned whole.
    return std::string(field, strnlen(field, width));
}

// The result goes into the page without escaping, so a format passed here must not bring in markup
// characters by accident.
std::string number(const char* format, double value) {
    return formatResult(format, value);
}

// The unit of the value a general-data or section row shows, by the UI text that names the
// row; nullptr for a value without one. "%y" stands for the report's word for year.
const char* rowUnit(int label) {
    // The labels are the UI text numbers that generalSection and valueTable pass to
    // HtmlLines::row. A row that moves to another text number needs its case moved too, or it
    // loses its unit.
    switch (label) {
        case 50:
            return "m³";
        case 53:
        case 54:
        case 55:
        case 56:
        case 71:
            return "°C";
        case 57:
            return "lux";
        case 58:
            return "dB";
        case 59:
        case 60:
        case 61:
        case 62:
        case 63:
        case 64:
            // For the consumption rows, which generalSection numbers from 59 upwards.
            // HtmlLines::row swaps %y for the year word of the report's language.
            return "kWh/(m³·%y)";
        case 65:
        case 66:
        case 73:
        case 77:
            return "°";
        case 67:
            return "km";
        case 68:
            return "m";
        case 69:
            return "m³/m²";
        case 70:
            return "W/m²";
        case 72:
            return "K";
        case 79:
        case 89:
        case 90:
        case 91:
            return "m²";
        case 85:
        case 86:
            return "W/(m²·K)";
        case 87:
            return "kg/m²";
        default:
            // Counts and ratios such as 51 or 74 end here, and so do 80 to 84, whose values
            // already carry their units from shareAndArea.
            return nullptr;
    }
}

// Collects the page as one string of lines. The text methods return texts that are converted to
// Windows-1252 and escaped, whereas line, the string form of row, and detailCell write what they
// get unchanged. Whoever passes a text from elsewhere therefore converts and escapes it first.
class HtmlLines {
  public:
    // The language is used as an index into tables of three without a check here; reportHtml
    // passes it through validLanguage beforehand.
    explicit HtmlLines(int language) : language_(language) {}

    // Appends raw markup. The line feed also falls inside attribute values and cells that are
    // written over several calls.
    void line(std::string_view text) {
        out_ += text;
        out_ += '\n';
    }
    // A UI text of the report's language, in the file's encoding.
    std::string text(int index) const { return escaped(toWindows1252(uiText(index, language_))); }
    // The text of the report's language from a table of the three.
    std::string text(const char* const (&texts)[3]) const {
        // Taking the array by reference with its size makes a table with another count of
        // languages fail to compile. Conversion comes before escaping, as in the other texts.
        return escaped(toWindows1252(texts[language_]));
    }

    // Both arguments are finished markup. The colon after the label is added here, so labels are
    // passed without one.
    void row(const std::string& label, const std::string& value) {
        line("  <tr>");
        line("    <td width=\"40%\">");
        line(label + ":");
        line("</td>");
        line("    <td>");
        line(value);
        line("</td>");
        line("  </tr>");
    }
    // A number with the unit of its row after it; "no result" stays as it is.
    void row(int label, const std::string& value) {
        // A label without a unit gives a null pointer, which the test below catches before the
        // unit is converted.
        const char* unit = rowUnit(label);
        // Trailing blanks of a value stay after its unit.
        const std::size_t end = value.find_last_not_of(' ') + 1;
        // For an empty or blank value find_last_not_of returns npos, and adding one wraps it to 0,
        // so the part compared is empty rather than out of range. The comparison leaves out
        // trailing blanks, so the words for a missing result are recognised with blanks after them
        // too.
        if (!unit || value.substr(0, end) == noResultWords()) {
            row(text(label), value);
            return;
        }
        // The unit is converted and escaped before the year word goes in, because text(22) already
        // returns an escaped text and would otherwise be escaped twice. The %y mark passes through
        // escaping unchanged.
        std::string shown = escaped(toWindows1252(unit));
        if (const std::size_t year = shown.find("%y"); year != std::string::npos)
            shown.replace(year, 2, text(22));
        // For row 59 with the value "12.50" and two blanks, end is 5: the number comes first, then
        // a non-breaking space and the unit, and the two blanks last.
        row(text(label), value.substr(0, end) + "&nbsp;" + shown + value.substr(end));
    }
    // For labels that have no UI text number. It ends in the string form of row, so no unit is
    // added and the value has to bring its own.
    void row(const char* const (&label)[3], const std::string& value) {
        row(escaped(toWindows1252(label[language_])), value);
    }

    // Writes a label cell and a value cell. A normal pair takes two of the eight columns of a
    // season table, a wide one takes four. The label is raw markup, which is why callers can end
    // it with &nbsp;.
    void detailCell(const char* label, const std::string& value, bool wide = false) {
        line("<td nowrap width='5%' colspan=\"1\" align=\"left\" valign=\"bottom\">");
        line(label);
        line("</td>");
        line(wide ? "<td width='20%' colspan=\"3\" align=\"left\" valign=\"bottom\">"
                  : "<td width='20%' colspan=\"1\" align=\"left\" valign=\"bottom\">");
        line(value);
        line("</td>");
    }

    // Returned by reference so that reportHtml can move the finished page out instead of copying
    // it.
    std::string& result() { return out_; }
    // For helpers outside this class that take the language as a number, such as floorAreaLine and
    // energyTableCells.
    int language() const { return language_; }

  private:
    int language_;
    std::string out_;
};

// Follows the season names in brackets on the condensation row of the general data.
constexpr const char* saturationNotes[3] = {"interior humidity 100 %", "humitat interior del 100 %",
                                            "humedad interior del 100 %"};

constexpr const char* weatherFileLabels[3] = {"weather file", "fitxer meteorològic",
                                              "archivo meteorológico"};

// Fills a two-column table from the global project record. Rows are named by UI text number, which
// also decides the unit through rowUnit; rows that depend on the data are left out when there is
// nothing to show.
void generalSection(HtmlLines& html) {
    const ProjectRecord& p = project;
    html.line("<a name=\"global\"></a>");
    html.line("<table width=\"90%\" border=\"0\" align=\"center\">");
    html.line("<tr> ");
    html.line("<td class=\"tdtitle\" colspan=\"2\">");
    html.line(html.text(39));
    html.line("</td>");
    html.line("  </tr>");
    html.row(50, number("%.2f", p.buildingVolume));
    html.row(51, number("%.2f", p.occupants));
    // The range test keeps the use a valid index of useNames; a value outside 0 to 3 leaves the
    // row out.
    if (p.buildingUse >= 0 && p.buildingUse < 4) html.row(52, html.text(useNames[p.buildingUse]));
    // Translates the position on the page into the season index of the record. The UI texts run
    // winter, spring, summer, autumn (46 to 49 for the names, 53 to 56 for the temperatures), so
    // the text uses i and the data uses the entry at i.
    constexpr int seasonsWinterFirst[4] = {winter, spring, summer, autumn};
    for (int i = 0; i < 4; ++i)
        html.row(53 + i, number("%.2f", p.sensationTempMean[seasonsWinterFirst[i]]));
    // The seasons whose interior air reaches saturation, when there are any.
    std::string saturated;
    // Joins the names of the seasons at risk, with a comma before each name but the first. With
    // winter and autumn at risk the row shows those two names and then the note in brackets.
    for (int i = 0; i < 4; ++i)
        if (condensationRisk(p, seasonsWinterFirst[i]))
            saturated += (saturated.empty() ? "" : ", ") + html.text(46 + i);
    if (!saturated.empty())
        html.row(condensationRiskTexts, saturated + " (" + html.text(saturationNotes) + ")");
    // The cast makes the whole sum run in double. Times 0.25 it is the plain mean of the four
    // seasons: 0.2, 0.4, 0.6 and 0.4 add up to 1.6 and give 0.4, so an illuminance of 300 would be
    // shown as 120.00.
    const double flnSum = static_cast<double>(p.fln[3]) + p.fln[2] + p.fln[1] + p.fln[0];
    html.row(57,
             number("%.2f", nightIlluminance(p.buildingUse, p.lightingEnNight) * flnSum * 0.25));
    html.row(58, number("%.2f", p.interiorNoiseLevel));
    // The uses follow the UI texts from 59 on in the same order. The two blanks added here end up
    // behind the unit, because HtmlLines::row puts it straight after the digits.
    for (int use = 0; use < consumptionUseCount; ++use)
        html.row(59 + use, number("%.2f", consumptionByUse[use]) + "  ");
    // A climate imported from a weather file names the file and its site; the record
    // carries both in its names.
    if (const std::string file = weatherFileOf(p.climate); !file.empty()) {
        // These names go through toWindows1252 below, unlike the fields read with recordField,
        // whose bytes are already in the file's encoding.
        std::string site = readFixedText(p.climate.name, sizeof p.climate.name);
        // Without a source the brackets hold the site alone, with no comma left dangling.
        if (const std::string source = weatherFileSource(p.climate); !source.empty())
            site += ", " + source;
        html.row(weatherFileLabels,
                 escaped(toWindows1252(file)) + " (" + escaped(toWindows1252(site)) + ")");
    }
    html.line("</table>");
    html.line("<br>");
}

// The shares of EN 16798-1 and ASHRAE 55 per season (winter first, as the general data)
// and for the year, and the overheating hours.
void adaptiveComfortSection(HtmlLines& html) {
    // Worked out once for the whole section, so the seasons, the year and the overheating hours
    // come from the same result.
    const AdaptiveComfort comfort = adaptiveComfort(project);
    // One column for the season name and one per share. The title, the overheating row and the
    // note derive their colspan from it, so they keep the table's width when the share fields
    // change.
    constexpr int columns = std::size(adaptiveComfortShareFields) + 1;
    html.line(std::string("<a name=\"") + adaptiveAnchor + "\"></a>");
    html.line("<table width=\"90%\" border=\"0\" align=\"center\">");
    html.line("<tr> ");
    html.line("<td class=\"tdtitle\" colspan=\"" + std::to_string(columns) + "\">");
    html.line(html.text(adaptiveTitles));
    html.line("</td>");
    html.line("  </tr>");
    html.line("  <tr>");
    for (const auto& head : adaptiveHeads)
        html.line("    <td class=\"tdexplanation\">" + html.text(head) + "</td>");
    html.line("  </tr>");
    // Each table entry holds a pointer to a member of the shares, so one loop reads the fields in
    // table order and serves the seasons and the year alike. The name has to be escaped already.
    auto sharesRow = [&](const std::string& name, const AdaptiveComfortShares& shares) {
        html.line("  <tr>");
        html.line("    <td>" + name + "</td>");
        for (const AdaptiveComfortShareField& field : adaptiveComfortShareFields)
            html.line("    <td>" + number("%.1f", shares.*field.member) + "</td>");
        html.line("  </tr>");
    };
    constexpr int seasonsWinterFirst[4] = {winter, spring, summer, autumn};
    // The name comes from the page position and the shares from the record's season index; using i
    // for both would put shares under the wrong season.
    for (int i = 0; i < 4; ++i)
        sharesRow(html.text(46 + i), comfort.seasons[seasonsWinterFirst[i]].shares);
    sharesRow(html.text(yearNames), comfort.year);
    html.line("  <tr>");
    html.line("    <td colspan=\"3\">" + html.text(overheatingLabels) + ":</td>");
    // The label takes three columns and the value the rest, which makes this row as wide as the
    // share rows. The unit is written here because the row does not go through HtmlLines::row.
    html.line("    <td colspan=\"" + std::to_string(columns - 3) + "\">" +
              number("%.0f", comfort.overheatingHours) + " h</td>");
    html.line("  </tr>");
    html.line("  <tr>");
    html.line("    <td colspan=\"" + std::to_string(columns) + "\">" + html.text(adaptiveNotes) +
              "</td>");
    html.line("  </tr>");
    html.line("</table>");
    html.line("<br>");
}

// The energy and emissions of the year per use and carrier, and per m2 of floor.
void energySection(HtmlLines& html) {
    // Computed once from the record, the extra values and the consumption per use; the floor area
    // line and the table cells read this one result.
    const EnergyIndicators energy = energyIndicators(project, projectExtras, consumptionByUse);
    const int language = html.language();
    // One column for the name of the use, the others for the figures of energyTableCells.
    constexpr int columns = energyTableColumns + 1;
    html.line(std::string("<a name=\"") + energyAnchor + "\"></a>");
    html.line("<table width=\"90%\" border=\"0\" align=\"center\">");
    html.line("<tr> ");
    html.line("<td class=\"tdtitle\" colspan=\"" + std::to_string(columns) + "\">");
    html.line(html.text(energyTableTitles));
    html.line("</td>");
    html.line("  </tr>");
    html.line("  <tr>");
    html.line("    <td colspan=\"" + std::to_string(columns) + "\">" +
              escaped(toWindows1252(floorAreaLine(energy, language))) + "</td>");
    html.line("  </tr>");
    html.line("  <tr>");
    html.line("    <td class=\"tdexplanation\">&nbsp;</td>");
    // The name is a text in three languages and goes through html.text; the unit is a single text,
    // so it is converted and escaped here.
    for (const EnergyTableHead& head : energyTableHeads)
        html.line("    <td class=\"tdexplanation\">" + html.text(head.name) + " " +
                  escaped(toWindows1252(head.unit)) + "</td>");
    html.line("  </tr>");
    // Rows below consumptionUseCount are the uses, named by the same UI texts from 59 on as in the
    // general data. A row from that count on is named as the total.
    for (int row = 0; row < energyTableRows; ++row) {
        html.line("  <tr>");
        html.line("    <td>" +
                  (row < consumptionUseCount ? html.text(59 + row) : html.text(totalNames)) +
                  "</td>");
        // The cells arrive as plain text in the report's language, so they are converted and
        // escaped here, unlike the results of number.
        for (const std::string& cell : energyTableCells(energy, row, language))
            html.line("    <td>" + escaped(toWindows1252(cell)) + "</td>");
        html.line("  </tr>");
    }
    html.line("</table>");
    html.line("<br>");
}

// The solar systems: the collectors' heat and the panels' electricity per season and for
// the year, then their money over the year and over their lifetime.
constexpr const char* solarAnchor = "solar_systems";
constexpr const char* solarTitles[3] = {"solar systems", "sistemes solars", "sistemas solares"};
// The first entry heads the column of season names and so names the block. The other three must
// keep the order in which solarSection passes demand, collected and useful heat.
constexpr const char* thermalHeads[4][3] = {
    {"solar hot water", "aigua calenta solar", "agua caliente solar"},
    {"hot-water demand kWh", "demanda d'aigua calenta kWh", "demanda de agua caliente kWh"},
    {"collected kWh", "captada kWh", "captada kWh"},
    {"useful kWh", "útil kWh", "útil kWh"},
};
// Six heads, the full width of the solar table. After the block's name their order has to match
// the values listed in the sums lambda of solarSection.
constexpr const char* panelHeads[6][3] = {
    {"photovoltaic panels", "plaques fotovoltaiques", "paneles fotovoltaicos"},
    {"produced kWh", "produïda kWh", "producida kWh"},
    {"electricity use kWh", "consum elèctric kWh", "consumo eléctrico kWh"},
    {"used at once kWh", "autoconsumida kWh", "autoconsumida kWh"},
    {"exported kWh", "exportada kWh", "exportada kWh"},
    {"bought kWh", "comprada kWh", "comprada kWh"},
};
constexpr const char* solarFractionLabels[3] = {"solar fraction (useful heat over the demand), %",
                                                "fracció solar (calor útil sobre la demanda), %",
                                                "fracción solar (calor útil sobre la demanda), %"};
constexpr const char* peakPowerLabels[3] = {"peak power, kWp", "potència de pic, kWp",
                                            "potencia pico, kWp"};
constexpr const char* specificYieldLabels[3] = {"specific yield, kWh/kWp year",
                                                "producció específica, kWh/kWp any",
                                                "producción específica, kWh/kWp año"};
constexpr const char* energyPriceLabels[3] = {"energy price, EUR/kWh", "preu de l'energia, EUR/kWh",
                                              "precio de la energía, EUR/kWh"};
constexpr const char* equipmentCostLabels[3] = {"equipment cost, EUR", "cost de l'equip, EUR",
                                                "coste del equipo, EUR"};
constexpr const char* savingLabels[3] = {"saving, EUR/year", "estalvi, EUR/any", "ahorro, EUR/año"};
constexpr const char* incomeLabels[3] = {"income from the energy sold, EUR/year",
                                         "ingrés de l'energia venuda, EUR/any",
                                         "ingreso de la energía vendida, EUR/año"};
constexpr const char* payBackLabels[3] = {"payback period, years", "període de retorn, anys",
                                          "periodo de retorno, años"};
constexpr const char* lifetimeLabels[3] = {"lifetime, years; discount rate, %/year",
                                           "vida útil, anys; taxa de descompte, %/any",
                                           "vida útil, años; tasa de descuento, %/año"};
constexpr const char* netPresentValueLabels[3] = {"net present value, EUR", "valor actual net, EUR",
                                                  "valor actual neto, EUR"};
constexpr const char* levelisedCostLabels[3] = {
    "levelised cost, EUR/kWh", "cost anivellat, EUR/kWh", "coste nivelado, EUR/kWh"};
// Shown in place of a number of years when the payback is marked as never reached.
constexpr const char* neverTexts[3] = {"never", "mai", "nunca"};

// Writes two blocks into one table of six columns, first the collectors and then the panels. Each
// has its heads, four seasons, the year and then the money rows, all built by the lambdas below so
// that both blocks look alike.
void solarSection(HtmlLines& html) {
    const ThermalEconomics thermal = thermalEconomics(project, projectExtras);
    const PhotovoltaicEconomics panels = photovoltaicEconomics(project, projectExtras);
    constexpr int columns = 6;
    constexpr int seasonsWinterFirst[4] = {winter, spring, summer, autumn};
    // Takes finished markup and writes a cell per value. The collectors' rows have a name and
    // three values and leave the last two of the six columns empty.
    const auto cells = [&](const std::string& name, std::initializer_list<std::string> values) {
        html.line("  <tr>");
        html.line("    <td>" + name + "</td>");
        for (const std::string& value : values)
            html.line("    <td>" + value + "</td>");
        html.line("  </tr>");
    };
    // Generic because the two head tables differ in length, four and six entries. The inner loop
    // takes each head by reference: a copy would decay to a pointer and no longer match the
    // three-language form of html.text.
    const auto heads = [&](auto const& texts) {
        html.line("  <tr>");
        for (const auto& head : texts)
            html.line("    <td class=\"tdexplanation\">" + html.text(head) + "</td>");
        html.line("  </tr>");
    };
    // Three columns for the label and three for the value, the full six. Units are part of the
    // label here, so the value is a bare number.
    const auto money = [&](const char* const(&label)[3], const std::string& value) {
        html.line("  <tr>");
        html.line("    <td colspan=\"3\">" + html.text(label) + ":</td>");
        html.line("    <td colspan=\"" + std::to_string(columns - 3) + "\">" + value + "</td>");
        html.line("  </tr>");
    };
    // Three outcomes: a known period in years, the word for never, or a question mark when neither
    // flag is set. The known flag is tested first and wins.
    const auto payBackText = [&](const PayBack& payBack) {
        if (payBack.known) return number("%.2f", payBack.years);
        return payBack.never ? html.text(neverTexts) : std::string("?");
    };
    // Puts the lifetime and the discount rate into one cell: 25 years at 3 % read "25; 3.00". The
    // rate comes from the extra values and is the same for both blocks; a levelised cost that is
    // not known shows as a question mark.
    const auto lifetimeRows = [&](int lifetime, const LifetimeEconomics& figures) {
        money(lifetimeLabels,
              std::to_string(lifetime) + "; " + number("%.2f", projectExtras.get(discountRateRow)));
        money(netPresentValueLabels, number("%.2f", figures.netPresentValue));
        money(levelisedCostLabels,
              figures.levelisedCostKnown ? number("%.3f", figures.levelisedCost) : "?");
    };
    // Energy is shown in whole kWh, so a season's rounded figures need not add up exactly to the
    // year's: 10.4 four times shows 10 in each season and 42 for the year.
    const auto kWh = [](double value) { return number("%.0f", value); };

    html.line(std::string("<a name=\"") + solarAnchor + "\"></a>");
    html.line("<table width=\"90%\" border=\"0\" align=\"center\">");
    html.line("<tr> ");
    html.line("<td class=\"tdtitle\" colspan=\"" + std::to_string(columns) + "\">");
    html.line(html.text(solarTitles));
    html.line("</td>");
    html.line("  </tr>");
    heads(thermalHeads);
    for (int i = 0; i < 4; ++i) {
        // The season index into the record's arrays; i remains the page position and picks the
        // name.
        const int s = seasonsWinterFirst[i];
        cells(html.text(46 + i), {kWh(thermal.seasonDemand[s]), kWh(thermal.seasonCollected[s]),
                                  kWh(thermal.seasonUseful[s])});
    }
    cells(html.text(yearNames),
          {kWh(thermal.hotWaterDemand), kWh(thermal.collected), kWh(thermal.useful)});
    // The fraction is stored as a part of one and the label asks for per cent: 0.625 is shown as
    // 62.5.
    money(solarFractionLabels, number("%.1f", thermal.fraction * 100.0));
    money(energyPriceLabels, number("%.3f", thermal.price));
    money(savingLabels, number("%.2f", thermal.saving));
    money(equipmentCostLabels, number("%.2f", thermal.equipmentCost));
    money(payBackLabels, payBackText(thermal.payBack));
    lifetimeRows(thermal.lifetime, thermal.overLifetime);
    heads(panelHeads);
    // The order of the values has to stay that of panelHeads after its first entry, as nothing
    // else ties a number to its head.
    const auto sums = [&](const std::string& name, const ElectricitySums& sum) {
        cells(name, {kWh(sum.production), kWh(sum.electricityUse), kWh(sum.selfConsumed),
                     kWh(sum.exported), kWh(sum.bought)});
    };
    for (int i = 0; i < 4; ++i)
        sums(html.text(46 + i), panels.balance.seasons[seasonsWinterFirst[i]]);
    sums(html.text(yearNames), panels.balance.year);
    money(peakPowerLabels, number("%.2f", panels.peakPower));
    // The flag is tested before the number is used; without a known yield the cell holds a
    // question mark.
    money(specificYieldLabels,
          panels.specificYieldKnown ? number("%.0f", panels.specificYield) : "?");
    money(energyPriceLabels, number("%.3f", panels.price));
    money(savingLabels, number("%.2f", panels.saving));
    money(incomeLabels, number("%.2f", panels.income));
    money(equipmentCostLabels, number("%.2f", panels.equipmentCost));
    money(payBackLabels, payBackText(panels.payBack));
    lifetimeRows(panels.lifetime, panels.overLifetime);
    html.line("</table>");
    html.line("<br>");
}

std::string seaDistanceText(float distance) {
    // Exactly -1 marks a site beyond the range shown. The row then adds its unit after the text,
    // giving >100 and km.
    if (distance == -1.0f) return ">100";
    // Negative zero compares equal to zero as well, so it too is shown as a plain 0.
    if (distance == 0.0f) return "0";
    return number("%.0f", distance);
}

std::string shareAndArea(float share, float area) {
    // One missing figure replaces the whole text, so a share is not shown beside an area that has
    // no value.
    if (!std::isfinite(share) || !std::isfinite(area)) return noResultWords();
    char text[64];
    // A share of 35.4 and an area of 120.6 give 35 %, 121 m, to which the square sign is added
    // below. The doubled percent sign prints one, and snprintf cuts a text that would pass the 64
    // bytes.
    std::snprintf(text, sizeof text, "%.0f&nbsp;%%, %.0f&nbsp;m", share, area);
    // The square sign in the file's encoding.
    return text + toWindows1252("²");
}

// Writes the table of values that stands beside a picture. The number picks a fixed set of rows
// and comes from pictureSection; the label numbers decide names and units.
void valueTable(HtmlLines& html, int n) {
    const ProjectRecord& p = project;
    html.line(
        "<table width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" "
        "cellspacing=\"0\">");
    // The sets in use are 1 for the location, 4 and 5 for the shape, 6 and 7 for the skin, 8 and 9
    // for the interior. Another number writes an empty table that is still properly closed.
    switch (n) {
        case 1:
            html.row(65, number("%.2f", p.latitude));
            html.row(66, number("%.2f", p.longitude));
            html.row(67, seaDistanceText(p.seaDistance));
            html.row(68, number("%.0f", p.siteHeight));
            html.row(69, number("%.2f", p.urbanDensity));
            // Rows 70 to 72 are averaged from the climate at the time of writing, whereas the rows
            // above read their values straight from the record.
            html.row(70, number("%.2f", annualMean(p.climate, valueR)));
            html.row(71, number("%.2f", annualMean(p.climate, valueT)));
            html.row(72, number("%.2f", annualMean(p.climate, valueDT)));
            html.row(73, number("%.0f", windDirection(p.climate)));
            break;
        case 4:
            html.row(74, number("%.2f", p.shapeCompactness));
            html.row(75, number("%.2f", p.shapePorosity));
            html.row(76, number("%.2f", p.shapeLengthening));
            html.row(77, number("%.0f", p.shapeOrientation));
            break;
        case 5:
            html.row(78, number("%.2f", p.shapeSlenderness));
            break;
        case 6: {
            // The total area is added up here over the skin's orientations, in double so that
            // small areas are not lost beside large ones.
            double global = 0.0;
            for (const SkinOrientation& orientation : p.skinOrientations)
                global += orientation.area;
            html.row(79, number("%.2f", global));
            // These five rows have no unit in rowUnit; shareAndArea writes the per cent and the
            // area's unit into the value.
            html.row(80, shareAndArea(p.settlementPct, p.settlementArea));
            html.row(81, shareAndArea(p.adjoinPct, p.adjoinArea));
            html.row(82, shareAndArea(p.externalPct, p.externalArea));
            html.row(83, shareAndArea(p.opaquePct, p.opaqueArea));
            html.row(84, shareAndArea(p.transparentPct, p.transparentArea));
            break;
        }
        case 7:
            html.row(85, number("%.2f", p.skinKDay));
            html.row(86, number("%.2f", p.skinKNight));
            html.row(87, number("%.2f", p.skinWeight));
            html.row(88, number("%.2f", p.skinReflectance));
            html.row(89, number("%.2f", p.solarDuctArea));
            html.row(90, number("%.2f", p.solarThermalArea));
            html.row(91, number("%.2f", p.pvArea));
            break;
        case 8:
            html.row(92, number("%.2f", p.interiorHDivisions));
            html.row(93, number("%.2f", p.interiorHConnections));
            html.row(94, number("%.0f", p.interiorWeight));
            break;
        case 9:
            html.row(95, number("%.2f", p.interiorVDivisions));
            html.row(96, number("%.2f", p.interiorVConnections));
            html.row(97, number("%.2f", p.interiorReflectance));
            break;
        default:
            break;
    }
    html.line("</table>");
}

// Writes the anchor and the title and leaves the table open; the caller adds its rows and closes
// it. The columns are the count the title spans, passed as text: 3 for the picture sections and 8
// for the seasons.
void sectionStart(HtmlLines& html, const char* anchor, int title, const char* columns) {
    html.line(std::string("<a name=\"") + anchor + "\"></a>");
    html.line(sectionTable);
    html.line("  <tr> ");
    html.line(std::string("    <td class=\"tdtitle\" colspan=\"") + columns + "\">");
    html.line(html.text(title));
    html.line("</td>");
}

// SECTION0: one or two pictures, each with the table of its values.
void pictureSection(HtmlLines& html, const std::string& link, const char* anchor, int title,
                    const char* picture, int table, const char* secondPicture = nullptr,
                    int secondTable = 0) {
    // Three columns: the picture at half the width, a narrow strip as a divider, and the values in
    // what is left. The title and the blank row span all three.
    sectionStart(html, anchor, title, "3");
    html.line("  </tr>");
    html.line("  <tr> ");
    html.line("    <td colspan=\"3\" align=\"left\" valign=\"bottom\">&nbsp;</td>");
    html.line("  </tr>");
    html.line("  <tr> ");
    html.line(
        "    <td width=\"50%\"  align=\"center\" valign=\"bottom\"><img class=\"photo\" src=\"");
    // The picture's name is appended directly, so the link has to end in a slash, as the result of
    // reportPictureLink does: ./house.graphs/ and location.jpg make one address. Browsers strip
    // the line breaks around it inside the attribute.
    html.line(link + picture);
    html.line("\"></td>");
    html.line(
        "\t<td width=\"1%\" class=\"tdexplanation\" align=\"left\" valign=\"bottom\">&nbsp;</td>");
    html.line("\t<td class=\"tdexplanation\" align=\"left\" valign=\"top\">");
    // The values form a table of their own inside this cell, so their label and value widths are
    // independent of the three outer columns.
    valueTable(html, table);
    html.line("&nbsp;");
    html.line("</td>");
    html.line("  </tr>");
    // The second picture repeats the layout of the first after a blank spacer row. Without a name
    // for it, secondTable is ignored.
    if (secondPicture) {
        html.line("  <tr> ");
        html.line("    <td width=\"50%\" align=\"left\" valign=\"bottom\">&nbsp;</td>");
        html.line(
            "    <td width=\"1%\" class=\"tdexplanation\" align=\"left\" "
            "valign=\"bottom\">&nbsp;</td>");
        html.line("    <td class=\"tdexplanation\" align=\"left\" valign=\"bottom\">&nbsp;</td>");
        html.line("  </tr>");
        html.line("  <tr> ");
        html.line(
            "\t<td width=\"50%\" align=\"center\" valign=\"bottom\"><img class=\"photo\" src=\"");
        html.line(link + secondPicture);
        html.line("\"></td>");
        html.line(
            "\t<td width=\"1%\" class=\"tdexplanation\" align=\"center\" "
            "valign=\"bottom\">&nbsp;</td>");
        html.line("\t<td class=\"tdexplanation\" align=\"left\" valign=\"top\">");
        valueTable(html, secondTable);
        html.line("&nbsp;");
        html.line("</td>");
        html.line("  </tr>");
    }
    html.line("</table>");
    html.line("<br>");
}

// SECTION2: a picture alone.
void pictureOnlySection(HtmlLines& html, const std::string& link, const char* anchor, int title,
                        const char* picture) {
    // Uses the same three columns as pictureSection, but the picture's cell spans them all as
    // there are no values beside it.
    sectionStart(html, anchor, title, "3");
    html.line("  </tr>");
    html.line("  <tr> ");
    html.line("    <td colspan=\"3\" align=\"left\" valign=\"bottom\">&nbsp;</td>");
    html.line("  </tr>");
    html.line("  <tr> ");
    html.line(
        "    <td colspan=\"3\"  align=\"center\" valign=\"bottom\"><img class=\"photo\" src=\"");
    html.line(link + picture);
    html.line("\"></td>");
    html.line("  </tr>");
    html.line("</table>");
    html.line("<br>");
}

// Writes six rows into the season table of eight columns. A full row has four pairs of label and
// value at two columns each; s is the season index of the record, not the position on the page.
void detailRows(HtmlLines& html, int s) {
    const ProjectRecord& p = project;
    const ClimateRecord& climate = p.climate;
    // Binds the climate and the season, so that a call names just the value and its format.
    auto mean = [&](int value, const char* format) {
        return number(format, seasonDayTypeMean(climate, s, value));
    };
    html.line("<tr> ");
    html.detailCell("Gtit:&nbsp;", number("%.2f", seriesConductance(p.skinOuterConductance[s],
                                                                    p.skinInnerConductance[s])));
    html.detailCell("fsd:&nbsp;", number("%.3f", p.fsd[s]));
    html.detailCell("T:&nbsp;", mean(valueT, "%.1f"));
    html.detailCell("dT:&nbsp;", mean(valueDT, "%.1f"));
    html.line("</tr>");
    html.line("<tr> ");
    html.detailCell("Gtd d:&nbsp;", number("%.2f", p.gtdDay[s]));
    html.detailCell("fsi:&nbsp;", number("%.3f", p.fsi[s]));
    html.detailCell("R:&nbsp;", mean(valueR, "%.0f"));
    html.detailCell("Hrel:&nbsp;", mean(valueHrel, "%.0f"));
    html.line("</tr>");
    html.line("<tr> ");
    html.detailCell("Gtd n:&nbsp;", number("%.2f", p.gtdNight[s]));
    html.detailCell("fln:&nbsp;", number("%.2f", p.fln[s]));
    html.detailCell("W speed:&nbsp;", mean(valueVspeed, "%.1f"));
    html.detailCell("dV:&nbsp;", number("%.0f", seasonPredominant(climate, s, valueDV)));
    html.line("</tr>");
    html.line("<tr> ");
    html.detailCell("Gv:&nbsp;", number("%.2f", p.seasonVentilation[s].gv));
    // Scaled by a thousandth before rounding, so 45000 is shown as 45; Mp below is treated the
    // same way.
    html.detailCell("Mi:&nbsp;", number("%.0f", p.mi * 0.001));
    html.detailCell("E:&nbsp;", mean(valueE, "%.0f"));
    html.detailCell("L:&nbsp;", mean(valueL, "%.0f"));
    html.line("</tr>");
    html.line("<tr> ");
    html.detailCell("D:&nbsp;", number("%.2f", p.gainLevel1));
    html.detailCell("Mp:&nbsp;", number("%.0f", p.mp * 0.001));
    // One character per day in a field of fixed width, which may have no NUL at its end.
    // recordField bounds the read and the bytes are escaped without conversion. Spanning three
    // columns, the value completes the eight: two pairs of two and one of four.
    html.detailCell("sec:&nbsp;", escaped(recordField(climate.seasons[s].sequence, sequenceDays)),
                    true);
    html.line("</tr>");
    html.line("<tr> ");
    html.detailCell("Ti:&nbsp;", number("%.1f", p.interiorTempHarmonics[s][0].re));
    // The wide value ends this shorter row at six of the eight columns.
    html.detailCell("dTi:&nbsp;", number("%.1f", p.dTi[s]), true);
    html.line("</tr>");
}

// A table of its own with a fixed width, placed under the season's graph. It explains the colours
// of the ten curves and of the comfort band.
void legendTable(HtmlLines& html) {
    html.line(
        "<table width=\"747\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">");
    // Row 0 takes cells 0 to 4 and row 1 takes cells 5 to 9, so legendCells has to hold ten
    // entries.
    for (int row = 0; row < 2; ++row) {
        html.line("<tr> ");
        for (int i = row * 5; i < row * 5 + 5; ++i) {
            html.line(
                std::string("  <td width='10%' bgcolor='#C8C8C8' colspan=\"1\"><font color=\"") +
                legendCells[i].colour + "\">");
            html.line(html.text(legendCells[i].text));
            html.line("</font></td>");
        }
        html.line("</tr>");
    }
    html.line("<tr> ");
    // The band's text spans the five columns of the rows above.
    html.line(std::string("  <td bgcolor='#C8C8C8' colspan=\"5\"><font color=\"") +
              adaptiveBandColour + "\">");
    // With ASHRAE 55 chosen the legend names its 80 % zone; another setting gets the EN 16798-1
    // category II text.
    html.line(projectExtras.get(comfortStandardRow) == comfortStandardAshrae55
                  ? html.text(ashraeBandLegend)
                  : html.text(adaptiveBandLegend));
    html.line("</font></td>");
    html.line("</tr>");
    html.line("</table>");
}

// SECTION1: a season's details, its graph and the graph's legend.
void seasonSection(HtmlLines& html, const std::string& link, const char* anchor, int title,
                   const char* picture, int s) {
    // Eight columns, to match the pairs that detailRows writes next into the same table.
    sectionStart(html, anchor, title, "8");
    detailRows(html, s);
    html.line("  <tr> ");
    html.line("    <td colspan=\"8\" align=\"left\" valign=\"bottom\">&nbsp;</td>");
    html.line("  </tr>");
    html.line("  <tr> ");
    html.line(
        "    <td colspan=\"8\"  align=\"center\" valign=\"bottom\"><img class=\"photo\" src=\"");
    html.line(link + picture);
    html.line("\"></td>");
    html.line("  </tr>");
    // The table is closed before the legend, which has five columns and would otherwise be bound
    // to the eight of the details.
    html.line("</table>");
    legendTable(html);
    html.line("<br>");
}

// Plain ASCII ranges are used because isalnum depends on the locale. Quotes, the ampersand and
// angle brackets are missing from the list, so they get percent-encoded and the finished link
// needs no HTML escaping. The slash, #, ? and % are missing too, as they would change the meaning
// of the address. A NUL would match, since strchr also finds the terminator, so the caller tests
// for it.
bool unreservedInLink(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("-._~!$()*+,;=:@", c) != nullptr;
}

}  // namespace

// Builds the relative address of the picture folder: "my house" gives ./my%20house.graphs/. The
// leading ./ keeps a name with a colon from being read as a scheme. A slash in the argument is
// encoded as %2F, so it takes a bare file name and not a path.
std::string reportPictureLink(const std::string& fileName) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string link = "./";
    // Unsigned, so that bytes from 0x80 up give indexes from 8 to 15 below; a signed char could
    // give a negative one.
    for (unsigned char c : fileName + ".graphs") {
        if (c != '\0' && unreservedInLink(c)) {
            link += static_cast<char>(c);
        } else {
            link += '%';
            // High half first, then low: a blank is 0x20 and gives 2 and 0, a slash is 0x2F and
            // gives 2 and F.
            link += hex[c >> 4];
            link += hex[c & 15];
        }
    }
    return link + "/";
}

// Builds the page in order: fixed head, project name, index, then the body sections. It reads the
// global project, extra values and consumption, so these must be up to date before the call, and
// it returns bytes in Windows-1252.
std::string reportHtml(const std::string& pictureLink, int language) {
    // Has to come before HtmlLines is made, because the language indexes the three-text tables
    // without further checks.
    language = validLanguage(language);
    // Called ahead of the sections, because the skin rows read the project record afterwards.
    summariseSkin();
    HtmlLines html(language);
    for (const char* line : fileHead)
        html.line(line);
    // Completes the title cell that fileHead leaves open. The project name is already in the
    // file's encoding, so it is escaped but not converted; converting it would treat its bytes as
    // another encoding.
    html.line(html.text(38) + ": " +
              escaped(recordField(project.projectName, sizeof project.projectName)));
    html.line("</td>");
    html.line("</tr>");
    // The title must be escaped already, as html.text returns it. The anchor goes out unchanged
    // behind the #.
    auto indexEntry = [&](const char* anchor, const std::string& title) {
        html.line("<tr><td>");
        html.line(std::string("<a href=\"#") + anchor + "\" class=\"thelinksa\">");
        html.line(title);
        html.line("</a>");
        html.line("</td></tr>");
    };
    // Taken by reference, because the test below finds the first entry by its address; a copy
    // would match none and the three extra entries would be missing.
    for (const auto& section : sections) {
        indexEntry(section.anchor, html.text(section.title));
        // The adaptive comfort follows the general data, in the index as in the body.
        if (&section == &sections[0]) {
            indexEntry(adaptiveAnchor, html.text(adaptiveTitles));
            indexEntry(energyAnchor, html.text(energyTableTitles));
            indexEntry(solarAnchor, html.text(solarTitles));
        }
    }
    html.line("</table>");
    html.line("</br>");
    html.line("</br>");

    // The same order as in the index: the general data, then the three sections that have no entry
    // in the sections table.
    generalSection(html);
    adaptiveComfortSection(html);
    energySection(html);
    solarSection(html);
    const std::string& link = pictureLink;
    // From here on anchors and title numbers repeat those of the sections table. A section that is
    // added, renamed or moved has to change in both places, or its index link leads nowhere. The
    // last numbers choose the value sets of valueTable.
    pictureSection(html, link, "location", 40, "location.jpg", 1);
    pictureOnlySection(html, link, "environment_map", 41, "environment.jpg");
    pictureOnlySection(html, link, "environment_cyl", 42, "projection.jpg");
    pictureSection(html, link, "shape", 43, "shapeshape.jpg", 4, "shapeslenderness.jpg", 5);
    pictureSection(html, link, "skin", 44, "skincircle.jpg", 6, "skinbox.jpg", 7);
    pictureSection(html, link, "interior", 45, "interiorh.jpg", 8, "interiorv.jpg", 9);
    // The season goes in three forms: the anchor, the UI text number of its title and the index of
    // its data in the record. The picture's name has to match the season as well.
    seasonSection(html, link, "winter", 46, "winter.jpg", winter);
    seasonSection(html, link, "spring", 47, "spring.jpg", spring);
    seasonSection(html, link, "summer", 48, "summer.jpg", summer);
    seasonSection(html, link, "autumn", 49, "autumn.jpg", autumn);
    html.line("</body>");
    html.line("</html>");
    // result returns a reference to a member, which the compiler would copy here; the move hands
    // over the buffer, and html is not used again.
    return std::move(html.result());
}

bool writeReportHtml(const std::string& path, const std::string& pictureLink, int language,
                     std::string* error) {
    // The whole page is built in memory before the file is touched, so the disk sees a single
    // write of finished text.
    const std::string text = reportHtml(pictureLink, language);
    // Through a temporary created beside it: a link or FIFO planted at any name there is
    // never written through, and a failed write leaves an earlier report whole.
    return replaceFile(path, text, error);
}
