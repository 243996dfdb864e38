/*
 * Keeps registry keys in memory and enforces access rights as they are asked for. CreateKey and
 * OpenKey log the request, then share Open, which checks the mask and hands out a FakeOpenKey.
 * That handle works directly on the stored key, so the registry must outlive it and the key must
 * not be erased while it is open.
 */
#include "FakeRegistry.h"

#include <sstream>

namespace lumeno::win32::testing {

namespace {

class FakeOpenKey : public RegistryKey {
  public:
    FakeOpenKey(FakeRegistry& registry, FakeKey& key, std::uint32_t access)
        : registry_(registry), key_(key), access_(access) {
        // Paired with the destructor, so a test can see from openKeys whether handles were closed.
        ++registry_.openKeys;
    }
    ~FakeOpenKey() override { --registry_.openKeys; }

    std::int32_t SetStringValue(const std::string& name, const std::vector<char>& data) override {
        // refuseWrites fails a write even through a handle opened with the right to set values;
        // deleting does not look at it.
        if ((access_ & kKEY_SET_VALUE) == 0 || key_.refuseWrites) {
            return kErrorAccessDenied;
        }
        key_.values[name] = {1, data};
        return kERROR_SUCCESS;
    }
    std::int32_t QueryValue(const std::string& name) override {
        if ((access_ & kKEY_QUERY_VALUE) == 0) {
            return kErrorAccessDenied;
        }
        return key_.values.count(name) ? kERROR_SUCCESS : kErrorFileNotFound;
    }
    std::int32_t DeleteValue(const std::string& name) override {
        if ((access_ & kKEY_SET_VALUE) == 0) {
            return kErrorAccessDenied;
        }
        return key_.values.erase(name) ? kERROR_SUCCESS : kErrorFileNotFound;
    }

  private:
    FakeRegistry& registry_;
    FakeKey& key_;
    std::uint32_t access_;
};

std::string Entry(const char* op, const std::string& path, std::uint32_t access) {
    std::ostringstream out;
    out << op << " " << path << " 0x" << std::hex << std::uppercase << access;
    return out.str();
}

}  // namespace

std::int32_t FakeRegistry::CreateKey(const std::string& path, std::uint32_t access,
                                     std::unique_ptr<RegistryKey>& key) {
    log.push_back(Entry("create", path, access));
    // refuseCreate blocks new keys only; an existing one is opened, as the real call does. The
    // request is logged beforehand, so refused ones appear too.
    if (!keys.count(path)) {
        if (refuseCreate) {
            return kErrorAccessDenied;
        }
        keys[path] = FakeKey{};
    }
    return Open(path, access, key);
}

std::int32_t FakeRegistry::OpenKey(const std::string& path, std::uint32_t access,
                                   std::unique_ptr<RegistryKey>& key) {
    log.push_back(Entry("open", path, access));
    return Open(path, access, key);
}

std::int32_t FakeRegistry::Open(const std::string& path, std::uint32_t access,
                                std::unique_ptr<RegistryKey>& key) {
    auto it = keys.find(path);
    if (it == keys.end()) {
        return kErrorFileNotFound;
    }
    // All requested bits must be granted: asking for 3 where 1 is granted leaves 1, which is not
    // 3, and is denied.
    if ((it->second.granted & access) != access) {
        return kErrorAccessDenied;
    }
    // The handle keeps a reference into the map, which stays valid when other keys are added. On
    // the failures above, key is left untouched.
    key = std::make_unique<FakeOpenKey>(*this, it->second, access);
    return kERROR_SUCCESS;
}

bool FakeRegistry::Has(const std::string& path, const std::string& name) const {
    auto it = keys.find(path);
    return it != keys.end() && it->second.values.count(name);
}

std::string FakeRegistry::Data(const std::string& path, const std::string& name) const {
    // Throws std::out_of_range if the key or value is missing, so check with Has first.
    const std::vector<char>& data = keys.at(path).values.at(name).data;
    return std::string(data.begin(), data.end());
}

}  // namespace lumeno::win32::testing
