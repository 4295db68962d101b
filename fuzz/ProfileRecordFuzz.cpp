// The saved profile as the game reads it back: any text at all must give a profile inside its tables,
// and a record that reads must write out as text that reads back the same.
#include <optional>

#include "FuzzCheck.h"
#include "shell/PlayerController.h"
#include "store/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = mj::fuzz::TextOf(data, size);
    mj::PlayerController player;
    player.Deserialize(text);
    mj::fuzz::Require(player.moonColor >= 0 && size_t(player.moonColor) < player.moonColors.size(),
                      "the Moon colour is one of the table's");
    mj::fuzz::Require(player.playerColor >= 0 && size_t(player.playerColor) < player.playerColors.size(),
                      "the suit colour is one of the table's");
    mj::fuzz::Require(mj::JsonRecord::Parse(player.Serialize()).has_value(), "a saved profile reads back");

    std::optional<mj::JsonRecord> record = mj::JsonRecord::Parse(text);
    if (!record) return 0;
    for (const char* key : {"isSFXEnabled", "astronautType", "moonColor"}) {
        record->GetBool(key);
        record->GetInt(key);
        record->GetString(key);
    }
    std::string dumped = record->Dump();
    std::optional<mj::JsonRecord> again = mj::JsonRecord::Parse(dumped);
    mj::fuzz::Require(again && !again->Salvaged(), "a record's own text reads whole");
    mj::fuzz::Require(again->Dump() == dumped, "a record's own text reads back the same");
    return 0;
}
