#pragma once
// The fixed texts of the information pages, in Windows-1252 like every text of the
// program: the advertising-space page and the two topics of the provider page.
#include <string>
#include <string_view>
#include <vector>

namespace info {

// The memo of the advertising-space page "Infos".
std::vector<std::string> SplClickLines();

// The provider page's topics: 1 advertising on the welcome page, 2 registration.
enum ProviderTopic : int { TopicAdvertising = 1, TopicRegistration = 2 };

// The caption of the button that opens the topic's form.
std::string_view OrderFormCaption(int topic);
// The memo's lines for the topic, with the publisher's e-mail address.
std::vector<std::string> ProviderTopicLines(int topic);

}  // namespace info
