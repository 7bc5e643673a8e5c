// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/help_regions.h"

#include <cstdio>
#include <cstring>

#include "project/data_paths.h"
#include "project/file_replacement.h"
#include "project/regular_file.h"

// Keeps one fixed-size table of rectangles per window, each rectangle paired with a glossary
// anchor, and builds the page that redirects a browser to such an anchor. A table is emptied with
// clearHelpRegions and filled with addHelpRegion; helpRegionAt then turns a position into a
// region, and glossaryAddress joins its anchor to the page path. writeHelpCaller wraps that
// address in a script and saves it. The tables are global, so they start zeroed, that is, empty.
HelpRegionTable helpRegionTables[helpTableCount];

namespace {

bool validTable(int table) {
    return table >= 0 && table < helpTableCount;
}

// With left 10 and right 20, x from 11 to 19 is inside; two regions that share an edge both miss
// the points on it.
bool contains(const HelpRegion& region, int x, int y) {
    return region.left < x && x < region.right && region.top < y && y < region.bottom;
}

constexpr const char* glossaryFiles[3] = {
    "help/zenthara_help_glossary_eng.html",
    "help/zenthara_help_glossary_cat.html",
    "help/zenthara_help_glossary_spa.html",
};

// The address sits between single quotes of a script inside a page declared as
// iso-8859-1: bytes that would end the string or be read in another encoding are
// written as %XX escapes, which the browser undoes. Plain paths pass unchanged.
std::string escapedAddress(const std::string& address) {
    std::string escaped;
    // Taken as unsigned, the byte C3 prints as %C3; a negative char would widen to FFFFFFC3 and be
    // cut to fit the buffer. The percent sign is escaped too, so that decoding restores it: "50%"
    // travels as "50%25".
    for (unsigned char c : address) {
        if (c < 0x20 || c >= 0x7f || c == '\'' || c == '\\' || c == '%' || c == '"') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            escaped += code;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

}  // namespace

void clearHelpRegions(int table) {
    // Only the count is reset: the old rectangles stay in memory but are no longer searched.
    if (validTable(table)) helpRegionTables[table].count = 0;
}

void addHelpRegion(int table, int left, int top, int right, int bottom, const char* anchor) {
    if (!validTable(table)) return;
    HelpRegionTable& entries = helpRegionTables[table];
    if (entries.count < 0) entries.count = 0;
    if (entries.count >= helpRegionCapacity) return;
    HelpRegion& region = entries.regions[entries.count++];
    region.left = left;
    region.top = top;
    region.right = right;
    region.bottom = bottom;
    // With 19 or more characters strncpy writes no NUL, so this zeroed last byte ends the anchor.
    std::memset(region.anchor, 0, sizeof region.anchor);
    if (anchor) std::strncpy(region.anchor, anchor, helpAnchorCapacity - 1);
}

// The result points into the table, so refilling the table changes what it shows; copy the anchor
// first if that can happen.
const HelpRegion* helpRegionAt(int table, int x, int y) {
    if (!validTable(table)) return nullptr;
    const HelpRegionTable& entries = helpRegionTables[table];
    // The second bound keeps the search inside the array even if the global count was set too
    // high.
    for (int i = 0; i < entries.count && i < helpRegionCapacity; ++i)
        if (contains(entries.regions[i], x, y)) return &entries.regions[i];
    return nullptr;
}

bool isOverHelpRegion(int table, int x, int y) {
    return helpRegionAt(table, x, y) != nullptr;
}

std::string glossaryAddress(int language, const char* anchor) {
    if (language < 0 || language > 2) language = 0;
    // No separator is added here, so dataFolder has to end with one.
    std::string address = dataPaths.dataFolder + glossaryFiles[language];
    if (anchor && *anchor) {
        address += '#';
        address += anchor;
    }
    return address;
}

std::string helpCallerText(const std::string& address) {
    std::string text =
        "<html><head><title>Zenthara help caller</title>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=iso-8859-1\">";
    if (address.empty()) return text + "</head><body></body></html>";
    // helpRedirect searches for this exact text up to the closing quote; change both together.
    text += "<script language=\"Javascript\">document.location.href='";
    text += escapedAddress(address);
    text += "'</script></head><body bgcolor='#000000'></body></html>";
    return text;
}

std::string helpCallerPath() {
    return dataPaths.applicationFolder + "/helpcall.html";
}

bool writeHelpCaller(const std::string& address) {
    createApplicationFolder();
    // Through a temporary beside it: a FIFO or link at the file is replaced, never opened.
    return replaceFile(helpCallerPath(), helpCallerText(address));
}

std::vector<std::string> helpPageProblems() {
    std::vector<std::string> problems;
    for (const char* page : glossaryFiles)
        if (std::string problem = regularFileProblem(dataPaths.dataFolder + page); !problem.empty())
            problems.push_back("The help page cannot be shown: " + problem + ".");
    return problems;
}
