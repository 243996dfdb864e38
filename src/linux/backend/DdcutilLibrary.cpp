/*
 * Loads libddcutil at run time and fills a table of function pointers from it. Load opens the
 * library, looks up each function through Resolve and hands out the object only when all of them
 * were found; otherwise the caller gets nullptr and a reason in why.
 */
#include "backend/DdcutilLibrary.h"

#include <dlfcn.h>

namespace lumeno::linux_backend {
namespace {

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& why) {
    // Function is deduced from the member passed in, so the cast takes the type the library's
    // header declares.
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    // Only the first missing name is kept.
    if (function == nullptr && why.empty()) {
        why = std::string(kDdcutilSoname) + " has no " + name;
    }
    return function != nullptr;
}

}  // namespace

std::unique_ptr<DdcutilLibrary> DdcutilLibrary::Load(std::string& why) {
    // Never unmapped: the library may have threads of its own and registers exit handlers.
    void* handle = ::dlopen(kDdcutilSoname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        const char* error = ::dlerror();
        why = error != nullptr ? error : std::string(kDdcutilSoname) + " cannot be loaded";
        return nullptr;
    }
    std::unique_ptr<DdcutilLibrary> library(new DdcutilLibrary(handle));
    // Resolve writes only into an empty why, so text left by the caller would hide the missing
    // name.
    why.clear();
    bool complete =
        Resolve(handle, "ddca_get_display_info_list2", library->getDisplayInfoList, why);
    complete &= Resolve(handle, "ddca_free_display_info_list", library->freeDisplayInfoList, why);
    complete &= Resolve(handle, "ddca_redetect_displays", library->redetectDisplays, why);
    complete &= Resolve(handle, "ddca_open_display2", library->openDisplay, why);
    complete &= Resolve(handle, "ddca_close_display", library->closeDisplay, why);
    complete &= Resolve(handle, "ddca_get_non_table_vcp_value", library->getNonTableVcpValue, why);
    complete &= Resolve(handle, "ddca_set_non_table_vcp_value", library->setNonTableVcpValue, why);
    complete &= Resolve(handle, "ddca_rc_name", library->rcName, why);
    complete &= Resolve(handle, "ddca_rc_desc", library->rcDesc, why);
    // An incomplete table is dropped here, and its destructor gives the handle back.
    return complete ? std::move(library) : nullptr;
}

DdcutilLibrary::~DdcutilLibrary() {
    ::dlclose(handle_);
}

}  // namespace lumeno::linux_backend
