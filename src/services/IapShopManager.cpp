/*
 * Applies remote shop texts to product records that already exist. Initialize parses the JSON,
 * checks the types of an entry's members, finds the record by id and writes its five fields in
 * place. It creates and removes no records, and one bad entry does not stop the ones after it.
 */
#include "services/IapShopManager.h"

#include <algorithm>
#include <string>

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/ProductData.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr const char* kTextKeys[] = {"bundle_id", "product_name", "description", "product_name_key",
                                     "product_description_key"};

// The first member of the entry that is present with the wrong type, or null.
const char* MistypedMember(const JsonValue& entry) {
    // An absent key passes, but a key present as JSON null is not a string and counts as mistyped.
    for (const char* key : kTextKeys) {
        auto it = entry.find(key);
        if (it != entry.end() && !it->is_string()) return key;
    }
    auto visible = entry.find("visible");
    if (visible != entry.end() && !visible->is_boolean()) return "visible";
    return nullptr;
}

// Call this only after MistypedMember has passed the entry, since the conversion expects a string.
std::string TextOf(const JsonValue& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() ? it->get<std::string>() : std::string();
}

}  // namespace

void IapShopManager::Initialize(std::string_view json,
                                const std::vector<std::shared_ptr<ProductData>>& records) {
    auto parsed = Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Warning("Shop texts: the remote text is not a JSON object; the shop keeps its own texts");
        return;
    }
    auto free = parsed.value.find("free");
    if (free == parsed.value.end() || !free->is_array()) return;
    for (const JsonValue& entry : *free) {
        if (!entry.is_object()) {
            Log::Warning("Shop texts: an entry of \"free\" is not an object; skipped");
            continue;
        }
        if (const char* key = MistypedMember(entry)) {
            Log::Warning(std::string("Shop texts: an entry's \"") + key + "\" has the wrong type; skipped");
            continue;
        }
        const std::string id = TextOf(entry, "bundle_id");
        // Null records are passed over. An id without a record is ignored without a log line. If
        // two entries carry the same id, the later one wins.
        auto record = std::find_if(records.begin(), records.end(),
                                   [&](const auto& product) { return product && product->productID == id; });
        if (record == records.end()) continue;
        ProductData& product = **record;
        product.productName = TextOf(entry, "product_name");
        product.description = TextOf(entry, "description");
        product.productName_key = TextOf(entry, "product_name_key");
        product.description_key = TextOf(entry, "product_description_key");
        auto visible = entry.find("visible");
        // The row shows only when "visible" is present and true, so an entry with just a new name
        // also hides its product.
        product.isVisible = visible != entry.end() && visible->get<bool>();
    }
}

}  // namespace Nilo
