// The library as the loader sees it. Wine binds a stub that aborts when called for an import
// its DLLs lack, where Windows refuses to load the library at all; so every function the
// loaded library imports is looked up by name in the DLL it comes from.
#include "tests/wine/host.h"

namespace wine_test {
namespace {

void importsResolve(Host& host) {
    auto* base = reinterpret_cast<const unsigned char*>(host.library());
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!EXPECT(directory.VirtualAddress != 0)) return;
    int functions = 0;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        const char* dll = reinterpret_cast<const char*>(base + entry->Name);
        host.row(dll);
        HMODULE module = GetModuleHandleA(dll);
        if (!EXPECT(module != nullptr)) continue;
        // The names are in the original thunks; the bound addresses are in FirstThunk.
        auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        for (; thunk->u1.AddressOfData != 0; ++thunk) {
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) {
                fail(__FILE__, __LINE__, format("imports from %s by ordinal", dll));
                continue;
            }
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData);
            const char* name = reinterpret_cast<const char*>(byName->Name);
            ++functions;
            if (GetProcAddress(module, name) == nullptr)
                fail(__FILE__, __LINE__, format("%s does not export %s", dll, name));
        }
    }
    host.row("");
    EXPECT(functions > 0);
}

const Scenario scenarios[] = {
    {"library.imports-resolve", importsResolve},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
