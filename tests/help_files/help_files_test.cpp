// SPDX-License-Identifier: GPL-3.0-or-later
// The glossary pages are data files: a window's help hot spot that names an anchor the
// pages lack scrolls nowhere, and a page that is not valid UTF-8 shows garbage in the
// help area. These tests hold the pages to the anchors the windows register.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Checks the help glossary pages, one per language, as plain text without an HTML parser. A table
// lists the anchors that windows point to; small scanners collect the anchors a page defines and
// the links it contains, and a UTF-8 checker finds the first bad byte. The checker is first tested
// on strings with known faults, then the parameterised fixture reads each page and compares it
// with the table. A new help hot spot therefore needs a row in the table and an entry with a link
// in every language.
struct RegisteredAnchor {
    const char* anchor;
    const char* window;
};

// Every anchor a window registers as a help hot spot, with the window that registers it.
// Anchors that two windows share (the climate values and the consumption labels of the
// detailed-data view) appear once per window.
const RegisteredAnchor kRegisteredAnchors[] = {
    {"radiation", "location"},
    {"Temperature", "location"},
    {"Temperature_swing", "location"},
    {"Wind_direction", "location"},
    {"Height", "location"},
    {"Urban_density", "location"},
    {"R", "climate data"},
    {"T", "climate data"},
    {"dT", "climate data"},
    {"Hrel", "climate data"},
    {"W_speed", "climate data"},
    {"dV", "climate data"},
    {"ddV", "climate data"},
    {"E", "climate data"},
    {"L", "climate data"},
    {"entorno_Height", "surroundings"},
    {"forma_Compactness", "shape"},
    {"forma_Porosity", "shape"},
    {"forma_Lengthening", "shape"},
    {"forma_Orientation", "shape"},
    {"forma_Slenderness", "shape"},
    {"piel_Global_surface", "skin"},
    {"piel_Settlement", "skin"},
    {"piel_Adjoiness", "skin"},
    {"piel_External", "skin"},
    {"piel_K_day", "skin"},
    {"piel_K_night", "skin"},
    {"piel_Weight", "skin"},
    {"piel_Reflectance", "skin"},
    {"piel_Sun_ducts", "skin"},
    {"piel_Active_systems", "skin"},
    {"piel2_Vertical", "detailed skin surfaces"},
    {"piel2_Tilded", "detailed skin surfaces"},
    {"piel2_Yard", "detailed skin surfaces"},
    {"piel2_Roof", "detailed skin surfaces"},
    {"piel2_Ground", "detailed skin surfaces"},
    {"piel2_K_day", "detailed skin surfaces"},
    {"piel2_K_night", "detailed skin surfaces"},
    {"piel2_Reflectance", "detailed skin surfaces"},
    {"piel2_Transparence", "detailed skin surfaces"},
    {"piel2_F_obs", "detailed skin surfaces"},
    {"piel2_F_prot", "detailed skin surfaces"},
    {"piel2_Hermeticity", "detailed skin surfaces"},
    {"piel2_Weight", "detailed skin surfaces"},
    {"piel2_Position_ins", "detailed skin surfaces"},
    {"piel2_t_ss", "detailed skin surfaces"},
    {"piel2_f_ret", "detailed skin surfaces"},
    {"int_Hdivisions", "interior"},
    {"int_Hconnections", "interior"},
    {"int_Vdivisions", "interior"},
    {"int_Vconnections", "interior"},
    {"int_Reflectance", "interior"},
    {"int_Weight", "interior"},
    {"int_addedmass", "interior"},
    {"Heating", "summary panel"},
    {"Cooling", "summary panel"},
    {"Lighting", "summary panel"},
    {"Hot_water", "summary panel"},
    {"Cooking", "summary panel"},
    {"Others", "summary panel"},
    {"Eln", "summary panel"},
    {"Li", "summary panel"},
    {"T", "detailed data"},
    {"R", "detailed data"},
    {"W_speed", "detailed data"},
    {"E", "detailed data"},
    {"sequence", "detailed data"},
    {"dT", "detailed data"},
    {"Hrel", "detailed data"},
    {"dV", "detailed data"},
    {"L", "detailed data"},
    {"Gtit", "detailed data"},
    {"Gtd_d", "detailed data"},
    {"Gtd_n", "detailed data"},
    {"Gv", "detailed data"},
    {"D", "detailed data"},
    {"fsd", "detailed data"},
    {"fsi", "detailed data"},
    {"fln", "detailed data"},
    {"Mi", "detailed data"},
    {"Mp", "detailed data"},
    {"Ti", "detailed data"},
    {"dTi", "detailed data"},
    {"Eln", "detailed data"},
    {"Li", "detailed data"},
    {"Heating", "detailed data"},
    {"Cooling", "detailed data"},
    {"Lighting", "detailed data"},
    {"Hot_water", "detailed data"},
    {"Cooking", "detailed data"},
    {"Others", "detailed data"},
    {"Adaptive_comfort", "detailed data"},
    {"Condensation_risk", "detailed data"},
    {"Hrel", "location"},
    {"E", "location"},
    {"L", "location"},
    {"uso_ftus", "building use"},
    {"uso_met", "building use"},
    {"uso_Sue", "building use"},
    {"uso_ft", "building use"},
    {"uso_En", "building use"},
    {"uso_ef", "building use"},
    {"uso_u", "building use"},
    {"uso_Qacs", "building use"},
    {"uso_Fcook", "building use"},
    {"uso_dape", "building use"},
    {"uso_ftape", "building use"},
    {"uso_Pape_e", "building use"},
    {"uso_ftape_e", "building use"},
};

// Gives an empty string when the file cannot be opened, which the fixture takes as its sign of
// failure. Binary mode leaves the bytes as they are, so reported offsets match the file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Byte offset of the first malformed UTF-8 sequence (overlong forms, surrogates and code
// points above U+10FFFF included), or -1 when the whole text is well formed.
long firstInvalidUtf8(const std::string& text) {
    // Plain char may be signed; a byte such as 0xC3 would then be negative and miss the range
    // tests below.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        size_t length = 0;
        unsigned long codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII
        // characters. That is why the overlong test further down has no case for two bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            // Leads above 0xF4 could only encode code points beyond U+10FFFF.
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // Reached by a continuation byte without a lead, by 0xC0 and 0xC1, and by 0xF5 to
            // 0xFF.
            return static_cast<long>(i);
        }
        // Comes before the continuation bytes are read, so the loop stays inside the text. In
        // "coraz\xF3n" the 0xF3 at offset 5 announces four bytes where two are left, and 5 is
        // returned.
        if (i + length > size) return static_cast<long>(i);
        for (size_t k = 1; k < length; ++k) {
            // The offset returned is that of the lead byte, not of the byte that broke the
            // sequence.
            if ((bytes[i + k] & 0xC0) != 0x80) return static_cast<long>(i);
            // Each continuation byte adds six bits: E2 82 AC starts with 0x2, grows to 0x82 and
            // ends as 0x20AC, the euro sign.
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // A form is overlong when a shorter one could hold the value; E0 80 80, for example,
        // spells U+0000 in three bytes.
        const bool overlong =
            (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        // ED A0 80 passes the byte tests but decodes to 0xD800, a half of a UTF-16 pair and no
        // character.
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        // The last condition matters for lead 0xF4 only: F4 90 80 80 decodes to 0x110000.
        if (overlong || surrogate || codePoint > 0x10FFFF) return static_cast<long>(i);
        i += length;
    }
    return -1;
}

// Anchors defined as <a name="X" id="X">, with how often each occurs. A definition whose
// name and id differ is recorded as "name|id", so that it never counts as either.
std::map<std::string, int> definedAnchors(const std::string& page) {
    std::map<std::string, int> anchors;
    const std::string opening = "<a name=\"";
    for (std::size_t at = page.find(opening); at != std::string::npos;
         at = page.find(opening, at + 1)) {
        const std::size_t nameStart = at + opening.size();
        const std::size_t nameEnd = page.find('"', nameStart);
        // Without a closing quote no name can be cut out, here or further on, so the search ends.
        if (nameEnd == std::string::npos) break;
        const std::string name = page.substr(nameStart, nameEnd - nameStart);
        std::string id;
        // The id has to be the next attribute after the name, though it may stand on the next
        // line.
        std::size_t i = page.find_first_not_of(" \t\n", nameEnd + 1);
        if (i != std::string::npos && page.compare(i, 4, "id=\"") == 0) {
            const std::size_t idEnd = page.find('"', i + 4);
            if (idEnd != std::string::npos) id = page.substr(i + 4, idEnd - i - 4);
        }
        // An anchor without an id is counted as "T|" rather than "T", so it too is missing when a
        // test looks for "T".
        ++anchors[name == id ? name : name + "|" + id];
    }
    return anchors;
}

// Collects the targets of links within the page, those whose address starts with "#". A set is
// enough, as it matters only whether an entry is linked and not how often.
std::set<std::string> linkTargets(const std::string& page) {
    std::set<std::string> targets;
    const std::string opening = "href=\"#";
    for (std::size_t at = page.find(opening); at != std::string::npos;
         at = page.find(opening, at + 1)) {
        const std::size_t start = at + opening.size();
        const std::size_t stop = page.find('"', start);
        if (stop == std::string::npos) break;
        targets.insert(page.substr(start, stop - start));
    }
    return targets;
}

// The pages are the only UTF-8 texts the program reads (its own texts are Windows-1252), so
// the check must reject a page saved in the wrong encoding.
TEST(Utf8Check, RejectsMalformedSequences) {
    // The expected offsets count bytes, not characters, and -1 stands for well-formed text.
    const struct {
        const char* text;
        long invalidAt;
    } cases[] = {
        {"ascii only", -1},       // one-byte sequences only
        {"m² °C l·l — 🏠", -1},    // two-, three- and four-byte sequences
        {"coraz\xF3n", 5},        // Windows-1252 "ó"
        {"end \xC3", 4},          // truncated sequence
        {"x\xC0\xAF", 1},         // overlong "/"
        {"\xED\xA0\x80", 0},      // UTF-16 surrogate
        {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstInvalidUtf8(c.text), c.invalidAt) << "text \"" << c.text << "\"";
}

// The parameter is the language suffix of the page's file name. Each test reads the page afresh,
// so no test depends on another.
class GlossaryPage : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        path_ = std::string(ZENTHARA_SOURCE_DIR) + "/data/help/zenthara_help_glossary_" +
                GetParam() + ".html";
        page_ = readFile(path_);
        // A fatal failure in SetUp keeps the test body from running. Without it an unreadable page
        // would pass the UTF-8 check, since an empty text is well formed.
        ASSERT_FALSE(page_.empty()) << "cannot read " << path_;
    }

    std::string path_;
    std::string page_;
};

TEST_P(GlossaryPage, IsUtf8AndSaysSo) {
    EXPECT_EQ(firstInvalidUtf8(page_), -1) << path_ << " is not valid UTF-8 at that byte offset";
    // Looks for this exact spelling, as in a content type of "text/html; charset=utf-8"; a quoted
    // or upper-case value would not be found.
    EXPECT_NE(page_.find("charset=utf-8"), std::string::npos)
        << path_ << " does not declare its encoding, so the viewer may guess another one";
}

TEST_P(GlossaryPage, DefinesEveryRegisteredAnchorOnce) {
    const std::map<std::string, int> defined = definedAnchors(page_);
    for (const RegisteredAnchor& registered : kRegisteredAnchors) {
        const auto found = defined.find(registered.anchor);
        // An absent anchor counts as 0 and so fails like a doubled one. An anchor listed for two
        // windows, such as "T", is looked up twice but still has to be defined just once.
        const int count = found == defined.end() ? 0 : found->second;
        EXPECT_EQ(count, 1) << path_ << ": anchor \"" << registered.anchor
                            << "\" registered by the " << registered.window << " window is defined "
                            << count << " times";
    }
}

TEST_P(GlossaryPage, IndexLinksReachEveryEntry) {
    const std::set<std::string> targets = linkTargets(page_);
    const std::map<std::string, int> defined = definedAnchors(page_);
    // The first loop catches links that lead nowhere, whether or not a window uses the anchor; the
    // second catches entries that a window can open but a reader of the index cannot reach.
    for (const std::string& target : targets)
        EXPECT_TRUE(defined.count(target))
            << path_ << ": link to missing anchor \"" << target << "\"";
    for (const RegisteredAnchor& registered : kRegisteredAnchors)
        EXPECT_TRUE(targets.count(registered.anchor))
            << path_ << ": the index does not link to \"" << registered.anchor << "\"";
}

INSTANTIATE_TEST_SUITE_P(Languages, GlossaryPage, testing::Values("eng", "cat", "spa"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Puts the language into the test name, such as IsUtf8AndSaysSo/eng,
                             // in place of a running number. GoogleTest accepts only letters,
                             // digits and underscores here, and each name has to be unique.
                             return std::string(info.param);
                         });

}  // namespace
