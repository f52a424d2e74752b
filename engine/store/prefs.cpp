#include "engine/store/prefs.h"

#include <optional>

namespace engine {
namespace {

std::optional<PreferenceStore>& Current() {
    static std::optional<PreferenceStore> store;
    return store;
}

}  // namespace

bool Prefs::Open(const std::string& directory) {
    Current().reset();  // the old connection closes first, in case it is the same file
    Current().emplace(PreferenceStore::OpenFile(directory));
    return Current()->IsFileBacked();
}

void Prefs::OpenInMemory() {
    Current().emplace(PreferenceStore::OpenInMemory());
}

PreferenceStore& Prefs::Store() {
    auto& store = Current();
    if (!store) store.emplace(PreferenceStore::OpenInMemory());
    return *store;
}

}  // namespace engine
