#pragma once

#include <string>
#include <string_view>

namespace orvex {

// The station list is written by hand or by Windows tools: a record is kept
// as it stands when it is valid UTF-8, and read as Windows-1252 otherwise, so
// that "Orl\xE9ans" saved by an old editor still reaches the window as
// "Orléans". The decision is made per record, since files assembled from
// several sources mix both.
bool isValidUtf8(std::string_view text);

// Whether every byte is below 80: such text reads the same in both encodings.
bool isAscii(std::string_view text);

// Every byte through the Windows-1252 table. The five bytes that table leaves
// undefined (81, 8D, 8F, 90, 9D) become their C1 code points, as Windows
// itself converts them, so nothing is lost.
std::string windows1252ToUtf8(std::string_view text);

// The record as UTF-8: `raw` itself when it already is, else its conversion
// stored in `scratch`.
std::string_view recordAsUtf8(std::string_view raw, std::string& scratch);

// The text without its last character (a whole UTF-8 sequence, not one byte);
// empty text stays empty.
std::string_view withoutLastCharacter(std::string_view text);

// The text without the spaces at either end (spaces only, not tabs).
std::string_view trimSpaces(std::string_view text);

} // namespace orvex
