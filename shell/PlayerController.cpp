/*
 * Holds the player's profile and moves it to and from the preferences store as one JSON text under
 * a single key. The setters and NextMoon change the fields and save at once. Loading takes each
 * member by itself, so one that is absent or out of range leaves its field as it was. Without a
 * store the profile lives in memory alone.
 */
#include "PlayerController.h"

#include <cstdio>

#include "core/Services.h"
#include "runtime/Trace.h"
#include "store/JsonRecord.h"
#include "store/PreferencesStore.h"

namespace mj {

namespace {

constexpr Color Rgba(int r, int g, int b, int a) {
    // Maps 0 to 255 onto 0 to 1: 255 becomes 1 and 80 becomes about 0.31.
    return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
}

// An integer member inside [0, count), or nothing.
std::optional<int> Index(const JsonRecord& r, const char* key, int count) {
    auto v = r.GetInt(key);
    // Checked before the value is cast to an enum or kept as a colour index. With a count of 4,
    // the values 0 to 3 pass, while -1 and 4 give nothing.
    if (!v || *v < 0 || *v >= count) return std::nullopt;
    return int(*v);
}

}  // namespace

PlayerController::PlayerController()
    : moonColors{Rgba(255, 255, 0, 255), Rgba(239, 0, 154, 255), Rgba(204, 80, 255, 255),
                 Rgba(41, 255, 127, 255), Rgba(161, 255, 252, 255)},
      playerColors{Rgba(255, 255, 255, 255), Rgba(46, 255, 255, 255), Rgba(255, 153, 204, 255),
                   Rgba(148, 184, 255, 255)} {}

std::string PlayerController::Serialize() const {
    JsonRecord r;
    r.SetBool("isSFXEnabled", isSFXEnabled);
    r.SetBool("isMusicEnabled", isMusicEnabled);
    r.SetInt("astronautType", int(astronautType));
    r.SetInt("shipType", int(shipType));
    r.SetInt("moonColor", moonColor);
    r.SetInt("playerColor", playerColor);
    return r.Dump();
}

void PlayerController::Deserialize(const std::string& text) {
    auto r = JsonRecord::Parse(text);
    // Text that cannot be parsed at all changes nothing.
    if (!r) return;
    if (r->Salvaged())
        std::fprintf(stderr, "moonjourney: the saved profile is damaged; kept what could be read\n");
    // The keys must match those in Serialize, or a saved choice is lost at the next load.
    if (auto v = r->GetBool("isSFXEnabled")) isSFXEnabled = *v;
    if (auto v = r->GetBool("isMusicEnabled")) isMusicEnabled = *v;
    if (auto v = Index(*r, "astronautType", ASTRONAUT_TYPE_COUNT)) astronautType = AstronautType(*v);
    if (auto v = Index(*r, "shipType", SHIP_TYPE_COUNT)) shipType = ShipType(*v);
    if (auto v = Index(*r, "moonColor", int(moonColors.size()))) moonColor = *v;
    if (auto v = Index(*r, "playerColor", int(playerColors.size()))) playerColor = *v;
}

void PlayerController::LoadData() {
    PreferencesStore* prefs = Platform().prefs;
    if (!prefs || !prefs->HasKey(SAVE_KEY)) return;
    Deserialize(prefs->GetString(SAVE_KEY, ""));
}

void PlayerController::SaveData() {
    std::string text = Serialize();
    PreferencesStore* prefs = Platform().prefs;
    // Having no store counts as saved, so the trace reports a failure only when a write was tried
    // and refused.
    bool saved = !prefs || prefs->SetString(SAVE_KEY, text);
    Trace* trace = Platform().trace;
    if (!trace) return;
    TraceRecord record("save");
    record.Add("key", SAVE_KEY).Add("value", text);
    // The store has already said why on stderr; the game plays on with the profile in memory.
    if (!saved) record.Add("ok", false);
    trace->Emit(record);
}

void PlayerController::SetAstronautType(AstronautType type) {
    astronautType = type;
    SaveData();
}

void PlayerController::SetShipType(ShipType type) {
    shipType = type;
    SaveData();
}

void PlayerController::NextMoon() {
    // The two colours wrap separately. With five moon and four player colours, starting from 0 and
    // 0, the fourth call gives 4 and 0 and the fifth 0 and 1; the pairs repeat after 20 calls.
    moonColor = moonColor + 1 >= int(moonColors.size()) ? 0 : moonColor + 1;
    playerColor = playerColor + 1 >= int(playerColors.size()) ? 0 : playerColor + 1;
    SaveData();
}

}  // namespace mj
