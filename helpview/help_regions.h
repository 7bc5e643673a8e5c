// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help hot spots of the windows and the help caller file. Each window that has
// labels with an explanation in the glossary keeps their rectangles in its own table; a
// click inside one shows the glossary at the label's anchor.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int helpTableCount = 9;
inline constexpr int helpRegionCapacity = 100;
inline constexpr int helpAnchorCapacity = 20;  // 19 characters and the NUL

// The table of each window, also called its help context.
enum HelpTable : int {
    helpDetailedData = 0,
    helpLocation = 1,
    helpClimateData = 2,
    helpSurroundings = 3,
    helpShape = 4,
    helpSkin = 5,
    helpSkinSurfaces = 6,
    helpInterior = 7,
    helpSummary = 8,
};

// A rectangle in the window's client coordinates and the glossary anchor it opens.
struct HelpRegion {
    std::int32_t left, top, right, bottom;
    char anchor[helpAnchorCapacity];
};

struct HelpRegionTable {
    int count;
    HelpRegion regions[helpRegionCapacity];
};

extern HelpRegionTable helpRegionTables[helpTableCount];

void clearHelpRegions(int table);
// Appends a region; a full table keeps its first 100 regions and drops the new one, and
// an anchor longer than 19 characters is cut to 19.
void addHelpRegion(int table, int left, int top, int right, int bottom, const char* anchor);
// True when (x, y) lies strictly inside a region of the table: a point on a border is
// outside.
bool isOverHelpRegion(int table, int x, int y);
// The first region of the table, in the order of insertion, that holds (x, y); nullptr
// when none does.
const HelpRegion* helpRegionAt(int table, int x, int y);

// The glossary page of the language in the data folder, followed by "#" and the anchor
// when an anchor is given (nullptr or empty: the page from its start).
std::string glossaryAddress(int language, const char* anchor);
// The help caller page that sends the browser to the address, as one line of text;
// without an address, the page without its script.
std::string helpCallerText(const std::string& address);
// Where the help caller is written: helpcall.html in the application folder.
std::string helpCallerPath();
// Writes the help caller for the address through a temporary file renamed over it;
// false when the file cannot be written.
bool writeHelpCaller(const std::string& address);

// The glossary pages of the data folder that are missing or no regular files, one
// message each, for the start-up to show with the other data faults.
std::vector<std::string> helpPageProblems();
