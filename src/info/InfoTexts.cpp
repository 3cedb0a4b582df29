/*
 * Supplies the fixed German wording of the information pages as single-byte text. The functions
 * keep no state and build their result afresh on each call. The forms pass each line through
 * platform::fromAnsi before a widget shows it.
 */
#include "info/InfoTexts.h"

#include "catalog/Publisher.h"

namespace info {

// Octal escapes stand where a letter a-f follows a special character.

std::vector<std::string> SplClickLines() {
  // A hex escape takes in all hex digits that follow it, so "\xFCber" would swallow the b and the
  // e. The octal form stops after three digits, which keeps "\374ber" intact.
  return {"", "    F\xFCr alle Internet-Anbieter:", "",
          "    Hier k\xF6nnten n\xE4here Informationen \374ber Ihr  Programmangebot stehen."};
}

// Must stay in step with ProviderTopicLines: both test for TopicRegistration alone, so 1, 0 or 7
// all give the advertising wording, and caption and memo match.
std::string_view OrderFormCaption(int topic) {
  return topic == TopicRegistration ? "Zum Internet-Registrierungsformular" : "Bestellformular f\xFCr Werbeunterlagen";
}

std::vector<std::string> ProviderTopicLines(int topic) {
  // A std::string, so that + can join the address to the literals below.
  const std::string email(catalog::publisher::Email);
  if (topic == TopicRegistration)
    return {"Sehr geehrter Internet-Anbieter,",
            "falls Ihr Angebot noch nicht in Linkorb zu finden",
            "ist bzw. falls die Dateneintr\xE4ge unvollst\xE4ndig,",
            "sind, k\xF6nnen Sie Ihr Internet-Angebot in Linkorb",
            "aufnehmen lassen. Hierf\xFCr steht ein Registrierungs-",
            "formular zur Verf\xFCgung, das Sie nur auszuf\xFCllen und",
            "an die auf dem Formular angegebene Adresse zu",
            "senden brauchen. Nat\xFCrlich k\xF6nnen Sie auch eine",
            "e-Mail an mich senden: " + email,
            "",
            "Klicken Sie einfach auf den Button unten links.",
            "",
            "F\xFCr Ihre Unterst\xFCtzung vielen Dank!"};
  return {"Sehr geehrter Internet-Anbieter,",
          "auf der Begr\xFC\xDFungsseite von Linkorb stehen",
          "Werbefl\344chen zur Verf\xFCgung, auf denen Sie",
          "die Anwender des Programmes auf Ihr Internet-",
          "Angebot aufmerksam machen k\xF6nnen.",
          "",
          "Linkorb erscheint viertelj\xE4hrlich und wird",
          "\374ber mehrere verbreitete CD-ROMs sowie",
          "Online-Medien vertrieben.",
          "",
          "Fordern Sie n\xE4here Informationen an, entweder",
          "\374ber das Bestellformular (Taste unten links)",
          "oder per E-Mail: " + email + "."};
}

}  // namespace info
