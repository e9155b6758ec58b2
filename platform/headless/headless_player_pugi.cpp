// headless_player_pugi.cpp - the headless player with pugixml as its XML parser. Built into
// ll_headless on host builds only: the web build has no pugixml.
#include "platform/shared/pugi_xml.h"
#include "platform/headless/headless_player.h"

namespace ll {

HeadlessPlayer::HeadlessPlayer() : HeadlessPlayer(nullptr, std::make_unique<PugiXmlParser>()) {}

}  // namespace ll
