// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ui_text.h"

#include <cstdio>
#include <string>

#include "project/data_paths.h"
#include "project/file_replacement.h"
#include "project/regular_file.h"

// Supplies the interface texts in English, Catalan and Spanish, and keeps the user's language in a
// four-byte file in the application folder. Language holds the choice while the program runs and
// is English until something assigns it. Reading and writing are not symmetric: readLanguageFile
// only returns the stored value, which the caller assigns, as the splash's constructor does, while
// writeLanguageFile takes its value from Language directly. uiText looks at neither the file nor
// Language; its caller names the language. Both file functions share one path and one byte order,
// so a change to either must be made on both sides.
int Language = languageEnglish;

namespace {

// English, Catalan, Spanish; trailing blanks belong to the texts.
const char* const textTable[uiTextCount][3] = {
    {"Hello", "Hola", "Hola"},                                             // 0
    {"spring", "primavera", "primavera"},                                  // 1
    {"summer", "estiu", "verano"},                                         // 2
    {"autumn", "tardor", "otoño"},                                         // 3
    {"winter", "hivern", "invierno"},                                      // 4
    {"Load project", "Carregar projecte", "Cargar proyecto"},              // 5
    {"Save project", "Guardar projecte", "Guardar proyecto"},              // 6
    {"Select location", "Seleccionar ubicació", "Seleccionar ubicación"},  // 7
    {"Define surroundings", "Definir entorn", "Definir entorno"},          // 8
    {"Define shape", "Definir forma", "Definir forma"},                    // 9
    {"Define skin", "Definir pell", "Definir piel"},                       // 10
    {"Define interior", "Definir interior", "Definir interior"},           // 11
    {"Help", "Ajuda", "Ayuda"},                                            // 12
    {"Global", "Global", "Global"},                                        // 13
    {"Report", "Informe", "Informe"},                                      // 14
    {"heating: ", "calefacció: ", "calefacción: "},                        // 15
    {"cooling: ", "refrigeració: ", "refrigeración: "},                    // 16
    {"lighting: ", "enllumenat: ", "iluminación: "},                       // 17
    {"hot water: ", "aigua calenta: ", "agua caliente: "},                 // 18
    {"cooking: ", "cuina: ", "cocina: "},                                  // 19
    {"others: ", "altres: ", "otros: "},                                   // 20
    {"consumption", "consum", "consumo"},                                  // 21
    {"year", "any", "año"},                                                // 22
    {"day", "dia", "día"},                                                 // 23
    {"night", "nit", "noche"},                                             // 24
    {"MON", "DL", "LUN"},                                                  // 25
    {"TUE", "DT", "MAR"},                                                  // 26
    {"WED", "DC", "MIÉ"},                                                  // 27
    {"THU", "DJ", "JUE"},                                                  // 28
    {"FRI", "DV", "VIE"},                                                  // 29
    {"SAT", "DS", "SÁB"},                                                  // 30
    {"SUN", "DG", "DOM"},                                                  // 31
    {"solid", "sòlid", "sólido"},                                          // 32
    {"evergreen", "veg. perenne", "veg. perenne"},                         // 33
    {"deciduous", "veg. caduca", "veg. caduca"},                           // 34
    {"water", "aigua", "agua"},                                            // 35
    {"name", "nom", "nombre"},                                             // 36
    {"report", "informe", "informe"},                                      // 37
    {"index", "índex", "índice"},                                          // 38
    {"general data", "dades generals", "datos generales"},                 // 39
    {"location", "ubicació", "ubicación"},                                 // 40
    {"surroundings - map", "entorn - mapa", "entorno - mapa"},             // 41
    {"surroundings - cylindrical projection", "entorn - projecció cilíndrica",
     "entorno - proyección cilíndrica"},                      // 42
    {"shape", "forma", "forma"},                              // 43
    {"skin", "pell", "piel"},                                 // 44
    {"interior", "interior", "interior"},                     // 45
    {"winter", "hivern", "invierno"},                         // 46
    {"spring", "primavera", "primavera"},                     // 47
    {"summer", "estiu", "verano"},                            // 48
    {"autumn", "tardor", "otoño"},                            // 49
    {"Volume", "Volum", "Volumen"},                           // 50
    {"People", "Persones", "Personas"},                       // 51
    {"Building use", "Ús de l'edifici", "Uso del edificio"},  // 52
    {"Mean sensation T. in winter", "Mitjana de la T. de sensació a l'hivern",
     "Media de la T. de sensación en invierno"},  // 53
    {"Mean sensation T. in spring", "Mitjana de la T. de sensació a la primavera",
     "Media de la T. de sensación en primavera"},  // 54
    {"Mean sensation T. in summer", "Mitjana de la T. de sensació a l'estiu",
     "Media de la T. de sensación en verano"},  // 55
    {"Mean sensation T. in autumn", "Mitjana de la T. de sensació a la tardor",
     "Media de la T. de sensación en otoño"},                                                // 56
    {"Eln", "Eln", "Eln"},                                                                   // 57
    {"Li", "Li", "Li"},                                                                      // 58
    {"Heating", "Calefacció", "Calefacción"},                                                // 59
    {"Cooling", "Refrigeració", "Refrigeración"},                                            // 60
    {"Lighting", "Enllumenat", "Iluminación"},                                               // 61
    {"Hot water", "Aigua calenta", "Agua caliente"},                                         // 62
    {"Cooking", "Cuina", "Cocina"},                                                          // 63
    {"Other", "Altres", "Otros"},                                                            // 64
    {"Latitude", "Latitud", "Latitud"},                                                      // 65
    {"Longitude", "Longitud", "Longitud"},                                                   // 66
    {"Distance to the sea", "Distància al mar", "Distancia al mar"},                         // 67
    {"Height", "Alçada", "Altura"},                                                          // 68
    {"Urban density", "Densitat urbana", "Densidad urbana"},                                 // 69
    {"Radiation", "Radiació", "Radiación"},                                                  // 70
    {"Temperature", "Temperatura", "Temperatura"},                                           // 71
    {"Temperature swing", "Oscil·lació de la temperatura", "Oscilación de la temperatura"},  // 72
    {"Wind direction", "Direcció del vent", "Dirección del viento"},                         // 73
    {"Compactness", "Compacitat", "Compacidad"},                                             // 74
    {"Porosity", "Porositat", "Porosidad"},                                                  // 75
    {"Lengthening", "Allargament", "Alargamiento"},                                          // 76
    {"Orientation", "Orientació", "Orientación"},                                            // 77
    {"Slenderness", "Esveltesa", "Esveltez"},                                                // 78
    {"Total skin surface", "Superfície total de pell", "Superficie total de piel"},          // 79
    {"Settlement", "Assentament", "Asentamiento"},                                           // 80
    {"Adjoining", "Adossament", "Adosamiento"},                                              // 81
    {"External", "Exterior", "Exterior"},                                                    // 82
    {"External opaque", "Exterior opac", "Exterior opaco"},                                  // 83
    {"External transparent", "Exterior transparent", "Exterior transparente"},               // 84
    {"Mean K day", "Mitjana de K dia", "Media de K día"},                                    // 85
    {"Mean K night", "Mitjana de K nit", "Media de K noche"},                                // 86
    {"Mean weight", "Mitjana del pes", "Media del peso"},                                    // 87
    {"Mean reflectance", "Mitjana de la reflectància", "Media de la reflectancia"},          // 88
    {"Sun ducts", "Conductes de sol", "Conductos de sol"},                                   // 89
    {"Solar thermal systems", "Sistemes solars tèrmics", "Sistemas solares térmicos"},       // 90
    {"Photovoltaic systems", "Sistemes fotovoltaics", "Sistemas fotovoltaicos"},             // 91
    {"Horizontal divisions", "Divisions horitzontals", "Divisiones horizontales"},           // 92
    {"Horizontal connections", "Connexions horitzontals", "Conexiones horizontales"},        // 93
    {"Weight", "Pes", "Peso"},                                                               // 94
    {"Vertical divisions", "Divisions verticals", "Divisiones verticales"},                  // 95
    {"Vertical connections", "Connexions verticals", "Conexiones verticales"},               // 96
    {"Reflectance", "Reflectància", "Reflectancia"},                                         // 97
    {"external temp.", "temp. exterior", "temp. exterior"},                                  // 98
    {"skin temp.", "temp. pell", "temp. piel"},                                              // 99
    {"internal temp.", "temp. interna", "temp. interna"},                                    // 100
    {"sensation temp.", "temp. sensació", "temp. sensación"},                                // 101
    {"comfort", "confort", "confort"},                                                       // 102
    {"indirect radiation", "radiació indirecta", "radiación indirecta"},                     // 103
    {"direct radiation", "radiació directa", "radiación directa"},                           // 104
    {"internal gains", "guanys interns", "ganancias internas"},                              // 105
    {"direct trans. coeff.", "coef. trans. directa", "coef. trans. directa"},                // 106
    {"ventilation coeff.", "coef. ventilació", "coef. ventilación"},                         // 107
    {"location", "ubicació", "ubicación"},                                                   // 108
    {"surroundings", "entorn", "entorno"},                                                   // 109
    {"shape", "forma", "forma"},                                                             // 110
    {"skin", "pell", "piel"},                                                                // 111
    {"interior", "interior", "interior"},                                                    // 112
};

}  // namespace

// Built anew on each call, so it follows dataPaths.applicationFolder, which must be set before the
// file is read or written. The slash is added here; with an empty folder the result would be
// "/zenthara.lan", at the root of the file system. Reader and writer both take the path from here,
// which keeps them on the same file.
std::string languageFilePath() {
    return dataPaths.applicationFolder + "/zenthara.lan";
}

// These words stand outside textTable, so they have no index and uiText cannot return them. No
// language is passed either: the choice is left to localized. The result points at a string
// literal, which the caller must not free.
const char* noResultWords() {
    // The order must be that of the textTable columns: English, Catalan, Spanish. Being static,
    // the array outlasts the call.
    static constexpr const char* texts[3] = {"no result", "sense resultat", "sin resultado"};
    return localized(texts);
}

// Returns the text in the language asked for, whatever Language holds, so a caller can produce
// texts in another language without switching the interface. The pointer leads into static storage
// and is not to be freed. Callers pass bare row numbers, so inserting or reordering rows changes
// what existing calls show; new texts belong at the end. uiTextCount must grow together with the
// table: a count larger than the rows written leaves null pointers in the last entries, which the
// index check lets through.
const char* uiText(int index, int language) {
    // Tested before the table is touched: -1 and uiTextCount itself both give an empty string
    // rather than a read outside the array.
    if (index < 0 || index >= uiTextCount) return "";
    // The row is the text and the column the language: row 22 holds "year", "any" and "año". The
    // language passes through validLanguage before it serves as a subscript, because the table has
    // just three columns.
    return textTable[index][validLanguage(language)];
}

// Every failure gives the same answer, English: no file yet, something other than a regular file,
// fewer than four bytes, or a number outside the known languages. A first start therefore needs no
// special case, but the caller cannot tell a stored English from a file that could not be used.
int readLanguageFile() {
    // Only a regular file: a FIFO in its place would hold the start-up for ever.
    std::FILE* file = openRegularFile(languageFilePath()).file;
    // Has to come before the read and the close, since neither fread nor fclose accepts a null
    // stream.
    if (!file) return languageEnglish;
    // Unsigned, so that a byte of 0x80 or more widens to 128 to 255 and not to a negative number
    // that would set the higher bits as well.
    unsigned char bytes[4] = {0, 0, 0, 0};
    // With an item size of 1 the result counts bytes: a three-byte file gives 3. Bytes after the
    // fourth are ignored.
    std::size_t got = std::fread(bytes, 1, 4, file);
    // Closed before the contents are judged, so the returns below have nothing left to release.
    std::fclose(file);
    // The array starts as zeros, so without this test a file cut short to the single byte 02 would
    // pass for a complete 2.
    if (got != 4) return languageEnglish;
    // Put together lowest byte first, whatever the machine's own order: 02 00 00 00 gives 2 and 00
    // 01 00 00 gives 256. Each byte is widened to 32 unsigned bits before its shift, because a
    // plain int could overflow when a high byte moves up by 24. The final cast makes the number
    // signed, so FF FF FF FF becomes -1.
    auto value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
    // There are texts for three languages only; anything else means English.
    if (value < languageEnglish || value > languageSpanish) return languageEnglish;
    return value;
}

// Stores whatever Language holds at the time of the call, so a new choice must be assigned first.
// The value is not checked here; one outside the known languages is written as it is, and
// readLanguageFile turns it into English at the next start. The result is that of replaceFile.
bool writeLanguageFile() {
    // The folder must exist before a temporary can be made in it. The outcome of this step is not
    // examined here.
    createApplicationFolder();
    // Unsigned, so the shifts below move plain bits even for a negative number.
    auto value = static_cast<std::uint32_t>(Language);
    // Lowest byte first, as readLanguageFile expects: 258, which is 0x0102, becomes 02 01 00 00.
    // The casts keep the low eight bits of each shifted value. Small numbers leave zero bytes in
    // the array, so its length must be passed along explicitly; treated as a C string it would end
    // at the first zero.
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    // Through a temporary beside it: a FIFO or link at the file is replaced, never opened.
    return replaceFile(languageFilePath(), std::string_view(bytes, sizeof bytes));
}
