#pragma once
// The publisher of the catalogue: the addressee of the letters that providers print, and
// the rights line, e-mail and web address of the about box and the information pages.
// One place for all of them, so that a new edition changes them once.
#include <string_view>

namespace catalog::publisher {

// Windows-1252 text, as it is printed and shown.
inline constexpr std::string_view NameLine = "Linkorb Verlag Beispiel";
inline constexpr std::string_view StreetLine =
    "Musterstra\xDF"
    "e 12";
inline constexpr std::string_view TownLine = "12345 Beispielstadt";
inline constexpr std::string_view RightsLine = "\xA9 Linkorb Verlag Beispiel";
inline constexpr std::string_view Email = "info@linkorb.example";
inline constexpr std::string_view Homepage = "http://www.linkorb.example";

}  // namespace catalog::publisher
