// The fetch loops of the entry-point table.
#include "context/extensions.h"

#include <iterator>

namespace tavik {

// Constant-initialised: all null and false before any code of the library runs.
namespace detail {
ExtensionTable extensionTable;
std::atomic<bool> entryPointsLoaded{false};
std::atomic<bool> pbuffersAvailable{false};
}  // namespace detail

namespace {

struct NamedSlot {
    const char* name;
    EntrySlot* slot;
};

#define TAVIK_NAMED_SLOT(type, name, ...) {#name, &detail::extensionTable.name},
const NamedSlot pbufferGroup[] = {TAVIK_PBUFFER_ENTRIES(TAVIK_NAMED_SLOT, TAVIK_NAMED_SLOT)};
const NamedSlot mainGroup[] = {TAVIK_MAIN_ENTRIES(TAVIK_NAMED_SLOT, TAVIK_NAMED_SLOT)};
#define TAVIK_NO_SLOT(type, name)
const NamedSlot glFunctions[] = {TAVIK_MAIN_ENTRIES(TAVIK_NAMED_SLOT, TAVIK_NO_SLOT)};
#undef TAVIK_NO_SLOT
#undef TAVIK_NAMED_SLOT

// A core entry and an extension entry that aliases it.
struct AliasSlots {
    EntrySlot* core;
    const EntrySlot* alias;
};

#define TAVIK_ALIAS_SLOTS(core, alias) {&detail::extensionTable.core, &detail::extensionTable.alias},
const AliasSlots aliasGroup[] = {TAVIK_ALIAS_ENTRIES(TAVIK_ALIAS_SLOTS)};
#undef TAVIK_ALIAS_SLOTS

}  // namespace

void fetchEntryPoints() {
    if (entryPointsLoaded()) return;
    for (const NamedSlot& entry : mainGroup)
        entry.slot->store(wglGetProcAddress(entry.name));
    // The aliases of one command stand together, in the order they are tried.
    for (const AliasSlots& pair : aliasGroup)
        if (!pair.core->address()) pair.core->store(pair.alias->address());
    detail::entryPointsLoaded.store(true, std::memory_order_release);
}

std::string foundGlEntries() {
    std::string names;
    for (const NamedSlot& entry : glFunctions)
        if (entry.slot->address()) names.append(entry.name).push_back(' ');
    return names;
}

void fetchPbufferEntries() {
    PROC fetched[std::size(pbufferGroup)];
    bool complete = true;
    for (std::size_t i = 0; i < std::size(pbufferGroup); ++i) {
        fetched[i] = wglGetProcAddress(pbufferGroup[i].name);
        complete = complete && fetched[i] != nullptr;
    }
    if (!complete) return;
    for (std::size_t i = 0; i < std::size(pbufferGroup); ++i)
        pbufferGroup[i].slot->store(fetched[i]);
    detail::pbuffersAvailable.store(true, std::memory_order_release);
}

}  // namespace tavik
